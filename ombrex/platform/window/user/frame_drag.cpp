// SPDX-License-Identifier: MIT
// Sizing a window by its frame (or from the keyboard after the system menu's Size), and
// maximising and restoring it.
#include <algorithm>

#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {
namespace {

// The proposed rectangle after the pointer moved by (dx, dy) with `edge` held.
RECT Dragged(const RECT& start, int edge, int dx, int dy) {
    RECT r = start;
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
    if (left) r.left += dx;
    if (right) r.right += dx;
    if (top) r.top += dy;
    if (bottom) r.bottom += dy;
    return r;
}

// Keeps the rectangle within the tracking limits by moving the edge being dragged.
RECT Limited(WindowObject* w, RECT r, int edge) {
    const SIZE size = ClampTrackSize(w, SIZE{r.right - r.left, r.bottom - r.top});
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    if (left)
        r.left = r.right - size.cx;
    else
        r.right = r.left + size.cx;
    if (top)
        r.top = r.bottom - size.cy;
    else
        r.bottom = r.top + size.cy;
    return r;
}

}  // namespace

void SizeLoop(HWND top, int edge) {
    WindowObject* w = W(top);
    if (!w || !IsTopLevel(w) || !(w->style & WS_THICKFRAME) || (w->style & WS_MAXIMIZE)) return;
    const bool keyboard = edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT;
    if (keyboard) edge = WMSZ_BOTTOMRIGHT;  // arrows move the bottom-right corner
    RECT start;
    GetWindowRect(top, &start);
    POINT anchor;
    GetCursorPos(&anchor);
    Call(top, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(top);
    RECT now = start;
    auto place = [&](RECT r) {
        if (!(w = W(top))) return;
        Call(top, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
        if (!(w = W(top))) return;
        r = Limited(w, r, edge);
        if (!(w = W(top))) return;
        now = r;
        SetWindowPos(top, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    MSG msg;
    for (;;) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            if (!Mgr().starved) PostQuitMessage(static_cast<int>(msg.wParam));
            Mgr().starved = false;
            break;
        }
        if (!IsWindow(top)) return;
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            const int step = 8;
            if (msg.wParam == VK_LEFT)
                place(Dragged(now, edge, -step, 0));
            else if (msg.wParam == VK_RIGHT)
                place(Dragged(now, edge, step, 0));
            else if (msg.wParam == VK_UP)
                place(Dragged(now, edge, 0, -step));
            else if (msg.wParam == VK_DOWN)
                place(Dragged(now, edge, 0, step));
            else if (msg.wParam == VK_RETURN)
                break;
            else if (msg.wParam == VK_ESCAPE) {
                place(start);
                break;
            }
            continue;
        }
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR ||
            msg.message == WM_SYSCHAR) {
            continue;
        }
        if (msg.hwnd == top && msg.message == WM_MOUSEMOVE && !keyboard) {
            POINT p;
            GetCursorPos(&p);
            place(Dragged(start, edge, p.x - anchor.x, p.y - anchor.y));
            continue;
        }
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP ||
            msg.message == WM_RBUTTONDOWN) {
            break;
        }
        DispatchMessage(&msg);
        if (GetCapture() != top) break;
    }
    if (GetCapture() == top) ReleaseCapture();
    if (IsWindow(top)) Call(top, WM_EXITSIZEMOVE, 0, 0);
}

void Zoom(HWND hwnd, bool maximise) {
    WindowObject* w = W(hwnd);
    if (!w || !IsTopLevel(w) || ((w->style & WS_MAXIMIZE) != 0) == maximise) return;
    RECT to = w->normalRect;
    if (maximise) {
        const MINMAXINFO mmi = MinMaxOf(w);
        if (!(w = W(hwnd))) return;
        w->normalRect = w->rect;
        to = RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y,
                  mmi.ptMaxPosition.x + std::min(mmi.ptMaxSize.x, mmi.ptMaxTrackSize.x),
                  mmi.ptMaxPosition.y + std::min(mmi.ptMaxSize.y, mmi.ptMaxTrackSize.y)};
        w->style |= WS_MAXIMIZE;
    } else {
        w->style &= ~WS_MAXIMIZE;
        if (IsRectEmpty(&to)) to = w->rect;
    }
    // The desktop learns the state first: a window manager that sizes the window itself then
    // keeps the normal size to restore, and both agree on where the window goes.
    Backend().SetNativeMaximized(HandleToNumber(hwnd), maximise);
    // The frame redraws: the maximise box turns into a restore box and back.
    SetWindowPos(hwnd, nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace ombrex::win
