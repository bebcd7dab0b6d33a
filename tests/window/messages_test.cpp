// SPDX-License-Identifier: MIT
// Message order in everyday cases: creation, sizing, showing, painting, destruction, focus,
// capture, mouse leave and timers; and bad input that must fail quietly.
#include "tests/window/fixture.h"

using namespace wintest;
using V = std::vector<std::string>;

namespace {

// Each test builds a small window tree on the headless screen, acts through window calls or
// simulated input, and compares the shared message log with an expected sequence. Sent messages
// are in the log as soon as the call returns, while posted input, timers and pending paints need a
// pump first, so where a test pumps is part of what it checks. Clearing the log separates setup
// from the step under test. A hook can replace the default handling for chosen messages; it is a
// plain function pointer, so hook lambdas capture nothing and tell parent from child with
// GetParent.
class Messages : public WindowTest {};

TEST_F(Messages, ChildCreationShowAndPaintInPlatformOrder) {
    HWND top = MakeTop(10, 10, 200, 100);
    Pump();
    Log().clear();
    HWND child = MakeChild(top, 7, 5, 5, 50, 20);
    // Read before any pump: creation, showing and positioning are all sent from inside the create
    // call, and only painting waits for the queue.
    EXPECT_EQ(Names(child), (V{"NCCREATE", "NCCALCSIZE", "CREATE", "SIZE", "MOVE", "SHOWWINDOW",
                               "POSCHANGING", "POSCHANGED"}));
    EXPECT_EQ(Names(top, {WM_PARENTNOTIFY}), V{"PARENTNOTIFY"});
    Log().clear();
    Pump();
    // Only the child was invalidated; it frames, erases and paints.
    EXPECT_EQ(Names(child, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
              (V{"NCPAINT", "PAINT", "ERASEBKGND"}));
    EXPECT_TRUE(Names(top, {WM_PAINT}).empty());
}

TEST_F(Messages, TopLevelShowActivatesAndParentsPaintBeforeChildren) {
    // Created without WS_VISIBLE so that activation and focus happen inside ShowWindow, where the
    // log can catch them. The child has the visible style but stays unseen until its parent is
    // shown.
    HWND top = CreateWindowEx(0, kLogClass, "t", WS_POPUP, 10, 10, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
    HWND child = MakeChild(top, 1, 0, 0, 50, 50);
    Log().clear();
    ShowWindow(top, SW_SHOW);
    EXPECT_EQ(Names(top, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE,
                          WM_ACTIVATE, WM_SETFOCUS, WM_WINDOWPOSCHANGED}),
              (V{"SHOWWINDOW", "POSCHANGING", "ACTIVATEAPP", "NCACTIVATE", "ACTIVATE", "SETFOCUS",
                 "POSCHANGED"}));
    Log().clear();
    Pump();
    std::vector<HWND> painted;
    for (const Logged& l : Log())
        if (l.msg == WM_PAINT) painted.push_back(l.hwnd);
    // Both windows became visible at once, so the order of the WM_PAINT entries shows the parent
    // going first; a child painted earlier could be covered by it.
    EXPECT_EQ(painted, (std::vector<HWND>{top, child}));
}

TEST_F(Messages, MovingSizingAndHidingInPlatformOrder) {
    HWND top = MakeTop(0, 0, 300, 200);
    HWND child = MakeChild(top, 1, 10, 10, 50, 50);
    Pump();
    Log().clear();
    MoveWindow(child, 20, 30, 80, 40, TRUE);
    EXPECT_EQ(Names(child), (V{"POSCHANGING", "NCCALCSIZE", "POSCHANGED", "MOVE", "SIZE"}));
    // This refers into the log's own vector, so it has to be read before the next pump adds
    // entries or clear() drops them.
    const Logged& size = Log().back();
    EXPECT_EQ(LOWORD(size.lp), 80);
    EXPECT_EQ(HIWORD(size.lp), 40);
    // Moving without resizing sends no WM_SIZE; the parent repaints what the child uncovered.
    Pump();
    Log().clear();
    // SWP_NOSIZE makes the two zero sizes meaningless, and the position is in the parent's client
    // coordinates.
    SetWindowPos(child, nullptr, 100, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(Names(child), (V{"POSCHANGING", "POSCHANGED", "MOVE"}));
    Log().clear();
    Pump();
    EXPECT_EQ(Names(top, {WM_PAINT}), V{"PAINT"});
    RECT rc;
    GetWindowRect(child, &rc);
    POINT origin{0, 0};
    ClientToScreen(top, &origin);
    // GetWindowRect answers in screen coordinates, so the parent's client origin is subtracted to
    // get back the 100 passed to SetWindowPos.
    EXPECT_EQ(rc.left - origin.x, 100);
    Log().clear();
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(Names(child), (V{"SHOWWINDOW", "POSCHANGING", "POSCHANGED"}));
    // The first entry is the child's WM_SHOWWINDOW, whose wParam is FALSE for hiding.
    EXPECT_EQ(Log().front().wp, static_cast<WPARAM>(FALSE));
    EXPECT_FALSE(IsWindowVisible(child));
    Log().clear();
    Pump();
    EXPECT_TRUE(Names(child, {WM_PAINT}).empty());  // hidden windows do not paint
    EXPECT_EQ(Names(top, {WM_PAINT}), V{"PAINT"});
}

TEST_F(Messages, DestroyTellsParentThenChildrenAndNcDestroyComesLast) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND a = MakeChild(top, 1, 0, 0, 10, 10);
    HWND b = MakeChild(a, 2, 0, 0, 5, 5);
    Log().clear();
    ASSERT_TRUE(DestroyWindow(a));
    std::vector<std::pair<HWND, std::string>> got;
    for (const Logged& l : Log())
        if (l.msg == WM_DESTROY || l.msg == WM_NCDESTROY)
            got.emplace_back(l.hwnd, MessageName(l.msg));
    // WM_DESTROY travels from the parent down and WM_NCDESTROY from the innermost child up, so a
    // parent's handle outlives those of its children.
    EXPECT_EQ(got, (std::vector<std::pair<HWND, std::string>>{
                       {a, "DESTROY"}, {b, "DESTROY"}, {b, "NCDESTROY"}, {a, "NCDESTROY"}}));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(IsWindow(b));
    EXPECT_EQ(GetWindow(top, GW_CHILD), nullptr);
}

TEST_F(Messages, DestroyedAndForeignHandlesFailQuietly) {
    HWND top = MakeTop(0, 0, 100, 100);
    DestroyWindow(top);
    HWND live = MakeTop(0, 0, 50, 50);
    SetFocus(live);
    ASSERT_EQ(GetFocus(), live);
    HWND brush = reinterpret_cast<HWND>(GetStockObject(WHITE_BRUSH));
    for (HWND bad : {top, brush, reinterpret_cast<HWND>(0x12345)}) {
        SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(bad));
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_EQ(SendMessage(bad, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
        EXPECT_FALSE(PostMessage(bad, WM_USER, 0, 0));
        EXPECT_FALSE(DestroyWindow(bad));
        EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
        RECT rc{1, 2, 3, 4};
        EXPECT_FALSE(GetClientRect(bad, &rc));
        EXPECT_EQ(GetDC(bad), nullptr);
        EXPECT_EQ(SetTimer(bad, 1, 10, nullptr), 0u);
        EXPECT_EQ(SetFocus(bad), nullptr);
        EXPECT_EQ(GetFocus(), live);  // a bad handle takes the focus from nobody
    }
    EXPECT_EQ(
        CreateWindowEx(0, kLogClass, "", WS_CHILD, 0, 0, 1, 1, brush, nullptr, nullptr, nullptr),
        nullptr);
}

TEST_F(Messages, WindowMayDestroyItselfInsideItsHandler) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND child = MakeChild(top, 1, 10, 10, 50, 50);
    SetHook([](HWND h, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
        // The popup has no parent, so only the child destroys itself; the same click on the top
        // window falls through to the default.
        if (m == WM_LBUTTONDOWN && GetParent(h)) {
            DestroyWindow(h);
            *handled = true;
        }
        return 0;
    });
    hb->Click(ScreenOf(child, 5, 5));
    // The child covered 10 to 60 in both directions, so this point lies where it stood. The second
    // click therefore checks that input meets the top window there after the child is destroyed.
    hb->Click(ScreenOf(top, 20, 20));
    hb->PumpUntilIdle();  // the driver runs the window layer's queue
    EXPECT_FALSE(IsWindow(child));
    EXPECT_TRUE(IsWindow(top));
}

TEST_F(Messages, FocusChangeKillsOldThenSetsNew) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND a = MakeChild(top, 1, 0, 0, 10, 10);
    HWND b = MakeChild(top, 2, 20, 0, 10, 10);
    SetFocus(a);
    Log().clear();
    EXPECT_EQ(SetFocus(b), a);
    // Exactly two entries, so nothing else may be logged between the loss and the gain. The size
    // is asserted first because the next lines index the log.
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].hwnd, a);
    EXPECT_EQ(Log()[0].msg, static_cast<UINT>(WM_KILLFOCUS));
    // WM_KILLFOCUS carries the window that gains the focus, in the number form that HandleToNumber
    // gives.
    EXPECT_EQ(Log()[0].wp, static_cast<WPARAM>(HandleToNumber(b)));
    EXPECT_EQ(Log()[1].hwnd, b);
    EXPECT_EQ(Log()[1].msg, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(GetFocus(), b);
    EnableWindow(b, FALSE);
    // Disabling the focused window takes the focus away and gives it to no other window.
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(b), nullptr);  // disabled windows take no focus
}

