// SPDX-License-Identifier: MIT
// Input from the backend turned into messages: hit testing, mouse and keyboard messages,
// capture, focus, activation and mouse-leave tracking.
#include <algorithm>

#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {
namespace {

// Finds the window under a screen point the way the platform does: topmost visible top-level
// window first, then down through visible, enabled children, skipping windows that answer
// WM_NCHITTEST with HTTRANSPARENT.
HWND HitTest(POINT pt, int* hit, bool* blocked) {
    Manager& m = Mgr();
    *blocked = false;
    for (auto it = m.topLevels.rbegin(); it != m.topLevels.rend(); ++it) {
        WindowObject* t = W(*it);
        if (!t || !(t->style & WS_VISIBLE)) continue;
        RECT r = ScreenRect(t);
        if (!PtInRect(&r, pt)) continue;
        if (t->style & WS_DISABLED) {
            *blocked = true;
            *hit = HTERROR;
            return *it;
        }
        HWND cur = *it;
        for (;;) {
            WindowObject* cw = W(cur);
            RECT cr = ClientScreenRect(cw);
            HWND next = nullptr;
            if (PtInRect(&cr, pt)) {
                std::vector<HWND> kids = cw->children;
                for (auto ci = kids.rbegin(); ci != kids.rend(); ++ci) {
                    WindowObject* c = W(*ci);
                    if (!c || !(c->style & WS_VISIBLE)) continue;
                    RECT sr = ScreenRect(c);
                    if (!PtInRect(&sr, pt)) continue;
                    if (c->style & WS_DISABLED) break;  // the parent gets it
                    LRESULT h = Call(*ci, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
                    if (h == HTTRANSPARENT) continue;
                    next = *ci;
                    break;
                }
            }
            if (!next) break;
            cur = next;
        }
        LRESULT h = Call(cur, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
        *hit = static_cast<int>(h == HTTRANSPARENT ? HTCLIENT : h);
        return W(cur) ? cur : nullptr;
    }
    *hit = HTNOWHERE;
    return nullptr;
}

void SetKey(unsigned vk, bool down) {
    Manager& m = Mgr();
    vk &= 0xFF;
    if (down) {
        if (!(m.keys[vk] & 0x80)) m.keys[vk] ^= 0x01;
        m.keys[vk] |= 0x80;
    } else {
        m.keys[vk] &= static_cast<BYTE>(~0x80);
    }
}

UINT ButtonMessage(backend::MouseButton b, bool down, bool dbl) {
    switch (b) {
        case backend::MouseButton::Left:
            return down ? (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
        case backend::MouseButton::Right:
            return down ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
        default:
            return down ? (dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
    }
}

unsigned ButtonKey(backend::MouseButton b) {
    switch (b) {
        case backend::MouseButton::Left:
            return VK_LBUTTON;
        case backend::MouseButton::Right:
            return VK_RBUTTON;
        default:
            return VK_MBUTTON;
    }
}

void PostAt(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, const backend::Event& e) {
    Mgr().posted.push_back(MSG{hwnd, msg, wp, lp, static_cast<DWORD>(e.timeMs), e.pt});
}

void CheckLeave(HWND target, int hit) {
    Manager& m = Mgr();
    if (!m.trackLeave) return;
    bool inside = target == m.trackLeave && (m.trackLeaveNc ? hit != HTCLIENT : hit == HTCLIENT);
    if (!inside) {
        HWND h = m.trackLeave;
        m.trackLeave = nullptr;
        if (W(h)) Post(h, m.trackLeaveNc ? 0x02A2 /* WM_NCMOUSELEAVE */ : WM_MOUSELEAVE, 0, 0);
    }
}

void MouseEvent(const backend::Event& e) {
    Manager& m = Mgr();
    m.cursor = e.pt;
    if (e.type == backend::EventType::MouseMove) RestartHover(e.pt);
    const bool isButton =
        e.type == backend::EventType::ButtonDown || e.type == backend::EventType::ButtonUp;
    if (isButton) SetKey(ButtonKey(e.button), e.type == backend::EventType::ButtonDown);

    if (m.scrollTrack.hwnd) {
        UINT msg = e.type == backend::EventType::MouseMove ? WM_MOUSEMOVE
                   : isButton
                       ? ButtonMessage(e.button, e.type == backend::EventType::ButtonDown, false)
                       : 0;
        if (msg) ScrollTrackMouse(msg, e.pt);
        return;
    }

    int hit = HTCLIENT;
    HWND target = m.capture;
    bool blocked = false;
    if (!target) target = HitTest(e.pt, &hit, &blocked);
    if (m.capture && e.type != backend::EventType::Wheel) {
        // With the capture every message is in client coordinates, but leave tracking still
        // follows the pointer.
        int realHit = HTNOWHERE;
        bool b2 = false;
        HWND under = HitTest(e.pt, &realHit, &b2);
        CheckLeave(under, realHit);
        m.hover = under;
    } else {
        CheckLeave(target, hit);
        m.hover = target;
    }

    if (e.type == backend::EventType::Wheel) {
        HWND to = m.focus ? m.focus : target;
        if (!to) return;
        WPARAM wp =
            MAKEWPARAM(MouseKeyFlags(), static_cast<WORD>(static_cast<short>(e.wheelDelta)));
        PostAt(to, WM_MOUSEWHEEL, wp, MAKELPARAM(e.pt.x, e.pt.y), e);
        return;
    }
    if (!target) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    if (blocked) {
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    const bool down = e.type == backend::EventType::ButtonDown;
    UINT mouseMsg = e.type == backend::EventType::MouseMove ? WM_MOUSEMOVE
                                                            : ButtonMessage(e.button, down, false);
    if (!m.capture) {
        Call(target, WM_SETCURSOR, static_cast<WPARAM>(HandleToNumber(target)),
             MAKELPARAM(hit, mouseMsg));
        if (!W(target)) return;
    }
    if (down && !m.capture) {
        WindowObject* top = TopLevelOf(W(target));
        if (top && m.active != top->hwnd) {
            LRESULT ma =
                Call(target, WM_MOUSEACTIVATE, static_cast<WPARAM>(HandleToNumber(top->hwnd)),
                     MAKELPARAM(hit, mouseMsg));
            if (!W(target)) return;
            if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0) {
                ActivateTopLevel(top->hwnd, WA_CLICKACTIVE);
                if (!W(target)) return;
            }
            if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) return;
        }
    }
    WindowObject* tw = W(target);
    // A class opts into double clicks in its client area; the frame always gets them (a
    // caption maximises, the system icon closes).
    const bool inClient = hit == HTCLIENT || m.capture;
    bool dbl = down && e.clicks >= 2 && (!inClient || (tw->cls && (tw->cls->style & CS_DBLCLKS)));
    if (inClient) {
        POINT pt = e.pt;
        ScreenToClient(target, &pt);
        UINT msg = e.type == backend::EventType::MouseMove ? WM_MOUSEMOVE
                                                           : ButtonMessage(e.button, down, dbl);
        PostAt(target, msg, MouseKeyFlags(), MAKELPARAM(pt.x, pt.y), e);
    } else {
        UINT msg = WM_NCMOUSEMOVE;
        if (e.type != backend::EventType::MouseMove) {
            msg = ButtonMessage(e.button, down, dbl) - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
        }
        PostAt(target, msg, static_cast<WPARAM>(hit), MAKELPARAM(e.pt.x, e.pt.y), e);
    }
}

void KeyEvent(const backend::Event& e) {
    Manager& m = Mgr();
    const bool down = e.type == backend::EventType::KeyDown;
    const unsigned vk = e.vkey & 0xFF;
    const bool wasDown = (m.keys[vk] & 0x80) != 0;
    SetKey(vk, down);
    HWND target = m.focus ? m.focus : m.active;
    if (!target || !W(target)) return;
    const bool alt = (m.keys[VK_MENU] & 0x80) != 0;
    const bool ctrl = (m.keys[VK_CONTROL] & 0x80) != 0;
    // Alt combinations, F10 and the Alt key itself are system keys; so is every key when no
    // window has the focus.
    bool sys = (alt && !ctrl) || vk == VK_F10 || (vk == VK_MENU) || !m.focus;
    if (!down && vk == VK_MENU) sys = true;
    UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lp = 1;
    if (alt) lp |= 1 << 29;
    if (wasDown) lp |= 1 << 30;
    if (!down) lp |= static_cast<LPARAM>(1u << 31) | (1 << 30);
    PostAt(target, msg, vk, lp, e);
}

}  // namespace

void ProcessEvent(const backend::Event& e) {
    Manager& m = Mgr();
    switch (e.type) {
        case backend::EventType::MouseMove:
        case backend::EventType::ButtonDown:
        case backend::EventType::ButtonUp:
        case backend::EventType::Wheel:
            if (e.type != backend::EventType::MouseMove) m.lastInputWasKey = false;
            MouseEvent(e);
            break;
        case backend::EventType::KeyDown:
        case backend::EventType::KeyUp:
            m.lastInputWasKey = true;
            KeyEvent(e);
            break;
        case backend::EventType::Char: {
            HWND target = m.focus ? m.focus : m.active;
            if (!target) break;
            // A UTF-8 window takes the code point; others the code page's byte, if it has one.
            const WindowObject* tw = W(target);
            const WPARAM ch = tw && tw->utf8 ? static_cast<WPARAM>(e.ch) : UnicodeToCp1252(e.ch);
            if (ch) PostAt(target, WM_CHAR, ch, 1, e);
            break;
        }
        case backend::EventType::Composition: {
            // Shown by a UTF-8 window that has the keyboard until the input method types it.
            HWND target = m.focus ? m.focus : m.active;
            WindowObject* tw = W(target);
            if (!tw || !tw->utf8 || tw->composition == e.text) break;
            tw->composition = e.text;
            InvalidateRect(target, nullptr, FALSE);
            break;
        }
        case backend::EventType::PointerLeft:
            CheckLeave(nullptr, HTNOWHERE);
            m.hover = nullptr;
            break;
        case backend::EventType::CloseRequest: {
            HWND h = NumberToHandle<HWND>(e.target);
            if (W(h)) PostAt(h, WM_SYSCOMMAND, SC_CLOSE, 0, e);
            break;
        }
        case backend::EventType::Deactivated:
        case backend::EventType::Activated:
            DesktopActivation(e);
            break;
        case backend::EventType::Moved:
        case backend::EventType::Resized:
        case backend::EventType::Minimised:
        case backend::EventType::Restored:
            NativeStateEvent(e);
            break;
    }
}

DWORD MouseKeyFlags() {
    Manager& m = Mgr();
    DWORD f = 0;
    if (m.keys[VK_LBUTTON] & 0x80) f |= MK_LBUTTON;
    if (m.keys[VK_RBUTTON] & 0x80) f |= MK_RBUTTON;
    if (m.keys[VK_MBUTTON] & 0x80) f |= MK_MBUTTON;
    if (m.keys[VK_SHIFT] & 0x80) f |= MK_SHIFT;
    if (m.keys[VK_CONTROL] & 0x80) f |= MK_CONTROL;
    return f;
}

void ForgetWindowInput(HWND hwnd) {
    Manager& m = Mgr();
    if (m.focus == hwnd) {
        m.focus = nullptr;
        Call(hwnd, WM_KILLFOCUS, 0, 0);
    }
    if (m.capture == hwnd) {
        m.capture = nullptr;
        Backend().CapturePointer(false);
        Call(hwnd, WM_CAPTURECHANGED, 0, 0);
    }
    if (m.trackLeave == hwnd) m.trackLeave = nullptr;
    if (m.trackHover == hwnd) m.trackHover = nullptr;
    if (m.hover == hwnd) m.hover = nullptr;
    if (m.scrollTrack.hwnd == hwnd) m.scrollTrack = ScrollTrack{};
    if (m.captionBoxDown == hwnd) m.captionBoxDown = nullptr;
    if (m.active == hwnd) {
        WindowObject* w = W(hwnd);
        HWND owner = w ? w->owner : nullptr;
        m.active = nullptr;
        if (owner && IsWindowVisible(owner) && IsWindowEnabled(owner)) {
            ActivateTopLevel(owner, WA_ACTIVE);
        } else if (m.appActive) {
            m.appActive = false;
            for (HWND t : std::vector<HWND>(m.topLevels)) {
                if (t != hwnd) Call(t, WM_ACTIVATEAPP, FALSE, 0);
            }
        }
    }
}

// Another program took the keyboard, or the user came back. The program's active window stays
// what it was (its focused control too); only its caption and WM_ACTIVATEAPP say that the
// program is in the background.
void DesktopActivation(const backend::Event& e) {
    Manager& m = Mgr();
    if (e.type == backend::EventType::Deactivated) {
        if (!m.appActive) return;
        m.appActive = false;
        if (m.active && W(m.active)) Call(m.active, WM_NCACTIVATE, FALSE, 0);
        for (HWND t : std::vector<HWND>(m.topLevels))
            if (W(t)) Call(t, WM_ACTIVATEAPP, FALSE, 0);
        return;
    }
    // Activation between the program's own windows is the layer's; the desktop's word on it
    // can lag behind.
    if (m.appActive) return;
    HWND h = NumberToHandle<HWND>(e.target);
    WindowObject* w = W(h);
    // The owner of a modal dialog is disabled: the window active before comes back instead.
    if (!w || (w->style & WS_DISABLED)) h = m.active;
    if (!h || !W(h)) return;
    if (h != m.active) {
        ActivateTopLevel(h, WA_CLICKACTIVE);
        return;
    }
    m.appActive = true;
    for (HWND t : std::vector<HWND>(m.topLevels))
        if (W(t)) Call(t, WM_ACTIVATEAPP, TRUE, 0);
    if (W(h)) Call(h, WM_NCACTIVATE, TRUE, 0);
}

void ActivateTopLevel(HWND hwnd, int how) {
    Manager& m = Mgr();
    if (hwnd && !W(hwnd)) return;
    if (m.active == hwnd) return;
    HWND old = m.active;
    if (hwnd && !m.appActive) {
        m.appActive = true;
        for (HWND t : std::vector<HWND>(m.topLevels)) {
            WindowObject* tw = W(t);
            if (tw && (tw->style & WS_VISIBLE || t == hwnd)) Call(t, WM_ACTIVATEAPP, TRUE, 0);
        }
    }
    if (old && W(old)) {
        Call(old, WM_NCACTIVATE, FALSE, 0);
        Call(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0),
             static_cast<LPARAM>(HandleToNumber(hwnd)));
    }
    m.active = hwnd;
    if (old && W(old)) NotifyAccessible(AccEvent::Deactivated, old);
    if (hwnd) NotifyAccessible(AccEvent::Activated, hwnd);
    if (!hwnd) {
        if (m.appActive) {
            m.appActive = false;
            for (HWND t : std::vector<HWND>(m.topLevels)) Call(t, WM_ACTIVATEAPP, FALSE, 0);
        }
        SetFocus(nullptr);
        return;
    }
    auto& z = m.topLevels;
    std::erase(z, hwnd);
    z.push_back(hwnd);
    // Owned windows stay above their owner.
    for (HWND t : std::vector<HWND>(z)) {
        WindowObject* tw = W(t);
        if (tw && tw->owner == hwnd) {
            std::erase(z, t);
            z.push_back(t);
            if (tw->nativeShown) Backend().RaiseNative(HandleToNumber(t));
        }
    }
    if (WindowObject* w = W(hwnd); w && w->nativeShown) Backend().RaiseNative(HandleToNumber(hwnd));
    Call(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (!W(hwnd)) return;
    Call(hwnd, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(hwnd) ? 1 : 0),
         static_cast<LPARAM>(HandleToNumber(old)));
}

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

HWND SetCapture(HWND hwnd) {
    Manager& m = Mgr();
    if (!W(hwnd)) return nullptr;
    HWND old = m.capture;
    m.capture = hwnd;
    Backend().CapturePointer(true);
    if (old && old != hwnd && W(old)) {
        Call(old, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(HandleToNumber(hwnd)));
    }
    return old;
}

BOOL ReleaseCapture() {
    Manager& m = Mgr();
    HWND old = m.capture;
    if (!old) return TRUE;
    m.capture = nullptr;
    Backend().CapturePointer(false);
    if (W(old)) Call(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() {
    return W(Mgr().capture) ? Mgr().capture : nullptr;
}

HWND SetFocus(HWND hwnd) {
    Manager& m = Mgr();
    WindowObject* w = W(hwnd);
    if (hwnd && (!w || hwnd == m.desktop || !IsEnabledChain(w))) return nullptr;
    HWND old = m.focus;
    if (old == hwnd) return old;
    if (w) {
        WindowObject* top = TopLevelOf(w);
        if (top && m.active != top->hwnd) {
            ActivateTopLevel(top->hwnd, WA_ACTIVE);
            if (!W(hwnd)) return nullptr;
            old = m.focus;
            if (old == hwnd) return old;
        }
    }
    m.focus = hwnd;
    if (old && W(old)) Call(old, WM_KILLFOCUS, static_cast<WPARAM>(HandleToNumber(hwnd)), 0);
    if (hwnd && m.focus == hwnd && W(hwnd)) {
        Call(hwnd, WM_SETFOCUS, static_cast<WPARAM>(HandleToNumber(old)), 0);
        if (m.focus == hwnd) NotifyAccessible(AccEvent::Focus, hwnd);
    }
    return W(old) ? old : nullptr;
}

HWND GetFocus() {
    return W(Mgr().focus) ? Mgr().focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd) {
    HWND old = Mgr().active;
    WindowObject* w = W(hwnd);
    if (!w || !IsTopLevel(w)) return nullptr;
    ActivateTopLevel(hwnd, WA_ACTIVE);
    return old;
}
HWND GetActiveWindow() {
    return W(Mgr().active) ? Mgr().active : nullptr;
}
HWND GetForegroundWindow() {
    return GetActiveWindow();
}
BOOL SetForegroundWindow(HWND hwnd) {
    return SetActiveWindow(hwnd) || GetActiveWindow() == hwnd;
}

BOOL GetCursorPos(POINT* pt) {
    if (!pt) return FALSE;
    *pt = Mgr().cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    Mgr().cursor = POINT{x, y};
    return TRUE;
}

SHORT GetKeyState(int vk) {
    Manager& m = Mgr();
    auto state = [&](int k) { return m.keys[k & 0xFF]; };
    BYTE s = state(vk);
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) s = state(VK_SHIFT);
    if (vk == VK_LCONTROL || vk == VK_RCONTROL) s = state(VK_CONTROL);
    if (vk == VK_LMENU || vk == VK_RMENU) s = state(VK_MENU);
    return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
    return static_cast<SHORT>(GetKeyState(vk) & 0x8000);
}

}  // namespace ombrex::win32

namespace ombrex::win {

void RestartHover(POINT screen) {
    Manager& m = Mgr();
    if (!m.trackHover) return;
    if (PtInRect(&m.hoverRect, screen)) return;
    const int half = 2;  // the platform's hover rectangle is four pixels square
    m.hoverRect = RECT{screen.x - half, screen.y - half, screen.x + half + 1, screen.y + half + 1};
    m.hoverDue = Backend().NowMs() + m.hoverTime;
}

std::optional<std::uint64_t> HoverDue() {
    Manager& m = Mgr();
    if (!m.trackHover) return std::nullopt;
    return m.hoverDue;
}

void HoverTimer() {
    Manager& m = Mgr();
    if (!m.trackHover || Backend().NowMs() < m.hoverDue) return;
    HWND h = m.trackHover;
    m.trackHover = nullptr;
    WindowObject* w = W(h);
    if (!w) return;
    RECT c = ClientScreenRect(w);
    if (m.hover != h || !PtInRect(&c, m.cursor)) return;
    POINT pt = m.cursor;
    ScreenToClient(h, &pt);
    Post(h, WM_MOUSEHOVER, MouseKeyFlags(), MAKELPARAM(pt.x, pt.y));
}

}  // namespace ombrex::win

namespace ombrex::win32 {

BOOL _TrackMouseEvent(TRACKMOUSEEVENT* tme) {
    if (!tme || !W(tme->hwndTrack)) return FALSE;
    Manager& m = Mgr();
    if (tme->dwFlags & TME_HOVER) {
        if (tme->dwFlags & TME_CANCEL) {
            if (m.trackHover == tme->hwndTrack) m.trackHover = nullptr;
        } else {
            m.trackHover = tme->hwndTrack;
            m.hoverTime =
                tme->dwHoverTime == HOVER_DEFAULT ? 400 : std::max<DWORD>(tme->dwHoverTime, 1);
            m.hoverRect = RECT{};
            RestartHover(m.cursor);
        }
    }
    if (!(tme->dwFlags & TME_LEAVE)) return TRUE;
    if (tme->dwFlags & TME_CANCEL) {
        if (m.trackLeave == tme->hwndTrack) m.trackLeave = nullptr;
        return TRUE;
    }
    WindowObject* w = W(tme->hwndTrack);
    RECT c = ClientScreenRect(w);
    bool over = m.hover == tme->hwndTrack && PtInRect(&c, m.cursor);
    if (!over && m.capture == tme->hwndTrack) over = PtInRect(&c, m.cursor);
    if (!over) {
        // The pointer is already elsewhere: the leave is due at once.
        Post(tme->hwndTrack, WM_MOUSELEAVE, 0, 0);
        if (m.trackLeave == tme->hwndTrack) m.trackLeave = nullptr;
        return TRUE;
    }
    if (m.trackLeave && m.trackLeave != tme->hwndTrack) {
        Post(m.trackLeave, WM_MOUSELEAVE, 0, 0);
    }
    m.trackLeave = tme->hwndTrack;
    m.trackLeaveNc = false;
    return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme) {
    return _TrackMouseEvent(tme);
}
UINT GetDoubleClickTime() {
    return 500;
}
BOOL MessageBeep(UINT) {
    return TRUE;
}

}  // namespace ombrex::win32
