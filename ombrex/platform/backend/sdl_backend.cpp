// SPDX-License-Identifier: MIT
// The SDL2 backend: native windows, their pixels, and the desktop's input turned into the
// backend's events.
#include <ombrex/platform/backend/sdl_backend.h>

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <ombrex/platform/backend/sdl_x11.h>
#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>

namespace ombrex::sdl {

using backend::Event;
using backend::EventType;

namespace {

std::string NamedDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    if (x && *x) return std::string("the display ") + x;
    if (wl && *wl) return std::string("the Wayland display ") + wl;
    return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
}

// Only drivers that show windows to a user; SDL would otherwise fall back to its offscreen
// driver when the display is gone, and the program would wait on windows nobody sees.
void ChooseVideoDrivers() {
    if (const char* own = std::getenv("SDL_VIDEODRIVER"); own && *own) return;
    const char* x = std::getenv("DISPLAY");
    const bool hasX = x && *x;
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    const bool hasWayland = wl && *wl;
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER,
                            hasX && hasWayland ? "x11,wayland"
                            : hasWayland       ? "wayland"
                                               : "x11",
                            SDL_HINT_OVERRIDE);
}

// How long showing a window waits for the window manager to map it.
constexpr int kMapWaitMs = 3000;

bool ShowsNothing(const char* driver) {
    return !driver || !std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy") ||
           !std::strcmp(driver, "evdev");
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(std::string* why) {
    // Ctrl+C must still end the program, and a click that activates a window still counts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Pixels go to the window as they are: an accelerated window surface would make SDL
    // replace the native window on the first present, and the desktop would lose what was
    // said about it (owner, dialog type, icons).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ChooseVideoDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (why) *why = NamedDisplay() + " cannot be opened";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver)) {
        if (why)
            *why = std::string("SDL's ") + (driver ? driver : "unknown") +
                   " video driver shows no windows";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!std::strcmp(driver, "x11")) x11::GuardConnection();
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
        b->screen_ = SIZE{bounds.w, bounds.h};
    }
    ::ombrex::SetScreenSize(b->screen_.cx, b->screen_.cy);
    // The desktop's scale: the user's own setting, else the X desktop's font resolution.
    int dpi = backend::ConfiguredDpi();
    if (!dpi && !std::strcmp(driver, "x11")) dpi = x11::XftDpi();
    if (dpi) ::ombrex::SetScreenDpi(dpi);
    // Text as the desktop's other programs draw it: its Xft settings where fontconfig has none.
    if (!std::strcmp(driver, "x11"))
        ::ombrex::SetDesktopTextResources(x11::ResourceDatabase().c_str());
    // The window layer draws its own frames and captions, so that its system menu (with the
    // program's own items) stays reachable under a window manager; the desktop's frames are
    // there on request.
    if (const char* frames = std::getenv("OMBREX_SDL_FRAMES");
        frames && !std::strcmp(frames, "native")) {
        b->nativeFrames_ = true;
    }
    SDL_StartTextInput();
    return b;
}

SdlBackend::~SdlBackend() {
    for (auto& [id, n] : natives_) {
        if (n.window) SDL_DestroyWindow(n.window);
    }
    natives_.clear();
    for (auto& [shape, c] : cursors_) SDL_FreeCursor(c);
    cursors_.clear();
    SDL_StopTextInput();
    // The video subsystem stays up: quitting it unloads the desktop's libraries, and a later
    // backend reuses the connection.
    SDL_PumpEvents();
}

SdlBackend::Native* SdlBackend::Find(backend::NativeId id) {
    auto it = natives_.find(id);
    return it == natives_.end() ? nullptr : &it->second;
}

SdlBackend::Native* SdlBackend::FindBySdlId(std::uint32_t windowId, backend::NativeId* id) {
    for (auto& [nid, n] : natives_) {
        if (n.window && SDL_GetWindowID(n.window) == windowId) {
            if (id) *id = nid;
            return &n;
        }
    }
    return nullptr;
}