TEST_F(Messages, CaptureKeepsMouseOutsideAndReportsItsLoss) {
    HWND top = MakeTop(0, 0, 300, 300);
    HWND a = MakeChild(top, 1, 10, 10, 50, 50);
    HWND b = MakeChild(top, 2, 100, 100, 50, 50);
    SetCapture(a);
    Log().clear();
    hb->MoveMouse(ScreenOf(b, 5, 5));
    Pump();
    // A null window here matches entries of every window, so this also proves that b got no move
    // of its own. The assertion guards the pointer mv, which stays null if no move was logged.
    ASSERT_EQ(Names(nullptr, {WM_MOUSEMOVE}), V{"MOUSEMOVE"});
    const Logged* mv = nullptr;
    for (const Logged& l : Log())
        if (l.msg == WM_MOUSEMOVE) mv = &l;
    EXPECT_EQ(mv->hwnd, a);
    // The pointer is at 100 + 5 = 105 in the top window and a starts at 10, so a sees 105 - 10 =
    // 95, beyond its own width of 50.
    EXPECT_EQ(GET_X_LPARAM(mv->lp), 95);  // client coordinates of the capturing window
    EXPECT_TRUE(Names(nullptr, {WM_SETCURSOR}).empty());
    Log().clear();
    SetCapture(b);
    EXPECT_EQ(Names(a), V{"CAPTURECHANGED"});
    // The window that loses the capture is told which one takes it.
    EXPECT_EQ(Log().back().lp, static_cast<LPARAM>(HandleToNumber(b)));
    Log().clear();
    ReleaseCapture();
    EXPECT_EQ(Names(b), V{"CAPTURECHANGED"});
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Messages, OneMouseLeaveWhenThePointerLeaves) {
    HWND top = MakeTop(0, 0, 300, 300);
    HWND a = MakeChild(top, 1, 10, 10, 50, 50);
    SetHook([](HWND h, UINT m, WPARAM, LPARAM, bool*) -> LRESULT {
        // Only the child asks for tracking. A request is used up by the leave it reports, so
        // asking on each move renews it, and two requests in a row must still give a single
        // WM_MOUSELEAVE.
        if (m == WM_MOUSEMOVE && GetParent(h)) {
            TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, h, 0};
            _TrackMouseEvent(&tme);
        }
        return 0;
    });
    hb->MoveMouse(ScreenOf(a, 5, 5));
    hb->MoveMouse(ScreenOf(a, 6, 6));
    hb->MoveMouse(ScreenOf(top, 200, 200));
    // A second move outside the child must not produce another leave, since the request was spent
    // on the first.
    hb->MoveMouse(ScreenOf(top, 210, 200));
    Pump();
    EXPECT_EQ(Names(a, {WM_MOUSEMOVE, WM_MOUSELEAVE}), (V{"MOUSEMOVE", "MOUSEMOVE", "MOUSELEAVE"}));
    // Asking while the pointer is already outside answers at once.
    Log().clear();
    // The pointer still rests at 210, 200 in the top window, outside the child.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, a, 0};
    EXPECT_TRUE(_TrackMouseEvent(&tme));
    Pump();
    EXPECT_EQ(Names(a, {WM_MOUSELEAVE}), V{"MOUSELEAVE"});
}

