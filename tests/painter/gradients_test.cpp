// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/win32.h>
#include "tests/painter/test_surface.h"

namespace {

// Holds CEffectPainter to exact pixels when it fills rectangles with gradients or a flat colour. A
// gradient is made of 64 flat bands, and band i covers the units from (i * length) >> 6 up to, but
// not including, ((i + 1) * length) >> 6. Band() works out the colour expected of a band on its
// own, and the tests compare it with what the painter leaves on a white TestSurface, including
// short, odd, empty and very long rectangles.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kPaper = RGB(255, 255, 255);

// Colour of band i of a gradient from a to b.
COLORREF Band(COLORREF a, COLORREF b, int i) {
    // The start colour is weighted by 64 - i and the end colour by i, so with i at most 63 the end
    // colour is not fully reached. From red to blue, band 1 has red (64 * 255 - 255) >> 6 = 251
    // and blue 255 >> 6 = 3.
    auto ch = [i](int x, int y) { return (64 * x + i * (y - x)) >> 6; };
    return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)),
               ch(GetBValue(a), GetBValue(b)));
}

TEST(Gradient, HorizontalBandsOverAHundredColumns) {
    TestSurface s(100, 4);
    ASSERT_TRUE(s.Ok());
    CEffectPainter painter;
    const RECT rc{0, 0, 100, 4};
    painter.FillBackground(s.Dc(), kEffectHGradient, &rc, kRed, kGreen, kBlue, 5, 5);
    EXPECT_EQ(s.At(0, 0), kRed);  // band 0 is one column of pure red
    // Band 1 covers columns 1 and 2, since 100 >> 6 = 1 and 200 >> 6 = 3. A COLORREF keeps red in
    // its low byte, so 0x0300FB is blue 3 and red 251.
    EXPECT_EQ(s.At(1, 0), 0x0300FBu);
    EXPECT_EQ(s.At(2, 3), 0x0300FBu);
    EXPECT_NE(s.At(3, 0), 0x0300FBu);
    EXPECT_EQ(s.At(98, 0), RGB(3, 0, 251));  // the last band stops short of blue
    EXPECT_EQ(s.At(99, 3), RGB(3, 0, 251));
    // Every column belongs to the band whose range holds it.
    for (int i = 0; i < 64; ++i)
        for (int x = (i * 100) >> 6; x < ((i + 1) * 100) >> 6; ++x)
            ASSERT_EQ(s.At(x, 2), Band(kRed, kBlue, i)) << x;
}

TEST(Gradient, ShortRectanglesSkipBands) {
    TestSurface s(3, 40);
    CEffectPainter painter;
    const RECT rc{0, 0, 3, 40};
    painter.FillGradient(s.Dc(), &rc, kRed, kBlue, FALSE);
    std::set<COLORREF> colours;
    for (int y = 0; y < 40; ++y) colours.insert(s.At(1, y));
    // With 40 rows for 64 bands each band is 0 or 1 row high, so 24 bands vanish and each row
    // shows a colour of its own.
    EXPECT_EQ(colours.size(), 40u);
    // Band 0 has height 0, so the top row already carries band 1.
    EXPECT_EQ(s.At(0, 0), Band(kRed, kBlue, 1));
    EXPECT_EQ(s.At(0, 39), Band(kRed, kBlue, 63));
}

