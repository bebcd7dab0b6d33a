// SPDX-License-Identifier: MIT
// The glyph run blend in every vector form against a plain per-pixel reference: every coverage
// value, spans that start and end anywhere, glyphs inside the clip and clips that cut through
// blocks, and pixels outside the glyphs or the clip left exactly as they were (alpha included).
#include <ombrex/platform/gdi/internal/glyph_blend.h>
#include <ombrex/win32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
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
    SetBlendBlocks(g);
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

void BlendRunByCoverage(Surface& s, const PlacedGlyph* glyphs, int count, const RECT* clips,
                        int clipCount, const BlendColour& colour) {
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < clipCount; ++k)
            BlendByCoverage(s, *glyphs[i].glyph, glyphs[i].x, glyphs[i].y, clips[k], colour);
}

// The per-pixel reference, glyph by glyph and clip by clip.
void BlendRunReference(Surface& s, const std::vector<PlacedGlyph>& run,
                       const std::vector<RECT>& clips, COLORREF cr) {
    for (const PlacedGlyph& p : run) {
        const GlyphBitmap& g = *p.glyph;
        for (const RECT& clip : clips)
            for (int y = clip.top; y < clip.bottom; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(s.Row(y));
                for (int x = clip.left; x < clip.right; ++x) {
                    if (x < p.x || x >= p.x + g.width || y < p.y || y >= p.y + g.height) continue;
                    const std::uint32_t c =
                        g.coverage[static_cast<std::size_t>(y - p.y) * g.stride + (x - p.x)];
                    row[x] = Reference(row[x], c, cr);
                }
            }
    }
}

struct Form {
    GlyphRunBlendFn blend;
    const char* name;
};

std::vector<Form> Forms() {
    std::vector<Form> forms = {{&BlendGlyphs32, "baseline"},
                               {&BlendRunByCoverage, "coverage only"}};
    if (HasAvx2()) forms.push_back({&BlendGlyphs32Avx2, "avx2"});
    return forms;
}

Surface RandomSurface(std::mt19937& rng, int side, bool bottomUp) {
    Surface s;
    EXPECT_TRUE(s.Allocate(side, side, 32, bottomUp));
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(s.Row(y));
        for (int x = 0; x < side; ++x) row[x] = static_cast<std::uint32_t>(rng());
    }
    return s;
}

// Every form against the reference on one run; the whole surface is compared, so pixels the
// blend must leave alone are checked too.
void ExpectRunMatches(const Surface& base, const std::vector<PlacedGlyph>& run,
                      const std::vector<RECT>& clips, COLORREF cr, const std::string& what) {
    Surface expected = base;
    BlendRunReference(expected, run, clips, cr);
    for (const Form& form : Forms()) {
        Surface got = base;
        form.blend(got, run.data(), static_cast<int>(run.size()), clips.data(),
                   static_cast<int>(clips.size()), BlendColour(cr));
        for (int y = 0; y < base.height; ++y)
            for (int x = 0; x < base.width; ++x)
                ASSERT_EQ(reinterpret_cast<std::uint32_t*>(got.Row(y))[x],
                          reinterpret_cast<std::uint32_t*>(expected.Row(y))[x])
                    << what << " at " << x << "," << y << " (" << form.name << ")";
    }
}

// Random runs of overlapping glyphs in one to three clip rectangles that may overlap too (the
// blend keeps the order: each glyph in every rectangle, then the next glyph).
TEST(GlyphBlend, EveryFormMatchesThePerPixelBlend) {
    std::mt19937 rng(7);
    constexpr int kSide = 48;
    for (int round = 0; round < 400; ++round) {
        const Surface base = RandomSurface(rng, kSide, round % 2 == 1);
        std::vector<GlyphBitmap> glyphs;
        const int count = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < count; ++i)
            glyphs.push_back(
                MakeGlyph(rng, 1 + static_cast<int>(rng() % 30), 1 + static_cast<int>(rng() % 20)));
        std::vector<PlacedGlyph> run;
        for (const GlyphBitmap& g : glyphs)
            run.push_back({&g, static_cast<int>(rng() % 40) - 8, static_cast<int>(rng() % 40) - 8});
        std::vector<RECT> clips;
        const int clipCount = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < clipCount; ++k) {
            const int cl = static_cast<int>(rng() % kSide), ct = static_cast<int>(rng() % kSide);
            clips.push_back({cl, ct, cl + static_cast<int>(rng() % (kSide - cl + 1)),
                             ct + static_cast<int>(rng() % (kSide - ct + 1))});
        }
        ExpectRunMatches(base, run, clips, static_cast<COLORREF>(rng() & 0xFFFFFF),
                         "round " + std::to_string(round));
    }
}

// One glyph wholly inside the clip (blended in whole blocks with no clamping) and the same glyph
// over each edge of the clip, or only its padding over the right edge, on both row orders.
TEST(GlyphBlend, GlyphsInsideAndAcrossEachClipEdge) {
    std::mt19937 rng(11);
    const GlyphBitmap g = MakeGlyph(rng, 13, 15);
    const RECT clip{10, 10, 50, 50};
    const struct {
        const char* what;
        int x, y;
    } cases[] = {
        {"inside", 20, 20},
        {"inside, stride ends on the right edge", 50 - g.stride, 50 - g.height},
        {"padding over the right edge", 50 - g.width, 20},
        {"across the left edge", 5, 20},
        {"across the top edge", 20, 3},
        {"across the right edge", 45, 20},
        {"across the bottom edge", 20, 44},
        {"over the whole clip's corner", 5, 44},
    };
    for (bool bottomUp : {false, true})
        for (const auto& c : cases) {
            const Surface base = RandomSurface(rng, 64, bottomUp);
            ExpectRunMatches(base, {{&g, c.x, c.y}}, {clip}, RGB(20, 120, 250),
                             std::string(c.what) + (bottomUp ? " (bottom-up)" : ""));
        }
}

}  // namespace
}  // namespace ombrex::gdi
