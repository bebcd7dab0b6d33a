// SPDX-License-Identifier: MIT
// Real windows: the smoke scene on a private X server through the SDL backend must show the
// very pixels the headless backend captures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/window/user.h>
#include "tests/desktop/smoke_scene.h"
#include "tests/desktop/xvfb.h"
#ifdef OMBREX_HAVE_SDL
#include <ombrex/platform/backend/sdl_backend.h>
#include <ombrex/win32.h>
#endif

namespace desktoptest {
namespace {

// The same scene is run twice, first on the headless backend and then through SDL on a private X
// server. ReadClient copies each window's client position, size and pixels in both runs. The first
// run supplies the expected colours, while the second supplies positions for looking up pixels in
// a capture of the server's root window. Points outside the capture or under a higher window are
// left out of the comparison.
struct ClientPixels {
    POINT screen{};  // the client area's top-left corner on the screen
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
};

ClientPixels ReadClient(HWND hwnd) {
    ClientPixels c;
    RECT rc, wr;
    GetClientRect(hwnd, &rc);
    GetWindowRect(hwnd, &wr);
    ClientToScreen(hwnd, &c.screen);
    c.width = rc.right;
    c.height = rc.bottom;
    // GetWindowPixel counts from the window's outer corner, so the client origin is turned into an
    // offset within the window. Pixels are stored row by row and found again at y * width + x.
    const int ox = c.screen.x - wr.left, oy = c.screen.y - wr.top;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x)
            c.pixels.push_back(ombrex::GetWindowPixel(hwnd, ox + x, oy + y));
    }
    return c;
}

// Whether a later (higher) window of the scene covers a screen point.
bool Covered(const std::vector<ClientPixels>& windows, std::size_t k, int x, int y) {
    // Windows are listed from bottom to top, so only later entries can hide window k. Right and
    // bottom edges are exclusive: x = 10 with width 5 covers 10 to 14.
    for (std::size_t j = k + 1; j < windows.size(); ++j) {
        const ClientPixels& w = windows[j];
        if (x >= w.screen.x && y >= w.screen.y && x < w.screen.x + w.width &&
            y < w.screen.y + w.height)
            return true;
    }
    return false;
}

// COLORREF keeps red in the lowest byte, while the capture has it in the highest: pure red
// 0x0000FF becomes 0xFF0000.
std::uint32_t ToRgb(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

TEST(DesktopSmoke, NativeWindowsShowTheHeadlessPixels) {
#ifndef OMBREX_HAVE_SDL
    GTEST_SKIP() << "built without SDL2";
#else
    if (FindProgram("Xvfb").empty() || FindProgram("xwd").empty()) GTEST_SKIP() << "no Xvfb or xwd";

    // What the headless backend captures.
    ombrex::headless::InstallHeadless(1280, 1024);
    ombrex::ResetWindowManager();
    std::vector<ClientPixels> expected;
    RunSmokeScene([&](const std::vector<HWND>& windows) {
        for (HWND h : windows) expected.push_back(ReadClient(h));
    });
    // The expected pixels are already copied, so the headless windows can go before the backend is
    // replaced.
    ombrex::ResetWindowManager();
    ASSERT_EQ(expected.size(), 3u);

    XvfbServer server;
    ASSERT_TRUE(server.Start(1280, 1024));
    // SDL picks its X server from DISPLAY, so this must be set before the backend is opened.
    setenv("DISPLAY", server.Display().c_str(), 1);
    auto sdl = ombrex::sdl::SdlBackend::Open();
    ASSERT_NE(sdl, nullptr);
    ombrex::backend::Install(std::move(sdl));

    std::vector<ClientPixels> shown;
    Picture root;
    bool captured = false;
    RunSmokeScene([&](const std::vector<HWND>& windows) {
        // Let the server map the windows and deliver their exposures.
        for (int i = 0; i < 10; ++i) {
            ombrex::PumpMessagesUntilIdle();
            usleep(20000);
        }
        for (HWND h : windows) shown.push_back(ReadClient(h));
        // The capture is taken inside the callback, while the scene's windows are still up.
        captured = CaptureRoot(server.Display(), &root);
    });
    ASSERT_TRUE(captured);
    ASSERT_EQ(root.width, 1280);
    // The loop below indexes both lists with k, so their lengths must agree.
    ASSERT_EQ(shown.size(), expected.size());

    for (std::size_t k = 0; k < shown.size(); ++k) {
        const ClientPixels& want = expected[k];
        const ClientPixels& now = shown[k];
        EXPECT_EQ(now.width, want.width);
        EXPECT_EQ(now.height, want.height);
        EXPECT_EQ(now.screen.x, want.screen.x);
        EXPECT_EQ(now.screen.y, want.screen.y);
        // Differences are counted so that a bad window gives one failure with a total, not one per
        // pixel.
        int wrong = 0;
        for (int y = 0; y < want.height; ++y) {
            for (int x = 0; x < want.width; ++x) {
                const int sx = now.screen.x + x, sy = now.screen.y + y;
                if (sx < 0 || sy < 0 || sx >= root.width || sy >= root.height) continue;
                if (Covered(shown, k, sx, sy)) continue;  // a popup above it
                if (root.At(sx, sy) !=
                    ToRgb(want.pixels[static_cast<std::size_t>(y) * want.width + x])) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "window " << k << " differs in " << wrong << " of "
                            << want.width * want.height << " pixels";
    }
    ombrex::ResetWindowManager();
    // Later tests in this process get the headless backend again, and SDL is replaced before the
    // server object goes out of scope.
    ombrex::headless::InstallHeadless(1280, 1024);
    unsetenv("DISPLAY");
#endif
}

}  // namespace
}  // namespace desktoptest
