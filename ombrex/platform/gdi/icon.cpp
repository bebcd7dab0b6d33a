// SPDX-License-Identifier: MIT
// Icons and cursors: creation from bitmaps, copies, queries and drawing.
#include <ombrex/platform/gdi/icon.h>

#include <memory>

#include <ombrex/platform/gdi/objects.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {

HICON CreateIconFromSurfaces(Surface colour, Surface mask, bool isIcon, POINT hotspot) {
    if (!colour.Valid() || !mask.Valid() || colour.bpp != 32 || mask.bpp != 1) return nullptr;
    if (colour.width != mask.width || colour.height != mask.height) return nullptr;
    if (colour.bottomUp || mask.bottomUp) return nullptr;
    auto obj = std::make_unique<IconObject>();
    obj->hasAlpha = HasAlpha(colour);
    obj->isIcon = isIcon;
    obj->hotspot = isIcon ? POINT{colour.width / 2, colour.height / 2} : hotspot;
    obj->colour = std::move(colour);
    obj->mask = std::move(mask);
    return Make<HICON>(std::move(obj));
}

namespace {

HBITMAP MakeBitmap(const Surface& s) {
    auto obj = std::make_unique<BitmapObject>();
    obj->surface = s;
    if (!obj->surface.Valid()) return nullptr;
    return Make<HBITMAP>(std::move(obj));
}

// A monochrome icon's mask holds the AND half on top of the XOR half.
bool SplitMonochrome(const Surface& both, Surface& andMask, Surface& colour) {
    int h = both.height / 2;
    if (h <= 0) return false;
    Surface whole;
    if (!ToMask(both, whole)) return false;
    if (!AllocateMask(andMask, both.width, h) || !colour.Allocate(both.width, h, 32, false))
        return false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < both.width; ++x) {
            andMask.SetRaw(x, y, whole.GetRaw(x, y));
            colour.SetRaw(x, y, whole.GetRaw(x, y + h) ? 0x00FFFFFFu : 0u);
        }
    }
    return true;
}

}  // namespace

}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
    IconObject* ic = Lookup<IconObject>(icon);
    if (!ic || !info) return FALSE;
    HBITMAP mask = MakeBitmap(ic->mask);
    HBITMAP colour = MakeBitmap(ic->colour);
    if (!mask || !colour) {
        if (mask) Remove(HandleToNumber(mask));
        if (colour) Remove(HandleToNumber(colour));
        return FALSE;
    }
    info->fIcon = ic->isIcon ? TRUE : FALSE;
    info->xHotspot = static_cast<DWORD>(ic->hotspot.x);
    info->yHotspot = static_cast<DWORD>(ic->hotspot.y);
    info->hbmMask = mask;
    info->hbmColor = colour;
    return TRUE;
}

}  // namespace ombrex::win32

bool ombrex::GetIconExtent(HICON icon, SIZE* size) {
    if (!size) return false;
    *size = SIZE{0, 0};
    IconObject* ic = Lookup<IconObject>(icon);
    if (!ic || !ic->colour.Valid() || !ic->mask.Valid()) return false;
    *size = SIZE{ic->colour.width, ic->colour.height};
    return true;
}

HICON ombrex::FittedIconPart(HICON icon, int cx, int cy, const RECT& part) {
    IconObject* ic = Lookup<IconObject>(icon);
    if (!ic || !ic->colour.Valid() || !ic->mask.Valid()) return nullptr;
    Surface colour, mask;
    if (!FitIconPart(ic->colour, ic->mask, ic->hasAlpha, cx, cy, part, colour, mask))
        return nullptr;
    return CreateIconFromSurfaces(std::move(colour), std::move(mask), true, POINT{0, 0});
}

bool ombrex::FittedIconHasAlpha(HICON icon, int cx, int cy) {
    IconObject* ic = Lookup<IconObject>(icon);
    return ic && ic->colour.Valid() && FittedHasAlpha(ic->colour, ic->hasAlpha, cx, cy);
}

namespace ombrex::win32 {

HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info) return nullptr;
    BitmapObject* maskBmp = Lookup<BitmapObject>(info->hbmMask);
    if (!maskBmp || !maskBmp->surface.Valid()) return nullptr;
    Surface colour, mask;
    if (info->hbmColor) {
        BitmapObject* colourBmp = Lookup<BitmapObject>(info->hbmColor);
        if (!colourBmp || !ToArgb32(colourBmp->surface, colour)) return nullptr;
        Surface m;
        if (!ToMask(maskBmp->surface, m)) return nullptr;
        if (m.width != colour.width || m.height != colour.height) {
            // A mask of another size is fitted to the colour image.
            if (!ScaleNearest(m, colour.width, colour.height, mask)) return nullptr;
        } else {
            mask = std::move(m);
        }
    } else if (!SplitMonochrome(maskBmp->surface, mask, colour)) {
        return nullptr;
    }
    POINT hot{static_cast<LONG>(std::min<DWORD>(info->xHotspot, 0x7FFFFFFF)),
              static_cast<LONG>(std::min<DWORD>(info->yHotspot, 0x7FFFFFFF))};
    return CreateIconFromSurfaces(std::move(colour), std::move(mask), info->fIcon != FALSE, hot);
}

HICON CopyIcon(HICON icon) {
    IconObject* ic = Lookup<IconObject>(icon);
    if (!ic) return nullptr;
    auto obj = std::make_unique<IconObject>();
    obj->colour = ic->colour;
    obj->mask = ic->mask;
    obj->hasAlpha = ic->hasAlpha;
    obj->isIcon = ic->isIcon;
    obj->hotspot = ic->hotspot;
    return Make<HICON>(std::move(obj));
}

BOOL DestroyIcon(HICON icon) {
    IconObject* ic = Lookup<IconObject>(icon);
    if (!ic || ic->stock) return FALSE;
    return Remove(HandleToNumber(icon)) ? TRUE : FALSE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT /*step*/,
                HBRUSH /*flicker*/, UINT flags) {
    IconObject* ic = Lookup<IconObject>(icon);
    if (!ic) return FALSE;
    if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : ic->colour.width;
    if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : ic->colour.height;
    if (cx <= 0 || cy <= 0) return FALSE;
    if (!(flags & DI_NORMAL)) flags |= DI_NORMAL;
    return DrawIconSurfaces(hdc, x, y, cx, cy, ic->colour, ic->mask,
                            ic->hasAlpha && (flags & DI_IMAGE), flags)
               ? TRUE
               : FALSE;
}

// Drawn at the icon's own size.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

}  // namespace ombrex::win32
