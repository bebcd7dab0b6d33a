// The SDL2 backend: native windows, their pixels, and the desktop's input turned into the
// backend's events.
#include "platform/backend/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/backend/vkeys.h"
#include "platform/gdi/gdi.h"

namespace ombrex::sdl {

using backend::Event;
using backend::EventType;

std::unique_ptr<SdlBackend> SdlBackend::Open() {
    // Ctrl+C must still end the program, and a click that activates a window still counts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
        b->screen_ = SIZE{bounds.w, bounds.h};
    }
    ::ombrex::SetScreenSize(b->screen_.cx, b->screen_.cy);
    // Without a window manager nobody draws captions: the window layer then draws its own.
    if (const char* frames = std::getenv("OMBREX_SDL_FRAMES");
        frames && !std::strcmp(frames, "own")) {
        b->nativeFrames_ = false;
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
        // SDL is asked for the id on each search, so a window that was destroyed and created again
        // is matched by its new id, and a late event for the old one finds nothing.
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
        // Menus, lists and tips stay where they are put, above everything, out of the task bar.
        if (popup)
            flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
        n.window = SDL_CreateWindow(Cp1252ToUtf8(title).c_str(), rc.left, rc.top, cx, cy, flags);
        if (!n.window) return;
        n.popup = popup;
        n.title = title;
        n.requested.push_back(POINT{rc.left, rc.top});
    } else {
        if (title != n.title) {
            SDL_SetWindowTitle(n.window, Cp1252ToUtf8(title).c_str());
            n.title = title;
        }
        if (rc.left != n.rc.left || rc.top != n.rc.top) {
            SDL_SetWindowPosition(n.window, rc.left, rc.top);
            n.requested.push_back(POINT{rc.left, rc.top});
        }
        if (cx != n.rc.right - n.rc.left || cy != n.rc.bottom - n.rc.top) {
            SDL_SetWindowSize(n.window, cx, cy);
        }
    }
    n.rc = rc;
    if (!n.visible) {
        SDL_ShowWindow(n.window);
        n.visible = true;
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
    }
    n->rc = rc;
}

void SdlBackend::RaiseNative(backend::NativeId id) {
    if (Native* n = Find(id); n && n->window && n->visible) SDL_RaiseWindow(n->window);
}

void SdlBackend::HideNative(backend::NativeId id) {
    if (Native* n = Find(id); n && n->window) {
        SDL_HideWindow(n->window);
        n->visible = false;
    }
}

void SdlBackend::MinimizeNative(backend::NativeId id) {
    if (Native* n = Find(id); n && n->window && n->visible) SDL_MinimizeWindow(n->window);
}

void SdlBackend::RestoreNative(backend::NativeId id) {
    if (Native* n = Find(id); n && n->window && n->visible) SDL_RestoreWindow(n->window);
}

void SdlBackend::DestroyNative(backend::NativeId id) {
    auto it = natives_.find(id);
    if (it == natives_.end()) return;
    if (it->second.window) SDL_DestroyWindow(it->second.window);
    natives_.erase(it);
}

void SdlBackend::Present(backend::NativeId id, const gdi::Surface& surface, const RECT& dirty) {
    Native* n = Find(id);
    if (!n || !surface.Valid() || surface.bpp != 32) return;
    // Keep the pixels: the desktop may ask for them again when the window is uncovered.
    RECT d = dirty;
    const RECT all{0, 0, surface.width, surface.height};
    // If the size or the row order differs, the kept copy cannot be patched row by row, so it is
    // replaced and the whole window is drawn.
    if (!n->pixels.Valid() || n->pixels.width != surface.width ||
        n->pixels.height != surface.height || n->pixels.bottomUp != surface.bottomUp) {
        n->pixels = surface;
        d = all;
    } else {
        // Clipping to the surface keeps the row copies within both buffers, which have the same
        // size at this point.
        IntersectRect(&d, &d, &all);
        for (int y = d.top; y < d.bottom; ++y) {
            std::memcpy(n->pixels.Row(y) + d.left * 4, surface.Row(y) + d.left * 4,
                        static_cast<std::size_t>(d.right - d.left) * 4);
        }
    }
    // For a hidden window the pixels are merely kept; ShowNative draws them later.
    if (n->visible && !IsRectEmpty(&d)) Blit(*n, d);
}

