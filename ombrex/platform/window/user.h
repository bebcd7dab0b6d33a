// SPDX-License-Identifier: MIT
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

#include <ombrex/export.h>
#include <ombrex/platform/window/user/menu.h>
#include <ombrex/platform/window/user/window_types.h>

OMBREX_WIN32_BEGIN

// ---- Classes and windows
// Registers a window class of the program (names compare without case); returns its atom, 0 for
// a null pointer, no name or procedure, or a name already registered.
ATOM RegisterClass(const WNDCLASS* wc);
// Forgets a class the program registered; FALSE for an unknown or standard class.
BOOL UnregisterClass(LPCSTR name, HINSTANCE instance);
// The WNDCLASS a class was registered with (standard classes included); FALSE for an unknown name
// or a null out.
BOOL GetClassInfo(HINSTANCE instance, LPCSTR name, WNDCLASS* out);
// Copies the window's class name (at most size - 1 bytes and a NUL); returns the bytes copied
// without the NUL, 0 for no window or no buffer.
int GetClassName(HWND hwnd, LPSTR buffer, int size);
// A GCL_* value of the window's class (style, cursor, icon, background brush); 0 for no window or
// an unknown index.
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
// CreateWindowEx with no extended style.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
// Hides and destroys the window, the windows it owns and its children: WM_DESTROY to it, then
// its children are destroyed, then WM_NCDESTROY; its input state (capture, focus) and timers
// go with it. FALSE for no window.
BOOL DestroyWindow(HWND hwnd);
// Whether the handle names a window that exists.
BOOL IsWindow(HWND hwnd);
// Whether hwnd is a child, grandchild, ... of parent.
BOOL IsChild(HWND parent, HWND hwnd);
// The parent of a child window, the owner of a top-level one; NULL when there is neither.
HWND GetParent(HWND hwnd);
// Moves a child window to another parent (position kept in the new client coordinates) and
// returns the old parent; NULL for no window, a top-level one, or a parent inside hwnd.
HWND SetParent(HWND hwnd, HWND parent);
// The parent (GA_PARENT, the desktop for a top-level window), the top-level window (GA_ROOT) or
// the last owner of it (GA_ROOTOWNER); NULL for no window.
HWND GetAncestor(HWND hwnd, UINT flags);
// The first child (GW_CHILD), the owner (GW_OWNER) or a sibling in z-order (GW_HWNDFIRST, LAST,
// NEXT, PREV; top first); NULL when there is none.
HWND GetWindow(HWND hwnd, UINT cmd);
// The topmost child of hwnd (of the desktop when NULL); NULL when it has none.
HWND GetTopWindow(HWND hwnd);
// GetWindow with GW_HWNDNEXT or GW_HWNDPREV.
HWND GetNextWindow(HWND hwnd, UINT cmd);
// The desktop window: the parent of top-level windows, screen-sized; it cannot be shown, moved or
// destroyed.
HWND GetDesktopWindow();
// The child of dialog whose control id is id; NULL when there is none.
HWND GetDlgItem(HWND dialog, int id);
// The control id of a child window; 0 for no window or a top-level one.
int GetDlgCtrlID(HWND hwnd);
// The deepest visible window under a point in screen coordinates; NULL over no window.
HWND WindowFromPoint(POINT pt);
// The child of parent (hidden and disabled ones included) under a point in parent's client
// coordinates, parent itself over its bare client area; NULL outside it.
HWND ChildWindowFromPoint(HWND parent, POINT pt);

// A GWL_* value (style, extended style, id, user data, procedure) or a byte offset into the
// window's extra bytes; 0 for no window or a bad index.
LONG GetWindowLong(HWND hwnd, int index);
// Sets a GWL_* value or extra bytes and returns the value before; 0 for no window or a bad index.
LONG SetWindowLong(HWND hwnd, int index, LONG value);
// GetWindowLong at pointer width (GWLP_WNDPROC, GWLP_USERDATA, DWLP_* of dialogs).
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
// SetWindowLong at pointer width; returns the value before, 0 on failure.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);

