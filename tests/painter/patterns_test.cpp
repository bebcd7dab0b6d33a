// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/win32.h>
#include "tests/painter/test_surface.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

// Index at row r in memory order (0 = bottom of the picture), column c.
int IndexAt(const CPixelBuffer& buf, int r, int c) {
    return buf.GetBits()[r * buf.GetStride() + c];
}

COLORREF PaletteColour(const CPixelBuffer& buf, int i) {
    const RGBQUAD q = buf.GetPalette()[i];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// Distance from want up to got in index arithmetic (modulo 256).
int Above(int got, int want) {
    return (got - want + 256) % 256;
}

class Pattern : public testing::Test {
protected:
    const CPixelBuffer& Fill(int nEffect, int w, int h, int g, int nTint = 0,
                             COLORREF crStart = kRed, COLORREF crMid = kGreen,
                             COLORREF crEnd = kBlue) {
        const RECT rc{0, 0, w, h};
        painter.FillPattern(&rc, nEffect, static_cast<BYTE>(g), nTint, crStart, crMid, crEnd);
        return painter.GetPixelBuffer();
    }
    CEffectPainter painter;
};

TEST_F(Pattern, PaletteRampRunsEndMidStartAndTintsTowardsStart) {
    const CPixelBuffer& buf = Fill(kEffectNoise, 4, 4, 5);
    ASSERT_EQ(buf.GetPaletteEntries(), 256);
    EXPECT_EQ(PaletteColour(buf, 0), kBlue);
    EXPECT_EQ(PaletteColour(buf, 64), RGB(0, 127, 127));
    EXPECT_EQ(PaletteColour(buf, 127), RGB(0, 253, 1));
    EXPECT_EQ(PaletteColour(buf, 128), RGB(1, 253, 0));
    EXPECT_EQ(PaletteColour(buf, 255), kRed);

    Fill(kEffectNoise, 4, 4, 5, 5);
    EXPECT_EQ(PaletteColour(buf, 0), RGB(12, 0, 242));
    EXPECT_EQ(PaletteColour(buf, 255), kRed);

    Fill(kEffectNoise, 4, 4, 5, 150);  // clamped to 100: every entry is the start colour
    for (int i = 0; i < 256; ++i) ASSERT_EQ(PaletteColour(buf, i), kRed) << i;

    Fill(kEffectNoise, 4, 4, 5, -5);  // a negative tint is none, not a full one
    EXPECT_EQ(PaletteColour(buf, 0), kBlue);
}

TEST_F(Pattern, NoiseStaysWithinTheGrainAroundTheMiddle) {
    painter.SeedGrain(1);
    const CPixelBuffer& buf = Fill(kEffectNoise, 200, 100, 0);
    int nOff = 0;
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 200; ++c) {
            const int v = IndexAt(buf, r, c);
            ASSERT_TRUE(v == 128 || v == 129) << v;
            nOff += v != 128;
        }
    EXPECT_LT(nOff, 10);

    Fill(kEffectNoise, 200, 100, 20);
    int nMin = 255, nMax = 0;
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 200; ++c) {
            nMin = std::min(nMin, IndexAt(buf, r, c));
            nMax = std::max(nMax, IndexAt(buf, r, c));
        }
    EXPECT_GE(nMin, 108);
    EXPECT_LE(nMax, 148);
    EXPECT_LE(nMin, 110);  // the grain really spans its range
    EXPECT_GE(nMax, 146);
}

TEST_F(Pattern, HShadeRowsStartAtTheirRampValueFromEndToStart) {
    const CPixelBuffer& buf = Fill(kEffectHShade, 50, 6, 5);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 50; ++c) {
            const int nBase = (r * 245) / 6;
            ASSERT_LE(Above(IndexAt(buf, r, c), nBase), 10) << r << "," << c;
        }
    EXPECT_LE(IndexAt(buf, 0, 0), 10);   // bottom row near the end colour
    EXPECT_GE(IndexAt(buf, 5, 0), 204);  // top row near the start colour
}