TEST(Gradient, EmptyReversedAndMissingRectanglesPaintNothing) {
    TestSurface s(20, 20);
    CEffectPainter painter;
    // The three rectangles have no width, no height, and a right edge left of the left edge.
    for (const RECT& rc : {RECT{5, 5, 5, 15}, RECT{5, 5, 15, 5}, RECT{15, 5, 5, 15}}) {
        for (int nEffect = kEffectHGradient; nEffect <= kEffect3VGradient; ++nEffect)
            painter.FillBackground(s.Dc(), nEffect, &rc, kRed, kGreen, kBlue, 5, 5);
    }
    // The range starts below zero and ends at 16, so unknown effects, which would otherwise fill
    // with the start colour, must also cope with a null rectangle.
    for (int nEffect = -1; nEffect <= 16; ++nEffect)
        painter.FillBackground(s.Dc(), nEffect, nullptr, kRed, kGreen, kBlue, 5, 5);
    painter.FillGradient(s.Dc(), nullptr, kRed, kBlue, TRUE);
    painter.DrawBorder(s.Dc(), nullptr, kRed, kBlue, 1, 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(s.At(x, y), kPaper);
}

TEST(Gradient, CentredAndThreeColourGradientsSplitAtHalfTheSizeTruncated) {
    // Holds the end colours of both halves. The centred effects go from the first colour to the
    // third and back, so green, passed as the second, must not show.
    struct Case {
        int nEffect;
        COLORREF crFirstFrom, crFirstTo, crSecondFrom, crSecondTo;
    } cases[] = {
        {kEffectHCGradient, kRed, kBlue, kBlue, kRed},
        {kEffectVCGradient, kRed, kBlue, kBlue, kRed},
        {kEffect3HGradient, kRed, kGreen, kGreen, kBlue},
        {kEffect3VGradient, kRed, kGreen, kGreen, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nEffect);
        const bool bHorizontal = c.nEffect == kEffectHCGradient || c.nEffect == kEffect3HGradient;
        // An odd length of 101 from 3: the first part is 50 long, the second 51.
        TestSurface s(bHorizontal ? 110 : 4, bHorizontal ? 4 : 110);
        CEffectPainter painter;
        const RECT rc = bHorizontal ? RECT{3, 0, 104, 4} : RECT{0, 3, 4, 104};
        painter.FillBackground(s.Dc(), c.nEffect, &rc, kRed, kGreen, kBlue, 5, 5);
        // Reads along the gradient's axis, so one set of expectations serves both directions.
        auto at = [&](int p) { return bHorizontal ? s.At(p, 1) : s.At(1, p); };
        EXPECT_EQ(at(2), kPaper);
        EXPECT_EQ(at(3), Band(c.crFirstFrom, c.crFirstTo, 1));    // band 0 of 50 is empty
        EXPECT_EQ(at(52), Band(c.crFirstFrom, c.crFirstTo, 63));  // 50th unit of the first part
        // The second part starts at 3 + 50 = 53. Band 0 of its 51 units is empty too (51 >> 6 =
        // 0), and band 63 starts at (63 * 51) >> 6 = 50, which is position 103.
        EXPECT_EQ(at(53), Band(c.crSecondFrom, c.crSecondTo, 1));
        EXPECT_EQ(at(103), Band(c.crSecondFrom, c.crSecondTo, 63));
        EXPECT_EQ(at(104), kPaper);
    }
}

TEST(SolidFill, UnknownEffectsPaintTheStartColour) {
    // The int{} conversions give the list a single element type, which the loop needs to deduce
    // it.
    for (int nEffect : {int{kEffectSolid}, int{kEffectTransparent}, 16, -5, 1000}) {
        SCOPED_TRACE(nEffect);
        TestSurface s(10, 10);
        CEffectPainter painter;
        const RECT rc{2, 3, 8, 7};
        painter.FillBackground(s.Dc(), nEffect, &rc, kRed, kGreen, kBlue, 5, 5);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // Right and bottom edges are exclusive, so this rectangle covers 6 by 4 pixels.
                const bool bInside = x >= 2 && x < 8 && y >= 3 && y < 7;
                ASSERT_EQ(s.At(x, y), bInside ? kRed : kPaper) << x << "," << y;
            }
    }
}

TEST(Gradient, WideRectanglesDoNotOverflowTheBandArithmetic) {
    TestSurface s(16, 4);
    CEffectPainter painter;
    // 2^31 - 1 units wide: i x W needs 64 bits. The visible columns lie in band 0.
    const RECT rc{0, 0, 2147483647, 4};
    painter.FillGradient(s.Dc(), &rc, kRed, kBlue, TRUE);
    // Band 0 alone is 33554431 columns wide, far more than the 16 on the surface.
    EXPECT_EQ(s.At(0, 0), kRed);
    EXPECT_EQ(s.At(15, 3), kRed);
}

}  // namespace
