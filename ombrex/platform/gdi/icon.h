// SPDX-License-Identifier: MIT
// Icons and cursors behind HICON/HCURSOR, image lists behind HIMAGELIST, and the pixel helpers
// the image loaders share with them.
#pragma once

#include <cstdint>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/handles.h>
#include <ombrex/platform/gdi/surface.h>

namespace ombrex::gdi {

// An icon: a 32-bit colour image (0xAARRGGBB, alpha kept when the image has it) and a 1-bit AND
// mask of the same size (1 = transparent), both top-down. Cursors share the representation.
struct IconObject : Object {
    static constexpr Kind kKind = Kind::Icon;
    IconObject() : Object(kKind) {}
    Surface colour;
    Surface mask;
    bool hasAlpha = false;  // some colour pixel has a non-zero alpha byte: draw by blending
    bool isIcon = true;
    POINT hotspot{0, 0};
};

// An image list: every image kept as its own icon-like pair of colour and mask.
struct ImageListObject : Object {
    static constexpr Kind kKind = Kind::ImageList;
    ImageListObject() : Object(kKind) {}
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    struct Image {
        Surface colour;  // 32-bit, top-down
        Surface mask;    // 1-bit, top-down; all 0 when the list has no mask
    };
    std::vector<Image> images;
};

// No image list holds more images than this.
constexpr int kMaxImageListImages = 1 << 16;

// Builds an icon from a 32-bit top-down colour surface and a 1-bit top-down mask of the same
// size. Icons get their hot spot at the centre; cursors keep the one given. NULL on bad input.
HICON CreateIconFromSurfaces(Surface colour, Surface mask, bool isIcon, POINT hotspot);

// A 1-bit top-down surface of zeros (opaque everywhere).
bool AllocateMask(Surface& mask, int cx, int cy);
// True when any pixel of a 32-bit surface has a non-zero alpha byte.
bool HasAlpha(const Surface& s);
// A 32-bit top-down copy of any surface; alpha is kept from 32-bit sources only.
bool ToArgb32(const Surface& src, Surface& out);
// A 1-bit top-down mask from any surface: light pixels (as shown) become 1.
bool ToMask(const Surface& src, Surface& out);
// The mask of a 32-bit image from its alpha: fully transparent pixels become 1.
bool MaskFromAlpha(const Surface& argb, Surface& out);
// Nearest-neighbour scaling of a top-down surface of any depth to cx x cy.
bool ScaleNearest(const Surface& src, int cx, int cy, Surface& out);
// Smooth scaling of a 32-bit image with straight alpha (area average to shrink, bilinear to
// enlarge), weighted by alpha so that transparent pixels do not darken the edges.
bool ScaleSmooth(const Surface& src, int cx, int cy, Surface& out);
// The part (in cx x cy coordinates) of what ScaleNearest or ScaleSmooth gives, pixel for
// pixel, as a top-down surface of the part's size; false for a part outside cx x cy.
bool ScaleNearestPart(const Surface& src, int cx, int cy, const RECT& part, Surface& out);
bool ScaleSmoothPart(const Surface& src, int cx, int cy, const RECT& part, Surface& out);

// Scales an icon's colour and mask to cx x cy (no change when they already have that size):
// smoothly for images with alpha, the mask then following the alpha, by nearest pixel
// otherwise.
bool FitIcon(Surface& colour, Surface& mask, int cx, int cy);
// The part of what FitIcon gives, computed alone; hasAlpha is HasAlpha (colour).
bool FitIconPart(const Surface& colour, const Surface& mask, bool hasAlpha, int cx, int cy,
                 const RECT& part, Surface& outColour, Surface& outMask);
// Whether the colours FitIcon gives have alpha anywhere, without making them whole.
bool FittedHasAlpha(const Surface& colour, bool hasAlpha, int cx, int cy);

// Draws colour and mask (same size) into a DC at logical (x, y), scaled to cx x cy, with the
// DI_* flags: mask with AND, then colour with XOR, or colour blended by its alpha when
// blend is set. Clipped like every drawing operation; alpha bytes written are 0.
bool DrawIconSurfaces(HDC hdc, int x, int y, int cx, int cy, const Surface& colour,
                      const Surface& mask, bool blend, UINT flags);

}  // namespace ombrex::gdi
