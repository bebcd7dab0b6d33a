// SPDX-License-Identifier: MIT
// Line layout: measured sizes, breaks, tab stops, splitting runs, line heights and baselines.
#include <gtest/gtest.h>

#include "tests/renderer/renderer_fixture.h"

namespace {

using LineLayoutTest = RendererTest;

TEST_F(LineLayoutTest, MeasureOfEmptyAndSingleLetter) {
    EXPECT_EQ(Measure("").cx, 0);
    EXPECT_EQ(Measure("").cy, 0);
    const SIZE a = Extent("a");
    const SIZE sz = Measure("a");
    EXPECT_EQ(sz.cx, a.cx + 1);
    EXPECT_EQ(sz.cy, a.cy + 1);
}

TEST_F(LineLayoutTest, OnlyTagsMeasureOneByOneAndDrawNothing) {
    const SIZE sz = Measure("<b></b>");
    EXPECT_EQ(sz.cx, 1);
    EXPECT_EQ(sz.cy, 1);
    EXPECT_TRUE(r.GetPreparedText().empty());
    RECT rc{0, 0, 100, 100};
    r.Draw(hDC, &rc);
    EXPECT_EQ(CountPixels(rc, 0xFFFFFF), 100 * 100);
}

struct VisibleCase {
    const char* szMarkup;
    const char* szVisible;
};

// The width of markup that stays on one line in the body font is that of its visible text.
TEST_F(LineLayoutTest, MeasuredWidthIsTheVisibleText) {
    const VisibleCase cases[] = {
        {"a&lt;b&gt;c", "a<b>c"},
        {"&amp;lt;", "<"},
        {"&AMP;", "&AMP;"},
        {"&euro;", "\x80"},
        {"<B>x</B>", "x"},
        {"a<<b", "a<b"},
        {"a<>b", "a>b"},
        // An unclosed "<" is an empty tag and what follows it is text; a single "<" at the end
        // is text. The piece's "body" wrapper never joins the scan.
        {"a<b", "ab"},
        {"a<", "a<"},
        {"a < b", "a  b"},
        {"x<unknown foo=bar>y", "xy"},
        {"x<i>y</em>z", "xyz"},
        {"<<table>", "<table>"},
        {"a&nbsp;b", "a b"},
        {"Hello", "Hello"},
    };
    for (const VisibleCase& c : cases) {
        const SIZE sz = Measure(c.szMarkup);
        EXPECT_EQ(sz.cx, Extent(c.szVisible).cx + 1) << c.szMarkup;
        EXPECT_EQ(sz.cy, Extent(c.szVisible).cy + 1) << c.szMarkup;
    }
}

TEST_F(LineLayoutTest, NewlinesBecomeBreaksOrVanish) {
    const int h = Extent("a").cy;
    EXPECT_EQ(Measure("a\r\nb\r\nc").cy, 3 * h + 1);
    r.SetConvertNewlines(FALSE);
    const SIZE sz = Measure("a\nb");
    EXPECT_EQ(sz.cx, Extent("ab").cx + 1);
    EXPECT_EQ(sz.cy, h + 1);
}

struct BreakCase {
    const char* szMarkup;
    int nLines;  // line heights covered by the text
};

TEST_F(LineLayoutTest, LineBreaks) {
    const int h = Extent("a").cy;
    const BreakCase cases[] = {
        {"a<br>b", 2},   {"a</br>b", 2},   {"a<br=3>b", 4}, {"a<br 3>b", 2},
        {"a<br=0>b", 2}, {"a<br=-2>b", 3}, {"a<br>", 1},
    };
    for (const BreakCase& c : cases)
        EXPECT_EQ(Measure(c.szMarkup).cy, c.nLines * h + 1) << c.szMarkup;
}

TEST_F(LineLayoutTest, ALineHoldingOnlyABreakHasTheFontHeight) {
    const SIZE sz = Measure("<br>");
    EXPECT_EQ(sz.cy, Metrics().tmHeight + 1);
    ASSERT_EQ(r.GetLines().size(), 2u);
    EXPECT_EQ(r.GetLines()[0].nHeight, Metrics().tmHeight);
}

TEST_F(LineLayoutTest, HugeCountsSaturate) {
    const SIZE sz = Measure("a<br=99999999999999999999>b<t=4294967295>c<br=0x7fffffff>");
    EXPECT_GT(sz.cy, 0);
    EXPECT_LE(sz.cy, kMaxMarkupNumber + 1);
    EXPECT_GT(sz.cx, 0);
    EXPECT_LE(sz.cx, kMaxMarkupNumber + 1);
}

TEST_F(LineLayoutTest, TabStops) {
    r.rcInline = {5, 0, 300, 0};
    struct {
        int x, nCount, expected;
    } cases[] = {{15, 1, 37}, {15, 2, 69}, {15, 0, 37}, {5, 1, 37}, {37, 1, 69}, {36, 1, 37}};
    for (auto c : cases) {
        int x = c.x;
        r.AdvanceTab(&x, c.nCount);
        EXPECT_EQ(x, c.expected) << c.x << " " << c.nCount;
    }
    const int a = Extent("a").cx;
    EXPECT_EQ(Measure("<t>a").cx, 32 + a + 1);
    EXPECT_EQ(Measure("a<t=2>a").cx, (a % 32 ? 64 : 96) + a + 1);
}

class BreakTextTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        r.hDC = hDC;
        r.ResetStyle();
        r.SelectStyleFont();
    }
    int W(const char* s) { return Extent(s, {16, 400, false, "Verdana"}).cx; }
};

