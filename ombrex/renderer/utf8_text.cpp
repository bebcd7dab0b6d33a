// SPDX-License-Identifier: MIT
// Text runs in UTF-8 mode: extents through the shaped text path, breaks by the Unicode
// line-breaking rules (ICU's line break iterator) at cluster ends, and case transforms by
// Unicode rules.
#include <ombrex/renderer/utf8_text.h>

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <climits>
#include <vector>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/text_memo.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::utf8text {
namespace {

// Case mapping by Unicode rules, whatever the program's locale.
locale_t UnicodeLocale() {
    static locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return l;
    }();
    return loc;
}

char32_t Upper(char32_t c) {
    locale_t l = UnicodeLocale();
    return l ? static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), l))
             : (c >= 'a' && c <= 'z' ? c - 32 : c);
}

char32_t Lower(char32_t c) {
    locale_t l = UnicodeLocale();
    return l ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), l))
             : (c >= 'A' && c <= 'Z' ? c + 32 : c);
}

}  // namespace

SIZE Extent(HDC hDC, std::string_view s) {
    SIZE sz{};
    GetTextExtentPointUtf8(hDC, s.data(), static_cast<int>(std::min<size_t>(s.size(), INT_MAX)),
                           &sz);
    return sz;
}

size_t CharBoundary(std::string_view s, size_t n) {
    if (n >= s.size()) return n;
    // Back over continuation bytes, at most three: a longer run of them is ill-formed text,
    // which reads as one U+FFFD per byte anyway.
    for (int i = 0; i < 3 && n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80; ++i) --n;
    return n;
}

void Transform(std::string& s, int nTransform) {
    std::string out;
    out.reserve(s.size() + 8);
    bool bWordStart = true;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        char32_t c = DecodeUtf8(s.data() + i, s.size() - i, &n);
        i += n;
        if (nTransform == kTransformUpper) {
            if (c == 0xDF) {  // sharp s has no single capital in common use: "SS"
                out += "SS";
                continue;
            }
            c = Upper(c);
        } else {
            c = Lower(c);
            if (nTransform == kTransformCapitalize && bWordStart) c = Upper(c);
        }
        bWordStart = c == ' ';
        AppendUtf8(out, c);
    }
    s.swap(out);
}

}  // namespace ombrex::utf8text

namespace ombrex::win32 {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

}  // namespace ombrex::win32

// Break opportunities depend on the text alone; the passes and repaints of a label ask for the
// same texts again, so the answers of this thread's recent texts are kept.
const std::vector<char>& ombrex::utf8text::LineBreaks(std::string_view s) {
    static thread_local TextMemo<std::vector<char>> memo(1024);
    return memo.Get(s, [&](std::vector<char>& brks) { ombrex::FindLineBreaksUtf8(s, brks); });
}

const std::vector<std::uint8_t>& ombrex::utf8text::GraphemeStarts(std::string_view s) {
    static thread_local TextMemo<std::vector<std::uint8_t>> memo(256);
    return memo.Get(s, [&](std::vector<std::uint8_t>& starts) {
        ombrex::FindGraphemeStartsUtf8(s, starts);
    });
}

