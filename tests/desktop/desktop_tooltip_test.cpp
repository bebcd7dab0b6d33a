// SPDX-License-Identifier: MIT
// Tooltips on the test clock: the hover delay, leaving, clicks, the automatic pop and reshow.
#include <ombrex/platform/window/accessible.h>
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>
#include "tests/desktop/desktop_fixture.h"

namespace desktoptest {
namespace {

// Checks when a tooltip's window becomes visible and when it goes away, with a simulated pointer
// and a clock that the tests advance by hand. Mouse messages arrive at the child window's
// procedure, which relays them to the tooltip through this pointer before default handling. The
// fixture sets the pointer once the tooltip exists and clears it first on the way down. A test
// alternates pointer moves and waits, each of which pumps messages, and then reads the visibility.
CToolTipCtrl* g_tip = nullptr;

// A window that hands its mouse messages to the tooltip, as PreTranslateMessage does.
LRESULT CALLBACK ToolProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (g_tip && msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
        MSG m{hwnd, msg, wp, lp, GetTickCount(), {0, 0}};
        g_tip->RelayEvent(&m);
    }
    return DefWindowProc(hwnd, msg, wp, lp);
}

class TooltipTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        WNDCLASS wc{};
        wc.lpfnWndProc = ToolProc;
        wc.lpszClassName = "ToolHost";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClass(&wc);
        host = CreateWindowEx(0, "ToolHost", "", WS_CHILD | WS_VISIBLE, 10, 10, 280, 150, main,
                              nullptr, nullptr, nullptr);
        hostWnd.Attach(host);
        ASSERT_TRUE(tip.Create(&hostWnd));
        g_tip = &tip;
        // Client coordinates with exclusive right and bottom edges, so x from 100 to 149 belongs
        // to neither tool; the tests use x = 120 to leave both.
        RECT left{0, 0, 100, 100}, right{150, 0, 250, 100};
        ASSERT_TRUE(tip.AddTool(&hostWnd, "Left tool", &left, 1));
        ASSERT_TRUE(tip.AddTool(&hostWnd, "Pale green ", &right, 2));
        Pump();
    }
    void TearDown() override {
        g_tip = nullptr;
        // hostWnd only borrowed the handle, so it gives it up before the base fixture tears down.
        hostWnd.Detach();
        DesktopTest::TearDown();
    }
    POINT At(int x, int y) {
        POINT p{x, y};
        ClientToScreen(host, &p);
        return p;
    }
    void Move(int x, int y) {
        hb->MoveMouse(At(x, y));
        Pump();
    }
    void Wait(int ms) {
        hb->AdvanceClock(static_cast<std::uint64_t>(ms));
        Pump();
    }
    bool Shown() { return IsWindowVisible(tip.GetSafeHwnd()) != FALSE; }

    HWND host = nullptr;
    CWnd hostWnd;
    CToolTipCtrl tip;
};

TEST_F(TooltipTest, ShowsAfterTheHoverDelayNearThePointer) {
    EXPECT_EQ(tip.GetToolCount(), 2);
    Move(50, 50);
    Wait(499);
    EXPECT_FALSE(Shown());
    Wait(1);
    ASSERT_TRUE(Shown());
    // A reader hears the tip it shows.
    EXPECT_EQ(DescribeAccessible(tip.GetSafeHwnd()).role, AccRole::ToolTip);
    EXPECT_EQ(DescribeAccessible(tip.GetSafeHwnd()).name, "Left tool");
    RECT rc;
    GetWindowRect(tip.GetSafeHwnd(), &rc);
    const POINT p = At(50, 50);
    EXPECT_EQ(rc.left, p.x);
    EXPECT_GT(rc.top, p.y);
    EXPECT_LT(rc.top, p.y + 40);
    // The tip is drawn in the info colours around its text.
    hb->CaptureScreenPng(::testing::TempDir() + "desktop_tooltip.png");
    EXPECT_EQ(hb->ScreenPixel(POINT{rc.left + 2, rc.top + 2}), GetSysColor(COLOR_INFOBK));
    EXPECT_EQ(hb->ScreenPixel(POINT{rc.left, rc.top}), GetSysColor(COLOR_INFOTEXT));
    EXPECT_GT(rc.right - rc.left, 30);
}

TEST_F(TooltipTest, HidesOnLeavingTheTool) {
    Move(50, 50);
    Wait(500);
    ASSERT_TRUE(Shown());
    Move(120, 50);  // between the tools
    EXPECT_FALSE(Shown());
    // Four times the initial delay, to show that no pending timer brings the tip back.
    Wait(2000);
    EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, HidesWhenThePointerLeavesWithoutMoreMessages) {
    Move(50, 50);
    Wait(500);
    ASSERT_TRUE(Shown());
    hb->MoveMouse(POINT{900, 900});  // onto the desktop: the host gets nothing more
    Pump();
    // No message is relayed any more, so the tip has to notice the pointer's absence by itself
    // within 100 ms.
    Wait(100);
    EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, AClickPutsTheTipAwayUntilThePointerComesBack) {
    Move(50, 50);
    Wait(500);
    ASSERT_TRUE(Shown());
    hb->Click(At(52, 50));
    Pump();
    EXPECT_FALSE(Shown());
    // Moving inside the same tool does not start a new delay; only the trip through the gap below
    // does.
    Move(55, 55);
    Wait(1000);
    EXPECT_FALSE(Shown());
    Move(120, 50);
    Move(50, 50);
    Wait(600);
    EXPECT_TRUE(Shown());
}

TEST_F(TooltipTest, PopsAfterAWhileAndReshowsQuicklyOnTheNextTool) {
    Move(50, 50);
    Wait(500);
    ASSERT_TRUE(Shown());
    Move(200, 50);  // straight onto the other tool
    EXPECT_FALSE(Shown());
    Wait(100);
    EXPECT_TRUE(Shown());
    // Counted from the end of the 100 ms reshow wait: visible 5099 ms after the move, gone at
    // 5100.
    Wait(4999);
    EXPECT_TRUE(Shown());
    Wait(1);
    EXPECT_FALSE(Shown());
    Move(201, 51);  // still on the tool: it stays away
    Wait(1000);
    EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, DelaysAndActivation) {
    tip.SetDelayTime(TTDT_INITIAL, 50);
    Move(50, 50);
    Wait(50);
    EXPECT_TRUE(Shown());
    tip.Activate(FALSE);
    EXPECT_FALSE(Shown());
    Move(200, 50);
    Wait(1000);
    EXPECT_FALSE(Shown());
    tip.Activate(TRUE);
    tip.DelTool(&hostWnd, 2);
    EXPECT_EQ(tip.GetToolCount(), 1);
    // x = 210 lies in the deleted tool's rectangle, so nothing shows although the control is
    // active again.
    Move(210, 50);
    Wait(1000);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace desktoptest