TEST_F(BreakTextTest, SplitsAfterTheLastBreakCharacterThatFits) {
    struct {
        const char* szRun;
        const char* szFits;  // widest text that fits
        const char* szHead;
        const char* szRest;
    } cases[] = {
        {"aaa bbb ccc", "aaa bbb", "aaa bbb", "ccc"},
        {"aaa bbb ccc", "aaa bbb c", "aaa bbb", "ccc"},
        {"left-right", "left", "left-", "right"},
        {"one, two", "one", "one,", "two"},
        {"a   b", "a", "a", "b"},
    };
    for (auto c : cases) {
        std::string sRun = c.szRun;
        int w = W(c.szFits);
        const std::string sHead = r.BreakText(sRun, 1000, &w);
        EXPECT_EQ(sHead, c.szHead) << c.szRun;
        EXPECT_EQ(sRun, c.szRest) << c.szRun;
        EXPECT_EQ(w, W(c.szHead)) << c.szRun;
    }
}

TEST_F(BreakTextTest, AWordWithoutBreakMovesOrIsCut) {
    // On a line that holds something the word moves whole to the next line.
    std::string sRun = "abcdefgh";
    int w = W("abc");
    EXPECT_EQ(r.BreakText(sRun, 1000, &w), "");
    EXPECT_EQ(sRun, "abcdefgh");
    EXPECT_EQ(w, 0);

    // On an empty line it is cut between bytes.
    w = W("abc");
    EXPECT_EQ(r.BreakText(sRun, w, &w), "abc");
    EXPECT_EQ(sRun, "defgh");
    EXPECT_EQ(w, W("abc"));

    // At least one byte goes on an empty line.
    sRun = "abc";
    w = 1;
    EXPECT_EQ(r.BreakText(sRun, 1, &w), "a");
    EXPECT_EQ(sRun, "bc");

    // A break character at the very start is never used.
    sRun = "-abcdef";
    w = W("-ab");
    EXPECT_EQ(r.BreakText(sRun, w, &w), "-ab");

    sRun = "abc";
    w = -5;
    EXPECT_EQ(r.BreakText(sRun, 100, &w), "");
    EXPECT_EQ(sRun, "abc");
}

TEST_F(LineLayoutTest, WrappingRecordsLines) {
    const int nWidth = Extent("aaa bbb").cx + 2;
    const SIZE sz = Measure("aaa bbb ccc", nWidth);
    EXPECT_EQ(sz.cx, Extent("aaa bbb").cx + 1);
    EXPECT_EQ(sz.cy, 2 * Extent("a").cy + 1);
    ASSERT_GE(r.GetLines().size(), 2u);
    EXPECT_EQ(r.GetLines()[0].nWidth, Extent("aaa bbb").cx);
    EXPECT_EQ(r.GetLines()[0].nBreakChars, 1);
    EXPECT_EQ(r.GetLines()[0].bJustify, 1);
    EXPECT_EQ(r.GetLines()[1].nWidth, Extent("ccc").cx);
    EXPECT_EQ(r.GetLines()[1].bJustify, 0);
}

TEST_F(LineLayoutTest, LongWordIsCutWithAtLeastOneBytePerLine) {
    const SIZE sz = Measure("abcdefghij", 1);
    EXPECT_EQ(sz.cx, 2);  // clamped to the wrap width, plus one
    EXPECT_EQ(sz.cy, 10 * Extent("a").cy + 1);
}

TEST_F(LineLayoutTest, TwoFontsShareOneBaseline) {
    const TEXTMETRIC tmSmall = Metrics();
    const TEXTMETRIC tmBig = Metrics({40});
    const SIZE small = Extent("a"), big = Extent("b", {40});
    const int nAscent = std::max(tmSmall.tmAscent, tmBig.tmAscent);
    const int nDescent = std::max(small.cy - tmSmall.tmAscent, big.cy - tmBig.tmAscent);

    const SIZE sz = MeasureDraw("<a href=x>a<font size=40>b</font></a>");
    EXPECT_EQ(sz.cy, nAscent + nDescent + 1);
    const auto& areas = r.GetLinkAreas();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].rcArea.top + tmSmall.tmAscent, areas[1].rcArea.top + tmBig.tmAscent);
    EXPECT_EQ(areas[1].rcArea.top + tmBig.tmAscent, nAscent);

    // Bottom alignment: the ascent ends at the bottom of the line.
    MeasureDraw("<a href=x><bottom>a</bottom><font size=40>b</font></a>");
    ASSERT_EQ(r.GetLinkAreas().size(), 2u);
    EXPECT_EQ(r.GetLinkAreas()[0].rcArea.top + tmSmall.tmAscent, nAscent + nDescent);
    // Top alignment: the run hangs from the top of the line.
    MeasureDraw("<a href=x><top>a</top><font size=40>b</font></a>");
    EXPECT_EQ(r.GetLinkAreas()[0].rcArea.top, 0);
}

TEST_F(LineLayoutTest, PiecesAroundATableAddUp) {
    const std::string sTable = "<table border=1><tr><td>a wide cell</td></tr></table>";
    const SIZE table = Measure(sTable);
    const int h = Extent("x").cy;
    const SIZE sz = Measure("x" + sTable + "yy");
    EXPECT_EQ(sz.cx, std::max({Extent("x").cx, Extent("yy").cx, table.cx - 1}) + 1);
    EXPECT_EQ(sz.cy, h + (table.cy - 1) + h + 1);
}

}  // namespace
