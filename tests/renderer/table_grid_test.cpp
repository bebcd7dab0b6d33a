// SPDX-License-Identifier: MIT
// The grid work of tables: end searches, grid counts, attributes and column and row sizing.
#include <string>

#include <ombrex/renderer/table_text.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>
#include "tests/renderer/table_fixture.h"

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class TableGridTest : public TableTest {};

struct EndCase {
    const char* szName;
    std::string sText;
    int nStart;
    int nExpected;  // -1: the end of the text
};

TEST_F(TableGridTest, EndSearchesPassOverNestedTablesAndStopAtTheEnd) {
    const std::string sNested =
        "<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>";
    const EndCase tables[] = {
        {"flat", "<table>a</table>b", 0, 8},
        {"nested", sNested, 0, static_cast<int>(sNested.rfind("</table"))},
        {"inner", sNested, 15, static_cast<int>(sNested.find("</table"))},
        {"unclosed", "<table><tr><td>x", 0, -1},
        {"escaped opening is text", "<table><<table></table>x", 0, 15},
        {"prefix", "x<table>y</table>", 1, 9},
    };
    for (const EndCase& c : tables) {
        int p = c.nStart;
        r.FindTableEnd(c.sText, &p);
        EXPECT_EQ(p, c.nExpected < 0 ? static_cast<int>(c.sText.size()) : c.nExpected) << c.szName;
    }

    const std::string sRow = "<tr><td><table><tr><td>x</td></tr></table></td></tr><tr>";
    const EndCase rows[] = {
        {"nested table's rows", sRow, 0, static_cast<int>(sRow.rfind("</tr"))},
        {"nested row opening", "<tr><tr></tr>a</tr>b", 0, 14},
        {"unclosed", "<tr><td>a</td>", 0, -1},
        {"nested table unclosed", "<tr><td><table></tr>", 0, -1},
    };
    for (const EndCase& c : rows) {
        int p = c.nStart;
        r.FindRowEnd(c.sText, &p);
        EXPECT_EQ(p, c.nExpected < 0 ? static_cast<int>(c.sText.size()) : c.nExpected) << c.szName;
    }

    const std::string sCell = "<td><table><tr><td>x</td></tr></table>y</td><td>";
    const EndCase cells[] = {
        {"nested table's cells", sCell, 0, static_cast<int>(sCell.rfind("</td"))},
        {"cells are not nested", "<td><td>a</td></td>", 0, 9},
        {"unclosed", "<td>a", 0, -1},
    };
    for (const EndCase& c : cells) {
        int p = c.nStart;
        r.FindCellEnd(c.sText, &p);
        EXPECT_EQ(p, c.nExpected < 0 ? static_cast<int>(c.sText.size()) : c.nExpected) << c.szName;
    }
}

struct GridCase {
    const char* szName;
    std::string sTable;
    int nCols;
    int nRows;
};

TEST_F(TableGridTest, CountsColumnsBySpansAndRowsByOpenings) {
    const GridCase cases[] = {
        {"colspan", "<table><tr><td>a</td><td colspan=2>b</td></tr><tr><td>c</td></tr>", 3, 2},
        {"rowspan not counted", "<table><tr><td rowspan=2>a</td><td>b</td></tr><tr><td>c</td></tr>",
         2, 2},
        {"nested table adds nothing",
         "<table><tr><td><table><tr><td>x</td><td>y</td><td>z</td></tr><tr><td>q</td></tr>"
         "</table></td></tr>",
         1, 1},
        {"no rows", "<table>", 0, 0},
        {"row without cells", "<table><tr></tr>", 0, 1},
        {"text outside cells", "<table>x<tr>y<td>a</td>z</tr>", 1, 1},
        {"unclosed cell runs to the end", "<table><tr><td>a<td>b", 1, 1},
        {"zero and negative spans count one",
         "<table><tr><td colspan=0>a</td><td colspan=--3>b</td>", 2, 1},
        {"huge span", "<table><tr><td colspan=2000000000>a</td><td>b</td></tr>",
         TableRenderer::kMaxTableColumns, 1},
        {"many rows", "<table>" + Repeat("<tr><td>a</td></tr>", TableRenderer::kMaxTableRows + 50),
         1, TableRenderer::kMaxTableRows},
        {"many cells",
         "<table><tr>" + Repeat("<td>a</td>", TableRenderer::kMaxTableColumns + 50) + "</tr>",
         TableRenderer::kMaxTableColumns, 1},
    };
    for (const GridCase& c : cases) {
        int nCols = -1, nRows = -1;
        r.CountTableGrid(c.sTable, &nCols, &nRows);
        EXPECT_EQ(nCols, c.nCols) << c.szName;
        EXPECT_EQ(nRows, c.nRows) << c.szName;
    }
}

