// SPDX-License-Identifier: MIT
// Stock objects, pens and brushes, the counting of their selections, and the generic object
// calls: DeleteObject, GetObject, GetObjectType.
#include <ombrex/platform/gdi/objects.h>

#include <cstring>
#include <iterator>
#include <mutex>

#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/internal/font.h>
#include <ombrex/platform/gdi/region.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

template <class T>
HGDIOBJ MakeStock(std::unique_ptr<T> obj) {
    obj->stock = true;
    return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(Register(std::move(obj))));
}

HGDIOBJ StockBrush(UINT style, COLORREF cr) {
    auto b = std::make_unique<BrushObject>();
    b->style = style;
    b->colour = cr;
    return MakeStock(std::move(b));
}

HGDIOBJ StockPen(int style, COLORREF cr) {
    auto p = std::make_unique<PenObject>();
    p->style = style;
    p->width = 1;
    p->colour = cr;
    return MakeStock(std::move(p));
}

int PenWidth(int w) {
    if (w < 0) w = -w;
    return std::min(std::max(w, 1), kMaxPenWidth);
}

}  // namespace

// The count lives on the object: a style change that swaps fonts costs two lookups in the
// handle table, not a map node made and freed each time a count reaches zero.
void RetainSelection(HGDIOBJ h) {
    Object* o = Find(HandleToNumber(h));
    if (!o || o->stock) return;
    o->selections.fetch_add(1, std::memory_order_relaxed);
}

void ReleaseSelection(HGDIOBJ h) {
    Object* o = Find(HandleToNumber(h));
    if (!o) return;
    int n = o->selections.load(std::memory_order_relaxed);
    while (n > 0 && !o->selections.compare_exchange_weak(n, n - 1, std::memory_order_relaxed)) {
    }
}

int SelectionCount(HGDIOBJ h) {
    Object* o = Find(HandleToNumber(h));
    return o ? o->selections.load(std::memory_order_relaxed) : 0;
}

HBITMAP DefaultBitmap() {
    static HBITMAP bmp = [] {
        auto b = std::make_unique<BitmapObject>();
        b->surface.Allocate(1, 1, 1, false);
        return static_cast<HBITMAP>(MakeStock(std::move(b)));
    }();
    return bmp;
}

}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