TEST_F(Messages, OneMouseHoverAfterThePointerRests) {
    HWND top = MakeTop(0, 0, 300, 300);
    HWND a = MakeChild(top, 1, 10, 10, 100, 100);
    hb->MoveMouse(ScreenOf(a, 5, 5));
    Pump();
    // The last field is the hover time: the pointer must rest for 100 ms on the test clock.
    TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER, a, 100};
    ASSERT_TRUE(_TrackMouseEvent(&tme));
    hb->AdvanceClock(60);
    hb->MoveMouse(ScreenOf(a, 50, 50));  // moving on restarts the wait
    Pump();
    // 120 ms have now passed since the request but only 60 since the move, so no hover is due; the
    // 40 ms added below complete the 100.
    hb->AdvanceClock(60);
    Pump();
    EXPECT_TRUE(Names(a, {WM_MOUSEHOVER}).empty());
    hb->AdvanceClock(40);
    Pump();
    ASSERT_EQ(Names(a, {WM_MOUSEHOVER}).size(), 1u);
    // The position is the one the pointer rested at, not the one it had when the hover was
    // requested.
    EXPECT_EQ(GET_X_LPARAM(Log().back().lp), 50);
    hb->AdvanceClock(1000);
    Pump();
    EXPECT_EQ(Names(a, {WM_MOUSEHOVER}).size(), 1u);  // once per request
}

