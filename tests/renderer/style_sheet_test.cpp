// SPDX-License-Identifier: MIT
// The style sheet: the default sheet, the sheet parser, selector case, replacement, and what
// applying a selector does to a record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/renderer/styles_fixture.h"

namespace {

using styles_test::DistinctRecord;
using styles_test::Fields;
using styles_test::StyleRenderer;
using styles_test::StylesTest;
using Sheet = std::map<std::string, std::string>;

// The expected built-in sheet, written out in full. It is compared as a whole map, so a rule
// added, removed or changed by even one space in the renderer needs the same edit here. Keys are
// in lower case because that is how the renderer stores selectors.
const Sheet kDefaultSheet = {
    {"body", "font-size: 10pt; color:black; font-family:Verdana"},
    {"p", "font-size: 10pt; color:black; font-family:Verdana; font-weight:bold"},
    {"h1", "font-size: 14pt; color:black; font-family:Verdana; font-weight:bold"},
    {"h2", "font-size: 13pt; color:#ff9900; font-family:Verdana; font-weight:bold"},
    {"h3", "font-size: 12pt; color:#ff9900; font-family:Arial; font-weight:bold"},
    {"h4", "font-size: 10pt; color:black; font-family:Verdana; font-weight:bold"},
    {"h5", "font-size: 9pt; color:#ff9900; font-family:Verdana; font-weight:bold"},
    {"h6", "font-size: 65%; color:#626262; font-family:Verdana; font-weight:normal"},
    {"pre", "font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb"},
    {"code", "color:#990000; font-family:Arial"},
    {"a:link", "text-decoration:none; color:blue"},
    {"a:hover", "text-decoration:underline; color:blue"},
    {"sub", "font-size:65%; vertical-align:bottom"},
    {"sup", "font-size:65%; vertical-align:top"},
    {"big", "font-size:125%"},
    {"small", "font-size:75%"},
    {".cpp-comment", "color:green; font-style:italic"},
};

// Copies the rules into a std::map so that they can be compared with a literal in one step,
// whatever container mapStyles is.
Sheet Contents(const StyleRenderer& r) {
    return Sheet(r.mapStyles.begin(), r.mapStyles.end());
}

TEST(StyleSheet, DefaultSheetHoldsTheBuiltInRules) {
    StyleRenderer r;
    EXPECT_EQ(Contents(r), kDefaultSheet);
    // Stops the test here if the rule is absent, since GetStyle reports a missing selector as
    // null.
    ASSERT_NE(r.GetStyle("H1"), nullptr);
    EXPECT_STREQ(r.GetStyle("H1"), kDefaultSheet.at("h1").c_str());
    EXPECT_STREQ(r.GetStyle("h1"), kDefaultSheet.at("h1").c_str());
    EXPECT_STREQ(r.GetStyle("A:Hover"), kDefaultSheet.at("a:hover").c_str());
    EXPECT_EQ(r.GetStyle("hr"), nullptr);
    EXPECT_EQ(r.GetStyle(nullptr), nullptr);
}

struct SheetCase {
    const char* szName;
    const char* szSheet;
    Sheet expected;
};

TEST(StyleSheet, ParsingRules) {
    const SheetCase cases[] = {
        {"empty text", "", {}},
        {"only spaces", " \r\n\t ", {}},
        {"empty braces", "h1 {}", {}},
        {"selector without braces", "h1", {}},
        {"selector and space only", "h1 ", {}},
        {"open brace without close", "h1 {color:red", {}},
        {"last rule lacks its close", "h1 {a:1} h2 {b:2", {{"h1", "a:1"}}},
        {"no space before brace", "h1{a:1}", {{"h1", "a:1"}}},
        {"two words: first is the key", "td p {color:red}", {{"td", "color:red"}}},
        {"group keeps its comma", "h1, h2 {x:1}", {{"h1,", "x:1"}}},
        {"leading # is skipped", "#main {x:1}", {{"main", "x:1"}}},
        {"leading dash is skipped", "-x {y}", {{"x", "y"}}},
        {"classes and link states",
         ".note {a} a:visited {b}",
         {{".note", "a"}, {"a:visited", "b"}}},
        {"selectors are lower-cased, values kept", "H1 {Color:Red}", {{"h1", "Color:Red"}}},
        {"later rule replaces", "h1 {a:1} H1 {b:2}", {{"h1", "b:2"}}},
        {"value kept byte for byte",
         "h1{\r\n color : red ;\r\n}",
         {{"h1", "\r\n color : red ;\r\n"}}},
        {"braces do not nest", "h1 {a {b} c}", {{"h1", "a {b"}}},
        {"line ends between rules", "\r\nh1 {a}\r\n\r\nh2 {b}\r\n", {{"h1", "a"}, {"h2", "b"}}},
        {"no comments: first word is a selector", "/* note */ h1 {x:1}", {{"note", "x:1"}}},
        {"empty rule skipped, parsing goes on", "h1 {} h2 {b}", {{"h2", "b"}}},
        {"selector ends at end of text", "h1 {a} h2", {{"h1", "a"}}},
    };
    for (const SheetCase& c : cases) {
        // Each renderer starts with the built-in rules, so an exact match also shows that
        // SetStyleSheet removed them, even for empty text.
        StyleRenderer r;
        r.SetStyleSheet(c.szSheet);
        EXPECT_EQ(Contents(r), c.expected) << c.szName;
    }
}

TEST(StyleSheet, ReplacingTheSheetDropsEverySelector) {
    StyleRenderer r;
    r.SetStyle("extra", "color:red");
    r.SetStyleSheet("h1 {x:1}");
    EXPECT_EQ(Contents(r), (Sheet{{"h1", "x:1"}}));

    r.SetStyle("extra", "color:red");
    // Null brings the built-in sheet back, whereas an empty string leaves no rules at all.
    r.SetStyleSheet(nullptr);
    EXPECT_EQ(Contents(r), kDefaultSheet);
}

TEST(StyleSheet, SetStyleReplacesTheWholeString) {
    StyleRenderer r;
    r.SetStyle("Body", "color:red");
    EXPECT_STREQ(r.GetStyle("body"), "color:red");
    // "Body" is lower-cased to the existing key, so the count stays the same; the old size and
    // font family are gone with the old string.
    EXPECT_EQ(r.mapStyles.size(), kDefaultSheet.size());

    r.SetStyle("NEW", "x:1");
    EXPECT_STREQ(r.GetStyle("new"), "x:1");
    r.SetStyle(nullptr, "x:1");  // ignored
    EXPECT_EQ(r.mapStyles.size(), kDefaultSheet.size() + 1);
}

class ApplyStyleTest : public StylesTest {};

TEST_F(ApplyStyleTest, AbsentOrEmptySelectorChangesNothing) {
    r.SetStyle("empty", "");
    // Covers a selector with no rule, one whose rule is empty, and an empty selector name.
    for (const char* szSelector : {"nosuch", "empty", ""}) {
        StyleState s = DistinctRecord();
        r.ApplyStyle(szSelector, &s);
        EXPECT_EQ(Fields(s), Fields(DistinctRecord())) << szSelector;
    }
}

struct ApplyCase {
    const char* szSelector;
    // Edits a fresh DistinctRecord into the expected result. Fields it leaves alone must come out
    // of ApplyStyle unchanged, so a rule that touches too much fails as well.
    std::function<void(StyleState&)> expect;
};

// Each built-in rule changes exactly the fields it names (at 96 pixels per inch, inherited
// size 16).
TEST_F(ApplyStyleTest, DefaultRulesChangeOnlyWhatTheyName) {
    const ApplyCase cases[] = {
        {"body",
         [](StyleState& s) {
             s.nSizeFont = 13;
             s.crText = 0;
         }},
        {"h1",
         [](StyleState& s) {
             s.nSizeFont = 18;  // 14pt
             s.crText = 0;
             s.nWeightFont = 700;
         }},
        {"h2",
         [](StyleState& s) {
             s.nSizeFont = 17;
             s.crText = 0x0099FF;
             s.nWeightFont = 700;
         }},
        {"h3",
         [](StyleState& s) {
             s.nSizeFont = 16;
             s.crText = 0x0099FF;
             s.sFaceFont = "arial";
             s.nWeightFont = 700;
         }},
        {"h5",
         [](StyleState& s) {
             s.nSizeFont = 12;
             s.crText = 0x0099FF;
             s.nWeightFont = 700;
         }},
        {"h6",
         [](StyleState& s) {
             s.nSizeFont = 10;
             s.crText = 0x626262;
             s.nWeightFont = 400;
         }},
        {"pre",
         [](StyleState& s) {
             s.nSizeFont = 12;
             s.sFaceFont = "courier";
             s.nBkMode = OPAQUE;
             s.crBkgnd = 0xBBEDFB;
         }},
        {"code",
         [](StyleState& s) {
             s.crText = 0x000099;
             s.sFaceFont = "arial";
         }},
        {"a:link",
         [](StyleState& s) {
             s.bUnderlineFont = 0;
             s.bStrikeFont = 0;
             s.bOverlineFont = 0;
             s.crText = 0xFF0000;
         }},
        {"a:hover",
         [](StyleState& s) {
             s.bUnderlineFont = 1;
             s.crText = 0xFF0000;
         }},
        {"sub",
         [](StyleState& s) {
             s.nSizeFont = 10;
             s.nVertAlign = kAlignBottom;
         }},
        {"sup",
         [](StyleState& s) {
             s.nSizeFont = 10;
             s.nVertAlign = kAlignTop;
         }},
        {"big", [](StyleState& s) { s.nSizeFont = 20; }},
        {"small", [](StyleState& s) { s.nSizeFont = 12; }},
        {".cpp-comment",
         [](StyleState& s) {
             s.crText = 0x008000;
             s.bItalicFont = 1;
         }},
    };
    for (const ApplyCase& c : cases) {
        StyleState s = DistinctRecord();
        r.ApplyStyle(c.szSelector, &s);
        StyleState expected = DistinctRecord();
        c.expect(expected);
        EXPECT_EQ(Fields(s), Fields(expected)) << c.szSelector;
    }
}

TEST_F(ApplyStyleTest, LaterSelectorWinsWhereBothSetAProperty) {
    r.SetStyle(".a", "color:red; font-weight:bold");
    r.SetStyle(".b", "color:blue");
    StyleState s = DistinctRecord();
    r.ApplyStyle(".a", &s);
    r.ApplyStyle(".b", &s);
    EXPECT_EQ(s.crText, 0xFF0000u);
    // The second rule names no weight, so bold from the first one survives; only the colour is
    // overwritten.
    EXPECT_EQ(s.nWeightFont, 700);
}

// A rule is read once, but its colour names are looked up in the colour table as it is when
// the rule is applied.
TEST_F(ApplyStyleTest, ColourNamesFollowTheColourTable) {
    r.SetStyle(".c", "color:mine; background-color:mine; border-color:mine");
    StyleState s = DistinctRecord();
    r.ApplyStyle(".c", &s);
    // An unknown colour name leaves the field as it was instead of setting a default.
    EXPECT_EQ(s.crText, DistinctRecord().crText);  // no such colour yet
    r.SetNamedColor("mine", RGB(1, 2, 3));
    // The rule is not set again, so the new colour can only come from a lookup made during this
    // call. Storing the resolved colour with the rule would break this and the change to RGB(4, 5,
    // 6) below.
    r.ApplyStyle(".c", &s);
    EXPECT_EQ(s.crText, RGB(1, 2, 3));
    EXPECT_EQ(s.crBkgnd, RGB(1, 2, 3));
    EXPECT_EQ(s.crBorderDark, RGB(1, 2, 3));
    r.SetNamedColor("mine", RGB(4, 5, 6));
    r.ApplyStyle(".c", &s);
    EXPECT_EQ(s.crText, RGB(4, 5, 6));
}

TEST_F(ApplyStyleTest, SelectorMatchesInAnyCase) {
    StyleState s = DistinctRecord();
    r.ApplyStyle("BIG", &s);
    EXPECT_EQ(s.nSizeFont, 20);
}

TEST_F(ApplyStyleTest, BigOnThirteenGivesSixteen) {
    StyleState s = DistinctRecord();
    s.nSizeFont = 13;
    r.ApplyStyle("big", &s);
    // 13 * 125 / 100 is 16.25, and the fraction is dropped.
    EXPECT_EQ(s.nSizeFont, 16);
}

// Through a whole pass: "body" starts every pass, a tag applies its own rule, and "em" is
// relative to the font in force before the tag.
TEST_F(ApplyStyleTest, PassesApplyTheSheet) {
    // Measures "x" in a font made here and returns both its extent and its metrics, because the em
    // case needs the real text height of the body font. The font is deselected before it is
    // deleted, as GDI requires.
    const auto Extent = [&](int nHeight, int nWeight) {
        LOGFONT lf{};
        lf.lfHeight = nHeight;
        lf.lfWeight = nWeight;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::strncpy(lf.lfFaceName, "verdana", LF_FACESIZE - 1);
        HFONT hMade = CreateFontIndirect(&lf);
        HGDIOBJ hOld = SelectObject(hDC, hMade);
        SIZE sz{};
        GetTextExtentPoint32(hDC, "x", 1, &sz);
        TEXTMETRIC tm{};
        GetTextMetrics(hDC, &tm);
        SelectObject(hDC, hOld);
        DeleteObject(hMade);
        return std::make_pair(sz, tm);
    };
    // Replaces the built-in body rule, so no weight is named and the expected body font uses 400.
    r.SetStyle("body", "font-size:30px; font-family:Verdana");
    r.SetStyle("h1", "font-size:2em; font-weight:bold");

    SIZE sz{};
    r.Measure(hDC, "x", &sz);
    const auto [szBody, tmBody] = Extent(30, 400);
    // The renderer reports one unit more than the text extent in each direction.
    EXPECT_EQ(sz.cx, szBody.cx + 1);
    EXPECT_EQ(sz.cy, szBody.cy + 1);

    r.Measure(hDC, "<h1>x</h1>", &sz);
    // One em is the measured height of the body font, not the 30 asked for, so the expected size
    // comes from tmHeight; a height of 30 would give 60. If h1 were resolved against its own font
    // instead, the sizes would not match.
    const SIZE szH1 = Extent(2 * tmBody.tmHeight, 700).first;
    EXPECT_EQ(sz.cx, szH1.cx + 1);
    EXPECT_EQ(sz.cy, szH1.cy + 1);
}

}  // namespace
