// SPDX-License-Identifier: MIT
// Selecting pens, brushes, fonts, bitmaps and clip regions into a DC, and what a DC has
// selected: the one place where DC state and object lifetimes meet.
#include <type_traits>

#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/objects.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

using namespace ombrex::gdi;

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
    DcObject* dc = Lookup<DcObject>(hdc);
    Object* o = Find(HandleToNumber(h));
    if (!dc || !o) return nullptr;
    DcState& s = dc->state;
    auto swap = [](auto& slot, HGDIOBJ nh) -> HGDIOBJ {
        HGDIOBJ old = slot;
        RetainSelection(nh);
        slot = static_cast<std::remove_reference_t<decltype(slot)>>(nh);
        ReleaseSelection(old);
        return old;
    };
    switch (o->kind) {
        case Kind::Pen:
            return swap(s.pen, h);
        case Kind::Brush:
            return swap(s.brush, h);
        case Kind::Font:
            return swap(s.font, h);
        case Kind::Region: {
            int r = SelectClipRgn(hdc, static_cast<HRGN>(h));
            return reinterpret_cast<HGDIOBJ>(static_cast<std::intptr_t>(r));
        }
        case Kind::Bitmap: {
            if (dc->external) return nullptr;  // window DCs draw into their window
            auto* b = static_cast<BitmapObject*>(o);
            if (!b->stock && b->selectedIn && b->selectedIn != dc->handle) return nullptr;
            HGDIOBJ old = s.bitmap;
            if (old == h) return old;
            BitmapObject* ob = Lookup<BitmapObject>(s.bitmap);
            swap(s.bitmap, h);
            if (ob && ob->selectedIn == dc->handle && SelectionCount(old) == 0) ob->selectedIn = 0;
            if (!b->stock) b->selectedIn = dc->handle;
            dc->InvalidateClip();
            return old;
        }
        default:
            return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return nullptr;
    switch (type) {
        case OBJ_PEN:
            return dc->state.pen;
        case OBJ_BRUSH:
            return dc->state.brush;
        case OBJ_FONT:
            return dc->state.font;
        case OBJ_BITMAP:
            return dc->state.bitmap;
    }
    return nullptr;
}

}  // namespace ombrex::win32
