// SPDX-License-Identifier: MIT
// Hover, cursor, leave and click through the real input path, and the animation timer on
// the test clock.
#include "tests/control/control_fixture.h"

namespace ctltest {
namespace {

constexpr COLORREF kRest = RGB(255, 0, 0);
constexpr COLORREF kHover = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class InputTest : public ControlTest {
protected:
    // A label with one "msg" link on white, at rest and hovered in colours of their own.
    ProbeStatic& Link(const char* szMarkup = "<b>before <a msg=go>the link</a> after</b>",
                      int cx = 240, int cy = 40, DWORD dwStyle = SS_LEFT) {
        ProbeStatic& c = Attach(szMarkup, 20, 20, cx, cy, dwStyle);
        c.SetLinkColors(kRest, FALSE, kHover, TRUE);
        c.SetBkColor(kWhite);  // repaints
        c.crHoverProbe = kHover;
        c.GetRenderer().SetLinkMessageWindow(hParent, kLinkMessage, 0);
        return c;
    }
    POINT LinkCentre(ProbeStatic& c) {
        const auto& areas = c.GetRenderer().GetLinkAreas();
        EXPECT_FALSE(areas.empty());
        if (areas.empty()) return {};
        const RECT& r = areas.front().rcArea;
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    int Count(COLORREF cr) { return CountColour(Client(), cr); }
};

TEST_F(InputTest, HoveredLinkChangesBeforeSetCursorReturns) {
    ProbeStatic& c = Link();
    ASSERT_GT(Count(kRest), 0);
    ASSERT_EQ(Count(kHover), 0);
    const POINT pt = LinkCentre(c);

    hb->MoveMouse(ScreenOf(pt.x, pt.y));
    Pump();
    ASSERT_FALSE(c.arrCursorReplies.empty());
    const auto& reply = c.arrCursorReplies.front();
    EXPECT_EQ(reply.nResult, TRUE);
    EXPECT_EQ(reply.nHoverLink, 0);
    EXPECT_GT(reply.nHoverPixels, 0);  // already drawn in the hover colour
    EXPECT_EQ(hb->Cursor(), ombrex::backend::CursorShape::Hand);
    EXPECT_EQ(Count(kRest), 0);

    // Moving within the link keeps it; moving off the link inside the control restores it.
    hb->MoveMouse(ScreenOf(pt.x + 1, pt.y));
    Pump();
    EXPECT_EQ(c.GetRenderer().GetHoverLink(), 0);
    hb->MoveMouse(ScreenOf(2, 38));
    Pump();
    EXPECT_EQ(c.GetRenderer().GetHoverLink(), -2);
    EXPECT_EQ(Count(kHover), 0);
    EXPECT_GT(Count(kRest), 0);
    EXPECT_EQ(hb->Cursor(), ombrex::backend::CursorShape::Arrow);
}

TEST_F(InputTest, LeavingTheControlRestoresTheLook) {
    const std::function<void(ombrex::headless::HeadlessBackend*, POINT)> leaves[] = {
        [](ombrex::headless::HeadlessBackend* b, POINT pt) { b->MoveMouse(pt); },
        [](ombrex::headless::HeadlessBackend* b, POINT) { b->LeavePointer(); },
    };
    for (const auto& leave : leaves) {
        ProbeStatic& c = Link();
        const POINT pt = LinkCentre(c);
        hb->MoveMouse(ScreenOf(pt.x, pt.y));
        Pump();
        ASSERT_GT(Count(kHover), 0);
        leave(hb, ScreenOf(-5, -5));  // onto the parent, or out of every window
        Pump();
        EXPECT_EQ(c.GetRenderer().GetHoverLink(), -2);
        EXPECT_EQ(Count(kHover), 0);
        EXPECT_GT(Count(kRest), 0);
        c.DestroyWindow();
    }
}

TEST_F(InputTest, ClickActivatesOnlyInsideTheContent) {
    // Right-aligned no-wrap content wider than the control: the block starts a margin left
    // of the client edge, so the link runs on past rcContent into the client area.
    ProbeStatic& c =
        Link("<a msg=go>WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW</a>", 120, 30, SS_LEFTNOWORDWRAP);
    c.SetMargins(30, 0);
    c.SetAlignment(2);
    ASSERT_EQ(c.rcContent.right, 90);
    const RECT& area = c.GetRenderer().GetLinkAreas().at(0).rcArea;
    ASSERT_GE(area.right, 120);
    const int y = (area.top + area.bottom) / 2;

    hb->Click(ScreenOf(105, y));  // on the link, outside rcContent
    Pump();
    EXPECT_TRUE(LinkMessages().empty());
    hb->Click(ScreenOf(50, y));
    Pump();
    ASSERT_EQ(LinkMessages().size(), 1u);
    EXPECT_EQ(LinkMessages()[0], "go");
}

TEST_F(InputTest, LeavingPastALinkThatRunsOutOfTheClientStillRestores) {
    ProbeStatic& c =
        Link("<a msg=go>WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW</a>", 120, 30, SS_LEFTNOWORDWRAP);
    const RECT area = c.GetRenderer().GetLinkAreas().at(0).rcArea;
    ASSERT_GT(area.right, 130);  // the link area goes on past the right edge
    const int y = (area.top + area.bottom) / 2;
    hb->MoveMouse(ScreenOf(110, y));
    Pump();
    ASSERT_EQ(c.GetRenderer().GetHoverLink(), 0);
    hb->MoveMouse(ScreenOf(125, y));  // on the parent, inside the link's area
    Pump();
    EXPECT_EQ(c.GetRenderer().GetHoverLink(), -2);
    EXPECT_EQ(Count(kHover), 0);
}

TEST_F(InputTest, DisabledLinksNeitherHoverNorClick) {
    ProbeStatic& c = Link();
    const POINT pt = LinkCentre(c);
    EnableWindow(hCtrl, FALSE);
    Pump();
    // A disabled window gets no mouse input; the messages themselves are ignored as well.
    SetCursorPos(ScreenOf(pt.x, pt.y).x, ScreenOf(pt.x, pt.y).y);
    SendMessage(hCtrl, WM_SETCURSOR, reinterpret_cast<WPARAM>(hCtrl),
                MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(hb->Cursor(), ombrex::backend::CursorShape::Hand);
    SendMessage(hCtrl, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(c.GetRenderer().GetHoverLink(), -2);
    EXPECT_TRUE(LinkMessages().empty());

    EnableWindow(hCtrl, TRUE);
    Pump();
    SendMessage(hCtrl, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(LinkMessages().size(), 1u);
}

// ---- Animation -----------------------------------------------------------------------------

class AnimationTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        InstallTestResources();
    }
    // The colour at the middle of the image.
    COLORREF Frame(ProbeStatic& c) {
        return Pixel((c.rcContent.left + c.rcContent.right) / 2,
                     (c.rcContent.top + c.rcContent.bottom) / 2);
    }
    int AnimatedFrame(ProbeStatic& c) {
        const auto& a = c.GetRenderer().GetAnimations();
        return a.empty() ? -1 : a.front().nFrame;
    }
};

TEST_F(AnimationTest, FramesAdvanceWithTheClockAndStandStillWhileDisabled) {
    ProbeStatic& c = Attach("", 20, 20, 60, 40);
    const SIZE sz{16, 16};
    c.SetAnimation(kStripId, &sz, 0xFFFFFFFF);
    c.SetFrameRate(100);
    ASSERT_EQ(c.nTimerId, kAnimationTimerId);
    EXPECT_EQ(Frame(c), kFrameColours[0]);

    for (int i = 1; i <= 5; ++i) {
        hb->AdvanceClock(100);
        Pump();
        EXPECT_EQ(AnimatedFrame(c), i % 4);
        EXPECT_EQ(Frame(c), kFrameColours[i % 4]);
    }
    hb->AdvanceClock(50);  // not yet due
    Pump();
    EXPECT_EQ(AnimatedFrame(c), 1);

    // Each full paint measures again, which starts the strip over; ticks only step it.
    EnableWindow(hCtrl, FALSE);
    Pump();
    const int nStill = AnimatedFrame(c);
    const COLORREF crStill = Frame(c);
    for (int i = 0; i < 3; ++i) {
        hb->AdvanceClock(100);
        Pump();
        EXPECT_EQ(AnimatedFrame(c), nStill);
        EXPECT_EQ(Frame(c), crStill);
    }
    EXPECT_NE(c.nTimerId, 0u);  // the timer itself keeps running

    EnableWindow(hCtrl, TRUE);
    Pump();
    const int nAgain = AnimatedFrame(c);
    hb->AdvanceClock(100);
    Pump();
    EXPECT_EQ(AnimatedFrame(c), (nAgain + 1) % 4);
    EXPECT_EQ(Frame(c), kFrameColours[(nAgain + 1) % 4]);
}

TEST_F(AnimationTest, TimerFollowsTheContentSetters) {
    ProbeStatic& c = Attach("", 20, 20, 60, 40);
    const SIZE sz{16, 16};
    struct Step {
        const char* szName;
        std::function<void()> call;
        bool bRunning;
    };
    const Step steps[] = {
        {"period first", [&] { c.SetFrameRate(200); }, true},
        {"animation keeps it", [&] { c.SetAnimation(kStripId, &sz, 0xFFFFFFFF); }, true},
        {"icon stops it", [&] { c.SetIcon(1); }, false},
        {"animation restarts with the kept period", [&] { c.SetAnimation(kStripId, &sz); }, true},
        {"window text leaves it", [&] { c.SetWindowText("text"); }, true},
        {"hyperlink stops it", [&] { c.SetHyperlink("a", "b"); }, false},
        {"bitmap",
         [&] {
             c.SetAnimation(kStripId);
             c.SetBitmap(1);
         },
         false},
        {"image list",
         [&] {
             c.SetAnimation(kStripId);
             c.SetImageList(kStripId, 1);
         },
         false},
        {"zero period",
         [&] {
             c.SetAnimation(kStripId);
             c.SetFrameRate(0);
         },
         false},
        {"animation without a period", [&] { c.SetAnimation(kStripId); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.szName);
        s.call();
        EXPECT_EQ(c.nTimerId != 0, s.bRunning);
    }
    EXPECT_EQ(c.nFrameRate, 0u);

    // Animation after the period animates at once, at that period.
    c.SetFrameRate(200);
    c.SetAnimation(kStripId, &sz, 0xFFFFFFFF);
    hb->AdvanceClock(200);
    Pump();
    EXPECT_EQ(AnimatedFrame(c), 1);
}

}  // namespace
}  // namespace ctltest