// Copies the window's text (code page 1252, through WM_GETTEXT) into buffer, at most size - 1
// bytes and a NUL; returns the bytes copied, 0 for no window or no buffer.
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
// The length of the window's text in bytes (WM_GETTEXTLENGTH); 0 for no window.
int GetWindowTextLength(HWND hwnd);
// Sets the window's text (code page 1252, null as empty) through WM_SETTEXT; FALSE for no window.
BOOL SetWindowText(HWND hwnd, LPCSTR text);
// The encoding of a window's text: CP_ACP (code page 1252, every window's at creation) or
// CP_UTF8, which the program turns on window by window. A UTF-8 window's text, WM_SETTEXT,
// WM_GETTEXT, WM_CHAR (a Unicode code point instead of a byte), edit contents, list and combo
// items and clipboard traffic are UTF-8; its caption and title are drawn and handed to the
// desktop as such (statics and buttons still draw their text as code page 1252). The text the
// window holds is not converted: switch before it holds more than ASCII. FALSE for no window
// or another value.
BOOL SetWindowTextEncoding(HWND hwnd, UINT codePage);
// CP_UTF8 or CP_ACP; CP_ACP for no window.
UINT GetWindowTextEncoding(HWND hwnd);
// The window's text in UTF-8 whatever its encoding (code page 1252 text converted), as
// assistive technology and the desktop take it; empty for no window.
std::string GetWindowTextUtf8(HWND hwnd);
// SetWindowText of the dialog's control id; FALSE when there is none.
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
// GetWindowText of the dialog's control id; 0 and an empty buffer when there is none.
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
// Sets a control's text to the decimal form of value (as int when isSigned); FALSE for no control.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The decimal number a control's text holds (leading spaces allowed); 0 and *translated FALSE
// when there is no control, no number or one out of range.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
// Sends BM_SETCHECK (BST_CHECKED, UNCHECKED, INDETERMINATE) to a dialog's button; FALSE for none.
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
// The BM_GETCHECK state of a dialog's button; 0 (unchecked) when there is none.
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks the button id check and unchecks the others with ids first..last; FALSE for no dialog.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
// SendMessage to the dialog's control id; 0 when there is none.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp);

// Shows, hides, minimises, maximises or restores (SW_*), sending WM_SHOWWINDOW, WM_SIZE and
// activation as they change; returns whether it was visible before. FALSE for no window.
BOOL ShowWindow(HWND hwnd, int cmd);
// Whether the window and all its parents have WS_VISIBLE.
BOOL IsWindowVisible(HWND hwnd);
// Whether the window is minimised.
BOOL IsIconic(HWND hwnd);
// Whether the window is maximised.
BOOL IsZoomed(HWND hwnd);
// Enables or disables mouse and keyboard input (a window disabled loses the focus); returns
// whether it was disabled before. FALSE for no window.
BOOL EnableWindow(HWND hwnd, BOOL enable);
// Whether the window has no WS_DISABLED (its parents are not asked).
BOOL IsWindowEnabled(HWND hwnd);
// Sets position and size in pixels (the parent's client coordinates for a child, screen for a
// top-level window) without changing z-order or activation; FALSE for no window.
BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint);
// Moves, sizes, reorders, shows or hides by SWP_* flags (pixels as for MoveWindow), sending
// WM_WINDOWPOSCHANGING/CHANGED, WM_MOVE and WM_SIZE; FALSE for no window or the desktop.
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
// Puts the window at the top of its siblings' z-order; FALSE for no window.
BOOL BringWindowToTop(HWND hwnd);
// The client area's size in pixels, as (0, 0, width, height); FALSE for no window or null rc.
BOOL GetClientRect(HWND hwnd, RECT* rc);
// The window's outer rectangle (frame included) in screen coordinates; FALSE for no window.
BOOL GetWindowRect(HWND hwnd, RECT* rc);
// Converts a point from the window's client coordinates to screen ones; FALSE for no window.
BOOL ClientToScreen(HWND hwnd, POINT* pt);
// Converts a point from screen coordinates to the window's client ones; FALSE for no window.
BOOL ScreenToClient(HWND hwnd, POINT* pt);
// Converts count points from one window's client coordinates to another's (NULL: the screen);
// returns the offset as MAKELONG(dx, dy), 0 for a window that does not exist.
int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count);
// Grows a client rectangle to the window rectangle of that style (caption, frame, scroll bars; the
// menu flag is not used); FALSE for a null rc.
BOOL AdjustWindowRectEx(RECT* rc, DWORD style, BOOL menu, DWORD exStyle);