// Attributes applied to a freshly reset record; spans come back through the out arguments.
class TableAttributeTest : public TableTest {
protected:
    StyleState Read(const std::string& sProps, bool bTable, int nBkEffect = -1) {
        r.ResetStyle();
        StyleState st = r.styleCurrent;
        st.nBkEffect = nBkEffect;
        nColSpan = nRowSpan = 0;
        r.ReadTableAttributes(sProps, &st, bTable ? TRUE : FALSE, &nColSpan, &nRowSpan);
        return st;
    }
    int nColSpan = 0, nRowSpan = 0;
};

TEST_F(TableAttributeTest, BordersAreNormalised) {
    struct Case {
        const char* szProps;
        bool bTable;
        int nStyle, nWidth;
    } cases[] = {
        {"border=3 borderstyle=dashed", true, 2, 1},
        {"border=3", false, 1, 1},
        {"border=3", true, 1, 3},
        {"border=0 borderstyle=solid", true, 1, 1},
        {"borderstyle=solid border=0", true, 0, 0},
        {"borderstyle=double", true, 6, 1},
        {"border=5 borderstyle=none", true, 0, 0},
        {"", true, 0, 0},
    };
    for (const Case& c : cases) {
        const StyleState st = Read(c.szProps, c.bTable);
        EXPECT_EQ(st.nBorderStyle, c.nStyle) << c.szProps;
        EXPECT_EQ(st.nBorderWidth, c.nWidth) << c.szProps;
    }
}

TEST_F(TableAttributeTest, BackgroundAttributesApplyInTheOrderWritten) {
    StyleState st = Read("bgcolor=red", false, -1);
    EXPECT_EQ(st.crBkgnd, 0x0000FFu);
    EXPECT_EQ(st.nBkEffect, 0);
    EXPECT_EQ(Read("bgcolor=red", false, 5).nBkEffect, 5);
    EXPECT_EQ(Read("bgcolor=red bgeffect=transparent", false).nBkEffect, -1);
    EXPECT_EQ(Read("bgeffect=transparent bgcolor=red", false).nBkEffect, 0);
    st = Read("bgmidcolor=lime bgendcolor=blue bordercolorlight=red bordercolordark=blue", false);
    EXPECT_EQ(st.crBkgndMid, 0x00FF00u);
    EXPECT_EQ(st.crBkgndEnd, 0xFF0000u);
    EXPECT_EQ(st.crBorderLight, 0x0000FFu);
    EXPECT_EQ(st.crBorderDark, 0xFF0000u);
    st = Read("bordercolor=red", false);
    EXPECT_EQ(st.crBorderLight, 0x0000FFu);
    EXPECT_EQ(st.crBorderDark, 0x0000FFu);
}

TEST_F(TableAttributeTest, EffectNames) {
    struct Case {
        const char* szValue;
        int nExpected;
    } cases[] = {{"metal", 15}, {"7", 7},         {"Metal", 0}, {"transparent", -1},
                 {"solid", 0},  {"hgradient", 1}, {"noise", 7}, {"3vgradient", 6},
                 {"", 9},       {"hardbump", 14}, {"0x0c", 12}, {"softbump", 13}};
    for (const Case& c : cases) EXPECT_EQ(r.GetBkEffect(c.szValue, 9), c.nExpected) << c.szValue;
}

// Every effect the painter draws has one name, which reads back as that effect.
TEST(EffectNames, NameEveryEffectOnce) {
    for (int e = kEffectTransparent; e <= kEffectMetal; ++e) {
        const char* szName = EffectName(e);
        ASSERT_NE(szName, nullptr) << e;
        int nRead = -2;
        EXPECT_TRUE(ReadEffectName(szName, &nRead)) << szName;
        EXPECT_EQ(nRead, e) << szName;
    }
    EXPECT_EQ(EffectName(kEffectMetal + 1), nullptr);
    int n = 0;
    EXPECT_FALSE(ReadEffectName("7", &n));
    EXPECT_FALSE(ReadEffectName("Metal", &n));
}

