// SPDX-License-Identifier: MIT
// The non-client area drawn by the layer: frames, edges, the caption (caption.cpp), and the
// window scroll bars with their mouse tracking.
#include <algorithm>
#include <cstring>

#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {
namespace {

constexpr int kRepeatDelay = 400;
constexpr int kRepeatInterval = 50;
std::uint64_t g_repeatDue = 0;

HBRUSH TrackBrush() {
    // The classic dither of face and highlight.
    static HBRUSH brush = [] {
        std::uint32_t bits[8 * 8];
        std::uint32_t a = gdi::ColorToArgb(GetSysColor(COLOR_BTNHIGHLIGHT));
        std::uint32_t b = gdi::ColorToArgb(GetSysColor(COLOR_BTNFACE));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) bits[y * 8 + x] = ((x + y) & 1) ? a : b;
        HBITMAP bmp = CreateBitmap(8, 8, 1, 32, bits);
        HBRUSH br = CreatePatternBrush(bmp);
        DeleteObject(bmp);
        return br ? br : GetSysColorBrush(COLOR_SCROLLBAR);
    }();
    return brush;
}

ScrollState* StateOf(WindowObject* w, int bar) {
    if (bar == SB_HORZ) return &w->hscroll;
    return &w->vscroll;  // SB_VERT, and the scroll bar control's own state
}

bool BarVertical(WindowObject* w, int bar) {
    if (bar == SB_CTL) return (w->style & SBS_VERT) != 0;
    return bar == SB_VERT;
}

// The bar's rectangle in window coordinates.
RECT BarRect(WindowObject* w, int bar) {
    if (bar == SB_CTL) return w->client;
    return NcScrollBarRect(w, bar);
}

ScrollBarLayout LayoutFor(WindowObject* w, int bar) {
    ScrollState s = *StateOf(w, bar);
    Manager& m = Mgr();
    if (m.scrollTrack.hwnd == w->hwnd && m.scrollTrack.bar == bar &&
        m.scrollTrack.part == kPartThumb) {
        s.pos = s.trackPos;
    }
    ScrollBarLayout l = LayoutScrollBar(BarRect(w, bar), BarVertical(w, bar), s);
    if ((w->style & WS_DISABLED) && bar == SB_CTL) {
        l.enabled = false;
        l.thumb = RECT{};  // a disabled bar shows no thumb
    }
    return l;
}

int PressedPart(WindowObject* w, int bar) {
    const ScrollTrack& t = Mgr().scrollTrack;
    return t.hwnd == w->hwnd && t.bar == bar && t.inside ? t.part : kPartNone;
}

void RedrawBar(WindowObject* w, int bar) {
    if (!IsShown(w)) return;
    if (bar == SB_CTL) {
        InvalidateRect(w->hwnd, nullptr, FALSE);
        return;
    }
    HDC hdc = GetWindowDC(w->hwnd);
    DrawScrollBar(hdc, LayoutFor(w, bar), PressedPart(w, bar));
    ReleaseDC(w->hwnd, hdc);
}

void SendScroll(WindowObject* w, int bar, int code, int pos) {
    ScrollTrack& t = Mgr().scrollTrack;
    (void)t;
    if (bar == SB_CTL) {
        UINT msg = (w->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
        if (w->parent) {
            Call(w->parent, msg, MAKEWPARAM(code, pos),
                 static_cast<LPARAM>(HandleToNumber(w->hwnd)));
        }
    } else {
        Call(w->hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), 0);
    }
}

int CommandOfPart(int part) {
    switch (part) {
        case kPartArrow1:
            return SB_LINEUP;
        case kPartArrow2:
            return SB_LINEDOWN;
        case kPartPage1:
            return SB_PAGEUP;
        case kPartPage2:
            return SB_PAGEDOWN;
        default:
            return -1;
    }
}

POINT ToWindow(WindowObject* w, POINT screen) {
    POINT o = ScreenOrigin(w);
    return POINT{screen.x - o.x, screen.y - o.y};
}

}  // namespace

