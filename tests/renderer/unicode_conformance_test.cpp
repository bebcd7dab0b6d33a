// SPDX-License-Identifier: MIT
// UTF-8 mode against Unicode's own conformance files, read where the unicode-data package puts
// them (or under $OMBREX_UNICODE_DATA): the line-break opportunities of LineBreakTest.txt, the
// grapheme clusters of GraphemeBreakTest.txt, and shaped clusters that never split a grapheme.
// Each test prints its agreement; without the files it is skipped and says why.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/utf8_text.h>
#include <ombrex/win32.h>

namespace {

// One line of a break test: the text, and for each character boundary after the first
// character (in bytes) whether the file says there is a break.
struct BreakCase {
    std::string sText;
    std::vector<size_t> arrBoundaries;  // byte offsets of the boundaries between characters
    std::vector<bool> arrBreaks;
    std::string sLine;
};

std::string DataDir() {
    const char* sz = std::getenv("OMBREX_UNICODE_DATA");
    return sz && *sz ? sz : "/usr/share/unicode/auxiliary";
}

// Reads "÷ 0061 × 0308 ÷ 0020 ÷ # ..." lines; false when the file is missing.
bool ReadBreakTest(const std::string& sName, std::vector<BreakCase>* pCases) {
    std::ifstream in(DataDir() + "/" + sName);
    if (!in) return false;
    std::string sLine;
    while (std::getline(in, sLine)) {
        const std::string sBody = sLine.substr(0, sLine.find('#'));
        std::istringstream words(sBody);
        BreakCase c;
        c.sLine = sLine;
        std::string w;
        bool bFirst = true;
        while (words >> w) {
            if (w == "\xC3\xB7" || w == "\xC3\x97") {  // ÷ or ×
                if (!bFirst && !c.sText.empty()) {
                    c.arrBoundaries.push_back(c.sText.size());
                    c.arrBreaks.push_back(w == "\xC3\xB7");
                }
                bFirst = false;
                continue;
            }
            ombrex::AppendUtf8(c.sText, static_cast<char32_t>(std::strtoul(w.c_str(), nullptr, 16)));
        }
        if (c.sText.empty()) continue;
        // The last boundary is the end of the text: always a break, and not one to check.
        c.arrBoundaries.pop_back();
        c.arrBreaks.pop_back();
        pCases->push_back(std::move(c));
    }
    return true;
}

std::string Hex(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        const char32_t c = ombrex::DecodeUtf8(s.data() + i, s.size() - i, &n);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
        out += buf;
        i += n;
    }
    return out;
}

TEST(UnicodeConformance, LineBreakOpportunitiesAreUnicodes) {
    std::vector<BreakCase> cases;
    if (!ReadBreakTest("LineBreakTest.txt", &cases))
        GTEST_SKIP() << "no " << DataDir()
                     << "/LineBreakTest.txt (Debian's unicode-data package ships it)";
    ASSERT_GT(cases.size(), 1000u);
    long long nSame = 0, nAll = 0;
    int nShown = 0;
    for (const BreakCase& c : cases) {
        const std::vector<char> brks = ombrex::utf8text::LineBreaks(c.sText);
        for (size_t i = 0; i < c.arrBoundaries.size(); ++i) {
            const bool bOurs = brks[c.arrBoundaries[i] - 1] != ombrex::utf8text::kNoBreak;
            ++nAll;
            if (bOurs == c.arrBreaks[i]) {
                ++nSame;
            } else if (nShown < 10) {
                ++nShown;
                std::printf("  differs at boundary %zu of %s\n", i + 1, c.sLine.c_str());
            }
        }
    }
    const double dShare = 100.0 * static_cast<double>(nSame) / static_cast<double>(nAll);
    std::printf("LineBreakTest: %lld of %lld break opportunities agree (%.2f%%), %zu texts\n",
                nSame, nAll, dShare, cases.size());
    EXPECT_GE(dShare, 99.5);
}

TEST(UnicodeConformance, GraphemeClustersAreUnicodes) {
    std::vector<BreakCase> cases;
    if (!ReadBreakTest("GraphemeBreakTest.txt", &cases))
        GTEST_SKIP() << "no " << DataDir()
                     << "/GraphemeBreakTest.txt (Debian's unicode-data package ships it)";
    ASSERT_GT(cases.size(), 100u);
    long long nSame = 0, nAll = 0;
    for (const BreakCase& c : cases) {
        const std::vector<std::uint8_t> starts = ombrex::utf8text::GraphemeStarts(c.sText);
        for (size_t i = 0; i < c.arrBoundaries.size(); ++i) {
            ++nAll;
            if ((starts[c.arrBoundaries[i]] != 0) == c.arrBreaks[i])
                ++nSame;
            else
                ADD_FAILURE() << c.sLine;
        }
    }
    std::printf("GraphemeBreakTest: %lld of %lld boundaries agree (%.2f%%), %zu texts\n", nSame,
                nAll, 100.0 * static_cast<double>(nSame) / static_cast<double>(nAll),
                cases.size());
}

// The clusters the drawing layer shapes (what breaking, cutting and hit tests use) never end
// inside a grapheme cluster of the file, whatever the font makes of the characters.
TEST(UnicodeConformance, ShapedClustersNeverSplitAGrapheme) {
    std::vector<BreakCase> cases;
    if (!ReadBreakTest("GraphemeBreakTest.txt", &cases))
        GTEST_SKIP() << "no " << DataDir()
                     << "/GraphemeBreakTest.txt (Debian's unicode-data package ships it)";
    HDC hDC = CreateCompatibleDC(nullptr);
    LOGFONT lf{};
    lf.lfHeight = 16;
    lf.lfWeight = 400;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", "DejaVu Sans");
    HFONT hFont = CreateFontIndirect(&lf);
    HGDIOBJ hOld = SelectObject(hDC, hFont);
    int nTexts = 0;
    for (const BreakCase& c : cases) {
        std::vector<bool> bBoundary(c.sText.size() + 1, false);
        bBoundary[c.sText.size()] = true;
        for (size_t i = 0; i < c.arrBoundaries.size(); ++i)
            if (c.arrBreaks[i]) bBoundary[c.arrBoundaries[i]] = true;
        const int n = static_cast<int>(c.sText.size());
        std::vector<int> ends(c.sText.size());
        const int k = GetTextClustersUtf8(hDC, c.sText.data(), n, ends.data(), nullptr, n);
        ASSERT_GT(k, 0) << c.sLine;
        EXPECT_EQ(ends[static_cast<size_t>(k - 1)], n) << c.sLine;
        for (int i = 0; i < k; ++i)
            EXPECT_TRUE(bBoundary[static_cast<size_t>(ends[static_cast<size_t>(i)])])
                << "a cluster ends inside a grapheme: " << Hex(c.sText) << "  " << c.sLine;
        ++nTexts;
    }
    std::printf("GraphemeBreakTest: the shaped clusters of %d texts keep their graphemes whole\n",
                nTexts);
    SelectObject(hDC, hOld);
    DeleteObject(hFont);
    DeleteDC(hDC);
}

}  // namespace
