// SPDX-License-Identifier: MIT
// Placement of windows: frames and client areas, coordinates, moving, sizing and showing.
#include <algorithm>

#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {

bool IsTopLevel(const WindowObject* w) {
    return w && !w->parent;
}

POINT ScreenOrigin(const WindowObject* w) {
    POINT p{0, 0};
    while (w) {
        p.x += w->rect.left;
        p.y += w->rect.top;
        const WindowObject* parent = w->parent ? W(w->parent) : nullptr;
        if (parent) {
            p.x += parent->client.left;
            p.y += parent->client.top;
        }
        w = parent;
    }
    return p;
}

RECT ScreenRect(const WindowObject* w) {
    POINT o = ScreenOrigin(w);
    return RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left),
                o.y + (w->rect.bottom - w->rect.top)};
}

RECT ClientScreenRect(const WindowObject* w) {
    POINT o = ScreenOrigin(w);
    RECT c = w->client;
    OffsetRect(&c, o.x, o.y);
    return c;
}

WindowObject* TopLevelOf(WindowObject* w) {
    while (w && w->parent) w = W(w->parent);
    return w;
}

bool IsShown(const WindowObject* w) {
    while (w) {
        if (!(w->style & WS_VISIBLE)) return false;
        w = w->parent ? W(w->parent) : nullptr;
    }
    return true;
}

bool IsEnabledChain(const WindowObject* w) {
    while (w) {
        if (w->style & WS_DISABLED) return false;
        if (!w->parent) break;
        w = W(w->parent);
    }
    return true;
}

