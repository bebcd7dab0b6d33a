// SPDX-License-Identifier: MIT
// UTF-8 mode against Unicode's own conformance files, read where the unicode-data package puts
// them (or under $OMBREX_UNICODE_DATA): the line-break opportunities of LineBreakTest.txt, the
// grapheme clusters of GraphemeBreakTest.txt, and shaped clusters that never split a grapheme.
// Each test prints its agreement; without the files it is skipped and says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <fribidi.h>

#include <ombrex/renderer/bidi_line.h>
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

namespace {

// One line of BidiCharacterTest.txt: code points; paragraph direction (0 LTR, 1 RTL, 2 auto);
// resolved paragraph level; levels ("x" for a character rule X9 removes); visual order.
struct BidiCase {
    std::vector<char32_t> arrChars;
    int nDirection = 2;
    std::vector<int> arrLevels;
    std::vector<int> arrOrder;
};

bool ReadBidiTest(std::vector<BidiCase>* pCases) {
    std::ifstream in(DataDir() + "/../BidiCharacterTest.txt");
    if (!in) in.open("/usr/share/unicode/BidiCharacterTest.txt");
    if (!in) return false;
    std::string sLine;
    while (std::getline(in, sLine)) {
        if (sLine.empty() || sLine[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream ss(sLine);
        for (std::string f; std::getline(ss, f, ';');) fields.push_back(f);
        if (fields.size() < 5) continue;
        BidiCase c;
        std::istringstream chars(fields[0]), levels(fields[3]), order(fields[4]);
        for (std::string w; chars >> w;)
            c.arrChars.push_back(static_cast<char32_t>(std::strtoul(w.c_str(), nullptr, 16)));
        c.nDirection = std::atoi(fields[1].c_str());
        for (std::string w; levels >> w;) c.arrLevels.push_back(w == "x" ? -1 : std::atoi(w.c_str()));
        for (std::string w; order >> w;) c.arrOrder.push_back(std::atoi(w.c_str()));
        pCases->push_back(std::move(c));
    }
    return true;
}

// The visual order the line machinery gives the text cut into nPieces pieces (each a run of
// its own, as colour tags make them), every character a cluster 10 pixels wide, with the
// levels of the whole paragraph.
std::vector<int> VisualOrder(const BidiCase& c, int nPieces, size_t nFrom = 0,
                             size_t nTo = SIZE_MAX, bool bParagraphLevels = true) {
    std::string s;
    std::vector<size_t> starts;
    for (char32_t ch : c.arrChars) {
        starts.push_back(s.size());
        ombrex::AppendUtf8(s, ch);
    }
    const int nDir = c.nDirection == 2 ? -1 : c.nDirection;
    const std::vector<std::uint8_t> levels = ombrex::bidi::ParagraphLevels(s, nDir);
    ombrex::bidi::Paragraph dir = ombrex::bidi::ParagraphOf(s);
    if (c.nDirection == 0) dir = ombrex::bidi::Paragraph::kLtr;
    if (c.nDirection == 1) dir = ombrex::bidi::Paragraph::kRtl;
    if (dir == ombrex::bidi::Paragraph::kPlain) dir = ombrex::bidi::Paragraph::kLtr;
    ombrex::bidi::LineCollector line;
    const size_t nAll = c.arrChars.size();
    const size_t n = std::min(nTo, nAll);
    std::vector<size_t> cuts{nFrom};
    for (int k = 1; k < nPieces; ++k) {
        const size_t at = nFrom + (n - nFrom) * static_cast<size_t>(k) / static_cast<size_t>(nPieces);
        if (at > cuts.back() && at < n) cuts.push_back(at);
    }
    cuts.push_back(n);
    std::vector<size_t> pieceFirst;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const size_t b0 = starts[cuts[k]];
        const size_t b1 = cuts[k + 1] < nAll ? starts[cuts[k + 1]] : s.size();
        std::vector<int> ends, extents;
        for (size_t i = cuts[k]; i < cuts[k + 1]; ++i) {
            ends.push_back(static_cast<int>((i + 1 < nAll ? starts[i + 1] : s.size()) - b0));
            extents.push_back(static_cast<int>(10 * (i + 1 - cuts[k])));
        }
        line.AddText(static_cast<int>(k), std::string_view(s).substr(b0, b1 - b0),
                     std::move(ends), std::move(extents),
                     bParagraphLevels ? levels.data() + b0 : nullptr);
        pieceFirst.push_back(cuts[k]);
    }
    std::vector<ombrex::bidi::Segment> segs = line.Order(dir, false);
    std::sort(segs.begin(), segs.end(), [](const auto& a, const auto& b) {
        return a.nVisual < b.nVisual;
    });
    std::vector<int> out;
    for (const ombrex::bidi::Segment& g : segs) {
        const size_t first = pieceFirst[static_cast<size_t>(g.nPiece)];
        const size_t b0 = starts[first];
        std::vector<int> chars;
        for (size_t i = first; i < n && starts[i] - b0 < static_cast<size_t>(g.nEnd); ++i)
            if (starts[i] - b0 >= static_cast<size_t>(g.nBegin)) chars.push_back(static_cast<int>(i));
        if (g.bRtl) std::reverse(chars.begin(), chars.end());
        for (int i : chars)
            if (c.arrLevels[static_cast<size_t>(i)] >= 0) out.push_back(i);
    }
    return out;
}

// The visual order of BidiCharacterTest, through the line machinery of UTF-8 labels: the
// levels resolved over the paragraph, rules L1 and L2 over the line, for the text as one run
// and cut into runs as colour tags would cut it.
TEST(UnicodeConformance, BidiVisualOrderIsUnicodes) {
    std::vector<BidiCase> cases;
    if (!ReadBidiTest(&cases))
        GTEST_SKIP() << "no BidiCharacterTest.txt beside " << DataDir()
                     << " (Debian's unicode-data package ships it)";
    ASSERT_GT(cases.size(), 1000u);
    for (int nPieces : {1, 3}) {
        int nSame = 0, nShown = 0;
        for (const BidiCase& c : cases) {
            if (VisualOrder(c, nPieces) == c.arrOrder) {
                ++nSame;
            } else if (nShown < 5) {
                ++nShown;
                std::string s;
                for (char32_t ch : c.arrChars) {
                    char buf[12];
                    std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(ch));
                    s += buf;
                }
                std::printf("  differs (%d piece(s)): %s dir %d\n", nPieces, s.c_str(),
                            c.nDirection);
            }
        }
        const double dShare = 100.0 * nSame / static_cast<double>(cases.size());
        std::printf("BidiCharacterTest, %s: %d of %zu cases in Unicode's order (%.2f%%)\n",
                    nPieces == 1 ? "one run" : "cut in three runs", nSame, cases.size(), dShare);
        EXPECT_GE(dShare, 99.5) << nPieces;
    }
}

}  // namespace

