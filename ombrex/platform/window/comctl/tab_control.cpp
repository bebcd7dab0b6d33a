// SPDX-License-Identifier: MIT
// The tab control's layout, look, mouse and keyboard.
#include <ombrex/platform/window/comctl/tab_control.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <ombrex/platform/window/accessible.h>
#include <ombrex/platform/window/comctl/tab_accessible.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

constexpr int kTop = 2;   // room for the selected tab to stand out
constexpr int kPadX = 6;  // text padding inside a tab
constexpr int kMinTab = 42;
constexpr int kInset = 4;  // display area inside the frame

struct Item {
    std::string text;
    LPARAM param = 0;
    RECT rc{};  // placed by Layout
    int row = 0;
};

struct Tabs {
    std::vector<Item> items;
    int cur = -1;
    int rows = 1;
    int tabHeight = 20;
    bool focused = false;
    TabAccessible parts;
};

Tabs* TabsOf(HWND h) {
    return reinterpret_cast<Tabs*>(GetWindowLongPtr(h, GWLP_USERDATA));
}

HFONT Font(HWND h) {
    auto f = reinterpret_cast<HFONT>(SendMessage(h, WM_GETFONT, 0, 0));
    return f ? f : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Tabs fill rows from the left; with several rows every row is stretched to the full width and
// the row holding the selected tab is drawn last, next to the display area.
void Layout(HWND h, Tabs& t) {
    RECT rc;
    GetClientRect(h, &rc);
    HDC dc = GetDC(h);
    HGDIOBJ old = SelectObject(dc, Font(h));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    t.tabHeight = tm.tmHeight + 6;
    std::vector<int> widths;
    for (const Item& it : t.items) {
        SIZE s{};
        GetTextExtentPoint32(dc, it.text.c_str(), static_cast<int>(it.text.size()), &s);
        widths.push_back(std::max<int>(kMinTab, s.cx + 2 * kPadX));
    }
    SelectObject(dc, old);
    ReleaseDC(h, dc);

    const bool multi = (GetWindowLong(h, GWL_STYLE) & TCS_MULTILINE) != 0;
    const int avail = std::max<int>(1, rc.right - 4);
    std::vector<std::vector<int>> rows(1);
    int x = 0;
    for (std::size_t i = 0; i < t.items.size(); ++i) {
        if (multi && x > 0 && x + widths[i] > avail) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(static_cast<int>(i));
        x += widths[i];
    }
    t.rows = static_cast<int>(rows.size());
    int selRow = 0;
    for (int r = 0; r < t.rows; ++r) {
        for (int i : rows[r]) {
            if (i == t.cur) selRow = r;
        }
    }
    for (int r = 0; r < t.rows; ++r) {
        // Counted from the display area upwards: the selected row first, then the rows after it.
        const int fromBottom = (r - selRow + t.rows) % t.rows;
        const int y = kTop + (t.rows - 1 - fromBottom) * t.tabHeight;
        int total = 0;
        for (int i : rows[r]) total += widths[i];
        const int extra = t.rows > 1 ? std::max(0, avail - total) : 0;
        int px = 2, k = 0;
        const int n = static_cast<int>(rows[r].size());
        for (int i : rows[r]) {
            const int share = n ? extra / n + (k < extra % n ? 1 : 0) : 0;
            t.items[i].rc = RECT{px, y, px + widths[i] + share, y + t.tabHeight};
            t.items[i].row = r;
            px += widths[i] + share;
            ++k;
        }
    }
}

int RowsBottom(const Tabs& t) {
    return kTop + t.rows * t.tabHeight;
}

int HitTest(const Tabs& t, POINT pt) {
    for (std::size_t i = 0; i < t.items.size(); ++i) {
        RECT r = t.items[i].rc;
        if (static_cast<int>(i) == t.cur) InflateRect(&r, 2, 2);
        if (PtInRect(&r, pt)) return static_cast<int>(i);
    }
    return -1;
}

LRESULT Notify(HWND h, UINT code) {
    NMHDR nm{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), code};
    return SendMessage(GetParent(h), WM_NOTIFY, static_cast<WPARAM>(nm.idFrom),
                       reinterpret_cast<LPARAM>(&nm));
}

void Select(HWND h, const Tabs& t, int index, bool notify) {
    if (index < 0 || index >= static_cast<int>(t.items.size()) || index == t.cur) return;
    if (notify && Notify(h, TCN_SELCHANGING)) return;  // the parent refused
    Tabs* live = TabsOf(h);  // the parent may have changed or destroyed the control
    if (!live || index >= static_cast<int>(live->items.size())) return;
    live->cur = index;
    Layout(h, *live);
    InvalidateRect(h, nullptr, TRUE);
    NotifyAccessible(AccEvent::StateChanged, h, index + 1);
    if (notify) Notify(h, TCN_SELCHANGE);
}

