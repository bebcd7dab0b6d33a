// SPDX-License-Identifier: MIT
// DrawText: rectangle calculation, word-break line counts, alignment, newlines, tabs,
// mnemonics, clipping and ellipsis.
#include <gtest/gtest.h>

#include <string>

#include "tests/gdi/text_fixture.h"

namespace {

using ombrex::test::Canvas;
using ombrex::test::Extent;
using ombrex::test::Font;
using ombrex::test::Metrics;

// Checks how DrawText measures, breaks, aligns and clips text by comparing its results with font
// metrics and with the pixels left on a canvas. The fixture selects one font into a 400 x 200
// canvas before each test and keeps the line height, which turns heights into line counts. Its
// helpers use DT_CALCRECT to get sizes without drawing; other tests draw and then look at the ink
// box or the darkness of an area. Tests that compare several drawings clear the canvas between
// them, because ink would otherwise add up.
class DrawTextTest : public ::testing::Test {
protected:
    Canvas c{400, 200};
    Font f{-13, "Verdana"};
    int lineHeight = 0;
    void SetUp() override {
        SelectObject(c.dc, f.h);
        // Transparent mode paints the glyphs alone, so a pixel check sees no filled text cell.
        SetBkMode(c.dc, TRANSPARENT);
        lineHeight = Metrics(c.dc).tmHeight;
    }
    // Lines DrawText needs for s at a width, from DT_CALCRECT.
    int Lines(const std::string& s, int width, UINT format = DT_WORDBREAK) {
        // The rectangle starts at height 0 from top 0, so after the calculation its bottom must
        // equal the returned height. With 16 pixel lines a height of 48 gives 3.
        RECT rc{0, 0, width, 0};
        int h = DrawText(c.dc, s.c_str(), static_cast<int>(s.size()), &rc, format | DT_CALCRECT);
        EXPECT_EQ(h, rc.bottom);
        return h / lineHeight;
    }
    RECT Calc(const std::string& s, UINT format = 0, int width = 0) {
        RECT rc{10, 20, 10 + width, 20};
        DrawText(c.dc, s.c_str(), -1, &rc, format | DT_CALCRECT);
        return rc;
    }
};

TEST_F(DrawTextTest, CalcRectOfOneLineIsItsExtent) {
    SIZE sz = Extent(c.dc, "Hello there");
    RECT rc = Calc("Hello there", DT_SINGLELINE);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.right - rc.left, sz.cx);
    EXPECT_EQ(rc.bottom - rc.top, lineHeight);
    // Nothing is drawn while calculating.
    EXPECT_EQ(c.Ink().right, 0);
}

TEST_F(DrawTextTest, WordBreakLineCountsFollowTheMeasuredWidths) {
    const std::string two = "aaa aaa";
    const int w = Extent(c.dc, two).cx;
    struct Case {
        std::string text;
        int width;
        int lines;
    };
    // A line of width w holds two words and the space between them, so three words need two lines.
    // A CR LF pair is one break: the four-letter case has three breaks and so four lines.
    const Case cases[] = {
        {"aaa aaa aaa", w, 2},      // the first two words fit exactly
        {"aaa aaa aaa", w - 1, 3},  // one pixel less and they do not
        {"aaa aaa aaa", 1000, 1},
        {"aaa    aaa aaa", w, 2},  // spaces take room where they fall
        {"aaa aaa ", w, 1},        // trailing spaces do not make a line
        {"", w, 0},
        {"a\nb\r\nc\rd", 1000, 4},  // every kind of newline breaks
        {"a\n\nb", 1000, 3},        // an empty line counts
        {"a\n", 1000, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text + " @" + std::to_string(k.width));
        EXPECT_EQ(Lines(k.text, k.width), k.lines);
    }
    EXPECT_EQ(Lines("a\nb\nc", 1000, DT_SINGLELINE), 1);
    // Narrower rectangles never give fewer lines.
    const std::string para = "The quick brown fox jumps over the lazy dog again and again";
    // Width falls from 400 to 40 in steps of 20, so the line count may stay or grow. Starting from
    // 0 lets the first width pass.
    int previous = 0;
    for (int width = 400; width >= 40; width -= 20) {
        int n = Lines(para, width);
        EXPECT_GE(n, previous);
        previous = n;
        RECT rc = Calc(para, DT_WORDBREAK, width);
        EXPECT_LE(rc.right - rc.left, width);  // every word here is narrower than 40
    }
}

TEST_F(DrawTextTest, AWordWiderThanTheRectangleStaysWholeAndWidensIt) {
    const std::string word = "Incomprehensibilities";
    int w = Extent(c.dc, word).cx;
    // The rectangle is half as wide as the long word, which therefore gets a line to itself
    // between "an" and "end". Three lines result, and the right edge moves out to the word's
    // width.
    RECT rc = Calc("an " + word + " end", DT_WORDBREAK, w / 2);
    EXPECT_EQ(rc.right - rc.left, w);
    EXPECT_EQ(rc.bottom - rc.top, 3 * lineHeight);
}