namespace {

// UAX #9's order of a line of a paragraph (fribidi's L1 and L2 on the paragraph's levels), X9's
// removed characters left out.
std::vector<int> ReferenceLineOrder(const BidiCase& c, size_t nFrom, size_t nTo) {
    std::vector<FriBidiChar> text(c.arrChars.begin(), c.arrChars.end());
    const FriBidiStrIndex n = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    fribidi_get_bidi_types(text.data(), n, types.data());
    fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());
    FriBidiParType par = c.nDirection == 0   ? FRIBIDI_PAR_LTR
                         : c.nDirection == 1 ? FRIBIDI_PAR_RTL
                                             : FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &par,
                                            levels.data()) == 0)
        return {};  // out of memory: no order to compare
    std::vector<FriBidiStrIndex> map(text.size());
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<FriBidiStrIndex>(i);
    if (fribidi_reorder_line(0, types.data(), static_cast<FriBidiStrIndex>(nTo - nFrom),
                             static_cast<FriBidiStrIndex>(nFrom), par, levels.data(), nullptr,
                             map.data()) == 0)
        return {};
    std::vector<int> out;
    for (size_t i = nFrom; i < nTo; ++i)
        if (c.arrLevels[static_cast<size_t>(map[i])] >= 0) out.push_back(map[i]);
    return out;
}

// A paragraph wrapped in two lines: each line is ordered from the paragraph's levels, with L1
// at its own end, as UAX #9 orders it; the line's text alone would not give that order.
TEST(UnicodeConformance, WrappedLinesAreOrderedFromTheParagraph) {
    std::vector<BidiCase> cases;
    if (!ReadBidiTest(&cases))
        GTEST_SKIP() << "no BidiCharacterTest.txt (Debian's unicode-data package ships it)";
    for (bool bParagraph : {true, false}) {
        int nSame = 0, nLines = 0;
        for (const BidiCase& c : cases) {
            const size_t n = c.arrChars.size();
            if (n < 4) continue;
            for (auto [from, to] : {std::pair<size_t, size_t>{0, n / 2}, {n / 2, n}}) {
                ++nLines;
                if (VisualOrder(c, 2, from, to, bParagraph) == ReferenceLineOrder(c, from, to))
                    ++nSame;
            }
        }
        const double dShare = 100.0 * nSame / static_cast<double>(nLines);
        std::printf("BidiCharacterTest wrapped in two lines, levels %s: %d of %d lines in "
                    "UAX #9's order (%.2f%%)\n",
                    bParagraph ? "of the paragraph" : "of each line alone (as before)", nSame,
                    nLines, dShare);
        if (bParagraph) {
            EXPECT_GE(dShare, 99.5);
        }
    }
}

}  // namespace
