// SPDX-License-Identifier: MIT
// UTF-8 text across tags: a tag that changes only colour (or a link, or underline) changes no
// glyph, a tag inside a grapheme cluster leaves it whole, a change of font keeps joining forms,
// breaks across tags are Unicode's (no look-ahead bound), every mandatory break ends a line, and
// no code point aborts. The reproductions of issue 30 are here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ombrex/renderer/pass_check.h>
#include <ombrex/win32.h>
#include "tests/renderer/renderer_fixture.h"

namespace {

class TextFlowTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        r.SetTextEncoding(CP_UTF8);
        r.SetStyle("body", "font-size:24px; color:black; font-family:DejaVu Sans");
        r.SetStyle("a:link", "text-decoration:none; color:black");
    }
    // Which pixels of the drawing are inked (not white), row by row.
    std::vector<bool> Ink(int cx, int cy) {
        std::vector<bool> v;
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) v.push_back(GetPixel(hDC, x, y) != 0xFFFFFFu);
        return v;
    }
    struct Drawn {
        SIZE sz;
        std::vector<bool> ink;
    };
    Drawn DrawOn(const std::string& s, int nWidth = 0) {
        Clear();
        const SIZE sz = MeasureDraw(s, nWidth);
        EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "") << s;
        return Drawn{sz, Ink(nWidth ? nWidth : sz.cx + 8, sz.cy + 8)};
    }
    // Width of UTF-8 text in 16-pixel DejaVu Sans, as the layer shapes it.
    int Extent8(const std::string& s, int nWeight = 400) {
        HFONT hFont = MakeFont(FontSpec{16, nWeight, false, "DejaVu Sans"});
        HGDIOBJ hOld = SelectObject(hDC, hFont);
        SIZE sz{};
        GetTextExtentPointUtf8(hDC, s.data(), static_cast<int>(s.size()), &sz);
        SelectObject(hDC, hOld);
        DeleteObject(hFont);
        return sz.cx;
    }
    std::vector<int> LineWidths(const std::string& s, int nWidth) {
        MeasureDraw(s, nWidth);
        EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "") << s;
        std::vector<int> v;
        for (const LineInfo& li : r.GetLines())
            if (li.nHeight > 0) v.push_back(li.nWidth);
        return v;
    }
};