SDL_Window* SdlBackend::NativeWindow(backend::NativeId id) const {
    auto it = natives_.find(id);
    return it == natives_.end() ? nullptr : it->second.window;
}

void SdlBackend::ShowNative(backend::NativeId id, const RECT& rc, bool popup,
                            const std::string& title) {
    Native& n = natives_[id];
    if (n.window && n.popup != popup) {
        SDL_DestroyWindow(n.window);
        n.window = nullptr;
    }
    const int cx = std::max<int>(1, rc.right - rc.left);
    const int cy = std::max<int>(1, rc.bottom - rc.top);
    if (!n.window) {
        Uint32 flags = SDL_WINDOW_HIDDEN;
        if (popup || !nativeFrames_) flags |= SDL_WINDOW_BORDERLESS;
        // Menus, lists and tips stay where they are put and out of the task bar; Restack keeps
        // them with their owners.
        if (popup) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
        if (!popup && n.resizable) flags |= SDL_WINDOW_RESIZABLE;
        n.window = SDL_CreateWindow(title.c_str(), rc.left, rc.top, cx, cy, flags);
        if (!n.window) return;
        n.popup = popup;
        n.title = title;
        n.requested.push_back(POINT{rc.left, rc.top});
        ApplyOwner(n);
        ApplyIcons(n);
        ApplySizing(n);
    } else {
        if (title != n.title) {
            SDL_SetWindowTitle(n.window, title.c_str());
            n.title = title;
        }
        if (rc.left != n.rc.left || rc.top != n.rc.top) {
            SDL_SetWindowPosition(n.window, rc.left, rc.top);
            n.requested.push_back(POINT{rc.left, rc.top});
        }
        if (cx != n.rc.right - n.rc.left || cy != n.rc.bottom - n.rc.top) {
            SDL_SetWindowSize(n.window, cx, cy);
            n.requestedSizes.push_back(SIZE{cx, cy});
        }
    }
    n.rc = rc;
    if (!n.visible) {
        // SDL's own show waits for the window manager to map the window; past a bound the
        // window shows when the manager gets to it, and SDL learns it from the map event.
        if (x11::MapWithin(n.window, kMapWaitMs)) SDL_ShowWindow(n.window);
        n.visible = true;
        restackDue_ = true;
    }
    if (n.pixels.Valid()) Blit(n, RECT{0, 0, n.pixels.width, n.pixels.height});
}

void SdlBackend::MoveNative(backend::NativeId id, const RECT& rc) {
    Native* n = Find(id);
    if (!n || !n->window) return;
    if (rc.left != n->rc.left || rc.top != n->rc.top) {
        SDL_SetWindowPosition(n->window, rc.left, rc.top);
        n->requested.push_back(POINT{rc.left, rc.top});
    }
    const int cx = std::max<int>(1, rc.right - rc.left);
    const int cy = std::max<int>(1, rc.bottom - rc.top);
    if (cx != n->rc.right - n->rc.left || cy != n->rc.bottom - n->rc.top) {
        SDL_SetWindowSize(n->window, cx, cy);
        n->requestedSizes.push_back(SIZE{cx, cy});
    }
    n->rc = rc;
}

void SdlBackend::RaiseNative(backend::NativeId id) {
    Native* n = Find(id);
    if (!n || !n->window || !n->visible) return;
    restackDue_ = true;
    // A menu or a list never takes the keyboard from the window it serves.
    if (n->popup) {
        x11::RaiseWithoutFocus(n->window);
        return;
    }
    SDL_RaiseWindow(n->window);
    if (SDL_GetKeyboardFocus() != n->window) SDL_SetWindowInputFocus(n->window);
}

void SdlBackend::HideNative(backend::NativeId id) {
    if (Native* n = Find(id); n && n->window) {
        ReturnFocusFrom(*n);
        SDL_HideWindow(n->window);
        n->visible = false;
    }
}