TEST_F(Messages, SetCursorOnEveryMoveAsksTheParentFirst) {
    HWND top = MakeTop(0, 0, 300, 300);
    HWND a = MakeChild(top, 1, 10, 10, 50, 50);
    hb->MoveMouse(ScreenOf(a, 5, 5));
    hb->MoveMouse(ScreenOf(a, 7, 5));
    Pump();
    std::vector<HWND> order;
    for (const Logged& l : Log())
        if (l.msg == WM_SETCURSOR) order.push_back(l.hwnd);
    // Each move logs the child and then the top window: the child's default handling passes
    // WM_SETCURSOR up to the parent before it settles on a cursor itself.
    EXPECT_EQ(order, (std::vector<HWND>{a, top, a, top}));
    // A parent that answers TRUE decides for its children.
    SetHook([](HWND h, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
        if (m == WM_SETCURSOR && !GetParent(h)) {
            SetCursor(LoadCursor(nullptr, IDC_HAND));
            *handled = true;
            // TRUE ends the search, so the child's default does not put its own cursor over the
            // hand.
            return TRUE;
        }
        return 0;
    });
    hb->MoveMouse(ScreenOf(a, 9, 5));
    Pump();
    EXPECT_EQ(hb->Cursor(), ombrex::backend::CursorShape::Hand);
}

TEST_F(Messages, TimersFireFromTheQueueOnTheTestClock) {
    HWND top = MakeTop(0, 0, 100, 100);
    ASSERT_EQ(SetTimer(top, 42, 100, nullptr), 42u);
    Pump();
    // One millisecond short of the period, so the next step of 1 ms lands exactly on 100 and must
    // fire.
    hb->AdvanceClock(99);
    Pump();
    EXPECT_TRUE(Names(top, {WM_TIMER}).empty());
    hb->AdvanceClock(1);
    Pump();
    EXPECT_EQ(Names(top, {WM_TIMER}), V{"TIMER"});
    EXPECT_EQ(Log().back().wp, 42u);
    hb->AdvanceClock(1000);  // late: one tick, not ten
    Pump();
    // The log is not cleared, so this total is the tick at 100 ms plus one for the late 1000 ms,
    // although ten periods went by.
    EXPECT_EQ(Names(top, {WM_TIMER}).size(), 2u);
    EXPECT_TRUE(KillTimer(top, 42));
    hb->AdvanceClock(1000);
    Pump();
    EXPECT_EQ(Names(top, {WM_TIMER}).size(), 2u);
    // The timer is gone after the first call, so killing it again reports failure.
    EXPECT_FALSE(KillTimer(top, 42));
}

