// SPDX-License-Identifier: MIT
// Device context wrappers.
#include <ombrex/platform/window/afx/dc.h>

#include <ombrex/platform/window/afx/wnd.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

CDC::~CDC() {
    if (owned_ && m_hDC) ::DeleteDC(m_hDC);
}

BOOL CDC::Attach(HDC hdc) {
    if (m_hDC || !hdc) return FALSE;
    m_hDC = hdc;
    owned_ = false;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    m_hDC = nullptr;
    owned_ = false;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    if (m_hDC) return FALSE;
    m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
    owned_ = m_hDC != nullptr;
    return owned_;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    BOOL ok = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    owned_ = false;
    return ok;
}

void CDC::FillSolidRect(const RECT* rc, COLORREF c) {
    HBRUSH b = ::CreateSolidBrush(c);
    ::FillRect(m_hDC, rc, b);
    ::DeleteObject(b);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c) {
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, c);
}

CSize CDC::GetTextExtent(const std::string& s) const {
    SIZE sz{0, 0};
    ::GetTextExtentPoint32(m_hDC, s.c_str(), static_cast<int>(s.size()), &sz);
    return CSize(sz);
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}
CPaintDC::~CPaintDC() {
    if (m_hDC) ::EndPaint(m_hWnd, &m_ps);
    m_hDC = nullptr;
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    m_hDC = ::GetDC(m_hWnd);
}
CClientDC::~CClientDC() {
    if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) {
    m_hDC = ::GetWindowDC(m_hWnd);
}
CWindowDC::~CWindowDC() {
    if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}

}  // namespace ombrex::win32
