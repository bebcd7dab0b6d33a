// SPDX-License-Identifier: MIT
// The interface between the window layer and whatever shows its windows: a virtual screen in
// memory (headless) or native windows. The window layer hands over finished pixels and takes
// input events in screen coordinates; everything else (hit testing, capture, focus, double-click
// routing, painting) stays above this line, so every backend behaves the same.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <ombrex/export.h>
#include <ombrex/platform/gdi/gdi.h>

// Xlib defines CursorShape as a macro; it is set aside while this header names the enum.
#pragma push_macro("CursorShape")
#undef CursorShape

namespace ombrex::gdi {
struct Surface;  // platform/gdi/surface.h, seen by backends only
}

// Exported: a backend may be a library of its own (libombrex-sdl).
namespace ombrex::backend {
OMBREX_VISIBLE_BEGIN

// Identifies a top-level window towards the backend (the window layer uses its HWND number).
using NativeId = std::uint32_t;

enum class EventType : std::uint8_t {
    MouseMove,
    ButtonDown,
    ButtonUp,
    Wheel,
    KeyDown,
    KeyUp,
    Char,          // a character with no virtual key of its own (text input, composed text)
    Composition,   // an input method's text being composed, not yet typed (empty: none)
    PointerLeft,   // the pointer left every window of the program
    CloseRequest,  // the desktop asks window `target` to close (native close boxes)
    Moved,         // the desktop moved window `target`; pt is its new top-left corner
    Minimised,     // the desktop minimised window `target`
    Restored,      // window `target` came back from being minimised
    Resized,       // the desktop resized window `target`; size is its new size
    Deactivated,   // the desktop gave the keyboard to another program
    Activated,     // the keyboard came back to the program, to window `target`
};

enum class MouseButton : std::uint8_t { Left, Right, Middle };

struct Event {
    EventType type = EventType::MouseMove;
    POINT pt{0, 0};  // screen coordinates, for mouse events
    MouseButton button = MouseButton::Left;
    int clicks = 1;            // 2 on the second press of a double click
    int wheelDelta = 0;        // multiples of 120, positive away from the user
    unsigned vkey = 0;         // virtual key for KeyDown/KeyUp
    char32_t ch = 0;           // for Char: a Unicode code point
    std::string text;          // for Composition: UTF-8
    NativeId target = 0;       // for CloseRequest and the window events
    SIZE size{0, 0};           // for Resized: the new size of the whole window surface
    std::uint64_t timeMs = 0;  // the backend clock when the event happened
};

enum class CursorShape : std::uint8_t {
    Arrow,
    Hand,
    IBeam,
    Wait,
    Cross,
    SizeNS,
    SizeWE,
    SizeNWSE,
    SizeNESW,
    SizeAll,
    No
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual SIZE ScreenSize() const = 0;
    // The part of the screen that windows may cover (without the desktop's panels), where a
    // maximised window goes; the whole screen by default.
    virtual RECT WorkArea() const {
        const SIZE s = ScreenSize();
        return RECT{0, 0, s.cx, s.cy};
    }
    // True when the desktop draws captions and close boxes of top-level windows itself.
    virtual bool ProvidesCaptions() const = 0;