// ---- Messages
// Calls the window's procedure at once and returns its result; 0 when there is no window.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Queues the message (a null window: the thread's queue); FALSE when the window is gone.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Asks the message loop to end: GetMessage returns FALSE with WM_QUIT, wParam exitCode.
void PostQuitMessage(int exitCode);
// Waits for the next message: TRUE, or FALSE for WM_QUIT. On the headless screen, when input has
// run out for good and nothing is due, it answers WM_QUIT (wParam -1) instead of blocking.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
// GetMessage without waiting: TRUE and the message (removed with PM_REMOVE) when one is there,
// FALSE when none is.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove);
// Blocks until a message, input or a timer is due; FALSE when nothing can ever arrive (a
// headless screen with no input left and no timer).
BOOL WaitMessage();
// Posts WM_CHAR (ASCII, as either encoding takes it) for a WM_KEYDOWN or WM_SYSKEYDOWN that types a
// character; returns whether it posted one.
BOOL TranslateMessage(const MSG* msg);
// Calls the procedure of msg's window (or the TIMERPROC of a WM_TIMER) and returns its result; 0
// for a null message or no window.
LRESULT DispatchMessage(const MSG* msg);
// The default answer to every message: painting the frame and background, caption and frame
// dragging, the system menu, text, scrolling, closing; 0 for messages it leaves alone.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Calls proc with the message (for procedures replaced by subclassing); 0 for a null proc or no
// window.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The cursor position, in screen pixels as MAKELONG(x, y), when the last message was read.
DWORD GetMessagePos();
// The time in milliseconds (GetTickCount's clock) of the last message read.
LONG GetMessageTime();
// Milliseconds of the backend's clock (a clock the tests may drive on the headless screen).
DWORD GetTickCount();
// Always FALSE: there is one thread and no message sent between threads.
BOOL InSendMessage();

// ---- Painting
// Starts painting: a DC clipped to the update region (erased first with WM_ERASEBKGND when asked),
// its bounds in ps->rcPaint, and validates the window. NULL for no window or null ps.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
// Ends painting and frees BeginPaint's DC; FALSE for a null ps or DC.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
// A DC for the client area of a window (a memory DC for NULL or the desktop); free it with
// ReleaseDC. NULL for no window.
HDC GetDC(HWND hwnd);
// A DC for the whole window, frame included; free it with ReleaseDC. NULL for no window.
HDC GetWindowDC(HWND hwnd);
// Frees a DC from GetDC or GetWindowDC; returns 1, 0 for a bad DC.
int ReleaseDC(HWND hwnd, HDC hdc);
// Adds a client rectangle (NULL: all of it) to the update region, to be painted when the queue is
// empty; erase asks for WM_ERASEBKGND. A null window invalidates every top-level window.
BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase);
// InvalidateRect of a region in client coordinates; FALSE for no window.
BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase);
// Takes a client rectangle (NULL: all) out of the update region; FALSE for no window.
BOOL ValidateRect(HWND hwnd, const RECT* rc);
// Takes a region out of the update region; FALSE for no window.
BOOL ValidateRgn(HWND hwnd, HRGN rgn);
// The bounding box of the update region in client coordinates; FALSE when there is nothing to
// paint or no window.
BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL erase);
// Copies the update region into rgn; returns its type, ERROR for no window or a bad region.
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase);
// Paints the window and its children now if they have anything to paint; FALSE for no window.
BOOL UpdateWindow(HWND hwnd);
// Invalidates or validates a rectangle or region (RDW_* flags), with children and frame as asked,
// painting at once with RDW_UPDATENOW; FALSE for no window.
BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN rgn, UINT flags);