// Granularity 0 leaves grain 0 (1 for the rare raw value 32767), so each pixel is its formula.
TEST_F(Pattern, EffectsFollowTheirProfilesWithoutGrain) {
    struct Pin {
        int r, c, v;
    };
    struct Case {
        int nEffect;
        std::vector<Pin> pins;
    } cases[] = {
        {kEffectDiagShade, {{0, 0, 127}, {0, 63, 1}, {31, 0, 250}, {31, 63, 124}, {7, 50, 54}}},
        {kEffectHShade, {{0, 0, 0}, {31, 0, 247}, {16, 32, 127}, {7, 50, 55}}},
        {kEffectVShade, {{0, 0, 255}, {0, 63, 3}, {31, 63, 3}, {7, 50, 55}}},
        {kEffectHBump, {{0, 0, 3}, {31, 63, 233}, {16, 32, 128}, {7, 50, 106}}},
        // The left column's ramp reaches 128, whose profile 256 wraps to index 0.
        {kEffectVBump, {{0, 0, 0}, {0, 1, 244}, {0, 63, 12}, {16, 32, 128}, {7, 50, 106}}},
        {kEffectSoftBump, {{0, 0, 131}, {0, 63, 0}, {31, 0, 255}, {31, 63, 117}, {7, 50, 84}}},
    };
    painter.SeedGrain(3);
    for (const auto& c : cases) {
        const CPixelBuffer& buf = Fill(c.nEffect, 64, 32, 0);
        for (const Pin& p : c.pins)
            EXPECT_LE(Above(IndexAt(buf, p.r, p.c), p.v), 1)
                << "effect " << c.nEffect << " at " << p.r << "," << p.c;
    }
}

TEST_F(Pattern, GrainSpreadsEachProfileByTwiceTheGranularityAroundIt) {
    // Granularity 20 against granularity 0 at the same pixels: hshade and vshade add 0 ... 40,
    // the bumps -20 ... 20 (their profiles shrink with G too, so compare hshade's exact ramp).
    const int G = 20, R = 255 - 2 * G;
    const CPixelBuffer& buf = Fill(kEffectHShade, 30, 20, G);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 30; ++c) ASSERT_LE(Above(IndexAt(buf, r, c), (r * R) / 20), 2 * G);
    Fill(kEffectVShade, 30, 20, G);
    for (int r = 0; r < 20; ++r)
        for (int c = 0; c < 30; ++c)
            ASSERT_LE(Above(IndexAt(buf, r, c), (R * (30 - c)) / 30), 2 * G);
    Fill(kEffectHBump, 30, 20, G);
    // The middle row's profile is 128 whatever the granularity.
    for (int c = 0; c < 30; ++c) ASSERT_LE(Above(IndexAt(buf, 10, c), 128 - G), 2 * G);
}

TEST_F(Pattern, HardBumpBevelsAreWidestAtTheMiddleRowAndGoneAtTheFirst) {
    painter.SeedGrain(5);
    const CPixelBuffer& buf = Fill(kEffectHardBump, 60, 20, 0);
    // Middle row: 10 columns of left bevel 255 - 128 l / 10, flat 128, 9 of right bevel.
    const int arrLeft[] = {255, 243, 230, 217, 204, 191, 179, 166, 153, 140};
    const int arrRight[] = {115, 102, 89, 76, 64, 51, 38, 25, 12};
    for (int l = 0; l < 10; ++l) EXPECT_LE(Above(IndexAt(buf, 10, l), arrLeft[l]), 2) << l;
    for (int l = 10; l <= 50; ++l) EXPECT_LE(Above(IndexAt(buf, 10, l), 128), 2) << l;
    for (int l = 51; l < 60; ++l) EXPECT_LE(Above(IndexAt(buf, 10, l), arrRight[l - 51]), 2) << l;
    // Bottom row: no bevel, the flattened profile's 3 everywhere.
    for (int l = 0; l < 60; ++l) EXPECT_LE(Above(IndexAt(buf, 0, l), 3), 2) << l;
    // Top row: the bevels are back to 2 and 1 columns wide.
    EXPECT_LE(Above(IndexAt(buf, 19, 1), 243), 2);
    EXPECT_LE(Above(IndexAt(buf, 19, 2), 220), 2);
    EXPECT_LE(Above(IndexAt(buf, 19, 59), 12), 2);
}

