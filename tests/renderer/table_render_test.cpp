// SPDX-License-Identifier: MIT
// Tables through the measuring and drawing passes: natural sizes, stretching and placement,
// spacing, frames and their colours, vertical alignment, backgrounds, nesting, spans and the
// limits against hostile markup.
#include <string>

#include <ombrex/renderer/table_grid.h>
#include <ombrex/win32.h>
#include "tests/renderer/table_fixture.h"

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kGreen = 0x008000;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class TableRenderTest : public TableTest {};

TEST_F(TableRenderTest, NaturalSizeOfEmptyAndFramedTables) {
    EXPECT_EQ(Measure("<table></table>").cx, -1);
    EXPECT_EQ(Measure("<table></table>").cy, -1);
    // s - 1 + 2f with no columns or rows.
    const SIZE sz = Measure("<table cellspacing=2 border=3></table>");
    EXPECT_EQ(sz.cx, 7);
    EXPECT_EQ(sz.cy, 7);

    // One cell: its text plus padding 2 on each side, s around it, f outside.
    const SIZE szX = Extent("x");
    const SIZE szCell = Measure("<table cellspacing=2 border=3><tr><td>x</td></tr></table>");
    EXPECT_EQ(szCell.cx, 2 + (szX.cx + 6 + 2 + 1) - 1 + 6);
    EXPECT_EQ(szCell.cy, 2 + (szX.cy + 6 + 2 + 1) - 1 + 6);
    const CellLayout& cell = Table().arrRows[0][0];
    EXPECT_EQ(cell.nContentWidth, szX.cx);
    EXPECT_EQ(cell.nContentHeight, szX.cy);
    // The cell's border is one unit however wide the table's is.
    EXPECT_EQ(cell.nCellWidth, szX.cx + 2 * (1 + 2));
}

TEST_F(TableRenderTest, UnfixedColumnsShareTheFreeWidthLastTakingTheRemainder) {
    const std::string s = "<table><tr><td>ab</td><td>abc</td></tr></table>";
    const SIZE szNatural = Measure(s);
    const std::vector<int> arrMeasured = Table().arrColWidth;
    const SIZE szDrawn = Draw(s, szNatural.cx + 51);
    EXPECT_EQ(szDrawn.cx, szNatural.cx + 51);
    EXPECT_EQ(szDrawn.cy, szNatural.cy);
    EXPECT_EQ(Table().arrColWidth[0], arrMeasured[0] + 25);
    EXPECT_EQ(Table().arrColWidth[1], arrMeasured[1] + 26);
    // The widened widths are stored: drawing again without measuring spreads nothing more,
    // and a narrower rectangle keeps them.
    const std::vector<int> arrWidened = Table().arrColWidth;
    r.Pass(hDC, s, false, RECT{0, 0, szNatural.cx + 51, kSurface});
    EXPECT_EQ(Table().arrColWidth, arrWidened);
    EXPECT_EQ(r.Pass(hDC, s, false, RECT{0, 0, szNatural.cx, kSurface}).cx, szNatural.cx + 51);
    EXPECT_EQ(Table().arrColWidth, arrWidened);

    // A fixed column keeps its width; the unfixed one takes all the free width.
    const std::string sFixed = "<table><tr><td width=30>ab</td><td>abc</td></tr></table>";
    const SIZE szFixed = Measure(sFixed);
    const std::vector<int> arrFixed = Table().arrColWidth;
    Draw(sFixed, szFixed.cx + 51);
    EXPECT_EQ(Table().arrColWidth[0], arrFixed[0]);
    EXPECT_EQ(Table().arrColWidth[1], arrFixed[1] + 51);
}

TEST_F(TableRenderTest, FixedTablesAreAlignedNotStretched) {
    struct Case {
        const char* szAlign;
        int nLeft;  // -1 centred, -2 right
    } cases[] = {{"left", 0}, {"center", -1}, {"right", -2}};
    constexpr int kWidth = 301;
    constexpr int kX = 20;
    for (const Case& c : cases) {
        Clear();
        const std::string s = std::string("<table border=1 bordercolor=red align=") + c.szAlign +
                              "><tr><td width=40>a</td><td width=30>b</td></tr></table>";
        const SIZE sz = Measure(s);
        const std::vector<int> arrMeasured = Table().arrColWidth;
        const SIZE szDrawn = Draw(s, kWidth, kX);
        EXPECT_EQ(szDrawn.cx, sz.cx) << c.szAlign;
        EXPECT_EQ(Table().arrColWidth, arrMeasured) << c.szAlign;
        const int nLeft = c.nLeft == -1   ? kX + (kWidth - sz.cx) / 2
                          : c.nLeft == -2 ? kX + kWidth - sz.cx
                                          : kX;
        EXPECT_EQ(FindX(sz.cy / 2, kRed), nLeft) << c.szAlign;
    }
}

