// SPDX-License-Identifier: MIT
// The glyph blend in every vector form against a plain per-pixel reference: every coverage
// value, spans that start and end anywhere, clips that cut through blocks, and pixels outside
// the glyph or the clip left exactly as they were (alpha included).
#include "platform/gdi/internal/glyph_blend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace ombrex::gdi {
namespace {

std::uint32_t Reference(std::uint32_t d, std::uint32_t c, COLORREF cr) {
    if (c == 0) return d;
    const std::uint32_t a = c + (c >> 7);
    const std::uint32_t s[3] = {GetBValue(cr), GetGValue(cr), GetRValue(cr)};
    std::uint32_t out = 0;
    for (int ch = 0; ch < 3; ++ch) {
        const std::uint32_t dc = (d >> (8 * ch)) & 0xFF;
        out |= ((dc * (256 - a) + s[ch] * a) >> 8) << (8 * ch);
    }
    return out;  // alpha 0
}

// A glyph of random coverage with empty margins, stored as the font code stores it.
GlyphBitmap MakeGlyph(std::mt19937& rng, int w, int h) {
    GlyphBitmap g;
    g.width = w;
    g.height = h;
    g.stride = w + kCoveragePadding;
    g.coverage.assign(static_cast<std::size_t>(g.stride) * h, 0);
    g.spans.resize(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        int a = static_cast<int>(rng() % (w + 1)), b = static_cast<int>(rng() % (w + 1));
        if (a > b) std::swap(a, b);
        for (int x = a; x < b; ++x) {
            const int pick = static_cast<int>(rng() % 4);
            g.coverage[static_cast<std::size_t>(y) * g.stride + x] =
                pick == 0   ? 255
                : pick == 1 ? 0
                            : static_cast<std::uint8_t>(rng() % 256);
        }
        while (a < b && g.coverage[static_cast<std::size_t>(y) * g.stride + a] == 0) ++a;
        while (b > a && g.coverage[static_cast<std::size_t>(y) * g.stride + b - 1] == 0) --b;
        g.spans[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(a),
                                                static_cast<std::uint16_t>(b)};
    }
    SetBlendWeights(g);
    return g;
}

// The coverage-only row blend (shaped text has no weights), row by row as its caller does.
void BlendByCoverage(Surface& s, const GlyphBitmap& g, int gx, int gy, const RECT& clip,
                     const BlendColour& colour) {
    const int top = std::max<int>(gy, clip.top), bottom = std::min<int>(clip.bottom, gy + g.height);
    const int left = std::max<int>(gx, clip.left), right = std::min<int>(clip.right, gx + g.width);
    const int room = std::min<int>(clip.right, gx + g.stride);
    for (int y = top; y < bottom; ++y) {
        const GlyphBitmap::Span span = g.spans[static_cast<std::size_t>(y - gy)];
        const int x0 = std::max(left, gx + span.begin), x1 = std::min(right, gx + span.end);
        if (x0 >= x1) continue;
        BlendCoverageRow(
            reinterpret_cast<std::uint32_t*>(s.Row(y)) + x0,
            g.coverage.data() + static_cast<std::size_t>(y - gy) * g.stride + (x0 - gx), x1 - x0,
            room - x0, colour);
    }
}

TEST(GlyphBlend, EveryFormMatchesThePerPixelBlend) {
    std::mt19937 rng(7);
    std::vector<GlyphBlendFn> forms = {&BlendGlyph32, &BlendByCoverage};
    if (HasAvx2()) forms.push_back(&BlendGlyph32Avx2);
    constexpr int kSide = 48;
    for (int round = 0; round < 400; ++round) {
        Surface base;
        ASSERT_TRUE(base.Allocate(kSide, kSide, 32, false));
        for (int y = 0; y < kSide; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(base.Row(y));
            for (int x = 0; x < kSide; ++x) row[x] = static_cast<std::uint32_t>(rng());
        }
        const GlyphBitmap g =
            MakeGlyph(rng, 1 + static_cast<int>(rng() % 30), 1 + static_cast<int>(rng() % 20));
        const int gx = static_cast<int>(rng() % 40) - 8, gy = static_cast<int>(rng() % 40) - 8;
        const int cl = static_cast<int>(rng() % kSide), ct = static_cast<int>(rng() % kSide);
        const RECT clip{cl, ct, cl + static_cast<int>(rng() % (kSide - cl + 1)),
                        ct + static_cast<int>(rng() % (kSide - ct + 1))};
        const COLORREF cr = static_cast<COLORREF>(rng() & 0xFFFFFF);

        Surface expected = base;
        for (int y = clip.top; y < clip.bottom; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(expected.Row(y));
            for (int x = clip.left; x < clip.right; ++x) {
                if (x < gx || x >= gx + g.width || y < gy || y >= gy + g.height) continue;
                const std::uint32_t c =
                    g.coverage[static_cast<std::size_t>(y - gy) * g.stride + (x - gx)];
                row[x] = Reference(row[x], c, cr);
            }
        }
        for (GlyphBlendFn blend : forms) {
            Surface got = base;
            blend(got, g, gx, gy, clip, BlendColour(cr));
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x)
                    ASSERT_EQ(reinterpret_cast<std::uint32_t*>(got.Row(y))[x],
                              reinterpret_cast<std::uint32_t*>(expected.Row(y))[x])
                        << "round " << round << " at " << x << "," << y
                        << (blend == &BlendGlyph32      ? " (baseline)"
                            : blend == &BlendByCoverage ? " (coverage only)"
                                                        : " (avx2)");
        }
    }
}

}  // namespace
}  // namespace ombrex::gdi
