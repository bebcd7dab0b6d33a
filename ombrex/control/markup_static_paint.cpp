// SPDX-License-Identifier: MIT
// CMarkupStatic: the paint (background snapshot, measuring, placement of the content block),
// the drawing pass over the snapshot, repainting, and the frame shape and brush.
#include <algorithm>

#include <ombrex/control/format_text.h>
#include <ombrex/control/markup_static.h>
#include <ombrex/painter/effect_painter.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

using ombrex::control::FormatText;

namespace {
constexpr COLORREF kNoColor = 0xFFFFFFFF;
// Either no-wrap bit of the static styles (SS_LEFTNOWORDWRAP sets both).
constexpr DWORD kNoWrapBits = 0x4 | 0x8;
// The painter tints generated palettes this many percent towards the first colour.
constexpr int kBackgroundTint = 5;
}  // namespace

// ---- Paint -------------------------------------------------------------------------------

void CMarkupStatic::OnPaint() {
    CPaintDC dc(this);
    HDC hdcPaint = dc.GetSafeHdc();
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;

    if (!hBkBitmap)
        MakeBkBitmap(hdcPaint, rc);
    else if (nBkMode == 1)
        GrowBkBitmap(hdcPaint, rc);

    std::string sText = sMarkup;
    if (!bImageMode && crText != kNoColor)
        sText = FormatText("<font color=0x%06X>", unsigned{crText}) + sMarkup + "</font>";

    const DWORD dwStyle = DWORD(::GetWindowLong(m_hWnd, GWL_STYLE));
    const bool bNoWrap = (dwStyle & kNoWrapBits) != 0;
    const int nAvailable = rc.right - 2 * nMarginX - rc.left - 1;
    // Margins wider than the control leave no room; wrapping then stops at the narrowest
    // width instead of handing the renderer a negative one.
    renderer.nMaxWidth = bNoWrap ? 0 : std::max(nAvailable, 1);
    renderer.Measure(hdcPaint, sText.c_str(), &szContent);
    if (!bImageMode && bNoWrap && szContent.cx < nAvailable) szContent.cx = nAvailable;

    const SIZE szBlock{std::min(szContent.cx, LONG(w)), std::min(szContent.cy, LONG(h))};
    rcContent = PlaceContent(rc, dwStyle, nAlign, nMarginX, nMarginY, szBlock);
    DrawContent(hdcPaint);
}

void CMarkupStatic::MakeBkBitmap(HDC hdcPaint, const RECT& rc) {
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    ScopedMemoryDc mem(hdcPaint);
    if (!mem) return;
    hBkBitmap = ::CreateCompatibleBitmap(hdcPaint, w, h);
    if (!hBkBitmap) return;
    ScopedSelect selected(mem.Get(), hBkBitmap);
    if (nBkMode == 1)
        ::BitBlt(mem.Get(), 0, 0, w, h, hdcPaint, rc.left, rc.top, SRCCOPY);
    else
        renderer.GetEffectPainter().FillBackground(mem.Get(), nBkEffect, &rc, crBkStart, crBkMid,
                                                   crBkEnd, nGranularity, kBackgroundTint);
}

// A copied snapshot is kept across a resize, as it still holds what lay under the control. When
// the control grows, the part it did not cover before is copied from what lies there now (the
// parent's pixels, which nothing of ours has drawn over), so no unset pixels show.
void CMarkupStatic::GrowBkBitmap(HDC hdcPaint, const RECT& rc) {
    BITMAP bm{};
    if (!::GetObject(hBkBitmap, sizeof bm, &bm)) return;
    const int w = std::max<int>(rc.right - rc.left, bm.bmWidth);
    const int h = std::max<int>(rc.bottom - rc.top, bm.bmHeight);
    if (w == bm.bmWidth && h == bm.bmHeight) return;
    ScopedObject<HBITMAP> grown(::CreateCompatibleBitmap(hdcPaint, w, h));
    if (!grown) return;
    {
        ScopedBitmapDc to(grown.Get(), hdcPaint), from(hBkBitmap, hdcPaint);
        if (!to.Dc() || !from.Dc()) return;
        ::BitBlt(to.Dc(), 0, 0, w, h, hdcPaint, rc.left, rc.top, SRCCOPY);
        ::BitBlt(to.Dc(), 0, 0, bm.bmWidth, bm.bmHeight, from.Dc(), 0, 0, SRCCOPY);
    }
    ::DeleteObject(hBkBitmap);
    hBkBitmap = grown.Release();
}

RECT CMarkupStatic::PlaceContent(const RECT& rc, DWORD dwStyle, int nAlign, int nMarginX,
                                 int nMarginY, SIZE szBlock) {
    const int cw = szBlock.cx;
    const int ch = szBlock.cy;
    const int h = rc.bottom - rc.top;

    int a = nAlign & 3;
    int v = nAlign & 0xC;
    if (a == 0) {
        switch (dwStyle & 3) {
            case SS_LEFT:
                a = 1;
                break;
            case SS_CENTER:
                a = 3;
                break;
            case SS_RIGHT:
                a = 2;
                break;
            default:
                break;
        }
    }
    if (v == 0) v = (dwStyle & SS_CENTERIMAGE) ? 0xC : 4;

    int x, y;
    if (a == 2)
        x = rc.right - nMarginX - cw;
    else if (a == 3)
        x = rc.left + (rc.right - cw - rc.left) / 2;  // centred blocks ignore the margins
    else
        x = rc.left + nMarginX;
    if (v == 8)
        y = rc.bottom - nMarginY - ch;
    else if (v == 0xC)
        y = rc.top + (h - ch) / 2;
    else
        y = rc.top + nMarginY;
    return RECT{x, y, x + cw, y + ch};
}

