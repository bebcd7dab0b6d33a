// Device context wrappers of the framework level.
#pragma once

#include <string>

#include "platform/window/afx/types.h"

class CWnd;

class CDC {
public:
    CDC() = default;
    explicit CDC(HDC hdc) : m_hDC(hdc) {}
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC hdc);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    HGDIOBJ SelectObject(HGDIOBJ obj) { return ::SelectObject(m_hDC, obj); }
    HGDIOBJ SelectStockObject(int i) { return ::SelectObject(m_hDC, GetStockObject(i)); }
    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    int SetBkMode(int m) { return ::SetBkMode(m_hDC, m); }
    void FillSolidRect(const RECT* rc, COLORREF c);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
    int FillRect(const RECT* rc, HBRUSH b) { return ::FillRect(m_hDC, rc, b); }
    int FrameRect(const RECT* rc, HBRUSH b) { return ::FrameRect(m_hDC, rc, b); }
    int DrawText(const std::string& s, RECT* rc, UINT fmt) {
        return ::DrawText(m_hDC, s.c_str(), static_cast<int>(s.size()), rc, fmt);
    }
    int DrawText(LPCSTR s, int n, RECT* rc, UINT fmt) { return ::DrawText(m_hDC, s, n, rc, fmt); }
    BOOL TextOut(int x, int y, const std::string& s) {
        return ::TextOut(m_hDC, x, y, s.c_str(), static_cast<int>(s.size()));
    }
    BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL DrawEdge(RECT* rc, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rc, edge, flags); }
    BOOL DrawFrameControl(RECT* rc, UINT type, UINT state) {
        return ::DrawFrameControl(m_hDC, rc, type, state);
    }
    void DrawFocusRect(const RECT* rc) { ::DrawFocusRect(m_hDC, rc); }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int n) { return ::RestoreDC(m_hDC, n); }
    BOOL GetTextMetrics(TEXTMETRIC* tm) const { return ::GetTextMetrics(m_hDC, tm); }
    CSize GetTextExtent(const std::string& s) const;
    int SelectClipRgn(HRGN rgn) { return ::SelectClipRgn(m_hDC, rgn); }
    int GetDeviceCaps(int i) const { return ::GetDeviceCaps(m_hDC, i); }

protected:
    bool owned_ = false;  // created by CreateCompatibleDC: deleted with the object
};

// The DC of a paint: BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

// The DC of a window's client area outside painting: GetDC and ReleaseDC.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

// The DC of a whole window, frame included.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
