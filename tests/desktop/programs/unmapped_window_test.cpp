// SPDX-License-Identifier: MIT
// A window manager that never maps the program's window (one that lost the request while it
// started): the program does not wait for the map without end, it keeps answering.
#include <gtest/gtest.h>

#include "tests/desktop/programs/session.h"

namespace desktoptest {
namespace {

TEST(UnmappedWindow, TheProgramKeepsAnsweringAndClosesWhenAsked) {
    Session s;
    if (std::string why = s.Start(1280, 1024, false); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(s.SwallowMapRequests());
    const std::string sample = std::string(OMBREX_SOURCE_DIR) + "/docs/samples/welcome.txt";
    Program view = s.Run({OMBREX_MARKUP_VIEW_EXE, sample});
    unsigned long window = 0;
    ASSERT_TRUE(Session::WaitFor([&] { return (window = s.AnyWindowOf(view.Pid())) != 0; }))
        << view.Stderr();
    // A program stuck waiting for the map never reads the request; one that answers ends.
    s.RequestClose(window);
    EXPECT_EQ(view.Wait(20), 0) << view.Stderr();
}

}  // namespace
}  // namespace desktoptest
