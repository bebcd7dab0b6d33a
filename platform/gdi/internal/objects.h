// The drawing objects behind HBITMAP, HPEN and HBRUSH.
#pragma once

#include <memory>

#include "platform/gdi/internal/handles.h"
#include "platform/gdi/internal/surface.h"

namespace ombrex::gdi {

struct BitmapObject : Object {
    static constexpr Kind kKind = Kind::Bitmap;
    BitmapObject() : Object(kKind) {}
    Surface surface;
    bool isDib = false;        // a DIB section: GetObject answers DIBSECTION, bits are exposed
    std::uint32_t selectedIn = 0;  // the DC it is selected into, if any
};

struct PenObject : Object {
    static constexpr Kind kKind = Kind::Pen;
    PenObject() : Object(kKind) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct BrushObject : Object {
    static constexpr Kind kKind = Kind::Brush;
    BrushObject() : Object(kKind) {}
    UINT style = BS_SOLID;
    COLORREF colour = 0;
    std::shared_ptr<Surface> pattern;  // BS_PATTERN: a copy of the bitmap
};

}  // namespace ombrex::gdi
