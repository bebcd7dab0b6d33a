// SPDX-License-Identifier: MIT
// The tooltip control: tools, the hover delays, and the popup with the tip.
#include <ombrex/platform/window/comctl/tooltip.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <ombrex/platform/window/accessible.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kHideTimer = 2;
constexpr UINT_PTR kCheckTimer = 3;  // follows the pointer when no more messages are relayed
constexpr int kPad = 3;

struct Tool {
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    std::string text;
};

struct Tip;

// A reader hears the tip on screen.
class TipParts final : public IAccessibleParts {
public:
    explicit TipParts(const Tip& t) : tip_(t) {}
    void Describe(AccInfo& info) override;

private:
    const Tip& tip_;
};

struct Tip {
    std::vector<Tool> tools;
    int current = -1;     // the tool under the pointer
    int shown = -1;       // the tool whose tip is on screen
    int suppressed = -1;  // clicked or timed out: no tip until the pointer leaves it
    bool active = true;
    int initial = 500, autopop = 5000, reshow = 100;
    std::uint64_t lastHidden = 0;
    TipParts parts{*this};
};

void TipParts::Describe(AccInfo& info) {
    const bool shown = tip_.shown >= 0 && tip_.shown < static_cast<int>(tip_.tools.size());
    info.name = shown ? tip_.tools[static_cast<std::size_t>(tip_.shown)].text : std::string();
}

Tip* TipOf(HWND hwnd) {
    return reinterpret_cast<Tip*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
}

