// SPDX-License-Identifier: MIT
// The layer's own frame: the sizing border with WM_SIZING and the tracking limits, the caption's
// boxes, maximising and restoring, and the system menu's items by style.
#include "tests/desktop/desktop_fixture.h"

namespace desktoptest {
namespace {

// Sends mouse input to an overlapped window and checks how its frame sizes, maximises, restores
// and minimises, then compares system menus across styles. The window procedure records sizing
// messages in a log and answers the minimum size from it, but still passes every message on to
// DefWindowProc. The fixture points the global at its own log before creating the window and
// clears it before teardown. Tests empty the part of the log they need before a gesture, so that
// what they read afterwards comes from that gesture.
struct SizeLog {
    std::vector<UINT> messages;
    std::vector<WPARAM> sizeKinds;
    POINT minTrack{200, 150};
};
SizeLog* g_log = nullptr;

LRESULT CALLBACK SizableProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (g_log) {
        if (msg == WM_ENTERSIZEMOVE || msg == WM_SIZING || msg == WM_EXITSIZEMOVE)
            g_log->messages.push_back(msg);
        if (msg == WM_SIZE) g_log->sizeKinds.push_back(wp);
        // Only the minimum is written; the structure's other limits go on as they came.
        if (msg == WM_GETMINMAXINFO)
            reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = g_log->minTrack;
    }
    return DefWindowProc(h, msg, wp, lp);
}

class FrameTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // Set before the window is created, so that messages sent during creation already find the
        // log and its minimum size.
        g_log = &log;
        WNDCLASS wc{};
        wc.lpfnWndProc = SizableProc;
        wc.lpszClassName = "Sizable";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClass(&wc);
        win = CreateWindowEx(0, "Sizable", "Sizable", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200,
                             400, 300, nullptr, nullptr, nullptr, nullptr);
        Pump();
    }
    void TearDown() override {
        g_log = nullptr;
        DesktopTest::TearDown();
    }
    RECT Rect() const {
        RECT rc;
        GetWindowRect(win, &rc);
        return rc;
    }
    // Asks the window which frame part lies under a screen point; each coordinate travels as a
    // 16-bit half of lParam.
    LRESULT Hit(POINT screen) const {
        return SendMessage(win, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    }
    SizeLog log;
    HWND win = nullptr;
};

