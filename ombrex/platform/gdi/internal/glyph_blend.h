// SPDX-License-Identifier: MIT
// Blending the glyphs of a run into a 32-bit surface inside its clip rectangles, in the widest
// vector form the processor offers (chosen once, at the first call).
#pragma once

#include <ombrex/platform/gdi/internal/coverage_blend.h>
#include <ombrex/platform/gdi/internal/font_face.h>
#include <ombrex/platform/gdi/surface.h>

namespace ombrex::gdi {

// A glyph of a run and the surface pixel of its bitmap's top-left corner.
struct PlacedGlyph {
    const GlyphBitmap* glyph;
    int x;
    int y;
};

// Blends `count` glyphs in order, each inside every one of `clipCount` clip rectangles in
// turn (the order of painting one glyph per rectangle, so overlapping glyphs and rectangles
// end up as if painted one call at a time). The rectangles lie within the surface.
using GlyphRunBlendFn = void (*)(Surface& s, const PlacedGlyph* glyphs, int count,
                                 const RECT* clips, int clipCount, const BlendColour& colour);

// The run blend for this processor: AVX2 when it has it, else the SSE2 baseline.
GlyphRunBlendFn GlyphRunBlend32();

// Both forms, for tests that compare them.
void BlendGlyphs32(Surface& s, const PlacedGlyph* glyphs, int count, const RECT* clips,
                   int clipCount, const BlendColour& colour);
void BlendGlyphs32Avx2(Surface& s, const PlacedGlyph* glyphs, int count, const RECT* clips,
                       int clipCount, const BlendColour& colour);
// True when BlendGlyphs32Avx2 may run here.
bool HasAvx2();

}  // namespace ombrex::gdi
