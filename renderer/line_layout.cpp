// Line machinery of the inline pass: line records, vertical placement of runs and objects,
// tab stops, splitting a run at a break character, and the width of a laid-out piece.
#include <algorithm>

#include "renderer/layout_math.h"
#include "renderer/markup_renderer.h"

namespace layout = ombrex::layout;

namespace {

constexpr const char* kBreakChars = " -.,!:;)}]?";

int TextWidth(HDC hDC, const std::string& s, int nBytes) {
    SIZE sz{};
    GetTextExtentPoint32(hDC, s.data(), nBytes, &sz);
    return sz.cx;
}

std::string TrimRight(std::string s) {
    s.erase(s.find_last_not_of(" \t\r\n") + 1);
    return s;
}

std::string TrimLeft(const std::string& s) {
    const size_t k = s.find_first_not_of(" \t\r\n");
    return k == std::string::npos ? std::string() : s.substr(k);
}

}  // namespace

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
    if (infoLine.nHorzAlign == 3 && infoLine.bJustify == 1)
        SetTextJustification(hDC, layout::Add(nAvail, -static_cast<long long>(infoLine.nWidth)),
                             infoLine.nBreakChars);
    else
        SetTextJustification(hDC, 0, 0);
    switch (infoLine.nHorzAlign) {
        case 1:
            return layout::Add(rcInline.left,
                               (static_cast<long long>(nAvail) - infoLine.nWidth) / 2);
        case 2:
            return layout::Add(rcInline.left, static_cast<long long>(nAvail) - infoLine.nWidth);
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
        if (nLine >= 0 && nLine < static_cast<int>(arrLines.size())) arrLines[nLine] = infoLine;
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
        case 1:
            return layout::Add(y, (h - tmCurrent.tmHeight) / 2);
        case 2:
            return layout::Add(y, h - nAscent);
        case 3:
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
        case 1:
            return layout::Add(y, (nLineHeight - h) / 2);
        case 2:
            return layout::Add(y, nLineHeight - h);
        case 3:
            return layout::Add(y, nLineHeight - infoLine.nDescent - h);
        default:
            return y;
    }
}

void CMarkupRenderer::AdvanceTab(int* px, int nCount) {
    if (nCount == 0) nCount = 1;
    if (nTabSize <= 0) return;
    const long long d = (static_cast<long long>(*px) - rcInline.left) % nTabSize;
    long long x = *px;
    if (d != 0) {
        x += nTabSize - d;
        --nCount;
    }
    *px = layout::Clamp(x + static_cast<long long>(layout::Mul(nCount, nTabSize)));
}

// Prefix widths only grow with the prefix (whole-pixel advances, no kerning), so the first
// prefix that overflows is found by bisection; this gives the same split as trying the
// candidates in order, without measuring a prefix per byte.
std::string CMarkupRenderer::BreakText(std::string& sRun, int nFullWidth, int* pnWidth) {
    const int nLen = static_cast<int>(sRun.size());
    int nLast = 0;
    if (*pnWidth >= 0) {
        // Candidate prefix lengths: each break character after the first byte, then the run.
        std::vector<int> arrCand;
        for (int i = 0;;) {
            int k = i + 1;
            if (!FindAnyOf(sRun, &k, kBreakChars)) {
                arrCand.push_back(nLen);
                break;
            }
            arrCand.push_back(k);
            i = k;
        }
        int lo = 0, hi = static_cast<int>(arrCand.size()) - 1;  // first candidate that overflows
        if (TextWidth(hDC, sRun, arrCand[hi]) <= *pnWidth) {
            lo = hi;  // nothing overflows: the loop would stop on the last candidate
        } else {
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                if (TextWidth(hDC, sRun, arrCand[mid]) > *pnWidth)
                    hi = mid;
                else
                    lo = mid + 1;
            }
        }
        nLast = lo > 0 ? arrCand[lo - 1] : 0;
        if (nLast >= nLen) nLast = 0;
    }

    if (nLast != 0) {
        std::string sHead = TrimRight(sRun.substr(0, static_cast<size_t>(nLast) + 1));
        sRun = TrimLeft(sRun.substr(static_cast<size_t>(nLast) + 1));
        *pnWidth = TextWidth(hDC, sHead, static_cast<int>(sHead.size()));
        return sHead;
    }

    if (*pnWidth != nFullWidth) {
        // The pen is not at the start of the line: the run goes whole to the next line.
        *pnWidth = 0;
        return std::string();
    }

    // Cut between bytes: the longest prefix that fits, at least one byte.
    int lo = 1, hi = nLen;  // first j in [1, nLen) whose j + 1 bytes overflow, or nLen
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (TextWidth(hDC, sRun, mid + 1) > *pnWidth)
            hi = mid;
        else
            lo = mid + 1;
    }
    std::string sHead;
    if (lo < nLen) {
        sHead = sRun.substr(0, static_cast<size_t>(lo));
        sRun.erase(0, static_cast<size_t>(lo));
    } else {
        sHead.swap(sRun);
    }
    *pnWidth = TextWidth(hDC, sHead, static_cast<int>(sHead.size()));
    return sHead;
}

int CMarkupRenderer::PieceWidth(int nFirstLine, int nWidest) const {
    int nWidth = nWidest;
    const int nEnd = std::min(nLine, static_cast<int>(arrLines.size()));
    for (int i = std::max(nFirstLine, 0); i < nEnd; ++i) {
        const LineInfo& li = arrLines[i];
        if (li.nPercent == 0) continue;
        const int w = layout::Add(li.nWidth, layout::MulDiv(li.nPercent, nWidth, 100));
        if (w >= nWidth) nWidth = w;
    }
    return nWidth;
}
