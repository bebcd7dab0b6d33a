// SPDX-License-Identifier: MIT
// Documents as people write them (text, then a table, then more text; indented multi-line
// cells; tabs on aligned lines; font-relative body sizes) are drawn as they were measured.
// Words of interest sit in links, whose hot areas are the boxes their runs were drawn in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ombrex/renderer/pass_check.h>
#include <ombrex/win32.h>
#include "tests/renderer/renderer_fixture.h"

namespace {

class ComposedDocumentTest : public RendererTest {
protected:
    // Measures at the wrap width and draws into a rectangle of that width; the passes must
    // agree. Returns the hot areas of link number nLink, in drawing order.
    std::vector<RECT> DrawAndFind(const std::string& sMarkup, int nWidth, int nLink = -1) {
        MeasureDraw(sMarkup, nWidth);
        EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "") << sMarkup;
        std::vector<RECT> areas;
        for (const LinkArea& a : r.GetLinkAreas())
            if (nLink < 0 || a.nLinkIndex == nLink) areas.push_back(a.rcArea);
        return areas;
    }
    // As a control paints: drawn into a rectangle of the measured size, away from the corner.
    void DrawAsBlock(const std::string& sMarkup, int nWidth) {
        const SIZE sz = Measure(sMarkup, nWidth);
        const RECT rc{7, 9, 7 + sz.cx, 9 + sz.cy};
        r.Draw(hDC, &rc);
        EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "") << sMarkup;
    }
    std::vector<COLORREF> Pixels(int cx, int cy) {
        std::vector<COLORREF> v;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) v.push_back(GetPixel(hDC, x, y));
        return v;
    }
};

// Each document, drawn at its width and as a block, ends the lines it measured and draws
// inside the measured size.
TEST_F(ComposedDocumentTest, PassesAgreeOnComposedDocuments) {
    struct Doc {
        const char* szMarkup;
        int nWidth;
    } docs[] = {
        {"<table border=1><tr><td>\n  Name\n  </td><td>\n  Value\n  </td></tr></table>\n"
         "<center>end</center>",
         300},
        {"Title<br>  <table border=1><tr><td width=80><right>x</right></td></tr></table>", 0},
        {"<table border=1><tr><td width=50>aaa bbb ccc ddd</td></tr><tr><td width=150>x</td>"
         "</tr></table><center>centred line</center><br><right>right line</right>",
         300},
        {"xxxxxxxxxx<br><right>ab<t>cd</right>", 400},
        {"<justify>one two<t>three four five six seven eight nine ten eleven twelve</justify>",
         200},
        {"aaaa bbbb <b>cccc</b> dddd <i>eeee</i> ffff <u>gggg</u> hhhh iiii", 120},
        {"<justify>aaaa bbbb <b>cccc</b> dddd <i>eeee</i> ffff <u>gggg</u> hhhh iiii</justify>",
         120},
        {"before<table cellspacing=2 border=2><tr><td valign=middle>left<br>two</td><td>"
         "<table border=1 align=right><tr><td>in <i>nested</i></td></tr></table>after</td></tr>"
         "<tr><td colspan=2><justify>justified words in a cell that should wrap</justify></td>"
         "</tr></table><right>after <b>all</b></right>",
         160},
        {"<center>one<t>two<t=2>three</center><hr width=50%><right><hr>x</right><br>"
         "<justify>word <hr width=10> word word word word word word word</justify>",
         180},
        {"text <sub>sub</sub> <bottom>low gjp</bottom>", 0},
        {"<table><tr><td>a</td></tr></table><table></table>b", 0},
    };
    for (const Doc& d : docs) {
        DrawAndFind(d.szMarkup, d.nWidth);
        DrawAsBlock(d.szMarkup, d.nWidth);
    }
}

TEST_F(ComposedDocumentTest, IndentedCellsKeepTheirLinesAndTheTextAfterKeepsItsAlignment) {
    const std::string s =
        "<table border=1><tr><td>\n  <a href=n>Name</a>\n  </td><td>\n  <a href=v>Value</a>\n"
        "  </td></tr></table>\n<center><a href=e>end</a></center>";
    const std::vector<RECT> areas = DrawAndFind(s, 300);
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0].top, areas[1].top);  // both cells' words on the same line
    EXPECT_EQ(areas[2].left, (300 - Extent("end").cx) / 2);
}

TEST_F(ComposedDocumentTest, TableAfterAnIndentedLineSitsWhereMeasured) {
    const std::string s =
        "Title<br>  <table border=1><tr><td width=80><right><a href=x>x</a></right></td></tr>"
        "</table>";
    const SIZE sz = Measure(s);
    RECT rc{0, 0, sz.cx, sz.cy};
    r.Draw(hDC, &rc);
    EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "");
    ASSERT_EQ(r.GetLinkAreas().size(), 1u);
    // Frame 1, cell border 1 and padding 2 before the 80-wide content; "x" ends at its right.
    EXPECT_EQ(r.GetLinkAreas()[0].rcArea.right, 1 + 1 + 2 + 80);
    // Title, the line of blanks, then the table: its bottom frame is the last row drawn.
    EXPECT_EQ(GetPixel(hDC, 0, sz.cy - 2), 0x000000u);
}

