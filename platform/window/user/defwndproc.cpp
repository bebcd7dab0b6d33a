// The default window procedure: what every window does with a message it leaves alone.
#include <algorithm>
#include <cstring>

#include "platform/window/internal/menu_state.h"
#include "platform/window/internal/wnd.h"
#include "platform/window/user/menu.h"

namespace ombrex::win {

// Gives messages their default handling and supplies the font and background brush that controls
// draw with. DefWindowProc resolves the window, lets SystemMenuDefault take the message first,
// then packs it into a Msg and passes it to a handler or answers it in place. Many handlers send
// further messages: mouse and key input turns into WM_SYSCOMMAND, which leads to WM_CLOSE or
// ShowWindow, and a position change turns into WM_MOVE and WM_SIZE. Such messages run program code
// that may destroy the window, so a handler that still needs the object afterwards must look it up
// again.
HFONT FontOf(HWND hwnd) {
    HFONT f = reinterpret_cast<HFONT>(Call(hwnd, WM_GETFONT, 0, 0));
    // A window may still hold a font that has since been deleted, so the handle is checked before
    // use.
    if (!f || !gdi::Find(HandleToNumber(f)))
        f = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return f;
}

// Asks the parent, or failing that the owner, to set up the DC and name a brush; a control with
// neither gets the default. If the answer is zero or not a live object, the default is asked for
// instead. Once the control itself is gone the result is null, since DefWindowProc returns 0
// without a window.
HBRUSH ControlColour(HWND control, HDC hdc, UINT msg) {
    WindowObject* w = W(control);
    HWND parent = w ? (w->parent ? w->parent : w->owner) : nullptr;
    LRESULT r = parent ? Call(parent, msg, reinterpret_cast<WPARAM>(hdc),
                              static_cast<LPARAM>(HandleToNumber(control)))
                       : DefWindowProc(control, msg, reinterpret_cast<WPARAM>(hdc),
                                       static_cast<LPARAM>(HandleToNumber(control)));
    HBRUSH b = NumberToHandle<HBRUSH>(static_cast<std::uint32_t>(r));
    if (!r || !gdi::Find(HandleToNumber(b))) {
        b = reinterpret_cast<HBRUSH>(DefWindowProc(control, msg, reinterpret_cast<WPARAM>(hdc),
                                                   static_cast<LPARAM>(HandleToNumber(control))));
    }
    return b;
}

}  // namespace ombrex::win

