// SPDX-License-Identifier: MIT
// The headless screen: input queue, clock, keyboard layout and screen composition.
#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/gdi/surface.h>

#include <gtest/gtest.h>

#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/win32.h>

using namespace ombrex;

// A character typed without Shift gives one press and release; a shifted one is wrapped in its own
// Shift press and release. "B!" therefore yields two separate Shift pairs, not one held across
// both, and '!' arrives as the '1' key. The comparison is exact, so order and count both matter.
TEST(Headless, TypedTextBecomesKeysWithShift) {
    headless::HeadlessBackend hb;
    hb.TypeText("aB!");
    std::vector<std::pair<backend::EventType, unsigned>> got;
    backend::Event e;
    while (hb.PollEvent(e)) got.emplace_back(e.type, e.vkey);
    using T = backend::EventType;
    std::vector<std::pair<backend::EventType, unsigned>> want = {
        {T::KeyDown, 'A'}, {T::KeyUp, 'A'},      {T::KeyDown, VK_SHIFT}, {T::KeyDown, 'B'},
        {T::KeyUp, 'B'},   {T::KeyUp, VK_SHIFT}, {T::KeyDown, VK_SHIFT}, {T::KeyDown, '1'},
        {T::KeyUp, '1'},   {T::KeyUp, VK_SHIFT}};
    EXPECT_EQ(got, want);
}

TEST(Headless, ClickMovesFirstAndStampsTheClock) {
    headless::HeadlessBackend hb;
    hb.AdvanceClock(250);
    hb.Click(POINT{10, 20});
    backend::Event e;
    ASSERT_TRUE(hb.PollEvent(e));
    EXPECT_EQ(e.type, backend::EventType::MouseMove);
    // The clock starts at 1000 ms, so 1000 + 250 = 1250.
    EXPECT_EQ(e.timeMs, 1250u);
    ASSERT_TRUE(hb.PollEvent(e));
    EXPECT_EQ(e.type, backend::EventType::ButtonDown);
    EXPECT_EQ(e.clicks, 1);
    ASSERT_TRUE(hb.PollEvent(e));
    EXPECT_EQ(e.type, backend::EventType::ButtonUp);
    // One click queues exactly three events, with the move first so the pointer is at the target
    // before the button goes down.
    EXPECT_FALSE(hb.PollEvent(e));
}

TEST(Headless, WaitNeverBlocksWhenInputHasRunOut) {
    headless::HeadlessBackend hb;
    // With no timeout and an empty queue a real wait would hang; here it returns false at once.
    EXPECT_FALSE(hb.Wait(std::nullopt));
    EXPECT_FALSE(hb.Wait(5000));
    EXPECT_EQ(hb.NowMs(), 1000u);  // the clock belongs to the test
    int calls = 0;
    hb.SetIdleScript([&] {
        // The first call queues a key and reports progress; any later call reports that the script
        // has ended.
        if (++calls > 1) return false;
        hb.KeyDown('A');
        return true;
    });
    EXPECT_TRUE(hb.Wait(std::nullopt));
    EXPECT_TRUE(hb.HasPendingInput());
}

TEST(Headless, ScreenShowsWindowsInZOrderOverTheDesktop) {
    headless::HeadlessBackend hb(200, 100);
    gdi::Surface red, blue;
    ASSERT_TRUE(red.Allocate(50, 50, 32, false));
    ASSERT_TRUE(blue.Allocate(50, 50, 32, false));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            red.SetPixel(x, y, RGB(255, 0, 0));
            blue.SetPixel(x, y, RGB(0, 0, 255));
        }
    hb.ShowNative(1, RECT{0, 0, 50, 50}, false, "red");
    hb.ShowNative(2, RECT{25, 25, 75, 75}, false, "blue");
    hb.Present(1, red, RECT{0, 0, 50, 50});
    // The rectangle is in the window's own coordinates: blue's starts at 0,0 although the window
    // stands at 25,25.
    hb.Present(2, blue, RECT{0, 0, 50, 50});
    EXPECT_EQ(hb.ScreenPixel(POINT{10, 10}), RGB(255, 0, 0));
    // (30, 30) lies in both windows, and the one shown later is on top.
    EXPECT_EQ(hb.ScreenPixel(POINT{30, 30}), RGB(0, 0, 255));
    hb.RaiseNative(1);
    EXPECT_EQ(hb.ScreenPixel(POINT{30, 30}), RGB(255, 0, 0));
    EXPECT_EQ(hb.ScreenPixel(POINT{150, 80}), GetSysColor(COLOR_DESKTOP));
    hb.HideNative(1);
    EXPECT_EQ(hb.ScreenPixel(POINT{30, 30}), RGB(0, 0, 255));
}
