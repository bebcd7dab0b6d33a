// SPDX-License-Identifier: MIT
// Device contexts: memory DCs and window DCs, their state, save/restore, colours and modes.
#include <ombrex/platform/gdi/dc.h>

#include <algorithm>

#include <ombrex/platform/gdi/internal/font.h>
#include <ombrex/platform/gdi/objects.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

DcState DefaultState() {
    DcState s;
    s.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    s.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    s.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    return s;
}

void RetainState(const DcState& s) {
    RetainSelection(s.pen);
    RetainSelection(s.brush);
    RetainSelection(s.font);
    RetainSelection(s.bitmap);
}

void ReleaseState(const DcState& s) {
    ReleaseSelection(s.pen);
    ReleaseSelection(s.brush);
    ReleaseSelection(s.font);
    ReleaseSelection(s.bitmap);
}

void MarkBitmap(HBITMAP bmp, std::uint32_t dc) {
    if (BitmapObject* b = Lookup<BitmapObject>(bmp)) {
        if (!b->stock) b->selectedIn = dc;
    }
}

}  // namespace

DcObject::~DcObject() = default;

Surface* DcObject::Target() {
    if (external)
        return external->surface && external->surface->Valid() ? external->surface : nullptr;
    BitmapObject* b = Lookup<BitmapObject>(state.bitmap);
    return b && b->surface.Valid() ? &b->surface : nullptr;
}

const std::vector<RECT>& DcObject::ClipRects() {
    if (clipValid_) return clipRects_;
    clipRects_.clear();
    Surface* s = Target();
    if (s) {
        Region r(RECT{0, 0, s->width, s->height});
        POINT org = DeviceOrigin();
        if (external) {
            Region base = external->baseClip;
            base.Offset(org.x, org.y);
            r = Region::Combine(r, base, RGN_AND);
        }
        if (state.clip) {
            Region c = *state.clip;
            c.Offset(org.x, org.y);
            r = Region::Combine(r, c, RGN_AND);
        }
        clipRects_ = r.Rects();
    }
    clipValid_ = true;
    return clipRects_;
}

POINT DcObject::ToSurface(int x, int y) const {
    POINT org = DeviceOrigin();
    return POINT{ClampCoord(static_cast<long long>(x) + state.viewportOrigin.x + org.x),
                 ClampCoord(static_cast<long long>(y) + state.viewportOrigin.y + org.y)};
}

HDC CreateDcForSurface(const ExternalSurface& ext) {
    auto dc = std::make_unique<DcObject>();
    dc->state = DefaultState();
    dc->external = ext;
    DcObject* raw = dc.get();
    HDC h = Make<HDC>(std::move(dc));
    if (h) raw->handle = HandleToNumber(h);
    return h;
}

void SetDcExternal(HDC hdc, const ExternalSurface& ext) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !dc->external) return;
    dc->external = ext;
    dc->InvalidateClip();
}

}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

HDC CreateCompatibleDC(HDC) {
    auto dc = std::make_unique<DcObject>();
    dc->state = DefaultState();
    dc->defaultBitmap = DefaultBitmap();
    dc->state.bitmap = dc->defaultBitmap;
    DcObject* raw = dc.get();
    HDC h = Make<HDC>(std::move(dc));
    if (h) raw->handle = HandleToNumber(h);
    return h;
}

BOOL DeleteDC(HDC hdc) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return FALSE;
    // Objects still selected are left to their owners, as on the platform.
    BitmapObject* b = Lookup<BitmapObject>(dc->state.bitmap);
    if (b && b->selectedIn == dc->handle) b->selectedIn = 0;
    for (const DcState& s : dc->saved) {
        BitmapObject* sb = Lookup<BitmapObject>(s.bitmap);
        if (sb && sb->selectedIn == dc->handle) sb->selectedIn = 0;
        ReleaseState(s);
    }
    ReleaseState(dc->state);
    return Remove(HandleToNumber(hdc)) ? TRUE : FALSE;
}

