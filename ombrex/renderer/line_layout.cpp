// SPDX-License-Identifier: MIT
// Line machinery of the inline pass: line records, vertical placement of runs and objects,
// tab stops, splitting a run at a break character, and the width of a laid-out piece.
#include <algorithm>
#include <climits>

#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/text_runs.h>
#include <ombrex/renderer/utf8_text.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace layout = ombrex::layout;
using ombrex::markup::IsBlank;

SIZE CMarkupRenderer::TextExtent(std::string_view s) {
    SIZE sz{};
    const int n = static_cast<int>(std::min<size_t>(s.size(), INT_MAX));
    ++work.nExtents;
    work.nExtentBytes += n;
    if (nTextCodePage == CP_UTF8) {
        TEXTRUNUTF8 run{};
        int nStart = 0;
        if (FlowRunOf(s.substr(0, n), &run, &nStart)) {
            GetTextExtentPointRunUtf8(hDC, &run, nStart, n, &sz);
            return sz;
        }
        return ombrex::utf8text::Extent(hDC, s.substr(0, n));
    }
    GetTextExtentPoint32(hDC, s.data(), n, &sz);
    return sz;
}

size_t CMarkupRenderer::PrefixWidths(std::string_view s, int nMax, size_t* pnKnown) {
    const int n = static_cast<int>(std::min<size_t>(s.size(), INT_MAX));
    ++work.nExtents;
    work.nExtentBytes += n;
    if (arrPrefixWidths.size() < static_cast<size_t>(n)) arrPrefixWidths.resize(n);
    int nFit = 0;
    if (!GetTextExtentExPoint(hDC, s.data(), n, nMax, &nFit, arrPrefixWidths.data(), nullptr)) {
        // As TextExtent: a text that cannot be measured is no width, and so fits.
        *pnKnown = 0;
        return static_cast<size_t>(n);
    }
    *pnKnown = static_cast<size_t>(n);
    return static_cast<size_t>(nFit);
}

int CMarkupRenderer::BeginLine(int x) {
    if (bMeasuring) {
        infoLine.nHorzAlign = styleCurrent.nHorzAlign;
        infoLine.nPercent = 0;
        infoLine.nDescent = 0;
        infoLine.nHeight = 0;
        infoLine.nWidth = 0;
        infoLine.nBreakChars = 0;
        arrLines.push_back(infoLine);
        return x;
    }
    infoLine =
        nLine >= 0 && nLine < static_cast<int>(arrLines.size()) ? arrLines[nLine] : LineInfo{};
    const int nAvail = rcInline.right - rcInline.left;
    if (infoLine.nPercent != 0)
        infoLine.nWidth =
            layout::Add(infoLine.nWidth, layout::MulDiv(nAvail, infoLine.nPercent, 100));
    // Justification only widens: a line wider than the rectangle keeps its natural spacing.
    if (infoLine.nHorzAlign == kAlignJustify && infoLine.bJustify == 1)
        SetTextJustification(
            hDC, std::max(0, layout::Add(nAvail, -static_cast<long long>(infoLine.nWidth))),
            infoLine.nBreakChars);
    else
        SetTextJustification(hDC, 0, 0);
    // A line wider than the rectangle starts at its left edge whatever its alignment, as it
    // does when measured, instead of running out on the left.
    const long long nFree =
        std::max<long long>(0, static_cast<long long>(nAvail) - infoLine.nWidth);
    switch (infoLine.nHorzAlign) {
        case kAlignCenter:
            return layout::Add(rcInline.left, nFree / 2);
        case kAlignRight:
            return layout::Add(rcInline.left, nFree);
        default:
            return x;
    }
}

void CMarkupRenderer::NewLine(POINT& pt, int nLines, int* pnMaxWidth) {
    if (nLines <= 0) nLines = 1;
    if (bMeasuring) {
        if (infoLine.nHeight == 0) infoLine.nHeight = tmCurrent.tmHeight;
        const int nLineWidth = layout::Add(pt.x, -static_cast<long long>(rcInline.left));
        *pnMaxWidth = std::max(*pnMaxWidth, nLineWidth);
        infoLine.nWidth = nLineWidth;
        infoLine.nHeight = layout::Add(infoLine.nHeight, infoLine.nDescent);
        if (nLine >= 0 && nLine < static_cast<int>(arrLines.size()))
            arrLines.Set(static_cast<std::size_t>(nLine), infoLine);
    }
    ++nLine;
    pt.y = layout::Add(pt.y, layout::Mul(nLines, infoLine.nHeight));
    pt.x = BeginLine(rcInline.left);
}

int CMarkupRenderer::AlignTextY(int y, int cy) {
    const int nAscent = tmCurrent.tmAscent;
    if (bMeasuring) {
        infoLine.nDescent = std::max(infoLine.nDescent, cy - nAscent);
        infoLine.nHeight = std::max(infoLine.nHeight, nAscent);
        return y;
    }
    const long long h = infoLine.nHeight;
    switch (styleCurrent.nVertAlign) {
        case kAlignMiddle:
            return layout::Add(y, (h - tmCurrent.tmHeight) / 2);
        case kAlignBottom:
            return layout::Add(y, h - nAscent);
        case kAlignBaseline:
            return layout::Add(y, h - nAscent - infoLine.nDescent);
        default:
            return y;
    }
}