TEST_F(TableRenderTest, CellSpacingSeparatesCellsBySpacingPlusOne) {
    for (int s : {0, 2}) {
        Clear();
        const std::string sTable = "<table cellspacing=" + std::to_string(s) +
                                   "><tr><td bgcolor=red>a</td><td bgcolor=blue>b</td></tr>"
                                   "</table>";
        const SIZE sz = Measure(sTable);
        Draw(sTable, sz.cx);
        const int w0 = Table().arrColWidth[0];
        const int y = s;  // the cells' top row holds only their fills
        EXPECT_EQ(FindX(y, kRed), s) << s;
        EXPECT_EQ(Pixel(s + w0 - 1, y), kRed) << s;
        EXPECT_NE(Pixel(s + w0, y), kRed) << s;
        EXPECT_EQ(FindX(y, kBlue), s + w0 + s + 1) << s;
        if (s > 0) {
            EXPECT_EQ(Pixel(s - 1, y), kWhite) << s;
        }
    }
}

// A second sign makes spacing, padding and border widths negative: they count as 0, through
// the attributes and through the style properties alike, so no size comes out negative.
TEST_F(TableRenderTest, NegativeSpacingPaddingAndBordersCountAsZero) {
    const std::string sCell = "<tr><td>c</td></tr></table>";
    struct Case {
        const char* szTable;
        const char* szSame;
    } cases[] = {
        {"<table cellspacing=--16777216>", "<table cellspacing=0>"},
        {"<table cellpadding=--50>", "<table cellpadding=0>"},
        {"<table border=--5>", "<table border=0>"},
        {"<table border=1 cellspacing=--3 cellpadding=--3>",
         "<table border=1 cellspacing=0 cellpadding=0>"},
    };
    for (const Case& c : cases) {
        Clear();
        const SIZE sz = Measure(c.szTable + sCell);
        Clear();
        const SIZE szSame = Measure(c.szSame + sCell);
        EXPECT_EQ(sz.cx, szSame.cx) << c.szTable;
        EXPECT_EQ(sz.cy, szSame.cy) << c.szTable;
        EXPECT_GT(sz.cy, 0) << c.szTable;
    }
    r.SetStyle("table", "margin: --7; padding: --9; border-width: --4");
    Clear();
    const SIZE szStyled = Measure("<table>" + sCell);
    EXPECT_EQ(Table().arrRows[0][0].nCellWidth, Extent("c").cx);
    EXPECT_GE(szStyled.cy, 0);
}

TEST_F(TableRenderTest, FrameAndCellBordersSwapTheirColourRoles) {
    const std::string s =
        "<table border=1 bordercolorlight=red bordercolordark=blue cellspacing=3>"
        "<tr><td>a</td></tr></table>";
    const SIZE sz = Measure(s);
    Draw(s, sz.cx);
    const int y = sz.cy / 2;
    // The frame: light on the left and top, dark on the right and bottom.
    EXPECT_EQ(Pixel(0, y), kRed);
    EXPECT_EQ(Pixel(sz.cx / 2, 0), kRed);
    EXPECT_EQ(Pixel(sz.cx, y), kBlue);
    EXPECT_EQ(Pixel(sz.cx / 2, sz.cy), kBlue);
    // The cell, 1 + 3 inside: dark on the left and top, light on the right.
    const int nCellLeft = 1 + 3;
    const int nCellRight = nCellLeft + Table().arrColWidth[0];
    EXPECT_EQ(Pixel(nCellLeft, y), kBlue);
    EXPECT_EQ(Pixel(sz.cx / 2, nCellLeft), kBlue);
    EXPECT_EQ(Pixel(nCellRight, y), kRed);
    EXPECT_EQ(Pixel(nCellLeft - 1, y), kWhite);
}

TEST_F(TableRenderTest, DoubleFrameTakesThreeUnitsInBothPasses) {
    const std::string sSingle = "<table border=1><tr><td border=0 bgcolor=red>a</td></tr></table>";
    const std::string sDouble =
        "<table border=1 borderstyle=double><tr><td border=0 bgcolor=red>a</td></tr></table>";
    const SIZE szSingle = Measure(sSingle);
    const SIZE szDouble = Measure(sDouble);
    EXPECT_EQ(szDouble.cx, szSingle.cx + 4);
    EXPECT_EQ(szDouble.cy, szSingle.cy + 4);
    const SIZE szDrawn = Draw(sDouble, szDouble.cx);
    EXPECT_EQ(szDrawn.cx, szDouble.cx);
    const int y = szDouble.cy / 2;
    EXPECT_EQ(FindX(y, kRed), 3);
    EXPECT_EQ(Pixel(0, y), 0u);
    EXPECT_EQ(Pixel(1, y), kWhite);
    EXPECT_EQ(Pixel(2, y), 0u);
}

