// SPDX-License-Identifier: MIT
// What the desktop learns about the demo's window: its icon, the system menu with the demo's
// About entry, and About as its modal dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/desktop/programs/demo_desktop.h"

namespace desktoptest {
namespace {

struct IconEntry {
    unsigned long width = 0, height = 0;
    int opaque = 0, clear = 0;
};

std::vector<IconEntry> ParseIcons(const std::vector<unsigned long>& v) {
    std::vector<IconEntry> out;
    for (std::size_t i = 0; i + 2 <= v.size();) {
        IconEntry e{v[i], v[i + 1]};
        const std::size_t n = e.width * e.height;
        if (!n || i + 2 + n > v.size()) break;
        for (std::size_t k = 0; k < n; ++k) {
            const unsigned long a = (v[i + 2 + k] >> 24) & 0xFF;
            e.opaque += a == 0xFF;
            e.clear += a == 0;
        }
        out.push_back(e);
        i += 2 + n;
    }
    return out;
}

TEST(DemoWindow, TheDesktopGetsTheApplicationIcon) {
    DemoDesktop d;
    if (std::string why = d.Open(true); !why.empty()) GTEST_SKIP() << why;
    std::vector<IconEntry> icons;
    ASSERT_TRUE(Session::WaitFor([&] {
        icons = ParseIcons(d.session.CardinalProperty(d.main.id, "_NET_WM_ICON"));
        return !icons.empty();
    })) << "no _NET_WM_ICON";
    bool big = false;
    for (const IconEntry& e : icons) {
        SCOPED_TRACE(std::to_string(e.width) + "x" + std::to_string(e.height));
        big = big || (e.width == 32 && e.height == 32);
        // A real picture with its transparent corners, not an opaque or an empty square.
        EXPECT_GT(e.opaque, 0);
        EXPECT_GT(e.clear, 0);
    }
    EXPECT_TRUE(big) << "no 32 x 32 icon";
}

class DemoSystemMenu : public ::testing::TestWithParam<bool> {};

// The layer's own caption carries the system menu, under a window manager too.
TEST_P(DemoSystemMenu, AboutOpensFromTheCaptionsMenu) {
    DemoDesktop d;
    if (std::string why = d.Open(GetParam()); !why.empty()) GTEST_SKIP() << why;
    struct Gesture {
        const char* name;
        std::vector<std::string> xdotool;
    };
    const int cy = d.main.rect.y + 10;
    const Gesture gestures[] = {
        {"the caption's icon",
         {"mousemove", std::to_string(d.main.rect.x + 12), std::to_string(cy), "click", "1"}},
        {"a right click on the caption",
         {"mousemove", std::to_string(d.main.rect.x + d.main.rect.width / 2), std::to_string(cy),
          "click", "3"}},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        ASSERT_TRUE(d.session.Xdo(g.xdotool));
        XWindow menu;
        ASSERT_TRUE(d.WaitForPopup(&menu)) << "no menu";
        // The About entry is the menu's last item.
        ASSERT_TRUE(d.session.Click(menu.rect.x + menu.rect.width / 2,
                                    menu.rect.y + menu.rect.height - 10));
        XWindow about;
        ASSERT_TRUE(d.session.WaitForWindow(d.demo.Pid(), "About Ombrex_demo", &about));
        EXPECT_TRUE(Session::WaitFor([&] {
            return d.session.TopmostAt(about.rect.x + 5, about.rect.y + 5) == about.frame;
        }));
        ASSERT_TRUE(d.session.Key("Return"));
        EXPECT_TRUE(Session::WaitFor([&] {
            XWindow gone;
            return !d.session.WaitForWindow(d.demo.Pid(), "About Ombrex_demo", &gone, 0);
        }));
    }
}

// About is a modal dialog of the demo's window to the window manager, which then keeps it above
// that window; losing the display while it is open ends the demo with one line, not a hang.
TEST_P(DemoSystemMenu, AboutIsAModalDialogAndALostDisplayEndsTheDemo) {
    DemoDesktop d;
    if (std::string why = d.Open(GetParam()); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(d.session.Click(d.main.rect.x + 12, d.main.rect.y + 10));
    XWindow menu;
    ASSERT_TRUE(d.WaitForPopup(&menu)) << "no menu";
    ASSERT_TRUE(
        d.session.Click(menu.rect.x + menu.rect.width / 2, menu.rect.y + menu.rect.height - 10));
    XWindow about;
    ASSERT_TRUE(d.session.WaitForWindow(d.demo.Pid(), "About Ombrex_demo", &about));
    auto has = [](const std::vector<std::string>& atoms, const char* name) {
        return std::find(atoms.begin(), atoms.end(), name) != atoms.end();
    };
    EXPECT_EQ(d.session.TransientFor(about.id), d.main.id);
    EXPECT_TRUE(
        has(d.session.AtomProperty(about.id, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_TRUE(has(d.session.AtomProperty(about.id, "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));
    if (GetParam()) {
        // A click on the owner does not bury the dialog.
        ASSERT_TRUE(d.session.Click(d.main.rect.x + d.main.rect.width - 20,
                                    d.main.rect.y + d.main.rect.height - 20));
        EXPECT_TRUE(Session::WaitFor([&] {
            return d.session.TopmostAt(about.rect.x + 5, about.rect.y + 5) == about.frame;
        }));
    }

    d.session.EndServer();
    // A demo that hangs is killed, which shows as -1.
    EXPECT_EQ(d.demo.Wait(20), 4);
    const std::string err = d.demo.Stderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("connection to the display"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Desktops, DemoSystemMenu, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "openbox" : "NoWindowManager";
                         });

}  // namespace
}  // namespace desktoptest

namespace desktoptest {
namespace {

// The desktop's scale comes from its Xft.dpi, or from OMBREX_DPI when the user sets it.
TEST(DemoWindow, TheDialogTakesTheDesktopsScale) {
    struct Case {
        const char* name;
        int xftDpi;
        std::vector<std::string> env;
        double scale;
    };
    const Case cases[] = {
        {"96", 0, {}, 1.0},
        {"Xft.dpi 144", 144, {}, 1.5},
        {"OMBREX_DPI 192 over Xft.dpi 144", 144, {"OMBREX_DPI=192"}, 2.0},
    };
    int width96 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoDesktop d;
        if (std::string why = d.Open(false, c.env, c.xftDpi); !why.empty()) GTEST_SKIP() << why;
        if (!width96) width96 = d.main.rect.width;
        // Whole-pixel fonts keep the scale near, not exactly at, dpi / 96.
        EXPECT_NEAR(double(d.main.rect.width) / width96, c.scale, c.scale * 0.08);
    }
}

}  // namespace
}  // namespace desktoptest