    // A top-level window appears, moves, is raised, hides or goes away. rc is in screen pixels
    // and covers the whole window surface. A popup has no caption of its own (menus, lists,
    // tips): the desktop shows it borderless at exactly rc. The title is UTF-8.
    virtual void ShowNative(NativeId id, const RECT& rc, bool popup, const std::string& title) = 0;
    virtual void MoveNative(NativeId id, const RECT& rc) = 0;
    virtual void RaiseNative(NativeId id) = 0;
    virtual void HideNative(NativeId id) = 0;
    virtual void DestroyNative(NativeId id) = 0;
    // The program minimises or restores a top-level window; a desktop keeps a minimised window
    // where the user can bring it back. Backends without minimising ignore both.
    virtual void MinimizeNative(NativeId id) { (void)id; }
    // The program maximised a top-level window to the work area, or restored it: the desktop
    // records the state (its task bar and window menu show it).
    virtual void SetNativeMaximized(NativeId id, bool maximized) { (void)id, (void)maximized; }
    virtual void RestoreNative(NativeId id) { (void)id; }
    // The top-level window that owns `id` (0: none). A captioned window stays above its owner
    // (the desktop treats it as the owner's dialog); a popup stays just above its owner and
    // below every window it is not owned by.
    virtual void SetNativeOwner(NativeId id, NativeId owner) { (void)id, (void)owner; }
    // A captioned window with an owner runs a modal loop (or no longer does): the desktop
    // marks it modal for its owner.
    virtual void SetNativeModal(NativeId id, bool modal) { (void)id, (void)modal; }
    // The window's icons for the desktop's task bar and caption: 32-bit surfaces with real
    // alpha (bytes B, G, R, A), either one may be null.
    virtual void SetNativeIcons(NativeId id, const gdi::Surface* big, const gdi::Surface* small) {
        (void)id, (void)big, (void)small;
    }
    // Whether the user may resize a captioned window through the desktop's frame, and within
    // which sizes of the whole window surface (a zero maximum has no bound).
    virtual void SetNativeSizing(NativeId id, bool resizable, SIZE minimum, SIZE maximum) {
        (void)id, (void)resizable, (void)minimum, (void)maximum;
    }
    // The window's surface changed inside `dirty` (surface pixels); show it.
    virtual void Present(NativeId id, const gdi::Surface& surface, const RECT& dirty) = 0;

    // Takes the next input event, if one is waiting.
    virtual bool PollEvent(Event& out) = 0;
    // Blocks until an event may be waiting or the clock reaches deadlineMs. Returns false when
    // nothing can ever arrive (a headless screen with no scripted input left and no deadline).
    virtual bool Wait(std::optional<std::uint64_t> deadlineMs) = 0;
    virtual std::uint64_t NowMs() = 0;

    virtual void SetCursorShape(CursorShape shape) = 0;
    // Where text input goes in window `id` (surface pixels): an input method puts its
    // candidates beside it.
    virtual void SetTextInputSpot(NativeId id, const RECT& rc) { (void)id, (void)rc; }
    // A window of the program holds the mouse capture: pointer input keeps coming to the
    // program even outside its windows.
    virtual void CapturePointer(bool held) { (void)held; }
    // The desktop's clipboard text, in UTF-8.
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string GetClipboardText() = 0;
    // Ends a Wait early; any thread may call it (the accessibility bridge's reader does).
    virtual void Wake() {}

    // The window layer registers how to run its queue until nothing is left to do; test
    // drivers call it.
    void SetIdlePump(std::function<void()> pump) { pump_ = std::move(pump); }
    bool HasIdlePump() const { return static_cast<bool>(pump_); }
    void PumpUntilIdle() {
        if (pump_) pump_();
    }

private:
    std::function<void()> pump_;
};

// The backend in use. The first call installs CreateDefaultBackend() unless another was
// installed before.
Backend& Current();
// OMBREX_BACKEND=headless or sdl chooses; without it, the desktop backend when the program
// links one (Ombrex::sdl) and a display is available (DISPLAY or WAYLAND_DISPLAY), else
// headless. Falls back to headless when the desktop cannot be reached or is not a real display
// (DesktopRefusal() then says why), or, with a word on stderr, when OMBREX_BACKEND names a
// backend the program was not linked with.
std::unique_ptr<Backend> CreateDefaultBackend();
// Why CreateDefaultBackend gave no desktop although one was asked for, in a few words
// ("the display :55 cannot be opened"); empty when it gave one or none was asked for.
const std::string& DesktopRefusal();
// Pixels per inch the user set for the program: OMBREX_DPI, else 96 times GDK_SCALE; 0 when
// neither is set (the desktop's own setting then applies).
int ConfiguredDpi();

// A desktop backend linked into the program registers how to open it, under its name, before
// main runs; `open` returns nullptr, with the reason in `why`, when the desktop cannot be
// reached. Programs that only draw never link one, so they carry no desktop libraries.
using BackendOpener = std::unique_ptr<Backend> (*)(std::string* why);
void RegisterDesktopBackend(const char* name, BackendOpener open);
// True when a desktop backend of that name was linked.
bool HasDesktopBackend(const char* name);
// Replaces the backend; the window layer must have no windows at that moment.
void Install(std::unique_ptr<Backend> backend);

OMBREX_VISIBLE_END
}  // namespace ombrex::backend

#pragma pop_macro("CursorShape")
