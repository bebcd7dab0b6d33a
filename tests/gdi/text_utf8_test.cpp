// SPDX-License-Identifier: MIT
// Unicode text: decoding, shaping per script, fallback faces, colour emoji, clusters, bidi
// order and justification, checked against the layer's own shaping and measuring.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <ombrex/platform/gdi/internal/text_shape.h>
#include <ombrex/win32.h>
#include "tests/gdi/text_fixture.h"

namespace {

using ombrex::test::Canvas;

struct DecodeCase {
    const char* szBytes;
    size_t nBytes;
    char32_t cExpected;
    size_t nUsed;
};

TEST(Utf8Decoding, EveryIllFormedStartIsOneReplacementThatSwallowsNothingValid) {
    const DecodeCase cases[] = {
        {"A", 1, U'A', 1},
        {"\xC3\xA9", 2, 0xE9, 2},
        {"\xE2\x82\xAC", 3, 0x20AC, 3},
        {"\xF0\x9F\x98\x80", 4, 0x1F600, 4},
        {"\xC0\x80", 2, 0xFFFD, 1},          // overlong NUL
        {"\xE0\x80\x80", 3, 0xFFFD, 1},      // overlong three-byte form
        {"\xF0\x80\x80\x80", 4, 0xFFFD, 1},  // overlong four-byte form
        {"\xED\xA0\x80", 3, 0xFFFD, 1},      // lone surrogate
        {"\xF4\x90\x80\x80", 4, 0xFFFD, 1},  // past U+10FFFF
        {"\xE6\x97"
         "A",
         3, 0xFFFD, 2},                  // cut short: the A survives
        {"\xF0\x9F\x98", 3, 0xFFFD, 3},  // cut short at the end
        {"\x80", 1, 0xFFFD, 1},          // stray continuation
        {"\xFF", 1, 0xFFFD, 1},
    };
    for (const DecodeCase& c : cases) {
        size_t n = 0;
        EXPECT_EQ(ombrex::DecodeUtf8(c.szBytes, c.nBytes, &n), c.cExpected) << c.szBytes;
        EXPECT_EQ(n, c.nUsed) << c.szBytes;
    }
}

TEST(Utf8Decoding, SanitisingReplacesEachBadSequenceOnce) {
    EXPECT_EQ(ombrex::SanitiseUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(ombrex::SanitiseUtf8("a\xFF"
                                   "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(ombrex::SanitiseUtf8("\xE6\x97"
                                   "A"),
              "\xEF\xBF\xBD"
              "A");
    EXPECT_EQ(ombrex::SanitiseUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(ombrex::SanitiseUtf8("\xEF\xBF\xBD"), "\xEF\xBF\xBD");
    EXPECT_EQ(ombrex::Cp1252ToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
}

class UnicodeText : public ::testing::Test {
protected:
    void SetUp() override {
        LOGFONT lf{};
        lf.lfHeight = -20;
        std::strcpy(lf.lfFaceName, "DejaVu Sans");
        font = CreateFontIndirect(&lf);
        old = SelectObject(c.dc, font);
    }
    void TearDown() override {
        SelectObject(c.dc, old);
        DeleteObject(font);
    }
    SIZE Extent(const std::string& s) {
        SIZE sz{};
        GetTextExtentPointUtf8(c.dc, s.data(), static_cast<int>(s.size()), &sz);
        return sz;
    }
    ombrex::gdi::ShapedText Shape(const std::string& s, bool rtl = false) {
        LOGFONT lf{};
        GetObject(font, sizeof lf, &lf);
        auto f = ombrex::gdi::RealiseFont(lf, 96);
        std::lock_guard<std::mutex> lock(ombrex::gdi::ShapeMutex());
        return ombrex::gdi::ShapeUtf8(*f, s.data(), static_cast<int>(s.size()), rtl);
    }
    std::vector<int> ClusterEnds(const std::string& s) {
        std::vector<int> ends(s.size());
        const int n = GetTextClustersUtf8(c.dc, s.data(), static_cast<int>(s.size()), ends.data(),
                                          nullptr, static_cast<int>(s.size()));
        ends.resize(static_cast<size_t>(n));
        return ends;
    }
    // Columns holding any non-white pixel.
    int InkWidth() {
        int left = c.w, right = -1;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if ((c.bits[y * c.w + x] & 0xFFFFFF) != 0xFFFFFF) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right < left ? 0 : right - left + 1;
    }

    Canvas c{600, 80};
    HFONT font = nullptr;
    HGDIOBJ old = nullptr;
};

struct ScriptCase {
    const char* szScript;
    const char* szText;
};

const ScriptCase kScripts[] = {
    {"Latin",
     "Gr\xC3\xBC\xC3\x9F"
     "e, Stra\xC3\x9F"
     "e"},
    {"Greek", "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1"},
    {"Cyrillic", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
    {"Arabic", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},
    {"Hebrew", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
    {"Devanagari", "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87"},
    {"Thai",
     "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2"},
    {"CJK", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE4\xB8\xAD\xE6\x96\x87"},
    {"Hangul", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
    {"Emoji", "\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"},
};

// Every script is drawn with real glyphs (none is the missing-glyph box), the drawn ink lies
// inside the measured extent, and the clusters end at character boundaries, the last at the end.
TEST_F(UnicodeText, EveryScriptHasGlyphsInsideItsExtent) {
    for (const ScriptCase& sc : kScripts) {
        const std::string s = sc.szText;
        const ombrex::gdi::ShapedText t = Shape(s);
        ASSERT_FALSE(t.glyphs.empty()) << sc.szScript;
        for (const auto& g : t.glyphs) EXPECT_NE(g.glyph, 0u) << sc.szScript;

        c.Clear(0xFFFFFF);
        SetBkMode(c.dc, TRANSPARENT);
        const int x = 20;
        ASSERT_TRUE(TextOutUtf8(c.dc, x, 10, s.data(), static_cast<int>(s.size())));
        const SIZE sz = Extent(s);
        EXPECT_GT(InkWidth(), 0) << sc.szScript;
        EXPECT_LE(InkWidth(), sz.cx + 4) << sc.szScript;

        const std::vector<int> ends = ClusterEnds(s);
        ASSERT_FALSE(ends.empty()) << sc.szScript;
        EXPECT_EQ(ends.back(), static_cast<int>(s.size())) << sc.szScript;
        for (int e : ends) {
            if (e < static_cast<int>(s.size())) {
                EXPECT_NE(static_cast<unsigned char>(s[e]) & 0xC0, 0x80) << sc.szScript;
            }
        }
    }
}

TEST_F(UnicodeText, ClustersKeepWhatShapesAsOne) {
    // e with a combining acute; a thumbs-up with a skin tone; a Devanagari conjunct.
    EXPECT_EQ(ClusterEnds("e\xCC\x81x"), (std::vector<int>{3, 4}));
    EXPECT_EQ(ClusterEnds("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"), (std::vector<int>{8}));
    const std::string kshi = "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xBF";
    EXPECT_EQ(ClusterEnds(kshi).size(), 1u);
    // The extents of the clusters add up to the extent of the text.
    const std::string s = "Hello \xE6\x97\xA5\xE6\x9C\xAC";
    std::vector<int> ends(s.size()), x(s.size());
    const int n = GetTextClustersUtf8(c.dc, s.data(), static_cast<int>(s.size()), ends.data(),
                                      x.data(), static_cast<int>(s.size()));
    ASSERT_EQ(n, 8);
    EXPECT_EQ(x[static_cast<size_t>(n - 1)], Extent(s).cx);
}

TEST_F(UnicodeText, WhatAFaceShapesToNothingIsAClusterOfItsOwn) {
    // A colour emoji face has no glyph for a C0 control: the control is a cluster of no width,
    // not a part of the blank after it, so a line breaking at the blank drops only the blank.
    LOGFONT lf{};
    lf.lfHeight = -16;
    std::strcpy(lf.lfFaceName, "Noto Color Emoji");
    HFONT emoji = CreateFontIndirect(&lf);
    SelectObject(c.dc, emoji);
    const struct {
        std::string sText;
        std::vector<int> arrEnds;
    } cases[] = {
        {"\x01", {1}},
        {"\x01 ", {1, 2}},
        {"\x01 \xD7\x90", {1, 2, 4}},
        {"a\x01 b", {1, 2, 3, 4}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.sText);
        const std::string& s = t.sText;
        std::vector<int> ends(s.size()), x(s.size());
        const int n = GetTextClustersUtf8(c.dc, s.data(), static_cast<int>(s.size()), ends.data(),
                                          x.data(), static_cast<int>(s.size()));
        ends.resize(static_cast<size_t>(std::max(0, n)));
        EXPECT_EQ(ends, t.arrEnds);
        // Each cluster's extent is that of the text up to its end.
        for (int i = 0; i < n; ++i) EXPECT_EQ(x[i], Extent(s.substr(0, ends[i])).cx) << i;
    }
    SelectObject(c.dc, font);
    DeleteObject(emoji);
}

TEST_F(UnicodeText, ArabicJoinsAndLatinKerns) {
    // Four behs joined are narrower than four isolated ones.
    const std::string beh = "\xD8\xA8";
    EXPECT_NE(Extent(beh + beh + beh + beh).cx, 4 * Extent(beh).cx);
    // Kerning pulls A and V together.
    EXPECT_LT(Extent("AVAVAV").cx, 3 * Extent("A").cx + 3 * Extent("V").cx);
}

TEST_F(UnicodeText, RightToLeftTextIsInVisualOrder) {
    // "abc " then three Hebrew letters: the Latin glyphs come first, left to right, then the
    // Hebrew ones from the last letter to the first.
    const std::string s = "abc \xD7\x90\xD7\x91\xD7\x92";
    const ombrex::gdi::ShapedText t = Shape(s);
    std::vector<int> clusters;
    for (const auto& g : t.glyphs) clusters.push_back(g.cluster);
    EXPECT_EQ(clusters, (std::vector<int>{0, 1, 2, 3, 8, 6, 4}));
    // Two Hebrew words: the second stands left of the first.
    const ombrex::gdi::ShapedText two = Shape("\xD7\x90\xD7\x91 \xD7\x92\xD7\x93");
    clusters.clear();
    for (const auto& g : two.glyphs) clusters.push_back(g.cluster);
    EXPECT_EQ(clusters, (std::vector<int>{7, 5, 4, 2, 0}));
    // Hebrew first: the base direction is right to left, so the Latin word goes to the left.
    const std::string r = "\xD7\x90\xD7\x91 abc";
    const ombrex::gdi::ShapedText tr = Shape(r);
    ASSERT_FALSE(tr.glyphs.empty());
    EXPECT_EQ(tr.glyphs.front().cluster, 5);
}

// Text read right to left (TA_RTLREADING, as a right-to-left line draws its pieces): neutral
// characters run right to left and brackets mirror, letters of either direction keep theirs.
TEST_F(UnicodeText, TextReadRightToLeftOrdersNeutralsAndMirrors) {
    auto clusters = [&](const std::string& s, bool rtl) {
        std::vector<int> out;
        for (const auto& g : Shape(s, rtl).glyphs) out.push_back(g.cluster);
        return out;
    };
    EXPECT_EQ(clusters("!?", false), (std::vector<int>{0, 1}));
    EXPECT_EQ(clusters("!?", true), (std::vector<int>{1, 0}));
    EXPECT_EQ(clusters("ab", true), (std::vector<int>{0, 1}));
    EXPECT_EQ(clusters("\xD7\x90\xD7\x91", true), clusters("\xD7\x90\xD7\x91", false));
    EXPECT_EQ(Shape("(", true).glyphs.at(0).glyph, Shape(")").glyphs.at(0).glyph);

    // Through the DC: the same text drawn with and without the flag differs, measures the same.
    SetTextColor(c.dc, 0x000000);
    const std::string s = "(!";
    const SIZE plain = Extent(s);
    SetTextAlign(c.dc, TA_RTLREADING);
    EXPECT_EQ(Extent(s).cx, plain.cx);
    ASSERT_TRUE(TextOutUtf8(c.dc, 0, 0, s.data(), static_cast<int>(s.size())));
    SetTextAlign(c.dc, TA_LEFT);
    const std::vector<std::uint32_t> rtl(c.bits, c.bits + c.w * c.h);
    Canvas other;
    HGDIOBJ hOld = SelectObject(other.dc, font);
    SetTextColor(other.dc, 0x000000);
    ASSERT_TRUE(TextOutUtf8(other.dc, 0, 0, s.data(), static_cast<int>(s.size())));
    SelectObject(other.dc, hOld);
    EXPECT_NE(rtl, std::vector<std::uint32_t>(other.bits, other.bits + other.w * other.h));
}

TEST_F(UnicodeText, ColourEmojiAreColouredAndScaledToTheLine) {
    SetTextColor(c.dc, 0x000000);
    SetBkMode(c.dc, TRANSPARENT);
    const std::string s = "\xF0\x9F\x98\x80";  // grinning face
    ASSERT_TRUE(TextOutUtf8(c.dc, 10, 10, s.data(), static_cast<int>(s.size())));
    int nColoured = 0, top = c.h, bottom = -1;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const std::uint32_t p = c.bits[y * c.w + x] & 0xFFFFFF;
            if (p == 0xFFFFFF) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (std::max({r, g, b}) - std::min({r, g, b}) > 60) ++nColoured;
        }
    EXPECT_GT(nColoured, 20);
    TEXTMETRIC tm{};
    GetTextMetrics(c.dc, &tm);
    EXPECT_LE(bottom - top + 1, tm.tmHeight + 2);
    EXPECT_GT(bottom - top + 1, tm.tmHeight / 2);
}

TEST_F(UnicodeText, JustificationWidensSpacesAndIsConsumedByOutput) {
    const std::string s = "a b c \xE6\x97\xA5";
    const int w = Extent(s).cx;
    SetTextJustification(c.dc, 9, 3);
    EXPECT_EQ(Extent(s).cx, w + 9);
    ASSERT_TRUE(TextOutUtf8(c.dc, 0, 0, s.data(), static_cast<int>(s.size())));
    SetTextJustification(c.dc, 0, 0);
    EXPECT_EQ(Extent(s).cx, w);
}

TEST_F(UnicodeText, Utf32FormsMatchUtf8) {
    const std::wstring w =
        L"Gr\u00FC\u00DF "
        L"\u65E5\u672C";
    SIZE a{}, b{};
    ASSERT_TRUE(GetTextExtentPoint32W(c.dc, w.data(), static_cast<int>(w.size()), &a));
    b = Extent("Gr\xC3\xBC\xC3\x9F \xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(a.cx, b.cx);
    EXPECT_EQ(a.cy, b.cy);
    EXPECT_TRUE(TextOutW(c.dc, 0, 0, w.data(), static_cast<int>(w.size())));
    EXPECT_FALSE(TextOutW(c.dc, 0, 0, nullptr, 3));
}

}  // namespace
