// Real windows: the smoke scene on a private X server through the SDL backend must show the
// very pixels the headless backend captures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/backend/headless.h"
#include "platform/window/user.h"
#include "tests/desktop/smoke_scene.h"
#include "tests/desktop/xvfb.h"
#ifdef OMBREX_HAVE_SDL
#include "platform/backend/sdl_backend.h"
#endif

namespace desktoptest {
namespace {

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
    const int ox = c.screen.x - wr.left, oy = c.screen.y - wr.top;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x)
            c.pixels.push_back(ombrex::GetWindowPixel(hwnd, ox + x, oy + y));
    }
    return c;
}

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
    for (HWND h : BuildSmokeScene()) {
        ombrex::PumpMessagesUntilIdle();
        expected.push_back(ReadClient(h));
    }
    ombrex::ResetWindowManager();

    XvfbServer server;
    ASSERT_TRUE(server.Start(1280, 1024));
    setenv("DISPLAY", server.Display().c_str(), 1);
    auto sdl = ombrex::sdl::SdlBackend::Open();
    ASSERT_NE(sdl, nullptr);
    ombrex::backend::Install(std::move(sdl));

    std::vector<HWND> shown = BuildSmokeScene();
    ASSERT_EQ(shown.size(), expected.size());
    // Let the server map the windows and deliver their exposures.
    for (int i = 0; i < 20; ++i) {
        ombrex::PumpMessagesUntilIdle();
        usleep(20000);
    }
    Picture root;
    ASSERT_TRUE(CaptureRoot(server.Display(), &root));
    ASSERT_EQ(root.width, 1280);

    for (std::size_t k = 0; k < shown.size(); ++k) {
        const ClientPixels& want = expected[k];
        ClientPixels now = ReadClient(shown[k]);
        EXPECT_EQ(now.width, want.width);
        EXPECT_EQ(now.height, want.height);
        EXPECT_EQ(now.screen.x, want.screen.x);
        EXPECT_EQ(now.screen.y, want.screen.y);
        int wrong = 0;
        for (int y = 0; y < want.height; ++y) {
            for (int x = 0; x < want.width; ++x) {
                const int sx = now.screen.x + x, sy = now.screen.y + y;
                if (sx < 0 || sy < 0 || sx >= root.width || sy >= root.height) continue;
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
    ombrex::headless::InstallHeadless(1280, 1024);
    unsetenv("DISPLAY");
#endif
}

}  // namespace
}  // namespace desktoptest