// ---- Input
// Sends all mouse input to hwnd until ReleaseCapture (WM_CAPTURECHANGED to the window that had it);
// returns the window that had it, NULL for no window.
HWND SetCapture(HWND hwnd);
// Ends the mouse capture and sends WM_CAPTURECHANGED; TRUE also when there was none.
BOOL ReleaseCapture();
// The window that has the mouse capture; NULL when none has.
HWND GetCapture();
// Gives the keyboard focus to hwnd (NULL: to none), with WM_KILLFOCUS and WM_SETFOCUS, activating
// its top-level window; returns the window that had it. NULL for no window or a disabled one.
HWND SetFocus(HWND hwnd);
// The window with the keyboard focus; NULL when none has it.
HWND GetFocus();
// Activates a top-level window (WM_ACTIVATE, WM_NCACTIVATE) and returns the one before; NULL for
// no window or a child window.
HWND SetActiveWindow(HWND hwnd);
// The active top-level window; NULL when none is.
HWND GetActiveWindow();
// The active top-level window: there is one program on our screen.
HWND GetForegroundWindow();
// SetActiveWindow; FALSE when the window could not be made active.
BOOL SetForegroundWindow(HWND hwnd);
// The pointer position in screen pixels as the backend last reported it; FALSE for a null out.
BOOL GetCursorPos(POINT* pt);
// Sets the position GetCursorPos reports (screen pixels); the desktop's pointer is not moved.
BOOL SetCursorPos(int x, int y);
// The state of a virtual key as of the last input read: 0x8000 set when down, bit 0 toggled;
// left and right Shift, Ctrl and Alt answer as the plain keys.
SHORT GetKeyState(int vk);
// Whether a key is down (0x8000) as of the last input read.
SHORT GetAsyncKeyState(int vk);
// Asks for WM_MOUSELEAVE (TME_LEAVE) or WM_MOUSEHOVER (TME_HOVER) once for a window, or cancels
// (TME_CANCEL); FALSE for a bad structure or no window.
BOOL _TrackMouseEvent(TRACKMOUSEEVENT* tme);
// _TrackMouseEvent.
BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme);
// The most milliseconds between two clicks of a double click: 500.
UINT GetDoubleClickTime();
// Makes no sound (the layer has none); always TRUE.
BOOL MessageBeep(UINT type);

// ---- Timers
// Starts or restarts timer id of the window, every elapseMs milliseconds (at least
// USER_TIMER_MINIMUM); WM_TIMER (or proc) when the queue is idle and the period has passed.
// Returns the id (a new one for a null window), 0 when the window does not exist.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
// Stops a timer and drops its WM_TIMER already queued; FALSE when there was no such timer.
BOOL KillTimer(HWND hwnd, UINT_PTR id);
inline constexpr auto USER_TIMER_MINIMUM = 10;

// ---- Cursors
// The stock cursors only (instance NULL, IDC_ARROW, IDC_HAND, ...): one shared cursor each,
// shown by the backend as the desktop's cursor of that shape. NULL for anything else.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// Makes the cursor current (NULL: the arrow) and returns the one before.
HCURSOR SetCursor(HCURSOR cursor);
// The current cursor; NULL when none has been set.
HCURSOR GetCursor();
// Destroys a cursor made from an icon; shared stock cursors stay (TRUE).
BOOL DestroyCursor(HCURSOR cursor);
// Counts shows up and hides down and returns the count; the pointer itself stays shown.
int ShowCursor(BOOL show);

// ---- Scroll bars of windows (WS_VSCROLL, WS_HSCROLL) and of scroll bar controls (SB_CTL)
// Sets range, page and position (SIF_*) of a window's scroll bar (SB_HORZ, SB_VERT) or a scroll
// bar control (SB_CTL), keeping the position in range; returns the new position, 0 on failure.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* si, BOOL redraw);
// The range, page, position and tracking position of a scroll bar, as si->fMask asks; FALSE for
// no window or a bad bar.
BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* si);
// Sets a scroll bar's position (kept in range) and returns the one before; 0 on failure.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
// A scroll bar's position; 0 on failure.
int GetScrollPos(HWND hwnd, int bar);
// Sets a scroll bar's minimum and maximum position; FALSE on failure.
BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
// A scroll bar's minimum and maximum position; FALSE on failure.
BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
// Shows or hides a window's scroll bars (SB_BOTH too), resizing its client area; FALSE for no
// window.
BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
// Disables both arrows (ESB_DISABLE_BOTH) or enables a scroll bar; FALSE for no window.
BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows);