TEST_F(TableRenderTest, VerticalAlignmentMovesContentWithinTheCell) {
    // The content is a nested table with a red fill, whose top is the content's top: the
    // inline pass's own alignment of runs within their lines plays no part.
    int h = 0;  // the content height measured for the last alignment
    auto contentTop = [&](const char* szAlign) {
        Clear();
        const std::string s = std::string("<table><tr><td height=40 valign=") + szAlign +
                              "><table bgcolor=red><tr><td>x</td></tr></table></td></tr></table>";
        const SIZE sz = Measure(s);
        h = Table().arrRows[0][0].nContentHeight;
        Draw(s, sz.cx);
        for (int y = 0; y < sz.cy; ++y)
            if (Pixel(4, y) == kRed) return y;
        return -1;
    };
    const int nTop = contentTop("top");
    ASSERT_GT(h, 0);
    ASSERT_LT(h, 40);
    // The content rectangle is 40 high (the cell's height; padding 2 on each side around it),
    // and starts 2 below the cell's top.
    EXPECT_EQ(nTop, 2);
    const int nMiddle = contentTop("middle");
    EXPECT_EQ(nMiddle - nTop, (40 - h) / 2);
    // Bottom-aligned text hangs its descent below its line: the content counts it.
    const int nBottom = contentTop("bottom");
    EXPECT_EQ(nBottom - nTop, 40 - h);
    EXPECT_EQ(contentTop("baseline"), nTop);
}

TEST_F(TableRenderTest, TableEffectIsPaintedAgainByEachCell) {
    const std::string s =
        "<table cellspacing=10 bgcolor=red bgendcolor=blue bgeffect=hgradient>"
        "<tr><td width=100 height=20></td></tr></table>";
    const SIZE sz = Measure(s);
    Draw(s, sz.cx);
    const int y = sz.cy / 2;
    EXPECT_EQ(Pixel(0, y), kRed);
    // The spacing left of the cell is part of the table's gradient, already past pure red.
    EXPECT_NE(Pixel(8, y), kRed);
    // The cell starts its own gradient from pure red.
    EXPECT_EQ(Pixel(10, y), kRed);
    EXPECT_LT(GetRValue(Pixel(10 + 100, y)), 16);
}

TEST_F(TableRenderTest, NestedTableIsStretchedToItsCellsContentWidth) {
    const std::string s =
        "<table><tr><td><table bgcolor=red><tr><td>x</td></tr></table></td></tr></table>";
    Draw(s, 300);
    ASSERT_EQ(r.arrTables.size(), 2u);
    EXPECT_EQ(Table(0).arrColWidth[0], 300);
    EXPECT_EQ(Table(1).arrColWidth[0], 300 - 2 * 2);
    const int y = 2 + 1;
    EXPECT_EQ(FindX(y, kRed), 2);
    EXPECT_EQ(Pixel(2 + 295, y), kRed);
    EXPECT_NE(Pixel(2 + 296, y), kRed);
}

TEST_F(TableRenderTest, SpanningCellsBlockTheSlotsTheyCover) {
    Measure("<table><tr><td colspan=2 rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr></table>");
    const auto& rows = Table().arrRows;
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 3u);
    EXPECT_EQ(rows[0][0].nColSpan, 2);
    EXPECT_EQ(rows[0][0].nRowSpan, 2);
    EXPECT_EQ(rows[0][1].nColSpan, -1);
    EXPECT_EQ(rows[1][0].nColSpan, -1);
    EXPECT_EQ(rows[1][1].nRowSpan, -1);
    EXPECT_EQ(rows[1][2].nColSpan, 1);
    EXPECT_EQ(rows[1][2].nContentWidth, Extent("c").cx);

    // A rowspan past the last row and a colspan past the last column are clipped.
    Measure(
        "<table><tr><td rowspan=9>a</td><td>b</td><td>e</td></tr>"
        "<tr><td colspan=3>c</td></tr></table>");
    const auto& clipped = Table().arrRows;
    ASSERT_EQ(clipped[0].size(), 3u);
    EXPECT_EQ(clipped[0][0].nRowSpan, 2);
    EXPECT_EQ(clipped[1][0].nColSpan, -1);
    EXPECT_EQ(clipped[1][1].nColSpan, 2);
    EXPECT_EQ(clipped[1][2].nColSpan, -1);

    // "dd" finds no free slot in the second row and is dropped.
    const std::string sDropped =
        "<table><tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td><td>dd</td></tr></table>";
    const SIZE sz = Measure(sDropped);
    const auto& dropped = Table().arrRows;
    ASSERT_EQ(dropped[1].size(), 2u);
    EXPECT_EQ(dropped[1][0].nColSpan, -1);
    EXPECT_EQ(dropped[1][1].nContentWidth, Extent("c").cx);
    Draw(sDropped, sz.cx);
}

