// The inline pass: walks a piece of markup without tables, places and draws its text runs and
// hands its tags to the tag actions.
#include <climits>
#include <string_view>

#include "renderer/layout_math.h"
#include "renderer/markup_renderer.h"
#include "renderer/utf8_text.h"

namespace layout = ombrex::layout;

namespace {

SIZE Extent(HDC hDC, std::string_view s, bool bUtf8) {
    if (bUtf8) return ombrex::utf8text::Extent(hDC, s);
    SIZE sz{};
    GetTextExtentPoint32(hDC, s.data(), static_cast<int>(std::min<size_t>(s.size(), INT_MAX)), &sz);
    return sz;
}

// The extent of the run when it is at most nLimit wide; otherwise that of a prefix wider than
// nLimit. Prefixes of doubling length keep the cost near that of the part that fits.
SIZE ExtentUpTo(HDC hDC, std::string_view s, int nLimit, bool bUtf8) {
    for (size_t n = 64;; n *= 2) {
        const size_t nCut = bUtf8 ? ombrex::utf8text::CharBoundary(s, n) : n;
        const SIZE sz = Extent(hDC, s.substr(0, nCut), bUtf8);
        if (nCut >= s.size() || sz.cx > nLimit) return sz;
    }
}

void Transform(std::string& s, int nTransform, bool bUtf8) {
    if (s.empty() || nTransform < 1 || nTransform > 3) return;
    if (bUtf8) {
        ombrex::utf8text::Transform(s, nTransform);
        return;
    }
    const DWORD n = static_cast<DWORD>(s.size());
    if (nTransform == 1) {
        CharUpperBuff(s.data(), n);
        return;
    }
    CharLowerBuff(s.data(), n);
    if (nTransform == 3) {
        // Per run: a run that starts inside a word still has its first letter raised.
        for (size_t i = 0; i < s.size(); ++i) {
            if ((i == 0 || s[i - 1] == ' ') && s[i] >= 'a' && s[i] <= 'z') s[i] -= 'a' - 'A';
        }
    }
}

}  // namespace

SIZE CMarkupRenderer::RenderText(const std::string& sPiece, const RECT& rc) {
    InlinePass pass;
    pass.crShadow = bEnabled ? crShadow : crDisabled;
    // Every piece applies "body" again and, when nothing inside was left open, restores the
    // style at its end.
    const std::string sMarkup = "<body>" + sPiece + "</body>";

    rcInline = rc;
    pass.nWidth = layout::Add(rc.right, -static_cast<long long>(rc.left));
    pass.pt = {rc.left, rc.top};
    pass.nFirstLine = nLine;
    pass.nWidest = 0;
    pass.pt.x = BeginLine(rc.left);
    TakeLineState(pass);

    std::string sTag;
    for (int p = 0; p < static_cast<int>(sMarkup.size());) {
        std::string sRun = GetNextRun(sMarkup, &p, sTag);
        const std::string sProps = SplitTagName(sTag);
        if (!sRun.empty()) PlaceTextRun(std::move(sRun), pass);
        if (!sTag.empty()) HandleTag(sTag, sProps, pass);
    }

    if (pass.pt.x != pass.nLineStart) {
        infoLine.bJustify = 0;
        NewLine(pass.pt, 1, &pass.nWidest);
    }
    SetTextJustification(hDC, 0, 0);

    SIZE size;
    size.cy = layout::Add(pass.pt.y, -static_cast<long long>(rc.top));
    size.cx = PieceWidth(pass.nFirstLine, pass.nWidest);
    return size;
}

void CMarkupRenderer::TakeLineState(InlinePass& pass) {
    pass.nLineStart = pass.pt.x;
    pass.nRemainSpaces = infoLine.nBreakChars;
    pass.nRemainWidth = infoLine.nWidth;
}

