// SPDX-License-Identifier: MIT
// The demo under a window manager and without one: popups and the dialogs they open stack as
// the user sees them, a click goes to the window on top, and the keyboard comes back to the
// control that had it.
#include <gtest/gtest.h>

#include "tests/desktop/programs/demo_desktop.h"

namespace desktoptest {
namespace {

class DemoStacking : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (std::string why = d.Open(GetParam()); !why.empty()) GTEST_SKIP() << why;
    }
    DemoDesktop d;
};

std::string Manager(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "openbox" : "NoWindowManager";
}

TEST_P(DemoStacking, MoreColoursCoversThePaletteAndTakesTheClick) {
    XWindow palette;
    ASSERT_TRUE(d.OpenMaskPalette(&palette));
    Picture before;
    ASSERT_TRUE(d.session.Capture(&before));
    int rx = 0, ry = 0;
    ASSERT_TRUE(FindColour(before, palette.rect, 0xFF0000, &rx, &ry)) << "no Red cell";

    // "More Colours..." is the palette's last item.
    ASSERT_TRUE(d.session.Click(palette.rect.x + palette.rect.width / 2,
                                palette.rect.y + palette.rect.height - 16));
    XWindow dialog;
    ASSERT_TRUE(d.session.WaitForWindow(d.demo.Pid(), "Color", &dialog));
    ASSERT_TRUE(dialog.rect.Contains(rx, ry)) << "the dialog opens over the palette";
    EXPECT_TRUE(Session::WaitFor([&] { return d.session.TopmostAt(rx, ry) == dialog.frame; }))
        << "the palette stays above the dialog it opened";
    Picture shown;
    ASSERT_TRUE(d.session.Capture(&shown));
    int ignored = 0;
    const XRect cell{rx - 4, ry - 4, 9, 9};
    EXPECT_FALSE(FindColour(shown, cell, 0xFF0000, &ignored, &ignored))
        << "the palette's Red cell still shows through the dialog";

    // Where the Red cell was, the click belongs to the dialog: the palette does not take it
    // (it would close with Red) and the dialog stays open.
    ASSERT_TRUE(d.session.Click(rx, ry));
    XWindow still;
    EXPECT_TRUE(d.session.WaitForWindow(d.demo.Pid(), "Color", &still, 2));
    EXPECT_TRUE(d.Popup(&still)) << "the palette closed: the click went to it";

    // Cancel ends both; the picker has the keyboard again and Space opens it anew.
    ASSERT_TRUE(d.session.Key("Escape"));
    EXPECT_TRUE(Session::WaitFor([&] {
        XWindow gone;
        return !d.session.WaitForWindow(d.demo.Pid(), "Color", &gone, 0) && !d.Popup(&gone);
    }));
    EXPECT_TRUE(Session::WaitFor([&] { return d.session.FocusWindow() == d.main.id; }));
    ASSERT_TRUE(d.session.Key("space"));
    XWindow again;
    EXPECT_TRUE(d.WaitForPopup(&again)) << "Space on the picker opened nothing";
}

TEST_P(DemoStacking, TheKeyboardComesBackWhenThePaletteCloses) {
    XWindow palette;
    ASSERT_TRUE(d.OpenMaskPalette(&palette));
    ASSERT_TRUE(d.session.Key("Escape"));
    ASSERT_TRUE(d.WaitForNoPopup());
    EXPECT_TRUE(Session::WaitFor([&] { return d.session.FocusWindow() == d.main.id; }))
        << "the X focus did not return to the dialog but went to " << d.session.FocusWindow()
        << " (the dialog is " << d.main.id << ")";
    // Still on the picker: Space opens it again.
    ASSERT_TRUE(d.session.Key("space"));
    EXPECT_TRUE(d.WaitForPopup(&palette)) << "Space on the picker opened nothing";
}

INSTANTIATE_TEST_SUITE_P(Desktops, DemoStacking, ::testing::Bool(), Manager);

}  // namespace
}  // namespace desktoptest