int FindTool(const Tip& t, HWND hwnd, UINT_PTR id) {
    for (std::size_t i = 0; i < t.tools.size(); ++i) {
        if (t.tools[i].hwnd == hwnd && t.tools[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// The tool's area on the screen.
RECT ToolScreenRect(const Tool& tool) {
    RECT rc = tool.rect;
    if (tool.flags & TTF_IDISHWND) {
        HWND w = reinterpret_cast<HWND>(tool.id);
        GetClientRect(w, &rc);
        POINT o{0, 0};
        ClientToScreen(w, &o);
        OffsetRect(&rc, o.x, o.y);
        return rc;
    }
    POINT o{0, 0};
    ClientToScreen(tool.hwnd, &o);
    OffsetRect(&rc, o.x, o.y);
    return rc;
}

int ToolAt(const Tip& t, POINT screen) {
    HWND under = WindowFromPoint(screen);
    for (std::size_t i = 0; i < t.tools.size(); ++i) {
        const Tool& tool = t.tools[i];
        if (!IsWindow(tool.hwnd)) continue;
        HWND owner = (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
        if (under != owner) continue;
        RECT rc = ToolScreenRect(tool);
        if (PtInRect(&rc, screen)) return static_cast<int>(i);
    }
    return -1;
}

void Hide(HWND hwnd, Tip& t) {
    KillTimer(hwnd, kHideTimer);
    if (t.shown >= 0) {
        t.shown = -1;
        t.lastHidden = GetTickCount();
        ShowWindow(hwnd, SW_HIDE);
    }
}

void Show(HWND hwnd, Tip& t) {
    if (t.current < 0 || t.current == t.suppressed) return;
    const Tool& tool = t.tools[t.current];
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT text{0, 0, 0, 0};
    DrawText(dc, tool.text.c_str(), -1, &text, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    const int cx = text.right + 2 * kPad + 2, cy = text.bottom + 2 * kPad;
    // Below the pointer's hot spot, clear of the arrow; kept on the screen.
    POINT pt;
    GetCursorPos(&pt);
    int x = pt.x, y = pt.y + 20;
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    if (x + cx > sw) x = sw - cx;
    if (y + cy > sh) y = pt.y - cy - 2;
    SetWindowPos(hwnd, nullptr, std::max(0, x), std::max(0, y), cx, cy,
                 SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
    InvalidateRect(hwnd, nullptr, TRUE);
    t.shown = t.current;
    NotifyAccessible(AccEvent::NameChanged, hwnd);
    SetTimer(hwnd, kHideTimer, static_cast<UINT>(t.autopop), nullptr);
}

// The pointer is now over tool `now` (or none).
void Track(HWND hwnd, Tip& t, int now) {
    if (now != t.suppressed) t.suppressed = -1;
    if (now == t.current) return;
    const bool wasShown = t.shown >= 0;
    t.current = now;
    KillTimer(hwnd, kShowTimer);
    Hide(hwnd, t);
    if (now < 0 || !t.active) {
        KillTimer(hwnd, kCheckTimer);
        return;
    }
    // Moving from one tip to the next is quicker than the first one.
    const bool recent =
        wasShown || (t.lastHidden && GetTickCount() - t.lastHidden < static_cast<DWORD>(t.reshow));
    SetTimer(hwnd, kShowTimer, static_cast<UINT>(recent ? t.reshow : t.initial), nullptr);
    SetTimer(hwnd, kCheckTimer, 100, nullptr);
}

void Relay(HWND hwnd, Tip& t, const MSG* m) {
    if (!m || !t.active) return;
    switch (m->message) {
        case WM_MOUSEMOVE: {
            POINT pt{GET_X_LPARAM(m->lParam), GET_Y_LPARAM(m->lParam)};
            ClientToScreen(m->hwnd, &pt);
            Track(hwnd, t, ToolAt(t, pt));
            break;
        }
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEWHEEL:
            // A click puts the tip away until the pointer moves onto another tool.
            KillTimer(hwnd, kShowTimer);
            Hide(hwnd, t);
            t.suppressed = t.current;
            break;
        case WM_MOUSELEAVE:
            Track(hwnd, t, -1);
            break;
        default:
            break;
    }
}

void Paint(HWND hwnd, const Tip& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(dc, &rc, GetSysColorBrush(COLOR_INFOBK));
    FrameRect(dc, &rc, GetSysColorBrush(COLOR_INFOTEXT));
    if (t.shown >= 0) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        RECT text = rc;
        InflateRect(&text, -kPad - 1, -kPad);
        DrawText(dc, t.tools[t.shown].text.c_str(), -1, &text, DT_NOPREFIX);
        SelectObject(dc, old);
    }
    EndPaint(hwnd, &ps);
}

// Adds a tool, or changes a known one's text (TTM_UPDATETIPTEXT) or rectangle (TTM_NEWTOOLRECT).
LRESULT OnSetTool(HWND hwnd, Tip& t, UINT msg, const TOOLINFO* ti) {
    if (!ti || !IsWindow(ti->hwnd)) return FALSE;
    if (ti->lpszText == reinterpret_cast<LPSTR>(-1)) return FALSE;  // no callback texts
    int at = FindTool(t, ti->hwnd, ti->uId);
    if (msg == TTM_ADDTOOL) {
        if (at < 0) {
            t.tools.push_back(Tool{});
            at = static_cast<int>(t.tools.size()) - 1;
        }
    } else if (at < 0) {
        return FALSE;
    }
    Tool& tool = t.tools[at];
    if (msg != TTM_UPDATETIPTEXT) {
        tool.flags = ti->uFlags;
        tool.hwnd = ti->hwnd;
        tool.id = ti->uId;
        tool.rect = ti->rect;
    }
    if (msg != TTM_NEWTOOLRECT) tool.text = ti->lpszText ? ti->lpszText : "";
    if (t.shown == at) InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT OnDelTool(HWND hwnd, Tip& t, const TOOLINFO* ti) {
    int at = ti ? FindTool(t, ti->hwnd, ti->uId) : -1;
    if (at < 0) return 0;
    Track(hwnd, t, -1);
    t.suppressed = -1;
    t.tools.erase(t.tools.begin() + at);
    return 0;
}

LRESULT OnSetDelayTime(Tip& t, WPARAM which, LPARAM lp) {
    const int ms = static_cast<short>(LOWORD(lp));
    const int v = ms < 0 ? 500 : ms;  // -1 restores the default
    switch (which) {
        case TTDT_AUTOMATIC:
            t.initial = v;
            t.autopop = v * 10;
            t.reshow = v / 5;
            break;
        case TTDT_INITIAL:
            t.initial = ms < 0 ? 500 : v;
            break;
        case TTDT_AUTOPOP:
            t.autopop = ms < 0 ? 5000 : v;
            break;
        case TTDT_RESHOW:
            t.reshow = ms < 0 ? 100 : v;
            break;
        default:
            break;
    }
    return 0;
}

LRESULT OnTimer(HWND hwnd, Tip& t, WPARAM id) {
    if (id == kShowTimer) {
        KillTimer(hwnd, kShowTimer);
        Show(hwnd, t);
    } else if (id == kHideTimer) {
        // Shown long enough: away until the pointer moves onto another tool.
        Hide(hwnd, t);
        t.suppressed = t.current;
    } else if (id == kCheckTimer) {
        POINT pt;
        GetCursorPos(&pt);
        Track(hwnd, t, ToolAt(t, pt));
    }
    return 0;
}

LRESULT OnPop(HWND hwnd, Tip& t) {
    KillTimer(hwnd, kShowTimer);
    Hide(hwnd, t);
    t.suppressed = t.current;
    return 0;
}

LRESULT CALLBACK TooltipProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Tip* t = TipOf(hwnd);
    if (msg == WM_NCCREATE) {
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Tip));
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    if (msg == WM_NCDESTROY) {
        delete t;
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        return DefWindowProc(hwnd, msg, wp, lp);
    }
    if (!t) return DefWindowProc(hwnd, msg, wp, lp);
    const auto* ti = reinterpret_cast<const TOOLINFO*>(lp);
    switch (msg) {
        case TTM_ADDTOOL:
        case TTM_UPDATETIPTEXT:
        case TTM_NEWTOOLRECT:
            return OnSetTool(hwnd, *t, msg, ti);
        case TTM_DELTOOL:
            return OnDelTool(hwnd, *t, ti);
        case TTM_GETTOOLCOUNT:
            return static_cast<LRESULT>(t->tools.size());
        case TTM_RELAYEVENT:
            Relay(hwnd, *t, reinterpret_cast<const MSG*>(lp));
            return 0;
        case TTM_ACTIVATE:
            t->active = wp != 0;
            if (!t->active) Track(hwnd, *t, -1);
            return 0;
        case TTM_POP:
            return OnPop(hwnd, *t);
        case WM_GETOBJECT:
            return reinterpret_cast<LRESULT>(static_cast<IAccessibleParts*>(&t->parts));
        case TTM_SETDELAYTIME:
            return OnSetDelayTime(*t, wp, lp);
        case TTM_GETDELAYTIME:
            return wp == TTDT_AUTOPOP ? t->autopop : wp == TTDT_RESHOW ? t->reshow : t->initial;
        case WM_TIMER:
            return OnTimer(hwnd, *t, wp);
        case WM_PAINT:
            Paint(hwnd, *t);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace

}  // namespace ombrex::win32

void ombrex::RegisterTooltipClass() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, TOOLTIPS_CLASS, &wc)) return;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = TooltipProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = TOOLTIPS_CLASS;
    RegisterClass(&wc);
}

