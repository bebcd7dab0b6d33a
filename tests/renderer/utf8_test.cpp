// SPDX-License-Identifier: MIT
// Labels in UTF-8 mode: the switch, references and entities, decoding, case transforms, line
// breaking by the Unicode rules, and the two passes agreeing, checked against the drawing
// layer's own measuring of the visible text.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ombrex/renderer/pass_check.h>
#include <ombrex/renderer/utf8_text.h>
#include <ombrex/win32.h>
#include "tests/renderer/renderer_fixture.h"
#include "tools/markup-render/layout_json.h"

namespace {

class Utf8Test : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        r.SetTextEncoding(CP_UTF8);
    }
    std::string Prepared(const std::string& sMarkup) {
        Measure(sMarkup);
        return r.GetPreparedText();
    }
    // Extent of UTF-8 text in the body font, as the layer shapes it.
    SIZE Extent8(const std::string& s, FontSpec f = {}) {
        HFONT hFont = MakeFont(f);
        HGDIOBJ hOld = SelectObject(hDC, hFont);
        SIZE sz{};
        GetTextExtentPointUtf8(hDC, s.data(), static_cast<int>(s.size()), &sz);
        SelectObject(hDC, hOld);
        DeleteObject(hFont);
        return sz;
    }
};

TEST(TextEncoding, OnlyTheTwoEncodingsAreTaken) {
    CMarkupRenderer r;
    EXPECT_EQ(r.GetTextEncoding(), static_cast<UINT>(CP_ACP));
    EXPECT_TRUE(r.SetTextEncoding(CP_UTF8));
    EXPECT_FALSE(r.SetTextEncoding(1252));
    EXPECT_EQ(r.GetTextEncoding(), static_cast<UINT>(CP_UTF8));
    EXPECT_TRUE(r.SetTextEncoding(CP_ACP));
    EXPECT_EQ(r.GetTextEncoding(), static_cast<UINT>(CP_ACP));
}

// What the default mode leaves alone: numeric references and names outside its 13 entities
// stay as written, and the table's bytes are code page 1252.
TEST_F(RendererTest, DefaultModeKeepsItsThirteenEntities) {
    r.Measure(hDC, "&eacute;&#8364;&euro;&amp;lt;", nullptr);
    EXPECT_EQ(r.GetPreparedText(), "&eacute;&#8364;\x80<<");
}

struct PreparedCase {
    const char* szMarkup;
    const char* szPrepared;
};

TEST_F(Utf8Test, ReferencesAndEntitiesBecomeTheirCharacters) {
    const PreparedCase cases[] = {
        {"&#8364;", "\xE2\x82\xAC"},
        {"&#x20AC;&#X20ac;", "\xE2\x82\xAC\xE2\x82\xAC"},
        {"&#128512;", "\xF0\x9F\x98\x80"},
        {"&#60;b&#62;", "<<b>"},  // a referenced "<" is text, never a tag
        {"&#xD800;", "\xEF\xBF\xBD"},
        {"&#1114112;", "\xEF\xBF\xBD"},
        {"&#0;", "\xEF\xBF\xBD"},
        {"&#99999999999999999999;", "\xEF\xBF\xBD"},
        {"&#;&#x;&#12", "&#;&#x;&#12"},
        {"&eacute;&Ouml;&hellip;", "\xC3\xA9\xC3\x96\xE2\x80\xA6"},
        {"&euro;&bull;&trade;&copy;", "\xE2\x82\xAC\xE2\x80\xA2\xE2\x84\xA2\xC2\xA9"},
        {"&nbsp;", "\xC2\xA0"},
        {"&lt;&gt;&amp;&quot;", "<<>&\""},
        {"&amp;lt;", "&lt;"},  // one pass: an escaped entity stays escaped
        {"&nosuch; & x", "&nosuch; & x"},
        {"&EACUTE;", "&EACUTE;"},                 // names are case-sensitive
        {"a&#10;b&Tab;c\r\n", "a<br>b<t>c<br>"},  // referenced line ends break like typed ones
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xE6\x97"
         "A",
         "\xEF\xBF\xBD"
         "A"},
    };
    for (const PreparedCase& c : cases) EXPECT_EQ(Prepared(c.szMarkup), c.szPrepared) << c.szMarkup;
    // An entity a caller set is taken as given.
    r.SetEntity("&euro;", "EUR");
    r.SetEntity("&me;", "\xE2\x98\xBA");
    EXPECT_EQ(Prepared("&euro;&me;"), "EUR\xE2\x98\xBA");
}