void SdlBackend::MinimizeNative(backend::NativeId id) {
    if (Native* n = Find(id); n && n->window && n->visible) SDL_MinimizeWindow(n->window);
}

void SdlBackend::SetNativeMaximized(backend::NativeId id, bool maximized) {
    if (Native* n = Find(id); n && n->window && !n->popup) x11::SetMaximizedState(n->window, maximized);
}

// Read each time: panels come and go.
RECT SdlBackend::WorkArea() const {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) == 0 && r.w > 0 && r.h > 0)
        return RECT{r.x, r.y, r.x + r.w, r.y + r.h};
    return Backend::WorkArea();
}

void SdlBackend::RestoreNative(backend::NativeId id) {
    if (Native* n = Find(id); n && n->window && n->visible) SDL_RestoreWindow(n->window);
}

void SdlBackend::DestroyNative(backend::NativeId id) {
    auto it = natives_.find(id);
    if (it == natives_.end()) return;
    if (it->second.window) {
        ReturnFocusFrom(it->second);
        SDL_DestroyWindow(it->second.window);
    }
    natives_.erase(it);
    for (auto& [nid, n] : natives_) {
        if (n.owner == id) n.owner = 0;
    }
}

SdlBackend::Native* SdlBackend::CaptionedOwner(backend::NativeId id) {
    for (int hops = 0; id && hops < 64; ++hops) {
        Native* n = Find(id);
        if (!n) return nullptr;
        if (!n->popup && n->window) return n;
        id = n->owner;
    }
    return nullptr;
}

void SdlBackend::ReturnFocusFrom(Native& n) {
    if (!n.visible || SDL_GetKeyboardFocus() != n.window) return;
    Native* to = CaptionedOwner(n.owner);
    if (to == &n) to = nullptr;
    if (!to) {
        // No owner: the most recent other captioned window that is still shown.
        for (auto it = natives_.rbegin(); it != natives_.rend(); ++it) {
            Native& o = it->second;
            if (&o != &n && !o.popup && o.visible && o.window) {
                to = &o;
                break;
            }
        }
    }
    if (to && to->visible) SDL_SetWindowInputFocus(to->window);
}

void SdlBackend::SetNativeOwner(backend::NativeId id, backend::NativeId owner) {
    Native& n = natives_[id];
    if (owner == id) owner = 0;
    n.owner = owner;
    if (n.window) ApplyOwner(n);
    restackDue_ = true;
}

void SdlBackend::ApplyOwner(Native& n) {
    if (n.popup || !n.window) return;
    // A dialog stays above the captioned window it belongs to (its transient-for window).
    Native* o = CaptionedOwner(n.owner);
    if (o && o != &n) x11::MarkDialog(n.window, o->window, n.modal);
}

void SdlBackend::SetNativeModal(backend::NativeId id, bool modal) {
    Native& n = natives_[id];
    if (n.modal == modal) return;
    n.modal = modal;
    if (n.window) ApplyOwner(n);
}

void SdlBackend::SetNativeIcons(backend::NativeId id, const gdi::Surface* big,
                                const gdi::Surface* small) {
    Native& n = natives_[id];
    n.bigIcon = big ? *big : gdi::Surface{};
    n.smallIcon = small ? *small : gdi::Surface{};
    if (n.window) ApplyIcons(n);
}

void SdlBackend::ApplyIcons(Native& n) {
    if (n.popup || !n.window) return;
    const gdi::Surface* one = n.bigIcon.Valid() ? &n.bigIcon : &n.smallIcon;
    if (!one->Valid() || one->bpp != 32) return;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(one->width) * one->height * 4);
    for (int y = 0; y < one->height; ++y) {
        std::memcpy(rows.data() + static_cast<std::size_t>(y) * one->width * 4, one->Row(y),
                    static_cast<std::size_t>(one->width) * 4);
    }
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            rows.data(), one->width, one->height, 32, one->width * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(n.window, icon);
        SDL_FreeSurface(icon);
    }
    // SDL hands the desktop one picture; an X desktop takes both, for caption and task bar.
    if (n.bigIcon.Valid() && n.smallIcon.Valid())
        x11::SetIcons(n.window, {&n.bigIcon, &n.smallIcon});
}

