// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/platform/base/handle_table.h>
#include <ombrex/win32.h>
#include "tests/painter/test_surface.h"

namespace {

constexpr COLORREF kLight = RGB(255, 0, 0), kDark = RGB(0, 0, 255), kPaper = RGB(255, 255, 255);

// Columns a vertical line of the given width covers, relative to its centre, as the drawing
// layer rasterises it: the expectations follow the layer's own convention for wide pens.
std::pair<int, int> PenCoverage(int nWidth) {
    TestSurface s(40, 40);
    HPEN hPen = CreatePen(PS_SOLID, nWidth, RGB(0, 0, 0));
    HGDIOBJ hOld = SelectObject(s.Dc(), hPen);
    MoveToEx(s.Dc(), 20, 5, nullptr);
    LineTo(s.Dc(), 20, 35);
    SelectObject(s.Dc(), hOld);
    DeleteObject(hPen);
    int lo = 99, hi = -99;
    for (int x = 0; x < 40; ++x)
        if (s.At(x, 20) != kPaper) {
            lo = std::min(lo, x - 20);
            hi = std::max(hi, x - 20);
        }
    return {lo, hi};
}

// Columns of row y (or rows of column x) painted in colour cr.
std::vector<int> ColumnsIn(const TestSurface& s, int y, COLORREF cr) {
    std::vector<int> v;
    for (int x = 0; x < s.Width(); ++x)
        if (s.At(x, y) == cr) v.push_back(x);
    return v;
}
std::vector<int> RowsIn(const TestSurface& s, int x, COLORREF cr) {
    std::vector<int> v;
    for (int y = 0; y < s.Height(); ++y)
        if (s.At(x, y) == cr) v.push_back(y);
    return v;
}
std::vector<int> Range(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

TEST(Border, PenCentresRunHalfTheWidthInsideForWidthsOneToFour) {
    for (int w = 1; w <= 4; ++w) {
        SCOPED_TRACE(testing::Message() << "width " << w);
        TestSurface s(110, 60);
        CEffectPainter painter;
        const RECT rc{0, 0, 100, 50};
        painter.DrawBorder(s.Dc(), &rc, kLight, kDark, 1, w);
        const auto [lo, hi] = PenCoverage(w);
        const int h = w / 2;  // 0, 1, 1, 2: centres at 0/100, 1/99, 1/99, 2/98 across
        // Middle of each edge: left and top light, right and bottom dark.
        EXPECT_EQ(ColumnsIn(s, 25, kLight), Range(h + lo, h + hi));
        EXPECT_EQ(ColumnsIn(s, 25, kDark), Range(100 - h + lo, 100 - h + hi));
        EXPECT_EQ(RowsIn(s, 50, kLight), Range(h + lo, h + hi));
        EXPECT_EQ(RowsIn(s, 50, kDark), Range(50 - h + lo, 50 - h + hi));
    }
}

TEST(Border, WidthFourStaysInsideAndWidthOneFramesTheCornersByStartingSegment) {
    TestSurface s(110, 60);
    CEffectPainter painter;
    const RECT rc{0, 0, 100, 50};
    painter.DrawBorder(s.Dc(), &rc, kLight, kDark, 1, 4);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 110; ++x)
            if (x >= 100 || y >= 50) {
                ASSERT_EQ(s.At(x, y), kPaper) << x << "," << y;
            }
    EXPECT_EQ(s.At(50, 25), kPaper);

    // A one-unit pen runs on left/top and right/bottom; LineTo leaves out its end, so each
    // corner takes the colour of the segment that starts there.
    TestSurface t(110, 60);
    painter.DrawBorder(t.Dc(), &rc, kLight, kDark, 1, 1);
    EXPECT_EQ(t.At(0, 50), kLight);   // start of the left edge
    EXPECT_EQ(t.At(0, 0), kLight);    // start of the top edge
    EXPECT_EQ(t.At(100, 0), kDark);   // start of the right edge
    EXPECT_EQ(t.At(100, 50), kDark);  // start of the bottom edge
    EXPECT_EQ(t.At(99, 0), kLight);
    EXPECT_EQ(t.At(1, 50), kDark);
    EXPECT_EQ(t.At(101, 25), kPaper);
}

TEST(Border, DoubleStyleAddsAnInnerFrameTwiceTheWidthInside) {
    for (int w : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "width " << w);
        TestSurface s(110, 60);
        CEffectPainter painter;
        const RECT rc{0, 0, 100, 50};
        painter.DrawBorder(s.Dc(), &rc, kLight, kDark, 6, w);
        const auto [lo, hi] = PenCoverage(w);
        const int h = w / 2, d = 2 * w;
        std::vector<int> light = Range(h + lo, h + hi), dark = Range(100 - h + lo, 100 - h + hi);
        std::vector<int> innerLight = Range(h + d + lo, h + d + hi);
        std::vector<int> innerDark = Range(100 - h - d + lo, 100 - h - d + hi);
        light.insert(light.end(), innerLight.begin(), innerLight.end());
        innerDark.insert(innerDark.end(), dark.begin(), dark.end());
        EXPECT_EQ(ColumnsIn(s, 25, kLight), light);
        EXPECT_EQ(ColumnsIn(s, 25, kDark), innerDark);
        EXPECT_EQ(s.At(50, h + d), kLight);
        EXPECT_EQ(s.At(50, 50 - h - d), kDark);
    }
}