void CMarkupRenderer::PlaceTextRun(std::string sText, InlinePass& pass) {
    const bool bUtf8 = nTextCodePage == CP_UTF8;
    Transform(sText, styleCurrent.nTextTransform, bUtf8);
    std::string_view sRun = sText;
    const bool bWrap = nMaxWidth != 0 && pass.nWidth != 0;
    while (!sRun.empty()) {
        SetTextJustification(hDC, 0, 0);
        const int O = layout::Add(static_cast<long long>(rcInline.left) + pass.nWidth,
                                  -static_cast<long long>(pass.pt.x));
        // When wrapping, only whether the run fits matters until it does: a long run is not
        // measured beyond the space left.
        const SIZE szRun = bWrap ? ExtentUpTo(hDC, sRun, O, bUtf8) : Extent(hDC, sRun, bUtf8);
        int K = szRun.cx;
        const int J = szRun.cy;
        const int y = AlignTextY(pass.pt.y, J);

        std::string sPart;
        if (bWrap && O < K) {
            // A pen at the start of its line counts as an empty line even when alignment moved
            // it, so that a centred or right-aligned line breaks as it was measured.
            const int nFull = pass.pt.x == pass.nLineStart ? O : pass.nWidth;
            int w = O;
            size_t nConsumed = 0;
            sPart = BreakRun(sRun, nFull, &w, &nConsumed);
            sRun.remove_prefix(nConsumed);
            K = w;
        } else {
            sPart = sRun;
            sRun = {};
        }
        if (bMeasuring) {
            infoLine.nHorzAlign = styleCurrent.nHorzAlign;
            infoLine.nBreakChars = layout::Add(infoLine.nBreakChars, CountChar(sPart, ' '));
        } else if (K != 0) {
            if (pass.nRemainWidth == K && !sPart.empty() && sPart.back() == ' ') {
                // The last thing on its line: its trailing space is not drawn.
                sPart.erase(sPart.find_last_not_of(" \t\r\n") + 1);
                pass.nRemainSpaces = CountChar(sPart, ' ');
                pass.nRemainWidth = layout::Add(
                    pass.nRemainWidth, static_cast<long long>(Extent(hDC, sPart, bUtf8).cx) - K);
            }
            if (infoLine.nHorzAlign == 3 && infoLine.bJustify == 1)
                SetTextJustification(hDC,
                                     layout::Add(O, -static_cast<long long>(pass.nRemainWidth)),
                                     pass.nRemainSpaces);
            pass.nRemainWidth = layout::Add(pass.nRemainWidth, -static_cast<long long>(K));
            K = Extent(hDC, sPart, bUtf8).cx;
            AddLinkArea(pass.pt.x, y, layout::Add(pass.pt.x, K), layout::Add(y, J));
            if (bUtf8)
                TextOutUtf8(hDC, pass.pt.x, y, sPart.data(), static_cast<int>(sPart.size()));
            else
                TextOut(hDC, pass.pt.x, y, sPart.data(), static_cast<int>(sPart.size()));
            pass.nRemainSpaces -= CountChar(sPart, ' ');
            if (styleCurrent.bOverlineFont) DrawOverline(pass.pt.x, layout::Add(pass.pt.x, K), y);
        }
        pass.pt.x = layout::Add(pass.pt.x, K);

        if (!sRun.empty()) {
            infoLine.bJustify = 1;
            NewLine(pass.pt, 1, &pass.nWidest);
            TakeLineState(pass);
        }
    }
}

void CMarkupRenderer::DrawOverline(int x1, int x2, int y) {
    HPEN hPen = CreatePen(PS_SOLID, styleCurrent.nWeightFont >= 700 ? 2 : 1, styleCurrent.crText);
    if (!hPen) return;
    HGDIOBJ hOld = SelectObject(hDC, hPen);
    MoveToEx(hDC, x1, y, nullptr);
    LineTo(hDC, x2, y);
    SelectObject(hDC, hOld);
    DeleteObject(hPen);
}

void CMarkupRenderer::AddLinkArea(int nLeft, int nTop, int nRight, int nBottom) {
    if (styleCurrent.nLinkType == 0) return;
    const size_t nBytes = sizeof(LinkArea);  // the target is shared with the style record
    if (nLinkAreaBytes + nBytes > kMaxLinkAreaBytes) return;
    nLinkAreaBytes += nBytes;
    LinkArea area;
    area.rcArea = {nLeft, nTop, nRight, nBottom};
    area.nLinkType = styleCurrent.nLinkType;
    area.nLinkIndex = nLinkCounter;
    area.sLinkTarget = styleCurrent.sLinkTarget;
    arrLinks.push_back(std::move(area));
}

void CMarkupRenderer::HandleTag(const std::string& sName, const std::string& sProps,
                                InlinePass& pass) {
    styleCurrent.sTag.clear();
    std::string sStyle;
    BOOL bClosing = FALSE;
    const int nId = LookupTag(sName, sStyle, bClosing);
    styleCurrent.sTag = sStyle;
    if (nId == 0) return;

    if (!sStyle.empty()) {
        if (!PushOrPopStyle(bClosing)) return;
        if (!bClosing) ApplyStyleTag(nId, sName, sProps);
        SelectStyleFont();
        return;
    }

    // Object tags act the same in their opening and closing forms.
    switch (nId) {
        case 6:
            RenderRule(sProps, pass);
            break;
        case 7:
            RenderBreak(sProps, pass);
            break;
        case 8:
            RenderTab(sProps, pass);
            break;
        case 17:
        case 18:
        case 19:
            RenderImageTag(nId, sProps, pass);
            break;
        case 20:
            RenderString(sProps, pass);
            break;
        default:
            break;
    }
}