void SdlBackend::SetNativeSizing(backend::NativeId id, bool resizable, SIZE minimum, SIZE maximum) {
    Native& n = natives_[id];
    n.resizable = resizable;
    n.minimum = minimum;
    n.maximum = maximum;
    if (n.window) ApplySizing(n);
}

void SdlBackend::ApplySizing(Native& n) {
    if (n.popup || !n.window) return;
    SDL_SetWindowResizable(n.window, n.resizable ? SDL_TRUE : SDL_FALSE);
    if (!n.resizable) return;
    SDL_SetWindowMinimumSize(n.window, std::max<int>(1, n.minimum.cx),
                             std::max<int>(1, n.minimum.cy));
    SDL_SetWindowMaximumSize(n.window, n.maximum.cx > 0 ? n.maximum.cx : ::kMaxSurfaceSide,
                             n.maximum.cy > 0 ? n.maximum.cy : ::kMaxSurfaceSide);
}

void SdlBackend::Restack() {
    // Owners before what they own; among the popups of one owner the newest ends on top.
    std::vector<std::pair<int, backend::NativeId>> order;
    for (auto& [id, n] : natives_) {
        if (!n.popup || !n.visible || !n.window || !n.owner) continue;
        int depth = 0;
        for (backend::NativeId o = n.owner; o && depth < 64; ++depth) {
            Native* on = Find(o);
            if (!on || !on->popup) break;
            o = on->owner;
        }
        order.emplace_back(depth, id);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    std::vector<x11::Stacking> stack;
    for (const auto& [depth, id] : order) {
        Native& n = natives_[id];
        Native* o = Find(n.owner);
        if (o && o->window && o->visible) stack.push_back({n.window, o->window});
    }
    x11::StackAboveOwners(stack);
}

void SdlBackend::Present(backend::NativeId id, const gdi::Surface& surface, const RECT& dirty) {
    Native* n = Find(id);
    if (!n || !surface.Valid() || surface.bpp != 32) return;
    // Keep the pixels: the desktop may ask for them again when the window is uncovered.
    RECT d = dirty;
    const RECT all{0, 0, surface.width, surface.height};
    if (!n->pixels.Valid() || n->pixels.width != surface.width ||
        n->pixels.height != surface.height || n->pixels.bottomUp != surface.bottomUp) {
        n->pixels = surface;
        d = all;
    } else {
        IntersectRect(&d, &d, &all);
        for (int y = d.top; y < d.bottom; ++y) {
            std::memcpy(n->pixels.Row(y) + d.left * 4, surface.Row(y) + d.left * 4,
                        static_cast<std::size_t>(d.right - d.left) * 4);
        }
    }
    if (n->visible && !IsRectEmpty(&d)) Blit(*n, d);
}

void SdlBackend::Blit(Native& n, const RECT& rc) {
    if (!n.window || !n.pixels.Valid()) return;
    SDL_Surface* target = SDL_GetWindowSurface(n.window);
    if (!target) return;
    RECT r = rc;
    const RECT bounds{0, 0, std::min(n.pixels.width, target->w),
                      std::min(n.pixels.height, target->h)};
    if (!IntersectRect(&r, &r, &bounds)) return;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // A view of the dirty rows, top-down, whatever the surface's memory order.
    const std::uint8_t* first = n.pixels.Row(r.top) + r.left * 4;
    const int pitch = n.pixels.bottomUp ? -n.pixels.stride : n.pixels.stride;
    if (pitch < 0) {
        // SDL wants positive pitches: copy the rows out.
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            std::memcpy(rows.data() + static_cast<std::size_t>(y) * w * 4,
                        n.pixels.Row(r.top + y) + r.left * 4, static_cast<std::size_t>(w) * 4);
        }
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
        if (!src) return;
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_Rect dst{r.left, r.top, w, h};
        SDL_BlitSurface(src, nullptr, target, &dst);
        SDL_FreeSurface(src);
    } else {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(first), w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        if (!src) return;
        // Window pixels carry alpha 0 from drawing; on screen they are opaque.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_Rect dst{r.left, r.top, w, h};
        SDL_BlitSurface(src, nullptr, target, &dst);
        SDL_FreeSurface(src);
    }
    SDL_Rect upd{r.left, r.top, w, h};
    SDL_UpdateWindowSurfaceRects(n.window, &upd, 1);
}

