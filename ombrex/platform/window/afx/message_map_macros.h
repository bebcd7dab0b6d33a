// SPDX-License-Identifier: MIT
// Message maps as a Win32-style program writes them: DECLARE_MESSAGE_MAP() in the class,
// BEGIN_MESSAGE_MAP(theClass, baseClass), one ON_ entry a line, END_MESSAGE_MAP(). Each entry's
// handler is a plain function that unpacks the message for the class's member. Reached through
// <ombrex/win32.h> only: these names are the program's, not the library's.
#pragma once

#include <ombrex/platform/window/afx/msgmap.h>

#define DECLARE_MESSAGE_MAP() OMBREX_DECLARE_MESSAGE_MAP()

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass = theClass;                     \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                      \
    { 0, 0, 0, 0, nullptr }                                                    \
    }                                                                          \
    ;                                                                          \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

// An entry whose handler body sees `self` (the object as ThisClass), `wp` and `lp`.
#define OMBREX_MSG_ENTRY(msg, code, id, lastId, body)                        \
    {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id), \
     static_cast<UINT>(lastId),                                              \
     [](CWnd* w, [[maybe_unused]] WPARAM wp, [[maybe_unused]] LPARAM lp,     \
        [[maybe_unused]] BOOL* handled) -> LRESULT {                         \
         [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(w);      \
         body                                                                \
     }},

#define OMBREX_ON(msg, body) OMBREX_MSG_ENTRY(msg, 0, 0, 0, body)
#define OMBREX_WND(h) CWnd::FromHandle(reinterpret_cast<HWND>(h))

#define ON_MESSAGE(msg, fn) OMBREX_ON(msg, return self->fn(wp, lp);)
#define ON_WM_CREATE() \
    OMBREX_ON(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lp));)
#define ON_WM_DESTROY() OMBREX_ON(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() OMBREX_ON(WM_NCDESTROY, self->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() OMBREX_ON(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_PAINT() OMBREX_ON(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_ERASEBKGND()                                                                        \
    OMBREX_ON(WM_ERASEBKGND, CDC dc(reinterpret_cast<HDC>(wp)); BOOL r = self->OnEraseBkgnd(&dc); \
              dc.Detach(); return r;)
#define ON_WM_SETCURSOR()                                                                         \
    OMBREX_ON(WM_SETCURSOR, return self->OnSetCursor(                                             \
                                OMBREX_WND(NumberToHandle<HWND>(static_cast<std::uint32_t>(wp))), \
                                LOWORD(lp), HIWORD(lp));)
#define OMBREX_MOUSE(msg, fn) OMBREX_ON(msg, self->fn(static_cast<UINT>(wp), CPoint(lp)); return 0;)
#define ON_WM_MOUSEMOVE() OMBREX_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() OMBREX_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() OMBREX_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() OMBREX_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() OMBREX_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() OMBREX_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSELEAVE() OMBREX_ON(WM_MOUSELEAVE, self->OnMouseLeave(); return 0;)
#define ON_WM_MOUSEWHEEL()   \
    OMBREX_ON(WM_MOUSEWHEEL, \
              return self->OnMouseWheel(LOWORD(wp), static_cast<short>(HIWORD(wp)), CPoint(lp));)
#define ON_WM_TIMER() OMBREX_ON(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(wp)); return 0;)
#define ON_WM_ENABLE() OMBREX_ON(WM_ENABLE, self->OnEnable(static_cast<BOOL>(wp)); return 0;)
#define ON_WM_SIZE() \
    OMBREX_ON(WM_SIZE, self->OnSize(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); return 0;)
#define ON_WM_MOVE() OMBREX_ON(WM_MOVE, self->OnMove(GET_X_LPARAM(lp), GET_Y_LPARAM(lp)); return 0;)
#define OMBREX_KEY(msg, fn) \
    OMBREX_ON(msg, self->fn(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); return 0;)
#define ON_WM_KEYDOWN() OMBREX_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() OMBREX_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() OMBREX_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() OMBREX_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SETFOCUS()                                                                          \
    OMBREX_ON(WM_SETFOCUS,                                                                        \
              self->OnSetFocus(OMBREX_WND(NumberToHandle<HWND>(static_cast<std::uint32_t>(wp)))); \
              return 0;)
#define ON_WM_KILLFOCUS()                                                                          \
    OMBREX_ON(WM_KILLFOCUS,                                                                        \
              self->OnKillFocus(OMBREX_WND(NumberToHandle<HWND>(static_cast<std::uint32_t>(wp)))); \
              return 0;)