TEST_F(FrameTest, TheBorderSizesWithinTheTrackingLimits) {
    const RECT start = Rect();
    struct Case {
        const char* name;
        POINT grab;
        POINT by;
        RECT want;  // start moved by these amounts on each side
    };
    // Half of this width puts a grab point in the middle of the border.
    const int f = GetSystemMetrics(SM_CXFRAME);
    // In the last case the pointer travels 400 down, but the window is 300 high with a minimum of
    // 150, so the top edge moves only 300 - 150 = 150 and the bottom stays put.
    const Case cases[] = {
        {"bottom-right corner", {start.right - 1, start.bottom - 1}, {60, 40}, {0, 0, 60, 40}},
        {"left edge",
         {start.left + f / 2, (start.top + start.bottom) / 2},
         {-30, 0},
         {-30, 0, 0, 0}},
        // Past the minimum the edge stops where WM_GETMINMAXINFO says.
        {"top edge past the minimum",
         {(start.left + start.right) / 2, start.top + f / 2},
         {0, 400},
         {0, (start.bottom - start.top) - 150, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the window resized, so each one starts again from the same
        // rectangle; the log is cleared after this to keep these messages out of it.
        SetWindowPos(win, nullptr, start.left, start.top, start.right - start.left,
                     start.bottom - start.top, SWP_NOZORDER);
        Pump();
        log.messages.clear();
        hb->MoveMouse(c.grab);
        hb->MouseDown(c.grab);
        // Sizing runs in a modal loop that ends with the button's release, so the move and the
        // release are supplied as steps before Pump is called.
        Script({[&] {
                    hb->MoveMouse(POINT{c.grab.x + c.by.x, c.grab.y + c.by.y});
                },
                [&] {
                    hb->MouseUp(POINT{c.grab.x + c.by.x, c.grab.y + c.by.y});
                }});
        Pump();
        const RECT now = Rect();
        EXPECT_EQ(now.left, start.left + c.want.left);
        EXPECT_EQ(now.top, start.top + c.want.top);
        EXPECT_EQ(now.right, start.right + c.want.right);
        EXPECT_EQ(now.bottom, start.bottom + c.want.bottom);
        // Guards the index below: entering, at least one WM_SIZING and leaving make three.
        ASSERT_GE(log.messages.size(), 3u);
        EXPECT_EQ(log.messages.front(), static_cast<UINT>(WM_ENTERSIZEMOVE));
        EXPECT_EQ(log.messages[1], static_cast<UINT>(WM_SIZING));
        EXPECT_EQ(log.messages.back(), static_cast<UINT>(WM_EXITSIZEMOVE));
    }
}

TEST_F(FrameTest, CaptionBoxesMinimiseMaximiseAndRestore) {
    const RECT start = Rect();
    // A point inside the caption part `which`, found along the caption's line.
    auto box = [&](LRESULT which) {
        const RECT rc = Rect();
        const int y = rc.top + GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        for (int x = rc.right - 1; x > rc.left; --x) {
            if (Hit(POINT{x, y}) == which) return POINT{x - 3, y};
        }
        return POINT{-1, -1};
    };
    const POINT minBox = box(HTMINBUTTON);
    ASSERT_GE(minBox.x, 0) << "no minimise box";
    ASSERT_GE(box(HTMAXBUTTON).x, 0) << "no maximise box";
    EXPECT_EQ(Hit(POINT{start.left + GetSystemMetrics(SM_CXFRAME) + 4,
                        start.top + GetSystemMetrics(SM_CXFRAME) + 6}),
              HTSYSMENU);

    // Maximised, the window covers the work area (a panel takes the bottom) exactly, with no
    // sizing border.
    const RECT work{0, 0, hb->ScreenSize().cx, hb->ScreenSize().cy - 30};
    hb->SetWorkArea(work);
    log.sizeKinds.clear();
    hb->Click(box(HTMAXBUTTON));
    Pump();
    EXPECT_TRUE(IsZoomed(win));
    const RECT zoomed = Rect();
    EXPECT_TRUE(EqualRect(&zoomed, &work));
    RECT client;
    GetClientRect(win, &client);
    EXPECT_EQ(client.right, work.right);
    ASSERT_FALSE(log.sizeKinds.empty());
    EXPECT_EQ(log.sizeKinds.back(), static_cast<WPARAM>(SIZE_MAXIMIZED));
    EXPECT_EQ(Hit(POINT{Rect().left, Rect().top + 100}), HTCLIENT) << "a maximised edge sizes";

    // The same box, now a restore box, brings the window back where it was.
    hb->Click(box(HTMAXBUTTON));
    Pump();
    EXPECT_FALSE(IsZoomed(win));
    const RECT back = Rect();
    EXPECT_TRUE(EqualRect(&start, &back));
    EXPECT_EQ(log.sizeKinds.back(), static_cast<WPARAM>(SIZE_RESTORED));

    hb->Click(minBox);
    Pump();
    EXPECT_TRUE(IsIconic(win));
}

TEST_F(FrameTest, DoubleClicksOnTheCaptionMaximiseAndRestoreAndOnTheIconClose) {
    // The class asks for no double clicks: the frame gets them all the same.
    const RECT start = Rect();
    const int f = GetSystemMetrics(SM_CXFRAME);
    const POINT caption{(start.left + start.right) / 2, start.top + f + 6};
    ASSERT_EQ(Hit(caption), HTCAPTION);
    hb->DoubleClick(caption);
    Pump();
    EXPECT_TRUE(IsZoomed(win));
    hb->DoubleClick(POINT{(Rect().left + Rect().right) / 2, Rect().top + f + 6});
    Pump();
    EXPECT_FALSE(IsZoomed(win));
    const RECT back = Rect();
    EXPECT_TRUE(EqualRect(&start, &back));

    const POINT icon{start.left + f + 4, start.top + f + 6};
    ASSERT_EQ(Hit(icon), HTSYSMENU);
    hb->DoubleClick(icon);
    Pump();
    EXPECT_FALSE(IsWindow(win));
}

TEST_F(FrameTest, TheCaptionShowsWhetherItsWindowIsActive) {
    // Right of the title, left of the boxes: the caption's gradient alone.
    auto shade = [&] {
        const RECT rc = Rect();
        const int y = rc.top + GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        int x = rc.right - 1;
        while (x > rc.left && Hit(POINT{x, y}) != HTMINBUTTON) --x;
        while (x > rc.left && Hit(POINT{x, y}) == HTMINBUTTON) --x;
        return hb->ScreenPixel(POINT{x - 6, y});
    };
    auto grey = [](COLORREF c) {
        return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c);
    };
    ASSERT_EQ(GetActiveWindow(), win);
    const COLORREF active = shade();
    EXPECT_FALSE(grey(active));
    SetActiveWindow(main);
    Pump();
    const COLORREF inactive = shade();
    EXPECT_TRUE(grey(inactive)) << std::hex << inactive;
    SetActiveWindow(win);
    Pump();
    EXPECT_EQ(shade(), active);

    // Another program takes the keyboard: still the program's active window, drawn inactive;
    // coming back draws it active again.
    hb->FocusElsewhere();
    Pump();
    EXPECT_EQ(GetActiveWindow(), win);
    EXPECT_EQ(shade(), inactive);
    hb->FocusBack(HandleToNumber(win));
    Pump();
    EXPECT_EQ(shade(), active);
}

TEST_F(FrameTest, TheSystemMenuListsWhatTheStylesAllow) {
    struct Case {
        const char* name;
        DWORD style;
        // Expected item ids in menu order; 0 stands for a separator, for which GetMenuItemID
        // returns 0.
        std::vector<UINT> ids;
    };
    // SC_SIZE appears only with the sizing border of WS_OVERLAPPEDWINDOW, while a minimise box
    // alone is enough to list restore, minimise and maximise together.
    const Case cases[] = {
        {"dialog frame", WS_POPUP | WS_CAPTION | WS_SYSMENU, {SC_MOVE, 0, SC_CLOSE}},
        {"overlapped window",
         WS_OVERLAPPEDWINDOW,
         {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}},
        {"minimise box only",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
         {SC_RESTORE, SC_MOVE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND h = CreateWindowEx(0, "Sizable", "m", c.style, 10, 10, 200, 120, nullptr, nullptr,
                                nullptr, nullptr);
        // FALSE asks for the window's own menu instead of resetting it; the menu belongs to the
        // window, so the ids are read before DestroyWindow.
        HMENU m = GetSystemMenu(h, FALSE);
        ASSERT_NE(m, nullptr);
        std::vector<UINT> ids;
        for (int i = 0; i < GetMenuItemCount(m); ++i) ids.push_back(GetMenuItemID(m, i));
        EXPECT_EQ(ids, c.ids);
        DestroyWindow(h);
    }
}

}  // namespace
}  // namespace desktoptest
