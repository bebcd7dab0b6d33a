// SPDX-License-Identifier: MIT
// The set-up a Win32 programmer writes first: a top-level window made with CreateWindowEx and
// a child static subclassed by a CMarkupStatic whose text is set at once. The label must show,
// whatever class the parent has and whether or not it clips its children.
#include <gtest/gtest.h>

#include <ombrex/control/markup_static.h>
#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace {

LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}

struct SetUpCase {
    const char* szParentClass;
    DWORD dwStyle;
};

class WindowSetUpTest : public ::testing::TestWithParam<SetUpCase> {};

TEST_P(WindowSetUpTest, TheLabelShowsOverItsParent) {
    ombrex::ResetWindowManager();
    ombrex::headless::HeadlessBackend& hb = ombrex::headless::InstallHeadless();
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "PlainParent";
    RegisterClass(&wc);

    const SetUpCase& c = GetParam();
    HWND hTop = CreateWindowEx(0, c.szParentClass, "Parent caption", c.dwStyle | WS_VISIBLE, 10, 10,
                               300, 150, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hTop);
    HWND hChild = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 40, 260, 40, hTop,
                                 nullptr, nullptr, nullptr);
    ASSERT_TRUE(hChild);
    CMarkupStatic label;
    ASSERT_TRUE(label.SubclassWindow(hChild));
    label.SetBkColor(RGB(0, 0, 255));  // a fill that cannot be the parent's
    label.SetWindowText("<b>Hello</b>");
    ombrex::PumpMessagesUntilIdle();

    // The middle of the label shows its blue fill on the screen.
    RECT rc{};
    GetWindowRect(hChild, &rc);
    const POINT mid{(rc.left + rc.right) / 2, rc.bottom - 3};
    EXPECT_EQ(hb.ScreenPixel(mid), RGB(0, 0, 255));

    label.DestroyWindow();
    DestroyWindow(hTop);
}

INSTANTIATE_TEST_SUITE_P(
    ParentsAndStyles, WindowSetUpTest,
    ::testing::Values(SetUpCase{"Static", WS_OVERLAPPEDWINDOW},
                      SetUpCase{"Static", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN},
                      SetUpCase{"PlainParent", WS_OVERLAPPEDWINDOW},
                      SetUpCase{"PlainParent", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN}));

}  // namespace
