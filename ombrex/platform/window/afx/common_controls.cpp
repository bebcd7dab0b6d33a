// SPDX-License-Identifier: MIT
#include <ombrex/platform/window/afx/common_controls.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

TOOLINFO Info(CWnd* wnd, UINT_PTR id, LPCSTR text) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    ti.uId = id;
    ti.lpszText = const_cast<LPSTR>(text);
    return ti;
}

}  // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT& rc, CWnd* parent, UINT id) {
    ombrex::RegisterTabControlClass();
    return CreateEx(0, WC_TABCONTROL, "", style | WS_CHILD, rc, parent, id, nullptr);
}

int CTabCtrl::InsertItem(int index, LPCSTR text) {
    TCITEM ti{};
    ti.mask = TCIF_TEXT;
    ti.pszText = const_cast<LPSTR>(text);
    return static_cast<int>(::SendMessage(m_hWnd, TCM_INSERTITEM, static_cast<WPARAM>(index),
                                          reinterpret_cast<LPARAM>(&ti)));
}
int CTabCtrl::GetItemCount() const {
    return static_cast<int>(::SendMessage(m_hWnd, TCM_GETITEMCOUNT, 0, 0));
}
int CTabCtrl::GetCurSel() const {
    return static_cast<int>(::SendMessage(m_hWnd, TCM_GETCURSEL, 0, 0));
}
int CTabCtrl::SetCurSel(int index) {
    return static_cast<int>(::SendMessage(m_hWnd, TCM_SETCURSEL, static_cast<WPARAM>(index), 0));
}
BOOL CTabCtrl::GetItemRect(int index, RECT* rc) const {
    return static_cast<BOOL>(::SendMessage(m_hWnd, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                                           reinterpret_cast<LPARAM>(rc)));
}
int CTabCtrl::GetRowCount() const {
    return static_cast<int>(::SendMessage(m_hWnd, TCM_GETROWCOUNT, 0, 0));
}
void CTabCtrl::AdjustRect(BOOL larger, RECT* rc) {
    ::SendMessage(m_hWnd, TCM_ADJUSTRECT, static_cast<WPARAM>(larger),
                  reinterpret_cast<LPARAM>(rc));
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
    ombrex::RegisterTooltipClass();
    // Popups are owned by top-level windows only.
    HWND owner = parent ? GetAncestor(parent->GetSafeHwnd(), GA_ROOT) : nullptr;
    HWND h = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP | style,
                            0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
    return h && Attach(h);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCSTR text, LPCRECT rect, UINT_PTR id) {
    TOOLINFO ti = Info(wnd, id, text);
    if (rect) {
        ti.rect = *rect;
    } else if (wnd) {
        // Without a rectangle the whole window is the tool.
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(wnd->GetSafeHwnd());
    }
    return static_cast<BOOL>(::SendMessage(m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
    TOOLINFO ti = Info(wnd, id, nullptr);
    if (!id && wnd && ::SendMessage(m_hWnd, TTM_GETTOOLCOUNT, 0, 0)) {
        // A whole-window tool is known by its window.
        TOOLINFO whole = ti;
        whole.uId = reinterpret_cast<UINT_PTR>(wnd->GetSafeHwnd());
        ::SendMessage(m_hWnd, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&whole));
    }
    ::SendMessage(m_hWnd, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCSTR text, CWnd* wnd, UINT_PTR id) {
    TOOLINFO ti = Info(wnd, id, text);
    ::SendMessage(m_hWnd, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::RelayEvent(MSG* msg) {
    ::SendMessage(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}
void CToolTipCtrl::Activate(BOOL activate) {
    ::SendMessage(m_hWnd, TTM_ACTIVATE, activate, 0);
}
void CToolTipCtrl::SetDelayTime(UINT delay) {
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, MAKELPARAM(delay, 0));
}
void CToolTipCtrl::SetDelayTime(DWORD which, int ms) {
    ::SendMessage(m_hWnd, TTM_SETDELAYTIME, which, MAKELPARAM(ms, 0));
}
int CToolTipCtrl::GetToolCount() const {
    return static_cast<int>(::SendMessage(m_hWnd, TTM_GETTOOLCOUNT, 0, 0));
}
void CToolTipCtrl::Pop() {
    ::SendMessage(m_hWnd, TTM_POP, 0, 0);
}

}  // namespace ombrex::win32
