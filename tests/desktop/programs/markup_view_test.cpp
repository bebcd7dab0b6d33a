// SPDX-License-Identifier: MIT
// markup-view's window is resizable, as its help says: dragging its corner grows it, with the
// layer's own frame and with the window manager's, and the label wraps again at the new width;
// maximised, it covers the work area and the window manager records the state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "tests/desktop/programs/session.h"

namespace desktoptest {
namespace {

struct Frames {
    const char* name;
    bool windowManager;
    const char* frames;  // OMBREX_SDL_FRAMES
};
void PrintTo(const Frames& f, std::ostream* os) {
    *os << f.name;
}

class MarkupViewResize : public ::testing::TestWithParam<Frames> {};

// A text file for the test's whole life, removed on every way out.
class TempText {
public:
    explicit TempText(const std::string& text) {
        const int fd = mkstemp(path_);
        if (fd < 0) return;
        ok_ = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        close(fd);
    }
    ~TempText() { unlink(path_); }
    TempText(const TempText&) = delete;
    TempText& operator=(const TempText&) = delete;
    bool Ok() const { return ok_; }
    std::string Path() const { return path_; }

private:
    char path_[32] = "/tmp/ombrex-view-XXXXXX";
    bool ok_ = false;
};

// The rightmost column of dark (text) pixels inside a window, relative to its left edge.
int RightmostText(const Picture& p, const XRect& r) {
    int right = -1;
    for (int y = std::max(0, r.y); y < std::min(p.height, r.y + r.height); ++y) {
        for (int x = std::max(0, r.x); x < std::min(p.width, r.x + r.width); ++x) {
            const std::uint32_t c = p.At(x, y);
            const int lum = ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
            if (lum < 200) right = std::max(right, x - r.x);
        }
    }
    return right;
}

TEST_P(MarkupViewResize, TheCornerDragGrowsTheWindowAndTheLabelWrapsAgain) {
    const Frames& f = GetParam();
    Session s;
    if (std::string why = s.Start(1280, 1024, f.windowManager); !why.empty()) GTEST_SKIP() << why;
    // Words that wrap at the first width and fit on fewer lines at the second.
    const std::string text =
        "one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
        "fifteen sixteen seventeen eighteen nineteen twenty twenty-one twenty-two";
    TempText file(text);
    ASSERT_TRUE(file.Ok());
    Program view = s.Run({OMBREX_MARKUP_VIEW_EXE, "--size", "300x200", file.Path()},
                         {std::string("OMBREX_SDL_FRAMES=") + f.frames});
    XWindow w;
    const bool shown = s.WaitForWindow(view.Pid(), "", &w);
    if (!shown && !view.Running())
        GTEST_SKIP() << "markup-view cannot use the display: " << view.Stderr();
    ASSERT_TRUE(shown);
    // A window manager may still be framing the window when it first shows: take its place
    // again once the frame is there (with the manager's frames, the frame is larger than the
    // window), so that the corner below is the frame's.
    ASSERT_TRUE(Session::WaitFor([&] {
        return s.WaitForWindow(view.Pid(), "", &w, 0) &&
               (!f.windowManager || std::string(f.frames) != "native" ||
                w.outer.width > w.rect.width);
    })) << "the window manager never framed the window";
    Picture before;
    ASSERT_TRUE(
        Session::WaitFor([&] { return s.Capture(&before) && RightmostText(before, w.rect) > 0; }));
    const int textBefore = RightmostText(before, w.rect);

    // The bottom-right corner of whatever frame the window has.
    const int cx = w.outer.x + w.outer.width - 2, cy = w.outer.y + w.outer.height - 2;
    // Press, move in steps and release as a hand does; the window manager wants a moment
    // between press and motion to start its own drag.
    const std::string x0 = std::to_string(cx), y0 = std::to_string(cy);
    ASSERT_TRUE(s.Xdo({"mousemove",
                       x0,
                       y0,
                       "sleep",
                       "0.5",
                       "mousedown",
                       "1",
                       "sleep",
                       "0.5",
                       "mousemove",
                       std::to_string(cx + 150),
                       std::to_string(cy + 40),
                       "sleep",
                       "0.5",
                       "mousemove",
                       std::to_string(cx + 300),
                       std::to_string(cy + 80),
                       "sleep",
                       "0.5",
                       "mouseup",
                       "1"}));
    XWindow grown;
    EXPECT_TRUE(Session::WaitFor([&] {
        return s.WaitForWindow(view.Pid(), "", &grown, 0) && grown.rect.width >= w.rect.width + 250;
    })) << "the window is "
        << grown.rect.width << " wide, was " << w.rect.width;
    Picture after;
    EXPECT_TRUE(Session::WaitFor([&] {
        return s.Capture(&after) && RightmostText(after, grown.rect) > textBefore + 100;
    })) << "the label did not wrap at the new width";
}

// A double click on the caption maximises to the work area, and the window manager knows.
TEST(MarkupViewMaximise, TheCaptionMaximisesToTheWorkAreaAndTheDesktopKnows) {
    Session s;
    if (std::string why = s.Start(1280, 1024, true); !why.empty()) GTEST_SKIP() << why;
    TempText file("Maximised");
    ASSERT_TRUE(file.Ok());
    Program view = s.Run({OMBREX_MARKUP_VIEW_EXE, "--size", "300x200", file.Path()});
    XWindow w;
    const bool shown = s.WaitForWindow(view.Pid(), "", &w);
    if (!shown && !view.Running())
        GTEST_SKIP() << "markup-view cannot use the display: " << view.Stderr();
    ASSERT_TRUE(shown);
    auto maximised = [&](unsigned long id) {
        const auto st = s.AtomProperty(id, "_NET_WM_STATE");
        auto has = [&](const char* a) { return std::find(st.begin(), st.end(), a) != st.end(); };
        return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
    };
    const std::vector<unsigned long> work = s.CardinalProperty(s.Root(), "_NET_WORKAREA");
    ASSERT_GE(work.size(), 4u);
    auto doubleClickCaption = [&](const XWindow& at) {
        return s.Xdo({"mousemove", std::to_string(at.rect.x + at.rect.width / 2),
                      std::to_string(at.rect.y + 8), "click", "--repeat", "2", "--delay", "80",
                      "1"});
    };
    ASSERT_TRUE(doubleClickCaption(w));
    XWindow big;
    EXPECT_TRUE(Session::WaitFor([&] {
        return s.WaitForWindow(view.Pid(), "", &big, 0) && maximised(big.id) &&
               big.rect.x == long(work[0]) && big.rect.y == long(work[1]) &&
               big.rect.width == long(work[2]) && big.rect.height == long(work[3]);
    })) << "at " << big.rect.x << "," << big.rect.y << " " << big.rect.width << "x"
        << big.rect.height;
    ASSERT_TRUE(doubleClickCaption(big));
    XWindow back;
    EXPECT_TRUE(Session::WaitFor([&] {
        return s.WaitForWindow(view.Pid(), "", &back, 0) && !maximised(back.id) &&
               back.rect.width == w.rect.width && back.rect.height == w.rect.height;
    }));
}

INSTANTIATE_TEST_SUITE_P(Frames, MarkupViewResize,
                         ::testing::Values(Frames{"OwnFramesNoWindowManager", false, "own"},
                                           Frames{"OwnFramesOpenbox", true, "own"},
                                           Frames{"NativeFramesOpenbox", true, "native"}),
                         [](const ::testing::TestParamInfo<Frames>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace desktoptest
