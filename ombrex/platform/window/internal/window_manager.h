// SPDX-License-Identifier: MIT
// Window objects and the window manager of the one user-interface thread.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <ombrex/platform/backend/backend.h>
#include <ombrex/platform/base/handle_table.h>
#include <ombrex/platform/gdi/region.h>
#include <ombrex/platform/gdi/surface.h>
#include <ombrex/platform/window/accessible.h>
#include <ombrex/platform/window/user.h>

namespace ombrex::win32 {

class CWnd;

}  // namespace ombrex::win32

namespace ombrex::win {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int cbWndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    bool system = false;  // built-in classes survive ResetWindowManager
    ATOM atom = 0;
};

struct ScrollState {
    int min = 0, max = 100, pos = 0, trackPos = 0;
    UINT page = 0;
    bool disabled = false;
};

// Per-control state of the built-in controls; each control derives its own.
struct ControlData {
    virtual ~ControlData() = default;
};

// What a dialog window keeps beside its window: its procedure, font, base units and the state
// of the dialog manager.
struct DialogInfo {
    DLGPROC proc = nullptr;
    HFONT font = nullptr;
    bool ownsFont = false;
    DialogFontUnits baseUnits;  // dialog units to pixels, from the dialog font
    HWND savedFocus = nullptr;
    INT_PTR result = 0;
    bool ended = false;
    bool modal = false;
    int defId = IDOK;
    LRESULT msgResult = 0;
    DialogInfo() = default;
    DialogInfo(const DialogInfo&) = delete;
    DialogInfo& operator=(const DialogInfo&) = delete;
    ~DialogInfo() {
        if (ownsFont && font) DeleteObject(font);
    }
};
struct WindowObject;

// The framework's part in the core's work. afx/ fills these in when its first CWnd is made; the
// core calls through them and knows nothing else of CWnd. Without a CWnd they stay empty, and
// nothing needs them.
struct FrameworkHooks {
    bool (*preTranslate)(MSG* msg) = nullptr;  // CWnd::PreTranslateMessage up the parent chain
    void (*attachPending)(WindowObject* w) = nullptr;  // CWnd::CreateEx's object takes the window
    void (*detach)(WindowObject* w) = nullptr;         // the CWnd lets go at WM_NCDESTROY
    void (*deleteTemporary)(CWnd* w) = nullptr;        // a FromHandle object dies with its window
};
FrameworkHooks& Framework();
bool FrameworkPreTranslate(MSG* msg);  // false when no framework window exists

struct CWndDeleter {
    void operator()(CWnd* w) const {
        if (w && Framework().deleteTemporary) Framework().deleteTemporary(w);
    }
};

struct WindowObject : base::Object {
    static constexpr base::Kind kKind = base::Kind::Window;
    WindowObject() : Object(kKind) {}
    ~WindowObject() override;

    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    HWND parent = nullptr;  // the parent of a child; nullptr for top-level windows
    HWND owner = nullptr;
    std::vector<HWND> children;  // creation order: painted in this order, hit-tested reversed
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    std::string text;
    bool utf8 = false;        // text (and typed characters) in UTF-8, else code page 1252
    std::string composition;  // UTF-8 windows: an input method's text being composed
    HFONT font = nullptr;
    HICON iconBig = nullptr, iconSmall = nullptr;
    RECT rect{};        // in the parent's client coordinates; screen coordinates for top-level
    RECT client{};      // the client area in window coordinates
    RECT normalRect{};  // top-level windows: where a maximised window goes back to

    gdi::Region update;  // client coordinates
    bool erase = false;
    bool ncPaint = false;
    bool destroying = false;
    bool paintBegun = false;
    std::uint64_t deferEpoch = 0;  // invalidated during its own paint: waits for the next round
    bool created = false;
    std::vector<std::uint8_t> extra;  // cbWndExtra bytes
    ScrollState vscroll, hscroll;
    UINT uiState = 0;  // UISF_ bits; a child starts with its parent's

    // Top-level windows only: the backing surface and what changed since the last present.
    std::unique_ptr<gdi::Surface> surface;
    RECT dirty{};
    bool nativeShown = false;
    // The caption is drawn active: set by WM_NCACTIVATE's default handling, which comes
    // before the layer records the new active window.
    bool captionActive = false;

    CWnd* cwnd = nullptr;  // the permanent CWnd attached to this window
    std::unique_ptr<CWnd, CWndDeleter> tempCwnd;
    std::unique_ptr<DialogInfo> dialog;
    std::unique_ptr<ControlData> control;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    std::uint64_t due = 0;
    TIMERPROC proc = nullptr;
};

// Dragging in a window's own scroll bar (or a scroll bar control): mouse input goes to the
// tracker, not to the window, until the button comes up.
struct ScrollTrack {
    HWND hwnd = nullptr;
    int bar = SB_VERT;
    int part = 0;  // the part pressed (see nonclient.cpp)
    int thumbOffset = 0;
    bool inside = true;
};

