// SPDX-License-Identifier: MIT
// The system menu of top-level windows: Restore, Move, Size, Minimize and Maximize as the
// window's styles allow, Close, what the program appends, and how DefWindowProc opens it
// (Alt+Space, the caption's icon, a right click on the caption) and carries out Move and Size.
#include <map>

#include <ombrex/platform/window/internal/menu_state.h>
#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {
namespace {

std::map<std::uint32_t, HMENU>& Menus() {
    static std::map<std::uint32_t, HMENU> menus;
    return menus;
}

// Menus of windows that are gone go with them.
void Forget() {
    for (auto it = Menus().begin(); it != Menus().end();) {
        if (!W(NumberToHandle<HWND>(it->first))) {
            DestroyMenu(it->second);
            it = Menus().erase(it);
        } else {
            ++it;
        }
    }
}

HMENU StandardMenu(const WindowObject* w) {
    const bool boxes = (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
    HMENU m = CreatePopupMenu();
    if (boxes) AppendMenu(m, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(m, MF_STRING, SC_MOVE, "&Move");
    if (w->style & WS_THICKFRAME) AppendMenu(m, MF_STRING, SC_SIZE, "&Size");
    if (boxes) {
        AppendMenu(m, MF_STRING, SC_MINIMIZE, "Mi&nimize");
        AppendMenu(m, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    }
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return m;
}

// What the window's state allows at the moment the menu opens.
void UpdateStandardItems(HMENU menu, const WindowObject* w) {
    const bool iconic = (w->style & WS_MINIMIZE) != 0, zoomed = (w->style & WS_MAXIMIZE) != 0;
    auto enable = [&](UINT id, bool on) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(SC_RESTORE, iconic || zoomed);
    enable(SC_MOVE, !zoomed);
    enable(SC_SIZE, !iconic && !zoomed && (w->style & WS_THICKFRAME));
    enable(SC_MINIMIZE, !iconic && (w->style & WS_MINIMIZEBOX));
    enable(SC_MAXIMIZE, !zoomed && (w->style & WS_MAXIMIZEBOX));
}

HWND TopWithSysMenu(HWND hwnd) {
    WindowObject* top = TopLevelOf(W(hwnd));
    return top && (top->style & WS_SYSMENU) ? top->hwnd : nullptr;
}

void TrackSystemMenu(HWND top, POINT at) {
    HMENU menu = GetSystemMenu(top, FALSE);
    if (WindowObject* w = W(top)) UpdateStandardItems(menu, w);
    MenuObject* m = M(menu);
    if (!m) return;
    Call(top, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    std::optional<POINT> doubleClick;
    UINT_PTR id = RunMenu(m, menu, TPM_RIGHTBUTTON, at, top, &doubleClick);
    // The icon's double click: its first click opened this menu.
    if (!id && doubleClick && IsWindow(top) &&
        SendMessage(top, WM_NCHITTEST, 0, MAKELPARAM(doubleClick->x, doubleClick->y)) == HTSYSMENU)
        id = SC_CLOSE;
    // Posted, so that the menu is gone before the command runs (an About box, a close).
    if (id && IsWindow(top)) PostMessage(top, WM_SYSCOMMAND, id, MAKELPARAM(at.x, at.y));
}

// Moving from the keyboard or with the mouse: arrows move by eight pixels, the pointer drags,
// Enter or a click ends, Escape puts the window back.
void MoveLoop(HWND top) {
    RECT start;
    GetWindowRect(top, &start);
    POINT anchor;
    GetCursorPos(&anchor);
    SetCapture(top);
    auto place = [&](int x, int y) {
        SetWindowPos(top, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    MSG msg;
    for (;;) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            if (!Mgr().starved) PostQuitMessage(static_cast<int>(msg.wParam));
            Mgr().starved = false;
            break;
        }
        if (!IsWindow(top)) return;
        RECT now;
        GetWindowRect(top, &now);
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            const int step = 8;
            if (msg.wParam == VK_LEFT)
                place(now.left - step, now.top);
            else if (msg.wParam == VK_RIGHT)
                place(now.left + step, now.top);
            else if (msg.wParam == VK_UP)
                place(now.left, now.top - step);
            else if (msg.wParam == VK_DOWN)
                place(now.left, now.top + step);
            else if (msg.wParam == VK_RETURN)
                break;
            else if (msg.wParam == VK_ESCAPE) {
                place(start.left, start.top);
                break;
            }
            continue;
        }
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR ||
            msg.message == WM_SYSCHAR) {
            continue;
        }
        if (msg.hwnd == top && msg.message == WM_MOUSEMOVE) {
            POINT p;
            GetCursorPos(&p);
            place(start.left + p.x - anchor.x, start.top + p.y - anchor.y);
            continue;
        }
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP ||
            msg.message == WM_RBUTTONDOWN) {
            break;
        }
        DispatchMessage(&msg);
        if (GetCapture() != top) return;
    }
    if (GetCapture() == top) ReleaseCapture();
}

}  // namespace

bool SystemMenuDefault(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    *result = 0;
    switch (msg) {
        case WM_SYSKEYDOWN:
            if (wp == VK_SPACE && (lp & (1 << 29))) {
                if (HWND top = TopWithSysMenu(hwnd))
                    SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
                return true;
            }
            return false;
        case WM_SYSCHAR:
            return wp == ' ';  // Alt+Space was handled as its key
        case WM_SYSCOMMAND:
            if ((wp & 0xFFF0) == SC_KEYMENU && lp == ' ') {
                if (HWND top = TopWithSysMenu(hwnd)) {
                    // Under the left end of the caption: the client area's top-left corner.
                    RECT wr;
                    GetWindowRect(top, &wr);
                    POINT at{0, 0};
                    ClientToScreen(top, &at);
                    TrackSystemMenu(top, POINT{wr.left + (at.x - wr.left), at.y});
                }
                return true;
            }
            if ((wp & 0xFFF0) == SC_MOUSEMENU) {
                // Under the caption's icon.
                if (HWND top = TopWithSysMenu(hwnd)) {
                    POINT at{0, 0};
                    ClientToScreen(top, &at);
                    TrackSystemMenu(top, at);
                }
                return true;
            }
            if ((wp & 0xFFF0) == SC_MOVE) {
                if (IsTopLevel(W(hwnd)) && !IsZoomed(hwnd)) MoveLoop(hwnd);
                return true;
            }
            if ((wp & 0xFFF0) == SC_SIZE) {
                if (IsTopLevel(W(hwnd))) SizeLoop(hwnd, static_cast<int>(wp & 0x000F));
                return true;
            }
            return false;
        case WM_NCRBUTTONUP:
            if (wp == HTCAPTION || wp == HTSYSMENU) {
                SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lp);
                return true;
            }
            return false;
        case WM_CONTEXTMENU: {
            WindowObject* w = W(hwnd);
            if (!w) return true;
            const POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            if (IsTopLevel(w)) {
                const LRESULT hit = NcHitTest(w, pt);
                if ((hit == HTCAPTION || hit == HTSYSMENU) && (w->style & WS_SYSMENU)) {
                    TrackSystemMenu(hwnd, pt);
                }
            } else if (w->parent) {
                SendMessage(w->parent, WM_CONTEXTMENU, wp, lp);
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    WindowObject* w = W(hwnd);
    Forget();
    if (!w || !IsTopLevel(w)) return nullptr;
    const std::uint32_t key = HandleToNumber(hwnd);
    auto it = Menus().find(key);
    if (revert) {
        if (it != Menus().end()) {
            DestroyMenu(it->second);
            Menus().erase(it);
        }
        return nullptr;
    }
    if (it != Menus().end() && M(it->second)) return it->second;
    HMENU m = StandardMenu(w);
    Menus()[key] = m;
    return m;
}

}  // namespace ombrex::win32