int CMarkupRenderer::AlignObjectY(int y, int h) {
    if (bMeasuring) {
        infoLine.nHeight = std::max(infoLine.nHeight, h);
        return y;
    }
    const long long nLineHeight = infoLine.nHeight;
    switch (styleCurrent.nVertAlign) {
        case kAlignMiddle:
            return layout::Add(y, (nLineHeight - h) / 2);
        case kAlignBottom:
            return layout::Add(y, nLineHeight - h);
        case kAlignBaseline:
            return layout::Add(y, nLineHeight - infoLine.nDescent - h);
        default:
            return y;
    }
}

void CMarkupRenderer::AdvanceTab(int* px, int nCount) {
    const long long nOffset = static_cast<long long>(*px) - rcInline.left;
    *px = layout::Clamp(rcInline.left + TabStopAfter(nOffset, nCount, nTabSize));
}

long long CMarkupRenderer::TabStopAfter(long long nOffset, int nCount, int nTabSize) {
    if (nCount == 0) nCount = 1;
    if (nTabSize <= 0) return nOffset;
    const long long d = nOffset % nTabSize;
    if (d != 0) {
        nOffset += nTabSize - d;
        --nCount;
    }
    return nOffset + layout::Mul(nCount, nTabSize);
}

// Prefix widths only grow with the prefix (whole-pixel advances, no kerning), so the candidates
// that fit are exactly those shorter than the first prefix that overflows. That bound is found by
// measuring prefixes of doubling length, each in one call that also yields the width of every
// shorter prefix, so a break costs about as much as the part that fits, however long the run;
// the result is the split of trying the candidates in order.
std::string_view CMarkupRenderer::BreakRun(std::string_view run, int nFullWidth, int* pnWidth,
                                           size_t* pnConsumed) {
    if (nTextCodePage == CP_UTF8) return BreakRunUtf8(run, nFullWidth, pnWidth, pnConsumed);
    const size_t nLen = run.size();
    auto width = [&](size_t n) { return n == 0 ? 0 : TextExtent(run.substr(0, n)).cx; };

    // nBound: the shortest prefix wider than *pnWidth, or nLen + 1 when the whole run fits.
    size_t nBound = nLen + 1;
    size_t nKnown = 0;  // prefixes of up to this many bytes have their widths in arrPrefixWidths
    if (*pnWidth < 0) {
        nBound = 0;
    } else {
        for (size_t n = 64;; n *= 2) {
            const size_t nCut = std::min(n, nLen);
            const size_t nFit = PrefixWidths(run.substr(0, nCut), *pnWidth, &nKnown);
            if (nFit < nCut) {
                nBound = nFit + 1;
                break;
            }
            if (nCut == nLen) break;
        }
    }
    auto known = [&](size_t n) {
        return n == 0 ? 0 : n <= nKnown ? arrPrefixWidths[n - 1] : width(n);
    };

    // The last break character (after the first byte) whose prefix fits.
    size_t nLast = 0;
    if (*pnWidth >= 0) {
        for (size_t k = std::min(nBound, nLen); k-- > 1;) {
            if (ombrex::markup::IsBreakChar(run[k])) {
                nLast = k;
                break;
            }
        }
    }

    if (nLast != 0) {
        std::string_view head = run.substr(0, nLast + 1);
        head = ombrex::markup::TrimTrailingBlanks(head);
        size_t nNext = nLast + 1;
        while (nNext < nLen && IsBlank(run[nNext])) ++nNext;
        *pnConsumed = nNext;
        *pnWidth = known(head.size());
        return head;
    }

    if (*pnWidth != nFullWidth) {
        // The pen is not at the start of the line: the run goes whole to the next line.
        *pnWidth = 0;
        *pnConsumed = 0;
        return {};
    }

    // Cut between bytes: the longest prefix that fits, at least one byte.
    const size_t j = std::max<size_t>(1, nBound == 0 ? 0 : nBound - 1);
    const size_t nHead = std::min(j, nLen);
    *pnConsumed = nHead;
    *pnWidth = known(nHead);
    return run.substr(0, nHead);
}

std::string CMarkupRenderer::BreakText(std::string& sRun, int nFullWidth, int* pnWidth) {
    size_t nConsumed = 0;
    std::string sHead(BreakRun(sRun, nFullWidth, pnWidth, &nConsumed));
    sRun.erase(0, nConsumed);
    return sHead;
}

int CMarkupRenderer::PieceWidth(int nFirstLine, int nWidest) const {
    int nWidth = nWidest;
    const int nEnd = std::min(nLine, static_cast<int>(arrLines.size()));
    for (int i = std::max(nFirstLine, 0); i < nEnd; ++i) {
        const LineInfo li = arrLines[i];
        if (li.nPercent == 0) continue;
        const int w = layout::Add(li.nWidth, layout::MulDiv(li.nPercent, nWidth, 100));
        if (w >= nWidth) nWidth = w;
    }
    return nWidth;
}

}  // namespace ombrex::win32