HGDIOBJ GetStockObject(int i) {
    // The stock pens and brushes by id, made on first use and never deleted.
    struct StockDef {
        bool pen;
        UINT style;
        COLORREF colour;
    };
    static const StockDef kDefs[] = {
        {false, BS_SOLID, RGB(255, 255, 255)},  // WHITE_BRUSH
        {false, BS_SOLID, RGB(192, 192, 192)},  // LTGRAY_BRUSH
        {false, BS_SOLID, RGB(128, 128, 128)},  // GRAY_BRUSH
        {false, BS_SOLID, RGB(64, 64, 64)},     // DKGRAY_BRUSH
        {false, BS_SOLID, RGB(0, 0, 0)},        // BLACK_BRUSH
        {false, BS_NULL, 0},                    // NULL_BRUSH
        {true, PS_SOLID, RGB(255, 255, 255)},   // WHITE_PEN
        {true, PS_SOLID, RGB(0, 0, 0)},         // BLACK_PEN
        {true, PS_NULL, 0},                     // NULL_PEN
    };
    static_assert(WHITE_BRUSH == 0 && NULL_PEN == 8);
    static HGDIOBJ made[std::size(kDefs)] = {};
    static std::mutex madeMutex;  // threads may ask for the same stock object at once
    if (i >= WHITE_BRUSH && i <= NULL_PEN) {
        const StockDef& d = kDefs[i];
        std::lock_guard lock(madeMutex);
        if (!made[i])
            made[i] = d.pen ? StockPen(static_cast<int>(d.style), d.colour)
                            : StockBrush(d.style, d.colour);
        return made[i];
    }
    switch (i) {
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case ANSI_VAR_FONT:
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
        case SYSTEM_FIXED_FONT:
        case DEFAULT_GUI_FONT:
            return StockFont(i);
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ h) {
    Object* o = Find(HandleToNumber(h));
    if (!o) return FALSE;
    switch (o->kind) {
        case Kind::Pen:
        case Kind::Brush:
        case Kind::Font:
        case Kind::Bitmap:
        case Kind::Region:
        case Kind::Palette:
            break;
        default:
            return FALSE;  // DCs, icons and windows have their own calls
    }
    if (o->stock) return TRUE;
    // An object selected into a DC stays alive: the caller puts the old object back first.
    if (SelectionCount(h) > 0) return FALSE;
    if (o->kind == Kind::Bitmap && static_cast<BitmapObject*>(o)->selectedIn) return FALSE;
    return Remove(HandleToNumber(h)) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ h) {
    Object* o = Find(HandleToNumber(h));
    if (!o) return 0;
    switch (o->kind) {
        case Kind::Pen:
            return OBJ_PEN;
        case Kind::Brush:
            return OBJ_BRUSH;
        case Kind::Font:
            return OBJ_FONT;
        case Kind::Bitmap:
            return OBJ_BITMAP;
        case Kind::Region:
            return OBJ_REGION;
        case Kind::Palette:
            return OBJ_PAL;
        case Kind::Dc:
            return static_cast<DcObject*>(o)->external ? OBJ_DC : OBJ_MEMDC;
        default:
            return 0;
    }
}

int GetObject(HGDIOBJ h, int cb, void* out) {
    Object* o = Find(HandleToNumber(h));
    if (!o || cb < 0) return 0;
    auto put = [&](const void* data, int size) -> int {
        if (!out) return size;
        int n = std::min(cb, size);
        std::memcpy(out, data, static_cast<std::size_t>(n));
        return n;
    };
    switch (o->kind) {
        case Kind::Font:
            return FontGetObject(static_cast<HFONT>(h), cb, out);
        case Kind::Pen: {
            auto* p = static_cast<PenObject*>(o);
            LOGPEN lp{static_cast<UINT>(p->style), POINT{p->width, 0}, p->colour};
            return put(&lp, sizeof lp);
        }
        case Kind::Brush: {
            auto* b = static_cast<BrushObject*>(o);
            LOGBRUSH lb{b->style, b->colour, static_cast<ULONG_PTR>(b->hatch)};
            return put(&lb, sizeof lb);
        }
        case Kind::Bitmap: {
            auto* b = static_cast<BitmapObject*>(o);
            const Surface& s = b->surface;
            DIBSECTION ds{};
            ds.dsBm.bmType = 0;
            ds.dsBm.bmWidth = s.width;
            ds.dsBm.bmHeight = s.height;
            // Device-dependent bitmaps report word-aligned rows, DIB sections their real rows.
            ds.dsBm.bmWidthBytes =
                b->isDib
                    ? s.stride
                    : static_cast<LONG>((static_cast<long long>(s.width) * s.bpp + 15) / 16 * 2);
            ds.dsBm.bmPlanes = 1;
            ds.dsBm.bmBitsPixel = static_cast<WORD>(s.bpp);
            ds.dsBm.bmBits = b->isDib ? s.bits : nullptr;
            if (!b->isDib || cb < static_cast<int>(sizeof(DIBSECTION)) || !out)
                return put(&ds.dsBm, sizeof(BITMAP));
            BITMAPINFOHEADER& bi = ds.dsBmih;
            bi.biSize = sizeof(BITMAPINFOHEADER);
            bi.biWidth = s.width;
            bi.biHeight = s.bottomUp ? s.height : -s.height;
            bi.biPlanes = 1;
            bi.biBitCount = static_cast<WORD>(s.bpp);
            bi.biCompression =
                (s.bpp == 16 && (s.masks[0] | s.masks[1] | s.masks[2])) ? BI_BITFIELDS : BI_RGB;
            bi.biSizeImage = static_cast<DWORD>(static_cast<long long>(s.stride) * s.height);
            bi.biClrUsed = s.bpp <= 8 ? static_cast<DWORD>(s.palette.size()) : 0;
            for (int i = 0; i < 3; ++i) ds.dsBitfields[i] = s.masks[i];
            return put(&ds, sizeof ds);
        }
        default:
            return 0;
    }
}

HPEN CreatePen(int style, int width, COLORREF cr) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
    auto p = std::make_unique<PenObject>();
    p->style = style;
    p->width = PenWidth(width);
    p->colour = cr & 0xFFFFFF;
    return Make<HPEN>(std::move(p));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
    if (!lp) return nullptr;
    return CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF cr) {
    auto b = std::make_unique<BrushObject>();
    b->style = BS_SOLID;
    b->colour = cr & 0xFFFFFF;
    return Make<HBRUSH>(std::move(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF cr) {
    if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
    auto b = std::make_unique<BrushObject>();
    b->style = BS_HATCHED;
    b->hatch = hatch;
    b->colour = cr & 0xFFFFFF;
    return Make<HBRUSH>(std::move(b));
}

HBRUSH CreatePatternBrush(HBITMAP bmp) {
    BitmapObject* src = Lookup<BitmapObject>(bmp);
    if (!src || !src->surface.Valid()) return nullptr;
    auto b = std::make_unique<BrushObject>();
    b->style = BS_PATTERN;
    b->pattern = std::make_shared<Surface>(src->surface);  // the brush keeps its own copy
    return Make<HBRUSH>(std::move(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return nullptr;
    switch (lb->lbStyle) {
        case BS_SOLID:
            return CreateSolidBrush(lb->lbColor);
        case BS_NULL: {
            auto b = std::make_unique<BrushObject>();
            b->style = BS_NULL;
            return Make<HBRUSH>(std::move(b));
        }
        case BS_HATCHED:
            return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
        case BS_PATTERN:
            return CreatePatternBrush(
                NumberToHandle<HBITMAP>(static_cast<std::uint32_t>(lb->lbHatch)));
    }
    return nullptr;
}

}  // namespace ombrex::win32
