// SPDX-License-Identifier: MIT
// A display that is gone: the programs say so in one line and end with a failure status
// instead of waiting on windows nobody can see.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "tests/desktop/programs/session.h"

namespace desktoptest {
namespace {

// A display number no server answers on.
std::string UnusedDisplay() {
    for (int n = 55; n < 400; ++n) {
        struct stat st {};
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
        if (stat(socket.c_str(), &st) != 0 && stat(lock.c_str(), &st) != 0)
            return std::string(":").append(std::to_string(n));
    }
    return {};
}

TEST(StaleDisplay, ProgramsRefuseItWithOneLineAndAFailureStatus) {
    const std::string display = UnusedDisplay();
    ASSERT_FALSE(display.empty());
    const std::string sample = std::string(OMBREX_SOURCE_DIR) + "/docs/samples/welcome.txt";
    struct Case {
        const char* name;
        std::vector<std::string> argv;
    };
    const Case cases[] = {
        {"ombrex-demo", {OMBREX_DEMO_EXE}},
        {"markup-view", {OMBREX_MARKUP_VIEW_EXE, sample}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p = Launch(c.argv, {"DISPLAY=" + display,
                                    "WAYLAND_DISPLAY=", "OMBREX_BACKEND=", "SDL_VIDEODRIVER="});
        ASSERT_GT(p.Pid(), 0);
        // A program that waits is killed; that shows as -1, not as a refusal.
        const int status = p.Wait(30);
        EXPECT_GT(status, 0);
        const std::string err = p.Stderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(display), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace desktoptest
