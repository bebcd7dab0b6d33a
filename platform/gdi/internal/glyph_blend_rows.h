// SPDX-License-Identifier: MIT
// The row loop of a glyph blend, compiled once per instruction set (glyph_blend.cpp,
// glyph_blend_avx2.cpp) with the BlendWeightedRow of that set. Include only there.
#pragma once

#include "platform/gdi/internal/coverage_blend.h"
#include "platform/gdi/internal/font_face.h"
#include "platform/gdi/internal/surface.h"

namespace ombrex::gdi {
inline namespace OMBREX_BLEND_ISA {
namespace glyph_rows {

// Row by row over each row's inked span. A span may be blended in whole vector blocks past its
// end while the block stays inside the clip: the coverage there is 0 (the row's rest or its
// padding), which leaves those pixels as they are.
inline long long Lesser(long long a, long long b) {
    return a < b ? a : b;
}
inline long long Greater(long long a, long long b) {
    return a > b ? a : b;
}

inline void Blend(Surface& s, const GlyphBitmap& g, int gx, int gy, const RECT& clip,
                  const BlendColour& colour) {
    const int top = static_cast<int>(Greater(gy, clip.top));
    const int bottom = static_cast<int>(Lesser(clip.bottom, static_cast<long long>(gy) + g.height));
    const int left = static_cast<int>(Greater(gx, clip.left));
    const int right = static_cast<int>(Lesser(clip.right, static_cast<long long>(gx) + g.width));
    if (top >= bottom || left >= right) return;
    const int roomRight =
        static_cast<int>(Lesser(clip.right, static_cast<long long>(gx) + g.stride));
    const std::uint8_t* covRow = g.coverage.data() + static_cast<std::size_t>(top - gy) * g.stride;
    const GlyphBitmap::Span* span = g.spans.data() + (top - gy);
    for (int y = top; y < bottom; ++y, covRow += g.stride, ++span) {
        const int x0 = static_cast<int>(Greater(left, gx + span->begin));
        const int x1 = static_cast<int>(Lesser(right, gx + span->end));
        if (x0 >= x1) continue;
        auto* px = reinterpret_cast<std::uint32_t*>(s.Row(y)) + x0;
        const std::size_t k = static_cast<std::size_t>(covRow - g.coverage.data()) + (x0 - gx);
        BlendWeightedRow(px, g.coverage.data() + k, g.weights.data() + 4 * k, x1 - x0,
                         roomRight - x0, colour);
    }
}

}  // namespace glyph_rows
}  // namespace OMBREX_BLEND_ISA
}  // namespace ombrex::gdi
