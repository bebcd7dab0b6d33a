// SPDX-License-Identifier: MIT
// The glyph blend compiled for AVX2 (the build gives this file -mavx2 on x86-64); it runs only
// where HasAvx2() says so.
#include "platform/gdi/internal/glyph_blend.h"
#include "platform/gdi/internal/glyph_blend_rows.h"

namespace ombrex::gdi {

void BlendGlyph32Avx2(Surface& s, const GlyphBitmap& g, int gx, int gy, const RECT& clip,
                      const BlendColour& colour) {
    glyph_rows::Blend(s, g, gx, gy, clip, colour);
}

}  // namespace ombrex::gdi