TEST_F(TableAttributeTest, TableOnlyAttributesAndSpans) {
    StyleState st = Read("cellpadding=7 cellspacing=4 background=pic.bmp", false);
    EXPECT_EQ(st.nCellPadding, 2);
    EXPECT_EQ(st.nCellSpacing, 0);
    EXPECT_TRUE(st.sBkImage.empty());
    st = Read("cellpadding=7 cellspacing=4 background=pic.bmp", true);
    EXPECT_EQ(st.nCellPadding, 7);
    EXPECT_EQ(st.nCellSpacing, 4);
    EXPECT_EQ(st.sBkImage, "pic.bmp");

    st = Read("width=40 height=20 align=right valign=middle", false);
    EXPECT_EQ(st.nWidth, 40);
    EXPECT_EQ(st.nHeight, 20);
    EXPECT_EQ(st.nHorzAlign, 2);
    EXPECT_EQ(st.nVertAlign, 1);

    Read("", false);
    EXPECT_EQ(nColSpan, 1);
    EXPECT_EQ(nRowSpan, 1);
    Read("colspan=3 rowspan=2", false);
    EXPECT_EQ(nColSpan, 3);
    EXPECT_EQ(nRowSpan, 2);
    // Spans stay inside [1, limit]: zero, negative and enormous spans cannot stall the walk
    // over the grid or reach past it.
    Read("colspan=0 rowspan=--4", false);
    EXPECT_EQ(nColSpan, 1);
    EXPECT_EQ(nRowSpan, 1);
    Read("colspan=99999999999 rowspan=4000000000", false);
    EXPECT_EQ(nColSpan, TableRenderer::kMaxTableColumns);
    EXPECT_EQ(nRowSpan, TableRenderer::kMaxTableRows);
}

TEST_F(TableAttributeTest, DisabledRendererIgnoresBackgroundsAndGreysBorders) {
    r.SetEnabled(FALSE);
    r.SetDisabledColor(0x123456);
    const StyleState st =
        Read("bgcolor=red bgmidcolor=red bgendcolor=red bgeffect=metal bordercolor=red", false);
    EXPECT_EQ(st.crBkgnd, 0xFFFFFFu);
    EXPECT_EQ(st.crBkgndMid, 0xFFFFFFu);
    EXPECT_EQ(st.crBkgndEnd, 0xFFFFFFu);
    EXPECT_EQ(st.nBkEffect, -1);
    EXPECT_EQ(st.crBorderLight, 0x123456u);
    EXPECT_EQ(st.crBorderDark, 0x123456u);
    EXPECT_EQ(Read("bordercolordark=red", false).crBorderDark, 0x123456u);
}

// A grid of measured cells, sized.
class TableSizeTest : public TableTest {
protected:
    static TableLayout Grid(int nCols, int nRows) {
        TableLayout t;
        t.arrRows.assign(nRows, std::vector<CellLayout>(nCols));
        t.arrColWidth.assign(nCols, 0);
        t.arrRowHeight.assign(nRows, 0);
        t.arrColFixed.assign(nCols, 0);
        return t;
    }
    static void Put(TableLayout& t, int r, int c, int cs, int rs, int w, int h, int fixed = 0) {
        CellLayout& cell = t.arrRows[r][c];
        cell.nColSpan = cs;
        cell.nRowSpan = rs;
        cell.nCellWidth = w;
        cell.nCellHeight = h;
        cell.bFixedWidth = fixed;
    }
};

