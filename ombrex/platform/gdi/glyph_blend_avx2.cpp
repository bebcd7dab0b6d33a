// SPDX-License-Identifier: MIT
// The glyph blend compiled for AVX2 (the build gives this file -mavx2 on x86-64); it runs only
// where HasAvx2() says so.
#include <ombrex/platform/gdi/internal/glyph_blend.h>
#include <ombrex/platform/gdi/internal/glyph_blend_rows.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {

void BlendGlyphs32Avx2(Surface& s, const PlacedGlyph* glyphs, int count, const RECT* clips,
                       int clipCount, const BlendColour& colour) {
    glyph_rows::BlendRun(s, glyphs, count, clips, clipCount, colour);
}

}  // namespace ombrex::gdi
