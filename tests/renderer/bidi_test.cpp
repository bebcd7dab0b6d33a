// SPDX-License-Identifier: MIT
// Right-to-left paragraphs in UTF-8 labels: a line's pieces (runs of different styles, links,
// rules, tabs) stand in visual order, the paragraph's direction comes from its first strong
// character, alignment keeps its meaning and the two passes agree. Where each piece went is
// read from the hot areas of links wrapped around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <ombrex/renderer/pass_check.h>
#include <ombrex/win32.h>
#include "tests/renderer/renderer_fixture.h"

namespace {

// Hebrew words and Latin ones.
#define AB "\xD7\x90\xD7\x91"
#define GD "\xD7\x92\xD7\x93"

class BidiTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        r.SetTextEncoding(CP_UTF8);
    }
    // Link targets in drawing order on the page: by line, then left to right.
    std::vector<std::string> VisualOrder() {
        std::vector<LinkArea> areas = r.GetLinkAreas();
        std::stable_sort(areas.begin(), areas.end(), [](const LinkArea& a, const LinkArea& b) {
            return a.rcArea.top != b.rcArea.top ? a.rcArea.top < b.rcArea.top
                                                : a.rcArea.left < b.rcArea.left;
        });
        std::vector<std::string> out;
        for (const LinkArea& a : areas) out.push_back(a.sLinkTarget);
        return out;
    }
};

struct OrderCase {
    const char* szName;
    const char* szMarkup;
    std::vector<std::string> arrOrder;  // link targets, left to right, line by line
};

TEST_F(BidiTest, PiecesOfALineStandInVisualOrder) {
    const OrderCase cases[] = {
        {"right-to-left paragraph, styles changing mid-line",
         "<a href=0>" AB "</a> <b><a href=1>" GD "</a></b> <a href=2>ab</a> "
         "<i><a href=3>cd</a></i> <a href=4>" AB "</a>",
         {"4", "2", "3", "1", "0"}},
        {"left-to-right paragraph, a right-to-left phrase split by a tag",
         "<a href=0>ab</a> <a href=1>" AB "</a> <b><a href=2>" GD "</a></b> <a href=3>cd</a>",
         {"0", "2", "1", "3"}},
        {"each paragraph takes its own direction",
         "<a href=0>" AB "</a> <a href=1>" GD "</a><br><a href=2>ab</a> <a href=3>" AB
         "</a> <a href=4>" GD "</a>",
         {"1", "0", "2", "4", "3"}},
        {"numbers are not strong: the first letter decides",
         "<a href=0>123</a> <a href=1>" AB "</a> <a href=2>ab</a>",
         {"2", "1", "0"}},
        {"a rule and a tab are pieces of the line too",
         "<a href=0>" AB "</a> <hr width=20> <a href=1>" GD "</a><t><a href=2>ab</a>",
         {"2", "1", "0"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.szName);
        MeasureDraw(c.szMarkup);
        EXPECT_EQ(VisualOrder(), c.arrOrder);
        EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "");
    }
}

// A rule between two right-to-left words is drawn between them, where the order puts it.
TEST_F(BidiTest, ObjectsAreDrawnWhereTheOrderPutsThem) {
    MeasureDraw("<a href=0>" AB "</a><hr width=20><a href=1>" GD "</a>");
    const auto& areas = r.GetLinkAreas();
    ASSERT_EQ(areas.size(), 2u);
    // Right to left: the second word, the rule, the first word.
    EXPECT_EQ(areas[1].rcArea.left, 0);
    EXPECT_EQ(areas[0].rcArea.left, areas[1].rcArea.right + 20);
    EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "");
}

// "left" is the left edge and "right" the right edge, whatever the paragraph's direction.
TEST_F(BidiTest, AlignmentKeepsItsMeaning) {
    const int nWidth = 300;
    const std::string sWords = "<a href=0>" AB " " GD "</a> <b><a href=1>ab</a></b>";
    for (const char* szAlign : {"left", "right"}) {
        SCOPED_TRACE(szAlign);
        MeasureDraw(std::string("<") + szAlign + ">" + sWords + "</" + szAlign + ">", nWidth);
        const auto& areas = r.GetLinkAreas();
        ASSERT_EQ(areas.size(), 2u);
        // The Hebrew words (first in the text) stand at the right, the Latin one left of them.
        EXPECT_LT(areas[1].rcArea.right, areas[0].rcArea.left);
        if (std::string(szAlign) == "left")
            EXPECT_EQ(areas[1].rcArea.left, 0);
        else
            EXPECT_EQ(areas[0].rcArea.right, nWidth);
    }
}

// A wrapped, justified right-to-left paragraph with styles changing: every line drawn as wide
// as measured, the wrapped ones from edge to edge, nothing outside the measured box.
TEST_F(BidiTest, WrappedJustifiedLinesAgreeAndFillTheWidth) {
    const int nWidth = 140;
    std::string s = "<justify><a href=x>";
    for (int i = 0; i < 6; ++i) s += AB " <b>" GD "</b> ab <i>cd " AB "</i> 12 ";
    s += "</a></justify>";
    MeasureDraw(s, nWidth);
    EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "");
    std::map<int, std::pair<int, int>> lines;  // top: leftmost and rightmost hot edge
    for (const LinkArea& a : r.GetLinkAreas()) {
        auto [it, bNew] = lines.try_emplace(a.rcArea.top, a.rcArea.left, a.rcArea.right);
        it->second.first = std::min<int>(it->second.first, a.rcArea.left);
        it->second.second = std::max<int>(it->second.second, a.rcArea.right);
    }
    const auto& records = r.GetLines();
    ASSERT_GE(lines.size(), 3u);
    size_t i = 0;
    for (const auto& [top, edges] : lines) {
        SCOPED_TRACE(top);
        ASSERT_LT(i, records.size());
        EXPECT_EQ(edges.first, 0);
        if (records[i].bJustify) {
            EXPECT_EQ(edges.second, nWidth);
        }
        ++i;
    }
}

TEST_F(BidiTest, AControlTheBodyFaceHasNoGlyphForBreaksLikeText) {
    // A colour emoji face draws nothing for a C0 control; where the blank after one ends a
    // line, the line is drawn as it was measured.
    r.SetStyle("body", "font-size:16px; color:black; font-family:Noto Color Emoji");
    for (const char* sz : {"\x01 " AB, "\x01 a" AB, "a\x01 " AB " b"}) {
        for (int nWidth : {5, 10, 20, 40}) {
            MeasureDraw(sz, nWidth);
            EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "") << sz << " at " << nWidth;
        }
    }
}

}  // namespace
