// SPDX-License-Identifier: MIT
// Window attributes: long values, styles, text, ids, relations and enabling.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <ombrex/platform/window/internal/dialog.h>
#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

namespace {

LONG_PTR GetLong(HWND hwnd, int index) {
    WindowObject* w = W(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_STYLE:
            return static_cast<LONG_PTR>(w->style);
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(w->exStyle);
        case GWL_ID:
            return w->id;
        case GWL_USERDATA:
            return w->userData;
        case GWL_WNDPROC:
            return reinterpret_cast<LONG_PTR>(w->proc);
        case GWL_HINSTANCE:
            return reinterpret_cast<LONG_PTR>(w->instance);
        case GWL_HWNDPARENT:
            return HandleToNumber(w->parent ? w->parent : w->owner);
        default:
            break;
    }
    if (index == DWLP_MSGRESULT && w->dialog) return w->dialog->msgResult;
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
    LONG_PTR v = 0;
    std::memcpy(&v, w->extra.data() + index, sizeof v);
    return v;
}

LONG_PTR SetLong(HWND hwnd, int index, LONG_PTR value) {
    WindowObject* w = W(hwnd);
    if (!w || hwnd == Mgr().desktop) return 0;
    LONG_PTR old = GetLong(hwnd, index);
    switch (index) {
        case GWL_STYLE:
        case GWL_EXSTYLE: {
            STYLESTRUCT ss{static_cast<DWORD>(old), static_cast<DWORD>(value)};
            WPARAM which = static_cast<WPARAM>(index);
            Call(hwnd, WM_STYLECHANGING, which, reinterpret_cast<LPARAM>(&ss));
            if (!(w = W(hwnd))) return 0;
            if (index == GWL_STYLE) {
                // WS_CHILD cannot be switched after creation; WS_VISIBLE only by showing.
                DWORD keep = WS_CHILD | WS_VISIBLE;
                w->style = (ss.styleNew & ~keep) | (w->style & keep);
            } else {
                w->exStyle = ss.styleNew;
            }
            Call(hwnd, WM_STYLECHANGED, which, reinterpret_cast<LPARAM>(&ss));
            return old;
        }
        case GWL_ID:
            w->id = value;
            return old;
        case GWL_USERDATA:
            w->userData = value;
            return old;
        case GWL_WNDPROC:
            if (value) w->proc = reinterpret_cast<WNDPROC>(value);
            return old;
        case GWL_HINSTANCE:
            w->instance = reinterpret_cast<HINSTANCE>(value);
            return old;
        default:
            break;
    }
    if (index == DWLP_MSGRESULT && w->dialog) {
        w->dialog->msgResult = value;
        return old;
    }
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > w->extra.size()) return 0;
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

}  // namespace

LONG GetWindowLong(HWND hwnd, int index) {
    return static_cast<LONG>(GetLong(hwnd, index));
}
LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    // Style values are 32-bit patterns; keep the bits, not the sign.
    LONG_PTR v = (index == GWL_STYLE || index == GWL_EXSTYLE)
                     ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                     : static_cast<LONG_PTR>(value);
    return static_cast<LONG>(SetLong(hwnd, index, v));
}
LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    return GetLong(hwnd, index);
}
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    return SetLong(hwnd, index, value);
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    if (!W(hwnd)) return 0;
    return static_cast<int>(
        SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
    return W(hwnd) ? static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
    if (!W(hwnd)) return FALSE;
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE
                                                                                        : FALSE;
}

}  // namespace ombrex::win32

namespace ombrex::win {
std::string TextUtf8(const WindowObject* w) {
    return w->utf8 ? SanitiseUtf8(w->text) : Cp1252ToUtf8(w->text);
}

void SetTextInputSpot(HWND hwnd, const RECT& client) {
    WindowObject* top = TopLevelOf(W(hwnd));
    if (!top || !top->nativeShown) return;
    POINT pt{client.left, client.top};
    ClientToScreen(hwnd, &pt);
    const int x = pt.x - top->rect.left, y = pt.y - top->rect.top;
    Backend().SetTextInputSpot(HandleToNumber(top->hwnd),
                               RECT{x, y, x + client.right - client.left,
                                    y + client.bottom - client.top});
}
}  // namespace ombrex::win