// Text with a tag inside a cluster or a joined word draws the same glyphs in the same places as
// the text without it: the same size, and the same pixels inked.
TEST_F(TextFlowTest, ATagInsideAClusterShapesAsThePlainText) {
    struct Case {
        const char* szName;
        std::string sPlain, sTagged;
    };
    const std::string sRed = "<font color=#cc0000>", sEnd = "</font>";
    const Case cases[] = {
        {"joined Arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7",
         "\xD9\x85\xD8\xB1" + sRed + "\xD8\xAD\xD8\xA8" + sEnd + "\xD8\xA7"},
        {"a Devanagari vowel sign", "\xE0\xA4\x95\xE0\xA4\xBF\xE0\xA4\xA4\xE0\xA4\xBE\xE0\xA4\xAC",
         "\xE0\xA4\x95" + sRed + "\xE0\xA4\xBF" + sEnd + "\xE0\xA4\xA4\xE0\xA4\xBE\xE0\xA4\xAC"},
        {"a conjunct", "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7",
         "\xE0\xA4\x95\xE0\xA5\x8D" + sRed + "\xE0\xA4\xB7" + sEnd},
        {"a ZWJ family", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D" + sRed +
             "\xF0\x9F\x91\xA7" + sEnd},
        {"a flag", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7",
         "\xF0\x9F\x87\xAB" + sRed + "\xF0\x9F\x87\xB7" + sEnd},
        {"a flag split by bold", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7",
         "\xF0\x9F\x87\xAB<b>\xF0\x9F\x87\xB7</b>"},
        {"a combining mark", "e\xCC\x81t\xC3\xA9", "e" + sRed + "\xCC\x81" + sEnd + "t\xC3\xA9"},
        {"a vowel sign split by bold",
         "\xE0\xA4\x95\xE0\xA4\xBF\xE0\xA4\xA4\xE0\xA4\xBE\xE0\xA4\xAC",
         "\xE0\xA4\x95<b>\xE0\xA4\xBF</b>\xE0\xA4\xA4\xE0\xA4\xBE\xE0\xA4\xAC"},
        {"a skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
         "\xF0\x9F\x91\x8D" + sRed + "\xF0\x9F\x8F\xBD" + sEnd},
        {"a ligature", "office", "of" + sRed + "f" + sEnd + "ice"},
        {"a link in a word", "Hamburg", "Ham<a href=x>bu</a>rg"},
        {"a keycap", "1\xEF\xB8\x8F\xE2\x83\xA3", "1" + sRed + "\xEF\xB8\x8F\xE2\x83\xA3" + sEnd},
        {"Hebrew points", "\xD7\xA9\xD7\x81\xD7\x9C\xD7\x95\xD7\x9D",
         "\xD7\xA9" + sRed + "\xD7\x81" + sEnd + "\xD7\x9C\xD7\x95\xD7\x9D"},
        {"Thai", "\xE0\xB8\x81\xE0\xB8\xB3\xE0\xB8\xA5\xE0\xB8\xB1\xE0\xB8\x87",
         "\xE0\xB8\x81" + sRed + "\xE0\xB8\xB3" + sEnd + "\xE0\xB8\xA5\xE0\xB8\xB1\xE0\xB8\x87"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const Drawn plain = DrawOn(c.sPlain);
        const Drawn tagged = DrawOn(c.sTagged);
        EXPECT_EQ(tagged.sz.cx, plain.sz.cx);
        EXPECT_EQ(tagged.sz.cy, plain.sz.cy);
        EXPECT_TRUE(tagged.ink == plain.ink);
    }
}

// Across a change of font, the letters on each side keep the forms they join with: the Arabic
// word with its middle in bold is as wide as its parts shaped in their places, not as the
// parts' isolated forms.
TEST_F(TextFlowTest, AChangeOfFontKeepsJoiningForms) {
    const std::string sA = "\xD9\x85\xD8\xB1", sB = "\xD8\xAD\xD8\xA8", sC = "\xD8\xA7";
    const int nJoined = Measure(sA + "<b>" + sB + "</b>" + sC).cx;
    const int nIsolated =
        Measure(sA + "<b>" + sB + "</b>&#x200C;" + sC).cx;  // ZWNJ: no joining over the tag
    EXPECT_LT(nJoined, nIsolated);
    EXPECT_LT(nJoined, Measure(sA + " <b>" + sB + "</b> " + sC).cx);
}

// Wrapping at tag boundaries gives the lines the plain text gives.
TEST_F(TextFlowTest, TagBoundariesWrapAsThePlainText) {
    r.SetStyle("body", "font-size:16px; color:black; font-family:DejaVu Sans");
    const int w = Extent8("The quick brown");
    EXPECT_EQ(LineWidths("The quick brown <b>fox</b>", w),
              (std::vector<int>{w, Extent8("fox", 700)}));
    EXPECT_EQ(LineWidths("The quick brown <u>fox</u>", w),
              (std::vector<int>{w, Extent8("fox")}));
    for (int nWidth : {30, 40, 50, 60, 90}) {
        SCOPED_TRACE(nWidth);
        const std::vector<int> plain = LineWidths("Press here now", nWidth);
        EXPECT_EQ(LineWidths("Press <a href=\"x\">here</a> now", nWidth), plain);
        EXPECT_EQ(LineWidths("Press <font color=red>here</font> now", nWidth), plain);
        for (int n : plain) EXPECT_GT(n, 0);  // no empty line
    }
    // No break before ".": the word is cut where it must be, and the next line starts with
    // the text, not with the blank at the cut.
    const int wEq = Extent8("equals") + 2;
    const std::vector<int> lines = LineWidths("equals .35 cents", wEq);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], Extent8("equals"));
    EXPECT_EQ(lines[1], Extent8(".35"));
}

// Breaks across tags have no look-ahead bound: a word split by many tags, or longer than any
// fixed window, still goes down whole.
TEST_F(TextFlowTest, AWordSplitByManyTagsGoesDownWhole) {
    r.SetStyle("body", "font-size:16px; color:black; font-family:DejaVu Sans");
    std::string sWord, sTagged;
    for (int i = 0; i < 40; ++i) {
        sWord += "ab";
        sTagged += (i % 2 ? "<b>ab</b>" : "<i>ab</i>");
    }
    const std::string sLong(300, 'x');
    const std::vector<int> lines =
        LineWidths("aaaa " + sTagged, Extent8("aaaa " + sWord.substr(0, 20)));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], Extent8("aaaa"));
    const std::vector<int> longLines = LineWidths("aaaa <b>x</b>" + sLong, Extent8("aaaa x") * 4);
    ASSERT_GE(longLines.size(), 2u);
    EXPECT_EQ(longLines[0], Extent8("aaaa"));
}

