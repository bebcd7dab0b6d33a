// SPDX-License-Identifier: MIT
// Dialogs built from templates in code: a modeless child dialog inside another (entered by Tab
// through WS_EX_CONTROLPARENT), dialog procedures, and the queue's order of posted messages,
// input and painting.
#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>
#include "tests/window/fixture.h"

using namespace wintest;

namespace {

// The tests build dialog templates in memory, create modeless dialogs from them or plain top-level
// windows, drive these with simulated keys and clicks, and compare focus, activation and message
// order. Dialogs report through the dialog procedure's list, plain windows through the fixture's
// Log(). Both logs only grow, so a test clears the one it reads before the step it judges. Input
// must be pumped before its effects show.
ombrex::DialogItemTemplate Item(const char* cls, const char* text, int id, DWORD style, int x,
                                int y, int cx, int cy) {
    ombrex::DialogItemTemplate it;
    it.className = cls;
    it.text = text;
    it.id = id;
    it.style = style | WS_CHILD | WS_VISIBLE;
    it.x = x;
    it.y = y;
    it.cx = cx;
    it.cy = cy;
    return it;
}

// Shared by the outer and the inner dialog, as both use the same procedure; an entry does not tell
// which of them it came from.
std::vector<std::pair<UINT, WPARAM>>& DlgLog() {
    static std::vector<std::pair<UINT, WPARAM>> log;
    return log;
}

// TRUE for WM_INITDIALOG lets the dialog manager put the focus on the first tab stop, here the
// edit with id 10. FALSE for the rest leaves them to the default handling.
INT_PTR CALLBACK LoggingDlgProc(HWND, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG || msg == WM_COMMAND) DlgLog().emplace_back(msg, wp);
    return msg == WM_INITDIALOG;
}

class ChildDialog : public WindowTest {};

TEST_F(ChildDialog, TabEntersAControlParentChildDialogAndComesBack) {
    ombrex::DialogTemplate outer;
    outer.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
    outer.cx = 200;
    outer.cy = 120;
    outer.caption = "Outer";
    outer.fontFace = "MS Sans Serif";
    outer.items.push_back(Item("EDIT", "", 10, WS_TABSTOP | WS_BORDER, 5, 5, 80, 12));
    outer.items.push_back(
        Item("BUTTON", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 100, 50, 14));
    DlgLog().clear();
    HWND dlg = CreateDialogIndirectParam(nullptr, &outer, nullptr, LoggingDlgProc, 0);
    ASSERT_TRUE(dlg);
    ASSERT_FALSE(DlgLog().empty());
    EXPECT_EQ(DlgLog()[0].first, static_cast<UINT>(WM_INITDIALOG));
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 10));

    ombrex::DialogTemplate inner;
    // DS_CONTROL is what gives the page WS_EX_CONTROLPARENT, checked below; without it Tab would
    // not step into the page's controls.
    inner.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    inner.x = 5;
    inner.y = 25;
    inner.cx = 150;
    inner.cy = 60;
    inner.fontFace = "MS Sans Serif";
    inner.items.push_back(Item("BUTTON", "&One", 21, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 5, 60, 10));
    inner.items.push_back(Item("BUTTON", "Two", 22, WS_TABSTOP | BS_AUTOCHECKBOX, 5, 20, 60, 10));
    HWND page = CreateDialogIndirectParam(nullptr, &inner, dlg, LoggingDlgProc, 0);
    ASSERT_TRUE(page);
    EXPECT_EQ(GetParent(page), dlg);
    EXPECT_TRUE(GetWindowLong(page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    ombrex::PumpMessagesUntilIdle();
    HWND edit = GetDlgItem(dlg, 10);
    SetFocus(edit);
    std::vector<HWND> order;
    // There are four tab stops in all: the edit, OK and the two check boxes. The fourth press
    // therefore wraps round to the edit.
    for (int i = 0; i < 4; ++i) {
        hb->PressKey(VK_TAB);
        ombrex::PumpMessagesUntilIdle();
        order.push_back(GetFocus());
    }
    // The child dialog came last, so its controls follow the outer ones.
    EXPECT_EQ(order, (std::vector<HWND>{GetDlgItem(dlg, IDOK), GetDlgItem(page, 21),
                                        GetDlgItem(page, 22), edit}));
    // Space in the child dialog's check box; Enter anywhere goes to the outer default button.
    SetFocus(GetDlgItem(page, 22));
    hb->PressKey(VK_SPACE);
    hb->PressKey(VK_RETURN);
    ombrex::PumpMessagesUntilIdle();
    EXPECT_EQ(IsDlgButtonChecked(page, 22), BST_CHECKED);
    std::vector<WPARAM> commands;
    for (auto& [m, wp] : DlgLog())
        if (m == WM_COMMAND) commands.push_back(wp);
    // Looked up by presence, not position, because the check box's own click is in the same log.
    EXPECT_NE(std::find(commands.begin(), commands.end(), MAKEWPARAM(IDOK, BN_CLICKED)),
              commands.end());
    DestroyWindow(dlg);
    EXPECT_FALSE(IsWindow(page));
}

TEST_F(ChildDialog, PostedMessagesComeBeforeInputAndPaintingComesLast) {
    HWND top = MakeTop(0, 0, 100, 100);
    ombrex::PumpMessagesUntilIdle();
    // Paint, click and post are queued in the reverse of the expected order, so the result can
    // come only from the queue's priorities, not from the order of arrival.
    InvalidateRect(top, nullptr, TRUE);
    hb->Click(POINT{10, 10});
    PostMessage(top, WM_USER + 5, 0, 0);
    Log().clear();
    ombrex::PumpMessagesUntilIdle();
    // A message without a name is shown as "0x" followed by its decimal number: WM_USER + 5 is
    // 1029, so "0x1029".
    EXPECT_EQ(Names(top, {WM_USER + 5, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT}),
              (std::vector<std::string>{"0x" + std::to_string(WM_USER + 5), "LBUTTONDOWN",
                                        "LBUTTONUP", "PAINT"}));
    // The message position is the pointer's when the message was taken from the queue.
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(10, 10)));
}

TEST_F(ChildDialog, ClickingAnotherWindowMovesActivation) {
    HWND a = MakeTop(0, 0, 100, 100);
    HWND b = MakeTop(200, 0, 100, 100);
    EXPECT_EQ(GetActiveWindow(), b);
    Log().clear();
    // This point lies in a alone, since b starts at x = 200. Window b was created last and so is
    // the active one until now.
    hb->Click(POINT{10, 10});
    ombrex::PumpMessagesUntilIdle();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(Names(b, {WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}),
              (std::vector<std::string>{"NCACTIVATE", "ACTIVATE", "KILLFOCUS"}));
    // The clicked window is asked with WM_MOUSEACTIVATE first, and gets the button press only once
    // it is active and has the focus.
    EXPECT_EQ(Names(a, {WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN}),
              (std::vector<std::string>{"MOUSEACTIVATE", "NCACTIVATE", "ACTIVATE", "SETFOCUS",
                                        "LBUTTONDOWN"}));
    EXPECT_EQ(GetWindow(a, GW_HWNDLAST), a);  // raised to the top of the z-order
}

}  // namespace