#define ON_WM_ACTIVATE()                                                                         \
    OMBREX_ON(WM_ACTIVATE,                                                                       \
              self->OnActivate(LOWORD(wp),                                                       \
                               OMBREX_WND(NumberToHandle<HWND>(static_cast<std::uint32_t>(lp))), \
                               HIWORD(wp));                                                      \
              return 0;)
#define ON_WM_ACTIVATEAPP()                                                                       \
    OMBREX_ON(WM_ACTIVATEAPP, self->OnActivateApp(static_cast<BOOL>(wp), static_cast<DWORD>(lp)); \
              return 0;)
#define ON_WM_SYSCOMMAND() \
    OMBREX_ON(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(wp), lp); return 0;)
#define ON_WM_QUERYDRAGICON() \
    OMBREX_ON(WM_QUERYDRAGICON, return reinterpret_cast<LRESULT>(self->OnQueryDragIcon());)
#define ON_WM_QUERYNEWPALETTE() OMBREX_ON(WM_QUERYNEWPALETTE, return self->OnQueryNewPalette();)
#define ON_WM_PALETTECHANGED()                                                                    \
    OMBREX_ON(                                                                                    \
        WM_PALETTECHANGED,                                                                        \
        self->OnPaletteChanged(OMBREX_WND(NumberToHandle<HWND>(static_cast<std::uint32_t>(wp)))); \
        return 0;)
#define ON_WM_DRAWITEM()                                                                      \
    OMBREX_ON(WM_DRAWITEM,                                                                    \
              self->OnDrawItem(static_cast<int>(wp), reinterpret_cast<LPDRAWITEMSTRUCT>(lp)); \
              return TRUE;)
#define ON_WM_SHOWWINDOW()                                                                     \
    OMBREX_ON(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(wp), static_cast<UINT>(lp)); \
              return 0;)
#define ON_WM_GETDLGCODE() OMBREX_ON(WM_GETDLGCODE, return self->OnGetDlgCode();)
#define ON_WM_CAPTURECHANGED()                                                                    \
    OMBREX_ON(                                                                                    \
        WM_CAPTURECHANGED,                                                                        \
        self->OnCaptureChanged(OMBREX_WND(NumberToHandle<HWND>(static_cast<std::uint32_t>(lp)))); \
        return 0;)
#define OMBREX_SCROLL(msg, fn)                                                           \
    OMBREX_ON(msg, self->fn(LOWORD(wp), HIWORD(wp),                                      \
                            reinterpret_cast<CScrollBar*>(OMBREX_WND(                    \
                                NumberToHandle<HWND>(static_cast<std::uint32_t>(lp))))); \
              return 0;)
#define ON_WM_VSCROLL() OMBREX_SCROLL(WM_VSCROLL, OnVScroll)
#define ON_WM_HSCROLL() OMBREX_SCROLL(WM_HSCROLL, OnHScroll)
// Commands and notifications from controls, by id (and id range) and code.
#define ON_COMMAND(id, fn) OMBREX_MSG_ENTRY(WM_COMMAND, 0, id, id, self->fn(); return 0;)
#define ON_COMMAND_RANGE(id, lastId, fn) \
    OMBREX_MSG_ENTRY(WM_COMMAND, 0, id, lastId, self->fn(LOWORD(wp)); return 0;)
#define ON_CONTROL(code, id, fn) OMBREX_MSG_ENTRY(WM_COMMAND, code, id, id, self->fn(); return 0;)
#define ON_CONTROL_RANGE(code, id, lastId, fn) \
    OMBREX_MSG_ENTRY(WM_COMMAND, code, id, lastId, self->fn(LOWORD(wp)); return 0;)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_NOTIFY(code, id, fn)                              \
    OMBREX_MSG_ENTRY(WM_NOTIFY, code, id, id, LRESULT r = 0; \
                     self->fn(reinterpret_cast<NMHDR*>(lp), &r); return r;)

// Reflection: a control handles the notifications it sends to its parent.
#define ON_CONTROL_REFLECT(code, fn) \
    OMBREX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, self->fn(); return 0;)
#define ON_CONTROL_REFLECT_EX(code, fn) \
    OMBREX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, *handled = self->fn(); return 0;)
#define ON_NOTIFY_REFLECT(code, fn)                                          \
    OMBREX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, LRESULT r = 0; \
                     self->fn(reinterpret_cast<NMHDR*>(lp), &r); return r;)