TEST_F(Pattern, MetalStreaksLieOverTheDiagonalShade) {
    painter.SeedGrain(11);
    const int w = 120, h = 80, n = (255 - 40) / 2;
    const CPixelBuffer& buf = Fill(kEffectMetal, w, h, 0);
    int nStreak = 0;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const int nBase = (r * n) / h + (n * (w - c)) / w;
            const int d = Above(IndexAt(buf, r, c), nBase);
            ASSERT_LE(d, 41) << r << "," << c;  // streak colours 0 ... 40, grain 0 or 1
            nStreak += d > 1;
        }
    EXPECT_GT(nStreak, 100);
    EXPECT_LT(nStreak, w * h / 2);
}

TEST_F(Pattern, DegenerateSizesPaintWhatCanBeComputed) {
    for (int nEffect = kEffectNoise; nEffect <= kEffectMetal; ++nEffect) {
        for (auto [w, h] : {std::pair{1, 1}, {1, 50}, {50, 1}, {5, 3}, {2, 2}}) {
            SCOPED_TRACE(testing::Message() << "effect " << nEffect << " " << w << "x" << h);
            const CPixelBuffer& buf = Fill(nEffect, w, h, 7);
            ASSERT_TRUE(buf.HasBlock());
            EXPECT_EQ(buf.GetHeader().biWidth, w);
            EXPECT_EQ(buf.GetHeader().biHeight, h);
        }
    }
    // A single row of hard bump keeps its first stage: the profile of row 0 with grain.
    const CPixelBuffer& buf = Fill(kEffectHardBump, 40, 1, 0);
    for (int c = 0; c < 40; ++c) EXPECT_LE(Above(IndexAt(buf, 0, c), 3), 1);
}

TEST_F(Pattern, EmptyReversedAndOversizedRectanglesLeaveNoPixels) {
    for (int nEffect = kEffectNoise; nEffect <= kEffectMetal; ++nEffect) {
        Fill(nEffect, 0, 10, 5);
        EXPECT_EQ(painter.GetPixelBuffer().GetHeader().biSizeImage, 0u);
        Fill(nEffect, 10, 0, 5);
        EXPECT_EQ(painter.GetPixelBuffer().GetHeader().biSizeImage, 0u);
    }
    const RECT rcReversed{10, 10, 5, 20};
    painter.FillPattern(&rcReversed, kEffectNoise, 5, 0, kRed, kGreen, kBlue);
    EXPECT_FALSE(painter.GetPixelBuffer().HasBlock());
    Fill(kEffectMetal, kMaxSurfaceSide + 1, 10, 5);
    EXPECT_FALSE(painter.GetPixelBuffer().HasBlock());
    const RECT rcHuge{-2147483647 - 1, 0, 2147483647, 1};
    painter.FillPattern(&rcHuge, kEffectNoise, 5, 0, kRed, kGreen, kBlue);
    EXPECT_FALSE(painter.GetPixelBuffer().HasBlock());
}

TEST_F(Pattern, EffectsOutsideThePatternsBuildOnlyThePalette) {
    const CPixelBuffer& buf = Fill(kEffectSolid, 4, 4, 5);
    ASSERT_TRUE(buf.HasBlock());
    EXPECT_EQ(PaletteColour(buf, 255), kRed);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(IndexAt(buf, r, c), 0);
}

