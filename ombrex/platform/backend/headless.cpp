// SPDX-License-Identifier: MIT
// The headless screen: placement of top-level windows, their last presented pixels, the clock,
// the wait, and PNG capture.
#include <ombrex/platform/backend/headless.h>

#include <algorithm>
#include <cstring>

#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/platform/gdi/surface.h>
#include <ombrex/win32.h>

namespace ombrex::headless {

struct HeadlessBackend::Native {
    backend::NativeId id = 0;
    RECT rc{};
    bool visible = false;
    bool popup = false;
    bool minimised = false;  // kept off the screen until restored
    std::string title;
    gdi::Surface pixels;
};

HeadlessBackend::~HeadlessBackend() = default;

HeadlessBackend::HeadlessBackend(int cx, int cy) : screen_{cx, cy} {
    ::ombrex::SetScreenSize(cx, cy);
}

void HeadlessBackend::SetScreenSize(int cx, int cy) {
    screen_ = SIZE{std::max(1, cx), std::max(1, cy)};
    ::ombrex::SetScreenSize(screen_.cx, screen_.cy);
}

RECT HeadlessBackend::WorkArea() const {
    if (!IsRectEmpty(&workArea_)) return workArea_;
    return RECT{0, 0, screen_.cx, screen_.cy};
}

HeadlessBackend::Native* HeadlessBackend::FindNative(backend::NativeId id) {
    for (Native& n : natives_) {
        if (n.id == id) return &n;
    }
    return nullptr;
}
const HeadlessBackend::Native* HeadlessBackend::FindNative(backend::NativeId id) const {
    for (const Native& n : natives_) {
        if (n.id == id) return &n;
    }
    return nullptr;
}

void HeadlessBackend::ShowNative(backend::NativeId id, const RECT& rc, bool popup,
                                 const std::string& title) {
    Native* n = FindNative(id);
    if (!n) {
        natives_.push_back(Native{});
        n = &natives_.back();
        n->id = id;
    }
    n->rc = rc;
    n->visible = true;
    n->popup = popup;
    n->title = title;
}

std::string HeadlessBackend::NativeTitle(backend::NativeId id) const {
    const Native* n = FindNative(id);
    return n ? n->title : std::string();
}

void HeadlessBackend::MoveNative(backend::NativeId id, const RECT& rc) {
    if (Native* n = FindNative(id)) n->rc = rc;
}

void HeadlessBackend::RaiseNative(backend::NativeId id) {
    auto it = std::find_if(natives_.begin(), natives_.end(),
                           [id](const Native& n) { return n.id == id; });
    if (it == natives_.end()) return;
    Native moved = std::move(*it);
    natives_.erase(it);
    natives_.push_back(std::move(moved));
}

void HeadlessBackend::HideNative(backend::NativeId id) {
    if (Native* n = FindNative(id)) n->visible = false;
}

void HeadlessBackend::DestroyNative(backend::NativeId id) {
    std::erase_if(natives_, [id](const Native& n) { return n.id == id; });
}

void HeadlessBackend::MinimizeNative(backend::NativeId id) {
    if (Native* n = FindNative(id)) n->minimised = true;
}

void HeadlessBackend::RestoreNative(backend::NativeId id) {
    if (Native* n = FindNative(id)) n->minimised = false;
}

void HeadlessBackend::Present(backend::NativeId id, const gdi::Surface& surface, const RECT&) {
    ++presents_;
    if (Native* n = FindNative(id)) n->pixels = surface;
}

void HeadlessBackend::Push(backend::Event e) {
    e.timeMs = now_;
    events_.push_back(e);
}

bool HeadlessBackend::PollEvent(backend::Event& out) {
    if (events_.empty()) return false;
    out = events_.front();
    events_.pop_front();
    return true;
}

// The clock belongs to the test: waiting never moves it. With nothing queued, the idle script
// may supply more input; otherwise input has run out and the caller must not block.
bool HeadlessBackend::Wait(std::optional<std::uint64_t>) {
    if (!events_.empty()) return true;
    if (!idleScript_) return false;
    // A copy runs, so the script may replace or clear itself.
    std::function<bool()> script = idleScript_;
    return script();
}

gdi::Surface HeadlessBackend::Compose() const {
    gdi::Surface screen;
    if (!screen.Allocate(screen_.cx, screen_.cy, 32, false)) return screen;
    const std::uint32_t desktop = gdi::ColorToArgb(GetSysColor(COLOR_DESKTOP));
    for (int y = 0; y < screen.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(screen.Row(y));
        std::fill(row, row + screen.width, desktop);
    }
    for (const Native& n : natives_) {
        if (!n.visible || n.minimised || !n.pixels.Valid() || n.pixels.bpp != 32) continue;
        for (int y = 0; y < n.pixels.height; ++y) {
            int sy = n.rc.top + y;
            if (sy < 0 || sy >= screen.height) continue;
            int x0 = std::max(0, -static_cast<int>(n.rc.left));
            int x1 = std::min(n.pixels.width, screen.width - static_cast<int>(n.rc.left));
            if (x1 <= x0) continue;
            std::memcpy(screen.Row(sy) + (n.rc.left + x0) * 4, n.pixels.Row(y) + x0 * 4,
                        static_cast<std::size_t>(x1 - x0) * 4);
        }
    }
    return screen;
}

bool HeadlessBackend::CaptureScreenPng(const std::string& path) const {
    return WriteSurfacePng(Compose(), path);
}

bool HeadlessBackend::CaptureWindowPng(backend::NativeId id, const std::string& path) const {
    const Native* n = FindNative(id);
    return n && WriteSurfacePng(n->pixels, path);
}

COLORREF HeadlessBackend::ScreenPixel(POINT pt) const {
    gdi::Surface s = Compose();
    if (!s.Valid() || !s.Contains(pt.x, pt.y)) return CLR_INVALID;
    return s.GetPixel(pt.x, pt.y);
}

bool WriteSurfacePng(const gdi::Surface& s, const std::string& path) {
    if (!s.Valid()) return false;
    std::uint32_t* bits = nullptr;
    HBITMAP bmp = CreateDibSection32(nullptr, s.width, s.height, &bits);
    if (!bmp) return false;
    auto* out = reinterpret_cast<std::uint8_t*>(bits);
    for (int y = 0; y < s.height; ++y) {
        auto* dst = out + static_cast<std::size_t>(y) * s.width * 4;
        if (s.bpp == 32) {
            std::memcpy(dst, s.Row(y), static_cast<std::size_t>(s.width) * 4);
        } else {
            for (int x = 0; x < s.width; ++x) {
                std::uint32_t argb = gdi::ColorToArgb(s.GetPixel(x, y));
                std::memcpy(dst + x * 4, &argb, 4);
            }
        }
        // Window pixels carry alpha 0 from drawing; a picture of the screen is opaque.
        for (int x = 0; x < s.width; ++x) dst[x * 4 + 3] = 0xFF;
    }
    bool ok = ::ombrex::WriteBitmapPng(bmp, path);
    DeleteObject(bmp);
    return ok;
}

HeadlessBackend& InstallHeadless(int cx, int cy) {
    auto hb = std::make_unique<HeadlessBackend>(cx, cy);
    HeadlessBackend& ref = *hb;
    backend::Install(std::move(hb));
    return ref;
}

HeadlessBackend* CurrentHeadless() {
    return dynamic_cast<HeadlessBackend*>(&backend::Current());
}

}  // namespace ombrex::headless
