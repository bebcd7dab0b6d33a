// SPDX-License-Identifier: MIT
// What the desktop does to top-level windows on its own (moving and resizing them by their
// native frame, minimising and restoring them) becomes the window's state and the usual
// messages.
#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {

void NativeStateEvent(const backend::Event& e) {
    HWND hwnd = NumberToHandle<HWND>(e.target);
    WindowObject* w = W(hwnd);
    if (!w || !IsTopLevel(w)) return;
    switch (e.type) {
        case backend::EventType::Moved: {
            if (w->rect.left == e.pt.x && w->rect.top == e.pt.y) return;
            // The native window is already there: only our record follows.
            OffsetRect(&w->rect, e.pt.x - w->rect.left, e.pt.y - w->rect.top);
            POINT origin = ScreenOrigin(w);
            Call(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x + w->client.left, origin.y + w->client.top));
            break;
        }
        case backend::EventType::Resized: {
            // The program has its say, as while the layer's own frame is dragged.
            RECT want{w->rect.left, w->rect.top, w->rect.left + e.size.cx, w->rect.top + e.size.cy};
            Call(hwnd, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&want));
            if (!(w = W(hwnd))) return;
            const SIZE size =
                ClampTrackSize(w, SIZE{want.right - want.left, want.bottom - want.top});
            if (!(w = W(hwnd))) return;
            SetWindowPos(hwnd, nullptr, 0, 0, size.cx, size.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        case backend::EventType::Minimised:
            if (w->style & WS_MINIMIZE) return;
            w->style |= WS_MINIMIZE;
            Call(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
            break;
        case backend::EventType::Restored: {
            if (!(w->style & WS_MINIMIZE)) return;
            w->style &= ~WS_MINIMIZE;
            const int cx = w->client.right - w->client.left;
            const int cy = w->client.bottom - w->client.top;
            Call(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, cy));
            if ((w = W(hwnd))) InvalidateAll(w, true);
            break;
        }
        default:
            break;
    }
}

}  // namespace ombrex::win
