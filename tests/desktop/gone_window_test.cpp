// SPDX-License-Identifier: MIT
// The desktop backend on a private X server: a request about a window the server has already
// destroyed (a race with a closing dialog) does not end the program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/desktop/xvfb.h"
#if defined(OMBREX_HAVE_SDL) && defined(OMBREX_TEST_HAVE_X11)
#include <ombrex/platform/backend/sdl_backend.h>
#include <ombrex/win32.h>
// Xlib's macros (None, CursorShape, ...) come last.
#include <X11/Xlib.h>
#define OMBREX_GONE_WINDOW_TEST 1
#endif

namespace desktoptest {
namespace {

TEST(DesktopX11, RequestsAboutAWindowTheServerDestroyedAreDropped) {
#ifndef OMBREX_GONE_WINDOW_TEST
    GTEST_SKIP() << "built without SDL2 or the X library";
#else
    if (FindProgram("Xvfb").empty()) GTEST_SKIP() << "no Xvfb";
    XvfbServer server;
    ASSERT_TRUE(server.Start(640, 480));
    setenv("DISPLAY", server.Display().c_str(), 1);
    auto sdl = ombrex::sdl::SdlBackend::Open();
    ASSERT_NE(sdl, nullptr);

    ::Display* d = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(d, nullptr);
    const Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d, gone);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = gone;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    XSendEvent(d, gone, False, NoEventMask, &e);
    XRaiseWindow(d, gone);
    // Xlib's own handler would end the process here.
    XSync(d, False);
    XCloseDisplay(d);
    SUCCEED();
#endif
}

}  // namespace
}  // namespace desktoptest
