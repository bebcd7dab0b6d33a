// SPDX-License-Identifier: MIT
// Creating and destroying windows, in the platform's message order.
#include <algorithm>

#include <ombrex/platform/window/internal/dialog.h>
#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {

std::shared_ptr<WindowClass> FindClass(const char* name);

WindowObject::~WindowObject() = default;

namespace {

int g_cascade = 0;

void Unlink(WindowObject* w) {
    Manager& m = Mgr();
    if (w->parent) {
        if (WindowObject* p = W(w->parent)) std::erase(p->children, w->hwnd);
    } else {
        std::erase(m.topLevels, w->hwnd);
    }
    std::erase_if(m.posted, [h = w->hwnd](const MSG& msg) { return msg.hwnd == h; });
}

void DestroyTree(HWND hwnd, bool notifyParent) {
    WindowObject* w = W(hwnd);
    if (!w || w->destroying) return;
    w->destroying = true;
    Manager& m = Mgr();

    // Owned windows go first, as the platform does.
    std::vector<HWND> owned;
    for (HWND t : m.topLevels) {
        WindowObject* o = W(t);
        if (o && o->owner == hwnd && t != hwnd) owned.push_back(t);
    }
    for (HWND t : owned) DestroyTree(t, false);

    if (!(w = W(hwnd))) return;
    if (w->style & WS_VISIBLE) {
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (!(w = W(hwnd))) return;
    }
    if (notifyParent && w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
        Call(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, w->id),
             static_cast<LPARAM>(HandleToNumber(hwnd)));
    }
    ForgetWindowInput(hwnd);
    NotifyAccessible(AccEvent::Destroyed, hwnd);
    Call(hwnd, WM_DESTROY, 0, 0);
    if (!(w = W(hwnd))) return;
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) DestroyTree(c, false);
    if (!(w = W(hwnd))) return;
    ForgetWindowInput(hwnd);
    Call(hwnd, WM_NCDESTROY, 0, 0);
    if (!(w = W(hwnd))) return;
    KillWindowTimers(hwnd);
    if (w->surface && w->nativeShown) Backend().DestroyNative(HandleToNumber(hwnd));
    Unlink(w);
    if (Framework().detach) Framework().detach(w);
    base::Remove(HandleToNumber(hwnd));
}

}  // namespace

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