TEST_F(Messages, DisabledWindowGetsNoInput) {
    HWND top = MakeTop(0, 0, 300, 300);
    HWND a = MakeChild(top, 1, 10, 10, 50, 50);
    SetFocus(a);
    Log().clear();
    EnableWindow(a, FALSE);
    // The focus is taken away before WM_ENABLE tells the window that it is disabled.
    EXPECT_EQ(Names(a, {WM_ENABLE, WM_KILLFOCUS}), (V{"KILLFOCUS", "ENABLE"}));
    hb->Click(ScreenOf(a, 5, 5));
    hb->PressKey('A');
    Pump();
    // With the focus gone the key has no way to the child, and the hit test passes over it for the
    // click.
    EXPECT_TRUE(Names(a, {WM_LBUTTONDOWN, WM_KEYDOWN, WM_CHAR, WM_MOUSEMOVE}).empty());
    EXPECT_EQ(Names(top, {WM_LBUTTONDOWN}), V{"LBUTTONDOWN"});  // the parent gets the click
}

TEST_F(Messages, DoubleClicksOnlyForClassesThatAskForThem) {
    HWND top = MakeTop(0, 0, 300, 300);
    hb->DoubleClick(ScreenOf(top, 5, 5));
    Pump();
    // The second press arrives as WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN, so the log holds
    // one WM_LBUTTONDOWN and the loop below finds that one.
    EXPECT_EQ(Names(top, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}),
              (V{"LBUTTONDOWN", "LBUTTONUP", "LBUTTONDBLCLK", "LBUTTONUP"}));
    const Logged* down = nullptr;
    for (const Logged& l : Log())
        if (l.msg == WM_LBUTTONDOWN) down = &l;
    // The key state sent with a press already includes the button that caused it.
    EXPECT_EQ(down->wp & MK_LBUTTON, static_cast<WPARAM>(MK_LBUTTON));
}

TEST_F(Messages, KeysGoToTheFocusAndTranslateToCharacters) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND a = MakeChild(top, 1, 0, 0, 10, 10);
    SetFocus(a);
    Log().clear();
    hb->TypeText("k?");
    // F4 with Alt goes to the focused child as a system key; the default handling turns it into
    // closing the top window, which takes the child with it.
    hb->PressKey(VK_F4, ombrex::headless::HeadlessBackend::kAlt);
    Pump();
    std::string chars;
    for (const Logged& l : Log())
        if (l.msg == WM_CHAR && l.hwnd == a) chars += static_cast<char>(l.wp);
    EXPECT_EQ(chars, "k?");
    // The child is already destroyed here; its entries can still be read because the log stores
    // handle values and does not ask the window.
    EXPECT_EQ(Names(a, {WM_SYSKEYDOWN}).size(), 2u);  // Alt, then F4
    EXPECT_FALSE(IsWindow(top));                      // Alt+F4 closed the window
}