// With three equal colours every index shows the same colour, so the blit is exact: the pattern
// covers the rectangle and nothing else, at every granularity.
TEST(PatternFill, BackgroundPatternsCoverExactlyTheRectangle) {
    const COLORREF cr = RGB(10, 120, 230);
    for (int nEffect = kEffectNoise; nEffect <= kEffectMetal; ++nEffect) {
        for (int g : {0, 5, 255}) {
            SCOPED_TRACE(testing::Message() << "effect " << nEffect << " granularity " << g);
            TestSurface s(40, 30);
            ASSERT_TRUE(s.Ok());
            CEffectPainter painter;
            const RECT rc{7, 4, 31, 19};
            painter.FillBackground(s.Dc(), nEffect, &rc, cr, cr, cr, static_cast<BYTE>(g), 5);
            int nWrong = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) {
                    const bool bInside = x >= 7 && x < 31 && y >= 4 && y < 19;
                    nWrong += s.At(x, y) != (bInside ? cr : RGB(255, 255, 255));
                }
            EXPECT_EQ(nWrong, 0);
        }
    }
}

TEST(PatternFill, PatternsShowThePaletteUprightOnTheSurface) {
    TestSurface s(20, 12);
    CEffectPainter painter;
    const RECT rc{0, 0, 20, 12};
    painter.FillBackground(s.Dc(), kEffectHShade, &rc, kRed, kGreen, kBlue, 0, 0);
    // Top of the surface is the start colour's end of the ramp, the bottom the end colour's.
    const CPixelBuffer& buf = painter.GetPixelBuffer();
    EXPECT_EQ(s.At(3, 0), PaletteColour(buf, IndexAt(buf, 11, 3)));
    EXPECT_EQ(s.At(3, 11), PaletteColour(buf, IndexAt(buf, 0, 3)));
    EXPECT_EQ(s.At(3, 11), kBlue);
    EXPECT_GT(GetRValue(s.At(3, 0)), 200);
}

TEST(PatternFill, OversizedPatternPaintsNothing) {
    TestSurface s(8, 8, RGB(1, 2, 3));
    CEffectPainter painter;
    const RECT rc{0, 0, kMaxSurfaceSide + 1, 8};
    painter.FillBackground(s.Dc(), kEffectNoise, &rc, kRed, kRed, kRed, 5, 5);
    EXPECT_EQ(s.At(0, 0), RGB(1, 2, 3));
}

}  // namespace

// A pattern fill computes only the part that meets the clip. The pixels there, and the grain
// left for the fills after it, are those of the whole picture: a painter filling through a
// small surface draws exactly the corner a painter filling a large one draws.
TEST(Patterns, APartlyVisibleFillDrawsTheWholePicturesPixels) {
    for (int nEffect = kEffectNoise; nEffect <= kEffectMetal; ++nEffect) {
        CEffectPainter small, large;
        HDC hSmall = CreateCompatibleDC(nullptr), hLarge = CreateCompatibleDC(nullptr);
        HBITMAP hbmSmall = CreateCompatibleBitmap(hSmall, 50, 40);
        HBITMAP hbmLarge = CreateCompatibleBitmap(hLarge, 400, 300);
        HGDIOBJ hOldSmall = SelectObject(hSmall, hbmSmall),
                hOldLarge = SelectObject(hLarge, hbmLarge);
        // Three fills: one straddling the small surface's edge, one wholly off it, then one
        // that shows whether the grain went on as far as the whole pictures would have taken it.
        const RECT fills[] = {{-30, -20, 170, 130}, {60, 10, 260, 200}, {5, 5, 45, 35}};
        for (const RECT& rc : fills) {
            small.FillBackground(hSmall, nEffect, &rc, RGB(200, 30, 30), RGB(30, 200, 30),
                                 RGB(30, 30, 200), 20, 0);
            large.FillBackground(hLarge, nEffect, &rc, RGB(200, 30, 30), RGB(30, 200, 30),
                                 RGB(30, 30, 200), 20, 0);
        }
        int nDiffer = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x)
                nDiffer += GetPixel(hSmall, x, y) != GetPixel(hLarge, x, y);
        EXPECT_EQ(nDiffer, 0) << "effect " << nEffect;
        SelectObject(hSmall, hOldSmall);
        SelectObject(hLarge, hOldLarge);
        DeleteObject(hbmSmall);
        DeleteObject(hbmLarge);
        DeleteDC(hSmall);
        DeleteDC(hLarge);
    }
}