gdi::Region VisibleInWindow(WindowObject* w) {
    RECT self{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    POINT origin = ScreenOrigin(w);
    RECT vis = self;
    OffsetRect(&vis, origin.x, origin.y);
    for (WindowObject* p = w->parent ? W(w->parent) : nullptr; p;
         p = p->parent ? W(p->parent) : nullptr) {
        RECT pc = ClientScreenRect(p);
        IntersectRect(&vis, &vis, &pc);
    }
    OffsetRect(&vis, -origin.x, -origin.y);
    if (IsRectEmpty(&vis)) return gdi::Region();
    gdi::Region region(vis);
    // A window that clips its siblings leaves alone those above it (a tab strip under its
    // page repaints only its own tabs and border).
    WindowObject* p = (w->style & WS_CLIPSIBLINGS) && w->parent ? W(w->parent) : nullptr;
    if (!p) return region;
    const auto& siblings = p->children;
    auto it = std::find(siblings.begin(), siblings.end(), w->hwnd);
    if (it == siblings.end()) return region;
    for (++it; it != siblings.end(); ++it) {
        const WindowObject* s = W(*it);
        if (!s || !(s->style & WS_VISIBLE)) continue;
        RECT r = s->rect;
        OffsetRect(&r, -w->rect.left, -w->rect.top);
        region = gdi::Region::Combine(region, gdi::Region(r), RGN_DIFF);
    }
    return region;
}

int CaptionHeight(const WindowObject* w) {
    if ((w->style & WS_CAPTION) != WS_CAPTION) return 0;
    if (IsTopLevel(w) && Backend().ProvidesCaptions()) return 0;
    return (w->exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION)
                                           : GetSystemMetrics(SM_CYCAPTION);
}

int FrameWidth(DWORD style, DWORD exStyle, bool topLevel) {
    if (topLevel && Backend().ProvidesCaptions() && (style & WS_CAPTION) == WS_CAPTION) return 0;
    if (topLevel && (style & WS_MAXIMIZE)) return 0;
    if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
    if ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_CAPTION ||
        (style & WS_CAPTION) == WS_DLGFRAME)
        return GetSystemMetrics(SM_CXDLGFRAME);
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

RECT DefaultClientRect(const WindowObject* w) {
    RECT rc{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    int f = FrameWidth(w->style, w->exStyle, IsTopLevel(w));
    InflateRect(&rc, -f, -f);
    rc.top += CaptionHeight(w);
    if (w->exStyle & WS_EX_CLIENTEDGE) InflateRect(&rc, -2, -2);
    if (w->exStyle & WS_EX_STATICEDGE) InflateRect(&rc, -1, -1);
    if (w->style & WS_VSCROLL) rc.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (w->style & WS_HSCROLL) rc.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

void RecalcClient(WindowObject* w, bool sendSize) {
    HWND hwnd = w->hwnd;
    RECT rc{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    RECT before = w->client;
    Call(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
    if (!(w = W(hwnd))) return;
    w->client = rc;
    if (sendSize && (rc.right - rc.left != before.right - before.left ||
                     rc.bottom - rc.top != before.bottom - before.top)) {
        Call(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right - rc.left, rc.bottom - rc.top));
    }
}

void EnsureSurface(WindowObject* top) {
    int cx = std::max(1, static_cast<int>(top->rect.right - top->rect.left));
    int cy = std::max(1, static_cast<int>(top->rect.bottom - top->rect.top));
    if (top->surface && top->surface->width == cx && top->surface->height == cy) return;
    if (!top->surface) top->surface = std::make_unique<gdi::Surface>();
    // Reallocated in place, so window DCs that point at it stay valid.
    if (!top->surface->Allocate(cx, cy, 32, false)) top->surface->Allocate(1, 1, 32, false);
    top->dirty = RECT{0, 0, top->surface->width, top->surface->height};
}

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

BOOL GetClientRect(HWND hwnd, RECT* rc) {
    WindowObject* w = W(hwnd);
    if (!w || !rc) return FALSE;
    if (hwnd == Mgr().desktop) {
        SIZE s = Backend().ScreenSize();
        *rc = RECT{0, 0, s.cx, s.cy};
        return TRUE;
    }
    *rc = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rc) {
    WindowObject* w = W(hwnd);
    if (!w || !rc) return FALSE;
    if (hwnd == Mgr().desktop) return GetClientRect(hwnd, rc);
    *rc = ScreenRect(w);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    WindowObject* w = W(hwnd);
    if (!w || !pt) return FALSE;
    if (hwnd == Mgr().desktop) return TRUE;
    RECT c = ClientScreenRect(w);
    pt->x += c.left;
    pt->y += c.top;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    WindowObject* w = W(hwnd);
    if (!w || !pt) return FALSE;
    if (hwnd == Mgr().desktop) return TRUE;
    RECT c = ClientScreenRect(w);
    pt->x -= c.left;
    pt->y -= c.top;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* pts, UINT count) {
    POINT o{0, 0};
    if (from && !ClientToScreen(from, &o)) return 0;
    if (to && !ScreenToClient(to, &o)) return 0;
    for (UINT i = 0; pts && i < count; ++i) {
        pts[i].x += o.x;
        pts[i].y += o.y;
    }
    return MAKELONG(o.x, o.y);
}

BOOL AdjustWindowRectEx(RECT* rc, DWORD style, BOOL, DWORD exStyle) {
    if (!rc) return FALSE;
    WindowObject probe;
    probe.style = style;
    probe.exStyle = exStyle;
    probe.rect = RECT{0, 0, 1000, 1000};
    RECT c = DefaultClientRect(&probe);
    rc->left -= c.left;
    rc->top -= c.top;
    rc->right += 1000 - c.right;
    rc->bottom += 1000 - c.bottom;
    return TRUE;
}

namespace {

// Moves the window in its siblings' order: to the top, the bottom, or just after another one.
void Reorder(WindowObject* w, HWND hwnd, HWND after) {
    auto& list = w->parent ? W(w->parent)->children : Mgr().topLevels;
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_BOTTOM) {
        std::erase(list, hwnd);
        if (after == HWND_BOTTOM) {
            list.insert(list.begin(), hwnd);
        } else {
            list.push_back(hwnd);
        }
    } else if (W(after)) {
        auto it = std::find(list.begin(), list.end(), after);
        if (it != list.end()) {
            std::erase(list, hwnd);
            it = std::find(list.begin(), list.end(), after);
            list.insert(it + 1, hwnd);
        }
    }
}

// The window activation passes to when an active top-level window hides: its owner, or the
// topmost other visible window.
HWND NextToActivate(HWND hwnd, WindowObject* w) {
    if (w->owner && IsWindowVisible(w->owner)) return w->owner;
    for (auto it = Mgr().topLevels.rbegin(); it != Mgr().topLevels.rend(); ++it) {
        WindowObject* o = W(*it);
        if (*it != hwnd && o && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED) &&
            !(o->style & WS_CHILD) && !(o->exStyle & WS_EX_TOOLWINDOW)) {
            return *it;
        }
    }
    return nullptr;
}

// A top-level window's native counterpart follows it, and activation follows showing and
// hiding. False when the window went away meanwhile.
bool UpdateTopLevel(HWND hwnd, WindowObject* w, UINT flags, bool show, bool hide, bool changed) {
    backend::NativeId id = HandleToNumber(hwnd);
    if (w->style & WS_VISIBLE) {
        EnsureSurface(w);
        if (!w->nativeShown || show) {
            if (!w->nativeShown) {
                DescribeNative(w);
                if (!(w = W(hwnd))) return false;
            }
            Backend().ShowNative(id, w->rect, (w->style & WS_CAPTION) != WS_CAPTION, TextUtf8(w));
            w->nativeShown = true;
        } else if (changed) {
            Backend().MoveNative(id, w->rect);
        }
        if (!(flags & SWP_NOZORDER) || show) Backend().RaiseNative(id);
    } else if (hide && w->nativeShown) {
        Backend().HideNative(id);
    }
    if (show && !(flags & SWP_NOACTIVATE) && !(w->style & WS_DISABLED)) {
        ActivateTopLevel(hwnd, WA_ACTIVE);
        if (!(w = W(hwnd))) return false;
    }
    if (hide && Mgr().active == hwnd) {
        ActivateTopLevel(NextToActivate(hwnd, w), WA_ACTIVE);
        if (!W(hwnd)) return false;
    }
    return true;
}

// A hidden window keeps neither focus nor capture.
void DropFocusAndCapture(HWND hwnd, WindowObject* w) {
    Manager& m = Mgr();
    for (HWND f = m.focus; f; f = W(f) ? W(f)->parent : nullptr) {
        if (f == hwnd) {
            SetFocus(w->parent ? w->parent : nullptr);
            break;
        }
    }
    if (m.capture == hwnd) ReleaseCapture();
}

}  // namespace

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    WindowObject* w = W(hwnd);
    if (!w || hwnd == Mgr().desktop) return FALSE;
    if (flags & SWP_NOMOVE) {
        x = w->rect.left;
        y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        cx = w->rect.right - w->rect.left;
        cy = w->rect.bottom - w->rect.top;
    }
    WINDOWPOS wp{hwnd, after, x, y, cx, cy, flags};
    if (!(flags & SWP_NOSENDCHANGING)) {
        Call(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!(w = W(hwnd))) return FALSE;
    }
    wp.cx = std::clamp(wp.cx, 0, kMaxSurfaceSide);
    wp.cy = std::clamp(wp.cy, 0, kMaxSurfaceSide);
    wp.x = std::clamp(wp.x, -kMaxSurfaceSide, kMaxSurfaceSide * 2);
    wp.y = std::clamp(wp.y, -kMaxSurfaceSide, kMaxSurfaceSide * 2);
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool show = (flags & SWP_SHOWWINDOW) && !wasVisible;
    const bool hide = (flags & SWP_HIDEWINDOW) && wasVisible;
    const RECT oldRect = w->rect;
    const RECT oldClient = w->client;
    const bool moved = wp.x != oldRect.left || wp.y != oldRect.top;
    const bool sized =
        wp.cx != oldRect.right - oldRect.left || wp.cy != oldRect.bottom - oldRect.top;
    const bool frame = (flags & SWP_FRAMECHANGED) != 0;
    const bool redraw = !(flags & SWP_NOREDRAW);

    if (wasVisible && redraw && (moved || sized || hide || frame) && w->parent) ExposeUnder(w);
    w->rect = RECT{wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    if (sized || frame) {
        RecalcClient(w, false);
        if (!(w = W(hwnd))) return FALSE;
    }
    if (!(flags & SWP_NOZORDER)) Reorder(w, hwnd, after);
    if (show) w->style |= WS_VISIBLE;
    if (hide) w->style &= ~WS_VISIBLE;
    if (show || hide) NotifyAccessible(show ? AccEvent::Shown : AccEvent::Hidden, hwnd);

    if (IsTopLevel(w)) {
        if (!UpdateTopLevel(hwnd, w, flags, show, hide, moved || sized)) return FALSE;
    }
    if ((w->style & WS_VISIBLE) && redraw && (show || moved || sized || frame)) {
        InvalidateAll(w, true);
    }
    if (hide) {
        DropFocusAndCapture(hwnd, w);
        if (!(w = W(hwnd))) return FALSE;
    }

    WINDOWPOS done{hwnd, after, wp.x, wp.y, wp.cx, wp.cy, flags};
    const bool clientSized = w->client.right - w->client.left != oldClient.right - oldClient.left ||
                             w->client.bottom - w->client.top != oldClient.bottom - oldClient.top;
    const bool clientMoved = w->client.left != oldClient.left || w->client.top != oldClient.top;
    done.flags &= ~(SWP_NOSIZE | SWP_NOMOVE);
    if (!sized && !clientSized) done.flags |= SWP_NOSIZE;
    if (!moved && !clientMoved) done.flags |= SWP_NOMOVE;
    Call(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, cx, cy,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {

// A top-level window became minimised or came back: the desktop follows, then the window hears.
void IconicChanged(HWND hwnd, bool iconic) {
    WindowObject* w = W(hwnd);
    if (w->nativeShown) {
        if (iconic)
            Backend().MinimizeNative(HandleToNumber(hwnd));
        else
            Backend().RestoreNative(HandleToNumber(hwnd));
    }
    const int cx = w->client.right - w->client.left;
    const int cy = w->client.bottom - w->client.top;
    Call(hwnd, WM_SIZE, iconic ? SIZE_MINIMIZED : SIZE_RESTORED, iconic ? 0 : MAKELPARAM(cx, cy));
    if (!iconic && (w = W(hwnd))) InvalidateAll(w, true);
}

}  // namespace

BOOL ShowWindow(HWND hwnd, int cmd) {
    WindowObject* w = W(hwnd);
    if (!w || hwnd == Mgr().desktop) return FALSE;
    const BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    const bool top = IsTopLevel(w);
    const bool minimise =
        cmd == SW_MINIMIZE || cmd == SW_SHOWMINIMIZED || cmd == SW_SHOWMINNOACTIVE;
    const bool maximise = cmd == SW_SHOWMAXIMIZED;
    const bool restore = cmd == SW_RESTORE || cmd == SW_SHOWNORMAL || maximise;
    const bool wasIconic = (w->style & WS_MINIMIZE) != 0;
    // A minimised top-level window stays visible: the desktop keeps it where the user can bring
    // it back. Children have nowhere to go and hide.
    const bool showing = cmd != SW_HIDE && !(cmd == SW_MINIMIZE && !top);
    if (minimise) {
        w->style |= WS_MINIMIZE;
    } else if (restore) {
        w->style &= ~WS_MINIMIZE;
    }
    if (showing != static_cast<bool>(was)) {
        Call(hwnd, WM_SHOWWINDOW, showing ? TRUE : FALSE, 0);
        if (!W(hwnd)) return was;
        UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
        flags |= showing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
        if (cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE || minimise || !showing)
            flags |= SWP_NOACTIVATE;
        if (showing && top) flags &= ~SWP_NOZORDER;
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, flags);
        if (!W(hwnd)) return was;
    }
    if (top && (minimise || restore) && wasIconic != minimise) IconicChanged(hwnd, minimise);
    // Restore brings a minimised window back as it was; a second one leaves the maximised size.
    if (top && maximise && W(hwnd)) Zoom(hwnd, true);
    if (top && restore && !maximise && !wasIconic && W(hwnd)) Zoom(hwnd, false);
    return was;
}

BOOL IsWindowVisible(HWND hwnd) {
    WindowObject* w = W(hwnd);
    return w && IsShown(w) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
    WindowObject* w = W(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
    WindowObject* w = W(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

}  // namespace ombrex::win32
