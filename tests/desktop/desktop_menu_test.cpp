// SPDX-License-Identifier: MIT
// Popup menus and the system menu, driven by the mouse and the keyboard on the headless screen.

#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>
#include "tests/desktop/desktop_fixture.h"

namespace desktoptest {
namespace {

using HB = ombrex::headless::HeadlessBackend;

// Menu tests build a popup or extend the main window's system menu, then play input through Script
// while the menu's modal loop is running. The outcome is read either from the value TrackPopupMenu
// returns or from the messages that MainProc stored in Commands(). A script must be set before the
// call or Pump that runs the menu, and item rectangles are asked for inside the steps, when the
// menu is on the screen.
class MenuTest : public DesktopTest {
protected:
    // The tests address these items by position as well as by id: 0 is Open, 1 the greyed Save, 2
    // the separator, 3 Wrap lines and 4 Exit.
    HMENU MakeMenu() {
        HMENU m = CreatePopupMenu();
        AppendMenu(m, MF_STRING, 101, "&Open\tCtrl+O");
        AppendMenu(m, MF_STRING | MF_GRAYED, 102, "&Save");
        AppendMenu(m, MF_SEPARATOR, 0, nullptr);
        AppendMenu(m, MF_STRING | MF_CHECKED, 103, "&Wrap lines");
        AppendMenu(m, MF_STRING, 104, "E&xit");
        return m;
    }
    // With TPM_RETURNCMD the result is the chosen id, or 0 when the menu is dismissed, so no item
    // here may use id 0.
    UINT_PTR Track(HMENU m, UINT flags = TPM_RETURNCMD) {
        return static_cast<UINT_PTR>(TrackPopupMenu(m, flags, 200, 150, 0, main, nullptr));
    }
};

TEST_F(MenuTest, ItemsKeepTheirIdsTextsAndStates) {
    HMENU m = MakeMenu();
    EXPECT_EQ(GetMenuItemCount(m), 5);
    EXPECT_EQ(GetMenuItemID(m, 2), 0u);  // the separator
    char text[32];
    // The length counts the ampersand but not the terminating null: "&Wrap lines" is 11
    // characters.
    EXPECT_EQ(GetMenuString(m, 103, text, sizeof text, MF_BYCOMMAND), 11);
    EXPECT_STREQ(text, "&Wrap lines");
    // EnableMenuItem and CheckMenuItem return the state before the change, hence the old flags are
    // expected here.
    EXPECT_EQ(EnableMenuItem(m, 102, MF_ENABLED), static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(CheckMenuItem(m, 103, MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(m, 103, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_TRUE(DeleteMenu(m, 0, MF_BYPOSITION));
    // Deleting position 0 shifts the rest up, so Save (102) is now first.
    EXPECT_EQ(GetMenuItemID(m, 0), 102u);
    EXPECT_FALSE(AppendMenu(m, 0x0010 /* MF_POPUP */, 0, "sub"));
    EXPECT_TRUE(DestroyMenu(m));
    EXPECT_FALSE(IsMenu(m));
    EXPECT_EQ(GetMenuItemCount(m), -1);
    // No script is set, so tracking a destroyed menu has to fail without waiting for input.
    EXPECT_FALSE(TrackPopupMenu(m, TPM_RETURNCMD, 0, 0, 0, main, nullptr));
}

TEST_F(MenuTest, MouseChoosesAnItemAndSkipsGreyedOnes) {
    HMENU m = MakeMenu();
    Script({[&] { hb->MoveMouse(Centre(ItemRect(m, 3))); },
            [&] {
                // An open menu, for the documentation.
                hb->CaptureScreenPng("desktop_menu.png");
                hb->Click(Centre(ItemRect(m, 1)));  // greyed: the menu stays open
            },
            [&] { hb->Click(Centre(ItemRect(m, 2))); },  // the separator: nothing either
            [&] { hb->Click(Centre(ItemRect(m, 4))); }});
    // Only the last click may end the loop. If the click on Save had closed the menu, the result
    // would not be 104.
    EXPECT_EQ(Track(m), 104u);
    EXPECT_EQ(ombrex::GetTrackedMenuWindow(), nullptr);
    DestroyMenu(m);
}

TEST_F(MenuTest, ClickOutsideOrEscapeDismisses) {
    HMENU m = MakeMenu();
    // This point is outside both the menu, opened at (200,150), and the main window, which starts
    // at (100,100).
    Script({[&] { hb->Click(POINT{10, 10}); }});
    EXPECT_EQ(Track(m), 0u);
    Script({[&] { hb->PressKey(VK_ESCAPE); }});
    EXPECT_EQ(Track(m), 0u);
    DestroyMenu(m);
}

TEST_F(MenuTest, KeyboardWalksOverSeparatorsAndMnemonicsChoose) {
    struct Case {
        std::vector<unsigned> keys;
        UINT_PTR chosen;
    };
    const Case cases[] = {
        {{VK_DOWN, VK_RETURN}, 101},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 103},  // greyed Save is visited, the separator not
        {{VK_UP, VK_RETURN}, 104},                      // wraps to the last item
        {{VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},  // Enter on a greyed item does nothing
        {{'X'}, 104},
        {{'S'}, 0},  // a greyed item's mnemonic only highlights it (Escape follows)
    };
    HMENU m = MakeMenu();
    for (const Case& c : cases) {
        std::vector<std::function<void()>> steps;
        for (unsigned k : c.keys) steps.push_back([this, k] { hb->PressKey(k); });
        // The extra Escape ends the loop for keys that choose nothing, giving 0. After a
        // successful choice it stays unplayed, and the next Script call replaces it.
        steps.push_back([this] { hb->PressKey(VK_ESCAPE); });
        Script(steps);
        EXPECT_EQ(Track(m), c.chosen) << "keys starting " << c.keys[0];
    }
    DestroyMenu(m);
}

TEST_F(MenuTest, WithoutReturnCmdTheOwnerGetsWmCommand) {
    HMENU m = MakeMenu();
    Script({[&] { hb->Click(Centre(ItemRect(m, 0))); }});
    // Without TPM_RETURNCMD the return value reports only success. The id arrives in the low word
    // of WM_COMMAND, and Pump lets that message reach MainProc.
    EXPECT_TRUE(TrackPopupMenu(m, 0, 200, 150, 0, main, nullptr));
    Pump();
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back().msg, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(LOWORD(Commands().back().wp), 101);
    DestroyMenu(m);
}

TEST_F(MenuTest, MenuNearTheScreenEdgeOpensInward) {
    HMENU m = MakeMenu();
    RECT rc{};
    Script({[&] {
        // The popup exists only while it is tracked, so its rectangle is read before Escape closes
        // it.
        GetWindowRect(ombrex::GetTrackedMenuWindow(), &rc);
        hb->PressKey(VK_ESCAPE);
    }});
    TrackPopupMenu(m, TPM_RETURNCMD, 1275, 1020, 0, main, nullptr);
    EXPECT_LE(rc.right, 1280);
    EXPECT_LE(rc.bottom, 1020);
    // A menu wider than 60 pixels cannot fit to the right of x = 1275 on a 1280 pixel screen. This
    // check also fails if the step never filled the zeroed rectangle, which the two checks above
    // would accept.
    EXPECT_GT(rc.right - rc.left, 60);
    DestroyMenu(m);
}

class SystemMenuTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        sys = GetSystemMenu(main, FALSE);
        AppendMenu(sys, MF_SEPARATOR, 0, nullptr);
        // Windows uses the low four bits of a WM_SYSCOMMAND id internally, so an added id should
        // leave them zero, as 0x10 does.
        AppendMenu(sys, MF_STRING, 0x10, "&About Ombrex...");
    }
    HMENU sys = nullptr;
};

TEST_F(SystemMenuTest, HasMoveAndCloseAndKeepsAdditions) {
    EXPECT_EQ(GetSystemMenu(main, FALSE), sys);
    // Three standard entries plus the separator and the About item added in SetUp make five.
    ASSERT_EQ(GetMenuItemCount(sys), 5);
    EXPECT_EQ(GetMenuItemID(sys, 0), static_cast<UINT>(SC_MOVE));
    EXPECT_EQ(GetMenuItemID(sys, 2), static_cast<UINT>(SC_CLOSE));
    EXPECT_EQ(GetMenuItemID(sys, 4), 0x10u);
    // TRUE discards the customised menu and returns null. The handle in sys must not be used
    // afterwards, so the menu is fetched again and is back to three entries.
    EXPECT_EQ(GetSystemMenu(main, TRUE), nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(main, FALSE)), 3);
    HWND child =
        CreateWindowEx(0, "DesktopMain", "", WS_CHILD, 0, 0, 5, 5, main, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetSystemMenu(child, FALSE), nullptr);
}

TEST_F(SystemMenuTest, AltSpaceOpensItAndAnAddedItemReachesWmSysCommand) {
    hb->PressKey(VK_SPACE, HB::kAlt);
    // Pump handles the waiting Alt+Space and opens the menu, whose loop then takes these steps. Up
    // with nothing highlighted wraps to the last item, the added one.
    Script({[&] { hb->PressKey(VK_UP); }, [&] { hb->PressKey(VK_RETURN); }});
    Pump();
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back().msg, static_cast<UINT>(WM_SYSCOMMAND));
    EXPECT_EQ(Commands().back().wp, 0x10u);
    EXPECT_TRUE(IsWindow(main));
}

TEST_F(SystemMenuTest, RightClickOnTheCaptionOpensItAtThePointer) {
    const POINT at = CaptionPoint();
    hb->Click(at, ombrex::backend::MouseButton::Right);
    RECT menuRc{};
    Script({[&] {
        HWND popup = ombrex::GetTrackedMenuWindow();
        ASSERT_NE(popup, nullptr);
        GetWindowRect(popup, &menuRc);
        hb->Click(Centre(ItemRect(sys, 2)));  // Close
    }});
    Pump();
    EXPECT_EQ(menuRc.left, at.x);
    EXPECT_EQ(menuRc.top, at.y);
    EXPECT_FALSE(IsWindow(main));  // Close went through WM_SYSCOMMAND to WM_CLOSE
    ASSERT_FALSE(Commands().empty());
    // The mask drops the low four bits, which the system may set. The recorded list is static, so
    // it outlives the destroyed window.
    EXPECT_EQ(Commands().back().wp & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
}

TEST_F(SystemMenuTest, MoveFromTheKeyboard) {
    RECT before;
    GetWindowRect(main, &before);
    hb->PressKey(VK_SPACE, HB::kAlt);
    // M picks Move, each arrow shifts the window by 8 pixels and Enter ends the move, so one Right
    // and one Down give +8 on both axes.
    Script({[&] { hb->PressKey('M'); }, [&] { hb->PressKey(VK_RIGHT); },
            [&] { hb->PressKey(VK_DOWN); }, [&] { hb->PressKey(VK_RETURN); }});
    Pump();
    RECT after;
    GetWindowRect(main, &after);
    EXPECT_EQ(after.left, before.left + 8);
    EXPECT_EQ(after.top, before.top + 8);
}

}  // namespace
}  // namespace desktoptest
