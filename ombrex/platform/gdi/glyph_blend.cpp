// SPDX-License-Identifier: MIT
#include <ombrex/platform/gdi/internal/glyph_blend.h>

#include <ombrex/platform/gdi/internal/glyph_blend_rows.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {

void BlendGlyphs32(Surface& s, const PlacedGlyph* glyphs, int count, const RECT* clips,
                   int clipCount, const BlendColour& colour) {
    glyph_rows::BlendRun(s, glyphs, count, clips, clipCount, colour);
}

bool HasAvx2() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

GlyphRunBlendFn GlyphRunBlend32() {
    static const GlyphRunBlendFn fn = HasAvx2() ? &BlendGlyphs32Avx2 : &BlendGlyphs32;
    return fn;
}

}  // namespace ombrex::gdi
