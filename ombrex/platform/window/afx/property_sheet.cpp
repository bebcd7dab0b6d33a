// SPDX-License-Identifier: MIT
// Property sheets: sizing to the largest page, lazy page creation, switching by mouse and
// keyboard.
#include <ombrex/platform/window/afx/property_sheet.h>

#include <algorithm>

#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

constexpr int kMargin = 7;  // between the sheet's edge and its tab control
constexpr UINT kTabId = 0x3020;

HFONT FontOfTemplate(const ombrex::DialogTemplate& t, bool* owned) {
    *owned = false;
    if (t.fontFace.empty()) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const int pt = std::clamp(t.pointSize, 1, 200);
    HFONT f = CreateFont(-MulDiv(pt, ombrex::GetScreenDpi(), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                         DEFAULT_CHARSET, 0, 0, 0, 0, t.fontFace.c_str());
    if (!f) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    *owned = true;
    return f;
}

bool IsWithin(HWND ancestor, HWND h) {
    return h && (h == ancestor || IsChild(ancestor, h));
}

}  // namespace

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId)
    : CDialog(templateId), m_captionId(captionId) {}
CPropertyPage::CPropertyPage(const ombrex::DialogTemplate& tmpl) : CDialog(tmpl) {}

std::string CPropertyPage::GetCaption() const {
    if (m_captionId) {
        char buf[256];
        if (LoadString(AfxGetResourceHandle(), m_captionId, buf, sizeof buf) > 0) return buf;
    }
    auto t = TemplateToUse();
    return t ? t->caption : std::string();
}

SIZE CPropertyPage::TemplateSize() const {
    auto t = TemplateToUse();
    if (!t) return SIZE{0, 0};
    bool owned = false;
    HFONT f = FontOfTemplate(*t, &owned);
    const ombrex::DialogFontUnits units = ombrex::DialogUnitsOfFont(f);
    if (owned) DeleteObject(f);
    return SIZE{units.X(t->cx), units.Y(t->cy)};
}

BOOL CPropertyPage::CreatePage(CWnd* sheet) {
    auto t = TemplateToUse();
    if (!t) return FALSE;
    // A page is a child dialog inside the sheet, whatever frame its template asks for.
    ombrex::DialogTemplate page = *t;
    page.style &= ~(WS_POPUP | WS_CAPTION | WS_DISABLED | WS_VISIBLE | WS_SYSMENU | WS_THICKFRAME |
                    DS_MODALFRAME);
    page.style |= WS_CHILD;
    page.exStyle |= WS_EX_CONTROLPARENT;
    page.x = page.y = 0;
    return CreateIndirect(page, sheet);
}

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage)
    : m_caption(caption ? caption : ""), m_parent(parent), m_start(selectPage) {}