void SdlBackend::Blit(Native& n, const RECT& rc) {
    if (!n.window || !n.pixels.Valid()) return;
    // Fetched anew for each drawing, because SDL invalidates the window's surface when the window
    // is resized.
    SDL_Surface* target = SDL_GetWindowSurface(n.window);
    if (!target) return;
    RECT r = rc;
    // During a resize the kept pixels and the window can differ in size. Pixels 800 wide in a
    // window 1000 wide touch the first 800 columns.
    const RECT bounds{0, 0, std::min(n.pixels.width, target->w),
                      std::min(n.pixels.height, target->h)};
    if (!IntersectRect(&r, &r, &bounds)) return;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // A view of the dirty rows, top-down, whatever the surface's memory order.
    const std::uint8_t* first = n.pixels.Row(r.top) + r.left * 4;
    // In a bottom-up surface the next row down lies earlier in memory, hence the negative step.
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
        // The blit also converts from ARGB to whatever format the window's surface has.
        SDL_BlitSurface(src, nullptr, target, &dst);
        SDL_FreeSurface(src);
    } else {
        // This surface refers to the kept pixels directly. The cast satisfies SDL's signature; the
        // blit reads from the source and does not write to it.
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(first), w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        if (!src) return;
        // Window pixels carry alpha 0 from drawing; on screen they are opaque.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_Rect dst{r.left, r.top, w, h};
        SDL_BlitSurface(src, nullptr, target, &dst);
        SDL_FreeSurface(src);
    }
    // A separate rectangle is needed because SDL_BlitSurface writes the clipped result back into
    // dst.
    SDL_Rect upd{r.left, r.top, w, h};
    SDL_UpdateWindowSurfaceRects(n.window, &upd, 1);
}

void SdlBackend::Push(Event e) {
    // Stamped when translated, on the same clock that Wait compares its deadline with.
    e.timeMs = NowMs();
    events_.push_back(e);
}

// Queues the KeyDown that Translate held back and notes the character the key stands for, so that
// the matching text, if it arrives later, is dropped instead of being typed twice. Does nothing
// when no key is held back.
void SdlBackend::FlushPendingKey() {
    if (!pendingVk_) return;
    Event e;
    e.type = EventType::KeyDown;
    e.vkey = pendingVk_;
    Push(e);
    // Has to be worked out before pendingVk_ is cleared.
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
            for (char c : Utf8ToCp1252(ev.text.text, 0)) {
                if (pendingVk_) {
                    const bool same = backend::KeyToChar(pendingVk_, pendingShift_) == c;
                    if (same) {
                        FlushPendingKey();
                        expectedText_ = 0;
                        continue;
                    }
                    // The layout types something else than the key would translate to: the
                    // text alone goes through.
                    pendingVk_ = 0;
                } else if (expectedText_ && expectedText_ == c) {
                    expectedText_ = 0;
                    continue;
                }
                Event e;
                e.type = EventType::Char;
                e.ch = static_cast<unsigned char>(c);
                Push(e);
            }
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
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (n->pixels.Valid()) Blit(*n, RECT{0, 0, n->pixels.width, n->pixels.height});
                    return;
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
    if (leftWindow_ && !captured_ && !SDL_GetMouseFocus()) {
        leftWindow_ = false;
        Event e;
        e.type = EventType::PointerLeft;
        Push(e);
    }
}

bool SdlBackend::PollEvent(Event& out) {
    // SDL is read when the translated events are used up, so those are delivered first. False
    // means nothing is waiting now.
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
    if (!deadlineMs) {
        // With a null argument SDL leaves the event in its queue, where the next Drain finds it.
        SDL_WaitEvent(nullptr);
        return true;
    }
    const std::uint64_t now = NowMs();
    // Checked before subtracting, as the unsigned difference would wrap for a deadline already
    // past.
    if (*deadlineMs <= now) return true;
    // SDL takes an int, so longer waits are cut to INT_MAX; waking early just makes the caller ask
    // again. A deadline of 5000 at time 4200 sleeps for at most 800 ms.
    const std::uint64_t ms = std::min<std::uint64_t>(*deadlineMs - now, INT_MAX);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    return true;
}

std::uint64_t SdlBackend::NowMs() {
    return SDL_GetTicks64();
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
    // SDL hands over its text buffer, so it is freed after the copy is made.
    SDL_free(t);
    return s;
}

void SdlBackend::CapturePointer(bool held) {
    // Drain also reads this flag: while the pointer is held, as in a drag beyond the window's
    // edge, no PointerLeft is queued.
    captured_ = held;
    SDL_CaptureMouse(held ? SDL_TRUE : SDL_FALSE);
}

}  // namespace ombrex::sdl