struct Manager {
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    std::vector<HWND> topLevels;  // z-order, last is topmost
    std::deque<MSG> posted;
    bool quitPosted = false;
    int quitCode = 0;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    HWND hover = nullptr;       // window under the pointer at the last mouse event
    HWND trackLeave = nullptr;  // window that asked for WM_MOUSELEAVE
    bool trackLeaveNc = false;
    HWND trackHover = nullptr;  // window that asked for one WM_MOUSEHOVER
    std::uint64_t hoverDue = 0;
    UINT hoverTime = 400;
    RECT hoverRect{};  // the pointer must stay inside it for the hover to count
    bool appActive = false;
    POINT cursor{0, 0};
    DWORD msgPos = 0;
    LONG msgTime = 0;
    std::vector<Timer> timers;
    BYTE keys[256] = {};
    HCURSOR cursorHandle = nullptr;
    HWND desktop = nullptr;
    CWnd* pendingCwnd = nullptr;  // attached to the next window created (CWnd::CreateEx)
    int sendDepth = 0;
    bool starved = false;
    ScrollTrack scrollTrack;
    bool paintDeferred = false;  // windows invalidated during their own paint wait a round
    std::vector<HWND> paintedThisRound;
    HWND captionBoxDown = nullptr;  // whose caption box is held down, and which (HTCLOSE, ...)
    int captionBox = 0;
    bool lastInputWasKey = false;  // what UIS_INITIALIZE goes by
};

Manager& Mgr();
backend::Backend& Backend();

inline WindowObject* W(HWND h) {
    return base::Lookup<WindowObject>(h);
}

// ---- geometry (wnd_geometry.cpp)
POINT ScreenOrigin(const WindowObject* w);  // the window's top-left corner on the screen
RECT ScreenRect(const WindowObject* w);
RECT ClientScreenRect(const WindowObject* w);
WindowObject* TopLevelOf(WindowObject* w);
bool IsShown(const WindowObject* w);  // visible, and so are its ancestors
bool IsEnabledChain(const WindowObject* w);
// The part of the window that ancestors leave visible, in window coordinates.
gdi::Region VisibleInWindow(WindowObject* w);
// Recomputes the client rectangle through WM_NCCALCSIZE; sends WM_SIZE when it changed.
void RecalcClient(WindowObject* w, bool sendSize);
// Computes the client rectangle the layer's frames leave (window coordinates).
RECT DefaultClientRect(const WindowObject* w);
int CaptionHeight(const WindowObject* w);
int FrameWidth(DWORD style, DWORD exStyle, bool topLevel);
bool IsTopLevel(const WindowObject* w);
std::string TextUtf8(const WindowObject* w);  // its own text in UTF-8, as the desktop takes it
// One line of UTF-8 text in rc, by DrawText's DT_LEFT, CENTER, RIGHT, TOP, VCENTER, BOTTOM,
// END_ELLIPSIS and NOCLIP (clipped to rc otherwise).
void DrawLineUtf8(HDC hdc, const std::string& text, const RECT& rc, UINT format);
// Tells the desktop where text typed into hwnd goes (client coordinates, the caret).
void SetTextInputSpot(HWND hwnd, const RECT& client);