void CPropertySheet::AddPage(CPropertyPage* page) {
    if (!page || std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end()) return;
    m_pages.push_back(page);
    if (m_hWnd) {
        m_tab.InsertItem(static_cast<int>(m_pages.size()) - 1, page->GetCaption().c_str());
        if (m_active < 0) SetActivePage(0);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    if (it == m_pages.end()) return;
    const int index = static_cast<int>(it - m_pages.begin());
    if (page->m_hWnd) page->DestroyWindow();
    m_pages.erase(it);
    if (!m_hWnd) return;
    ::SendMessage(m_tab.m_hWnd, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
    if (index == m_active) {
        m_active = -1;
        if (!m_pages.empty()) SetActivePage(std::min<int>(index, GetPageCount() - 1));
    } else if (index < m_active) {
        --m_active;
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
    if (m_hWnd) return FALSE;
    if (parent) m_parent = parent;
    ombrex::RegisterTabControlClass();
    // The display area holds the largest page.
    SIZE page{0, 0};
    for (CPropertyPage* p : m_pages) {
        SIZE s = p->TemplateSize();
        page.cx = std::max(page.cx, s.cx);
        page.cy = std::max(page.cy, s.cy);
    }
    LPCSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                     reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    HWND parentHwnd = m_parent ? m_parent->m_hWnd : nullptr;
    if (!CreateEx(exStyle | WS_EX_CONTROLPARENT, cls, m_caption.c_str(), style & ~WS_VISIBLE, 0, 0,
                  100, 100, parentHwnd, nullptr, nullptr)) {
        return FALSE;
    }
    if (HFONT f = parentHwnd ? reinterpret_cast<HFONT>(::SendMessage(parentHwnd, WM_GETFONT, 0, 0))
                             : nullptr) {
        ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(f), FALSE);
    }
    const int tabWidth = page.cx + 8;
    RECT tabRc{kMargin, kMargin, kMargin + tabWidth, kMargin + page.cy + 60};
    if (!m_tab.Create(WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | (m_stacked ? TCS_MULTILINE : 0),
                      tabRc, this, kTabId)) {
        return FALSE;
    }
    ::SendMessage(m_tab.m_hWnd, WM_SETFONT, ::SendMessage(m_hWnd, WM_GETFONT, 0, 0), FALSE);
    for (int i = 0; i < GetPageCount(); ++i) m_tab.InsertItem(i, m_pages[i]->GetCaption().c_str());
    // The tab control's rows are known once it has its width: its height follows.
    RECT display{0, 0, page.cx, page.cy};
    m_tab.AdjustRect(TRUE, &display);
    const int tabHeight = display.bottom - display.top;
    ::SetWindowPos(m_tab.m_hWnd, nullptr, kMargin, kMargin, tabWidth, tabHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    RECT sheet{0, 0, tabWidth + 2 * kMargin, tabHeight + 2 * kMargin};
    AdjustWindowRectEx(&sheet, GetStyle(), FALSE, GetExStyle());
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, sheet.right - sheet.left, sheet.bottom - sheet.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!m_pages.empty())
        SetActivePage(std::min<int>(static_cast<int>(m_start), GetPageCount() - 1));
    if (style & WS_VISIBLE) ShowWindow(SW_SHOWNA);
    return TRUE;
}

RECT CPropertySheet::PageRect() const {
    RECT rc;
    ::GetClientRect(m_tab.m_hWnd, &rc);
    ::SendMessage(m_tab.m_hWnd, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    OffsetRect(&rc, kMargin, kMargin);
    return rc;
}

bool CPropertySheet::ShowPage(int index) {
    CPropertyPage* next = GetPage(index);
    if (!next || !m_hWnd) return false;
    CPropertyPage* old = GetActivePage();
    const bool focusInOld = old && old->m_hWnd && IsWithin(old->m_hWnd, ::GetFocus());
    if (!next->m_hWnd && !next->CreatePage(this)) return false;
    const RECT rc = PageRect();
    ::SetWindowPos(next->m_hWnd, HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOACTIVATE);
    m_active = index;
    if (m_tab.GetCurSel() != index) m_tab.SetCurSel(index);
    next->OnSetActive();
    ::ShowWindow(next->m_hWnd, SW_SHOWNA);
    if (old && old != next && old->m_hWnd) ::ShowWindow(old->m_hWnd, SW_HIDE);
    // The focus must not stay on a hidden control.
    if (focusInOld) ::SetFocus(m_tab.m_hWnd);
    return true;
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (!GetPage(index)) return FALSE;
    if (!m_hWnd) {
        m_start = static_cast<UINT>(index);
        return TRUE;
    }
    if (index == m_active) return TRUE;
    if (CPropertyPage* old = GetActivePage(); old && old->m_hWnd && !old->OnKillActive())
        return FALSE;
    return ShowPage(index) ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? FALSE : SetActivePage(static_cast<int>(it - m_pages.begin()));
}

BOOL CPropertySheet::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result) {
    const auto* nm = reinterpret_cast<const NMHDR*>(lp);
    if (nm && nm->hwndFrom == m_tab.m_hWnd) {
        if (nm->code == TCN_SELCHANGING) {
            CPropertyPage* old = GetActivePage();
            *result = old && old->m_hWnd && !old->OnKillActive();  // TRUE keeps the page
            return TRUE;
        }
        if (nm->code == TCN_SELCHANGE) {
            ShowPage(m_tab.GetCurSel());
            *result = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wp, lp, result);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
    // Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or Page Up to the previous,
    // from wherever the focus is inside the sheet.
    if (msg->message == WM_KEYDOWN && IsWithin(m_hWnd, msg->hwnd) && GetKeyState(VK_CONTROL) < 0 &&
        (msg->wParam == VK_TAB || msg->wParam == VK_NEXT || msg->wParam == VK_PRIOR) &&
        GetPageCount() > 0) {
        const bool back =
            msg->wParam == VK_PRIOR || (msg->wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
        const int n = GetPageCount();
        SetActivePage((m_active + (back ? n - 1 : 1)) % n);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

}  // namespace ombrex::win32
