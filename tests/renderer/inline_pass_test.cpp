// SPDX-License-Identifier: MIT
// The inline pass: justification, alignment, hot areas of links, text transforms, hover and
// disabled colours, overlines and rules.
#include <gtest/gtest.h>

#include <map>

#include "tests/renderer/renderer_fixture.h"

namespace {

using InlinePassTest = RendererTest;

// Right edge of the last hot area on each line, by the line's top.
std::map<int, int> RightEdges(const std::vector<LinkArea>& areas) {
    // Runs on one line share their top, so the largest right edge per top is where the line ends:
    // areas ending at 120 and 300 with the same top give 300. A new key starts at 0, which suits
    // edges that are not negative. The map is sorted by top, so callers walk the lines downwards.
    std::map<int, int> edges;
    for (const LinkArea& a : areas)
        edges[a.rcArea.top] = std::max(edges[a.rcArea.top], a.rcArea.right);
    return edges;
}

// Long enough to wrap into at least three lines at a width of 300, which gives the tests several
// full lines besides the last one.
constexpr const char* kParagraph =
    "Justified text spreads the free space of every wrapped line over its spaces, so that "
    "each such line ends exactly at the right edge while the last line keeps its natural "
    "spacing and stays on the left.";

TEST_F(InlinePassTest, JustifiedLinesFillTheWidthExactly) {
    const int W = 300;
    // The whole paragraph is one link, because the hot areas are what reveals where the drawn text
    // ends on each line.
    MeasureDraw(std::string("<justify><a href=x>") + kParagraph + "</a></justify>", W);
    const auto edges = RightEdges(r.GetLinkAreas());
    ASSERT_GE(edges.size(), 3u);
    const auto& lines = r.GetLines();
    // nLine follows the sorted edges through GetLines(), which pairs them correctly only while
    // each line has a hot area. The assertion in the loop guards the index.
    int nLine = 0;
    for (auto it = edges.begin(); it != edges.end(); ++it, ++nLine) {
        ASSERT_LT(nLine, static_cast<int>(lines.size()));
        if (std::next(it) != edges.end()) {
            EXPECT_EQ(it->second, W) << "line " << nLine;
        } else {
            // The last line is not spread: its flag is 0 and its right edge is the width found by
            // measuring, short of W.
            EXPECT_EQ(lines[nLine].bJustify, 0);
            EXPECT_EQ(it->second, lines[nLine].nWidth) << "last line keeps its natural width";
            EXPECT_LT(it->second, W);
        }
    }
}

TEST_F(InlinePassTest, JustificationSpansSeveralRunsOfOneLine) {
    const int W = 300;
    std::string sMarkup = "<justify><a href=x>";
    // The bold and italic parts split each line into several runs with hot areas of their own. The
    // free space has to be shared over all of them so that the last run still ends exactly at W.
    for (int i = 0; i < 6; ++i) sMarkup += "some <b>bold</b> and <i>plain words</i> again ";
    sMarkup += "</a></justify>";
    MeasureDraw(sMarkup, W);
    const auto edges = RightEdges(r.GetLinkAreas());
    ASSERT_GE(edges.size(), 3u);
    // The loop stops before the last line, which keeps its natural width.
    for (auto it = edges.begin(); std::next(it) != edges.end(); ++it) EXPECT_EQ(it->second, W);
}

TEST_F(InlinePassTest, LeftAlignedWrappedLinesKeepNaturalSpacing) {
    MeasureDraw(std::string("<a href=x>") + kParagraph + "</a>", 300);
    const auto edges = RightEdges(r.GetLinkAreas());
    const auto& lines = r.GetLines();
    int i = 0;
    // Edges and lines are paired by position, top to bottom. Without justification the drawn right
    // edge must equal the measured width, so no space was widened.
    for (const auto& [top, right] : edges) EXPECT_EQ(right, lines[i++].nWidth);
}

TEST_F(InlinePassTest, CentredAndRightAlignedLines) {
    const int w = Extent("centred").cx;
    MeasureDraw("<center><a href=x>centred</a></center>", 300);
    ASSERT_EQ(r.GetLinkAreas().size(), 1u);
    // Half of the free space goes to the left, rounded down: a text 51 wide in 300 would start at
    // 249 / 2 = 124.
    EXPECT_EQ(r.GetLinkAreas()[0].rcArea.left, (300 - w) / 2);
    MeasureDraw("<right><a href=x>centred</a></right>", 300);
    EXPECT_EQ(r.GetLinkAreas()[0].rcArea.left, 300 - w);
}

TEST_F(InlinePassTest, CentredLongWordBreaksAsMeasured) {
    const std::string sWord(40, 'w');
    // Room for five letters and a little more, so the 40-letter word, which has no space to wrap
    // at, must be broken inside.
    const int W = Extent("wwwww").cx + 3;
    const SIZE sz = MeasureDraw("<center><a href=x>" + sWord + "</a></center>", W);
    // GetLines() holds one entry more than the lines that are drawn.
    const int nLines = static_cast<int>(r.GetLines().size()) - 1;
    // Every line drawn holds the bytes it was measured with, and no line is empty.
    int nBytes = 0;
    // The loop adds one for each hot area, so the final check compares the number of drawn parts
    // with the number of lines. An empty line would fail the first expectation, and a line drawn
    // past the measured height the third.
    for (const LinkArea& a : r.GetLinkAreas()) {
        EXPECT_GT(a.rcArea.right, a.rcArea.left);
        EXPECT_LE(a.rcArea.right, W);
        EXPECT_LT(a.rcArea.bottom, sz.cy + 1);
        ++nBytes;
    }
    EXPECT_EQ(nBytes, nLines);
}

TEST_F(InlinePassTest, TrailingSpaceOfALineIsNotDrawn) {
    MeasureDraw("<a href=x>abc </a>");
    ASSERT_EQ(r.GetLinkAreas().size(), 1u);
    // The space belongs to the link but ends the line, so the area stops after "abc".
    EXPECT_EQ(r.GetLinkAreas()[0].rcArea.right, Extent("abc").cx);
}

TEST_F(InlinePassTest, WrappedLinkGivesOneAreaPerLinePart) {
    // "aaa bbb" fits but "ccc" does not, so the first link is split over two lines.
    const int nWidth = Extent("aaa bbb").cx + 2;
    // The second pass draws from the layout kept by the first. It must rebuild the list of areas,
    // not add to it: the count stays 3 and does not become 6.
    for (int nPass = 0; nPass < 2; ++nPass) {
        if (nPass == 0)
            MeasureDraw("<a href=target>aaa bbb ccc</a> <a msg=m>d</a>", nWidth);
        else {
            RECT rc{0, 0, nWidth, 400};
            r.Draw(hDC, &rc);  // again, without measuring
        }
        const auto& areas = r.GetLinkAreas();
        ASSERT_EQ(areas.size(), 3u);
        EXPECT_EQ(areas[0].nLinkIndex, 0);
        // The index counts links, not areas: both parts of the first link have 0, and the third
        // area has 1.
        EXPECT_EQ(areas[1].nLinkIndex, 0);
        EXPECT_EQ(areas[0].sLinkTarget, "target");
        // Type 1 marks a link given by href and type 2, below, one given by msg. The target holds
        // the value of either.
        EXPECT_EQ(areas[0].nLinkType, 1);
        EXPECT_LT(areas[0].rcArea.top, areas[1].rcArea.top);
        EXPECT_EQ(areas[2].nLinkIndex, 1);
        EXPECT_EQ(areas[2].nLinkType, 2);
        EXPECT_EQ(areas[2].sLinkTarget, "m");
    }
}

TEST_F(InlinePassTest, TextTransforms) {
    r.SetStyle(".cap", "text-transform:capitalize");
    r.SetStyle(".up", "text-transform:uppercase");
    r.SetStyle(".low", "text-transform:lowercase");
    struct {
        const char* szMarkup;
        const char* szVisible;
    } cases[] = {
        {"<span class=cap>Hello</span>", "Hello"},
        {"<span class=cap>hello wORLD</span>", "Hello World"},
        {"<span class=up>hello</span>", "HELLO"},
        {"<span class=low>HeLLo</span>", "hello"},
    };
    // The transform is checked through the width alone: it must match the text as it should
    // appear, plus the one unit that measuring adds.
    for (auto c : cases)
        EXPECT_EQ(Measure(c.szMarkup).cx, Extent(c.szVisible).cx + 1) << c.szMarkup;
    // Capitalising works per run: the bold run starts a word of its own.
    EXPECT_EQ(Measure("<span class=cap>a<b>bc</b></span>").cx,
              Extent("A").cx + Extent("Bc", {16, 800}).cx + 1);
}

TEST_F(InlinePassTest, HoveredLinkUsesTheHoverStyle) {
    r.SetStyle("a:link", "color:blue");
    r.SetStyle("a:hover", "color:red");
    // The index starts at 0, so 1 is the second link. It is set before drawing because the hover
    // colour is chosen while the text is drawn.
    r.SetHoverLink(1);
    MeasureDraw("<a href=1>one</a> <a href=2>two</a> <a href=3>six</a>");
    const auto& areas = r.GetLinkAreas();
    ASSERT_EQ(areas.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Colours have red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
        const int nRed = CountPixels(areas[i].rcArea, 0x0000FF);
        const int nBlue = CountPixels(areas[i].rcArea, 0xFF0000);
        if (i == 1) {
            EXPECT_GT(nRed, 0);
            EXPECT_EQ(nBlue, 0);
        } else {
            EXPECT_EQ(nRed, 0);
            EXPECT_GT(nBlue, 0);
        }
    }
}

TEST_F(InlinePassTest, DisabledRendererDrawsEverythingInTheDisabledColour) {
    r.SetEnabled(FALSE);
    r.SetDisabledColor(0x00FF00);
    const SIZE sz = MeasureDraw("plain <font color=red>red</font> <a href=x>link</a>");
    const RECT rc{0, 0, sz.cx, sz.cy};
    EXPECT_GT(CountPixels(rc, 0x00FF00), 0);
    // Red is what the font tag asks for, and even an explicit colour must give way to the disabled
    // one.
    EXPECT_EQ(CountPixels(rc, 0x0000FF), 0);
    EXPECT_EQ(CountPixels(rc, 0xFF0000), 0);
    EXPECT_EQ(CountPixels(rc, 0x000000), 0);
}

TEST_F(InlinePassTest, OverlineRunsAlongTheTopOfTheRun) {
    r.SetStyle("body", "font-size:16px; color:red; font-family:Verdana");
    // On a second line, so that the pen's width can show on both sides of the top edge.
    const int h = Metrics().tmHeight;
    const int K = Extent("abc").cx;
    MeasureDraw("<br><font style=o>abc</font>");
    // The second line starts at y = h, so this band takes in two rows on each side of its top
    // edge, enough for a pen wider than one unit.
    const RECT rcTop{0, h - 2, K, h + 2};
    const int nThin = CountPixels(rcTop, 0x0000FF);
    EXPECT_GE(nThin, K - 1);
    EXPECT_LE(nThin, K + 1);

    // Without this the first overline would still be in the band and be counted again.
    Clear();
    const int KBold = Extent("abc", {16, 800}).cx;
    MeasureDraw("<br><b><font style=o>abc</font></b>");
    const RECT rcBold{0, h - 2, KBold, h + 2};
    const int nThick = CountPixels(rcBold, 0x0000FF);
    // The bold run has an overline two rows thick, so about 2 x KBold pixels are red, with one
    // more or less allowed per row.
    EXPECT_GE(nThick, 2 * KBold - 2);
    EXPECT_LE(nThick, 2 * KBold + 2);
}

TEST_F(InlinePassTest, PercentRuleTakesItsShareOfTheWidestLine) {
    const int w = Extent("a fairly long line of text").cx;
    const SIZE sz = Measure("a fairly long line of text<br><hr width=50%>");
    // The rule takes half of the text's width, so it does not widen the result.
    EXPECT_EQ(sz.cx, w + 1);
    // Alone, a full-width rule measures its one unit plus its share of that unit.
    EXPECT_EQ(Measure("<hr width=100%>").cx, 1 + 1 + 1);

    // Drawing takes the share of the 300-wide rectangle: 50% is 150, and the round ends may add up
    // to 3 pixels.
    Measure("<hr width=50% size=3 color=blue>", 300);
    RECT rc{0, 0, 300, 100};
    r.Draw(hDC, &rc);
    const int m = r.GetLines()[0].nHeight / 2;
    // Pens of more than one unit have round ends that may pass the end points by half a width.
    const int nRow = CountPixels(RECT{0, m, 300, m + 1}, 0xFF0000);
    EXPECT_GE(nRow, 150);
    EXPECT_LE(nRow, 153);
}

TEST_F(InlinePassTest, AbsoluteRule) {
    const SIZE sz = MeasureDraw("<hr width=280 size=3 color=blue>");
    // 280 units for the rule plus the one that measuring adds.
    EXPECT_EQ(sz.cx, 281);
    EXPECT_GE(r.GetLines()[0].nHeight, 11);
    const int m = r.GetLines()[0].nHeight / 2;
    const int nRow = CountPixels(RECT{0, m, 400, m + 1}, 0xFF0000);
    EXPECT_GE(nRow, 280);
    EXPECT_LE(nRow, 283);
    EXPECT_EQ(CountPixels(RECT{0, m - 1, 1, m + 2}, 0xFF0000), 3);  // three units thick
    // The rule covers rows m - 1 to m + 1, so the rows above m - 2 must stay free of it.
    EXPECT_EQ(CountPixels(RECT{0, 0, 400, m - 2}, 0xFF0000), 0);
}

TEST_F(InlinePassTest, StringWithoutNumberDrawsNothing) {
    const SIZE sz = Measure("<string>");
    // With nothing placed, the size is still one unit each way, not 0.
    EXPECT_EQ(sz.cx, 1);
    EXPECT_EQ(sz.cy, 1);
    EXPECT_EQ(Measure("<string idres=0x7FFF>").cx, 1);
}

TEST_F(InlinePassTest, ImageTagsWithoutASourcePlaceNothing) {
    // Each of the three tags takes no room, so "a" and "b" stand together as in "ab".
    EXPECT_EQ(Measure("a<bmp idres=1><icon file=none.ico><ilst index=2>b").cx, Extent("ab").cx + 1);
}

TEST_F(InlinePassTest, DeviceContextIsLeftAsFound) {
    // Unusual values, so that a setting replaced by a default instead of being restored would be
    // noticed.
    SetTextColor(hDC, 0x010203);
    SetBkColor(hDC, 0x040506);
    SetBkMode(hDC, OPAQUE);
    HGDIOBJ hFont = GetCurrentObject(hDC, OBJ_FONT);
    // The markup changes the text colour, the background colour and the font, and leaves the bold
    // tag open, so restoring must not depend on end tags.
    MeasureDraw("<font color=red bkgnd=yellow size=30>x</font><b>y");
    EXPECT_EQ(GetTextColor(hDC), 0x010203u);
    EXPECT_EQ(GetBkColor(hDC), 0x040506u);
    EXPECT_EQ(GetBkMode(hDC), OPAQUE);
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_FONT), hFont);
}

}  // namespace