TEST_F(TableRenderTest, DisabledTablesPaintNoFillsAndGreyBorders) {
    r.SetEnabled(FALSE);
    r.SetDisabledColor(kGreen);
    const std::string s =
        "<table border=1 bordercolor=red bgcolor=red bgeffect=hgradient>"
        "<tr><td bgcolor=red>a</td></tr></table>";
    const SIZE sz = Measure(s);
    Draw(s, sz.cx);
    const RECT rc{0, 0, sz.cx + 1, sz.cy + 1};
    EXPECT_EQ(CountPixels(rc, kRed), 0);
    EXPECT_EQ(Pixel(0, sz.cy / 2), kGreen);
    EXPECT_EQ(Pixel(sz.cx, sz.cy / 2), kGreen);
    EXPECT_EQ(Pixel(1, sz.cy / 2), kGreen);  // the cell's border, right inside the frame
}

TEST_F(TableRenderTest, StyleOfATableEndsWithIt) {
    // A tag left open in a cell, and the table's own attributes, do not outlive the table.
    Measure("<table border=2 cellpadding=9><tr><td><b>x</td><td>y</td></tr></table>");
    EXPECT_TRUE(r.arrStyleStack.empty());
    EXPECT_EQ(r.styleCurrent.nWeightFont, 400);
    EXPECT_EQ(r.styleCurrent.nBorderWidth, 0);
    EXPECT_EQ(r.styleCurrent.nCellPadding, 2);
    // The second cell was not bold: it measures as plain text.
    EXPECT_EQ(Table().arrRows[0][1].nContentWidth, Extent("y").cx);
}

TEST_F(TableRenderTest, NestingDeeperThanTheLimitPlacesNothing) {
    const int n = TableRenderer::kMaxTableDepth + 8;
    const std::string s = Repeat("<table><tr><td>", n) + "deep" + Repeat("</td></tr></table>", n);
    Measure(s);
    ASSERT_EQ(r.arrTables.size(), static_cast<size_t>(TableRenderer::kMaxTableDepth));
    // The deepest table kept holds an empty cell: the too-deep table placed nothing.
    const CellLayout& innermost = r.arrTables.back().arrRows[0][0];
    EXPECT_EQ(innermost.nContentWidth, 0);
    EXPECT_EQ(innermost.nContentHeight, 0);
    Draw(s, 400);
    EXPECT_EQ(r.arrTables.size(), static_cast<size_t>(TableRenderer::kMaxTableDepth));
    EXPECT_TRUE(r.arrStyleStack.empty());
}

TEST_F(TableRenderTest, GridsAreBoundedPerTableAndPerPass) {
    // colspan=2000000000 would be a grid of two billion columns.
    const SIZE sz = Measure("<table><tr><td colspan=2000000000>a</td></tr></table>");
    EXPECT_EQ(Table().arrColWidth.size(), static_cast<size_t>(TableRenderer::kMaxTableColumns));
    EXPECT_EQ(Table().arrRows[0][0].nColSpan, TableRenderer::kMaxTableColumns);
    Draw("<table><tr><td colspan=2000000000>a</td></tr></table>", sz.cx);

    // Two full grids nested in one cell: the second exceeds the pass's slot budget and keeps
    // no grid, so it measures as an empty table.
    const std::string sBig = "<table><tr><td colspan=1024>a</td></tr>" +
                             Repeat("<tr></tr>", TableRenderer::kMaxTableRows - 1) + "</table>";
    static_assert(1 + 2LL * TableRenderer::kMaxTableColumns * TableRenderer::kMaxTableRows >
                  TableRenderer::kMaxTableSlots);
    Measure("<table><tr><td>" + sBig + sBig + "</td></tr></table>");
    ASSERT_EQ(r.arrTables.size(), 3u);
    EXPECT_EQ(Table(1).arrRows.size(), static_cast<size_t>(TableRenderer::kMaxTableRows));
    EXPECT_EQ(Table(1).arrColWidth.size(), static_cast<size_t>(TableRenderer::kMaxTableColumns));
    EXPECT_TRUE(Table(2).arrRows.empty());
    EXPECT_TRUE(Table(2).arrColWidth.empty());
}

}  // namespace
