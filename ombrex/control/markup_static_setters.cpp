// SPDX-License-Identifier: MIT
// CMarkupStatic: the content setters, which compose markup or style entries, and the look
// setters of margins, alignment, wrapping, colours and background.
#include <cstring>

#include <ombrex/control/format_text.h>
#include <ombrex/control/markup_static.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

using ombrex::control::FormatText;

namespace {
constexpr COLORREF kNoColor = 0xFFFFFFFF;
}  // namespace

// ---- Content setters ---------------------------------------------------------------------

void CMarkupStatic::SetIcon(int nID, const SIZE* szSize) {
    KillAnimationTimer();
    szImage = szSize ? *szSize : SIZE{-1, -1};
    sImageTag = FormatText("<icon idres=%d>", nID);
    bImageMode = 1;
    SetImageSize(nImageWidthPercent, nImageHeightPercent);
}

void CMarkupStatic::SetBitmap(int nID, COLORREF crMaskColor) {
    KillAnimationTimer();
    szImage = SIZE{-1, -1};
    if (crMaskColor == kNoColor)
        sImageTag = FormatText("<bmp idres=%d>", nID);
    else
        sImageTag = FormatText("<bmp idres=%d mask=0x%06X>", nID, unsigned{crMaskColor});
    bImageMode = 1;
    SetImageSize(nImageWidthPercent, nImageHeightPercent);
}

void CMarkupStatic::SetImageList(int nID, int nIndex, const SIZE* szSize, COLORREF crMaskColor) {
    KillAnimationTimer();
    // A size given here is the frame size of the strip, written as cx and cy: never a
    // natural size.
    szImage = SIZE{-1, -1};
    const unsigned crMask = crMaskColor;
    if (!szSize) {
        if (crMaskColor == kNoColor)
            sImageTag = FormatText("<ilst index=%d idres=%d>", nIndex, nID);
        else
            sImageTag = FormatText("<ilst index=%d idres=%d mask=0x%06X>", nIndex, nID, crMask);
    } else {
        const int cx = szSize->cx, cy = szSize->cy;
        if (crMaskColor == kNoColor)
            sImageTag = FormatText("<ilst index=%d idres=%d cx=%d, cy=%d>", nIndex, nID, cx, cy);
        else
            sImageTag = FormatText("<ilst index=%d idres=%d mask=0x%06X cx=%d, cy=%d>", nIndex, nID,
                                   crMask, cx, cy);
    }
    bImageMode = 1;
    SetImageSize(nImageWidthPercent, nImageHeightPercent);
}

void CMarkupStatic::SetAnimation(int nID, const SIZE* szSize, COLORREF crMaskColor) {
    // Keeps a running timer going and starts one when a period is stored.
    SetFrameRate(nFrameRate);
    szImage = SIZE{-1, -1};
    const unsigned crMask = crMaskColor;
    if (!szSize) {
        if (crMaskColor == kNoColor)
            sImageTag = FormatText("<ilst index=0 idres=%d speed=1>", nID);
        else
            sImageTag = FormatText("<ilst index=0 idres=%d mask=0x%06X speed=1>", nID, crMask);
    } else {
        const int cx = szSize->cx, cy = szSize->cy;
        if (crMaskColor == kNoColor)
            sImageTag = FormatText("<ilst index=0 idres=%d cx=%d, cy=%d speed=1>", nID, cx, cy);
        else
            sImageTag = FormatText("<ilst index=0 idres=%d mask=0x%06X cx=%d, cy=%d speed=1>", nID,
                                   crMask, cx, cy);
    }
    bImageMode = 1;
    SetImageSize(nImageWidthPercent, nImageHeightPercent);
}

void CMarkupStatic::SetFrameRate(UINT nNewFrameRate) {
    if (nNewFrameRate == nFrameRate && nTimerId != 0) return;
    KillAnimationTimer();
    nFrameRate = nNewFrameRate;
    // Before the window exists only the period is kept; SetAnimation starts it later.
    if (nFrameRate != 0 && ::IsWindow(m_hWnd))
        nTimerId = ::SetTimer(m_hWnd, kAnimationTimerId, nFrameRate, nullptr);
}

void CMarkupStatic::KillAnimationTimer() {
    if (nTimerId == 0) return;
    if (::IsWindow(m_hWnd)) ::KillTimer(m_hWnd, kAnimationTimerId);
    nTimerId = 0;
}

void CMarkupStatic::SetHyperlink(const std::string& sCaption, const std::string& sURL, BOOL bMsg) {
    KillAnimationTimer();
    // <a href="%s">%s</a> or <a msg="%s">%s</a>, target first; nothing is escaped.
    const std::string s =
        std::string(bMsg ? "<a msg=\"" : "<a href=\"") + sURL + "\">" + sCaption + "</a>";
    bImageMode = 0;
    SetMarkup(s);
}

