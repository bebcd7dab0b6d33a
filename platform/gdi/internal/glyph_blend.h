// SPDX-License-Identifier: MIT
// Blending one glyph's coverage into a 32-bit surface inside one clip rectangle, in the widest
// vector form the processor offers (chosen once, at the first call).
#pragma once

#include "platform/gdi/internal/coverage_blend.h"
#include "platform/gdi/internal/font_face.h"
#include "platform/gdi/internal/surface.h"

namespace ombrex::gdi {

using GlyphBlendFn = void (*)(Surface& s, const GlyphBitmap& g, int gx, int gy, const RECT& clip,
                              const BlendColour& colour);

// The glyph blend for this processor: AVX2 when it has it, else the SSE2 baseline.
GlyphBlendFn GlyphBlend32();

// Both forms, for tests that compare them.
void BlendGlyph32(Surface& s, const GlyphBitmap& g, int gx, int gy, const RECT& clip,
                  const BlendColour& colour);
void BlendGlyph32Avx2(Surface& s, const GlyphBitmap& g, int gx, int gy, const RECT& clip,
                      const BlendColour& colour);
// True when BlendGlyph32Avx2 may run here.
bool HasAvx2();

}  // namespace ombrex::gdi
