// SPDX-License-Identifier: MIT
#include "tests/window/fixture.h"

#include <map>

namespace wintest {

namespace {
// Records the messages that windows of one registered class receive, so tests can check which
// arrived and in what order. The window procedure appends to a shared log, then offers the message
// to an optional hook before default handling. Log and hook are process-wide, so the fixture's
// SetUp must run before a window is made, and it clears both for each test.
Hook g_hook = nullptr;

LRESULT CALLBACK LogProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    // Logged before the hook or default handling runs, so messages sent from inside either land
    // after the one that caused them, and swallowed messages are still recorded.
    Log().push_back(Logged{h, m, w, l});
    if (g_hook) {
        bool handled = false;
        LRESULT r = g_hook(h, m, w, l, &handled);
        // The hook's result counts only if it set handled; otherwise r is dropped and default
        // processing still runs.
        if (handled) return r;
    }
    return DefWindowProc(h, m, w, l);
}
}  // namespace

const char* const kLogClass = "TestLog";

std::vector<Logged>& Log() {
    // Callers share this one vector by reference; a message arriving during a loop over it can
    // reallocate it and invalidate the iterators.
    static std::vector<Logged> log;
    return log;
}

void SetHook(Hook h) {
    g_hook = h;
}

std::string MessageName(UINT msg) {
    static const std::map<UINT, std::string> names = {
        {WM_CREATE, "CREATE"},
        {WM_DESTROY, "DESTROY"},
        {WM_MOVE, "MOVE"},
        {WM_SIZE, "SIZE"},
        {WM_ACTIVATE, "ACTIVATE"},
        {WM_SETFOCUS, "SETFOCUS"},
        {WM_KILLFOCUS, "KILLFOCUS"},
        {WM_ENABLE, "ENABLE"},
        {WM_PAINT, "PAINT"},
        {WM_ERASEBKGND, "ERASEBKGND"},
        {WM_SHOWWINDOW, "SHOWWINDOW"},
        {WM_ACTIVATEAPP, "ACTIVATEAPP"},
        {WM_SETCURSOR, "SETCURSOR"},
        {WM_MOUSEACTIVATE, "MOUSEACTIVATE"},
        {WM_GETMINMAXINFO, "GETMINMAXINFO"},
        {WM_WINDOWPOSCHANGING, "POSCHANGING"},
        {WM_WINDOWPOSCHANGED, "POSCHANGED"},
        {WM_NCCREATE, "NCCREATE"},
        {WM_NCDESTROY, "NCDESTROY"},
        {WM_NCCALCSIZE, "NCCALCSIZE"},
        {WM_NCHITTEST, "NCHITTEST"},
        {WM_NCPAINT, "NCPAINT"},
        {WM_NCACTIVATE, "NCACTIVATE"},
        {WM_KEYDOWN, "KEYDOWN"},
        {WM_KEYUP, "KEYUP"},
        {WM_CHAR, "CHAR"},
        {WM_SYSKEYDOWN, "SYSKEYDOWN"},
        {WM_TIMER, "TIMER"},
        {WM_VSCROLL, "VSCROLL"},
        {WM_MOUSEMOVE, "MOUSEMOVE"},
        {WM_LBUTTONDOWN, "LBUTTONDOWN"},
        {WM_LBUTTONUP, "LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "LBUTTONDBLCLK"},
        {WM_PARENTNOTIFY, "PARENTNOTIFY"},
        {WM_CAPTURECHANGED, "CAPTURECHANGED"},
        {WM_MOUSELEAVE, "MOUSELEAVE"},
        {WM_MOUSEHOVER, "MOUSEHOVER"},
        {WM_MOUSEWHEEL, "MOUSEWHEEL"},
        {WM_STYLECHANGING, "STYLECHANGING"},
        {WM_STYLECHANGED, "STYLECHANGED"},
        {WM_COMMAND, "COMMAND"},
        {WM_CLOSE, "CLOSE"},
        {WM_NCMOUSEMOVE, "NCMOUSEMOVE"},
        {WM_NCLBUTTONDOWN, "NCLBUTTONDOWN"},
        {WM_NCLBUTTONUP, "NCLBUTTONUP"},
        {WM_SYSCOMMAND, "SYSCOMMAND"},
        {WM_SETTEXT, "SETTEXT"},
        {WM_GETTEXT, "GETTEXT"},
    };
    auto it = names.find(msg);
    return it == names.end() ? "0x" + std::to_string(msg) : it->second;
}

// Keeps log order and repeats. A null hwnd matches every window and an empty only admits every
// message.
std::vector<std::string> Names(HWND hwnd, const std::vector<UINT>& only) {
    std::vector<std::string> out;
    for (const Logged& l : Log()) {
        if (hwnd && l.hwnd != hwnd) continue;
        if (!only.empty() && std::find(only.begin(), only.end(), l.msg) == only.end()) continue;
        out.push_back(MessageName(l.msg));
    }
    return out;
}

void WindowTest::SetUp() {
    ombrex::ResetWindowManager();
    hb = &ombrex::headless::InstallHeadless();
    WNDCLASS wc{};
    // Without this style a second quick click arrives as another WM_LBUTTONDOWN, not
    // WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = LogProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A class brush may be a system colour index plus one, so that index 0 differs from no brush:
    // COLOR_BTNFACE is 15, stored as 16.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kLogClass;
    RegisterClass(&wc);
    Log().clear();
    g_hook = nullptr;
}

void WindowTest::TearDown() {
    // Dropped before the reset, so messages sent while it runs cannot reach the finished test's
    // hook.
    g_hook = nullptr;
    ombrex::ResetWindowManager();
}

HWND WindowTest::MakeTop(int x, int y, int cx, int cy, DWORD style) {
    return CreateWindowEx(0, kLogClass, "top", style, x, y, cx, cy, nullptr, nullptr, nullptr,
                          nullptr);
}

// The id travels in the menu parameter, which is read as a control id only when style includes
// WS_CHILD.
HWND WindowTest::MakeChild(HWND parent, int id, int x, int y, int cx, int cy, DWORD style,
                           DWORD exStyle) {
    return CreateWindowEx(exStyle, kLogClass, "child", style, x, y, cx, cy, parent,
                          reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr,
                          nullptr);
}

// Here cx and cy are a point in hwnd's client area, not a size.
POINT WindowTest::ScreenOf(HWND hwnd, int cx, int cy) {
    POINT p{cx, cy};
    ClientToScreen(hwnd, &p);
    return p;
}

}  // namespace wintest