TEST_F(ComposedDocumentTest, CellWrapsAtItsWidthInAWiderColumn) {
    const std::string s =
        "<table border=1><tr><td width=50><a href=a>aaa bbb ccc ddd</a></td></tr><tr>"
        "<td width=150>x</td></tr></table><center><a href=c>C</a></center><br>"
        "<right><a href=r>R</a></right>";
    const std::vector<RECT> areas = DrawAndFind(s, 300);
    ASSERT_GE(areas.size(), 4u);
    const RECT& rcC = areas[areas.size() - 2];
    const RECT& rcR = areas.back();
    EXPECT_GT(areas[1].top, areas[0].top);  // the cell's text wraps, as measured at 50
    EXPECT_EQ(rcC.left, (300 - Extent("C").cx) / 2);
    EXPECT_EQ(rcR.right, 300);
}

TEST_F(ComposedDocumentTest, TabsOnAlignedAndJustifiedLinesKeepTheirMeasuredGaps) {
    std::vector<RECT> areas =
        DrawAndFind("xxxxxxxxxx<br><right><a href=t>ab<t>cd</a></right>", 400);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].top, areas[1].top);
    EXPECT_EQ(areas[1].right, 400);
    EXPECT_EQ(areas[1].left - areas[0].left, 32);  // "ab" starts on a stop, "cd" on the next

    areas = DrawAndFind(
        "<justify><a href=j>one two<t>three four five six seven eight nine ten eleven "
        "twelve</a></justify>",
        200);
    ASSERT_GE(areas.size(), 3u);
    EXPECT_EQ(areas[1].right, 200);  // the wrapped first line ends at the right edge
}

TEST_F(ComposedDocumentTest, ALineWrappedAtABlankAfterATagStartsAtTheEdge) {
    for (const char* szAlign : {"left", "justify"}) {
        const std::string s = std::string("<") + szAlign +
                              "><a href=x>aaaa bbbb <b>cccc</b> dddd <i>eeee</i> ffff <u>gggg</u> "
                              "hhhh iiii</a></" +
                              szAlign + ">";
        const std::vector<RECT> areas = DrawAndFind(s, 120);
        int nLineTop = -1, nLines = 0;
        for (const RECT& a : areas) {
            if (a.top == nLineTop) continue;
            nLineTop = a.top;
            ++nLines;
            EXPECT_EQ(a.left, 0) << szAlign << " line " << nLines;
        }
        EXPECT_GE(nLines, 2) << szAlign;
    }
}

// A "<" written as "&lt;" at the end of a cell is text, and the cell still ends there.
TEST_F(ComposedDocumentTest, LessThanSignAtTheEndOfACell) {
    const std::vector<RECT> areas = DrawAndFind(
        "<table><tr><td><a href=a>a&lt;</a></td><td><a href=b>b</a></td></tr></table>", 0);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0].right - areas[0].left, Extent("a<").cx);
    EXPECT_EQ(areas[1].top, areas[0].top);
    EXPECT_GT(areas[1].left, areas[0].right);
    EXPECT_EQ(r.GetTables().at(0).arrColWidth.size(), 2u);
}

// A body size relative to the font (em, ex, percent) is taken of the reset font every time:
// measuring and drawing again gives the same size and the same picture.
TEST_F(ComposedDocumentTest, RepeatedPassesGiveTheSameSizeAndPixels) {
    const int nRoot = Metrics().tmHeight;  // the reset style's 16-unit Verdana
    const int nEx = Extent("x").cy;
    struct Case {
        const char* szSize;
        int nPixels;
    } cases[] = {
        {"2em", 2 * nRoot},
        {"3ex", 3 * nEx},
        {"150%", 24},
        {"16px", 16},
    };
    const std::string s = "Hello <b>em</b><table border=1><tr><td>cell</td></tr></table>after";
    for (const Case& c : cases) {
        r.SetStyle(
            "body",
            (std::string("color:black; font-family:Verdana; font-size:") + c.szSize).c_str());
        const SIZE sz = MeasureDraw(s, 0);
        const std::vector<COLORREF> first = Pixels(sz.cx, sz.cy);
        for (int i = 0; i < 2; ++i) {
            Clear();
            const SIZE szAgain = MeasureDraw(s, 0);
            EXPECT_EQ(szAgain.cx, sz.cx) << c.szSize;
            EXPECT_EQ(szAgain.cy, sz.cy) << c.szSize;
            EXPECT_EQ(Pixels(sz.cx, sz.cy), first) << c.szSize;
        }
        EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "") << c.szSize;
        // The same as the size written out in pixels.
        r.SetStyle("body", (std::string("color:black; font-family:Verdana; font-size:") +
                            std::to_string(c.nPixels) + "px")
                               .c_str());
        const SIZE szPixels = Measure(s, 0);
        EXPECT_EQ(szPixels.cx, sz.cx) << c.szSize;
        EXPECT_EQ(szPixels.cy, sz.cy) << c.szSize;
        Clear();
    }
}

// The check itself: a drawing pass that ends other lines than were measured is reported.
TEST_F(ComposedDocumentTest, ADrawWithoutItsMeasureIsReported) {
    Measure("one line", 0);
    r.sText = "three<br>short<br>lines";  // drawn on the records of another text
    RECT rc{0, 0, 300, 300};
    r.Draw(hDC, &rc);
    EXPECT_NE(ombrex::PassDisagreement(r.GetPassReport()), "");
}

}  // namespace

namespace {

// Cells whose content saturates at the coordinate limit are taller than their box: aligned to
// the middle or the bottom, the content stays at the box's top instead of rising above the
// cell (found by fuzz_markup's pass check).
TEST_F(ComposedDocumentTest, OverfullCellsAlignedDownStayInsideTheirBlock) {
    for (const char* szAlign : {"middle", "bottom"}) {
        const std::string s = std::string("<table><tr><td width=40 valign=") + szAlign +
                              " height=40>a<br=99999999998>b</td></tr></table>";
        DrawAsBlock(s, 0);
    }
}

}  // namespace