int SaveDC(HDC hdc) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return 0;
    dc->saved.push_back(dc->state);
    RetainState(dc->state);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return FALSE;
    long long level = saved < 0 ? static_cast<long long>(dc->saved.size()) + 1 + saved : saved;
    if (level < 1 || level > static_cast<long long>(dc->saved.size())) return FALSE;
    const std::size_t idx = static_cast<std::size_t>(level - 1);
    HBITMAP before = dc->state.bitmap;
    ReleaseState(dc->state);
    for (std::size_t i = idx + 1; i < dc->saved.size(); ++i) ReleaseState(dc->saved[i]);
    dc->state = dc->saved[idx];  // its selections were retained when it was saved
    dc->saved.resize(idx);
    if (before != dc->state.bitmap) {
        if (BitmapObject* b = Lookup<BitmapObject>(before)) {
            if (b->selectedIn == dc->handle && SelectionCount(before) == 0) b->selectedIn = 0;
        }
        MarkBitmap(dc->state.bitmap, dc->handle);
    }
    dc->InvalidateClip();
    return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF cr) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->state.textColour;
    dc->state.textColour = cr & 0xFFFFFF;
    return old;
}

COLORREF GetTextColor(HDC hdc) {
    DcObject* dc = Lookup<DcObject>(hdc);
    return dc ? dc->state.textColour : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF cr) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return CLR_INVALID;
    COLORREF old = dc->state.bkColour;
    dc->state.bkColour = cr & 0xFFFFFF;
    return old;
}

COLORREF GetBkColor(HDC hdc) {
    DcObject* dc = Lookup<DcObject>(hdc);
    return dc ? dc->state.bkColour : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = dc->state.bkMode;
    dc->state.bkMode = mode;
    return old;
}

int GetBkMode(HDC hdc) {
    DcObject* dc = Lookup<DcObject>(hdc);
    return dc ? dc->state.bkMode : 0;
}

int SetROP2(HDC hdc, int rop2) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    int old = dc->state.rop2;
    dc->state.rop2 = rop2;
    return old;
}

int GetROP2(HDC hdc) {
    DcObject* dc = Lookup<DcObject>(hdc);
    return dc ? dc->state.rop2 : 0;
}

int SetStretchBltMode(HDC hdc, int mode) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
    int old = dc->state.stretchMode;
    dc->state.stretchMode = mode;
    return old;
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->state.viewportOrigin;
    dc->state.viewportOrigin = POINT{ClampCoord(x), ClampCoord(y)};
    return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, POINT* out) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->state.viewportOrigin;
    return TRUE;
}

BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->state.viewportOrigin;
    dc->state.viewportOrigin =
        POINT{ClampCoord(static_cast<long long>(dc->state.viewportOrigin.x) + dx),
              ClampCoord(static_cast<long long>(dc->state.viewportOrigin.y) + dy)};
    return TRUE;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->state.brushOrigin;
    dc->state.brushOrigin = POINT{ClampCoord(x), ClampCoord(y)};
    return TRUE;
}

}  // namespace ombrex::win32

BOOL ombrex::SetDcDpi(HDC hdc, int dpi) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return FALSE;
    dc->dpi = dpi > 0 ? std::clamp(dpi, 24, 2400) : 0;
    return TRUE;
}

namespace ombrex::win32 {

int GetDeviceCaps(HDC hdc, int index) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return 0;
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return dc->Dpi();
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        case SIZEPALETTE:
            return 0;
        case HORZRES:
            return GetSystemMetrics(SM_CXSCREEN);
        case VERTRES:
            return GetSystemMetrics(SM_CYSCREEN);
        case RASTERCAPS:
            return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
                   RC_STRETCHDIB;
    }
    return 0;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return CLR_INVALID;
    Surface* s = dc->Target();
    if (!s) return CLR_INVALID;
    POINT p = dc->ToSurface(x, y);
    // Pixels outside the clip are not part of the DC's picture.
    bool inside = false;
    for (const RECT& r : dc->ClipRects()) {
        if (p.y >= r.top && p.y < r.bottom && p.x >= r.left && p.x < r.right) {
            inside = true;
            break;
        }
    }
    if (!inside) return CLR_INVALID;
    return s->GetPixel(p.x, p.y);
}

}  // namespace ombrex::win32
