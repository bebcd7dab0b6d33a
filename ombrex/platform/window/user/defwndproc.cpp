// SPDX-License-Identifier: MIT
// The default window procedure: what every window does with a message it leaves alone.
#include <algorithm>
#include <cstring>

#include <ombrex/platform/window/internal/menu_state.h>
#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/platform/window/user/menu.h>
#include <ombrex/win32.h>

namespace ombrex::win {

HFONT FontOf(HWND hwnd) {
    HFONT f = reinterpret_cast<HFONT>(Call(hwnd, WM_GETFONT, 0, 0));
    if (!f || !base::Find(HandleToNumber(f)))
        f = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return f;
}

HBRUSH ControlColour(HWND control, HDC hdc, UINT msg) {
    WindowObject* w = W(control);
    HWND parent = w ? (w->parent ? w->parent : w->owner) : nullptr;
    LRESULT r = parent ? Call(parent, msg, reinterpret_cast<WPARAM>(hdc),
                              static_cast<LPARAM>(HandleToNumber(control)))
                       : DefWindowProc(control, msg, reinterpret_cast<WPARAM>(hdc),
                                       static_cast<LPARAM>(HandleToNumber(control)));
    HBRUSH b = NumberToHandle<HBRUSH>(static_cast<std::uint32_t>(r));
    if (!r || !base::Find(HandleToNumber(b))) {
        b = reinterpret_cast<HBRUSH>(DefWindowProc(control, msg, reinterpret_cast<WPARAM>(hdc),
                                                   static_cast<LPARAM>(HandleToNumber(control))));
    }
    return b;
}

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

namespace {

// Each handler takes the message as DefWindowProc got it, with the window's object resolved.
struct Msg {
    HWND hwnd;
    WindowObject* w;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

LRESULT OnNcCreate(const Msg& m) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(m.lp);
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) m.w->text = cs->lpszName;
    return TRUE;
}

LRESULT OnNcCalcSize(const Msg& m) {
    auto* rc = reinterpret_cast<RECT*>(m.lp);
    if (!rc) return 0;
    WindowObject* w = m.w;
    RECT c = DefaultClientRect(w);
    RECT whole{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    rc->left += c.left - whole.left;
    rc->top += c.top - whole.top;
    rc->right -= whole.right - c.right;
    rc->bottom -= whole.bottom - c.bottom;
    if (rc->right < rc->left) rc->right = rc->left;
    if (rc->bottom < rc->top) rc->bottom = rc->top;
    return 0;
}

// The non-client mouse: caption drags, the sizing border, the system menu's icon, and the
// caption boxes, which act when the button comes up over the box it went down on.
LRESULT OnNcMouse(const Msg& m) {
    Manager& mgr = Mgr();
    POINT pt{GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)};
    const int hit = static_cast<int>(m.wp);
    switch (m.msg) {
        case WM_NCLBUTTONDOWN:
            if (!IsTopLevel(m.w)) break;
            if (hit == HTCAPTION) {
                // Dragging the caption moves the window.
                SendMessage(m.hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, m.lp);
                return 0;
            }
            if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
                SendMessage(m.hwnd, WM_SYSCOMMAND, SC_SIZE | (hit - HTLEFT + WMSZ_LEFT), m.lp);
                return 0;
            }
            if (hit == HTSYSMENU) {
                SendMessage(m.hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, m.lp);
                return 0;
            }
            break;
        case WM_NCLBUTTONDBLCLK:
            if (!IsTopLevel(m.w)) break;
            if (hit == HTCAPTION && (m.w->style & WS_MAXIMIZEBOX)) {
                PostMessage(m.hwnd, WM_SYSCOMMAND, IsZoomed(m.hwnd) ? SC_RESTORE : SC_MAXIMIZE,
                            m.lp);
                return 0;
            }
            if (hit == HTSYSMENU) {
                PostMessage(m.hwnd, WM_SYSCOMMAND, SC_CLOSE, m.lp);
                return 0;
            }
            break;
        case WM_NCLBUTTONUP:
            if (mgr.captionBoxDown == m.hwnd) {
                const int box = mgr.captionBox;
                mgr.captionBoxDown = nullptr;
                NcPaint(m.w);
                if (hit != box) return 0;
                WPARAM command = SC_CLOSE;
                if (box == HTMINBUTTON) command = SC_MINIMIZE;
                if (box == HTMAXBUTTON) command = IsZoomed(m.hwnd) ? SC_RESTORE : SC_MAXIMIZE;
                PostMessage(m.hwnd, WM_SYSCOMMAND, command, m.lp);
            }
            return 0;
        default:  // WM_NCMOUSEMOVE
            if (mgr.captionBoxDown == m.hwnd && hit != mgr.captionBox) {
                mgr.captionBoxDown = nullptr;
                NcPaint(m.w);
            }
            return 0;
    }
    NcButtonDown(m.w, hit, pt);
    return 0;
}

