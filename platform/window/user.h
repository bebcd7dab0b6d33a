// The window layer's USER functions: classes, windows, messages, painting, input, timers,
// cursors, dialogs and the drawing helpers of the classic look.
//
// Threads: the window layer is single-threaded. Every window, message, timer, cursor and dialog
// belongs to the user-interface thread (the thread that created the first window); call these
// functions from that thread only. Drawing, resources and renderers may be used elsewhere (see
// platform/gdi/gdi.h and docs/threads.md).
//
// Every function has the name, arguments and results its Win32 namesake has. Coordinates are
// pixels: client coordinates of the window named unless the name says screen; a window that
// does not exist (null, destroyed, never made) makes a call fail as its namesake fails (0,
// FALSE, NULL) and change nothing. Messages sent to a window run its procedure at once;
// posted ones, input, timers and WM_PAINT go through the queue, painting when it is empty.
#pragma once

#include <string>

#include "platform/window/user/menu.h"
#include "platform/window/user/window_types.h"

// ---- Classes and windows
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR name, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR name, WNDCLASS* out);
int GetClassName(HWND hwnd, LPSTR buffer, int size);
DWORD GetClassLong(HWND hwnd, int index);
inline constexpr auto GCL_HBRBACKGROUND = (-10);
inline constexpr auto GCL_HCURSOR = (-12);
inline constexpr auto GCL_HICON = (-14);
inline constexpr auto GCL_STYLE = (-26);

// Creates a window of a registered class or of a standard one ("Button", "Static", "Edit",
// "ComboBox", "ScrollBar", class names compare without case); position and size in pixels, of
// the parent's client area for WS_CHILD, of the screen otherwise. Sends WM_NCCREATE, WM_CREATE
// (either may refuse) and WM_SIZE/WM_MOVE. NULL for an unknown class, a child without a
// parent, or a refusal.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
// Hides and destroys the window, the windows it owns and its children: WM_DESTROY to it, then
// its children are destroyed, then WM_NCDESTROY; its input state (capture, focus) and timers
// go with it. FALSE for no window.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwnd, HWND parent);
HWND GetAncestor(HWND hwnd, UINT flags);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetTopWindow(HWND hwnd);
HWND GetNextWindow(HWND hwnd, UINT cmd);
HWND GetDesktopWindow();
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND parent, POINT pt);

LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);

int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
BOOL SetWindowText(HWND hwnd, LPCSTR text);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp);

BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL BringWindowToTop(HWND hwnd);
BOOL GetClientRect(HWND hwnd, RECT* rc);
BOOL GetWindowRect(HWND hwnd, RECT* rc);
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count);
BOOL AdjustWindowRectEx(RECT* rc, DWORD style, BOOL menu, DWORD exStyle);

// ---- Messages
// Calls the window's procedure at once and returns its result; 0 when there is no window.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Queues the message (a null window: the thread's queue); FALSE when the window is gone.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void PostQuitMessage(int exitCode);
// Waits for the next message: TRUE, or FALSE for WM_QUIT. On the headless screen, when input has
// run out for good and nothing is due, it answers WM_QUIT (wParam -1) instead of blocking.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
BOOL WaitMessage();
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
DWORD GetMessagePos();
LONG GetMessageTime();
DWORD GetTickCount();
BOOL InSendMessage();

// ---- Painting
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rc);
BOOL ValidateRgn(HWND hwnd, HRGN rgn);
BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN rgn, UINT flags);

// ---- Input
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
BOOL GetCursorPos(POINT* pt);
BOOL SetCursorPos(int x, int y);
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);
BOOL _TrackMouseEvent(TRACKMOUSEEVENT* tme);
BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme);
UINT GetDoubleClickTime();
BOOL MessageBeep(UINT type);

// ---- Timers
// Starts or restarts timer id of the window, every elapseMs milliseconds (at least
// USER_TIMER_MINIMUM); WM_TIMER (or proc) when the queue is idle and the period has passed.
// Returns the id (a new one for a null window), 0 when the window does not exist.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
inline constexpr auto USER_TIMER_MINIMUM = 10;

// ---- Cursors
// The stock cursors only (instance NULL, IDC_ARROW, IDC_HAND, ...): one shared cursor each,
// shown by the backend as the desktop's cursor of that shape. NULL for anything else.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// Makes the cursor current (NULL: the arrow) and returns the one before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Destroys a cursor made from an icon; shared stock cursors stay (TRUE).
BOOL DestroyCursor(HCURSOR cursor);
int ShowCursor(BOOL show);

// ---- Scroll bars of windows (WS_VSCROLL, WS_HSCROLL) and of scroll bar controls (SB_CTL)
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* si, BOOL redraw);
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* si);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

// ---- Drawing helpers of the classic look
BOOL DrawEdge(HDC hdc, RECT* rc, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC hdc, RECT* rc, UINT type, UINT state);
BOOL DrawFocusRect(HDC hdc, const RECT* rc);

// ---- Dialogs
HWND CreateDialogIndirectParam(HINSTANCE instance, const void* tmpl, HWND owner, DLGPROC proc,
                               LPARAM param);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const void* tmpl, HWND owner, DLGPROC proc,
                               LPARAM param);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
BOOL IsDialogMessage(HWND dialog, MSG* msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL MapDialogRect(HWND dialog, RECT* rc);
LONG GetDialogBaseUnits();

// ---- Clipboard (text only; the backend keeps it, in UTF-8 as the desktop does)
inline constexpr auto CF_TEXT = 1;
namespace ombrex {
// Code page 1252 text; characters the code page lacks read as '?'.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();
// UTF-8 text, as it stands (for UTF-8 controls).
void SetClipboardTextUtf8(const std::string& text);
std::string GetClipboardTextUtf8();
}  // namespace ombrex

// ---- The layer's own helpers
namespace ombrex {
// Runs the queue until nothing is waiting: posted messages, input, painting and timers due
// at the current clock. Never blocks. Returns the number of messages dispatched.
int PumpMessagesUntilIdle();
// Writes a window's pixels (frame included) from its top-level surface to PNG.
bool CaptureWindowPng(HWND hwnd, const std::string& path);
// The colour of a pixel of a window, in window coordinates (frame included).
COLORREF GetWindowPixel(HWND hwnd, int x, int y);
// Destroys every window, forgets the queue, timers and classes registered by the program:
// a clean slate for tests.
void ResetWindowManager();
// How dialogs measure their font: the extent of the 52 letters A-Z a-z (four horizontal dialog
// units to the average letter) and the cell height (eight vertical units). Dialog units follow
// the true average width, not its rounding to whole pixels, so that a template laid out for one
// font still holds its text in a substitute of a slightly different width.
struct DialogFontUnits {
    int letters = 6 * 52;
    int height = 13;
    int X(int dlu) const { return MulDiv(dlu, letters, 4 * 52); }
    int Y(int dlu) const { return MulDiv(dlu, height, 8); }
    // The whole-pixel base units that GetDialogBaseUnits reports.
    SIZE BaseUnits() const { return SIZE{(letters / 26 + 1) / 2, height}; }
};
DialogFontUnits DialogUnitsOfFont(HFONT font);
}  // namespace ombrex
