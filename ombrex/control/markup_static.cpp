// SPDX-License-Identifier: MIT
// CMarkupStatic: construction, attachment to a static control, destruction, and the messages
// the control handles.
#include <ombrex/control/markup_accessible.h>
#include <ombrex/control/markup_static.h>
#include <ombrex/win32.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace ombrex::win32 {

namespace {
// A point that lies in no link area: areas are clamped to the drawing layer's coordinates.
constexpr POINT kNowhere{INT_MIN, INT_MIN};
}  // namespace

BEGIN_MESSAGE_MAP(CMarkupStatic, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_WM_ENABLE()
ON_WM_SIZE()
ON_MESSAGE(WM_SETTEXT, OnSetText)
ON_MESSAGE(WM_GETTEXT, OnGetText)
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
ON_MESSAGE(WM_MARKUP_HOVER, OnMarkupHover)
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
ON_WM_KEYDOWN()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_UPDATEUISTATE, OnUpdateUIState)
ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

CMarkupStatic::CMarkupStatic() {
    // No window exists yet: these only store their values.
    SetMarkup("");
    ::SetRectEmpty(&rcContent);
    SetMargins(0, 0);
    SetAlignment(0);
    SetLinkColors(0xFF0000, FALSE, 0xFF0000, TRUE);
    SetImageSize(100, 100);
    SetFrameBrush(nullptr, 1, 1);
    SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(::GetSysColor(COLOR_BTNFACE));
    SetBkMode(2);
    SetBkEffect(0, 5);
}

CMarkupStatic::~CMarkupStatic() {
    // A window that outlives the object goes on as a plain static: no more ticks for it.
    KillAnimationTimer();
    if (hFrameBrush) ::DeleteObject(hFrameBrush);
    DeleteBkBitmap();
    if (hFrameRgn) ::DeleteObject(hFrameRgn);
}

void CMarkupStatic::PreSubclassWindow() {
    bAttaching = true;
    DWORD dwStyle = DWORD(::GetWindowLong(m_hWnd, GWL_STYLE));
    dwStyle = (dwStyle & ~DWORD(WS_HSCROLL | WS_VSCROLL)) | DWORD(SS_NOTIFY);
    if (nKeyboardRequest >= 0)
        dwStyle = nKeyboardRequest ? (dwStyle | WS_TABSTOP) : (dwStyle & ~DWORD(WS_TABSTOP));
    ::SetWindowLong(m_hWnd, GWL_STYLE, LONG(dwStyle));

    bEnabled = (dwStyle & WS_DISABLED) ? 0 : 1;
    renderer.SetEnabled(bEnabled);
    renderer.SetNotifyWindow(m_hWnd, WM_MARKUP_HOVER, 0);
    ::SetWindowTextEncoding(m_hWnd, renderer.GetTextEncoding());

    HFONT hStock = reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (!hStock) hStock = reinterpret_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    ApplyFont(hStock);

    const int nLength = ::GetWindowTextLength(m_hWnd);
    std::string sText(size_t(std::max(nLength, 0)) + 1, '\0');
    const int nRead = ::GetWindowText(m_hWnd, sText.data(), int(sText.size()));
    sText.resize(size_t(std::clamp(nRead, 0, nLength)));
    SetMarkup(sText);

    CStatic::PreSubclassWindow();
    bAttaching = false;
    // Painted by the control's own procedure once subclassing is complete.
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL CMarkupStatic::DestroyWindow() {
    KillAnimationTimer();
    ReplaceFrameRgn(nullptr);
    return CStatic::DestroyWindow();
}

POINT CMarkupStatic::CursorInClient() const {
    POINT pt{};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    return pt;
}

// ---- Messages ----------------------------------------------------------------------------

BOOL CMarkupStatic::OnEraseBkgnd(CDC*) {
    return TRUE;  // the paint covers every pixel
}

BOOL CMarkupStatic::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // HoverAt repaints a newly hovered link (WM_MARKUP_HOVER) before it sets the cursor.
    if (bEnabled && HoverLinkAt(CursorInClient())) return TRUE;
    return CStatic::OnSetCursor(pWnd, nHitTest, message);
}

