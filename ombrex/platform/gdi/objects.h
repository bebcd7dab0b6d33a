// SPDX-License-Identifier: MIT
// The drawing objects behind HBITMAP, HPEN and HBRUSH.
#pragma once

#include <memory>

#include <ombrex/platform/gdi/handles.h>
#include <ombrex/platform/gdi/surface.h>

namespace ombrex::gdi {

struct BitmapObject : Object {
    static constexpr Kind kKind = Kind::Bitmap;
    BitmapObject() : Object(kKind) {}
    Surface surface;
    bool isDib = false;            // a DIB section: GetObject answers DIBSECTION, bits are exposed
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
    int hatch = 0;                     // BS_HATCHED: HS_*
};

// Selections of pens, brushes, fonts and bitmaps into DCs (current and saved states) are
// counted; DeleteObject refuses an object while it is selected anywhere, as the platform does.
void RetainSelection(HGDIOBJ h);
void ReleaseSelection(HGDIOBJ h);
int SelectionCount(HGDIOBJ h);

// A brush argument as callers pass it: a brush handle, or a system colour index + 1.
HBRUSH BrushArg(HBRUSH br);

// The 1x1 monochrome bitmap every memory DC holds until another is selected (a stock object).
HBITMAP DefaultBitmap();

}  // namespace ombrex::gdi