void SdlBackend::Push(Event e) {
    e.timeMs = NowMs();
    events_.push_back(e);
}

void SdlBackend::FlushPendingKey() {
    if (!pendingVk_) return;
    Event e;
    e.type = EventType::KeyDown;
    e.vkey = pendingVk_;
    Push(e);
    expectedText_ = backend::KeyToChar(pendingVk_, pendingShift_);
    pendingVk_ = 0;
}

void SdlBackend::Translate(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_MOUSEMOTION: {
            Native* n = FindBySdlId(ev.motion.windowID, nullptr);
            if (!n) return;
            pointer_ = POINT{n->rc.left + ev.motion.x, n->rc.top + ev.motion.y};
            Event e;
            e.type = EventType::MouseMove;
            e.pt = pointer_;
            Push(e);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            Native* n = FindBySdlId(ev.button.windowID, nullptr);
            if (!n) return;
            Event e;
            switch (ev.button.button) {
                case SDL_BUTTON_LEFT:
                    e.button = backend::MouseButton::Left;
                    break;
                case SDL_BUTTON_RIGHT:
                    e.button = backend::MouseButton::Right;
                    break;
                case SDL_BUTTON_MIDDLE:
                    e.button = backend::MouseButton::Middle;
                    break;
                default:
                    return;
            }
            pointer_ = POINT{n->rc.left + ev.button.x, n->rc.top + ev.button.y};
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? EventType::ButtonDown : EventType::ButtonUp;
            e.pt = pointer_;
            // A third click starts the next pair, as the platform counts them.
            e.clicks = ev.button.clicks % 2 == 0 ? 2 : 1;
            Push(e);
            return;
        }
        case SDL_MOUSEWHEEL: {
            int y = ev.wheel.y;
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (!y) return;
            Event e;
            e.type = EventType::Wheel;
            e.pt = pointer_;
            e.wheelDelta = y * 120;
            Push(e);
            return;
        }
        case SDL_KEYDOWN: {
            FlushPendingKey();
            expectedText_ = 0;
            const SDL_Keymod mod = static_cast<SDL_Keymod>(ev.key.keysym.mod);
            const unsigned vk = VirtualKeyOfKeycode(ev.key.keysym.sym, (mod & KMOD_NUM) != 0);
            if (!vk) return;
            if (!(mod & (KMOD_CTRL | KMOD_ALT)) && backend::KeyToChar(vk, false)) {
                pendingVk_ = vk;
                pendingShift_ = (mod & KMOD_SHIFT) != 0;
                return;
            }
            Event e;
            e.type = EventType::KeyDown;
            e.vkey = vk;
            Push(e);
            return;
        }
        case SDL_KEYUP: {
            const SDL_Keymod mod = static_cast<SDL_Keymod>(ev.key.keysym.mod);
            const unsigned vk = VirtualKeyOfKeycode(ev.key.keysym.sym, (mod & KMOD_NUM) != 0);
            if (!vk) return;
            if (vk == pendingVk_) FlushPendingKey();
            Event e;
            e.type = EventType::KeyUp;
            e.vkey = vk;
            Push(e);
            return;
        }
        case SDL_TEXTINPUT: {
            const std::string text = ev.text.text;
            for (std::size_t i = 0; i < text.size();) {
                std::size_t used = 1;
                const char32_t c = DecodeUtf8(text.data() + i, text.size() - i, &used);
                i += used;
                if (pendingVk_) {
                    const bool same = static_cast<unsigned char>(
                                          backend::KeyToChar(pendingVk_, pendingShift_)) == c;
                    if (same) {
                        FlushPendingKey();
                        expectedText_ = 0;
                        continue;
                    }
                    // The layout types something else than the key would translate to: the
                    // text alone goes through.
                    pendingVk_ = 0;
                } else if (expectedText_ && static_cast<unsigned char>(expectedText_) == c) {
                    expectedText_ = 0;
                    continue;
                }
                Event e;
                e.type = EventType::Char;
                e.ch = c;
                Push(e);
            }
            return;
        }
        case SDL_TEXTEDITING: {
            Event e;
            e.type = EventType::Composition;
            e.text = ev.edit.text;
            Push(e);
            return;
        }
        case SDL_WINDOWEVENT: {
            backend::NativeId id = 0;
            Native* n = FindBySdlId(ev.window.windowID, &id);
            if (!n) return;
            Event e;
            e.target = id;
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                    if (n->pixels.Valid()) Blit(*n, RECT{0, 0, n->pixels.width, n->pixels.height});
                    return;
                case SDL_WINDOWEVENT_SHOWN:
                    restackDue_ = true;
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    restackDue_ = true;
                    if (appFocused_) return;
                    appFocused_ = true;
                    e.type = EventType::Activated;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    if (n->pixels.Valid()) Blit(*n, RECT{0, 0, n->pixels.width, n->pixels.height});
                    const SIZE now{ev.window.data1, ev.window.data2};
                    auto it =
                        std::find_if(n->requestedSizes.begin(), n->requestedSizes.end(),
                                     [now](SIZE s) { return s.cx == now.cx && s.cy == now.cy; });
                    if (it != n->requestedSizes.end()) {
                        n->requestedSizes.erase(n->requestedSizes.begin(), it + 1);
                        return;  // our own resize arriving
                    }
                    n->requestedSizes.clear();
                    if (now.cx == n->rc.right - n->rc.left && now.cy == n->rc.bottom - n->rc.top)
                        return;
                    n->rc.right = n->rc.left + now.cx;
                    n->rc.bottom = n->rc.top + now.cy;
                    e.type = EventType::Resized;
                    e.size = now;
                    Push(e);
                    return;
                }
                case SDL_WINDOWEVENT_MOVED: {
                    const POINT at{ev.window.data1, ev.window.data2};
                    auto it = std::find_if(n->requested.begin(), n->requested.end(),
                                           [at](POINT p) { return p.x == at.x && p.y == at.y; });
                    if (it != n->requested.end()) {
                        n->requested.erase(n->requested.begin(), it + 1);
                        return;  // our own move arriving
                    }
                    n->requested.clear();
                    if (at.x == n->rc.left && at.y == n->rc.top) return;
                    OffsetRect(&n->rc, at.x - n->rc.left, at.y - n->rc.top);
                    e.type = EventType::Moved;
                    e.pt = at;
                    Push(e);
                    return;
                }
                case SDL_WINDOWEVENT_MINIMIZED:
                    e.type = EventType::Minimised;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    e.type = EventType::Restored;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    e.type = EventType::CloseRequest;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    leftWindow_ = true;
                    return;
                case SDL_WINDOWEVENT_ENTER:
                    leftWindow_ = false;
                    return;
                default:
                    return;
            }
            Push(e);
            return;
        }
        default:
            return;
    }
}