namespace {

// Where a new window goes: defaults for CW_USEDEFAULT (top-level windows cascade), then sizes
// and positions clamped to what a surface can hold.
RECT PlaceNewWindow(bool top, int x, int y, int cx, int cy) {
    if (top) {
        if (x == CW_USEDEFAULT) {
            x = 40 + 26 * (g_cascade % 10);
            y = 40 + 26 * (g_cascade % 10);
            ++g_cascade;
        }
        if (cx == CW_USEDEFAULT) {
            cx = 480;
            cy = 360;
        }
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (cx == CW_USEDEFAULT) cx = cy = 0;
    }
    cx = std::clamp(cx, 0, kMaxSurfaceSide);
    cy = std::clamp(cy, 0, kMaxSurfaceSide);
    x = std::clamp(x, -kMaxSurfaceSide, kMaxSurfaceSide * 2);
    y = std::clamp(y, -kMaxSurfaceSide, kMaxSurfaceSide * 2);
    return RECT{x, y, x + cx, y + cy};
}

std::unique_ptr<WindowObject> NewWindowObject(std::shared_ptr<WindowClass> cls, DWORD exStyle,
                                              DWORD style, HWND parent, WindowObject* pw,
                                              HMENU menuOrId, HINSTANCE instance) {
    auto w = std::make_unique<WindowObject>();
    w->proc = cls->proc;
    w->extra.assign(static_cast<std::size_t>(cls->cbWndExtra), 0);
    w->cls = std::move(cls);
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->instance = instance;
    if (style & WS_CHILD) {
        w->parent = parent;
        w->id = static_cast<LONG_PTR>(reinterpret_cast<std::uintptr_t>(menuOrId));
        w->uiState = pw->uiState;
    } else if (pw) {
        // A top-level window given a parent is owned by that parent's top-level window.
        WindowObject* top = TopLevelOf(pw);
        w->owner = top ? top->hwnd : nullptr;
    }
    return w;
}

// The creation messages in the platform's order. False when the window refused to be created
// or went away on the way; the window is destroyed then.
bool SendCreationMessages(HWND hwnd, CREATESTRUCT& cs, bool top) {
    LPARAM lp = reinterpret_cast<LPARAM>(&cs);
    if (top) {
        MINMAXINFO mmi{};
        mmi.ptMaxTrackSize = POINT{kMaxSurfaceSide, kMaxSurfaceSide};
        Call(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    }
    if (!W(hwnd)) return false;
    if (!Call(hwnd, WM_NCCREATE, 0, lp)) {
        DestroyWindow(hwnd);
        return false;
    }
    WindowObject* w = W(hwnd);
    if (!w) return false;
    RecalcClient(w, false);
    if (Call(hwnd, WM_CREATE, 0, lp) == -1) {
        DestroyWindow(hwnd);
        return false;
    }
    if (!(w = W(hwnd))) return false;
    w->created = true;
    Call(hwnd, WM_SIZE, SIZE_RESTORED,
         MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    if (!(w = W(hwnd))) return false;
    Call(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
    if (!(w = W(hwnd))) return false;
    if (w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY)) {
        Call(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, w->id),
             static_cast<LPARAM>(HandleToNumber(hwnd)));
        if (!W(hwnd)) return false;
    }
    NotifyAccessible(AccEvent::Created, hwnd);
    return W(hwnd) != nullptr;
}

}  // namespace

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int cx, int cy, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    Manager& m = Mgr();
    auto cls = FindClass(className);
    CWnd* pending = m.pendingCwnd;
    m.pendingCwnd = nullptr;
    if (!cls) return nullptr;
    WindowObject* pw = W(parent);
    if (parent == m.desktop) pw = nullptr, parent = nullptr;
    if ((style & WS_CHILD) && !pw) return nullptr;
    if (parent && !pw) return nullptr;

    auto obj = NewWindowObject(std::move(cls), exStyle, style, parent, pw, menuOrId, instance);
    WindowObject* w = obj.get();
    bool top = !(style & WS_CHILD);
    w->rect = PlaceNewWindow(top, x, y, cx, cy);
    w->client = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};

    HWND hwnd = base::Make<HWND>(std::move(obj));
    if (!hwnd) return nullptr;
    w->hwnd = hwnd;
    if (w->parent) {
        pw->children.push_back(hwnd);
    } else {
        m.topLevels.push_back(hwnd);  // owned popups too: they are top-level windows
    }
    if (pending && Framework().attachPending) {
        m.pendingCwnd = pending;
        Framework().attachPending(w);
    }

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menuOrId;
    cs.hwndParent = parent;
    cs.x = w->rect.left;
    cs.y = w->rect.top;
    cs.cx = w->rect.right - w->rect.left;
    cs.cy = w->rect.bottom - w->rect.top;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!SendCreationMessages(hwnd, cs, top)) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return W(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, cx, cy, parent, menuOrId, instance,
                          param);
}

BOOL DestroyWindow(HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!w || w->destroying || hwnd == Mgr().desktop) return FALSE;
    DestroyTree(hwnd, true);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return W(hwnd) ? TRUE : FALSE;
}

}  // namespace ombrex::win32

namespace ombrex {
void ResetWindowManager() {
    Manager& m = Mgr();
    while (!m.topLevels.empty()) {
        HWND h = m.topLevels.back();
        if (!DestroyWindow(h)) std::erase(m.topLevels, h);
    }
    m.posted.clear();
    m.quitPosted = false;
    m.timers.clear();
    m.focus = m.active = m.capture = m.hover = m.trackLeave = nullptr;
    m.appActive = false;
    m.lastInputWasKey = false;
    std::fill(std::begin(m.keys), std::end(m.keys), BYTE{0});
    m.starved = false;
    m.scrollTrack = ScrollTrack{};
    m.captionBoxDown = nullptr;
    std::erase_if(m.classes, [](const auto& c) { return !c->system; });
    g_cascade = 0;
}
}  // namespace ombrex
