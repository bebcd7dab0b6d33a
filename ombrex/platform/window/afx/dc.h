// SPDX-License-Identifier: MIT
// Device context wrappers of the framework level.
//
// CDC's inline members call the drawing function of the same name (platform/gdi/gdi.h or
// user.h) on m_hDC: logical units of the DC, same results and failures; strings are code page
// 1252 bytes. m_hDC may be null: every call then fails as that function does.
#pragma once

#include <string>

#include <ombrex/export.h>
#include <ombrex/platform/window/afx/types.h>

OMBREX_WIN32_BEGIN

class CWnd;

class CDC {
public:
    // A CDC with no DC; Attach or CreateCompatibleDC gives it one.
    CDC() = default;
    // Wraps hdc without owning it.
    explicit CDC(HDC hdc) : m_hDC(hdc) {}
    // Deletes the DC when CreateCompatibleDC made it; an attached DC stays its owner's.
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    // Wraps hdc without owning it; FALSE when it has a DC already or hdc is null.
    BOOL Attach(HDC hdc);
    // Lets go of the DC without deleting it and returns it.
    HDC Detach();
    // Makes and owns a memory DC; FALSE when it has a DC already or none could be made.
    BOOL CreateCompatibleDC(CDC* dc);
    // Deletes the DC (owned or attached) and forgets it; FALSE when it has none.
    BOOL DeleteDC();

    HGDIOBJ SelectObject(HGDIOBJ obj) { return win32::SelectObject(m_hDC, obj); }
    // Selects GetStockObject(i) and returns the object it replaces.
    HGDIOBJ SelectStockObject(int i) { return win32::SelectObject(m_hDC, GetStockObject(i)); }
    COLORREF SetTextColor(COLORREF c) { return win32::SetTextColor(m_hDC, c); }
    COLORREF SetBkColor(COLORREF c) { return win32::SetBkColor(m_hDC, c); }
    int SetBkMode(int m) { return win32::SetBkMode(m_hDC, m); }
    // Fills a rectangle (right and bottom excluded) with one colour; the DC's brush stays.
    void FillSolidRect(const RECT* rc, COLORREF c);
    // FillSolidRect of the cx x cy rectangle at (x, y).
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
    int FillRect(const RECT* rc, HBRUSH b) { return win32::FillRect(m_hDC, rc, b); }
    int FrameRect(const RECT* rc, HBRUSH b) { return win32::FrameRect(m_hDC, rc, b); }
    int DrawText(const std::string& s, RECT* rc, UINT fmt) {
        return win32::DrawText(m_hDC, s.c_str(), static_cast<int>(s.size()), rc, fmt);
    }
    int DrawText(LPCSTR s, int n, RECT* rc, UINT fmt) { return win32::DrawText(m_hDC, s, n, rc, fmt); }
    BOOL TextOut(int x, int y, const std::string& s) {
        return win32::TextOut(m_hDC, x, y, s.c_str(), static_cast<int>(s.size()));
    }
    BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, DWORD rop) {
        return win32::BitBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL DrawEdge(RECT* rc, UINT edge, UINT flags) { return win32::DrawEdge(m_hDC, rc, edge, flags); }
    BOOL DrawFrameControl(RECT* rc, UINT type, UINT state) {
        return win32::DrawFrameControl(m_hDC, rc, type, state);
    }
    void DrawFocusRect(const RECT* rc) { win32::DrawFocusRect(m_hDC, rc); }
    BOOL DrawIcon(int x, int y, HICON icon) { return win32::DrawIcon(m_hDC, x, y, icon); }
    int SaveDC() { return win32::SaveDC(m_hDC); }
    BOOL RestoreDC(int n) { return win32::RestoreDC(m_hDC, n); }
    BOOL GetTextMetrics(TEXTMETRIC* tm) const { return win32::GetTextMetrics(m_hDC, tm); }
    // The width and height of code page 1252 text in the DC's font, logical units; (0, 0) on
    // failure.
    CSize GetTextExtent(const std::string& s) const;
    int SelectClipRgn(HRGN rgn) { return win32::SelectClipRgn(m_hDC, rgn); }
    int GetDeviceCaps(int i) const { return win32::GetDeviceCaps(m_hDC, i); }

protected:
    bool owned_ = false;  // created by CreateCompatibleDC: deleted with the object
};

// The DC of a paint: BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC : public CDC {
public:
    // BeginPaint of wnd's window (m_hDC null for no window).
    explicit CPaintDC(CWnd* wnd);
    // EndPaint: validates what was to be painted and frees the DC.
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

// The DC of a window's client area outside painting: GetDC and ReleaseDC.
class CClientDC : public CDC {
public:
    // GetDC of wnd's client area (m_hDC null for no window).
    explicit CClientDC(CWnd* wnd);
    // ReleaseDC of the DC.
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

// The DC of a whole window, frame included.
class CWindowDC : public CDC {
public:
    // GetWindowDC of wnd's window (m_hDC null for no window).
    explicit CWindowDC(CWnd* wnd);
    // ReleaseDC of the DC.
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};

OMBREX_WIN32_END