// Small kana and the prolonged sound mark may not begin a line (CJ as NS), so the word before
// them goes down with them.
TEST_F(TextFlowTest, KanaBreakAsUnicodeSays) {
    r.SetStyle("body", "font-size:16px; color:black; font-family:DejaVu Sans");
    const std::string s = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\xA9\xE3\x83\xBC"
                          "\xE3\x83\xA1\xE3\x83\xB3";  // 日本語ラーメン
    const int nIdeo = Extent8("\xE6\x97\xA5");
    const std::vector<int> lines = LineWidths(s, 4 * nIdeo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Extent8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"));
}

// Every mandatory break of Unicode ends the line as a newline does.
TEST_F(TextFlowTest, MandatoryBreaksEndTheLine) {
    r.SetStyle("body", "font-size:16px; color:black; font-family:DejaVu Sans");
    for (const char* szBreak : {"\n", "\r\n", "\r", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8",
                                "\xE2\x80\xA9", "&#x2028;", "&#x85;", "&#13;", "&#13;&#10;", "&#13;\n"}) {
        SCOPED_TRACE(szBreak);
        const std::vector<int> lines = LineWidths(std::string("ab") + szBreak + "cd", 0);
        EXPECT_EQ(lines, (std::vector<int>{Extent8("ab"), Extent8("cd")}));
    }
    r.SetConvertNewlines(FALSE);
    EXPECT_EQ(LineWidths("ab\xE2\x80\xA8" "cd", 0).size(), 1u);
}

// No code point aborts, with or without a wrap width: flags, every regional indicator, the
// noncharacters and the ends of the planes, alone and between tags.
TEST_F(TextFlowTest, NoCodePointAborts) {
    std::string sAll;
    for (char32_t c = 0x1F1E6; c <= 0x1F1FF; ++c) ombrex::AppendUtf8(sAll, c);
    for (char32_t c : {0xFFFEu, 0xFFFFu, 0x10FFFFu, 0xE007Fu, 0xFFFCu, 0x2028u, 0x0085u, 0x200Du,
                       0x202Eu, 0x2066u, 0x1F3FBu, 0x0E33u, 0x0F0Cu})
        ombrex::AppendUtf8(sAll, c);
    for (const std::string& s :
         {std::string("\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"), sAll, "a<b>" + sAll + "</b>z",
          std::string("\xF0\x9F\x87\xAB<i>\xF0\x9F\x87\xB7\xF0\x9F\x87</i>\xAB")}) {
        for (int nWidth : {0, 1, 20, 200}) {
            MeasureDraw(s, nWidth);
            EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "") << nWidth;
        }
    }
}

// A long run of marks on one base costs time in proportion to its length (the cluster is cut
// after 30 non-starters, as UAX #15's stream-safe format does).
TEST_F(TextFlowTest, LongMarkRunsStayLinear) {
    std::string s = "a";
    for (int i = 0; i < 60000; ++i) s += "\xCC\x81";
    const SIZE sz = MeasureDraw(s, 200);
    EXPECT_GT(sz.cy, 1);
    EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "");
}

}  // namespace

namespace {

// A word cut by many tags is measured once for what each of its runs carries, not once per
// tag: the extents a wrapped pass asks for grow with the tags, not with their square.
TEST_F(TextFlowTest, AWordOfManyTagsCostsItsLength) {
    auto extents = [&](int nTags) {
        std::string s = "aaaa ";
        for (int i = 0; i < nTags; ++i) s += "<b>a</b>b";
        const PassWork before = r.GetPassWork();
        MeasureDraw(s, 300);
        EXPECT_EQ(ombrex::PassDisagreement(r.GetPassReport()), "");
        return r.GetPassWork().nExtents - before.nExtents;
    };
    const long long n1 = extents(500), n4 = extents(2000);
    EXPECT_LT(n4, 6 * n1) << n1 << " " << n4;
}

}  // namespace

namespace {

// Bidi over the paragraph, across tags: an override reads as it says, inside one run or cut by
// tags; Arabic numbers alone make a line that is ordered (two numbers with a space between
// them read right to left). Each is compared with text that says the same order otherwise.
TEST_F(TextFlowTest, OverridesAndNumbersOrderAcrossTags) {
    struct Case {
        const char* szName;
        std::string sMarkup, sSame;
    };
    const std::string sRlo = "&#x202E;", sLro = "&#x202D;", sPdf = "&#x202C;";
    const std::string s123 = "\xD9\xA1\xD9\xA2\xD9\xA3", s456 = "\xD9\xA4\xD9\xA5\xD9\xA6";
    const Case cases[] = {
        {"an override in a run", "x " + sRlo + "abc" + sPdf + " y", "x cba y"},
        {"an override cut by a tag", "x " + sRlo + "a<font color=#000000>b</font>c" + sPdf + " y",
         "x cba y"},
        {"an override opened before a tag", "x " + sRlo + "<b></b>abc" + sPdf + " y", "x cba y"},
        {"Arabic numbers", s123 + " " + s456, sLro + s456 + " " + s123 + sPdf},
        {"Arabic numbers cut by a tag", s123 + " <font color=#000000>" + s456 + "</font>",
         sLro + s456 + " " + s123 + sPdf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        const Drawn a = DrawOn(c.sMarkup), b = DrawOn(c.sSame);
        EXPECT_EQ(a.sz.cx, b.sz.cx);
        EXPECT_TRUE(a.ink == b.ink);
    }
}

}  // namespace