namespace ombrex::win32 {

BOOL SetWindowTextEncoding(HWND hwnd, UINT codePage) {
    WindowObject* w = W(hwnd);
    if (!w || (codePage != CP_ACP && codePage != CP_UTF8)) return FALSE;
    w->utf8 = codePage == CP_UTF8;
    // The text reads differently now: the caption, the desktop's title and the control anew.
    if (CaptionHeight(w)) NcPaint(w);
    if (IsTopLevel(w) && w->nativeShown) {
        Backend().ShowNative(HandleToNumber(hwnd), w->rect, (w->style & WS_CAPTION) != WS_CAPTION,
                             TextUtf8(w));
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

UINT GetWindowTextEncoding(HWND hwnd) {
    WindowObject* w = W(hwnd);
    return w && w->utf8 ? CP_UTF8 : CP_ACP;
}

std::string GetWindowTextUtf8(HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!w) return {};
    // WM_GETTEXT into a buffer that grows until the text fits: a control may keep text of
    // its own that WM_GETTEXTLENGTH does not measure.
    std::string text(static_cast<std::size_t>(std::max(0, GetWindowTextLength(hwnd))) + 256, '\0');
    while (true) {
        const int size = static_cast<int>(text.size());
        const int got = std::max(0, GetWindowText(hwnd, text.data(), size));
        if (got < size - 1) {
            text.resize(static_cast<std::size_t>(got));
            break;
        }
        text.resize(text.size() * 2);
    }
    return w->utf8 ? SanitiseUtf8(text) : Cp1252ToUtf8(text);
}

HWND GetDlgItem(HWND dialog, int id) {
    WindowObject* w = W(dialog);
    if (!w) return nullptr;
    for (HWND c : w->children) {
        WindowObject* cw = W(c);
        if (cw && static_cast<int>(cw->id) == id) return c;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    WindowObject* w = W(hwnd);
    return w && w->parent ? static_cast<int>(w->id) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    return SetWindowText(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) {
        if (buffer && size > 0) buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowText(c, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char buf[32];
    if (isSigned) {
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(value));
    } else {
        std::snprintf(buf, sizeof buf, "%u", value);
    }
    return SetDlgItemText(dialog, id, buf);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    char buf[64];
    if (!GetDlgItem(dialog, id)) return 0;
    GetDlgItemText(dialog, id, buf, sizeof buf);
    const char* p = buf;
    while (*p == ' ') ++p;
    char* end = nullptr;
    long long v = std::strtoll(p, &end, 10);
    if (end == p) return 0;
    while (*end == ' ') ++end;
    if (*end) return 0;
    if (isSigned ? (v < INT32_MIN || v > INT32_MAX) : (v < 0 || v > UINT32_MAX)) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(v);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp, LPARAM lp) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessage(c, msg, wp, lp) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND c = GetDlgItem(dialog, id);
    if (!c) return FALSE;
    SendMessage(c, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    if (!W(dialog)) return FALSE;
    for (int id = first; id <= last; ++id) {
        if (HWND c = GetDlgItem(dialog, id)) {
            SendMessage(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}

HWND GetParent(HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!w) return nullptr;
    if (w->style & WS_CHILD) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND hwnd, HWND parent) {
    WindowObject* w = W(hwnd);
    WindowObject* p = W(parent);
    if (!w || !w->parent || !p || parent == hwnd || IsChild(hwnd, parent)) return nullptr;
    HWND old = w->parent;
    if (WindowObject* op = W(old)) {
        ExposeUnder(w);
        std::erase(op->children, hwnd);
    }
    w->parent = parent;
    p->children.push_back(hwnd);
    if (IsShown(w)) InvalidateAll(w, true);
    return old;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!W(parent)) return FALSE;
    while (w && w->parent) {
        if (w->parent == parent) return TRUE;
        w = W(w->parent);
    }
    return FALSE;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    WindowObject* w = W(hwnd);
    if (!w) return nullptr;
    switch (flags) {
        case GA_PARENT:
            return w->parent ? w->parent : Mgr().desktop;
        case GA_ROOT:
            return TopLevelOf(w)->hwnd;
        case GA_ROOTOWNER: {
            WindowObject* t = TopLevelOf(w);
            while (t && t->owner && W(t->owner)) t = TopLevelOf(W(t->owner));
            return t ? t->hwnd : nullptr;
        }
        default:
            return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT cmd) {
    WindowObject* w = W(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return w->owner;
    const std::vector<HWND>* list = nullptr;
    if (w->parent) {
        list = &W(w->parent)->children;
    } else {
        list = &Mgr().topLevels;
    }
    auto it = std::find(list->begin(), list->end(), hwnd);
    if (it == list->end()) return nullptr;
    switch (cmd) {
        case GW_HWNDFIRST:
            return list->front();
        case GW_HWNDLAST:
            return list->back();
        case GW_HWNDNEXT:
            return it + 1 != list->end() ? *(it + 1) : nullptr;
        case GW_HWNDPREV:
            return it != list->begin() ? *(it - 1) : nullptr;
        default:
            return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd) {
    return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD);
}
HWND GetNextWindow(HWND hwnd, UINT cmd) {
    return GetWindow(hwnd, cmd);
}
HWND GetDesktopWindow() {
    return Mgr().desktop;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt) {
    WindowObject* w = W(parent);
    if (!w) return nullptr;
    RECT rc;
    GetClientRect(parent, &rc);
    if (!PtInRect(&rc, pt)) return nullptr;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        WindowObject* c = W(*it);
        if (c && PtInRect(&c->rect, pt)) return *it;
    }
    return parent;
}

HWND WindowFromPoint(POINT pt) {
    Manager& m = Mgr();
    for (auto it = m.topLevels.rbegin(); it != m.topLevels.rend(); ++it) {
        WindowObject* t = W(*it);
        if (!t || !(t->style & WS_VISIBLE)) continue;
        RECT r = ScreenRect(t);
        if (!PtInRect(&r, pt)) continue;
        WindowObject* cur = t;
        for (;;) {
            RECT cr = ClientScreenRect(cur);
            if (!PtInRect(&cr, pt)) break;
            WindowObject* hit = nullptr;
            for (auto ci = cur->children.rbegin(); ci != cur->children.rend(); ++ci) {
                WindowObject* c = W(*ci);
                if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
                RECT sr = ScreenRect(c);
                if (PtInRect(&sr, pt)) {
                    hit = c;
                    break;
                }
            }
            if (!hit) break;
            cur = hit;
        }
        return cur->hwnd;
    }
    return nullptr;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    WindowObject* w = W(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (static_cast<bool>(enable) != static_cast<bool>(wasDisabled)) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        Manager& m = Mgr();
        for (HWND f = m.focus; f; f = W(f) ? W(f)->parent : nullptr) {
            if (f == hwnd) {
                SetFocus(nullptr);
                break;
            }
        }
        if (m.capture == hwnd) ReleaseCapture();
    }
    if (W(hwnd)) Call(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    NotifyAccessible(AccEvent::StateChanged, hwnd);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    WindowObject* w = W(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

}  // namespace ombrex::win32