// ---- messages (message.cpp)
LRESULT Call(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
void Post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Sends WM_COMMAND with a notification from a control to its parent.
void NotifyParent(HWND control, UINT code);

// ---- painting (paint.cpp)
void Invalidate(WindowObject* w, const gdi::Region& rgnClient, bool erase, bool children);
// Invalidates the parts of visible children that lie under r (client coordinates of w).
void InvalidateChildrenUnder(WindowObject* w, const gdi::Region& r);
void InvalidateFrame(WindowObject* w);
void InvalidateAll(WindowObject* w, bool erase);  // frame and client, with children
// The area a window covers, invalidated in its parent (or the whole surface of a top-level).
void ExposeUnder(WindowObject* w);
HWND NextPaintWindow();
// True when a window invalidated itself while painting and waits for the next round.
bool HasDeferredPaint();
// When the scroll bar tracker next repeats, if it is tracking an arrow or the page.
std::optional<std::uint64_t> ScrollRepeatDue();
void BeforePaintDispatch(WindowObject* w);
void AfterPaintDispatch(HWND hwnd);
std::uint64_t PaintEpoch();
// The visible part of the client area, in client coordinates.
gdi::Region VisibleClient(WindowObject* w);
// Where a window's (0,0) lies on its top-level surface.
POINT SurfaceOffset(WindowObject* w);
void PaintNow(WindowObject* w, bool children);
void PresentAll();
void MarkDirty(WindowObject* w, const RECT& surfaceRect);
void EnsureSurface(WindowObject* top);

// ---- the desktop's view of top-level windows (native_window.cpp)
// Tells the backend a window's owner, icons and sizing; before it is first shown, and again
// when one of them changes.
void DescribeNative(WindowObject* w);
void NativeIconsChanged(WindowObject* w);
void NativeSizingChanged(WindowObject* w);
// The window's maximised placement and tracking limits: the layer's defaults as the window's
// WM_GETMINMAXINFO leaves them.
MINMAXINFO MinMaxOf(WindowObject* w);
SIZE ClampTrackSize(WindowObject* w, SIZE size);

// ---- input (input.cpp)
void ProcessEvent(const backend::Event& e);
void ForgetWindowInput(HWND hwnd);  // focus, capture, tracking and timers of a dying window
void ActivateTopLevel(HWND hwnd, int how);
DWORD MouseKeyFlags();
backend::CursorShape ShapeOfCursor(HCURSOR c);
// The desktop moved, resized, minimised or restored a top-level window (native_state.cpp).
void NativeStateEvent(const backend::Event& e);
// The desktop's Deactivated and Activated events.
void DesktopActivation(const backend::Event& e);

// WM_MOUSEHOVER when the pointer has rested long enough; when the next one is due.
void HoverTimer();
std::optional<std::uint64_t> HoverDue();
void RestartHover(POINT screen);

// ---- timers (timer.cpp)
bool TakeDueTimer(MSG* msg, HWND filter);
std::optional<std::uint64_t> NextTimerDue();
void KillWindowTimers(HWND hwnd);

// ---- the layer's caption and sizing frame (caption.cpp), in window coordinates
struct CaptionLayout {
    RECT caption{};  // the whole bar; empty without a caption
    RECT icon{}, minBox{}, maxBox{}, closeBox{};
    HICON iconHandle = nullptr;
};
CaptionLayout LayoutCaption(WindowObject* w);
// HTSYSMENU, HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTCAPTION, or HTNOWHERE outside the caption.
LRESULT CaptionHitTest(WindowObject* w, POINT windowPt);
// The sizing border's HTLEFT ... HTBOTTOMRIGHT for resizable windows, else HTNOWHERE.
LRESULT FrameHitTest(WindowObject* w, POINT windowPt);
// Draws the caption bar into a window DC: gradient, icon, title and boxes.
void PaintCaption(WindowObject* w, HDC hdc, const RECT& bar);
// Sizing by the frame with the WMSZ_ edge held, or from the keyboard when edge is 0
// (frame_drag.cpp); maximising and restoring.
void SizeLoop(HWND top, int edge);
void Zoom(HWND hwnd, bool maximise);

// ---- non-client (nonclient.cpp)
LRESULT NcHitTest(WindowObject* w, POINT screen);
void NcPaint(WindowObject* w);
bool NcButtonDown(WindowObject* w, int hit, POINT screen);
void ScrollTrackMouse(UINT msg, POINT screen);
void ScrollTrackTimer();
// Scroll bar geometry shared with the scroll bar control: rc is the bar's rectangle.
struct ScrollBarLayout {
    RECT rc{}, arrow1{}, arrow2{}, thumb{}, track{};
    bool vertical = true;
    bool enabled = true;
};
ScrollBarLayout LayoutScrollBar(const RECT& rc, bool vertical, const ScrollState& s);
void DrawScrollBar(HDC hdc, const ScrollBarLayout& l, int pressedPart);
int ScrollBarPartAt(const ScrollBarLayout& l, POINT pt);
RECT NcScrollBarRect(const WindowObject* w, int bar);  // window coordinates
int ClampScrollPos(const ScrollState& s, int pos);
bool TrackScrollBarControl(HWND hwnd, POINT client);
ScrollBarLayout ControlScrollLayout(HWND hwnd);  // client coordinates
int ControlPressedPart(HWND hwnd);
enum ScrollPart { kPartNone = 0, kPartArrow1, kPartArrow2, kPartPage1, kPartPage2, kPartThumb };

// ---- built-in classes (registered once, when the window manager starts)
void RegisterSystemClasses();
ATOM AddClass(const WNDCLASS& wc, bool system);
// The standard controls' classes (controls/classes.cpp): the core's one call into controls/.
void RegisterControlClasses();
LRESULT DialogClassProc(HWND, UINT, WPARAM, LPARAM);

INT_PTR RunModalDialog(HWND dlg, HWND owner, bool (*preTranslate)(MSG*));

// ---- shared drawing bits
HBRUSH BrushOf(HBRUSH classBrush);  // resolves COLOR_x + 1 values
HFONT FontOf(HWND hwnd);            // WM_GETFONT, or the stock GUI font
HBRUSH ControlColour(HWND control, HDC hdc, UINT ctlColorMsg);

}  // namespace ombrex::win
