// SPDX-License-Identifier: MIT
// CMarkupStatic: links by keyboard. The focused link is a link number (nLinkIndex); its pieces
// come from the link areas of the last drawing pass, like the mouse's hit tests.
#include <algorithm>
#include <climits>

#include <ombrex/control/markup_static.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

// A point that lies in no link area.
constexpr POINT kNowhere{INT_MIN, INT_MIN};

// Pieces of one link that touch on a line make one rectangle: a link of several runs gets one
// frame per line (or cell), not one per run.
std::vector<RECT> LinkPieces(const std::vector<LinkArea>& arrAreas, int nLink) {
    std::vector<RECT> arrPieces;
    for (const LinkArea& a : arrAreas) {
        if (a.nLinkIndex != nLink || ::IsRectEmpty(&a.rcArea)) continue;
        const RECT& rc = a.rcArea;
        auto it = std::find_if(arrPieces.begin(), arrPieces.end(), [&rc](const RECT& p) {
            return rc.top < p.bottom && p.top < rc.bottom && rc.left <= p.right &&
                   p.left <= rc.right;
        });
        if (it == arrPieces.end())
            arrPieces.push_back(rc);
        else
            ::UnionRect(&*it, &*it, &rc);
    }
    return arrPieces;
}

}  // namespace

void CMarkupStatic::SetLinkKeyboard(BOOL bKeyboard) {
    if (!::IsWindow(m_hWnd)) {
        // Before attachment the choice waits for the window.
        nKeyboardRequest = bKeyboard ? 1 : 0;
        return;
    }
    const DWORD dwStyle = DWORD(::GetWindowLong(m_hWnd, GWL_STYLE));
    const DWORD dwNew = bKeyboard ? (dwStyle | WS_TABSTOP) : (dwStyle & ~DWORD(WS_TABSTOP));
    if (dwNew == dwStyle) return;
    const bool bShown = HasFocusedLink();
    ::SetWindowLong(m_hWnd, GWL_STYLE, LONG(dwNew));
    // The focus stays where it is, but the links no longer show or take it.
    if (bShown) ReturnHoverToMouse();
}

BOOL CMarkupStatic::GetLinkKeyboard() const {
    return ::IsWindow(m_hWnd) && (::GetWindowLong(m_hWnd, GWL_STYLE) & WS_TABSTOP) ? TRUE : FALSE;
}

std::vector<int> CMarkupStatic::LinkStops() const {
    std::vector<int> arrStops;
    for (const LinkArea& a : renderer.GetLinkAreas()) {
        // A link with no target does nothing when clicked: nothing to stop at.
        if (!a.sLinkTarget.empty()) arrStops.push_back(a.nLinkIndex);
    }
    std::sort(arrStops.begin(), arrStops.end());
    arrStops.erase(std::unique(arrStops.begin(), arrStops.end()), arrStops.end());
    return arrStops;
}

bool CMarkupStatic::HasFocusedLink() const {
    return bHasFocus && nFocusLink >= 0 && GetLinkKeyboard();
}

int CMarkupStatic::NextLinkStop(int nStep) const {
    const std::vector<int> arrStops = LinkStops();
    if (arrStops.empty()) return -1;
    auto it = std::find(arrStops.begin(), arrStops.end(), nFocusLink);
    if (it == arrStops.end()) return nStep > 0 ? arrStops.front() : arrStops.back();
    if (nStep > 0) return it + 1 == arrStops.end() ? -1 : *(it + 1);
    return it == arrStops.begin() ? -1 : *(it - 1);
}

void CMarkupStatic::FocusLink(int nLink) {
    nFocusLink = nLink;
    if (!HasFocusedLink()) return;
    if (pAccessible) NotifyLinkFocus();
    // The mouse's link keeps the hover; otherwise the focused link takes it, with the same
    // notification the mouse sends. That notification repaints; without one, repaint here.
    const int nBefore = renderer.GetHoverLink();
    HoverLinkAt(CursorInClient());
    if (renderer.GetHoverLink() == nBefore) DrawContent(nullptr);
}

BOOL CMarkupStatic::HoverLinkAt(POINT pt) {
    if (!HasFocusedLink()) return renderer.HoverAt(pt);
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    if (::PtInRect(&rc, pt) && renderer.HitTestLink(pt) >= 0) return renderer.HoverAt(pt);
    ShowHover(nFocusLink);
    return FALSE;
}

void CMarkupStatic::ShowHover(int nLink) {
    if (renderer.GetHoverLink() == nLink) return;
    renderer.SetHoverLink(nLink);
    renderer.NotifyHover(nLink);
}

