// SPDX-License-Identifier: MIT
// What the desktop is told about a top-level window besides its pixels: the window that owns
// it, its icons, and whether and how far the user may resize it.
#include <algorithm>

#include <ombrex/platform/gdi/icon.h>
#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {
namespace {

// The icon as straight-alpha pixels: its own alpha when it has one, else opaque where the
// mask lets the colour through.
bool IconPixels(HICON icon, gdi::Surface& out) {
    const auto* o = base::Lookup<gdi::IconObject>(icon);
    if (!o || !o->colour.Valid()) return false;
    if (!gdi::ToArgb32(o->colour, out)) return false;
    if (o->hasAlpha) return true;
    for (int y = 0; y < out.height; ++y) {
        std::uint8_t* row = out.Row(y);
        for (int x = 0; x < out.width; ++x) {
            const bool clear = o->mask.Valid() && o->mask.Contains(x, y) && o->mask.GetRaw(x, y);
            row[4 * x + 3] = clear ? 0 : 0xFF;
        }
    }
    return true;
}

HICON Slot(WindowObject* w, WPARAM which) {
    return reinterpret_cast<HICON>(Call(w->hwnd, WM_GETICON, which, 0));
}

}  // namespace

MINMAXINFO MinMaxOf(WindowObject* w) {
    const SIZE screen = Backend().ScreenSize();
    const int f = FrameWidth(w->style, w->exStyle, true);
    MINMAXINFO mmi{};
    // A maximised window covers the work area exactly: it has no sizing frame then, so
    // nothing of it lies off the screen or under a panel.
    const RECT work = Backend().WorkArea();
    mmi.ptMaxSize = POINT{work.right - work.left, work.bottom - work.top};
    mmi.ptMaxPosition = POINT{work.left, work.top};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    if (IsTopLevel(w) && Backend().ProvidesCaptions()) {
        // The desktop's frame is not part of the window: only the client area has a minimum.
        mmi.ptMinTrackSize = POINT{1, 1};
    }
    mmi.ptMaxTrackSize = POINT{screen.cx + 2 * f, screen.cy + 2 * f};
    const HWND hwnd = w->hwnd;
    Call(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    mmi.ptMinTrackSize.x = std::clamp<LONG>(mmi.ptMinTrackSize.x, 0, kMaxSurfaceSide);
    mmi.ptMinTrackSize.y = std::clamp<LONG>(mmi.ptMinTrackSize.y, 0, kMaxSurfaceSide);
    mmi.ptMaxTrackSize.x =
        std::clamp<LONG>(mmi.ptMaxTrackSize.x, mmi.ptMinTrackSize.x, kMaxSurfaceSide);
    mmi.ptMaxTrackSize.y =
        std::clamp<LONG>(mmi.ptMaxTrackSize.y, mmi.ptMinTrackSize.y, kMaxSurfaceSide);
    return mmi;
}

SIZE ClampTrackSize(WindowObject* w, SIZE size) {
    const MINMAXINFO mmi = MinMaxOf(w);
    return SIZE{std::clamp<LONG>(size.cx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x),
                std::clamp<LONG>(size.cy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y)};
}

void DescribeNative(WindowObject* w) {
    if (!w || !IsTopLevel(w)) return;
    const HWND hwnd = w->hwnd;
    const backend::NativeId id = HandleToNumber(hwnd);
    WindowObject* owner = w->owner ? TopLevelOf(W(w->owner)) : nullptr;
    Backend().SetNativeOwner(id, owner ? HandleToNumber(owner->hwnd) : 0);
    NativeIconsChanged(w);
    if (!(w = W(hwnd))) return;
    NativeSizingChanged(w);
}

void NativeIconsChanged(WindowObject* w) {
    if (!w || !IsTopLevel(w) || (w->style & WS_CAPTION) != WS_CAPTION) return;
    const HWND hwnd = w->hwnd;
    gdi::Surface big, small;
    const bool hasBig = IconPixels(Slot(w, ICON_BIG), big);
    if (!(w = W(hwnd))) return;
    const bool hasSmall = IconPixels(Slot(w, ICON_SMALL2), small);
    Backend().SetNativeIcons(HandleToNumber(hwnd), hasBig ? &big : nullptr,
                             hasSmall ? &small : nullptr);
}

void NativeSizingChanged(WindowObject* w) {
    if (!w || !IsTopLevel(w) || (w->style & WS_CAPTION) != WS_CAPTION) return;
    const bool resizable = (w->style & WS_THICKFRAME) != 0;
    SIZE minimum{0, 0}, maximum{0, 0};
    if (resizable) {
        const MINMAXINFO mmi = MinMaxOf(w);
        minimum = SIZE{mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y};
        maximum = SIZE{mmi.ptMaxTrackSize.x, mmi.ptMaxTrackSize.y};
    }
    Backend().SetNativeSizing(HandleToNumber(w->hwnd), resizable, minimum, maximum);
}

}  // namespace ombrex::win