void CMarkupStatic::DrawContent(HDC hdc) {
    if (!::IsWindow(m_hWnd)) return;
    // Hover and timer redraws can come before the first paint has made a snapshot: there is
    // nothing to draw over yet, and that paint is on its way.
    if (!hBkBitmap) return;
    HDC hdcOwn = nullptr;
    if (!hdc) {
        hdc = hdcOwn = ::GetDC(m_hWnd);
        if (!hdc) return;
    }
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;

    ScopedObject<HBITMAP> work(::CreateCompatibleBitmap(hdc, w, h));
    ScopedBitmapDc bk(hBkBitmap, hdc), working(work.Get(), hdc);
    if (work && bk.Dc() && working.Dc()) {
        HDC hdcWork = working.Dc();
        ::BitBlt(hdcWork, 0, 0, w, h, bk.Dc(), 0, 0, SRCCOPY);

        if (!bEnabled) {
            // Engraved: a highlight copy one pixel down and right under the shadow-coloured one.
            RECT rcOffset = rcContent;
            ::OffsetRect(&rcOffset, 1, 1);
            renderer.SetDisabledColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
            renderer.Draw(hdcWork, &rcOffset);
            renderer.SetDisabledColor(::GetSysColor(COLOR_BTNSHADOW));
        }
        renderer.Draw(hdcWork, &rcContent);
        DrawFocusRing(hdcWork);

        if (hFrameRgn) ::SelectClipRgn(hdc, hFrameRgn);
        ::BitBlt(hdc, 0, 0, w, h, hdcWork, 0, 0, SRCCOPY);
        if (hFrameRgn) {
            if (hFrameBrush) ::FrameRgn(hdc, hFrameRgn, hFrameBrush, nFrameWidth, nFrameHeight);
            ::SelectClipRgn(hdc, nullptr);
        } else if (hFrameBrush) {
            ::FrameRect(hdc, &rc, hFrameBrush);
        }
    }
    if (hdcOwn) ::ReleaseDC(m_hWnd, hdcOwn);
}

void CMarkupStatic::Redraw() {
    if (!::IsWindow(m_hWnd) || bAttaching) return;
    if (!hFrameRgn) {
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        ::UpdateWindow(m_hWnd);
        return;
    }
    RECT rcWindow{};
    ::GetWindowRect(m_hWnd, &rcWindow);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // The shape leaves the corners out: the parent paints them.
    HWND hParent = ::GetParent(m_hWnd);
    if (!hParent) return;
    POINT pts[2] = {{rcWindow.left, rcWindow.top}, {rcWindow.right, rcWindow.bottom}};
    ::ScreenToClient(hParent, &pts[0]);
    ::ScreenToClient(hParent, &pts[1]);
    const RECT rcInParent{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    ::InvalidateRect(hParent, &rcInParent, TRUE);
    ::UpdateWindow(hParent);
}

void CMarkupStatic::DeleteBkBitmap() {
    if (hBkBitmap) ::DeleteObject(hBkBitmap);
    hBkBitmap = nullptr;
}

// ---- Frame shape and brush ---------------------------------------------------------------

HRGN CMarkupStatic::CreateFrameRgn() const {
    RECT rc{};
    if (::IsWindow(m_hWnd)) ::GetClientRect(m_hWnd, &rc);
    return ::CreateRoundRectRgn(rc.left, rc.top, rc.right, rc.bottom, nRoundWidth, nRoundHeight);
}

void CMarkupStatic::ReplaceFrameRgn(HRGN hRgn) {
    bAutoFrameRgn = 0;
    // The shape handed back in again is kept, not deleted under the caller.
    if (hFrameRgn && hFrameRgn != hRgn) ::DeleteObject(hFrameRgn);
    hFrameRgn = hRgn;
}

void CMarkupStatic::SetFrameRgn(HRGN hRgn) {
    ReplaceFrameRgn(hRgn);
    Redraw();
}

void CMarkupStatic::SetRectFrame() {
    nRoundWidth = 0;
    nRoundHeight = 0;
    SetFrameRgn(CreateFrameRgn());
    bAutoFrameRgn = 1;
}

void CMarkupStatic::SetRoundRectFrame(int nWidth, int nHeight) {
    nRoundWidth = nWidth;
    nRoundHeight = nHeight;
    SetFrameRgn(CreateFrameRgn());
    bAutoFrameRgn = 1;
}

void CMarkupStatic::SetFrameBrush(HBRUSH hBrush, int nWidth, int nHeight) {
    HBRUSH hOld = hFrameBrush;
    hFrameBrush = nullptr;
    const bool bKeep = hBrush && nWidth != 0 && nHeight != 0;
    if (bKeep) {
        hFrameBrush = hBrush;
        nFrameWidth = nWidth;
        nFrameHeight = nHeight;
    }
    // The previous brush was ours, even when it is handed back in; keep it only if it stays.
    if (hOld && !(bKeep && hOld == hBrush)) ::DeleteObject(hOld);
    Redraw();
}

void CMarkupStatic::SetFrameColor(COLORREF cr, int nWidth, int nHeight) {
    if (nWidth == 0 || nHeight == 0)
        SetFrameBrush(nullptr, nWidth, nHeight);
    else
        SetFrameBrush(::CreateSolidBrush(cr), nWidth, nHeight);
}

}  // namespace ombrex::win32
