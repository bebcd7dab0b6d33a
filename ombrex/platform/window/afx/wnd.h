// SPDX-License-Identifier: MIT
// CWnd: the framework's window object. It attaches to an HWND (by creating it, attaching or
// subclassing an existing one), routes the window's messages through its class's message map
// and reflects notifications back to the controls that sent them.
//
// The inline members named after functions of platform/window/user.h call that function on
// m_hWnd: same units (pixels, client coordinates unless the name says screen), same results
// and failures. Those that return CWnd* give FromHandle of the handle (nullptr for none).
#pragma once

#include <string>

#include <ombrex/export.h>
#include <ombrex/platform/window/afx/dc.h>
#include <ombrex/platform/window/afx/msgmap.h>

OMBREX_WIN32_BEGIN

class CScrollBar;
class CDataExchange;

class CWnd {
public:
    // An object with no window yet; Create, CreateEx, Attach or SubclassWindow gives it one.
    CWnd();
    // Leaves the window alive (it gets its own procedure back) and forgets it.
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The permanent object attached to hwnd, or a temporary one that lives as long as the
    // window; nullptr for a handle that is not a window.
    static CWnd* FromHandle(HWND hwnd);
    // The object attached to hwnd (never a temporary one); nullptr when there is none.
    static CWnd* FromHandlePermanent(HWND hwnd);

