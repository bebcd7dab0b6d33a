// The combo box as a drop-down list: a selection field and a list that drops down in a popup
// holding the capture; chosen by mouse (click, or press and drag) and by keyboard (arrows,
// Home, End, page keys, letters, F4, Alt+Down, Enter, Escape).
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/window/internal/controls.h"

namespace ombrex::win {

namespace {

// Runs a combo box as two windows: the field, served by ComboProc, and a popup list, served by
// ComboListProc, which OpenList creates and CloseList destroys. Both work on one ComboState kept
// with the field; the list holds the field's handle and finds that state through it on each
// message. A choice by mouse or keyboard goes through SetCur, which brings text, highlight and
// scrolling into step and then tells the parent. Notifications run the parent's code, which may
// destroy the box, so OpenList and CloseList look the state up again after sending one.
struct ComboItem {
    std::string text;
    LPARAM data = 0;
};

// The fields hot, top, opened and entered describe an open list; OpenList sets them afresh each
// time.
struct ComboState : ControlData {
    std::vector<ComboItem> items;
    // An index into items, or -1 for no selection. Code that inserts or erases items has to shift
    // it.
    int cur = -1;
    int dropHeight = 100;  // the height the template gives: the list's room when dropped
    // 0 means not measured yet: ItemHeight fills it in and OnSetFont clears it.
    int itemHeight = 0;
    bool focus = false;
    // Tells whether the list is open, so CloseList clears it before the window is destroyed.
    HWND list = nullptr;
    int hot = -1;          // highlighted item in the open list
    int top = 0;           // first item shown in the list
    int opened = -1;       // selection when the list opened, for Escape
    bool entered = false;  // the pointer has been inside the list since it opened
    // Set by the press that opens the list and cleared on release or close; the arrow button is
    // drawn pushed while this is set and the list is open.
    bool buttonDown = false;
};

// Belongs to the popup. OpenList fills in combo after CreateWindowEx returns, so messages sent
// during creation find it null.
struct ListState : ControlData {
    HWND combo = nullptr;
    int barPart = 0;    // the part of the list's scroll bar held down (ScrollPart)
    int thumbGrab = 0;  // where the thumb was taken, from its top
};

// Measures on first use and keeps the result. CB_SETITEMHEIGHT writes the same field, so a height
// set that way lasts until the next font change.
int ItemHeight(HWND hwnd, ComboState* s) {
    if (s->itemHeight <= 0) s->itemHeight = FontHeight(FontOf(hwnd)) + 2;
    return s->itemHeight;
}

// The 6 pixels are 3 above and 3 below: 2 for the sunken edge and 1 of gap, as Paint lays them
// out. Items 18 high give a field of 24.
int FieldHeight(HWND hwnd, ComboState* s) {
    return ItemHeight(hwnd, s) + 6;
}

// The drop height includes the field and 2 pixels of list border. With a height of 100 and items
// 18 high, (100 - 24 - 2) / 18 gives 4 rows. The result is at least 1, even for an empty list.
int VisibleItems(HWND hwnd, ComboState* s) {
    int n = static_cast<int>(s->items.size());
    int fit = std::max(1, (s->dropHeight - FieldHeight(hwnd, s) - 2) / ItemHeight(hwnd, s));
    return std::max(1, std::min(n, fit));
}

// The window text mirrors the selected item. Call this once items and cur agree again, because cur
// is used as an index unchecked.
void SyncText(HWND hwnd, ComboState* s) {
    if (WindowObject* w = W(hwnd))
        w->text = s->cur >= 0 ? s->items[static_cast<std::size_t>(s->cur)].text : "";
}

// An index out of range becomes -1, and choosing the present item again does nothing, not even
// notify. Callers pass notify as true for the user's choices and false for the program's messages.
void SetCur(HWND hwnd, ComboState* s, int index, bool notify) {
    if (index < -1 || index >= static_cast<int>(s->items.size())) index = -1;
    if (index == s->cur) return;
    s->cur = index;
    SyncText(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    // An open list moves its highlight along and scrolls just far enough: with 4 rows and top at
    // 0, index 6 sets top to 6 - 4 + 1 = 3.
    if (s->list) {
        s->hot = index;
        int vis = VisibleItems(hwnd, s);
        if (index >= 0 && index < s->top) s->top = index;
        if (index >= s->top + vis) s->top = index - vis + 1;
        InvalidateRect(s->list, nullptr, FALSE);
    }
    // Comes last because the parent may destroy the box in reply, after which s is no longer
    // valid.
    if (notify) NotifyParent(hwnd, CBN_SELCHANGE);
}

// The 2 pixels taken off each side are the sunken edge. In a box narrower than a scroll bar the
// button takes the whole inside.
RECT ButtonRect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    InflateRect(&rc, -2, -2);
    rc.left = std::max(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

// With accept the present selection stands; without it the one from the opening comes back. Does
// nothing if the list is already closed, so it can be called without asking first.
void CloseList(HWND hwnd, bool accept) {
    ComboState* s = StateOf<ComboState>(hwnd);
    if (!s || !s->list) return;
    HWND list = s->list;
    // Must come before the capture is released: ComboListProc answers WM_CAPTURECHANGED by closing
    // the list if this handle still matches, which would enter here a second time.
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
        // The arrow keys change the selection while the list is open, so a cancel may have to undo
        // that. The parent is told, since it heard of those changes too.
        if ((s = StateOf<ComboState>(hwnd)) && s->opened != s->cur)
            SetCur(hwnd, s, s->opened, true);
    }
    if (IsWindow(hwnd)) NotifyParent(hwnd, CBN_CLOSEUP);
}

// Builds the popup next to the field, links the two windows, and gives the list the mouse capture.
// An open list is left as it is.
void OpenList(HWND hwnd) {
    ComboState* s = StateOf<ComboState>(hwnd);
    WindowObject* w = W(hwnd);
    if (!s || !w || s->list) return;
    // Sent before the list is measured, so that a parent which fills the box in reply gets a list
    // of the right height.
    NotifyParent(hwnd, CBN_DROPDOWN);
    if (!(s = StateOf<ComboState>(hwnd)) || !(w = W(hwnd))) return;
    RECT wr;
    GetWindowRect(hwnd, &wr);
    int vis = VisibleItems(hwnd, s);
    int h = vis * ItemHeight(hwnd, s) + 2;
    SIZE scr = Backend().ScreenSize();
    int y = wr.bottom;
    // The list turns upward only if it would pass the bottom of the screen and has full room
    // above; with too little room on both sides it stays below.
    if (y + h > scr.cy && wr.top - h >= 0)
        y = wr.top - h;  // opens upward at the bottom of the screen
    // A popup's parent argument names its owner, so the list is owned by the top-level window and
    // not by the field.
    WindowObject* top = TopLevelOf(w);
    HWND list =
        CreateWindowEx(WS_EX_TOOLWINDOW, "ComboLBox", "", WS_POPUP | WS_BORDER, wr.left, y,
                       wr.right - wr.left, h, top ? top->hwnd : nullptr, nullptr, nullptr, nullptr);
    if (!list || !(s = StateOf<ComboState>(hwnd))) return;
    // The link is made before the list is shown, so its first paint can find the items.
    StateOf<ListState>(list)->combo = hwnd;
    s->list = list;
    s->hot = s->cur;
    s->opened = s->cur;
    s->entered = false;
    // Shows the selection without leaving blank rows at the end. With 10 items and 4 rows, cur 6
    // gives top 3, while cur 2 gives -1, which is raised to 0.
    s->top = std::clamp(s->cur - vis + 1, 0, std::max(0, static_cast<int>(s->items.size()) - vis));
    if (s->cur >= 0 && s->cur < s->top) s->top = s->cur;
    // Shown without being activated, so the field keeps the focus and the keys still reach
    // ComboProc.
    ShowWindow(list, SW_SHOWNA);
    // With the capture the list hears of presses outside itself, which close it, and the press
    // that opened it can be dragged straight onto an item.
    SetCapture(list);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Searches in a circle, ignoring case, from the item behind after and ending with after itself:
// with 5 items and after at 3 the order is 4, 0, 1, 2, 3. A negative after starts at item 0. An
// empty box gives CB_ERR.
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
    // Read after ControlColour, because the answer to the colour message can set the text colour
    // in the DC.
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
    // While the list is open it carries the highlight, so the field drops its own.
    const bool highlight = s->focus && !s->list;
    if (highlight) FillRect(hdc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
    RECT text = field;
    text.left += 2;
    if (enabled) {
        DrawControlText(hdc, w->text, text,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS, true,
                        highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : fg);
    } else {
        DrawControlText(hdc, w->text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, true,
                        GetSysColor(COLOR_GRAYTEXT));
    }
    if (highlight) DrawFocusRect(hdc, &field);
    SelectObject(hdc, old);
}

// A list longer than its room shows a scroll bar along its right side.
bool HasBar(HWND combo, ComboState* s) {
    // An empty box counts as one visible row, and 0 > 1 is false, so it gets no bar.
    return static_cast<int>(s->items.size()) > VisibleItems(combo, s);
}

// Painting and hit testing both take the row area from here, so a point over the bar is never
// taken for an item.
RECT ItemsRect(HWND list, HWND combo, ComboState* s) {
    RECT rc;
    GetClientRect(list, &rc);
    if (HasBar(combo, s)) rc.right = std::max(rc.left, rc.right - GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

// Worked out anew from top on each call, so painting, pressing and dragging see the same bar. The
// range runs to the last item with a page of visible rows: 10 items and 4 rows give max 9 and page
// 4, which puts the last position at 6.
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

// Keeps top between 0 and n - vis, so the last page stays full and callers may pass a target
// beyond either end.
void ScrollListTo(HWND list, HWND combo, ComboState* s, int top) {
    int n = static_cast<int>(s->items.size()), vis = VisibleItems(combo, s);
    top = std::clamp(top, 0, std::max(0, n - vis));
    if (top == s->top) return;
    s->top = top;
    InvalidateRect(list, nullptr, FALSE);
}

// Fills the background itself, since the list answers WM_ERASEBKGND without drawing. Without a box
// to read from, it stops at the blank background.
void PaintList(HWND list, HDC hdc) {
    ListState* ls = StateOf<ListState>(list);
    ComboState* s = ls ? StateOf<ComboState>(ls->combo) : nullptr;
    RECT rc;
    GetClientRect(list, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOW));
    if (!s) return;
    HGDIOBJ old = SelectObject(hdc, FontOf(ls->combo));
    int ih = ItemHeight(ls->combo, s);
    if (HasBar(ls->combo, s)) {
        DrawScrollBar(hdc, ListBar(list, ls->combo, s), ls->barPart);
        rc = ItemsRect(list, ls->combo, s);
    }
    for (int i = s->top; i < static_cast<int>(s->items.size()); ++i) {
        // Rows are placed relative to top: with top 3 and rows 18 high, item 5 covers 36 to 54. A
        // row cut by the lower edge is still drawn.
        RECT r{rc.left, (i - s->top) * ih, rc.right, (i - s->top + 1) * ih};
        if (r.top >= rc.bottom) break;
        bool hot = i == s->hot;
        if (hot) FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        RECT t = r;
        t.left += 2;
        DrawControlText(hdc, s->items[static_cast<std::size_t>(i)].text, t,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, true,
                        GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    }
    SelectObject(hdc, old);
}

// Gives -1 outside the rows, over the bar and below the last item. With top 3 and rows 18 high, y
// = 40 gives 3 + 2 = 5. The rectangle test comes first and keeps negative y out of the division.
int ListItemAt(HWND list, ComboState* s, HWND combo, POINT client) {
    RECT rc = ItemsRect(list, combo, s);
    if (!PtInRect(&rc, client)) return -1;
    int i = s->top + client.y / ItemHeight(combo, s);
    return i < static_cast<int>(s->items.size()) ? i : -1;
}

// Also called for the wheel, with VK_UP or VK_DOWN. The keys that open and close the list come
// before the test for an empty box, so they work there too.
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
    // A page is one row less than what shows, so one row stays in view across the jump: 3 items
    // for 4 rows.
    int page = std::max(1, VisibleItems(hwnd, s) - 1);
    switch (vk) {
        case VK_UP:
        case VK_LEFT:
            to = std::max(0, s->cur - 1);
            break;
        case VK_DOWN:
        case VK_RIGHT:
            // With no selection this gives -1 + 1 = 0, the first item.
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
    // At either end the index stays the same, and SetCur then sends no notification.
    SetCur(hwnd, s, to, true);
}

}  // namespace

LRESULT CALLBACK ComboProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowObject* w = W(hwnd);
    if (!w) return 0;
    ComboState* s = StateOf<ComboState>(hwnd);
    switch (msg) {
        case WM_NCCREATE: {
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lp);
            if (cs) s->dropHeight = std::max(cs->cy, 0);
            DefWindowProc(hwnd, msg, wp, lp);
            w->text.clear();
            // The scroll bar and border styles of a combo box are its list's, not the field's.
            w->style &= ~(WS_VSCROLL | WS_HSCROLL | WS_BORDER);
            return TRUE;
        }
        case WM_CREATE:
            SetWindowPos(hwnd, nullptr, 0, 0, w->rect.right - w->rect.left, FieldHeight(hwnd, s),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        case WM_WINDOWPOSCHANGING: {
            // The height asked for is the room of the dropped list; the field keeps its own.
            auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
            if (pos && !(pos->flags & SWP_NOSIZE) && w->created) {
                if (pos->cy != FieldHeight(hwnd, s)) s->dropHeight = pos->cy;
                pos->cy = FieldHeight(hwnd, s);
            }
            return 0;
        }
        case WM_GETDLGCODE: {
            LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
            auto* m = reinterpret_cast<MSG*>(lp);
            if (s->list && m && m->message == WM_KEYDOWN &&
                (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE)) {
                code |= DLGC_WANTALLKEYS;
            }
            return code;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            Paint(hwnd, hdc, w, s);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_SETFOCUS:
            s->focus = true;
            InvalidateRect(hwnd, nullptr, FALSE);
            NotifyParent(hwnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            s->focus = false;
            if (s->list) CloseList(hwnd, false);
            if (!(s = StateOf<ComboState>(hwnd))) return 0;
            InvalidateRect(hwnd, nullptr, FALSE);
            NotifyParent(hwnd, CBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (GetFocus() != hwnd) SetFocus(hwnd);
            if (!(s = StateOf<ComboState>(hwnd))) return 0;
            if (s->list) {
                CloseList(hwnd, false);
            } else {
                s->buttonDown = true;
                OpenList(hwnd);
            }
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (msg == WM_SYSKEYDOWN && wp != VK_DOWN && wp != VK_UP)
                return DefWindowProc(hwnd, msg, wp, lp);
            KeyDown(hwnd, s, static_cast<UINT>(wp));
            return 0;
        case WM_CHAR: {
            char c[2] = {static_cast<char>(wp), 0};
            if (static_cast<unsigned char>(c[0]) < 32) return 0;
            int i = FindPrefix(s, s->cur, c, false);
            if (i != CB_ERR) SetCur(hwnd, s, i, true);
            return 0;
        }
        case WM_MOUSEWHEEL:
            if (!s->list) {
                int d = GET_WHEEL_DELTA_WPARAM(wp);
                KeyDown(hwnd, s, d > 0 ? VK_UP : VK_DOWN);
            }
            return 0;
        case WM_ENABLE:
            if (!wp && s->list) CloseList(hwnd, false);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETFONT:
            w->font = reinterpret_cast<HFONT>(wp);
            s->itemHeight = 0;
            SetWindowPos(hwnd, nullptr, 0, 0, w->rect.right - w->rect.left, FieldHeight(hwnd, s),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_SETTEXT: {
            int i = FindPrefix(s, -1, reinterpret_cast<const char*>(lp), true);
            if (i == CB_ERR) return CB_ERR;
            SetCur(hwnd, s, i, false);
            return TRUE;
        }
        case WM_DESTROY:
            if (s->list) DestroyWindow(s->list);
            if ((s = StateOf<ComboState>(hwnd))) s->list = nullptr;
            return 0;
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            const char* t = reinterpret_cast<const char*>(lp);
            ComboItem item{t ? t : "", 0};
            int n = static_cast<int>(s->items.size());
            int at = n;
            if (msg == CB_INSERTSTRING) {
                int want = static_cast<int>(wp);
                at = want < 0 ? n : want;
                if (at > n) return CB_ERR;
            } else if (w->style & CBS_SORT) {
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
        case CB_DELETESTRING: {
            int i = static_cast<int>(wp);
            if (i < 0 || i >= static_cast<int>(s->items.size())) return CB_ERR;
            s->items.erase(s->items.begin() + i);
            if (s->cur == i) {
                s->cur = -1;
                SyncText(hwnd, s);
            } else if (s->cur > i) {
                --s->cur;
            }
            InvalidateRect(hwnd, nullptr, FALSE);
            return static_cast<LRESULT>(s->items.size());
        }
        case CB_RESETCONTENT:
            if (s->list) CloseList(hwnd, false);
            if (!(s = StateOf<ComboState>(hwnd))) return 0;
            s->items.clear();
            s->cur = -1;
            SyncText(hwnd, s);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case CB_GETCOUNT:
            return static_cast<LRESULT>(s->items.size());
        case CB_GETCURSEL:
            return s->cur;
        case CB_SETCURSEL: {
            int i = static_cast<int>(wp);
            SetCur(hwnd, s, i, false);
            return (i >= 0 && i < static_cast<int>(s->items.size())) ? i : CB_ERR;
        }
        case CB_GETLBTEXT:
        case CB_GETLBTEXTLEN: {
            int i = static_cast<int>(wp);
            if (i < 0 || i >= static_cast<int>(s->items.size())) return CB_ERR;
            const std::string& t = s->items[static_cast<std::size_t>(i)].text;
            if (msg == CB_GETLBTEXT) {
                char* out = reinterpret_cast<char*>(lp);
                if (!out) return CB_ERR;
                std::copy(t.begin(), t.end(), out);
                out[t.size()] = 0;
            }
            return static_cast<LRESULT>(t.size());
        }
        case CB_FINDSTRING:
            return FindPrefix(s, static_cast<int>(wp), reinterpret_cast<const char*>(lp), false);
        case CB_FINDSTRINGEXACT:
            return FindPrefix(s, static_cast<int>(wp), reinterpret_cast<const char*>(lp), true);
        case CB_SELECTSTRING: {
            int i = FindPrefix(s, static_cast<int>(wp), reinterpret_cast<const char*>(lp), false);
            if (i != CB_ERR) SetCur(hwnd, s, i, false);
            return i;
        }
        case CB_GETITEMDATA: {
            int i = static_cast<int>(wp);
            if (i < 0 || i >= static_cast<int>(s->items.size())) return CB_ERR;
            return s->items[static_cast<std::size_t>(i)].data;
        }
        case CB_SETITEMDATA: {
            int i = static_cast<int>(wp);
            if (i < 0 || i >= static_cast<int>(s->items.size())) return CB_ERR;
            s->items[static_cast<std::size_t>(i)].data = lp;
            return TRUE;
        }
        case CB_SHOWDROPDOWN:
            if (wp) {
                OpenList(hwnd);
            } else {
                CloseList(hwnd, false);
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return s->list ? TRUE : FALSE;
        case CB_GETITEMHEIGHT:
            return ItemHeight(hwnd, s);
        case CB_SETITEMHEIGHT:
            if (static_cast<int>(wp) == -1) return CB_ERR;
            s->itemHeight = std::clamp(static_cast<int>(lp), 1, 255);
            return 0;
        case CB_GETDROPPEDCONTROLRECT: {
            auto* r = reinterpret_cast<RECT*>(lp);
            if (!r) return CB_ERR;
            GetWindowRect(hwnd, r);
            r->bottom = r->top + s->dropHeight;
            return TRUE;
        }
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

LRESULT CALLBACK ComboListProc(HWND list, UINT msg, WPARAM wp, LPARAM lp) {
    ListState* ls = StateOf<ListState>(list);
    HWND combo = ls ? ls->combo : nullptr;
    ComboState* s = W(combo) ? StateOf<ComboState>(combo) : nullptr;
    switch (msg) {
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(list, &ps);
            PaintList(list, hdc);
            EndPaint(list, &ps);
            return 0;
        }
        case WM_MOUSEMOVE: {
            if (!s) return 0;
            POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            if (ls->barPart == kPartThumb) {
                ScrollBarLayout l = ListBar(list, combo, s);
                int track = l.track.bottom - l.track.top, thumb = l.thumb.bottom - l.thumb.top;
                int n = static_cast<int>(s->items.size()), vis = VisibleItems(combo, s);
                int span = std::max(1, track - thumb);
                int c = pt.y - ls->thumbGrab - l.track.top;
                ScrollListTo(list, combo, s,
                             static_cast<int>(static_cast<long long>(c) * (n - vis) / span));
                return 0;
            }
            if (ls->barPart) return 0;
            int i = ListItemAt(list, s, combo, pt);
            if (i >= 0) {
                s->entered = true;
                if (i != s->hot) {
                    s->hot = i;
                    InvalidateRect(list, nullptr, FALSE);
                }
            } else if (s->entered && (wp & MK_LBUTTON)) {
                // Dragging past the ends scrolls the list.
                RECT rc;
                GetClientRect(list, &rc);
                int n = static_cast<int>(s->items.size()), vis = VisibleItems(combo, s);
                if (pt.y < 0 && s->top > 0) --s->top;
                if (pt.y >= rc.bottom && s->top + vis < n) ++s->top;
                InvalidateRect(list, nullptr, FALSE);
            }
            return 0;
        }
        case WM_MOUSEWHEEL:
            if (s) {
                int n = static_cast<int>(s->items.size()), vis = VisibleItems(combo, s);
                s->top = std::clamp(s->top - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA, 0,
                                    std::max(0, n - vis));
                InvalidateRect(list, nullptr, FALSE);
            }
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (!s) return 0;
            POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            RECT rc;
            GetClientRect(list, &rc);
            if (!PtInRect(&rc, pt)) {
                // A press outside the list (on the field too) closes it without choosing.
                CloseList(combo, false);
                return 0;
            }
            if (HasBar(combo, s)) {
                ScrollBarLayout l = ListBar(list, combo, s);
                int part = ScrollBarPartAt(l, pt);
                if (part != kPartNone) {
                    int vis = VisibleItems(combo, s);
                    ls->barPart = part;
                    ls->thumbGrab = pt.y - l.thumb.top;
                    if (part == kPartArrow1) ScrollListTo(list, combo, s, s->top - 1);
                    if (part == kPartArrow2) ScrollListTo(list, combo, s, s->top + 1);
                    if (part == kPartPage1) ScrollListTo(list, combo, s, s->top - vis);
                    if (part == kPartPage2) ScrollListTo(list, combo, s, s->top + vis);
                    InvalidateRect(list, nullptr, FALSE);
                }
            }
            return 0;
        }
        case WM_LBUTTONUP: {
            if (!s) return 0;
            s->buttonDown = false;
            if (ls->barPart) {
                // Scrolling the list chooses nothing.
                ls->barPart = 0;
                InvalidateRect(list, nullptr, FALSE);
                return 0;
            }
            POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            int i = ListItemAt(list, s, combo, pt);
            if (i >= 0) {
                SetCur(combo, s, i, true);
                CloseList(combo, true);
            } else if (s->entered) {
                CloseList(combo, false);
            } else {
                InvalidateRect(combo, nullptr, FALSE);  // the opening click: the list stays
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            // Losing the capture to another window ends the choice.
            if (s && s->list == list && GetCapture() != list) CloseList(combo, false);
            return 0;
        default:
            return DefWindowProc(list, msg, wp, lp);
    }
}

}  // namespace ombrex::win