void SdlBackend::Drain() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Translate(ev);
    // A key whose text never came (a dead key, a slow input method) still counts as pressed.
    FlushPendingKey();
    if (restackDue_) {
        restackDue_ = false;
        Restack();
    }
    // Focus moving between the program's windows passes through no window at all only
    // between two events of one batch; after the batch, none means another program has it.
    if (appFocused_ && !SDL_GetKeyboardFocus()) {
        appFocused_ = false;
        Event e;
        e.type = EventType::Deactivated;
        Push(e);
    }
    if (leftWindow_ && !captured_ && !SDL_GetMouseFocus()) {
        leftWindow_ = false;
        Event e;
        e.type = EventType::PointerLeft;
        Push(e);
    }
}

bool SdlBackend::PollEvent(Event& out) {
    if (events_.empty()) Drain();
    if (events_.empty()) return false;
    out = events_.front();
    events_.pop_front();
    return true;
}

// The desktop can always send more input, so waiting never reports that input ran out; it
// sleeps until an event comes or the next timer is due.
bool SdlBackend::Wait(std::optional<std::uint64_t> deadlineMs) {
    if (!events_.empty()) return true;
    // A wake whose event an earlier poll already took still ends this wait.
    if (woken_.exchange(false)) return true;
    if (!deadlineMs) {
        SDL_WaitEvent(nullptr);
        return true;
    }
    const std::uint64_t now = NowMs();
    if (*deadlineMs <= now) return true;
    const std::uint64_t ms = std::min<std::uint64_t>(*deadlineMs - now, INT_MAX);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    return true;
}