// The highest position the thumb can take: the range less one page.
long long MaxScrollPos(const ScrollState& s) {
    long long maxPos =
        static_cast<long long>(s.max) - std::max<long long>(0, static_cast<long long>(s.page) - 1);
    return std::max<long long>(maxPos, s.min);
}

int ClampScrollPos(const ScrollState& s, int pos) {
    return static_cast<int>(std::clamp<long long>(pos, s.min, MaxScrollPos(s)));
}

RECT NcScrollBarRect(const WindowObject* w, int bar) {
    const RECT& c = w->client;
    if (bar == SB_VERT && (w->style & WS_VSCROLL)) {
        return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    }
    if (bar == SB_HORZ && (w->style & WS_HSCROLL)) {
        return RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    }
    return RECT{};
}

ScrollBarLayout LayoutScrollBar(const RECT& rc, bool vertical, const ScrollState& s) {
    ScrollBarLayout l;
    l.rc = rc;
    l.vertical = vertical;
    int len = vertical ? rc.bottom - rc.top : rc.right - rc.left;
    int thick = vertical ? rc.right - rc.left : rc.bottom - rc.top;
    int arrow = std::min(thick, len / 2);
    long long range = static_cast<long long>(s.max) - s.min + 1;
    l.enabled =
        !s.disabled && s.max > s.min && (s.page == 0 || static_cast<long long>(s.page) < range);
    auto span = [&](int a, int b) {
        return vertical ? RECT{rc.left, rc.top + a, rc.right, rc.top + b}
                        : RECT{rc.left + a, rc.top, rc.left + b, rc.bottom};
    };
    l.arrow1 = span(0, arrow);
    l.arrow2 = span(len - arrow, len);
    l.track = span(arrow, len - arrow);
    int trackLen = len - 2 * arrow;
    if (!l.enabled || trackLen < 8) return l;
    int thumb =
        s.page ? static_cast<int>(static_cast<long long>(trackLen) * s.page / range) : thick;
    thumb = std::clamp(thumb, 8, trackLen);
    long long steps = std::max<long long>(1, MaxScrollPos(s) - s.min);
    long long pos = static_cast<long long>(ClampScrollPos(s, s.pos)) - s.min;
    int off = static_cast<int>(static_cast<long long>(trackLen - thumb) * pos / steps);
    l.thumb = span(arrow + off, arrow + off + thumb);
    return l;
}

int ScrollBarPartAt(const ScrollBarLayout& l, POINT pt) {
    if (!PtInRect(&l.rc, pt)) return kPartNone;
    if (PtInRect(&l.arrow1, pt)) return kPartArrow1;
    if (PtInRect(&l.arrow2, pt)) return kPartArrow2;
    if (!l.enabled) return kPartNone;
    if (PtInRect(&l.thumb, pt)) return kPartThumb;
    if (IsRectEmpty(&l.thumb)) return kPartNone;
    int c = l.vertical ? pt.y : pt.x;
    int t = l.vertical ? l.thumb.top : l.thumb.left;
    return c < t ? kPartPage1 : kPartPage2;
}