void CMarkupStatic::KeepFocusLink(size_t nStopsBefore) {
    const std::vector<int> arrStops = LinkStops();
    const bool bKept = arrStops.size() >= nStopsBefore &&
                       std::find(arrStops.begin(), arrStops.end(), nFocusLink) != arrStops.end();
    if (bKept || nFocusLink < 0) return;
    FocusLink(arrStops.empty() ? -1 : arrStops.front());
}

void CMarkupStatic::DrawFocusRing(HDC hdc) const {
    if (!HasFocusedLink() || !bEnabled) return;
    if (::SendMessage(m_hWnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) return;
    for (const RECT& rc : LinkPieces(renderer.GetLinkAreas(), nFocusLink))
        ::DrawFocusRect(hdc, &rc);
}

// ---- Messages ----------------------------------------------------------------------------

LRESULT CMarkupStatic::OnGetDlgCode(WPARAM, LPARAM lParam) {
    if (!GetLinkKeyboard()) return LRESULT(Default());
    LRESULT nCode = DLGC_STATIC;
    if (LinkStops().empty()) return nCode;
    nCode |= DLGC_WANTARROWS;
    // Tab stays inside while there is a link in its direction; Enter opens the focused link
    // instead of pressing the dialog's default button.
    const MSG* pMsg = reinterpret_cast<const MSG*>(lParam);
    if (pMsg && pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_TAB && NextLinkStop(::GetKeyState(VK_SHIFT) < 0 ? -1 : 1) >= 0)
            nCode |= DLGC_WANTTAB;
        if (pMsg->wParam == VK_RETURN && HasFocusedLink()) nCode |= DLGC_WANTALLKEYS;
    }
    return nCode;
}

void CMarkupStatic::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (!HasFocusedLink() || !bEnabled) {
        CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    int nStep = 0;
    switch (nChar) {
        case VK_TAB:
            nStep = ::GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
            break;
        case VK_RIGHT:
        case VK_DOWN:
            nStep = 1;
            break;
        case VK_LEFT:
        case VK_UP:
            nStep = -1;
            break;
        case VK_HOME:
        case VK_END: {
            const std::vector<int> arrStops = LinkStops();
            if (!arrStops.empty()) FocusLink(nChar == VK_HOME ? arrStops.front() : arrStops.back());
            return;
        }
        case VK_RETURN:
        case VK_SPACE: {
            // As a click on the link's first piece.
            const std::vector<LinkArea>& arrAreas = renderer.GetLinkAreas();
            for (size_t i = 0; i < arrAreas.size(); ++i) {
                if (arrAreas[i].nLinkIndex == nFocusLink) {
                    renderer.ActivateLink(int(i));
                    break;
                }
            }
            return;
        }
        default:
            CStatic::OnKeyDown(nChar, nRepCnt, nFlags);
            return;
    }
    const int nNext = NextLinkStop(nStep);
    if (nNext >= 0) FocusLink(nNext);
}

void CMarkupStatic::OnSetFocus(CWnd* pOldWnd) {
    CStatic::OnSetFocus(pOldWnd);
    bHasFocus = true;
    if (!GetLinkKeyboard()) return;
    const std::vector<int> arrStops = LinkStops();
    int nLink = -1;
    if (!arrStops.empty()) {
        // Tabbing in starts at the end it comes from; any other way keeps the focused link.
        const bool bTab = ::GetKeyState(VK_TAB) < 0;
        const bool bBack = bTab && ::GetKeyState(VK_SHIFT) < 0;
        const bool bKnown =
            std::find(arrStops.begin(), arrStops.end(), nFocusLink) != arrStops.end();
        if (bTab || !bKnown)
            nLink = bBack ? arrStops.back() : arrStops.front();
        else
            nLink = nFocusLink;
    }
    FocusLink(nLink);
}

void CMarkupStatic::OnKillFocus(CWnd* pNewWnd) {
    CStatic::OnKillFocus(pNewWnd);
    const bool bShown = HasFocusedLink();
    bHasFocus = false;
    if (bShown) ReturnHoverToMouse();
}

void CMarkupStatic::ReturnHoverToMouse() {
    // The mouse may be nowhere near; the repaint also takes the focus ring away.
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    const POINT pt = CursorInClient();
    const int nBefore = renderer.GetHoverLink();
    renderer.HoverAt(::PtInRect(&rc, pt) ? pt : kNowhere);
    if (renderer.GetHoverLink() == nBefore) DrawContent(nullptr);
}

LRESULT CMarkupStatic::OnUpdateUIState(WPARAM, LPARAM) {
    const LRESULT nBefore = ::SendMessage(m_hWnd, WM_QUERYUISTATE, 0, 0);
    const LRESULT r = Default();
    if (HasFocusedLink() &&
        ((nBefore ^ ::SendMessage(m_hWnd, WM_QUERYUISTATE, 0, 0)) & UISF_HIDEFOCUS))
        DrawContent(nullptr);
    return r;
}

}  // namespace ombrex::win32