    // Creating, attaching, subclassing.
    // Creates the window for this object (PreCreateWindow may change cs first), attached
    // before WM_CREATE; pixels as CreateWindowEx. FALSE when it has one already or creation fails.
    virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                          int y, int cx, int cy, HWND parent, HMENU idOrMenu,
                          LPVOID param = nullptr);
    // CreateEx with the rectangle in the parent's client coordinates (screen for a top-level
    // window).
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rc,
                  CWnd* parent, UINT id, LPVOID param = nullptr);
    // Creates a child window (WS_CHILD added) of parent in rc, client pixels; FALSE on failure.
    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rc, CWnd* parent,
                UINT id);
    // Attaches an existing window without taking over its procedure; FALSE when hwnd is no window,
    // has an object already or this object has a window.
    BOOL Attach(HWND hwnd);
    // Forgets the window (it lives on) and returns it; NULL when there was none.
    HWND Detach();
    // Attaches an existing window and routes its messages through this object's message map, the
    // old procedure getting what the map leaves; FALSE as Attach.
    BOOL SubclassWindow(HWND hwnd);
    // SubclassWindow of parent's control id; FALSE for no parent or no such control.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Gives the window its old procedure back and detaches it; returns it.
    HWND UnsubclassWindow();
    // Destroys the window; the object stays, without one. FALSE when it has none.
    virtual BOOL DestroyWindow();

    // Hooks.
    // Called when a window is subclassed or created for the object.
    virtual void PreSubclassWindow() {}
    // Called by the message loop before dispatching; TRUE means handled (not dispatched). FALSE
    // here.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // May change the CREATESTRUCT before the window is made; FALSE cancels creation. TRUE here.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Called after the last message (WM_NCDESTROY) of the window; objects that own themselves
    // delete themselves here.
    virtual void PostNcDestroy() {}
    // Moves data between controls and members with the DDX_/DDV_ helpers; nothing here.
    virtual void DoDataExchange(CDataExchange*) {}
    // Runs DoDataExchange: controls to members when saveAndValidate, members to controls otherwise;
    // FALSE when a validation failed.
    BOOL UpdateData(BOOL saveAndValidate = 1);

    // Message routing.
    // Handles one message: the message map (OnWndMsg), then DefWindowProc for what it leaves.
    virtual LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // Looks the message up in the message map (commands, notifications and reflected messages
    // included) and calls the handler; FALSE when no entry handles it.
    virtual BOOL OnWndMsg(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    // The procedure the window had before subclassing, or ::DefWindowProc.
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wp, LPARAM lp);
    // Offers WM_COMMAND to the control that sent it (reflection), then to ON_COMMAND/ON_*
    // entries of the map; FALSE when nothing handled it.
    virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
    // Offers WM_NOTIFY to the control that sent it, then to ON_NOTIFY entries; FALSE when nothing
    // handled it.
    virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
    // Called on the control for the notifications its parent reflects back to it.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    // Default handling of the message being processed.
    LRESULT Default();

    // Styles, placement, state.
    DWORD GetStyle() const { return static_cast<DWORD>(win32::GetWindowLong(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(win32::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }
    // Removes and adds style bits; with swpFlags, SetWindowPos applies them (SWP_FRAMECHANGED
    // redraws the frame). FALSE for no window or no change.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    // ModifyStyle of the extended style.
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
    void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = 1) {
        win32::MoveWindow(m_hWnd, x, y, cx, cy, repaint);
    }
    void MoveWindow(const RECT* rc, BOOL repaint = 1) {
        win32::MoveWindow(m_hWnd, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top,
                     repaint);
    }
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
        return win32::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
    }
    BOOL ShowWindow(int cmd) { return win32::ShowWindow(m_hWnd, cmd); }
    BOOL EnableWindow(BOOL enable = 1) { return win32::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return win32::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return win32::IsWindowVisible(m_hWnd); }
    BOOL IsIconic() const { return win32::IsIconic(m_hWnd); }
    void GetClientRect(RECT* rc) const { win32::GetClientRect(m_hWnd, rc); }
    void GetWindowRect(RECT* rc) const { win32::GetWindowRect(m_hWnd, rc); }
    void ClientToScreen(POINT* pt) const { win32::ClientToScreen(m_hWnd, pt); }
    // Converts both corners of a rectangle from client to screen coordinates.
    void ClientToScreen(RECT* rc) const;
    void ScreenToClient(POINT* pt) const { win32::ScreenToClient(m_hWnd, pt); }
    // Converts both corners of a rectangle from screen to client coordinates.
    void ScreenToClient(RECT* rc) const;
    // Centres the window over its owner (alternateOwner, the parent for a child, else the screen).
    void CenterWindow(CWnd* alternateOwner = nullptr);

    // Relations and ids.
    CWnd* GetParent() const { return FromHandle(win32::GetParent(m_hWnd)); }
    CWnd* GetOwner() const { return FromHandle(win32::GetWindow(m_hWnd, GW_OWNER)); }
    CWnd* GetDlgItem(int id) const { return FromHandle(win32::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return win32::GetDlgCtrlID(m_hWnd); }
    CWnd* GetTopLevelParent() const { return FromHandle(win32::GetAncestor(m_hWnd, GA_ROOT)); }
    CWnd* GetNextDlgTabItem(CWnd* ctl, BOOL previous = 0) const {
        return FromHandle(win32::GetNextDlgTabItem(m_hWnd, ctl ? ctl->m_hWnd : nullptr, previous));
    }

    // Text and font.
    void SetWindowText(const std::string& text) { win32::SetWindowText(m_hWnd, text.c_str()); }
    int GetWindowText(LPSTR buffer, int size) const {
        return win32::GetWindowText(m_hWnd, buffer, size);
    }
    // The window's text (code page 1252) in out; empty for no window.
    void GetWindowText(std::string& out) const;
    // The window's text (code page 1252); empty for no window.
    std::string GetWindowText() const;
    int GetWindowTextLength() const { return win32::GetWindowTextLength(m_hWnd); }
    // Sends WM_SETFONT; the font stays the caller's and must outlive its use by the window.
    void SetFont(HFONT font, BOOL redraw = 1) {
        win32::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
    }
    // The font the window draws with (WM_GETFONT); NULL for the default font.
    HFONT GetFont() const {
        return reinterpret_cast<HFONT>(win32::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    }
    // Sets the big or small icon (WM_SETICON) and returns the one before; the icon stays the
    // caller's.
    HICON SetIcon(HICON icon, BOOL big) {
        return reinterpret_cast<HICON>(win32::SendMessage(
            m_hWnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
    void SetDlgItemText(int id, const std::string& s) { win32::SetDlgItemText(m_hWnd, id, s.c_str()); }
    UINT GetDlgItemText(int id, LPSTR buf, int size) const {
        return win32::GetDlgItemText(m_hWnd, id, buf, size);
    }
    void CheckDlgButton(int id, UINT check) { win32::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return win32::IsDlgButtonChecked(m_hWnd, id); }
    void CheckRadioButton(int first, int last, int check) {
        win32::CheckRadioButton(m_hWnd, first, last, check);
    }
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return win32::SendDlgItemMessage(m_hWnd, id, msg, wp, lp);
    }

    // Messages, painting, timers, input.
    LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return win32::SendMessage(m_hWnd, msg, wp, lp);
    }
    BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
        return win32::PostMessage(m_hWnd, msg, wp, lp);
    }
    // Marks the whole client area for painting.
    void Invalidate(BOOL erase = 1) { win32::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const RECT* rc, BOOL erase = 1) { win32::InvalidateRect(m_hWnd, rc, erase); }
    void ValidateRect(const RECT* rc) { win32::ValidateRect(m_hWnd, rc); }
    BOOL RedrawWindow(const RECT* rc = nullptr, HRGN rgn = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
        return win32::RedrawWindow(m_hWnd, rc, rgn, flags);
    }
    void UpdateWindow() { win32::UpdateWindow(m_hWnd); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) {
        return win32::SetTimer(m_hWnd, id, elapse, proc);
    }
    BOOL KillTimer(UINT_PTR id) { return win32::KillTimer(m_hWnd, id); }
    CWnd* SetCapture() { return FromHandle(win32::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(win32::GetCapture()); }
    CWnd* SetFocus() { return FromHandle(win32::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(win32::GetFocus()); }
    HDC GetDC() { return win32::GetDC(m_hWnd); }
    int ReleaseDC(HDC hdc) { return win32::ReleaseDC(m_hWnd, hdc); }
    int SetScrollPos(int bar, int pos, BOOL redraw = 1) {
        return win32::SetScrollPos(m_hWnd, bar, pos, redraw);
    }
    int GetScrollPos(int bar) const { return win32::GetScrollPos(m_hWnd, bar); }
    BOOL SetScrollInfo(int bar, SCROLLINFO* si, BOOL redraw = 1) {
        return win32::SetScrollInfo(m_hWnd, bar, si, redraw);
    }
    BOOL GetScrollInfo(int bar, SCROLLINFO* si, UINT mask = SIF_ALL) {
        si->fMask = mask;
        return win32::GetScrollInfo(m_hWnd, bar, si);
    }
    void ShowScrollBar(UINT bar, BOOL show = 1) {
        win32::ShowScrollBar(m_hWnd, static_cast<int>(bar), show);
    }

    // Called from the window layer when a window is created for this object.
    void AttachCreatedWindow(HWND hwnd);
    // Called from the window layer before the window's handle goes away.
    void WindowGone(HWND hwnd);

protected:
    // The message map of this class (DECLARE_MESSAGE_MAP gives each class its own).
    static const AFX_MSGMAP* GetThisMessageMap();
    // The message map of the object's class, the start of the chain to its bases.
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // Looks a notification reflected from the parent up in the ON_*_REFLECT entries; FALSE when
    // none.
    BOOL ReflectChildNotify(UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
    // Hands the message being processed to child's object (OnChildNotify); FALSE when it has none
    // or does not handle it.
    static BOOL ReflectLastMsg(HWND child, LRESULT* result);

    // Default handlers: each does the window's default processing.
    int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    // Ends the tie to the window (old procedure back) and calls PostNcDestroy.
    void OnNcDestroy();
    void OnClose() { Default(); }
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    void OnMouseLeave() { Default(); }
    BOOL OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnEnable(BOOL) { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnMove(int, int) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    void OnActivateApp(BOOL, DWORD) { Default(); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
    BOOL OnQueryNewPalette() { return static_cast<BOOL>(Default()); }
    void OnPaletteChanged(CWnd*) { Default(); }
    void OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
    void OnShowWindow(BOOL, UINT) { Default(); }
    UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
    void OnCaptureChanged(CWnd*) { Default(); }
    void OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
    void OnHScroll(UINT, UINT, CScrollBar*) { Default(); }

    WNDPROC m_pfnSuper = nullptr;  // the procedure the window had before this object
    bool m_temporary = false;
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

// The window procedure of every window with an object: routes to its WindowProc.
LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Registers (once) a window class with these attributes whose windows CWnd objects create;
// returns its name.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);

OMBREX_WIN32_END