TEST_F(DrawTextTest, HorizontalAndVerticalAlignment) {
    const std::string s = "Centre me";
    SIZE sz = Extent(c.dc, s);
    RECT box{50, 40, 350, 140};
    struct Case {
        UINT format;
        long left, top;  // where the text cell must start
    };
    const Case cases[] = {
        {DT_LEFT | DT_TOP | DT_SINGLELINE, 50, 40},
        {DT_RIGHT | DT_SINGLELINE, 350 - sz.cx, 40},
        {DT_CENTER | DT_SINGLELINE, 50 + (300 - sz.cx) / 2, 40},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 50 + (300 - sz.cx) / 2, 40 + (100 - sz.cy) / 2},
        {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 350 - sz.cx, 140 - sz.cy},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.format);
        c.Clear(0xFFFFFF);
        RECT rc = box;
        int h = DrawText(c.dc, s.c_str(), -1, &rc, k.format);
        // The result runs from the top of the box to the bottom of the text, not just the text
        // height. With DT_BOTTOM it is the full 100; with DT_VCENTER and a 16 pixel line it is 42
        // + 16 = 58.
        EXPECT_EQ(h, k.top - box.top + sz.cy);
        RECT ink = c.Ink();
        EXPECT_GE(ink.left, k.left);
        EXPECT_LE(ink.right, k.left + sz.cx + 1);
        EXPECT_GE(ink.top, k.top);
        EXPECT_LE(ink.bottom, k.top + sz.cy);
        // Ink starts a little inside the cell because of the letter's side bearing. The 3 pixel
        // limit pins the position from the other side.
        EXPECT_LE(ink.left - k.left, 3);
    }
}

TEST_F(DrawTextTest, MultipleLinesAreAlignedEachOnItsOwn) {
    RECT rc{0, 0, 400, 200};
    DrawText(c.dc, "x\nxxxxxxxxxx", -1, &rc, DT_RIGHT);
    // Both lines end at the right edge.
    RECT top = {0, 0, 400, lineHeight}, bottom = {0, lineHeight, 400, 2 * lineHeight};
    int rightTop = 0, rightBottom = 0;
    // Columns are scanned left to right, so each variable ends up holding the last column with ink
    // in its line.
    for (int x = 0; x < c.w; ++x) {
        if (c.Darkness(RECT{x, top.top, x + 1, top.bottom}) > 0) rightTop = x;
        if (c.Darkness(RECT{x, bottom.top, x + 1, bottom.bottom}) > 0) rightBottom = x;
    }
    EXPECT_NEAR(rightTop, rightBottom, 1);
    EXPECT_GE(rightTop, 395);
}

TEST_F(DrawTextTest, MnemonicsUnderlineTheirLetterAndDoubleAmpersandIsLiteral) {
    EXPECT_EQ(Calc("&File", DT_SINGLELINE).right, Calc("File", DT_SINGLELINE).right);
    EXPECT_EQ(Calc("A && B", DT_SINGLELINE).right,
              Calc("A & B", DT_SINGLELINE | DT_NOPREFIX).right);
    EXPECT_EQ(Calc("&File", DT_SINGLELINE | DT_NOPREFIX).right,
              Calc("&File", DT_SINGLELINE | DT_NOPREFIX | DT_HIDEPREFIX).right);
    EXPECT_GT(Calc("&File", DT_SINGLELINE | DT_NOPREFIX).right, Calc("File", DT_SINGLELINE).right);

    TEXTMETRIC tm = Metrics(c.dc);
    int widthF = Extent(c.dc, "F").cx;
    int widthAll = Extent(c.dc, "Fa ea").cx;
    auto underlined = [&](const char* text, UINT format) {
        c.Clear(0xFFFFFF);
        RECT rc{10, 10, 300, 100};
        DrawText(c.dc, text, -1, &rc, format);
        // Dark pixels in the descent under the letters (none of which descend).
        RECT under{10, 10 + tm.tmAscent, 10 + widthAll, 10 + tm.tmHeight};
        // Returning -1 for an empty canvas keeps a missing drawing from passing as text without an
        // underline, which gives 0.
        return c.Ink().right ? c.Darkness(under) : -1;
    };
    EXPECT_EQ(underlined("Fa ea", DT_SINGLELINE), 0);
    EXPECT_GT(underlined("&Fa ea", DT_SINGLELINE), 0);
    EXPECT_EQ(underlined("&Fa ea", DT_SINGLELINE | DT_NOPREFIX), 0);
    EXPECT_EQ(underlined("&Fa ea", DT_SINGLELINE | DT_HIDEPREFIX), 0);
    // The bar spans the marked letter only.
    underlined("&Fa ea", DT_SINGLELINE);
    bool barUnderF = false;
    for (int y = 10 + tm.tmAscent; y < 10 + tm.tmHeight; ++y)
        barUnderF |= c.SolidRow(y, 10, 10 + widthF);
    EXPECT_TRUE(barUnderF);
    EXPECT_EQ(c.Darkness(RECT{10 + widthF + 1, 10 + tm.tmAscent, 10 + widthAll, 10 + tm.tmHeight}),
              0);
}