void DrawScrollBar(HDC hdc, const ScrollBarLayout& l, int pressed) {
    UINT in = l.enabled ? 0 : DFCS_INACTIVE;
    RECT a1 = l.arrow1, a2 = l.arrow2;
    DrawFrameControl(hdc, &a1, DFC_SCROLL,
                     (l.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | in |
                         (pressed == kPartArrow1 ? DFCS_PUSHED : 0));
    DrawFrameControl(hdc, &a2, DFC_SCROLL,
                     (l.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | in |
                         (pressed == kPartArrow2 ? DFCS_PUSHED : 0));
    FillRect(hdc, &l.track, TrackBrush());
    if (IsRectEmpty(&l.thumb)) return;
    if (pressed == kPartPage1 || pressed == kPartPage2) {
        RECT p = l.track;
        if (pressed == kPartPage1) {
            (l.vertical ? p.bottom : p.right) = l.vertical ? l.thumb.top : l.thumb.left;
        } else {
            (l.vertical ? p.top : p.left) = l.vertical ? l.thumb.bottom : l.thumb.right;
        }
        FillRect(hdc, &p, GetSysColorBrush(COLOR_3DDKSHADOW));
    }
    RECT th = l.thumb;
    DrawEdge(hdc, &th, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

LRESULT NcHitTest(WindowObject* w, POINT screen) {
    RECT r = ScreenRect(w);
    if (!PtInRect(&r, screen)) return HTNOWHERE;
    POINT pt{screen.x - r.left, screen.y - r.top};
    if (PtInRect(&w->client, pt)) return HTCLIENT;
    RECT v = NcScrollBarRect(w, SB_VERT), h = NcScrollBarRect(w, SB_HORZ);
    if (PtInRect(&v, pt)) return HTVSCROLL;
    if (PtInRect(&h, pt)) return HTHSCROLL;
    if (LRESULT edge = FrameHitTest(w, pt); edge != HTNOWHERE) return edge;
    if (LRESULT part = CaptionHitTest(w, pt); part != HTNOWHERE) return part;
    return HTBORDER;
}

void NcPaint(WindowObject* w) {
    if (!IsShown(w)) return;
    HWND hwnd = w->hwnd;
    HDC hdc = GetWindowDC(hwnd);
    if (!hdc) return;
    RECT rc{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    int f = FrameWidth(w->style, w->exStyle, IsTopLevel(w));
    if (f >= 3) {
        DrawEdge(hdc, &rc, EDGE_RAISED, BF_RECT | BF_ADJUST);
        for (int i = 2; i < f; ++i) {
            FrameRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
            InflateRect(&rc, -1, -1);
        }
    } else if (f == 1) {
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&rc, -1, -1);
    }
    if (int ch = CaptionHeight(w)) {
        RECT cap{rc.left, rc.top, rc.right, rc.top + ch - 1};
        RECT line{rc.left, cap.bottom, rc.right, cap.bottom + 1};
        FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNFACE));
        PaintCaption(w, hdc, cap);
        rc.top += ch;
    }
    if (w->exStyle & WS_EX_CLIENTEDGE) DrawEdge(hdc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (w->exStyle & WS_EX_STATICEDGE) DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (w->style & WS_VSCROLL) DrawScrollBar(hdc, LayoutFor(w, SB_VERT), PressedPart(w, SB_VERT));
    if (w->style & WS_HSCROLL) DrawScrollBar(hdc, LayoutFor(w, SB_HORZ), PressedPart(w, SB_HORZ));
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
        RECT v = NcScrollBarRect(w, SB_VERT);
        RECT corner{v.left, v.bottom, v.right, v.bottom + GetSystemMetrics(SM_CYHSCROLL)};
        FillRect(hdc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
    ReleaseDC(hwnd, hdc);
}

bool BeginScrollTrack(WindowObject* w, int bar, POINT windowPt) {
    ScrollBarLayout l = LayoutFor(w, bar);
    int part = ScrollBarPartAt(l, windowPt);
    if (part == kPartNone) return false;
    Manager& m = Mgr();
    ScrollState* s = StateOf(w, bar);
    m.scrollTrack = ScrollTrack{w->hwnd, bar, part, 0, true};
    if (part == kPartThumb) {
        s->trackPos = s->pos;
        m.scrollTrack.thumbOffset =
            l.vertical ? windowPt.y - l.thumb.top : windowPt.x - l.thumb.left;
    }
    g_repeatDue = Backend().NowMs() + kRepeatDelay;
    RedrawBar(w, bar);
    int cmd = CommandOfPart(part);
    if (cmd >= 0) SendScroll(w, bar, cmd, 0);
    return true;
}

bool NcButtonDown(WindowObject* w, int hit, POINT screen) {
    POINT pt = ToWindow(w, screen);
    if (hit == HTVSCROLL) return BeginScrollTrack(w, SB_VERT, pt);
    if (hit == HTHSCROLL) return BeginScrollTrack(w, SB_HORZ, pt);
    if (hit == HTCLOSE || hit == HTMINBUTTON || hit == HTMAXBUTTON) {
        const DWORD needs = hit == HTMINBUTTON   ? WS_MINIMIZEBOX
                            : hit == HTMAXBUTTON ? WS_MAXIMIZEBOX
                                                 : WS_SYSMENU;
        if (!(w->style & needs)) return true;  // a disabled box
        Mgr().captionBoxDown = w->hwnd;
        Mgr().captionBox = hit;
        NcPaint(w);
        return true;
    }
    return false;
}

void ScrollTrackMouse(UINT msg, POINT screen) {
    Manager& m = Mgr();
    ScrollTrack& t = m.scrollTrack;
    WindowObject* w = W(t.hwnd);
    if (!w) {
        t = ScrollTrack{};
        return;
    }
    POINT pt = ToWindow(w, screen);
    ScrollState* s = StateOf(w, t.bar);
    if (msg == WM_MOUSEMOVE) {
        if (t.part == kPartThumb) {
            ScrollBarLayout l = LayoutScrollBar(BarRect(w, t.bar), BarVertical(w, t.bar), *s);
            int trackLen = l.vertical ? l.track.bottom - l.track.top : l.track.right - l.track.left;
            int thumbLen = l.vertical ? l.thumb.bottom - l.thumb.top : l.thumb.right - l.thumb.left;
            int start = l.vertical ? l.track.top : l.track.left;
            int c = (l.vertical ? pt.y : pt.x) - t.thumbOffset - start;
            int span = std::max(1, trackLen - thumbLen);
            long long wide =
                s->min + static_cast<long long>(c) * (MaxScrollPos(*s) - s->min) / span;
            int v = static_cast<int>(std::clamp<long long>(wide, s->min, MaxScrollPos(*s)));
            if (v != s->trackPos) {
                s->trackPos = v;
                RedrawBar(w, t.bar);
                SendScroll(w, t.bar, SB_THUMBTRACK, v);
            }
        } else {
            bool inside = ScrollBarPartAt(LayoutFor(w, t.bar), pt) == t.part;
            if (inside != t.inside) {
                t.inside = inside;
                RedrawBar(w, t.bar);
            }
        }
        return;
    }
    if (msg == WM_LBUTTONUP) {
        ScrollTrack done = t;
        t = ScrollTrack{};
        if (done.part == kPartThumb) SendScroll(w, done.bar, SB_THUMBPOSITION, s->trackPos);
        if ((w = W(done.hwnd))) SendScroll(w, done.bar, SB_ENDSCROLL, 0);
        if ((w = W(done.hwnd))) RedrawBar(w, done.bar);
    }
}

std::optional<std::uint64_t> ScrollRepeatDue() {
    const ScrollTrack& t = Mgr().scrollTrack;
    if (!t.hwnd || t.part == kPartThumb) return std::nullopt;
    return g_repeatDue;
}

void ScrollTrackTimer() {
    Manager& m = Mgr();
    ScrollTrack& t = m.scrollTrack;
    if (!t.hwnd || !t.inside || t.part == kPartThumb) return;
    std::uint64_t now = Backend().NowMs();
    if (now < g_repeatDue) return;
    g_repeatDue = now + kRepeatInterval;
    WindowObject* w = W(t.hwnd);
    if (!w) return;
    // Repeats stop while the pointer is off the part pressed, so page repeats stop once the
    // thumb reaches the pointer.
    if (ScrollBarPartAt(LayoutFor(w, t.bar), ToWindow(w, m.cursor)) != t.part) return;
    int cmd = CommandOfPart(t.part);
    if (cmd >= 0) SendScroll(w, t.bar, cmd, 0);
}

bool TrackScrollBarControl(HWND hwnd, POINT client) {
    WindowObject* w = W(hwnd);
    if (!w) return false;
    POINT pt{client.x + w->client.left, client.y + w->client.top};
    return BeginScrollTrack(w, SB_CTL, pt);
}

ScrollBarLayout ControlScrollLayout(HWND hwnd) {
    WindowObject* w = W(hwnd);
    ScrollBarLayout l = LayoutFor(w, SB_CTL);
    // In client coordinates for the control's own painting.
    auto shift = [&](RECT& r) { OffsetRect(&r, -w->client.left, -w->client.top); };
    shift(l.rc);
    shift(l.arrow1);
    shift(l.arrow2);
    shift(l.thumb);
    shift(l.track);
    return l;
}

int ControlPressedPart(HWND hwnd) {
    WindowObject* w = W(hwnd);
    return w ? PressedPart(w, SB_CTL) : kPartNone;
}

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* si, BOOL redraw) {
    WindowObject* w = W(hwnd);
    if (!w || !si || bar < SB_HORZ || bar > SB_CTL) return 0;
    ScrollState* s = StateOf(w, bar);
    if (si->fMask & SIF_RANGE) {
        s->min = si->nMin;
        s->max = std::max(si->nMin, si->nMax);
    }
    if (si->fMask & SIF_PAGE) {
        long long range = static_cast<long long>(s->max) - s->min + 1;
        s->page = static_cast<UINT>(
            std::min<long long>({static_cast<long long>(si->nPage), range, INT32_MAX}));
    }
    if (si->fMask & SIF_POS) s->pos = si->nPos;
    s->pos = ClampScrollPos(*s, s->pos);
    if (redraw) RedrawBar(w, bar);
    return s->pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* si) {
    WindowObject* w = W(hwnd);
    if (!w || !si || bar < SB_HORZ || bar > SB_CTL) return FALSE;
    const ScrollState* s = StateOf(w, bar);
    if (si->fMask & SIF_RANGE) {
        si->nMin = s->min;
        si->nMax = s->max;
    }
    if (si->fMask & SIF_PAGE) si->nPage = s->page;
    if (si->fMask & SIF_POS) si->nPos = s->pos;
    if (si->fMask & SIF_TRACKPOS) {
        const ScrollTrack& t = Mgr().scrollTrack;
        si->nTrackPos =
            (t.hwnd == hwnd && t.bar == bar && t.part == kPartThumb) ? s->trackPos : s->pos;
    }
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    WindowObject* w = W(hwnd);
    if (!w || bar < SB_HORZ || bar > SB_CTL) return 0;
    int old = StateOf(w, bar)->pos;
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hwnd, int bar) {
    WindowObject* w = W(hwnd);
    if (!w || bar < SB_HORZ || bar > SB_CTL) return 0;
    return StateOf(w, bar)->pos;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    return W(hwnd) ? (SetScrollInfo(hwnd, bar, &si, redraw), TRUE) : FALSE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
    SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &si)) return FALSE;
    if (minPos) *minPos = si.nMin;
    if (maxPos) *maxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
    WindowObject* w = W(hwnd);
    if (!w) return FALSE;
    if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
    DWORD bits = bar == SB_VERT   ? WS_VSCROLL
                 : bar == SB_HORZ ? WS_HSCROLL
                                  : (WS_VSCROLL | WS_HSCROLL);
    DWORD style = show ? (w->style | bits) : (w->style & ~bits);
    if (style == w->style) return TRUE;
    w->style = style;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
    WindowObject* w = W(hwnd);
    if (!w) return FALSE;
    auto apply = [&](int b) {
        StateOf(w, b)->disabled = arrows == ESB_DISABLE_BOTH;
        RedrawBar(w, b);
    };
    if (bar == SB_BOTH) {
        apply(SB_VERT);
        apply(SB_HORZ);
    } else if (bar <= SB_CTL) {
        apply(static_cast<int>(bar));
    }
    return TRUE;
}

}  // namespace ombrex::win32