// ---- Drawing helpers of the classic look
// Draws a raised, sunken, etched or bump edge (BDR_*, EDGE_*) on the sides BF_* names inside rc
// and, with BF_ADJUST, shrinks rc by it; FALSE for a null rc.
BOOL DrawEdge(HDC hdc, RECT* rc, UINT edge, UINT flags);
// Draws a button, check box, radio button, caption or scroll arrow (DFC_*, DFCS_*) in the classic
// look filling rc; FALSE for null rc or an unknown type.
BOOL DrawFrameControl(HDC hdc, RECT* rc, UINT type, UINT state);
// Draws the dotted focus rectangle by inverting every other pixel of its outline, so drawing it
// twice removes it; FALSE for an empty rectangle or a bad DC.
BOOL DrawFocusRect(HDC hdc, const RECT* rc);

// ---- Dialogs
// Creates a modeless dialog from an in-memory template (dialog units, font, controls); proc gets
// WM_INITDIALOG with param. NULL for a bad template or a refusal.
HWND CreateDialogIndirectParam(HINSTANCE instance, const void* tmpl, HWND owner, DLGPROC proc,
                               LPARAM param);
// CreateDialogIndirectParam of the template with resource id name (MAKEINTRESOURCE); NULL when
// it is not found.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
// Runs a modal dialog from a template, with its owner disabled, until EndDialog; returns the
// result given to EndDialog, -1 for a bad template.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const void* tmpl, HWND owner, DLGPROC proc,
                               LPARAM param);
// DialogBoxIndirectParam of the template with resource id name; -1 when it is not found.
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
// A modal box with text (lines broken to fit) and the buttons type asks for (MB_OK,
// MB_OKCANCEL), over owner's top-level window; the button's id (IDOK, IDCANCEL; Escape and the
// close box give IDCANCEL, or IDOK for MB_OK), 0 when it cannot be shown.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Ends a dialog with result: a modal one returns it, a modeless one is hidden; FALSE for a window
// that is no dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);
// The dialog window procedure: calls the DLGPROC and answers what it leaves (default button,
// focus, Esc and Enter, DWLP_MSGRESULT).
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
// Handles keyboard navigation of a dialog (Tab, arrows, Enter, Esc, mnemonics) for a message of
// its windows; returns whether it used the message.
BOOL IsDialogMessage(HWND dialog, MSG* msg);
// The next (previous) visible, enabled WS_TABSTOP control after control, wrapping; NULL when none.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (previous) control of control's WS_GROUP group, wrapping within it; NULL when none.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Converts a rectangle from the dialog's dialog units to pixels; FALSE for a window that is no
// dialog or null rc.
BOOL MapDialogRect(HWND dialog, RECT* rc);
// The dialog base units of the default GUI font in pixels as MAKELONG(x, y).
LONG GetDialogBaseUnits();

// ---- Clipboard (text only; the backend keeps it, in UTF-8 as the desktop does)
inline constexpr auto CF_TEXT = 1;

OMBREX_WIN32_END

namespace ombrex {
OMBREX_VISIBLE_BEGIN
// Code page 1252 text; characters the code page lacks read as '?'.
void SetClipboardText(const std::string& text);
std::string GetClipboardText();
// UTF-8 text, as it stands (for UTF-8 controls).
void SetClipboardTextUtf8(const std::string& text);
std::string GetClipboardTextUtf8();
OMBREX_VISIBLE_END
}  // namespace ombrex

// ---- The layer's own helpers
namespace ombrex {
OMBREX_VISIBLE_BEGIN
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
// The dialog units of a font (NULL: the default GUI font), measured with its realised face.
DialogFontUnits DialogUnitsOfFont(HFONT font);
OMBREX_VISIBLE_END
}  // namespace ombrex
