// SPDX-License-Identifier: MIT
// Window icons and minimising: WM_SETICON and WM_GETICON with the class icon behind them,
// WM_QUERYDRAGICON, and ShowWindow or the system menu minimising a top-level window.
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>
#include "tests/desktop/desktop_fixture.h"

namespace desktoptest {
namespace {

// Sets icons by message and reads them back, then minimises and restores a window while watching
// its state, one screen pixel and its WM_SIZE messages. Icons made through Icon() are kept in
// icons_, from which TearDown destroys them. Get and Set wrap the two messages, and Get asks
// `main` unless it is given another window. The last test replaces the window procedure of `main`
// with one that logs sizes into the shared Commands list, which it empties before each case.
HICON MakeIcon() {
    HBITMAP colour = CreateBitmap(16, 16, 1, 32, nullptr);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO ii{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&ii);
    // CreateIconIndirect makes its own copies of both bitmaps, so these can go at once.
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

class WindowIconTest : public DesktopTest {
protected:
    void TearDown() override {
        // WM_SETICON does not pass ownership to the window, so the test has to destroy what it
        // made.
        for (HICON i : icons_) DestroyIcon(i);
        DesktopTest::TearDown();
    }
    // emplace_back returns the new element, so the handle is recorded and returned in one step.
    HICON Icon() { return icons_.emplace_back(MakeIcon()); }
    HICON Get(WPARAM which, HWND h = nullptr) {
        return reinterpret_cast<HICON>(SendMessage(h ? h : main, WM_GETICON, which, 0));
    }
    HICON Set(WPARAM which, HICON icon) {
        return reinterpret_cast<HICON>(
            SendMessage(main, WM_SETICON, which, reinterpret_cast<LPARAM>(icon)));
    }
    std::vector<HICON> icons_;
};

TEST_F(WindowIconTest, SetIconKeepsBigAndSmallApartAndReturnsThePrevious) {
    HICON big = Icon(), small = Icon(), other = Icon();
    ASSERT_TRUE(big && small && other);
    EXPECT_EQ(Get(ICON_BIG), nullptr);
    EXPECT_EQ(Set(ICON_BIG, big), nullptr);
    EXPECT_EQ(Get(ICON_SMALL2), big);  // the caption falls back to the big one
    // The previous value is that of the small slot alone: it was empty, even though the caption
    // was using the big icon.
    EXPECT_EQ(Set(ICON_SMALL, small), nullptr);
    EXPECT_EQ(Set(ICON_BIG, other), big);
    EXPECT_EQ(Get(ICON_BIG), other);
    EXPECT_EQ(Get(ICON_SMALL), small);
    EXPECT_EQ(Get(ICON_SMALL2), small);
    EXPECT_EQ(Set(7, big), nullptr);  // no such slot: nothing changes
    EXPECT_EQ(Get(ICON_BIG), other);
    EXPECT_EQ(Set(ICON_SMALL, nullptr), small);
    EXPECT_EQ(Get(ICON_SMALL), nullptr);
    // CWnd::SetIcon is the same message.
    CWnd* w = CWnd::FromHandle(main);
    // TRUE picks the big slot. It still holds `other`, which also shows that neither the unknown
    // slot nor clearing the small one touched it.
    EXPECT_EQ(w->SetIcon(big, TRUE), other);
    EXPECT_EQ(Get(ICON_BIG), big);
}

TEST_F(WindowIconTest, TheClassIconStandsInForAWindowWithoutOne) {
    HICON classIcon = Icon(), own = Icon();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "IconClass";
    wc.hIcon = classIcon;
    ASSERT_TRUE(RegisterClass(&wc));
    HWND h = CreateWindowEx(0, "IconClass", "Iconic", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10,
                            100, 80, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Get(ICON_BIG, h), nullptr);  // only what the program set
    EXPECT_EQ(Get(ICON_SMALL2, h), classIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(h, WM_QUERYDRAGICON, 0, 0)), classIcon);
    // GetClassLong returns 32 bits, so the number is turned back into a handle before the
    // comparison.
    EXPECT_EQ(NumberToHandle<HICON>(static_cast<std::uint32_t>(GetClassLong(h, GCL_HICON))),
              classIcon);
    SendMessage(h, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(own));
    // An icon set on the window wins over the class icon, and the big one serves for the small as
    // well.
    EXPECT_EQ(Get(ICON_SMALL2, h), own);
    // The window goes before TearDown destroys the icons it shows.
    DestroyWindow(h);
}

LRESULT CALLBACK SizeLogProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // For WM_SIZE, wp says what kind of change it was, which the test checks. Commands() is
    // reached through the class because a window procedure has no fixture object.
    if (msg == WM_SIZE) DesktopTest::Commands().push_back(Command{msg, wp});
    return DefWindowProc(h, msg, wp, lp);
}

TEST_F(WindowIconTest, MinimisingKeepsTheWindowVisibleButOffTheScreenUntilRestored) {
    // The new procedure hands on to DefWindowProc and not to the one it replaces, so from here
    // `main` logs nothing but WM_SIZE.
    SetWindowLongPtr(main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SizeLogProc));
    RECT wr;
    GetWindowRect(main, &wr);
    // Taken before minimising, while the window still has its normal rectangle. The point lies 20
    // pixels in from the lower left corner.
    const POINT inside{wr.left + 20, wr.bottom - 20};
    const COLORREF face = GetSysColor(COLOR_BTNFACE), desktop = GetSysColor(COLOR_DESKTOP);
    // If both colours were equal, the pixel checks could not tell the window from the desktop
    // behind it.
    ASSERT_NE(face, desktop);
    EXPECT_EQ(hb->ScreenPixel(inside), face);

    struct Case {
        const char* name;
        std::function<void()> minimise, restore;
    };
    const std::vector<Case> cases = {
        {"ShowWindow", [&] { ShowWindow(main, SW_MINIMIZE); },
         [&] { ShowWindow(main, SW_RESTORE); }},
        {"system commands", [&] { SendMessage(main, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
         [&] { SendMessage(main, WM_SYSCOMMAND, SC_RESTORE, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before leaves two entries, which would upset the counts below.
        Commands().clear();
        c.minimise();
        Pump();
        EXPECT_TRUE(IsIconic(main));
        // An iconic window keeps WS_VISIBLE, so it counts as visible although none of it is drawn
        // at its old place.
        EXPECT_TRUE(IsWindowVisible(main));
        EXPECT_EQ(hb->ScreenPixel(inside), desktop);
        ASSERT_EQ(Commands().size(), 1u);
        EXPECT_EQ(Commands()[0].wp, static_cast<WPARAM>(SIZE_MINIMIZED));
        c.minimise();  // already there: nothing more
        EXPECT_EQ(Commands().size(), 1u);
        c.restore();
        Pump();
        EXPECT_FALSE(IsIconic(main));
        EXPECT_EQ(hb->ScreenPixel(inside), face);
        // One entry for the minimise and one for the restore; had the repeated minimise sent a
        // size, there would be three.
        ASSERT_EQ(Commands().size(), 2u);
        EXPECT_EQ(Commands()[1].wp, static_cast<WPARAM>(SIZE_RESTORED));
    }
}

}  // namespace
}  // namespace desktoptest
