// SPDX-License-Identifier: MIT
// The SDL2 backend: every top-level window is a native window of the desktop, borderless with
// the window layer's own frame and caption (or, with OMBREX_SDL_FRAMES=native, the desktop's);
// popups (menus, lists, tips) are borderless at screen coordinates and stack with their
// owners. Input, the clock, cursors and the clipboard are the desktop's.
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <ombrex/platform/backend/backend.h>
#include <ombrex/platform/gdi/surface.h>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace ombrex::sdl {

class SdlBackend : public backend::Backend {
public:
    // Connects to the desktop; nullptr, with the reason in `why`, when no display can be
    // opened or SDL offers only a driver that shows nothing (its offscreen or dummy drivers).
    static std::unique_ptr<SdlBackend> Open(std::string* why = nullptr);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    SIZE ScreenSize() const override { return screen_; }
    bool ProvidesCaptions() const override { return nativeFrames_; }
    void ShowNative(backend::NativeId id, const RECT& rc, bool popup,
                    const std::string& title) override;
    void MoveNative(backend::NativeId id, const RECT& rc) override;
    void RaiseNative(backend::NativeId id) override;
    void HideNative(backend::NativeId id) override;
    void MinimizeNative(backend::NativeId id) override;
    void RestoreNative(backend::NativeId id) override;
    void DestroyNative(backend::NativeId id) override;
    void SetNativeOwner(backend::NativeId id, backend::NativeId owner) override;
    void SetNativeModal(backend::NativeId id, bool modal) override;
    void SetNativeMaximized(backend::NativeId id, bool maximized) override;
    RECT WorkArea() const override;
    void SetNativeIcons(backend::NativeId id, const gdi::Surface* big,
                        const gdi::Surface* small) override;
    void SetNativeSizing(backend::NativeId id, bool resizable, SIZE minimum, SIZE maximum) override;
    void Present(backend::NativeId id, const gdi::Surface& surface, const RECT& dirty) override;
    bool PollEvent(backend::Event& out) override;
    bool Wait(std::optional<std::uint64_t> deadlineMs) override;
    std::uint64_t NowMs() override;
    void SetCursorShape(backend::CursorShape shape) override;
    void SetTextInputSpot(backend::NativeId id, const RECT& rc) override;
    void SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;
    void Wake() override;
    void CapturePointer(bool held) override;

    // The native window of a top-level window (tests and tools), or nullptr.
    SDL_Window* NativeWindow(backend::NativeId id) const;

private:
    SdlBackend() = default;

    struct Native {
        SDL_Window* window = nullptr;
        RECT rc{};
        bool popup = false;
        bool visible = false;
        std::string title;
        backend::NativeId owner = 0;
        bool modal = false;
        bool resizable = false;
        SIZE minimum{0, 0}, maximum{0, 0};
        gdi::Surface bigIcon, smallIcon;
        gdi::Surface pixels;           // the last presented surface, shown again on exposure
        std::vector<POINT> requested;  // positions we asked for that the desktop has not confirmed
        std::vector<SIZE> requestedSizes;  // sizes likewise
    };
    Native* Find(backend::NativeId id);
    Native* FindBySdlId(std::uint32_t windowId, backend::NativeId* id);
    // The nearest captioned window up the owner chain of `id` (itself when captioned).
    Native* CaptionedOwner(backend::NativeId id);
    void ApplyOwner(Native& n);
    void ApplyIcons(Native& n);
    void ApplySizing(Native& n);
    void Restack();
    // A window that held the keyboard goes away: the keyboard returns to its owner.
    void ReturnFocusFrom(Native& n);
    void Blit(Native& n, const RECT& rc);
    void Translate(const SDL_Event& ev);
    void Push(backend::Event e);
    void FlushPendingKey();
    void Drain();

    SIZE screen_{1280, 1024};
    bool nativeFrames_ = false;
    std::map<backend::NativeId, Native> natives_;
    std::deque<backend::Event> events_;
    std::map<backend::CursorShape, SDL_Cursor*> cursors_;
    POINT pointer_{0, 0};
    bool leftWindow_ = false;
    bool captured_ = false;
    bool restackDue_ = false;
    std::atomic<bool> woken_{false};  // Wake was called since the last Wait
    bool appFocused_ = false;  // a window of the program has the desktop's keyboard
    // A printable key waits for its text: the key goes to the window layer only when the layer
    // would translate it into the very character the desktop's keyboard layout typed.
    unsigned pendingVk_ = 0;
    bool pendingShift_ = false;
    char expectedText_ = 0;  // text the last key already produces through translation
};

// SDL keycode to virtual key (0 when it has none); the keypad follows Num Lock.
unsigned VirtualKeyOfKeycode(std::int32_t keycode, bool numLock);

}  // namespace ombrex::sdl
