// SPDX-License-Identifier: MIT
#include "platform/gdi/internal/glyph_blend.h"

#include "platform/gdi/internal/glyph_blend_rows.h"

namespace ombrex::gdi {

void BlendGlyph32(Surface& s, const GlyphBitmap& g, int gx, int gy, const RECT& clip,
                  const BlendColour& colour) {
    glyph_rows::Blend(s, g, gx, gy, clip, colour);
}

bool HasAvx2() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

GlyphBlendFn GlyphBlend32() {
    static const GlyphBlendFn fn = HasAvx2() ? &BlendGlyph32Avx2 : &BlendGlyph32;
    return fn;
}

}  // namespace ombrex::gdi