namespace ombrex::win32 {

// Break opportunities come from the Unicode rules (spaces, hyphens, between ideographs, never
// before closing punctuation, after a soft hyphen), for flow text those of the piece's whole
// text, across its tags; they are used only at cluster ends, so no break ever splits a character
// or a shaped cluster. Only the part of the run that can reach the end of the line is analysed:
// prefixes of doubling length until one is too wide.
std::string_view CMarkupRenderer::BreakRunUtf8(std::string_view run, int nFullWidth, int* pnWidth,
                                               size_t* pnConsumed) {
    const size_t nLen = run.size();
    const int nAvail = *pnWidth;
    auto width = [&](std::string_view s) { return s.empty() ? 0 : TextExtent(s).cx; };

    size_t nWindow = nLen;
    for (size_t n = 256; n < nLen; n *= 2) {
        const size_t nCut = ombrex::utf8text::CharBoundary(run, n);
        if (width(run.substr(0, nCut)) > nAvail) {
            nWindow = nCut;
            break;
        }
    }
    // A few more characters so that the break after the last fitting one is known.
    const size_t nLook = ombrex::utf8text::CharBoundary(run, std::min(nLen, nWindow + 16));
    const std::string_view w = run.substr(0, nLook);

    std::vector<int> arrEnds(w.size()), arrExtents(w.size());
    const int nClusters = TextClusters(w, arrEnds.data(), arrExtents.data(),
                                       static_cast<int>(w.size()));
    // Flow text knows its breaks at the run's end too; other text only inside what was read.
    char cProbe = 0;
    const bool bFlow = FlowBreakAfter(run, 1, &cProbe);
    const std::vector<char>* pBreaks = bFlow ? nullptr : &ombrex::utf8text::LineBreaks(w);
    auto breakAfter = [&](size_t e) {
        if (!bFlow) return e < w.size() && (*pBreaks)[e - 1] != ombrex::utf8text::kNoBreak;
        char b = ombrex::utf8text::kNoBreak;
        return e <= w.size() && FlowBreakAfter(run, e, &b) && b != ombrex::utf8text::kNoBreak;
    };

    // Candidates in order; a candidate's fit is the width of the text before it without its
    // trailing white space: the extent of the last cluster that ends on something else.
    size_t nBest = 0, nBestHead = 0;
    if (nAvail >= 0) {
        size_t nInk = 0;  // end of the last cluster that is not white space
        int xInk = 0;     // and the extent up to it
        for (int i = 0; i < nClusters; ++i) {
            const size_t e = static_cast<size_t>(arrEnds[i]);
            if (e > w.size() || (!bFlow && e >= w.size())) break;  // past what was read
            if (!IsSpace(w[e - 1])) {
                nInk = e;
                xInk = arrExtents[i];
            }
            if (!breakAfter(e)) continue;
            if (xInk > nAvail) break;
            if (nInk > 0) {
                nBest = e;
                nBestHead = nInk;
            }
        }
    }
    auto skipBlanks = [&](size_t n) {
        while (n < nLen && IsSpace(run[n])) ++n;
        return n;
    };
    if (nBest != 0) {
        *pnConsumed = skipBlanks(nBest);
        std::string_view head = run.substr(0, nBestHead);
        if (head.size() >= 2 && head.substr(head.size() - 2) == "\xC2\xAD") {
            // A line broken at a soft hyphen shows a hyphen there.
            sBrokenHead.assign(head.substr(0, head.size() - 2));
            sBrokenHead += '-';
            head = sBrokenHead;
        }
        *pnWidth = width(head);
        return head;
    }
    if (nAvail != nFullWidth) {
        // The pen is not at the start of the line: the run goes whole to the next line.
        *pnWidth = 0;
        *pnConsumed = 0;
        return {};
    }
    // Cut between clusters: the longest prefix that fits, at least one cluster. The blanks at
    // the cut end this line and begin no other.
    size_t nFirstChar = std::min<size_t>(1, nLen);
    if (nLen > 0) ombrex::DecodeUtf8(run.data(), nLen, &nFirstChar);
    size_t nHead = nClusters > 0 ? std::min(static_cast<size_t>(arrEnds[0]), nLen) : nFirstChar;
    for (int i = 1; i < nClusters; ++i) {
        if (arrExtents[i] > nAvail || static_cast<size_t>(arrEnds[i]) > nLen) break;
        nHead = static_cast<size_t>(arrEnds[i]);
    }
    if (nHead == 0) nHead = nFirstChar;
    *pnConsumed = skipBlanks(nHead);
    size_t nKept = nHead;
    while (nKept > 0 && IsSpace(run[nKept - 1])) --nKept;
    if (nKept == 0) nKept = nHead;
    const std::string_view head = run.substr(0, nKept);
    *pnWidth = width(head);
    return head;
}

}  // namespace ombrex::win32