// An event of no kind the backend translates: it only ends SDL_WaitEvent.
void SdlBackend::Wake() {
    woken_ = true;
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
}

std::uint64_t SdlBackend::NowMs() {
    return SDL_GetTicks64();
}

void SdlBackend::SetTextInputSpot(backend::NativeId id, const RECT& rc) {
    // SDL places the input method at the window with the keyboard.
    Native* n = Find(id);
    if (!n || !n->window || SDL_GetKeyboardFocus() != n->window) return;
    SDL_Rect r{rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
    SDL_SetTextInputRect(&r);
}

void SdlBackend::SetCursorShape(backend::CursorShape shape) {
    auto it = cursors_.find(shape);
    if (it == cursors_.end()) {
        SDL_SystemCursor sys = SDL_SYSTEM_CURSOR_ARROW;
        switch (shape) {
            case backend::CursorShape::Arrow:
                sys = SDL_SYSTEM_CURSOR_ARROW;
                break;
            case backend::CursorShape::Hand:
                sys = SDL_SYSTEM_CURSOR_HAND;
                break;
            case backend::CursorShape::IBeam:
                sys = SDL_SYSTEM_CURSOR_IBEAM;
                break;
            case backend::CursorShape::Wait:
                sys = SDL_SYSTEM_CURSOR_WAIT;
                break;
            case backend::CursorShape::Cross:
                sys = SDL_SYSTEM_CURSOR_CROSSHAIR;
                break;
            case backend::CursorShape::SizeNS:
                sys = SDL_SYSTEM_CURSOR_SIZENS;
                break;
            case backend::CursorShape::SizeWE:
                sys = SDL_SYSTEM_CURSOR_SIZEWE;
                break;
            case backend::CursorShape::SizeNWSE:
                sys = SDL_SYSTEM_CURSOR_SIZENWSE;
                break;
            case backend::CursorShape::SizeNESW:
                sys = SDL_SYSTEM_CURSOR_SIZENESW;
                break;
            case backend::CursorShape::SizeAll:
                sys = SDL_SYSTEM_CURSOR_SIZEALL;
                break;
            case backend::CursorShape::No:
                sys = SDL_SYSTEM_CURSOR_NO;
                break;
        }
        SDL_Cursor* c = SDL_CreateSystemCursor(sys);
        if (!c) return;
        it = cursors_.emplace(shape, c).first;
    }
    if (SDL_GetCursor() != it->second) SDL_SetCursor(it->second);
}

void SdlBackend::SetClipboardText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::string SdlBackend::GetClipboardText() {
    char* t = SDL_GetClipboardText();
    if (!t) return {};
    std::string s = t;
    SDL_free(t);
    return s;
}

void SdlBackend::CapturePointer(bool held) {
    captured_ = held;
    SDL_CaptureMouse(held ? SDL_TRUE : SDL_FALSE);
}

}  // namespace ombrex::sdl