void CMarkupStatic::OnMouseMove(UINT nFlags, CPoint point) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    ::_TrackMouseEvent(&tme);
    CStatic::OnMouseMove(nFlags, point);
}

void CMarkupStatic::OnMouseLeave() {
    // Leaving hovers nothing, whatever the pointer position says: it may still be the last
    // point inside (the pointer left every window at once), or lie in a link area that runs
    // on past the client edge. A focused link takes the hover back.
    HoverLinkAt(kNowhere);
}

void CMarkupStatic::OnLButtonDown(UINT nFlags, CPoint point) {
    if (bEnabled && ::PtInRect(&rcContent, point)) {
        // A keyboard control takes the focus with the clicked link, as any control does.
        const int i = renderer.HitTestLink(point);
        if (GetLinkKeyboard() && i >= 0 &&
            !renderer.GetLinkAreas()[size_t(i)].sLinkTarget.empty()) {
            const int nLink = renderer.GetLinkAreas()[size_t(i)].nLinkIndex;
            // Taking the focus moves the ring; with the focus already here, moving it does.
            if (::GetFocus() != m_hWnd) {
                nFocusLink = nLink;
                ::SetFocus(m_hWnd);
            } else {
                FocusLink(nLink);
            }
        }
        renderer.ClickAt(point);
    }
    CStatic::OnLButtonDown(nFlags, point);
}

void CMarkupStatic::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kAnimationTimerId && bEnabled) {
        renderer.StepAnimations();
        DrawContent(nullptr);
    }
    CStatic::OnTimer(nIDEvent);
}

void CMarkupStatic::OnEnable(BOOL bEnable) {
    CStatic::OnEnable(bEnable);
    bEnabled = bEnable ? 1 : 0;
    renderer.SetEnabled(bEnabled);
    Redraw();
}

void CMarkupStatic::OnSize(UINT nType, int cx, int cy) {
    CStatic::OnSize(nType, cx, cy);
    // The shape is remade before the one repaint below, so no stale frame is painted.
    if (bAutoFrameRgn) {
        ReplaceFrameRgn(CreateFrameRgn());
        bAutoFrameRgn = 1;
    } else {
        ReplaceFrameRgn(nullptr);
    }
    if (nBkMode != 1) DeleteBkBitmap();
    // Painted with the next round, not at once: the parent repaints what the move uncovered
    // first, and a paint now would be covered by it.
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

LRESULT CMarkupStatic::OnSetText(WPARAM, LPARAM lParam) {
    bImageMode = 0;
    const char* szText = reinterpret_cast<const char*>(lParam);
    SetMarkup(szText ? szText : "");
    return TRUE;
}

LRESULT CMarkupStatic::OnGetText(WPARAM wParam, LPARAM lParam) {
    char* szBuffer = reinterpret_cast<char*>(lParam);
    // A buffer of no bytes has no room even for the terminating zero.
    if (!szBuffer || wParam == 0) return 0;
    const size_t nCopy = std::min(sMarkup.size(), size_t(wParam) - 1);
    std::memcpy(szBuffer, sMarkup.data(), nCopy);
    szBuffer[nCopy] = '\0';
    return LRESULT(nCopy);
}

LRESULT CMarkupStatic::OnSetFont(WPARAM wParam, LPARAM) {
    // The redraw flag is not looked at: the font step always repaints.
    ApplyFont(reinterpret_cast<HFONT>(wParam));
    return 0;
}

LRESULT CMarkupStatic::OnGetFont(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(hFont);
}

LRESULT CMarkupStatic::OnMarkupHover(WPARAM, LPARAM) {
    DrawContent(nullptr);
    return 1;
}

}  // namespace ombrex::win32