LRESULT OnNcActivate(const Msg& m) {
    m.w->captionActive = m.wp != FALSE;
    if (CaptionHeight(m.w)) NcPaint(m.w);
    return TRUE;
}

LRESULT OnActivate(const Msg& m) {
    if (LOWORD(m.wp) != WA_INACTIVE && !HIWORD(m.wp)) SetFocus(m.hwnd);
    return 0;
}

LRESULT OnCancelMode(const Msg& m) {
    if (Mgr().capture == m.hwnd) ReleaseCapture();
    return 0;
}

LRESULT OnSetText(const Msg& m) {
    WindowObject* w = m.w;
    const char* t = reinterpret_cast<const char*>(m.lp);
    w->text = t ? t : "";
    NotifyAccessible(AccEvent::NameChanged, m.hwnd);
    if (CaptionHeight(w)) NcPaint(w);
    if (IsTopLevel(w) && w->nativeShown) {
        Backend().ShowNative(HandleToNumber(m.hwnd), w->rect, (w->style & WS_CAPTION) != WS_CAPTION,
                             TextUtf8(w));
    }
    return TRUE;
}

LRESULT OnGetText(const Msg& m) {
    char* buf = reinterpret_cast<char*>(m.lp);
    if (!buf || m.wp == 0) return 0;
    std::size_t n = std::min<std::size_t>(m.wp - 1, m.w->text.size());
    std::memcpy(buf, m.w->text.data(), n);
    buf[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT OnSetFont(const Msg& m) {
    m.w->font = reinterpret_cast<HFONT>(m.wp);
    if (LOWORD(m.lp)) InvalidateRect(m.hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnEraseBackground(const Msg& m) {
    HBRUSH b = m.w->cls ? BrushOf(m.w->cls->background) : nullptr;
    if (!b) return 0;
    RECT rc;
    GetClientRect(m.hwnd, &rc);
    FillRect(reinterpret_cast<HDC>(m.wp), &rc, b);
    return 1;
}

LRESULT OnSetCursor(const Msg& m) {
    WindowObject* w = m.w;
    // The parent decides first, so a dialog can show one cursor over all its controls.
    if (w->parent && Call(w->parent, WM_SETCURSOR, m.wp, m.lp)) return TRUE;
    // Asked on behalf of a child: the child sets its own cursor.
    if (NumberToHandle<HWND>(static_cast<std::uint32_t>(m.wp)) != m.hwnd) return FALSE;
    short hit = static_cast<short>(LOWORD(m.lp));
    if (hit == HTCLIENT) {
        if (w->cls && w->cls->cursor) {
            SetCursor(w->cls->cursor);
            return TRUE;
        }
        return FALSE;
    }
    // The sizing border shows which way it drags.
    LPCSTR shape = IDC_ARROW;
    if (hit == HTLEFT || hit == HTRIGHT) shape = IDC_SIZEWE;
    if (hit == HTTOP || hit == HTBOTTOM) shape = IDC_SIZENS;
    if (hit == HTTOPLEFT || hit == HTBOTTOMRIGHT) shape = IDC_SIZENWSE;
    if (hit == HTTOPRIGHT || hit == HTBOTTOMLEFT) shape = IDC_SIZENESW;
    SetCursor(LoadCursor(nullptr, shape));
    return hit == HTERROR ? FALSE : TRUE;
}

LRESULT OnMouseActivate(const Msg& m) {
    if (m.w->parent) {
        if (LRESULT r = Call(m.w->parent, WM_MOUSEACTIVATE, m.wp, m.lp)) return r;
    }
    return MA_ACTIVATE;
}

void ContextMenu(HWND hwnd, LPARAM where) {
    SendMessage(hwnd, WM_CONTEXTMENU, static_cast<WPARAM>(HandleToNumber(hwnd)), where);
}

LRESULT OnRightButtonUp(const Msg& m) {
    // A right click asks for the context menu, at the pointer in screen coordinates.
    POINT pt{GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)};
    ClientToScreen(m.hwnd, &pt);
    ContextMenu(m.hwnd, MAKELPARAM(pt.x, pt.y));
    return 0;
}

LRESULT OnSysCommand(const Msg& m) {
    WPARAM command = m.wp & 0xFFF0;
    if (command == SC_CLOSE) SendMessage(m.hwnd, WM_CLOSE, 0, 0);
    if (command == SC_MINIMIZE && IsTopLevel(m.w)) ShowWindow(m.hwnd, SW_MINIMIZE);
    if (command == SC_MAXIMIZE && IsTopLevel(m.w) && (m.w->style & WS_MAXIMIZEBOX))
        ShowWindow(m.hwnd, SW_MAXIMIZE);
    if (command == SC_RESTORE && IsTopLevel(m.w)) ShowWindow(m.hwnd, SW_RESTORE);
    return 0;
}

// The keys every window answers: the context-menu key, Shift+F10 and Alt+F4.
LRESULT OnKey(const Msg& m) {
    if (m.msg == WM_KEYUP) {
        if (m.wp == VK_APPS) ContextMenu(m.hwnd, -1);
        return 0;
    }
    if (m.wp == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
        ContextMenu(m.hwnd, -1);
        return 0;
    }
    if (m.wp == VK_F4 && (m.lp & (1 << 29))) {
        WindowObject* top = TopLevelOf(m.w);
        if (top) PostMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return 0;
}

LRESULT OnPaint(const Msg& m) {
    PAINTSTRUCT ps;
    BeginPaint(m.hwnd, &ps);
    EndPaint(m.hwnd, &ps);
    return 0;
}

LRESULT OnWindowPosChanged(const Msg& m) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(m.lp);
    if (!pos) return 0;
    WindowObject* w = m.w;
    if (!(pos->flags & SWP_NOMOVE)) {
        Call(m.hwnd, WM_MOVE, 0,
             MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
        if (!(w = W(m.hwnd))) return 0;
    }
    if (!(pos->flags & SWP_NOSIZE)) {
        Call(m.hwnd, WM_SIZE,
             (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
             : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                        : SIZE_RESTORED,
             MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    }
    return 0;
}

LRESULT OnControlColour(const Msg& m) {
    HDC hdc = reinterpret_cast<HDC>(m.wp);
    int bk =
        (m.msg == WM_CTLCOLOREDIT || m.msg == WM_CTLCOLORLISTBOX) ? COLOR_WINDOW : COLOR_BTNFACE;
    if (m.msg == WM_CTLCOLORSCROLLBAR) bk = COLOR_SCROLLBAR;
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(bk));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(bk));
}

LRESULT OnSetIcon(const Msg& m) {
    if (m.wp != ICON_BIG && m.wp != ICON_SMALL) return 0;
    HICON& slot = m.wp == ICON_BIG ? m.w->iconBig : m.w->iconSmall;
    HICON old = slot;
    slot = reinterpret_cast<HICON>(m.lp);
    // The caption shows the small one, the desktop both.
    if (CaptionHeight(m.w)) NcPaint(m.w);
    if (W(m.hwnd) && m.w->nativeShown) NativeIconsChanged(m.w);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT OnGetIcon(const Msg& m) {
    WindowObject* w = m.w;
    if (m.wp == ICON_BIG) return reinterpret_cast<LRESULT>(w->iconBig);
    if (m.wp == ICON_SMALL) return reinterpret_cast<LRESULT>(w->iconSmall);
    if (m.wp == ICON_SMALL2) {
        // The icon a caption shows: the window's own, else its class's.
        HICON shown = w->iconSmall ? w->iconSmall : w->iconBig;
        if (!shown && w->cls) shown = w->cls->icon;
        return reinterpret_cast<LRESULT>(shown);
    }
    return 0;
}

UINT ChangedUiState(UINT state, WORD action, WORD flags) {
    flags &= UISF_HIDEFOCUS | UISF_HIDEACCEL;
    if (action == UIS_SET) return state | flags;
    if (action == UIS_CLEAR) return state & ~UINT{flags};
    return state;
}

// Keyboard cues: a child passes a change up to its top-level window, which hands it down the
// whole tree if it changes anything there.
LRESULT OnUiState(const Msg& m) {
    WORD action = LOWORD(m.wp);
    const WORD flags = HIWORD(m.wp);
    switch (m.msg) {
        case WM_CHANGEUISTATE:
            if (action == UIS_INITIALIZE) action = Mgr().lastInputWasKey ? UIS_CLEAR : UIS_SET;
            if ((m.w->style & WS_CHILD) && m.w->parent)
                return Call(m.w->parent, WM_CHANGEUISTATE, MAKEWPARAM(action, flags), m.lp);
            if (ChangedUiState(m.w->uiState, action, flags) != m.w->uiState)
                SendMessage(m.hwnd, WM_UPDATEUISTATE, MAKEWPARAM(action, flags), m.lp);
            return 0;
        case WM_UPDATEUISTATE: {
            m.w->uiState = ChangedUiState(m.w->uiState, action, flags);
            const std::vector<HWND> children = m.w->children;
            for (HWND c : children) SendMessage(c, WM_UPDATEUISTATE, m.wp, m.lp);
            return 0;
        }
        default:  // WM_QUERYUISTATE
            return static_cast<LRESULT>(m.w->uiState);
    }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowObject* w = W(hwnd);
    if (!w) return 0;
    if (LRESULT r = 0; SystemMenuDefault(hwnd, msg, wp, lp, &r)) return r;
    const Msg m{hwnd, w, msg, wp, lp};
    switch (msg) {
        case WM_NCCREATE:
            return OnNcCreate(m);
        case WM_NCCALCSIZE:
            return OnNcCalcSize(m);
        case WM_NCHITTEST:
            return NcHitTest(w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        case WM_NCPAINT:
            NcPaint(w);
            return 0;
        case WM_NCACTIVATE:
            return OnNcActivate(m);
        case WM_CHANGEUISTATE:
        case WM_UPDATEUISTATE:
        case WM_QUERYUISTATE:
            return OnUiState(m);
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCLBUTTONUP:
        case WM_NCMOUSEMOVE:
            return OnNcMouse(m);
        case WM_SETTEXT:
            return OnSetText(m);
        case WM_GETTEXT:
            return OnGetText(m);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_SETFONT:
            return OnSetFont(m);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(w->font);
        case WM_ERASEBKGND:
            return OnEraseBackground(m);
        case WM_ICONERASEBKGND:
            return DefWindowProc(hwnd, WM_ERASEBKGND, wp, lp);
        case WM_SETCURSOR:
            return OnSetCursor(m);
        case WM_MOUSEACTIVATE:
            return OnMouseActivate(m);
        case WM_ACTIVATE:
            return OnActivate(m);
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_RBUTTONUP:
            return OnRightButtonUp(m);
        case WM_SYSCOMMAND:
            return OnSysCommand(m);
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
            return OnKey(m);
        case WM_PAINT:
            return OnPaint(m);
        case WM_WINDOWPOSCHANGED:
            return OnWindowPosChanged(m);
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return OnControlColour(m);
        case WM_MOUSEWHEEL:
            return w->parent ? Call(w->parent, msg, wp, lp) : 0;
        case WM_SETICON:
            return OnSetIcon(m);
        case WM_GETICON:
            return OnGetIcon(m);
        case WM_QUERYDRAGICON:
            return reinterpret_cast<LRESULT>(w->cls ? w->cls->icon : nullptr);
        case WM_CANCELMODE:
            return OnCancelMode(m);
        default:
            return 0;
    }
}

}  // namespace ombrex::win32