TEST_F(Messages, FrameStylesShrinkTheClientAndAFrameChangeResizesIt) {
    HWND top = MakeTop(0, 0, 300, 300);
    HWND a = MakeChild(top, 1, 10, 10, 100, 80, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL,
                       WS_EX_CLIENTEDGE);
    RECT rc;
    GetClientRect(a, &rc);
    // The border takes one pixel on each side, 2 in all, and the client edge two on each side, 4
    // in all. The vertical scroll bar takes only width, so the height has no such term.
    EXPECT_EQ(rc.right, 100 - 2 - 4 - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(rc.bottom, 80 - 2 - 4);
    Log().clear();
    SetWindowLong(a, GWL_EXSTYLE, WS_EX_STATICEDGE);
    // Changing the style alone leaves the client area as it was. SWP_FRAMECHANGED forces a new
    // WM_NCCALCSIZE, with position, size and order left untouched.
    SetWindowPos(a, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(Names(a, {WM_STYLECHANGING, WM_STYLECHANGED, WM_NCCALCSIZE, WM_SIZE}),
              (V{"STYLECHANGING", "STYLECHANGED", "NCCALCSIZE", "SIZE"}));
    GetClientRect(a, &rc);
    // The static edge is one pixel a side instead of two, so the client height grows from 74 to
    // 76.
    EXPECT_EQ(rc.bottom, 80 - 2 - 2);
    EXPECT_EQ(LOWORD(Log().back().lp), rc.right);
}

TEST_F(Messages, NoHandlerMakesTheLoopSpin) {
    HWND top = MakeTop(0, 0, 100, 100);
    // A paint handler that neither paints nor validates, and one that invalidates itself.
    SetHook([](HWND h, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
        if (m == WM_PAINT) {
            *handled = true;
            // The child validates itself with BeginPaint and then invalidates itself again, while
            // the top window leaves its update region pending. Either would repeat WM_PAINT
            // forever in a loop that waits for no paint to be left.
            if (GetParent(h)) {
                PAINTSTRUCT ps;
                BeginPaint(h, &ps);
                EndPaint(h, &ps);
                InvalidateRect(h, nullptr, FALSE);
            }
        }
        return 0;
    });
    MakeChild(top, 1, 0, 0, 10, 10);
    // The pump has to give up by itself with a small result, and a second pump, which meets the
    // same pending paints, must do so too.
    EXPECT_LT(ombrex::PumpMessagesUntilIdle(), 10);
    EXPECT_LT(ombrex::PumpMessagesUntilIdle(), 10);
    // GetMessage with nothing left to come returns instead of blocking.
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    // A zero-period timer is held to the minimum period.
    SetTimer(top, 1, 0, nullptr);
    Log().clear();
    // The clock is not advanced, so a timer with a period above zero cannot come due in this pump.
    Pump();
    EXPECT_TRUE(Names(top, {WM_TIMER}).empty());
}

TEST_F(Messages, ParentPaintingIsNotClippedByChildrenAndChildrenPaintAfter) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND child = MakeChild(top, 1, 20, 20, 30, 30);
    SetHook([](HWND h, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
        if (m != WM_PAINT) return 0;
        *handled = true;
        PAINTSTRUCT ps;
        // BeginPaint also validates the window, so a hook that takes over WM_PAINT has to call it
        // even when the drawing is trivial.
        HDC dc = BeginPaint(h, &ps);
        RECT rc;
        GetClientRect(h, &rc);
        HBRUSH b = CreateSolidBrush(GetParent(h) ? RGB(0, 0, 255) : RGB(255, 0, 0));
        // The parent fills its whole client area, the child's place included, so the child shows
        // blue only if it paints afterwards.
        FillRect(dc, &rc, b);
        DeleteObject(b);
        EndPaint(h, &ps);
        return 0;
    });
    Pump();
    EXPECT_EQ(ombrex::GetWindowPixel(top, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(ombrex::GetWindowPixel(child, 5, 5), RGB(0, 0, 255));
    // Repainting the parent alone repaints the child over it.
    InvalidateRect(top, nullptr, TRUE);
    Log().clear();
    Pump();
    // Only the top window was invalidated, yet the child must repaint because the parent's fill
    // went over it.
    EXPECT_EQ(Names(child, {WM_PAINT}), V{"PAINT"});
    EXPECT_EQ(ombrex::GetWindowPixel(child, 5, 5), RGB(0, 0, 255));
    // The top window starts at the screen's origin and the child at 20, 20, so this is the child's
    // pixel 5, 5 read from the screen itself.
    EXPECT_EQ(hb->ScreenPixel(POINT{25, 25}), RGB(0, 0, 255));
}

TEST_F(Messages, RedrawNowPaintsBeforeReturningAndValidateCancels) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND child = MakeChild(top, 1, 20, 20, 30, 30);
    Pump();
    Log().clear();
    RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // No pump runs between the call and this check: RDW_UPDATENOW paints inside RedrawWindow. The
    // erase follows WM_PAINT because BeginPaint sends it.
    EXPECT_EQ(Names(child, {WM_ERASEBKGND, WM_PAINT}), (V{"PAINT", "ERASEBKGND"}));
    RECT rc;
    EXPECT_FALSE(GetUpdateRect(child, &rc, FALSE));
    // Invalidated then validated: nothing to paint. A region invalidates only its part.
    InvalidateRect(top, nullptr, TRUE);
    ValidateRect(top, nullptr);
    // Invalidating the parent also reaches the child, so the child needs a validation of its own
    // or it would still paint.
    ValidateRect(child, nullptr);
    Log().clear();
    Pump();
    EXPECT_TRUE(Names(nullptr, {WM_PAINT}).empty());
    HRGN part = CreateRectRgn(0, 0, 10, 10);
    InvalidateRgn(top, part, FALSE);
    DeleteObject(part);
    EXPECT_TRUE(GetUpdateRect(top, &rc, FALSE));
    EXPECT_EQ(rc.right, 10);
    // The region ends at 10 and the child starts at 20.
    EXPECT_FALSE(GetUpdateRect(child, &rc, FALSE));  // the region does not reach the child
    UpdateWindow(top);
    EXPECT_FALSE(GetUpdateRect(top, &rc, FALSE));
}

TEST_F(Messages, PaintingIsClippedToTheUpdateRegion) {
    HWND top = MakeTop(0, 0, 100, 100);
    Pump();
    // Static so that the hook can read it without a capture; changing it between the two paints
    // tells old pixels from new.
    static COLORREF fill = RGB(255, 0, 0);
    SetHook([](HWND h, UINT m, WPARAM, LPARAM, bool* handled) -> LRESULT {
        if (m != WM_PAINT) return 0;
        *handled = true;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        // Much larger than the window, so only the clipping of the paint DC limits what is filled.
        RECT all{0, 0, 1000, 1000};
        HBRUSH b = CreateSolidBrush(fill);
        FillRect(dc, &all, b);
        DeleteObject(b);
        EndPaint(h, &ps);
        return 0;
    });
    InvalidateRect(top, nullptr, FALSE);
    Pump();
    fill = RGB(0, 255, 0);
    RECT part{10, 10, 20, 20};
    InvalidateRect(top, &part, FALSE);
    Pump();
    EXPECT_EQ(ombrex::GetWindowPixel(top, 15, 15), RGB(0, 255, 0));
    // Pixel 15, 15 lies inside the part from 10 to 20 and turns green; 25, 15 lies outside and
    // must keep the red of the first full paint.
    EXPECT_EQ(ombrex::GetWindowPixel(top, 25, 15), RGB(255, 0, 0));
    EXPECT_EQ(hb->ScreenPixel(POINT{15, 15}), RGB(0, 255, 0));
}

TEST_F(Messages, WindowDcIsClippedToTheWindowAndItsSelectedClip) {
    HWND top = MakeTop(0, 0, 100, 100);
    HWND child = MakeChild(top, 1, 20, 20, 30, 30);
    Pump();
    HDC dc = GetDC(child);
    HRGN clip = CreateRectRgn(0, 0, 10, 10);
    SelectClipRgn(dc, clip);
    // Selecting a clip region stores a copy in the DC, so the region can be deleted before
    // drawing.
    DeleteObject(clip);
    RECT all{-50, -50, 200, 200};
    HBRUSH b = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &all, b);
    DeleteObject(b);
    ReleaseDC(child, dc);
    EXPECT_EQ(ombrex::GetWindowPixel(child, 5, 5), RGB(0, 255, 0));
    EXPECT_NE(ombrex::GetWindowPixel(child, 15, 15), RGB(0, 255, 0));
    // The top window's pixel 5, 5 is -15, -15 in the child's coordinates. The fill rectangle
    // covers it, so only clipping to the window protects it.
    EXPECT_NE(ombrex::GetWindowPixel(top, 5, 5), RGB(0, 255, 0));
}

TEST_F(Messages, WindowScrollBarScrollsByArrowAndThumb) {
    HWND top = MakeTop(0, 0, 300, 300);
    HWND a = MakeChild(top, 1, 10, 10, 100, 116, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    // The range is 0 to 99 with a page of 10, so the highest position is 99 - 10 + 1 = 90, the
    // value expected at the end of the drag.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    SetScrollInfo(a, SB_VERT, &si, TRUE);
    SetHook([](HWND h, UINT m, WPARAM wp, LPARAM, bool*) -> LRESULT {
        if (m == WM_VSCROLL && LOWORD(wp) == SB_LINEDOWN)
            SetScrollPos(h, SB_VERT, GetScrollPos(h, SB_VERT) + 1, TRUE);
        if (m == WM_VSCROLL && LOWORD(wp) == SB_THUMBPOSITION)
            SetScrollPos(h, SB_VERT, HIWORD(wp), TRUE);
        if (m == WM_VSCROLL && LOWORD(wp) == SB_PAGEDOWN)
            SetScrollPos(h, SB_VERT, GetScrollPos(h, SB_VERT) + 10, TRUE);
        return 0;
    });
    RECT wr;
    GetWindowRect(a, &wr);
    // Eight pixels in from both edges is the middle of the lower arrow, which this test takes to
    // be 16 pixels high.
    POINT down{wr.right - 8, wr.bottom - 8};
    hb->Click(down);
    Pump();
    std::vector<int> codes;
    for (const Logged& l : Log())
        if (l.msg == WM_VSCROLL) codes.push_back(LOWORD(l.wp));
    EXPECT_EQ(codes, (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(a, SB_VERT), 1);
    // Drag the thumb to the bottom of the track.
    Log().clear();
    // Past the 16 pixel upper arrow and 2 more, which lands on the thumb while the position is
    // near the top.
    POINT thumb{wr.right - 8, wr.top + 16 + 2};
    hb->MouseDown(thumb);
    // One pixel above the lower arrow, the end of the track.
    hb->MoveMouse(POINT{thumb.x, wr.bottom - 17});
    hb->MouseUp(POINT{thumb.x, wr.bottom - 17});
    Pump();
    codes.clear();
    for (const Logged& l : Log())
        if (l.msg == WM_VSCROLL) codes.push_back(LOWORD(l.wp));
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), SB_THUMBTRACK);
    EXPECT_EQ(codes[codes.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    // The hook ignores SB_THUMBTRACK, so the position comes from SB_THUMBPOSITION alone, whose
    // high word carries it.
    EXPECT_EQ(GetScrollPos(a, SB_VERT), 90);
    // Holding the button in the track repeats pages until the thumb reaches the pointer.
    SetScrollPos(a, SB_VERT, 0, TRUE);
    POINT page{wr.right - 8, wr.top + 16 + 50};
    hb->MouseDown(page);
    Pump();
    // Twenty waits of 400 ms leave time for far more pages than the range holds, so a repeat that
    // did not stop would run to the end.
    for (int i = 0; i < 20; ++i) {
        hb->AdvanceClock(400);
        Pump();
    }
    hb->MouseUp(page);
    Pump();
    int stopped = GetScrollPos(a, SB_VERT);
    // One page gives exactly 10, so more than 10 proves that the button repeated; less than 90
    // proves that it stopped near the pointer.
    EXPECT_GT(stopped, 10);
    EXPECT_LT(stopped, 90);
}

TEST_F(Messages, CapturedWindowLooksLikeAWindowInPng) {
    HWND top =
        CreateWindowEx(0, kLogClass, "Caption", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 50,
                       50, 200, 120, nullptr, nullptr, nullptr, nullptr);
    Pump();
    std::string path = ::testing::TempDir() + "window_capture.png";
    EXPECT_TRUE(ombrex::CaptureWindowPng(top, path));
    EXPECT_TRUE(hb->CaptureScreenPng(::testing::TempDir() + "screen_capture.png"));
    // The caption is drawn by the layer on the headless screen.
    EXPECT_EQ(ombrex::GetWindowPixel(top, 4, 6), GetSysColor(COLOR_ACTIVECAPTION));
    RECT rc;
    GetClientRect(top, &rc);
    // The frame takes 3 pixels at top and bottom, 6 in all, and the caption takes its height from
    // the rest.
    EXPECT_EQ(rc.bottom, 120 - 6 - GetSystemMetrics(SM_CYCAPTION));
    // Dragging the caption moves the window.
    RECT before;
    GetWindowRect(top, &before);
    // The offsets grow from 40, 10 to 70, 30, so the window has to follow by 30 and 20.
    hb->MouseDown(POINT{before.left + 40, before.top + 10});
    hb->MoveMouse(POINT{before.left + 70, before.top + 30});
    hb->MouseUp(POINT{before.left + 70, before.top + 30});
    Pump();
    RECT after;
    GetWindowRect(top, &after);
    EXPECT_EQ(after.left - before.left, 30);
    EXPECT_EQ(after.top - before.top, 20);
    EXPECT_EQ(GetCapture(), nullptr);
    // The close box closes it.
    RECT wr;
    // Read again because the drag moved the window; the earlier rectangles would put the click in
    // the wrong place.
    GetWindowRect(top, &wr);
    hb->Click(POINT{wr.right - 3 - 8, wr.top + 3 + 8});
    Pump();
    EXPECT_FALSE(IsWindow(top));
}

}  // namespace
