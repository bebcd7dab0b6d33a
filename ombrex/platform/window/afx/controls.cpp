// SPDX-License-Identifier: MIT
// Framework control classes: the parts that are more than one message.
#include <ombrex/platform/window/afx/controls.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

BOOL CButton::OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    if (msg == WM_DRAWITEM && lp) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lp));
        if (result) *result = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(msg, wp, lp, result);
}

void CEdit::GetSel(int& start, int& end) const {
    DWORD s = 0, e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!noScroll) SendMessage(EM_SCROLLCARET);
}

void CComboBox::GetLBText(int index, std::string& out) const {
    int n = GetLBTextLen(index);
    if (n < 0) {
        out.clear();
        return;
    }
    out.assign(static_cast<std::size_t>(n) + 1, '\0');
    GetLBText(index, out.data());
    out.resize(static_cast<std::size_t>(n));
}

}  // namespace ombrex::win32