void DrawTab(HDC dc, const RECT& r, bool selected, bool last) {
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    const int bottom = selected ? r.bottom + 1 : r.bottom;
    HGDIOBJ old = SelectObject(dc, light);
    MoveToEx(dc, r.left, bottom - 1, nullptr);
    LineTo(dc, r.left, r.top + 2);
    LineTo(dc, r.left + 2, r.top);
    LineTo(dc, r.right - 2, r.top);
    SelectObject(dc, dark);
    MoveToEx(dc, r.right - 2, r.top + 1, nullptr);
    LineTo(dc, r.right - 1, r.top + 2);
    LineTo(dc, r.right - 1, bottom);
    SelectObject(dc, shadow);
    MoveToEx(dc, r.right - 2, r.top + 2, nullptr);
    LineTo(dc, r.right - 2, bottom);
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(shadow);
    DeleteObject(dark);
    (void)last;
}

void Paint(HWND h, Tabs& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT rc;
    GetClientRect(h, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    RECT frame{0, RowsBottom(t), rc.right, rc.bottom};
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);
    HGDIOBJ oldFont = SelectObject(dc, Font(h));
    SetBkMode(dc, TRANSPARENT);
    const bool enabled = IsWindowEnabled(h) != FALSE;
    for (std::size_t i = 0; i < t.items.size(); ++i) {
        const bool sel = static_cast<int>(i) == t.cur;
        RECT r = t.items[i].rc;
        if (sel) {
            // The selected tab is larger and open towards the display area.
            InflateRect(&r, 2, 0);
            r.top -= 2;
            RECT gap{r.left + 1, r.bottom - 1, r.right - 2, r.bottom + 2};
            FillRect(dc, &gap, GetSysColorBrush(COLOR_BTNFACE));
        }
        DrawTab(dc, r, sel, i + 1 == t.items.size());
        RECT text = r;
        if (sel) OffsetRect(&text, 0, -1);
        SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        DrawText(dc, t.items[i].text.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (sel && t.focused) {
            RECT f = text;
            InflateRect(&f, -3, -3);
            DrawFocusRect(dc, &f);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(h, &ps);
}

// Each handler gets the message with the control's state resolved.
struct TabMsg {
    HWND h;
    Tabs* t;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

bool ValidTab(const Tabs& t, WPARAM wp) {
    const int i = static_cast<int>(wp);
    return i >= 0 && i < static_cast<int>(t.items.size());
}

// The tabs changed: place them again and show the change.
LRESULT Relayout(const TabMsg& m, LRESULT result) {
    Layout(m.h, *m.t);
    InvalidateRect(m.h, nullptr, TRUE);
    return result;
}

void ReadItem(const TCITEM& ti, Item& it) {
    if ((ti.mask & TCIF_TEXT) && ti.pszText) it.text = ti.pszText;
    if (ti.mask & TCIF_PARAM) it.param = ti.lParam;
}

LRESULT OnInsertItem(const TabMsg& m) {
    Tabs* t = m.t;
    const auto* ti = reinterpret_cast<const TCITEM*>(m.lp);
    if (!ti) return -1;
    Item it;
    ReadItem(*ti, it);
    const int at = std::clamp<int>(static_cast<int>(m.wp), 0, static_cast<int>(t->items.size()));
    t->items.insert(t->items.begin() + at, it);
    if (t->cur < 0)
        t->cur = 0;
    else if (at <= t->cur)
        ++t->cur;
    return Relayout(m, at);
}

LRESULT OnItem(const TabMsg& m) {
    auto* ti = reinterpret_cast<TCITEM*>(m.lp);
    if (!ti || !ValidTab(*m.t, m.wp)) return FALSE;
    Item& it = m.t->items[m.wp];
    if (m.msg == TCM_SETITEM) {
        ReadItem(*ti, it);
        return Relayout(m, TRUE);
    }
    if ((ti->mask & TCIF_TEXT) && ti->pszText && ti->cchTextMax > 0) {
        const std::size_t n = std::min<std::size_t>(it.text.size(), ti->cchTextMax - 1);
        std::memcpy(ti->pszText, it.text.data(), n);
        ti->pszText[n] = 0;
    }
    if (ti->mask & TCIF_PARAM) ti->lParam = it.param;
    return TRUE;
}

LRESULT OnDeleteItem(const TabMsg& m) {
    Tabs* t = m.t;
    if (m.msg == TCM_DELETEALLITEMS) {
        t->items.clear();
        t->cur = -1;
        return Relayout(m, TRUE);
    }
    if (!ValidTab(*t, m.wp)) return FALSE;
    t->items.erase(t->items.begin() + static_cast<int>(m.wp));
    if (t->cur >= static_cast<int>(t->items.size())) t->cur = static_cast<int>(t->items.size()) - 1;
    return Relayout(m, TRUE);
}

LRESULT OnSetCurSel(const TabMsg& m) {
    const int old = m.t->cur;
    if (!ValidTab(*m.t, m.wp)) return -1;
    Select(m.h, *m.t, static_cast<int>(m.wp), false);
    return old;
}

LRESULT OnGetItemRect(const TabMsg& m) {
    auto* r = reinterpret_cast<RECT*>(m.lp);
    if (!r || !ValidTab(*m.t, m.wp)) return FALSE;
    *r = m.t->items[m.wp].rc;
    return TRUE;
}

// Converts between the display area and the window's rectangle.
LRESULT OnAdjustRect(const TabMsg& m) {
    auto* r = reinterpret_cast<RECT*>(m.lp);
    if (!r) return 0;
    const int top = RowsBottom(*m.t) + kInset;
    if (m.wp) {  // display area to window
        r->left -= kInset;
        r->right += kInset;
        r->top -= top;
        r->bottom += kInset;
    } else {
        r->left += kInset;
        r->right -= kInset;
        r->top += top;
        r->bottom -= kInset;
    }
    return 0;
}

LRESULT OnButtonDown(const TabMsg& m) {
    const int i = HitTest(*m.t, POINT{GET_X_LPARAM(m.lp), GET_Y_LPARAM(m.lp)});
    if (i >= 0 && (GetWindowLong(m.h, GWL_STYLE) & TCS_FOCUSONBUTTONDOWN)) SetFocus(m.h);
    if (i >= 0) Select(m.h, *m.t, i, true);
    return 0;
}

LRESULT OnKeyDown(const TabMsg& m) {
    const int n = static_cast<int>(m.t->items.size());
    const int cur = m.t->cur;
    int to = cur;
    if (m.wp == VK_LEFT || m.wp == VK_UP)
        to = cur - 1;
    else if (m.wp == VK_RIGHT || m.wp == VK_DOWN)
        to = cur + 1;
    else if (m.wp == VK_HOME)
        to = 0;
    else if (m.wp == VK_END)
        to = n - 1;
    else
        return DefWindowProc(m.h, m.msg, m.wp, m.lp);
    if (to >= 0 && to < n) Select(m.h, *m.t, to, true);
    return 0;
}

LRESULT OnFocus(const TabMsg& m) {
    m.t->focused = m.msg == WM_SETFOCUS;
    InvalidateRect(m.h, nullptr, FALSE);
    return 0;
}

LRESULT CALLBACK TabProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Tabs* t = TabsOf(h);
    if (msg == WM_NCCREATE) {
        auto* tabs = new Tabs;
        tabs->parts.Attach(h);
        SetWindowLongPtr(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(tabs));
        return DefWindowProc(h, msg, wp, lp);
    }
    if (msg == WM_NCDESTROY) {
        delete t;
        SetWindowLongPtr(h, GWLP_USERDATA, 0);
        return DefWindowProc(h, msg, wp, lp);
    }
    if (!t) return DefWindowProc(h, msg, wp, lp);
    const TabMsg m{h, t, msg, wp, lp};
    switch (msg) {
        case TCM_GETITEMCOUNT:
            return static_cast<LRESULT>(t->items.size());
        case TCM_INSERTITEM:
            return OnInsertItem(m);
        case TCM_GETITEM:
        case TCM_SETITEM:
            return OnItem(m);
        case TCM_DELETEITEM:
        case TCM_DELETEALLITEMS:
            return OnDeleteItem(m);
        case TCM_GETCURSEL:
            return t->cur;
        case TCM_SETCURSEL:
            return OnSetCurSel(m);
        case TCM_GETITEMRECT:
            return OnGetItemRect(m);
        case TCM_HITTEST: {
            auto* hi = reinterpret_cast<TCHITTESTINFO*>(lp);
            return hi ? HitTest(*t, hi->pt) : -1;
        }
        case TCM_GETROWCOUNT:
            return t->rows;
        case TCM_ADJUSTRECT:
            return OnAdjustRect(m);
        case WM_SIZE:
            Layout(h, *t);
            return 0;
        case WM_SETFONT:
            DefWindowProc(h, msg, wp, lp);
            Layout(h, *t);
            return 0;
        case WM_LBUTTONDOWN:
            return OnButtonDown(m);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_KEYDOWN:
            return OnKeyDown(m);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return OnFocus(m);
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint(h, *t);
            return 0;
        case WM_GETOBJECT:
            return reinterpret_cast<LRESULT>(static_cast<IAccessibleParts*>(&t->parts));
        default:
            return DefWindowProc(h, msg, wp, lp);
    }
}

}  // namespace

}  // namespace ombrex::win32

void ombrex::RegisterTabControlClass() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, WC_TABCONTROL, &wc)) return;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = TabProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_TABCONTROL;
    RegisterClass(&wc);
}