TEST_F(TableSizeTest, SpreadsGoToTheLastColumnAndTheFirstRow) {
    struct Case {
        int nExtra;
        int nFirst, nSecond;
    } cases[] = {{10, 25, 25}, {11, 25, 26}, {0, 20, 20}, {-5, 20, 20}};
    for (const Case& c : cases) {
        // Row 0: two 20-wide cells; row 1: one cell across both, nExtra wider than they are.
        TableLayout t = Grid(2, 2);
        Put(t, 0, 0, 1, 1, 20, 10);
        Put(t, 0, 1, 1, 1, 20, 10);
        Put(t, 1, 0, 2, 1, 41 + c.nExtra - 1, 10);
        t.arrRows[1][1] = CellLayout{-1, -1, 0, 0, 0, 0, 0};
        r.SizeTableGrid(t);
        EXPECT_EQ(t.arrColWidth[0], c.nFirst) << c.nExtra;
        EXPECT_EQ(t.arrColWidth[1], c.nSecond) << c.nExtra;
    }

    TableLayout t = Grid(2, 2);
    Put(t, 0, 0, 1, 2, 10, 31);  // 11 taller than its two rows of 10
    Put(t, 0, 1, 1, 1, 10, 10);
    Put(t, 1, 1, 1, 1, 10, 10);
    t.arrRows[1][0] = CellLayout{-1, -1, 0, 0, 0, 0, 0};
    r.SizeTableGrid(t);
    EXPECT_EQ(t.arrRowHeight[0], 16);
    EXPECT_EQ(t.arrRowHeight[1], 15);
}

TEST_F(TableSizeTest, SingleSpansFirstAndFixedFlags) {
    // The spanning cell comes first in the grid but is sized after every single-span cell.
    TableLayout t = Grid(3, 2);
    Put(t, 0, 0, 2, 1, 50, 10, 1);
    Put(t, 0, 2, 1, 1, 7, 10);
    Put(t, 1, 0, 1, 1, 30, 10);
    Put(t, 1, 1, 1, 1, 10, 10);
    Put(t, 1, 2, 1, 1, 5, 10, 1);
    r.SizeTableGrid(t);
    EXPECT_EQ(t.arrColWidth, (std::vector<int>{35, 15, 7}));
    EXPECT_EQ(t.arrColFixed, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(t.arrRowHeight, (std::vector<int>{10, 10}));
}

TEST_F(TableSizeTest, SpansPastTheGridAreNotSized) {
    TableLayout t = Grid(2, 1);
    Put(t, 0, 0, 1, 1, 10, 10);
    Put(t, 0, 1, 5, 9, 500, 500);  // crafted: reaches past both edges
    r.SizeTableGrid(t);
    EXPECT_EQ(t.arrColWidth, (std::vector<int>{10, 0}));
    EXPECT_EQ(t.arrRowHeight, (std::vector<int>{10}));

    // Rows shorter than the grid are read only as far as they go.
    TableLayout u = Grid(3, 2);
    u.arrRows.resize(1);
    u.arrRows[0].resize(2);
    Put(u, 0, 1, 2, 2, 100, 100);
    r.SizeTableGrid(u);
    EXPECT_EQ(u.arrColWidth, (std::vector<int>{0, 50, 50}));
    EXPECT_EQ(u.arrRowHeight, (std::vector<int>{50, 50}));
}

}  // namespace

namespace {

// The table text's index finds each kind of tag exactly where a scan for it does, escaped
// "<<" pairs included.
TEST(TableTextIndex, FindsWhatTheScanFinds) {
    const std::string texts[] = {
        "<table><tr><td>a</td><td>b</td></tr></table>",
        "<<td><<<td><<<<td>x<<</td><</td></tr",
        "<table border=1><tr><td><table><tr><td>in</td></tr></table></td></tr></table><tr",
        "<<<<<<table<td<tr</t</tr></table",
        "",
    };
    const TableTag tags[] = {TableTag::kTable,  TableTag::kTableEnd, TableTag::kRow,
                             TableTag::kRowEnd, TableTag::kCell,     TableTag::kCellEnd};
    for (const std::string& s : texts) {
        const CMarkupRenderer::TableText text(s);
        const int n = static_cast<int>(s.size());
        for (auto tag : tags) {
            for (int p = 0; p <= n; ++p) {
                int q = p;
                const int nScan =
                    CMarkupRenderer::FindTagStart(s, &q, ombrex::tables::TagName(tag)) ? q : n;
                EXPECT_EQ(text.Find(tag, p, n), nScan)
                    << '"' << s << "\" from " << p << " for " << ombrex::tables::TagName(tag);
            }
        }
    }
}

}  // namespace