TEST_F(Utf8Test, MeasuredWidthIsTheVisibleText) {
    const PreparedCase cases[] = {
        {"Gr\xC3\xBC\xC3\x9F"
         "e &#8211; 20 &euro;",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x80\x93 20 \xE2\x82\xAC"},
        {"&#x65E5;&#x672C;", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"x<b></b>y", "xy"},
        {"bad \xC0\xAF", "bad \xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const PreparedCase& c : cases) {
        const SIZE sz = Measure(c.szMarkup);
        EXPECT_EQ(sz.cx, Extent8(c.szPrepared).cx + 1) << c.szMarkup;
    }
}

TEST_F(Utf8Test, TextTransformsByUnicodeRules) {
    r.SetStyle(".cap", "text-transform:capitalize");
    r.SetStyle(".up", "text-transform:uppercase");
    r.SetStyle(".low", "text-transform:lowercase");
    const PreparedCase cases[] = {
        {"<span class=up>gr\xC3\xBC\xC3\x9F"
         "e</span>",
         "GR\xC3\x9CSSE"},
        {"<span class=low>\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91</span>",
         "\xCF\x83\xCE\xBF\xCF\x86\xCE\xB9\xCE\xB1"},
        {"<span class=cap>\xC3\xA9t\xC3\xA9 \xD0\xBC\xD0\xB8\xD1\x80</span>",
         "\xC3\x89t\xC3\xA9 \xD0\x9C\xD0\xB8\xD1\x80"},
    };
    for (const PreparedCase& c : cases)
        EXPECT_EQ(Measure(c.szMarkup).cx, Extent8(c.szPrepared).cx + 1) << c.szMarkup;
}

TEST_F(Utf8Test, CjkWrapsBetweenIdeographsButNotBeforeClosingPunctuation) {
    const std::string sIdeo = "\xE6\x97\xA5";  // one ideograph, all of one width
    const int w = Extent8(sIdeo).cx;
    std::string s;
    for (int i = 0; i < 9; ++i) s += sIdeo;
    Measure(s, 3 * w + w / 2);
    ASSERT_EQ(r.GetLines().size() >= 3, true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.GetLines()[static_cast<size_t>(i)].nWidth, 3 * w);

    // "。" may not begin a line: the third ideograph goes down with it.
    const std::string sStop = "\xE3\x80\x82";
    Measure(sIdeo + sIdeo + sIdeo + sStop, 3 * w + w / 2);
    ASSERT_GE(r.GetLines().size(), 2u);
    EXPECT_EQ(r.GetLines()[0].nWidth, Extent8(sIdeo + sIdeo).cx);
    EXPECT_EQ(r.GetLines()[1].nWidth, Extent8(sIdeo + sStop).cx);
}

// Break opportunities are those of the paragraph's text, whatever tags split it: a word split
// by a tag goes down whole, ideographs split by one still break at the tag, and a closing
// mark after a tag takes the ideograph before it along.
TEST_F(Utf8Test, BreaksAcrossTagsAreThoseOfTheText) {
    const std::string sIdeo = "\xE6\x97\xA5", sStop = "\xE3\x80\x82";
    const FontSpec bold{16, 700};
    const int w = Extent8(sIdeo).cx, wb = Extent8(sIdeo, bold).cx;
    struct Case {
        const char* szName;
        std::string sMarkup;
        int nWidth;
        std::vector<int> arrLines;  // widths of the first lines
    };
    const Case cases[] = {
        {"a word split by a tag",
         "aaaa bbb<b>ccc</b> dd",
         Extent8("aaaa bbb").cx + 2,
         {Extent8("aaaa").cx, Extent8("bbb").cx + Extent8("ccc", bold).cx}},
        {"a word split by two tags",
         "aa b<i>b</i><b>b</b>",
         Extent8("aa bb").cx + 1,
         {Extent8("aa").cx}},
        {"ideographs split by a tag break at it",
         sIdeo + sIdeo + "<b>" + sIdeo + sIdeo + "</b>",
         2 * w + wb / 2,
         {2 * w, 2 * wb}},
        {"ideographs split by a tag break inside the tagged run",
         sIdeo + sIdeo + "<b>" + sIdeo + sIdeo + "</b>",
         2 * w + wb + wb / 2,
         {2 * w + wb, wb}},
        {"no break before a closing mark after a tag",
         sIdeo + sIdeo + sIdeo + "<b>" + sStop + "</b>",
         3 * w + w / 2,
         {2 * w, w + Extent8(sStop, bold).cx}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        MeasureDraw(c.sMarkup, c.nWidth);
        EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "");
        const auto& lines = r.GetLines();
        ASSERT_GE(lines.size(), c.arrLines.size());
        for (size_t i = 0; i < c.arrLines.size(); ++i)
            EXPECT_EQ(lines[i].nWidth, c.arrLines[i]) << i;
    }
}

// Family names beyond ASCII in a UTF-8 style sheet or font tag find their families; in the
// default mode the same name in code-page bytes does. The names are aliases made here, as a
// desktop's configuration makes them, for installed families.
TEST_F(Utf8Test, FamilyNamesBeyondAsciiFindTheirFamilies) {
    FcInit();
    const char* const kRules =
        "<fontconfig>"
        "<alias binding='same'><family>Schrift Gr\xC3\xB6\xC3\x9F"
        "e</family>"
        "<prefer><family>DejaVu Serif</family></prefer></alias>"
        "<alias binding='same'><family>\xE6\x98\x8E\xE6\x9C\x9D</family>"
        "<prefer><family>Liberation Mono</family></prefer></alias>"
        "</fontconfig>";
    ASSERT_TRUE(FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                               reinterpret_cast<const FcChar8*>(kRules), FcTrue));
    const std::string s = "Hamburgefonts";
    const int nSerif = Extent8(s, FontSpec{16, 400, false, "DejaVu Serif"}).cx;
    const int nMono = Extent8(s, FontSpec{16, 400, false, "Liberation Mono"}).cx;
    ASSERT_NE(nSerif, Extent8(s).cx);
    ASSERT_NE(nMono, Extent8(s).cx);

    r.SetStyle("body",
               "font-size:16px; font-family:Schrift Gr\xC3\xB6\xC3\x9F"
               "e");
    EXPECT_EQ(Measure(s).cx, nSerif + 1);
    r.SetStyle("body", kBody);
    EXPECT_EQ(Measure("<font face='\xE6\x98\x8E\xE6\x9C\x9D'>" + s + "</font>").cx, nMono + 1);

    r.SetTextEncoding(CP_ACP);
    r.SetStyle("body",
               "font-size:16px; font-family:Schrift Gr\xF6\xDF"
               "e");
    EXPECT_EQ(Measure(s).cx, Extent(s, FontSpec{16, 400, false, "DejaVu Serif"}).cx + 1);
}

TEST_F(Utf8Test, BreaksNeverSplitACharacterOrCluster) {
    // One long word of two-byte letters and of combined letters in a narrow box: every line
    // holds whole characters, so each line's width is that of whole letters.
    const std::string sE = "\xC3\xA9";    // é, two bytes
    const std::string sEc = "e\xCC\x81";  // e and a combining acute
    for (const std::string& sLetter : {sE, sEc}) {
        std::string s;
        for (int i = 0; i < 12; ++i) s += sLetter;
        const int w = Extent8(sLetter).cx;
        Measure(s, 5 * w + w / 2);
        ASSERT_GE(r.GetLines().size(), 2u);
        EXPECT_EQ(r.GetLines()[0].nWidth, Extent8(s.substr(0, 5 * sLetter.size())).cx);
    }
}

TEST_F(Utf8Test, SoftHyphenShowsOnlyWhereTheLineBreaks) {
    const std::string s =
        "extra\xC2\xAD"
        "ordinary";
    EXPECT_EQ(Measure(s).cx, Extent8(s).cx + 1);
    Measure(s, Extent8("extra-").cx + 2);
    ASSERT_GE(r.GetLines().size(), 2u);
    EXPECT_EQ(r.GetLines()[0].nWidth, Extent8("extra-").cx);
}

// Drawing replays what measuring recorded: a wrapped, justified link of mixed scripts gives one
// hot area per line, each inside the box, the wrapped lines ending at the right edge.
TEST_F(Utf8Test, TheTwoPassesAgree) {
    const std::string s =
        "<justify><a href='caf\xC3\xA9'>Gr\xC3\xBC\xC3\x9F"
        "e aus \xE6\x97\xA5\xE6\x9C\xAC "
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D "
        "\xF0\x9F\x98\x80 and more words to wrap \xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8"
        "\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87</a></justify>";
    const int nWidth = 120;
    const SIZE sz = MeasureDraw(s, nWidth);
    const auto& lines = r.GetLines();
    const auto& areas = r.GetLinkAreas();
    size_t nLines = 0;
    for (const LineInfo& li : lines) nLines += li.nHeight > 0;
    ASSERT_GE(nLines, 3u);
    ASSERT_EQ(areas.size(), nLines);
    int y = -1;
    for (size_t i = 0; i < areas.size(); ++i) {
        EXPECT_GE(areas[i].rcArea.left, 0);
        EXPECT_LE(areas[i].rcArea.right, nWidth);
        EXPECT_GT(areas[i].rcArea.top, y);
        y = areas[i].rcArea.top;
        EXPECT_EQ(areas[i].sLinkTarget, "caf\xC3\xA9");
        if (lines[i].bJustify) {
            EXPECT_EQ(areas[i].rcArea.right, nWidth) << i;
        }
    }
    EXPECT_LE(areas.back().rcArea.bottom, sz.cy);
}

TEST_F(Utf8Test, LayoutReportCarriesUtf8Strings) {
    const SIZE sz = MeasureDraw("<a href='caf\xC3\xA9 \xE6\x97\xA5'>x</a>");
    const std::string s = markup_render::LayoutJson(r, sz);
    EXPECT_NE(s.find("\"target\":\"caf\xC3\xA9 \xE6\x97\xA5\""), std::string::npos);
    EXPECT_EQ(markup_render::JsonString("a\xFF", true), "\"a\xEF\xBF\xBD\"");
    EXPECT_EQ(markup_render::JsonString("\n", true), "\"\\u000A\"");
}

}  // namespace

