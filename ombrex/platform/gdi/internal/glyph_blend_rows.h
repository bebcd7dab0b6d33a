// SPDX-License-Identifier: MIT
// The run and row loops of the glyph blend, compiled once per instruction set (glyph_blend.cpp,
// glyph_blend_avx2.cpp) with the block and row kernels of that set. Include only there.
#pragma once

#include <cstddef>

#include <ombrex/platform/gdi/internal/coverage_blend.h>
#include <ombrex/platform/gdi/internal/font_face.h>
#include <ombrex/platform/gdi/internal/glyph_blend.h>
#include <ombrex/platform/gdi/surface.h>

namespace ombrex::gdi {
inline namespace OMBREX_BLEND_ISA {
namespace glyph_rows {

// A glyph cut by the clip: row by row over each row's inked span, clamped to the clip. A span
// may be blended in whole vector blocks past its end while the block stays inside the clip: the
// coverage there is 0 (the row's rest or its padding), which leaves those pixels as they are.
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
        BlendCoverageRow(px, g.coverage.data() + k, x1 - x0, roomRight - x0, colour);
    }
}

// True when every row of the glyph at (gx, gy), to the end of its stride, lies inside the clip.
inline bool Inside(const GlyphBitmap& g, int gx, int gy, const RECT& clip) {
    return gx >= clip.left && gy >= clip.top &&
           static_cast<long long>(gx) + g.stride <= clip.right &&
           static_cast<long long>(gy) + g.height <= clip.bottom;
}

// A glyph wholly inside the clip: block after block, with nothing to clamp.
inline void BlendInside(Surface& s, const GlyphBitmap& g, int gx, int gy, const ColourLanes& c) {
    const std::ptrdiff_t pitch = s.bottomUp ? -static_cast<std::ptrdiff_t>(s.stride) : s.stride;
    std::uint8_t* const origin = s.Row(gy) + static_cast<std::ptrdiff_t>(gx) * 4;
    const std::uint8_t* const cov = g.coverage.data();
    const std::ptrdiff_t stride = g.stride;
    const std::uint16_t* w = g.weights.data();
    for (const GlyphBitmap::Block& b : g.blocks) {
        BlendWeightedBlock(reinterpret_cast<std::uint32_t*>(origin + b.row * pitch) + b.x,
                           cov + b.row * stride + b.x, w, c);
        w += kBlockWeights;
    }
}

inline void BlendRun(Surface& s, const PlacedGlyph* glyphs, int count, const RECT* clips,
                     int clipCount, const BlendColour& colour) {
    const ColourLanes lanes(colour);
    for (const PlacedGlyph* p = glyphs; p != glyphs + count; ++p) {
        const GlyphBitmap& g = *p->glyph;
        if (g.height <= 0) continue;
        for (const RECT* clip = clips; clip != clips + clipCount; ++clip) {
            if (Inside(g, p->x, p->y, *clip))
                BlendInside(s, g, p->x, p->y, lanes);
            else
                Blend(s, g, p->x, p->y, *clip, colour);
        }
    }
}

}  // namespace glyph_rows
}  // namespace OMBREX_BLEND_ISA
}  // namespace ombrex::gdi
