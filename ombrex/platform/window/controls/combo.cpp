// SPDX-License-Identifier: MIT
// The combo box as a drop-down list: a selection field and a list that drops down in a popup
// holding the capture; chosen by mouse (click, or press and drag) and by keyboard (arrows,
// Home, End, page keys, letters, F4, Alt+Down, Enter, Escape).
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include <ombrex/platform/window/internal/controls.h>
#include <ombrex/win32.h>

namespace ombrex::win {

namespace {

struct ComboItem {
    std::string text;
    LPARAM data = 0;
};

struct ComboState : ControlData {
    std::vector<ComboItem> items;
    int cur = -1;
    int dropHeight = 100;  // the height the template gives: the list's room when dropped
    int itemHeight = 0;
    bool focus = false;
    HWND list = nullptr;
    int hot = -1;          // highlighted item in the open list
    int top = 0;           // first item shown in the list
    int opened = -1;       // selection when the list opened, for Escape
    bool entered = false;  // the pointer has been inside the list since it opened
    bool buttonDown = false;
};

struct ListState : ControlData {
    HWND combo = nullptr;
    int barPart = 0;    // the part of the list's scroll bar held down (ScrollPart)
    int thumbGrab = 0;  // where the thumb was taken, from its top
};

int ItemHeight(HWND hwnd, ComboState* s) {
    if (s->itemHeight <= 0) s->itemHeight = FontHeight(FontOf(hwnd)) + 2;
    return s->itemHeight;
}

int FieldHeight(HWND hwnd, ComboState* s) {
    return ItemHeight(hwnd, s) + 6;
}

int VisibleItems(HWND hwnd, ComboState* s) {
    int n = static_cast<int>(s->items.size());
    int fit = std::max(1, (s->dropHeight - FieldHeight(hwnd, s) - 2) / ItemHeight(hwnd, s));
    return std::max(1, std::min(n, fit));
}

void SyncText(HWND hwnd, ComboState* s) {
    if (WindowObject* w = W(hwnd))
        w->text = s->cur >= 0 ? s->items[static_cast<std::size_t>(s->cur)].text : "";
}

void SetCur(HWND hwnd, ComboState* s, int index, bool notify) {
    if (index < -1 || index >= static_cast<int>(s->items.size())) index = -1;
    if (index == s->cur) return;
    const int old = s->cur;
    s->cur = index;
    SyncText(hwnd, s);
    if (old >= 0) NotifyAccessible(AccEvent::StateChanged, hwnd, old + 1);
    if (index >= 0) NotifyAccessible(AccEvent::StateChanged, hwnd, index + 1);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (s->list) {
        s->hot = index;
        int vis = VisibleItems(hwnd, s);
        if (index >= 0 && index < s->top) s->top = index;
        if (index >= s->top + vis) s->top = index - vis + 1;
        InvalidateRect(s->list, nullptr, FALSE);
    }
    if (notify) NotifyParent(hwnd, CBN_SELCHANGE);
}

RECT ButtonRect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    InflateRect(&rc, -2, -2);
    rc.left = std::max(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

void CloseList(HWND hwnd, bool accept) {
    ComboState* s = StateOf<ComboState>(hwnd);
    if (!s || !s->list) return;
    HWND list = s->list;
    s->list = nullptr;
    s->buttonDown = false;
    if (GetCapture() == list) ReleaseCapture();
    DestroyWindow(list);
    if (!(s = StateOf<ComboState>(hwnd))) return;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (accept) {
        NotifyParent(hwnd, CBN_SELENDOK);
    } else {
        NotifyParent(hwnd, CBN_SELENDCANCEL);
        if ((s = StateOf<ComboState>(hwnd)) && s->opened != s->cur)
            SetCur(hwnd, s, s->opened, true);
    }
    if (IsWindow(hwnd)) NotifyParent(hwnd, CBN_CLOSEUP);
}

void OpenList(HWND hwnd) {
    ComboState* s = StateOf<ComboState>(hwnd);
    WindowObject* w = W(hwnd);
    if (!s || !w || s->list) return;
    NotifyParent(hwnd, CBN_DROPDOWN);
    if (!(s = StateOf<ComboState>(hwnd)) || !(w = W(hwnd))) return;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    int vis = VisibleItems(hwnd, s);
    int h = vis * ItemHeight(hwnd, s) + 2;
    SIZE scr = Backend().ScreenSize();
    int y = wr.bottom;
    if (y + h > scr.cy && wr.top - h >= 0)
        y = wr.top - h;  // opens upward at the bottom of the screen
    WindowObject* top = TopLevelOf(w);
    HWND list =
        CreateWindowEx(WS_EX_TOOLWINDOW, "ComboLBox", "", WS_POPUP | WS_BORDER, wr.left, y,
                       wr.right - wr.left, h, top ? top->hwnd : nullptr, nullptr, nullptr, nullptr);
    if (!list || !(s = StateOf<ComboState>(hwnd))) return;
    StateOf<ListState>(list)->combo = hwnd;
    s->list = list;
    s->hot = s->cur;
    s->opened = s->cur;
    s->entered = false;
    s->top = std::clamp(s->cur - vis + 1, 0, std::max(0, static_cast<int>(s->items.size()) - vis));
    if (s->cur >= 0 && s->cur < s->top) s->top = s->cur;
    ShowWindow(list, SW_SHOWNA);
    SetCapture(list);
    InvalidateRect(hwnd, nullptr, FALSE);
}

int FindPrefix(const ComboState* s, int after, const char* text, bool exact) {
    if (!text) return CB_ERR;
    int n = static_cast<int>(s->items.size());
    std::size_t len = std::strlen(text);
    for (int k = 1; k <= n; ++k) {
        int i = ((after < 0 ? -1 : after) + k) % n;
        const std::string& t = s->items[static_cast<std::size_t>(i)].text;
        bool hit =
            exact ? strcasecmp(t.c_str(), text) == 0 : strncasecmp(t.c_str(), text, len) == 0;
        if (hit) return i;
    }
    return CB_ERR;
}

void Paint(HWND hwnd, HDC hdc, WindowObject* w, ComboState* s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool enabled = IsWindowEnabled(hwnd);
    HBRUSH bg = ControlColour(hwnd, hdc, WM_CTLCOLOREDIT);
    COLORREF fg = GetTextColor(hdc);
    RECT edge = rc;
    DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(hdc, &edge, enabled ? bg : GetSysColorBrush(COLOR_BTNFACE));
    RECT btn = ButtonRect(hwnd);
    DrawFrameControl(hdc, &btn, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (s->buttonDown && s->list ? DFCS_PUSHED : 0) |
                         (enabled ? 0 : DFCS_INACTIVE));
    RECT field{edge.left + 1, edge.top + 1, btn.left - 1, edge.bottom - 1};
    HGDIOBJ old = SelectObject(hdc, FontOf(hwnd));
    const bool highlight = s->focus && !s->list;
    if (highlight) FillRect(hdc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
    RECT text = field;
    text.left += 2;
    if (enabled) {
        DrawControlText(hdc, w->text, text,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS, true,
                        highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : fg, w->utf8);
    } else {
        DrawControlText(hdc, w->text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, true,
                        GetSysColor(COLOR_GRAYTEXT), w->utf8);
    }
    if (highlight) DrawFocusRect(hdc, &field);
    SelectObject(hdc, old);
}

// A list longer than its room shows a scroll bar along its right side.
bool HasBar(HWND combo, ComboState* s) {
    return static_cast<int>(s->items.size()) > VisibleItems(combo, s);
}

RECT ItemsRect(HWND list, HWND combo, ComboState* s) {
    RECT rc;
    GetClientRect(list, &rc);
    if (HasBar(combo, s)) rc.right = std::max(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

ScrollBarLayout ListBar(HWND list, HWND combo, ComboState* s) {
    RECT rc;
    GetClientRect(list, &rc);
    RECT bar{std::max(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL)), rc.top, rc.right,
             rc.bottom};
    ScrollState st;
    st.min = 0;
    st.max = static_cast<int>(s->items.size()) - 1;
    st.page = static_cast<UINT>(VisibleItems(combo, s));
    st.pos = s->top;
    return LayoutScrollBar(bar, true, st);
}

void ScrollListTo(HWND list, HWND combo, ComboState* s, int top) {
    int n = static_cast<int>(s->items.size()), vis = VisibleItems(combo, s);
    top = std::clamp(top, 0, std::max(0, n - vis));
    if (top == s->top) return;
    s->top = top;
    InvalidateRect(list, nullptr, FALSE);
}

void PaintList(HWND list, HDC hdc) {
    ListState* ls = StateOf<ListState>(list);
    ComboState* s = ls ? StateOf<ComboState>(ls->combo) : nullptr;
    RECT rc;
    GetClientRect(list, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOW));
    if (!s) return;
    HGDIOBJ old = SelectObject(hdc, FontOf(ls->combo));
    int ih = ItemHeight(ls->combo, s);
    const WindowObject* cw = W(ls->combo);
    const bool utf8 = cw && cw->utf8;
    if (HasBar(ls->combo, s)) {
        DrawScrollBar(hdc, ListBar(list, ls->combo, s), ls->barPart);
        rc = ItemsRect(list, ls->combo, s);
    }
    for (int i = s->top; i < static_cast<int>(s->items.size()); ++i) {
        RECT r{rc.left, (i - s->top) * ih, rc.right, (i - s->top + 1) * ih};
        if (r.top >= rc.bottom) break;
        bool hot = i == s->hot;
        if (hot) FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        RECT t = r;
        t.left += 2;
        DrawControlText(hdc, s->items[static_cast<std::size_t>(i)].text, t,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, true,
                        GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT), utf8);
    }
    SelectObject(hdc, old);
}

int ListItemAt(HWND list, ComboState* s, HWND combo, POINT client) {
    RECT rc = ItemsRect(list, combo, s);
    if (!PtInRect(&rc, client)) return -1;
    int i = s->top + client.y / ItemHeight(combo, s);
    return i < static_cast<int>(s->items.size()) ? i : -1;
}

void KeyDown(HWND hwnd, ComboState* s, UINT vk) {
    const bool alt = GetKeyState(VK_MENU) < 0;
    int n = static_cast<int>(s->items.size());
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        if (s->list) {
            CloseList(hwnd, true);
        } else {
            OpenList(hwnd);
        }
        return;
    }
    if (s->list && vk == VK_RETURN) {
        CloseList(hwnd, true);
        return;
    }
    if (s->list && vk == VK_ESCAPE) {
        CloseList(hwnd, false);
        return;
    }
    if (n == 0) return;
    int to = s->cur;
    int page = std::max(1, VisibleItems(hwnd, s) - 1);
    switch (vk) {
        case VK_UP:
        case VK_LEFT:
            to = std::max(0, s->cur - 1);
            break;
        case VK_DOWN:
        case VK_RIGHT:
            to = std::min(n - 1, s->cur + 1);
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = n - 1;
            break;
        case VK_PRIOR:
            to = std::max(0, s->cur - page);
            break;
        case VK_NEXT:
            to = std::min(n - 1, s->cur + page);
            break;
        default:
            return;
    }
    if (s->cur < 0 && (vk == VK_UP || vk == VK_LEFT)) to = 0;
    SetCur(hwnd, s, to, true);
}

// Each handler gets the message with the window and the control's state resolved.
struct ComboMsg {
    HWND hwnd;
    WindowObject* w;
    ComboState* s;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

bool ValidItem(const ComboState* s, WPARAM wp) {
    int i = static_cast<int>(wp);
    return i >= 0 && i < static_cast<int>(s->items.size());
}

void FitField(HWND hwnd, WindowObject* w, ComboState* s) {
    SetWindowPos(hwnd, nullptr, 0, 0, w->rect.right - w->rect.left, FieldHeight(hwnd, s),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT OnNcCreate(const ComboMsg& m) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(m.lp);
    if (cs) m.s->dropHeight = std::max(cs->cy, 0);
    DefWindowProc(m.hwnd, m.msg, m.wp, m.lp);
    m.w->text.clear();
    // The scroll bar and border styles of a combo box are its list's, not the field's.
    m.w->style &= ~(WS_VSCROLL | WS_HSCROLL | WS_BORDER);
    return TRUE;
}

LRESULT OnWindowPosChanging(const ComboMsg& m) {
    // The height asked for is the room of the dropped list; the field keeps its own.
    auto* pos = reinterpret_cast<WINDOWPOS*>(m.lp);
    if (pos && !(pos->flags & SWP_NOSIZE) && m.w->created) {
        if (pos->cy != FieldHeight(m.hwnd, m.s)) m.s->dropHeight = pos->cy;
        pos->cy = FieldHeight(m.hwnd, m.s);
    }
    return 0;
}

LRESULT OnGetDlgCode(const ComboMsg& m) {
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    auto* key = reinterpret_cast<MSG*>(m.lp);
    if (m.s->list && key && key->message == WM_KEYDOWN &&
        (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE)) {
        code |= DLGC_WANTALLKEYS;
    }
    return code;
}

LRESULT OnPaint(const ComboMsg& m) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m.hwnd, &ps);
    Paint(m.hwnd, hdc, m.w, m.s);
    EndPaint(m.hwnd, &ps);
    return 0;
}

LRESULT OnFocus(const ComboMsg& m) {
    ComboState* s = m.s;
    s->focus = m.msg == WM_SETFOCUS;
    if (m.msg == WM_SETFOCUS) {
        InvalidateRect(m.hwnd, nullptr, FALSE);
        NotifyParent(m.hwnd, CBN_SETFOCUS);
        return 0;
    }
    if (s->list) CloseList(m.hwnd, false);
    if (!StateOf<ComboState>(m.hwnd)) return 0;
    InvalidateRect(m.hwnd, nullptr, FALSE);
    NotifyParent(m.hwnd, CBN_KILLFOCUS);
    return 0;
}

// A click on the field opens the list, or closes an open one.
LRESULT OnButtonDown(const ComboMsg& m) {
    if (GetFocus() != m.hwnd) SetFocus(m.hwnd);
    ComboState* s = StateOf<ComboState>(m.hwnd);
    if (!s) return 0;
    if (s->list) {
        CloseList(m.hwnd, false);
    } else {
        s->buttonDown = true;
        OpenList(m.hwnd);
    }
    return 0;
}

LRESULT OnKeyDown(const ComboMsg& m) {
    if (m.msg == WM_SYSKEYDOWN && m.wp != VK_DOWN && m.wp != VK_UP)
        return DefWindowProc(m.hwnd, m.msg, m.wp, m.lp);
    KeyDown(m.hwnd, m.s, static_cast<UINT>(m.wp));
    return 0;
}

// A typed character picks the next item starting with it.
LRESULT OnChar(const ComboMsg& m) {
    // A code point for a UTF-8 combo box, a byte otherwise.
    if (m.wp < 32 || (!m.w->utf8 && m.wp > 255)) return 0;
    std::string c;
    if (m.w->utf8) {
        AppendUtf8(c, static_cast<char32_t>(m.wp));
    } else {
        c = std::string(1, static_cast<char>(m.wp));
    }
    int i = FindPrefix(m.s, m.s->cur, c.c_str(), false);
    if (i != CB_ERR) SetCur(m.hwnd, m.s, i, true);
    return 0;
}

LRESULT OnMouseWheel(const ComboMsg& m) {
    if (!m.s->list) KeyDown(m.hwnd, m.s, GET_WHEEL_DELTA_WPARAM(m.wp) > 0 ? VK_UP : VK_DOWN);
    return 0;
}

LRESULT OnEnable(const ComboMsg& m) {
    if (!m.wp && m.s->list) CloseList(m.hwnd, false);
    InvalidateRect(m.hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnSetFont(const ComboMsg& m) {
    m.w->font = reinterpret_cast<HFONT>(m.wp);
    m.s->itemHeight = 0;
    FitField(m.hwnd, m.w, m.s);
    if (LOWORD(m.lp)) InvalidateRect(m.hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnSetText(const ComboMsg& m) {
    int i = FindPrefix(m.s, -1, reinterpret_cast<const char*>(m.lp), true);
    if (i == CB_ERR) return CB_ERR;
    SetCur(m.hwnd, m.s, i, false);
    return TRUE;
}

LRESULT OnDestroy(const ComboMsg& m) {
    if (m.s->list) DestroyWindow(m.s->list);
    if (ComboState* s = StateOf<ComboState>(m.hwnd)) s->list = nullptr;
    return 0;
}

// CB_ADDSTRING keeps a sorted box sorted; CB_INSERTSTRING puts the item where it is asked to.
LRESULT OnAddString(const ComboMsg& m) {
    ComboState* s = m.s;
    const char* t = reinterpret_cast<const char*>(m.lp);
    ComboItem item{t ? t : "", 0};
    int n = static_cast<int>(s->items.size());
    int at = n;
    if (m.msg == CB_INSERTSTRING) {
        int want = static_cast<int>(m.wp);
        at = want < 0 ? n : want;
        if (at > n) return CB_ERR;
    } else if (m.w->style & CBS_SORT) {
        at = static_cast<int>(std::upper_bound(s->items.begin(), s->items.end(), item,
                                               [](const ComboItem& a, const ComboItem& b) {
                                                   return strcasecmp(a.text.c_str(),
                                                                     b.text.c_str()) < 0;
                                               }) -
                              s->items.begin());
    }
    s->items.insert(s->items.begin() + at, item);
    if (s->cur >= at) ++s->cur;
    if (s->list) InvalidateRect(s->list, nullptr, FALSE);
    return at;
}

LRESULT OnDeleteString(const ComboMsg& m) {
    ComboState* s = m.s;
    if (!ValidItem(s, m.wp)) return CB_ERR;
    int i = static_cast<int>(m.wp);
    s->items.erase(s->items.begin() + i);
    if (s->cur == i) {
        s->cur = -1;
        SyncText(m.hwnd, s);
    } else if (s->cur > i) {
        --s->cur;
    }
    InvalidateRect(m.hwnd, nullptr, FALSE);
    return static_cast<LRESULT>(s->items.size());
}

LRESULT OnResetContent(const ComboMsg& m) {
    if (m.s->list) CloseList(m.hwnd, false);
    ComboState* s = StateOf<ComboState>(m.hwnd);
    if (!s) return 0;
    s->items.clear();
    s->cur = -1;
    SyncText(m.hwnd, s);
    InvalidateRect(m.hwnd, nullptr, FALSE);
    return 0;
}

// Reading and searching the items, and the current one.
LRESULT OnItemQuery(const ComboMsg& m) {
    ComboState* s = m.s;
    const char* text = reinterpret_cast<const char*>(m.lp);
    int from = static_cast<int>(m.wp);
    switch (m.msg) {
        case CB_GETCOUNT:
            return static_cast<LRESULT>(s->items.size());
        case CB_GETCURSEL:
            return s->cur;
        case CB_SETCURSEL:
            SetCur(m.hwnd, s, from, false);
            return ValidItem(s, m.wp) ? from : CB_ERR;
        case CB_GETLBTEXT:
        case CB_GETLBTEXTLEN: {
            if (!ValidItem(s, m.wp)) return CB_ERR;
            const std::string& t = s->items[static_cast<std::size_t>(from)].text;
            if (m.msg == CB_GETLBTEXT) {
                char* out = reinterpret_cast<char*>(m.lp);
                if (!out) return CB_ERR;
                std::copy(t.begin(), t.end(), out);
                out[t.size()] = 0;
            }
            return static_cast<LRESULT>(t.size());
        }
        case CB_FINDSTRING:
            return FindPrefix(s, from, text, false);
        case CB_FINDSTRINGEXACT:
            return FindPrefix(s, from, text, true);
        default: {  // CB_SELECTSTRING
            int i = FindPrefix(s, from, text, false);
            if (i != CB_ERR) SetCur(m.hwnd, s, i, false);
            return i;
        }
    }
}

LRESULT OnItemData(const ComboMsg& m) {
    if (!ValidItem(m.s, m.wp)) return CB_ERR;
    ComboItem& item = m.s->items[static_cast<std::size_t>(m.wp)];
    if (m.msg == CB_GETITEMDATA) return item.data;
    item.data = m.lp;
    return TRUE;
}

// The dropped list: open, close, asked about, and its items' height.
LRESULT OnDropDown(const ComboMsg& m) {
    ComboState* s = m.s;
    switch (m.msg) {
        case CB_SHOWDROPDOWN:
            if (m.wp) {
                OpenList(m.hwnd);
            } else {
                CloseList(m.hwnd, false);
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return s->list ? TRUE : FALSE;
        case CB_GETITEMHEIGHT:
            return ItemHeight(m.hwnd, s);
        case CB_SETITEMHEIGHT:
            if (static_cast<int>(m.wp) == -1) return CB_ERR;
            s->itemHeight = std::clamp(static_cast<int>(m.lp), 1, 255);
            return 0;
        default: {  // CB_GETDROPPEDCONTROLRECT
            auto* r = reinterpret_cast<RECT*>(m.lp);
            if (!r) return CB_ERR;
            GetWindowRect(m.hwnd, r);
            r->bottom = r->top + s->dropHeight;
            return TRUE;
        }
    }
}

}  // namespace

LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowObject* w = W(hwnd);
    if (!w) return 0;
    ComboState* s = StateOf<ComboState>(hwnd);
    const ComboMsg m{hwnd, w, s, msg, wp, lp};
    switch (msg) {
        case WM_NCCREATE:
            return OnNcCreate(m);
        case WM_CREATE:
            FitField(hwnd, w, s);
            return 0;
        case WM_WINDOWPOSCHANGING:
            return OnWindowPosChanging(m);
        case WM_GETDLGCODE:
            return OnGetDlgCode(m);
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            return OnPaint(m);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return OnFocus(m);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnButtonDown(m);
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return OnKeyDown(m);
        case WM_CHAR:
            return OnChar(m);
        case WM_MOUSEWHEEL:
            return OnMouseWheel(m);
        case WM_ENABLE:
            return OnEnable(m);
        case WM_SETFONT:
            return OnSetFont(m);
        case WM_SETTEXT:
            return OnSetText(m);
        case WM_DESTROY:
            return OnDestroy(m);
        case CB_ADDSTRING:
        case CB_INSERTSTRING:
            return OnAddString(m);
        case CB_DELETESTRING:
            return OnDeleteString(m);
        case CB_RESETCONTENT:
            return OnResetContent(m);
        case CB_GETCOUNT:
        case CB_GETCURSEL:
        case CB_SETCURSEL:
        case CB_GETLBTEXT:
        case CB_GETLBTEXTLEN:
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
        case CB_SELECTSTRING:
            return OnItemQuery(m);
        case CB_GETITEMDATA:
        case CB_SETITEMDATA:
            return OnItemData(m);
        case CB_SHOWDROPDOWN:
        case CB_GETDROPPEDSTATE:
        case CB_GETITEMHEIGHT:
        case CB_SETITEMHEIGHT:
        case CB_GETDROPPEDCONTROLRECT:
            return OnDropDown(m);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

namespace {

// The dropped list's handlers: the list window, its state, and the combo box it belongs to.
struct ListMsg {
    HWND list;
    ListState* ls;
    HWND combo;
    ComboState* s;
    WPARAM wp;
    LPARAM lp;
};

LRESULT OnListPaint(const ListMsg& m) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m.list, &ps);
    PaintList(m.list, hdc);
    EndPaint(m.list, &ps);
    return 0;
}

// Moving the pointer drags the thumb, follows the items, or scrolls past the ends.
LRESULT OnListMouseMove(const ListMsg& m) {
    ComboState* s = m.s;
    if (!s) return 0;
    POINT pt{GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)};
    if (m.ls->barPart == kPartThumb) {
        ScrollBarLayout l = ListBar(m.list, m.combo, s);
        int track = l.track.bottom - l.track.top, thumb = l.thumb.bottom - l.thumb.top;
        int n = static_cast<int>(s->items.size()), vis = VisibleItems(m.combo, s);
        int span = std::max(1, track - thumb);
        int c = pt.y - m.ls->thumbGrab - l.track.top;
        ScrollListTo(m.list, m.combo, s,
                     static_cast<int>(static_cast<long long>(c) * (n - vis) / span));
        return 0;
    }
    if (m.ls->barPart) return 0;
    int i = ListItemAt(m.list, s, m.combo, pt);
    if (i >= 0) {
        s->entered = true;
        if (i != s->hot) {
            s->hot = i;
            InvalidateRect(m.list, nullptr, FALSE);
        }
    } else if (s->entered && (m.wp & MK_LBUTTON)) {
        // Dragging past the ends scrolls the list.
        RECT rc;
        GetClientRect(m.list, &rc);
        int n = static_cast<int>(s->items.size()), vis = VisibleItems(m.combo, s);
        if (pt.y < 0 && s->top > 0) --s->top;
        if (pt.y >= rc.bottom && s->top + vis < n) ++s->top;
        InvalidateRect(m.list, nullptr, FALSE);
    }
    return 0;
}

LRESULT OnListWheel(const ListMsg& m) {
    ComboState* s = m.s;
    if (!s) return 0;
    int n = static_cast<int>(s->items.size()), vis = VisibleItems(m.combo, s);
    s->top =
        std::clamp(s->top - GET_WHEEL_DELTA_WPARAM(m.wp) / WHEEL_DELTA, 0, std::max(0, n - vis));
    InvalidateRect(m.list, nullptr, FALSE);
    return 0;
}

LRESULT OnListButtonDown(const ListMsg& m) {
    ComboState* s = m.s;
    if (!s) return 0;
    POINT pt{GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)};
    RECT rc;
    GetClientRect(m.list, &rc);
    if (!PtInRect(&rc, pt)) {
        // A press outside the list (on the field too) closes it without choosing.
        CloseList(m.combo, false);
        return 0;
    }
    if (!HasBar(m.combo, s)) return 0;
    ScrollBarLayout l = ListBar(m.list, m.combo, s);
    int part = ScrollBarPartAt(l, pt);
    if (part == kPartNone) return 0;
    int vis = VisibleItems(m.combo, s);
    m.ls->barPart = part;
    m.ls->thumbGrab = pt.y - l.thumb.top;
    if (part == kPartArrow1) ScrollListTo(m.list, m.combo, s, s->top - 1);
    if (part == kPartArrow2) ScrollListTo(m.list, m.combo, s, s->top + 1);
    if (part == kPartPage1) ScrollListTo(m.list, m.combo, s, s->top - vis);
    if (part == kPartPage2) ScrollListTo(m.list, m.combo, s, s->top + vis);
    InvalidateRect(m.list, nullptr, FALSE);
    return 0;
}

LRESULT OnListButtonUp(const ListMsg& m) {
    ComboState* s = m.s;
    if (!s) return 0;
    s->buttonDown = false;
    if (m.ls->barPart) {
        // Scrolling the list chooses nothing.
        m.ls->barPart = 0;
        InvalidateRect(m.list, nullptr, FALSE);
        return 0;
    }
    POINT pt{GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)};
    int i = ListItemAt(m.list, s, m.combo, pt);
    if (i >= 0) {
        SetCur(m.combo, s, i, true);
        CloseList(m.combo, true);
    } else if (s->entered) {
        CloseList(m.combo, false);
    } else {
        InvalidateRect(m.combo, nullptr, FALSE);  // the opening click: the list stays
    }
    return 0;
}

}  // namespace

LRESULT CALLBACK ComboListProc(HWND list, UINT msg, WPARAM wp, LPARAM lp) {
    ListState* ls = StateOf<ListState>(list);
    HWND combo = ls ? ls->combo : nullptr;
    ComboState* s = W(combo) ? StateOf<ComboState>(combo) : nullptr;
    const ListMsg m{list, ls, combo, s, wp, lp};
    switch (msg) {
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            return OnListPaint(m);
        case WM_MOUSEMOVE:
            return OnListMouseMove(m);
        case WM_MOUSEWHEEL:
            return OnListWheel(m);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnListButtonDown(m);
        case WM_LBUTTONUP:
            return OnListButtonUp(m);
        case WM_CAPTURECHANGED:
            // Losing the capture to another window ends the choice.
            if (s && s->list == list && GetCapture() != list) CloseList(combo, false);
            return 0;
        default:
            return DefWindowProc(list, msg, wp, lp);
    }
}

}  // namespace ombrex::win