TEST(Border, PenStylesAndTheirFallbacks) {
    const RECT rc{0, 0, 60, 30};
    auto draw = [&](int nStyle, int nWidth) {
        auto s = std::make_unique<TestSurface>(70, 40);
        CEffectPainter painter;
        painter.DrawBorder(s->Dc(), &rc, kLight, kDark, nStyle, nWidth);
        return s;
    };
    auto solid = draw(1, 1);
    EXPECT_EQ(draw(9, 1)->CountDifferences(*solid), 0);  // unknown styles draw solid
    EXPECT_EQ(draw(-3, 1)->CountDifferences(*solid), 0);
    EXPECT_GT(draw(2, 1)->CountDifferences(*solid), 0);  // dashed, with gaps
    EXPECT_GT(draw(3, 1)->CountDifferences(*solid), 0);
    EXPECT_LT(ColumnsIn(*draw(2, 1), 0, kLight).size(), 60u);

    TestSurface blank(70, 40);
    for (auto [nStyle, nWidth] : {std::pair{0, 3}, {1, 0}, {6, -4}})
        EXPECT_EQ(draw(nStyle, nWidth)->CountDifferences(blank), 0) << nStyle << "/" << nWidth;
}

TEST(Border, OneColourFramesAllFourEdgesAndLeavesTheDcAsItWas) {
    TestSurface s(70, 40);
    HPEN hMine = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    HGDIOBJ hStock = SelectObject(s.Dc(), hMine);
    MoveToEx(s.Dc(), 3, 4, nullptr);
    const std::size_t nLive = ombrex::base::LiveCount();

    CEffectPainter painter;
    const RECT rc{0, 0, 60, 30};
    painter.DrawBorder(s.Dc(), &rc, kLight, kLight, 6, 2);
    painter.DrawLine(s.Dc(), 0, 35, 60, 35, kDark, 6, 1);

    EXPECT_EQ(ombrex::base::LiveCount(), nLive);  // every pen made was deleted
    EXPECT_EQ(GetCurrentObject(s.Dc(), OBJ_PEN), hMine);
    POINT pt{};
    GetCurrentPositionEx(s.Dc(), &pt);
    EXPECT_EQ(pt.x, 3);
    EXPECT_EQ(pt.y, 4);
    EXPECT_EQ(s.At(30, 0), kLight);
    EXPECT_EQ(s.At(30, 29), kLight);
    EXPECT_EQ(s.At(59, 15), kLight);
    EXPECT_EQ(s.At(0, 15), kLight);
    SelectObject(s.Dc(), hStock);
    DeleteObject(hMine);
}

TEST(Line, DoubleStyleDrawsATwinBelowOrToTheRight) {
    struct Case {
        int x1, y1, x2, y2, nStyle, nWidth;
        POINT ptOnTwin;   // a pixel of the second line
        POINT ptBetween;  // between the two lines: paper
    } cases[] = {
        {10, 20, 110, 20, 1, 2, {60, 100}, {60, 100}},  // solid: one line only
        {10, 20, 110, 20, 6, 2, {60, 24}, {60, 22}},    // horizontal: twin 4 below
        {10, 10, 10, 60, 6, 1, {12, 30}, {11, 30}},     // vertical: twin 2 to the right
        {10, 10, 50, 50, 6, 1, {32, 32}, {0, 0}},       // slanted: below and right
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " style " << c.nStyle);
        TestSurface s(130, 110);
        CEffectPainter painter;
        painter.DrawLine(s.Dc(), c.x1, c.y1, c.x2, c.y2, kDark, c.nStyle, c.nWidth);
        EXPECT_EQ(s.At((c.x1 + c.x2) / 2, (c.y1 + c.y2) / 2), kDark);
        EXPECT_EQ(s.At(c.ptBetween.x, c.ptBetween.y), kPaper);
        if (c.nStyle == 6) {
            EXPECT_EQ(s.At(c.ptOnTwin.x, c.ptOnTwin.y), kDark);
        }
    }
    // The twin of (10, 20)-(110, 20) at width 2 is exactly the line (10, 24)-(110, 24).
    TestSurface twin(130, 40), reference(130, 40);
    CEffectPainter painter;
    painter.DrawLine(twin.Dc(), 10, 20, 110, 20, kDark, 6, 2);
    painter.DrawLine(reference.Dc(), 10, 20, 110, 20, kDark, 1, 2);
    painter.DrawLine(reference.Dc(), 10, 24, 110, 24, kDark, 1, 2);
    EXPECT_EQ(twin.CountDifferences(reference), 0);
}

TEST(Line, NothingForStyleZeroOrWidthBelowOne) {
    TestSurface s(40, 40), blank(40, 40);
    CEffectPainter painter;
    painter.DrawLine(s.Dc(), 0, 10, 40, 10, kDark, 0, 3);
    painter.DrawLine(s.Dc(), 0, 10, 40, 10, kDark, 1, 0);
    painter.DrawLine(s.Dc(), 0, 10, 40, 10, kDark, 1, -1);
    EXPECT_EQ(s.CountDifferences(blank), 0);
}

TEST(Border, ExtremeRectanglesAndWidthsDoNotOverflow) {
    TestSurface s(20, 20);
    CEffectPainter painter;
    const RECT rcHuge{-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647};
    painter.DrawBorder(s.Dc(), &rcHuge, kLight, kDark, 6, 2147483647);
    painter.DrawLine(s.Dc(), -2147483647 - 1, 5, 2147483647, 5, kDark, 6, 2147483647);
    const RECT rc{2, 2, 18, 18};
    painter.DrawBorder(s.Dc(), &rc, kLight, kDark, 1, 1);
    EXPECT_EQ(s.At(2, 10), kLight);
}

}  // namespace
