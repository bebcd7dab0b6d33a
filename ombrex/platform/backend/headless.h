// SPDX-License-Identifier: MIT
// The headless backend: a virtual screen in memory on which top-level windows are placed, a
// clock that only moves when told to, input injected at screen points, and PNG capture of a
// window or the whole screen. It is the default backend for tests and tools.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/platform/backend/backend.h>

// Xlib defines CursorShape as a macro; it is set aside while this header names the enum.
#pragma push_macro("CursorShape")
#undef CursorShape

namespace ombrex::headless {
OMBREX_VISIBLE_BEGIN

class HeadlessBackend : public backend::Backend {
public:
    explicit HeadlessBackend(int cx = 1280, int cy = 1024);
    ~HeadlessBackend() override;

    // Backend
    SIZE ScreenSize() const override { return screen_; }
    RECT WorkArea() const override;
    bool ProvidesCaptions() const override { return false; }
    void ShowNative(backend::NativeId id, const RECT& rc, bool popup,
                    const std::string& title) override;
    void MoveNative(backend::NativeId id, const RECT& rc) override;
    void RaiseNative(backend::NativeId id) override;
    void HideNative(backend::NativeId id) override;
    void DestroyNative(backend::NativeId id) override;
    void MinimizeNative(backend::NativeId id) override;
    void RestoreNative(backend::NativeId id) override;
    void Present(backend::NativeId id, const gdi::Surface& surface, const RECT& dirty) override;
    bool PollEvent(backend::Event& out) override;
    bool Wait(std::optional<std::uint64_t> deadlineMs) override;
    std::uint64_t NowMs() override { return now_; }
    void SetCursorShape(backend::CursorShape shape) override { cursor_ = shape; }
    void SetTextInputSpot(backend::NativeId id, const RECT& rc) override {
        (void)id;
        spot_ = rc;
    }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string GetClipboardText() override { return clipboard_; }

    // Screen
    void SetScreenSize(int cx, int cy);
    // A desktop panel's share of the screen: windows maximise to `area` (empty: the screen).
    void SetWorkArea(const RECT& area) { workArea_ = area; }

    // Input, queued in order; nothing happens until the window layer reads the queue
    // (PumpUntilIdle, or a message loop such as a modal dialog's).
    void MoveMouse(POINT pt);
    void MouseDown(POINT pt, backend::MouseButton b = backend::MouseButton::Left, int clicks = 1);
    void MouseUp(POINT pt, backend::MouseButton b = backend::MouseButton::Left);
    void Click(POINT pt, backend::MouseButton b = backend::MouseButton::Left);
    void DoubleClick(POINT pt);
    void Wheel(POINT pt, int delta);
    void KeyDown(unsigned vk);
    void KeyUp(unsigned vk);
    // Presses and releases vk with the modifiers held around it.
    enum Mods : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };
    void PressKey(unsigned vk, unsigned mods = kNone);
    // Types text as a keyboard would: letters, digits and punctuation by their keys (with
    // Shift where needed); other characters as text input.
    void TypeText(const std::string& text);
    // UTF-8 text as the desktop's text input (an input method, a layout of another script)
    // delivers it: one character event per code point, no keys.
    void InputText(const std::string& utf8);
    // An input method shows UTF-8 text being composed (empty: composition over).
    void Compose(const std::string& utf8);
    void LeavePointer();
    void RequestClose(backend::NativeId id);
    // The user turns to another program, and comes back to window `id`.
    void FocusElsewhere();
    void FocusBack(backend::NativeId id);
    bool HasPendingInput() const { return !events_.empty(); }

    // Clock
    void AdvanceClock(std::uint64_t ms) { now_ += ms; }

    // Called when a message loop would block with nothing queued and no deadline: it may
    // inject more input and return true, or return false to report that input has run out.
    void SetIdleScript(std::function<bool()> script) { idleScript_ = std::move(script); }

    // Capture: the whole screen (desktop colour behind the visible windows, in z-order) or
    // one window's surface, as PNG.
    bool CaptureScreenPng(const std::string& path) const;
    bool CaptureWindowPng(backend::NativeId id, const std::string& path) const;
    // The colour on the composed screen at a point (for tests).
    COLORREF ScreenPixel(POINT pt) const;
    backend::CursorShape Cursor() const { return cursor_; }
    // Number of Present calls so far (tests use it to see that painting reached the screen).
    std::size_t PresentCount() const { return presents_; }
    // Where the window layer last said text input goes (surface pixels of its window).
    RECT TextInputSpot() const { return spot_; }
    // The UTF-8 title the window layer gave a window; empty for none.
    std::string NativeTitle(backend::NativeId id) const;

private:
    struct Native;  // one top-level window on the screen (headless.cpp)
    Native* FindNative(backend::NativeId id);
    const Native* FindNative(backend::NativeId id) const;
    void Push(backend::Event e);
    gdi::Surface Compose() const;

    SIZE screen_;
    RECT workArea_{};
    std::uint64_t now_ = 1000;
    std::deque<backend::Event> events_;
    std::vector<Native> natives_;  // z-order, last is topmost
    backend::CursorShape cursor_ = backend::CursorShape::Arrow;
    std::string clipboard_;
    RECT spot_{};
    std::function<bool()> idleScript_;
    POINT pointer_{0, 0};
    std::size_t presents_ = 0;
};

// Installs a fresh headless backend of the given screen size as the current backend and
// returns it. The window layer must have no windows at that moment.
HeadlessBackend& InstallHeadless(int cx = 1280, int cy = 1024);
// The current backend if it is headless, else nullptr.
HeadlessBackend* CurrentHeadless();

// Writes a surface to PNG (through the drawing layer's PNG writer).
bool WriteSurfacePng(const gdi::Surface& s, const std::string& path);

OMBREX_VISIBLE_END
}  // namespace ombrex::headless

#pragma pop_macro("CursorShape")