// U+FFFF is the line breaker's end-of-text mark and ill-formed bytes confuse its reader: text
// holding them wraps like text holding letters there.
TEST_F(Utf8Test, NoncharactersAndIllFormedBytesWrapLikeLetters) {
    for (const char* sz : {"ab \xEF\xBF\xBF"
                           "cd ef",
                           "\xEF\xBF\xBF", "ab \xFF\xFF\xFF cd", "ab \xF0\x9F\x98 cd \xE6\x97",
                           "\xEF\xBF\xBF\xEF\xBF\xBF \xEF\xBF\xBF"}) {
        SCOPED_TRACE(sz);
        const SIZE sz1 = MeasureDraw(sz, 30);
        EXPECT_GT(sz1.cy, 1);
        EXPECT_GE(r.GetLines().size(), 1u);
        EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "");
    }
}

#define RI_J "\xF0\x9F\x87\xAF"
#define JP RI_J "\xF0\x9F\x87\xB5"

// A flag breaks as one character, never between its two halves, and a lone indicator as one
// too (a line breaker without rules for regional indicators aborted on them).
TEST_F(Utf8Test, FlagsWrapWhole) {
    using ombrex::utf8text::kBreak;
    using ombrex::utf8text::kNoBreak;
    const std::vector<char>& flags = ombrex::utf8text::LineBreaks(JP JP JP);
    EXPECT_EQ(flags[3], kNoBreak);  // inside the first flag
    EXPECT_EQ(flags[7], kBreak);    // between the first and the second
    EXPECT_EQ(flags[11], kNoBreak);
    EXPECT_EQ(flags[15], kBreak);
    EXPECT_EQ(ombrex::utf8text::LineBreaks(RI_J "ab")[3], kBreak);
    for (const std::string s : {"ab " JP JP " cd", "\x01 " JP, JP RI_J JP}) {
        for (int nWidth : {1, 20, 40}) {
            SCOPED_TRACE(s + " at " + std::to_string(nWidth));
            MeasureDraw(s, nWidth);
            EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "");
        }
    }
}