using namespace ombrex;
using namespace ombrex::win;

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowObject* w = W(hwnd);
    if (!w) return 0;
    if (LRESULT r = 0; SystemMenuDefault(hwnd, msg, wp, lp, &r)) return r;
    Manager& m = Mgr();
    switch (msg) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
            return TRUE;
        }
        case WM_NCCALCSIZE: {
            auto* rc = reinterpret_cast<RECT*>(lp);
            if (!rc) return 0;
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
        case WM_NCHITTEST:
            return NcHitTest(w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        case WM_NCPAINT:
            NcPaint(w);
            return 0;
        case WM_NCACTIVATE:
            if (CaptionHeight(w)) NcPaint(w);
            return TRUE;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            if (msg == WM_NCLBUTTONDOWN && wp == HTCAPTION && IsTopLevel(w)) {
                // Dragging the caption moves the window.
                SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lp);
                return 0;
            }
            NcButtonDown(w, static_cast<int>(wp), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            return 0;
        case WM_NCLBUTTONUP:
            if (m.closeBoxDown == hwnd) {
                m.closeBoxDown = nullptr;
                NcPaint(w);
                if (wp == HTCLOSE) PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lp);
            }
            return 0;
        case WM_NCMOUSEMOVE:
            if (m.closeBoxDown == hwnd && wp != HTCLOSE) {
                m.closeBoxDown = nullptr;
                NcPaint(w);
            }
            return 0;
        case WM_SETTEXT: {
            const char* t = reinterpret_cast<const char*>(lp);
            w->text = t ? t : "";
            if (CaptionHeight(w)) NcPaint(w);
            if (IsTopLevel(w) && w->nativeShown) {
                Backend().ShowNative(HandleToNumber(hwnd), w->rect,
                                     (w->style & WS_CAPTION) != WS_CAPTION, w->text);
            }
            return TRUE;
        }
        case WM_GETTEXT: {
            char* buf = reinterpret_cast<char*>(lp);
            if (!buf || wp == 0) return 0;
            std::size_t n = std::min<std::size_t>(wp - 1, w->text.size());
            std::memcpy(buf, w->text.data(), n);
            buf[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_SETFONT:
            w->font = reinterpret_cast<HFONT>(wp);
            if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(w->font);
        case WM_ERASEBKGND: {
            HBRUSH b = w->cls ? BrushOf(w->cls->background) : nullptr;
            if (!b) return 0;
            RECT rc;
            GetClientRect(hwnd, &rc);
            FillRect(reinterpret_cast<HDC>(wp), &rc, b);
            return 1;
        }
        case WM_ICONERASEBKGND:
            return DefWindowProc(hwnd, WM_ERASEBKGND, wp, lp);
        case WM_SETCURSOR: {
            // The parent decides first, so a dialog can show one cursor over all its controls.
            if (w->parent && Call(w->parent, WM_SETCURSOR, wp, lp)) return TRUE;
            // Asked on behalf of a child: the child sets its own cursor.
            if (NumberToHandle<HWND>(static_cast<std::uint32_t>(wp)) != hwnd) return FALSE;
            short hit = static_cast<short>(LOWORD(lp));
            if (hit == HTCLIENT) {
                if (w->cls && w->cls->cursor) {
                    SetCursor(w->cls->cursor);
                    return TRUE;
                }
                return FALSE;
            }
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            return hit == HTERROR ? FALSE : TRUE;
        }
        case WM_MOUSEACTIVATE:
            if (w->parent) {
                if (LRESULT r = Call(w->parent, WM_MOUSEACTIVATE, wp, lp)) return r;
            }
            return MA_ACTIVATE;
        case WM_ACTIVATE:
            if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp)) SetFocus(hwnd);
            return 0;
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_RBUTTONUP: {
            // A right click asks for the context menu, at the pointer in screen coordinates.
            POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            ClientToScreen(hwnd, &pt);
            SendMessage(hwnd, WM_CONTEXTMENU, static_cast<WPARAM>(HandleToNumber(hwnd)),
                        MAKELPARAM(pt.x, pt.y));
            return 0;
        }
        case WM_SYSCOMMAND:
            if ((wp & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
            if ((wp & 0xFFF0) == SC_MINIMIZE && IsTopLevel(w)) ShowWindow(hwnd, SW_MINIMIZE);
            if ((wp & 0xFFF0) == SC_RESTORE && IsTopLevel(w)) ShowWindow(hwnd, SW_RESTORE);
            return 0;
        case WM_KEYUP:
            if (wp == VK_APPS)
                SendMessage(hwnd, WM_CONTEXTMENU, static_cast<WPARAM>(HandleToNumber(hwnd)), -1);
            return 0;
        case WM_SYSKEYDOWN:
            if (wp == VK_F10 && GetKeyState(VK_SHIFT) < 0) {
                SendMessage(hwnd, WM_CONTEXTMENU, static_cast<WPARAM>(HandleToNumber(hwnd)), -1);
                return 0;
            }
            if (wp == VK_F4 && (lp & (1 << 29))) {
                WindowObject* top = TopLevelOf(w);
                if (top) PostMessage(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_WINDOWPOSCHANGED: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
            if (!pos) return 0;
            if (!(pos->flags & SWP_NOMOVE)) {
                Call(hwnd, WM_MOVE, 0,
                     MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
                if (!(w = W(hwnd))) return 0;
            }
            if (!(pos->flags & SWP_NOSIZE)) {
                Call(
                    hwnd, WM_SIZE, (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED,
                    MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
            }
            return 0;
        }
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            HDC hdc = reinterpret_cast<HDC>(wp);
            int bk = (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) ? COLOR_WINDOW
                                                                           : COLOR_BTNFACE;
            if (msg == WM_CTLCOLORSCROLLBAR) bk = COLOR_SCROLLBAR;
            SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(hdc, GetSysColor(bk));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(bk));
        }
        case WM_MOUSEWHEEL:
            if (w->parent) return Call(w->parent, msg, wp, lp);
            return 0;
        case WM_SETICON: {
            if (wp != ICON_BIG && wp != ICON_SMALL) return 0;
            HICON& slot = wp == ICON_BIG ? w->iconBig : w->iconSmall;
            HICON old = slot;
            slot = reinterpret_cast<HICON>(lp);
            if (CaptionHeight(w)) NcPaint(w);
            if (w->nativeShown) NativeIconsChanged(w);
            return reinterpret_cast<LRESULT>(old);
        }
        case WM_GETICON:
            if (wp == ICON_BIG) return reinterpret_cast<LRESULT>(w->iconBig);
            if (wp == ICON_SMALL) return reinterpret_cast<LRESULT>(w->iconSmall);
            if (wp == ICON_SMALL2) {
                // The icon a caption shows: the window's own, else its class's.
                HICON shown = w->iconSmall ? w->iconSmall : w->iconBig;
                if (!shown && w->cls) shown = w->cls->icon;
                return reinterpret_cast<LRESULT>(shown);
            }
            return 0;
        case WM_QUERYDRAGICON:
            return reinterpret_cast<LRESULT>(w->cls ? w->cls->icon : nullptr);
        case WM_CANCELMODE:
            if (m.capture == hwnd) ReleaseCapture();
            return 0;
        default:
            return 0;
    }
}
