// SPDX-License-Identifier: MIT
// The pixel pipeline shared by blits, fills and shapes. Rows are converted to "working values"
// of the destination, combined by a raster operation, and stored back:
//   colour surfaces (4 bits and up): 0xAARRGGBB;
//   1-bit surfaces: 0 for index 0, ~0 for index 1, so bitwise operations work on both.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/objects.h>
#include <ombrex/platform/gdi/surface.h>

namespace ombrex::gdi {

// Raw pixel values of row y, columns [x0, x0 + n); the caller keeps the range inside.
void LoadRaw(const Surface& s, int y, int x0, int n, std::uint32_t* out);
// Row as 0xAARRGGBB (palette entries for palettized surfaces, alpha 0 below 32 bits).
void LoadArgb(const Surface& s, int y, int x0, int n, std::uint32_t* out);
// A palettized surface's colours as 0xAARRGGBB, built once for loops over many rows.
struct PaletteLut {
    explicit PaletteLut(const Surface& s);
    std::uint32_t argb[256];
    int count = 0;  // 0 for surfaces without a palette
};
// As LoadArgb, with the palette already converted (lut built from the same surface).
void LoadArgb(const Surface& s, int y, int x0, int n, std::uint32_t* out, const PaletteLut& lut);
void StoreArgb(Surface& s, int y, int x0, int n, const std::uint32_t* in);
// Row as the surface's working values.
void LoadWork(const Surface& s, int y, int x0, int n, std::uint32_t* out);
void StoreWork(Surface& s, int y, int x0, int n, const std::uint32_t* in);
// A colour as a working value of s (nearest palette entry on 1-bit surfaces).
std::uint32_t ColourToWork(const Surface& s, COLORREF cr);
// What drawing operations keep of a working value: alpha is written as 0.
inline std::uint32_t DrawMask(const Surface& s) {
    return s.bpp == 1 ? ~0u : 0x00FFFFFFu;
}

// Ternary raster operations by their index (bits 16-23 of the ROP code); the bit of the
// result for pattern p, source s, destination d is bit (p<<2 | s<<1 | d) of the index.
inline bool RopUsesSource(unsigned idx) {
    return ((idx >> 2) ^ idx) & 0x33;
}
inline bool RopUsesPattern(unsigned idx) {
    return ((idx >> 4) ^ idx) & 0x0F;
}
inline bool RopUsesDest(unsigned idx) {
    return ((idx >> 1) ^ idx) & 0x55;
}
std::uint32_t Rop3(unsigned idx, std::uint32_t p, std::uint32_t s, std::uint32_t d);
// d[i] = rop(p[i], s[i], d[i]); p and s may be null when the operation does not use them.
void Rop3Row(unsigned idx, const std::uint32_t* p, const std::uint32_t* s, std::uint32_t* d, int n);
// Binary raster operations of pens (R2_*).
std::uint32_t Rop2(int rop2, std::uint32_t p, std::uint32_t d);

// A brush made ready for one destination DC.
struct BrushFill {
    bool valid = false;  // false for a null brush or a bad handle: fills draw nothing
    bool solid = true;
    std::uint32_t work = 0;  // solid: the working value
    const Surface* pattern = nullptr;
    std::uint32_t fore = 0, back = 0;  // 1-bit patterns on colour surfaces: text and bk colour
    bool monoOnColour = false;
    bool hatched = false;  // hatch pattern: foreground work, background when opaque
    int hatch = 0;
    bool hatchOpaque = false;
    std::uint32_t hatchBack = 0;
    POINT origin{0, 0};  // brush origin in surface pixels
    const Surface* dest = nullptr;

    // Working values of row y (surface pixels), columns [x0, x0 + n).
    void Row(int y, int x0, int n, std::uint32_t* out) const;
};
BrushFill ResolveBrush(DcObject& dc, HBRUSH h);

// Applies a pattern-and-destination ROP to a rectangle in surface pixels, clipped to the DC.
void PatRect(DcObject& dc, const RECT& rc, const BrushFill& br, DWORD rop);
// Fills a region (surface pixels) with a brush under a ROP, clipped to the DC.
void PatRegion(DcObject& dc, const Region& rgn, const BrushFill& br, DWORD rop);
// Fills a logical rectangle with a solid colour, clipped (text backgrounds and the like).
void FillSolid(DcObject& dc, const RECT& logical, COLORREF cr);

// Rectangles inside both rc and the clip, all in surface pixels.
template <class Fn>
void ForClipRects(const std::vector<RECT>& clip, const RECT& rc, Fn&& fn) {
    for (const RECT& c : clip) {
        if (c.top >= rc.bottom) break;  // clip rectangles are sorted by top
        RECT r{std::max(c.left, rc.left), std::max(c.top, rc.top), std::min(c.right, rc.right),
               std::min(c.bottom, rc.bottom)};
        if (r.left < r.right && r.top < r.bottom) fn(r);
    }
}
// Parts [a, b) of row y between x0 and x1 that lie in the clip.
template <class Fn>
void ForClipSpans(const std::vector<RECT>& clip, int y, int x0, int x1, Fn&& fn) {
    for (const RECT& c : clip) {
        if (c.top > y) break;
        if (y >= c.bottom) continue;
        int a = std::max<int>(c.left, x0), b = std::min<int>(c.right, x1);
        if (a < b) fn(a, b);
    }
}
inline bool InClip(const std::vector<RECT>& clip, int x, int y) {
    for (const RECT& c : clip) {
        if (c.top > y) break;
        if (y < c.bottom && x >= c.left && x < c.right) return true;
    }
    return false;
}

// A rectangle from 64-bit edges, clamped to the coordinate range.
inline RECT ClampRect(long long l, long long t, long long r, long long b) {
    return RECT{ClampCoord(l), ClampCoord(t), ClampCoord(r), ClampCoord(b)};
}
// A logical rectangle in surface pixels (normalised, clamped).
RECT LogicalToSurface(const DcObject& dc, const RECT& rc);

}  // namespace ombrex::gdi
