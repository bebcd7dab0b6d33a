// SPDX-License-Identifier: MIT
#include "tests/desktop/programs/demo_desktop.h"

namespace desktoptest {

std::string DemoDesktop::Open(bool windowManager, std::vector<std::string> env, int dpi) {
    if (std::string why = session.Start(1280, 1024, windowManager, dpi); !why.empty()) return why;
    demo = session.Run({OMBREX_DEMO_EXE}, std::move(env));
    if (demo.Pid() <= 0) return "the demo did not start";
    bool exited = false;
    if (!Session::WaitFor([&] {
            exited = !demo.Running();
            return exited || session.WaitForWindow(demo.Pid(), "Ombrex_demo", &main, 0);
        })) {
        return "the demo showed no window: " + demo.Stderr();
    }
    // A build without the desktop backend refuses the display.
    if (exited) return "the demo cannot use the display: " + demo.Stderr();
    // Keys typed before the dialog is up and has the keyboard would go nowhere: wait for the
    // Info control's tip yellow, painted once the dialog is initialised.
    Session::WaitFor([&] {
        Picture p;
        int x = 0, y = 0;
        return session.Capture(&p) && FindColour(p, main.rect, 0xFFFFE1, &x, &y);
    });
    // The window SDL maps first is not always the one that stays: look again.
    session.WaitForWindow(demo.Pid(), "Ombrex_demo", &main, 0);
    Session::WaitFor([&] { return session.FocusWindow() == main.id; });
    return {};
}

bool DemoDesktop::Popup(XWindow* out) {
    bool found = false;
    for (const XWindow& w : session.Windows(demo.Pid())) {
        if (!w.overrideRedirect) continue;
        if (!found || w.rect.width * w.rect.height > out->rect.width * out->rect.height) *out = w;
        found = true;
    }
    return found;
}

bool DemoDesktop::WaitForPopup(XWindow* out) {
    return Session::WaitFor([&] { return Popup(out); });
}

bool DemoDesktop::WaitForNoPopup() {
    XWindow w;
    return Session::WaitFor([&] { return !Popup(&w); });
}

bool DemoDesktop::OpenMaskPalette(XWindow* palette) {
    // Bitmap shows the Mask box and its picker. Then Tab and Space through the controls, as a
    // user finds them: Space ticks the box, which enables the picker after it, and on the
    // picker opens the palette (the one popup with a Red cell); a list opened on the way is
    // closed again.
    if (!session.Key("Down")) return false;
    for (int step = 0; step < 16; ++step) {
        if (!session.Key("Tab") || !session.Key("space")) return false;
        XWindow popup;
        if (!Session::WaitFor([&] { return Popup(&popup); }, 1)) continue;
        Picture p;
        int x = 0, y = 0;
        if (Session::WaitFor(
                [&] { return session.Capture(&p) && FindColour(p, popup.rect, 0xFF0000, &x, &y); },
                2)) {
            *palette = popup;
            return true;
        }
        if (!session.Key("Escape") || !WaitForNoPopup()) return false;
    }
    return false;
}

bool FindColour(const Picture& p, const XRect& in, std::uint32_t rgb, int* x, int* y) {
    long long sx = 0, sy = 0, n = 0;
    for (int py = std::max(0, in.y); py < std::min(p.height, in.y + in.height); ++py) {
        for (int px = std::max(0, in.x); px < std::min(p.width, in.x + in.width); ++px) {
            if (p.At(px, py) == rgb) {
                sx += px;
                sy += py;
                ++n;
            }
        }
    }
    if (!n) return false;
    *x = static_cast<int>(sx / n);
    *y = static_cast<int>(sy / n);
    return true;
}

}  // namespace desktoptest