TEST_F(DrawTextTest, TabsExpandToStopsOfEightAverageWidths) {
    TEXTMETRIC tm = Metrics(c.dc);
    int stop = 8 * tm.tmAveCharWidth;
    // The a is narrower than one stop, so b starts exactly at the first stop. With an average
    // width of 6 the stop is 48, and the right edge is 48 plus the width of b.
    EXPECT_EQ(Calc("a\tb", DT_SINGLELINE | DT_EXPANDTABS).right - 10, stop + Extent(c.dc, "b").cx);
    EXPECT_EQ(Calc("\t\tb", DT_SINGLELINE | DT_EXPANDTABS).right - 10,
              2 * stop + Extent(c.dc, "b").cx);
}

TEST_F(DrawTextTest, TextIsClippedToTheRectangleUnlessNoClip) {
    RECT rc{20, 20, 60, 30};
    DrawText(c.dc, "WWWWWWWWWWWW", -1, &rc, DT_SINGLELINE);
    RECT ink = c.Ink();
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 60);
    EXPECT_LE(ink.bottom, 30);
    c.Clear(0xFFFFFF);
    DrawText(c.dc, "WWWWWWWWWWWW", -1, &rc, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GT(c.Ink().right, 60);
}

TEST_F(DrawTextTest, EndEllipsisFitsTheLine) {
    const std::string s = "A long caption that will not fit";
    int width = Extent(c.dc, "A long capt").cx;
    RECT rc{0, 0, width, 50};
    DrawText(c.dc, s.c_str(), -1, &rc, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(c.Ink().right, width);
    EXPECT_GT(c.Ink().right, width / 2);
}

TEST_F(DrawTextTest, BadArgumentsDrawNothing) {
    EXPECT_EQ(DrawText(c.dc, "abc", 3, nullptr, 0), 0);
    RECT rc{0, 0, 100, 100};
    EXPECT_EQ(DrawText(c.dc, nullptr, 3, &rc, 0), 0);
    EXPECT_EQ(DrawText(c.dc, "", 0, &rc, DT_CALCRECT), 0);
    RECT inverted{100, 100, 0, 0};
    DrawText(c.dc, "abc def", -1, &inverted, DT_WORDBREAK | DT_CENTER);
    EXPECT_EQ(c.Ink().right, 0);  // an inverted rectangle clips everything away
}

TEST_F(DrawTextTest, ArbitraryBytesAndFormatsStayInsideTheRectangle) {
    // Every byte value, newlines, tabs and ampersands in any mix: nothing may be drawn outside
    // the rectangle (without DT_NOCLIP), and the calculated height matches the drawn one.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const UINT flags[] = {DT_CENTER,       DT_RIGHT,      DT_VCENTER,    DT_BOTTOM,
                          DT_WORDBREAK,    DT_SINGLELINE, DT_EXPANDTABS, DT_NOPREFIX,
                          DT_END_ELLIPSIS, DT_HIDEPREFIX};
    for (int round = 0; round < 200; ++round) {
        std::string text(next() % 60, ' ');
        for (char& ch : text) {
            unsigned r = next() % 10;
            ch = r == 0   ? '&'
                 : r == 1 ? '\n'
                 : r == 2 ? '\t'
                 : r == 3 ? ' '
                          : static_cast<char>(next());
        }
        UINT format = 0;
        for (UINT f : flags)
            if (next() % 3 == 0) format |= f;
        RECT rc{static_cast<LONG>(next() % 200), static_cast<LONG>(next() % 100), 0, 0};
        rc.right = rc.left + static_cast<LONG>(next() % 200);
        rc.bottom = rc.top + static_cast<LONG>(next() % 100);
        SCOPED_TRACE(round);
        c.Clear(0xFFFFFF);
        RECT calc = rc;
        int calcHeight =
            DrawText(c.dc, text.data(), static_cast<int>(text.size()), &calc, format | DT_CALCRECT);
        RECT draw = rc;
        int drawn = DrawText(c.dc, text.data(), static_cast<int>(text.size()), &draw, format);
        if (!(format & DT_SINGLELINE) || !(format & (DT_VCENTER | DT_BOTTOM))) {
            EXPECT_EQ(calcHeight, drawn);
        }
        RECT ink = c.Ink();
        if (ink.right > 0) {
            EXPECT_GE(ink.left, rc.left);
            EXPECT_GE(ink.top, rc.top);
            EXPECT_LE(ink.right, rc.right);
            EXPECT_LE(ink.bottom, rc.bottom);
        }
    }
}

}  // namespace