void CMarkupStatic::SetImageSize(int nWidthPercent, int nHeightPercent) {
    nImageWidthPercent = nWidthPercent;
    nImageHeightPercent = nHeightPercent;
    if (!bImageMode) return;

    RECT rc{};
    if (::IsWindow(m_hWnd)) ::GetClientRect(m_hWnd, &rc);
    std::string s = sImageTag.substr(0, sImageTag.empty() ? 0 : sImageTag.size() - 1);
    const bool bNatural = szImage.cx >= 0;

    if (nWidthPercent == 0)
        s += FormatText(" width=%d", rc.right - 2 * nMarginX - rc.left - 1);
    else if (!bNatural)
        s += FormatText(" width=%d%%", nWidthPercent);
    else
        s += FormatText(" width=%d", MulDiv(szImage.cx, nWidthPercent, 100));

    if (nHeightPercent == 0)
        s += FormatText(" height=%d", rc.bottom - 2 * nMarginY - rc.top);
    else if (!bNatural)
        s += FormatText(" height=%d%%", nHeightPercent);
    else
        s += FormatText(" height=%d", MulDiv(szImage.cy, nHeightPercent, 100));

    s += '>';
    SetMarkup(s);
}

void CMarkupStatic::SetLinkColors(COLORREF crLink, BOOL bLinkUnderline, COLORREF crHover,
                                  BOOL bHoverUnderline) {
    renderer.SetStyle("a:link", FormatText("color:0x%06X; text-decoration:%s", unsigned{crLink},
                                           bLinkUnderline ? "underline" : "none")
                                    .c_str());
    renderer.SetStyle("a:hover", FormatText("color:0x%06X; text-decoration:%s", unsigned{crHover},
                                            bHoverUnderline ? "underline" : "none")
                                     .c_str());
}

void CMarkupStatic::ApplyFont(HFONT hNewFont) {
    hFont = hNewFont;
    if (!hNewFont) return;
    LOGFONT lf{};
    // Something that is not a font leaves the body style as it was.
    if (::GetObject(hNewFont, sizeof lf, &lf) == 0) return;
    lf.lfFaceName[LF_FACESIZE - 1] = 0;
    // The height is written as points, which the renderer scales by the resolution: the
    // font's pixels, already scaled, go back to what they are at 96 pixels per inch first.
    if (const int dpi = ombrex::GetScreenDpi(); dpi > 0 && dpi != 96)
        lf.lfHeight = MulDiv(lf.lfHeight, 96, dpi);
    std::string s =
        FormatText("font-size:%dpt; color:0x%06X; font-family:%s; font-weight:%d", int(lf.lfHeight),
                   unsigned{::GetSysColor(COLOR_WINDOWTEXT)}, lf.lfFaceName, int(lf.lfWeight));
    if (lf.lfItalic) s += "; font-style:italic";
    renderer.SetStyle("body", s.c_str());
    Redraw();
}

void CMarkupStatic::SetMarkup(const std::string& sText) {
    const size_t nStopsBefore = LinkStops().size();
    sMarkup = sText;
    Redraw();
    KeepFocusLink(nStopsBefore);
    if (pAccessible) ::NotifyAccessible(AccEvent::PartsChanged, m_hWnd);
}

BOOL CMarkupStatic::SetTextEncoding(UINT nCodePage) {
    if (!renderer.SetTextEncoding(nCodePage)) return FALSE;
    // The window text is the markup: readers of it (assistive technology) take its encoding.
    if (m_hWnd) ::SetWindowTextEncoding(m_hWnd, nCodePage);
    Redraw();
    return TRUE;
}

// ---- Look setters ------------------------------------------------------------------------

void CMarkupStatic::SetMargins(int cx, int cy) {
    nMarginX = cx;
    nMarginY = cy;
    Redraw();
}

void CMarkupStatic::SetAlignment(int nNewAlign) {
    nAlign = nNewAlign;
    Redraw();
}

void CMarkupStatic::SetWordWrap(BOOL bWrap) {
    if (::IsWindow(m_hWnd)) {
        const DWORD dwStyle = DWORD(::GetWindowLong(m_hWnd, GWL_STYLE));
        const DWORD dwNew =
            bWrap ? (dwStyle & ~DWORD(SS_LEFTNOWORDWRAP)) : (dwStyle | DWORD(SS_LEFTNOWORDWRAP));
        ::SetWindowLong(m_hWnd, GWL_STYLE, LONG(dwNew));
    }
    Redraw();
}

void CMarkupStatic::SetTextColor(COLORREF cr) {
    crText = cr;
    Redraw();
}

void CMarkupStatic::SetBkColor(COLORREF cr) {
    SetBkColors(cr, cr, cr);
}

void CMarkupStatic::SetBkColors(COLORREF crStart, COLORREF crMid, COLORREF crEnd) {
    if (nBkMode != 1) DeleteBkBitmap();
    crBkStart = crStart;
    crBkMid = crMid;
    crBkEnd = crEnd;
    Redraw();
}

void CMarkupStatic::SetBkMode(int nMode) {
    if (nMode != nBkMode) DeleteBkBitmap();
    nBkMode = nMode;
    Redraw();
}

void CMarkupStatic::SetBkEffect(int nEffect, BYTE nNewGranularity) {
    if (nBkMode != 1) DeleteBkBitmap();
    nBkEffect = nEffect;
    nGranularity = nNewGranularity;
    Redraw();
}

}  // namespace ombrex::win32
