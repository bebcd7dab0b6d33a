// SPDX-License-Identifier: MIT
// The scroll bar control: the same bar as a window's own, as a child window of its own that
// tells its parent with WM_VSCROLL or WM_HSCROLL, by mouse and by keyboard.
#include <ombrex/platform/window/internal/controls.h>
#include <ombrex/win32.h>

namespace ombrex::win {

namespace {
struct ScrollBarState : ControlData {
    bool focus = false;
};

void Notify(HWND hwnd, int code, int pos) {
    WindowObject* w = W(hwnd);
    if (!w || !w->parent) return;
    Call(w->parent, (w->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos),
         static_cast<LPARAM>(HandleToNumber(hwnd)));
}
LRESULT OnPaint(HWND hwnd, const ScrollBarState* s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    ScrollBarLayout l = ControlScrollLayout(hwnd);
    DrawScrollBar(hdc, l, ControlPressedPart(hwnd));
    if (s->focus && !IsRectEmpty(&l.thumb)) {
        RECT f = l.thumb;
        InflateRect(&f, -2, -2);
        DrawFocusRect(hdc, &f);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// The keys scroll as the arrows, the track and the ends do, each followed by SB_ENDSCROLL.
LRESULT OnKeyDown(HWND hwnd, WPARAM vk) {
    int code = -1;
    switch (vk) {
        case VK_UP:
        case VK_LEFT:
            code = SB_LINEUP;
            break;
        case VK_DOWN:
        case VK_RIGHT:
            code = SB_LINEDOWN;
            break;
        case VK_PRIOR:
            code = SB_PAGEUP;
            break;
        case VK_NEXT:
            code = SB_PAGEDOWN;
            break;
        case VK_HOME:
            code = SB_TOP;
            break;
        case VK_END:
            code = SB_BOTTOM;
            break;
        default:
            break;
    }
    if (code >= 0) {
        Notify(hwnd, code, 0);
        Notify(hwnd, SB_ENDSCROLL, 0);
    }
    return 0;
}

// The SBM_ messages are the scroll-bar functions applied to the control itself.
LRESULT OnScrollBarMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case SBM_SETPOS:
            return SetScrollPos(hwnd, SB_CTL, static_cast<int>(wp), static_cast<BOOL>(lp));
        case SBM_GETPOS:
            return GetScrollPos(hwnd, SB_CTL);
        case SBM_SETRANGE: {
            int old = GetScrollPos(hwnd, SB_CTL);
            SetScrollRange(hwnd, SB_CTL, static_cast<int>(wp), static_cast<int>(lp), TRUE);
            return old;
        }
        case SBM_GETRANGE:
            GetScrollRange(hwnd, SB_CTL, reinterpret_cast<int*>(wp), reinterpret_cast<int*>(lp));
            return 0;
        case SBM_SETSCROLLINFO:
            return SetScrollInfo(hwnd, SB_CTL, reinterpret_cast<const SCROLLINFO*>(lp),
                                 static_cast<BOOL>(wp));
        case SBM_GETSCROLLINFO:
            return GetScrollInfo(hwnd, SB_CTL, reinterpret_cast<SCROLLINFO*>(lp));
        default:  // SBM_ENABLE_ARROWS
            return EnableScrollBar(hwnd, SB_CTL, static_cast<UINT>(wp));
    }
}

}  // namespace

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowObject* w = W(hwnd);
    if (!w) return 0;
    ScrollBarState* s = StateOf<ScrollBarState>(hwnd);
    switch (msg) {
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            return OnPaint(hwnd, s);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            s->focus = msg == WM_SETFOCUS;
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if ((w->style & WS_TABSTOP) && GetFocus() != hwnd) SetFocus(hwnd);
            TrackScrollBarControl(hwnd, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            return 0;
        case WM_KEYDOWN:
            return OnKeyDown(hwnd, wp);
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case SBM_SETPOS:
        case SBM_GETPOS:
        case SBM_SETRANGE:
        case SBM_GETRANGE:
        case SBM_SETSCROLLINFO:
        case SBM_GETSCROLLINFO:
        case SBM_ENABLE_ARROWS:
            return OnScrollBarMessage(hwnd, msg, wp, lp);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace ombrex::win
