// SPDX-License-Identifier: MIT
// The test dialog from its resource script, driven by mouse and keyboard through the headless
// screen: tabbing, radio groups, typing, the combo's list, an owner-drawn button, data exchange
// both ways, modal loops, Enter, Escape and the close box.
#include "tests/window/fixture.h"
#include "tests/window/test_dialog.h"

#include <ombrex/win32.h>

using namespace wintest;
using H = ombrex::headless::HeadlessBackend;

namespace {

class Dialog : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_TEST));
        ShowWindow(dlg.m_hWnd, SW_SHOW);
        Pump();
    }
    HWND Item(int id) { return ::GetDlgItem(dlg.m_hWnd, id); }
    POINT Centre(int id) {
        RECT r;
        GetWindowRect(Item(id), &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    std::string Text(int id) {
        char buf[256];
        GetWindowText(Item(id), buf, sizeof buf);
        return buf;
    }
    void Key(unsigned vk, unsigned mods = H::kNone) {
        hb->PressKey(vk, mods);
        Pump();
    }
    CTestDialog dlg;
};

TEST_F(Dialog, BuildsEveryControlInDialogUnitsOfItsFont) {
    ASSERT_TRUE(dlg.initialised);
    // Base units come from the template font, and positions follow them.
    LOGFONT lf{};
    GetObject(dlg.GetFont(), sizeof lf, &lf);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
    const ombrex::DialogFontUnits units = ombrex::DialogUnitsOfFont(dlg.GetFont());
    RECT r{50, 32, 50 + 134, 32 + 12};
    dlg.MapDialogRect(&r);
    EXPECT_EQ(r.left, units.X(50));
    EXPECT_EQ(r.bottom, units.Y(32) + units.Y(12));
    RECT name;
    GetWindowRect(Item(IDC_NAME), &name);
    dlg.ScreenToClient(&name);
    EXPECT_EQ(name.left, r.left);
    EXPECT_EQ(name.top, r.top);
    EXPECT_EQ(name.right, r.right);
    RECT client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.right, units.X(260));
    for (int id : {IDC_ICON, IDC_NAME, IDC_AGE, IDC_NOTES, IDC_SMALL, IDC_BOLD, IDC_COLOUR,
                   IDC_SWATCH, IDC_ZOOM, IDC_CENTRE, IDC_CLICKME, IDOK, IDCANCEL}) {
        EXPECT_TRUE(IsWindowVisible(Item(id))) << id;
    }
    // Data went to the controls on WM_INITDIALOG.
    EXPECT_EQ(Text(IDC_NAME), "Ada");
    EXPECT_EQ(Text(IDC_AGE), "36");
    EXPECT_EQ(IsDlgButtonChecked(dlg.m_hWnd, IDC_MEDIUM), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dlg.m_hWnd, IDC_ITALIC), BST_CHECKED);
    EXPECT_EQ(Text(IDC_COLOUR), "Red");
    EXPECT_GT(dlg.m_swatch.drawCount, 0);  // the owner-drawn button painted through WM_DRAWITEM
    // The icon static took its icon's size.
    RECT icon;
    GetClientRect(Item(IDC_ICON), &icon);
    EXPECT_EQ(icon.right, 32);
    std::string path = ::testing::TempDir() + "test_dialog.png";
    EXPECT_TRUE(ombrex::CaptureWindowPng(dlg.m_hWnd, path));
}

TEST_F(Dialog, TabWalksTheTabStopsAndArrowsStayInTheRadioGroup) {
    EXPECT_EQ(GetFocus(), Item(IDC_NAME));
    EXPECT_EQ(SendMessage(Item(IDC_NAME), EM_GETSEL, 0, 0),
              MAKELONG(0, 3));  // Tab and first focus select all
    // Tab reaches the radio group at its checked button, then the check boxes.
    std::vector<int> order;
    for (int i = 0; i < 13; ++i) {
        Key(VK_TAB);
        order.push_back(GetDlgCtrlID(GetFocus()));
    }
    EXPECT_EQ(order, (std::vector<int>{IDC_AGE, IDC_LEVEL, IDC_NOTES, IDC_READONLY, IDC_MEDIUM,
                                       IDC_BOLD, IDC_ITALIC, IDC_COLOUR, IDC_SWATCH, IDC_ZOOM,
                                       IDC_CLICKME, IDOK, IDCANCEL}));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Item(IDC_NAME));
    Key(VK_TAB, H::kShift);
    EXPECT_EQ(GetFocus(), Item(IDCANCEL));
    // Arrows move and choose within the group, wrapping at its ends.
    SetFocus(Item(IDC_MEDIUM));
    Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), Item(IDC_LARGE));
    EXPECT_EQ(IsDlgButtonChecked(dlg.m_hWnd, IDC_LARGE), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dlg.m_hWnd, IDC_MEDIUM), BST_UNCHECKED);
    Key(VK_DOWN);
    EXPECT_EQ(GetFocus(), Item(IDC_SMALL));
    Key(VK_UP);
    EXPECT_EQ(GetFocus(), Item(IDC_LARGE));
    // The group's tab stop follows the checked button.
    SetFocus(Item(IDC_READONLY));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Item(IDC_LARGE));
    // Space toggles a check box; a mnemonic focuses and clicks.
    Key(VK_TAB);
    Key(VK_SPACE);
    EXPECT_EQ(IsDlgButtonChecked(dlg.m_hWnd, IDC_BOLD), BST_CHECKED);
    Key('I', H::kAlt);
    EXPECT_EQ(GetFocus(), Item(IDC_ITALIC));
    EXPECT_EQ(IsDlgButtonChecked(dlg.m_hWnd, IDC_ITALIC), BST_UNCHECKED);
    Key('N', H::kAlt);
    EXPECT_EQ(GetFocus(), Item(IDC_NAME));
}

TEST_F(Dialog, KeyboardCuesShowOnceTheKeyboardIsUsed) {
    auto cues = [](HWND h) { return static_cast<UINT>(SendMessage(h, WM_QUERYUISTATE, 0, 0)); };
    const UINT kHidden = UISF_HIDEFOCUS | UISF_HIDEACCEL;
    // Opened without the keyboard: the dialog and every control hide both cues.
    for (HWND h : {dlg.m_hWnd, Item(IDC_NAME), Item(IDOK)}) EXPECT_EQ(cues(h), kHidden);
    hb->Click(Centre(IDC_AGE));
    Pump();
    EXPECT_EQ(cues(Item(IDOK)), kHidden);
    // Moving by keyboard shows the focus cue everywhere; Alt shows the mnemonics too.
    Key(VK_TAB);
    for (HWND h : {dlg.m_hWnd, Item(IDC_NAME), Item(IDOK)}) EXPECT_EQ(cues(h), UISF_HIDEACCEL);
    Key(VK_MENU);
    EXPECT_EQ(cues(Item(IDOK)), 0u);
    // A control asks its top-level window, which hands the change to the whole tree; a control
    // made later starts with its parent's state.
    SendMessage(Item(IDC_NAME), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
    for (HWND h : {dlg.m_hWnd, Item(IDC_AGE), Item(IDOK)}) EXPECT_EQ(cues(h), UISF_HIDEFOCUS);
    HWND late = CreateWindowEx(0, "Button", "late", WS_CHILD, 0, 0, 10, 10, dlg.m_hWnd, nullptr,
                               nullptr, nullptr);
    EXPECT_EQ(cues(late), UISF_HIDEFOCUS);
    // A dialog opened right after keyboard input shows its cues from the start.
    Key(VK_TAB);
    CTestDialog second;
    ASSERT_TRUE(second.Create(IDD_TEST));
    EXPECT_EQ(cues(second.m_hWnd), 0u);
    EXPECT_EQ(cues(::GetDlgItem(second.m_hWnd, IDOK)), 0u);
    second.DestroyWindow();
}

TEST_F(Dialog, TypingGoesIntoEditsAndDigitsOnlyRefusesLetters) {
    hb->Click(Centre(IDC_AGE));
    Pump();
    EXPECT_EQ(GetFocus(), Item(IDC_AGE));
    Key('A', H::kCtrl);
    hb->TypeText("4x2!");
    Pump();
    EXPECT_EQ(Text(IDC_AGE), "42");
    int before = dlg.nameChanges;
    Key(VK_TAB, H::kShift);  // back to the name: Tab selects all of it
    EXPECT_EQ(GetFocus(), Item(IDC_NAME));
    hb->TypeText("Grace");
    Pump();
    EXPECT_EQ(Text(IDC_NAME), "Grace");
    EXPECT_EQ(dlg.nameChanges - before, 5);  // EN_CHANGE for every change
    // The read-only edit takes the focus but not the typing.
    hb->Click(Centre(IDC_READONLY));
    hb->TypeText("zz");
    Pump();
    EXPECT_EQ(Text(IDC_READONLY), "Read only text");
    // The multi-line edit takes Enter as a new line.
    hb->Click(Centre(IDC_NOTES));
    hb->TypeText("one\ntwo");
    Pump();
    EXPECT_EQ(Text(IDC_NOTES), "one\r\ntwo");
    EXPECT_EQ(SendMessage(Item(IDC_NOTES), EM_GETLINECOUNT, 0, 0), 2);
}

TEST_F(Dialog, ComboChoosesByMouseAndByKeyboard) {
    HWND combo = Item(IDC_COLOUR);
    hb->Click(Centre(IDC_COLOUR));
    Pump();
    ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(GetFocus(), combo);
    // The list drops below the field, in a popup of its own holding the capture.
    HWND list = GetCapture();
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list, combo);
    RECT lr, cr;
    GetWindowRect(list, &lr);
    GetWindowRect(combo, &cr);
    EXPECT_EQ(lr.top, cr.bottom);
    int ih = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
    std::string shot = ::testing::TempDir() + "combo_open.png";
    hb->CaptureScreenPng(shot);
    hb->Click(POINT{lr.left + 10, lr.top + 1 + 2 * ih + ih / 2});  // "Blue"
    Pump();
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(IDC_COLOUR), "Blue");
    EXPECT_EQ(dlg.colourChanges, 1);
    EXPECT_EQ(dlg.colourOks, 1);
    EXPECT_EQ(dlg.m_swatch.colour, RGB(0, 0, 255));
    // Keyboard: arrows on the closed field, F4 and Alt+Down open, Enter chooses, Escape cancels.
    Key(VK_DOWN);
    EXPECT_EQ(Text(IDC_COLOUR), "Yellow");
    Key(VK_F4);
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    Key(VK_UP);
    Key(VK_RETURN);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Text(IDC_COLOUR), "Blue");
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));  // Enter closed the list, not the dialog
    Key(VK_DOWN, H::kAlt);
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    Key(VK_HOME);
    EXPECT_EQ(Text(IDC_COLOUR), "Red");
    Key(VK_ESCAPE);
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Text(IDC_COLOUR), "Blue");
    EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
    // A letter jumps to the first entry it begins.
    hb->TypeText("g");
    Pump();
    EXPECT_EQ(Text(IDC_COLOUR), "Green");
    // A click outside the open list closes it without choosing.
    Key(VK_F4);
    hb->Click(Centre(IDC_NAME));
    Pump();
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(Text(IDC_COLOUR), "Green");
}

TEST_F(Dialog, OwnerDrawnButtonDrawsAndHandlesItsReflectedClick) {
    int draws = dlg.m_swatch.drawCount;
    hb->MouseDown(Centre(IDC_SWATCH));
    Pump();
    EXPECT_GT(dlg.m_swatch.drawCount, draws);
    EXPECT_TRUE(dlg.m_swatch.lastState & ODS_SELECTED);
    EXPECT_TRUE(dlg.m_swatch.lastState & ODS_FOCUS);
    hb->MouseUp(Centre(IDC_SWATCH));
    Pump();
    EXPECT_FALSE(dlg.m_swatch.lastState & ODS_SELECTED);
    EXPECT_EQ(dlg.m_swatch.clicks, 1);
    Key(VK_SPACE);
    EXPECT_EQ(dlg.m_swatch.clicks, 2);
    // Pressing and leaving before release is no click.
    hb->MouseDown(Centre(IDC_SWATCH));
    hb->MouseUp(Centre(IDC_NAME));
    Pump();
    EXPECT_EQ(dlg.m_swatch.clicks, 2);
}

TEST_F(Dialog, DataExchangeMovesValuesBothWays) {
    dlg.m_name = "Linus";
    dlg.m_age = 12;
    dlg.m_size = 2;
    dlg.m_bold = 1;
    dlg.m_colour = 3;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(Text(IDC_NAME), "Linus");
    EXPECT_EQ(Text(IDC_AGE), "12");
    EXPECT_EQ(IsDlgButtonChecked(dlg.m_hWnd, IDC_LARGE), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dlg.m_hWnd, IDC_MEDIUM), BST_UNCHECKED);
    EXPECT_EQ(Text(IDC_COLOUR), "Yellow");
    // Now the user changes things, and the members follow.
    hb->Click(Centre(IDC_SMALL));
    hb->Click(Centre(IDC_BOLD));
    hb->Click(Centre(IDC_NAME));
    Pump();
    Key('A', H::kCtrl);
    hb->TypeText("Grace");
    Pump();
    SetFocus(Item(IDC_COLOUR));
    Key(VK_UP);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_name, "Grace");
    EXPECT_EQ(dlg.m_size, 0);
    EXPECT_EQ(dlg.m_bold, 0);
    EXPECT_EQ(dlg.m_colour, 2);
    EXPECT_EQ(dlg.m_age, 12);
    // Values that do not convert fail the exchange: a message box says which field needs
    // what, and the focus goes to that field.
    struct Case {
        int id;
        const char* text;
        const char* says;
    };
    for (Case c : {Case{IDC_AGE, "", "Age: enter a whole number."},
                   Case{IDC_AGE, "99999999999", "Age: enter a whole number."},
                   Case{IDC_LEVEL, "300", "Level: enter a whole number from 0 to 255."},
                   Case{IDC_LEVEL, "-1", "Level: enter a whole number from 0 to 255."},
                   Case{IDC_LEVEL, "7x", "Level: enter a whole number from 0 to 255."}}) {
        SCOPED_TRACE(c.text);
        SetDlgItemText(dlg.m_hWnd, IDC_AGE, "12");
        SetDlgItemText(dlg.m_hWnd, IDC_LEVEL, "7");
        SetDlgItemText(dlg.m_hWnd, c.id, c.text);
        SetFocus(Item(IDC_NAME));
        std::string said;
        hb->SetIdleScript([&] {
            hb->SetIdleScript(nullptr);
            HWND box = GetActiveWindow();
            if (box == dlg.m_hWnd) return false;
            char text[128] = {};
            GetDlgItemText(box, 0xFFFF, text, sizeof text);
            said = text;
            hb->PressKey(VK_RETURN);
            return true;
        });
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        EXPECT_EQ(said, c.says);
        EXPECT_EQ(GetFocus(), Item(c.id));
    }
    SetDlgItemText(dlg.m_hWnd, IDC_LEVEL, "255");
    SetDlgItemText(dlg.m_hWnd, IDC_AGE, "12");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_level, 255);
}

TEST_F(Dialog, EnterGoesToTheDefaultButtonOrTheFocusedOne) {
    int clicks = dlg.clickMe;
    SetFocus(Item(IDC_CLICKME));
    Key(VK_RETURN);
    EXPECT_EQ(dlg.clickMe, clicks + 1);
    EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
    SetFocus(Item(IDC_NAME));
    Key(VK_RETURN);  // the default button: OK, which ends the dialog
    EXPECT_FALSE(IsWindowVisible(dlg.m_hWnd));
}

TEST_F(Dialog, ScrollBarControlTellsItsParent) {
    RECT r;
    GetWindowRect(Item(IDC_ZOOM), &r);
    hb->Click(POINT{r.right - 4, (r.top + r.bottom) / 2});
    Pump();
    EXPECT_EQ(dlg.m_zoom.GetScrollPos(), 6);
    hb->Click(POINT{r.left + 4, (r.top + r.bottom) / 2});
    hb->Click(POINT{r.left + 4, (r.top + r.bottom) / 2});
    Pump();
    EXPECT_EQ(dlg.m_zoom.GetScrollPos(), 4);
    EXPECT_EQ(GetFocus(), Item(IDC_ZOOM));
    Key(VK_END);
    EXPECT_EQ(dlg.m_zoom.GetScrollPos(), 10);
}

class Modal : public WindowTest {};

TEST_F(Modal, DoModalRunsUntilOkAndDisablesTheOwner) {
    HWND owner = MakeTop(0, 0, 400, 300, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    CWnd* ownerWnd = CWnd::FromHandle(owner);
    CTestDialog dlg(ownerWnd);
    // The user's input waits in the queue until the dialog's own loop reads it.
    hb->TypeText("\tx5");  // Tab selects all of Age; the letter is refused, the digit replaces
    bool ownerDisabled = false;
    hb->SetIdleScript([&] {
        if (!dlg.m_hWnd) return false;
        hb->SetIdleScript(nullptr);
        ownerDisabled = !IsWindowEnabled(owner);
        POINT ok;
        RECT r;
        GetWindowRect(::GetDlgItem(dlg.m_hWnd, IDOK), &r);
        ok = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        hb->Click(ok);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_age, 5);
    EXPECT_EQ(dlg.m_name, "Ada");
}

TEST_F(Modal, ADialogOfAPopupDisablesTheWholeTopLevelWindow) {
    HWND top = MakeTop(0, 0, 400, 300, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    HWND popup = CreateWindowEx(0, kLogClass, "", WS_POPUP | WS_VISIBLE, 10, 40, 100, 80, top,
                                nullptr, nullptr, nullptr);
    ASSERT_TRUE(popup);
    CTestDialog dlg(CWnd::FromHandle(popup));
    bool topDisabled = false, popupDisabled = false;
    hb->SetIdleScript([&] {
        if (!dlg.m_hWnd) return false;
        hb->SetIdleScript(nullptr);
        topDisabled = !IsWindowEnabled(top);
        popupDisabled = !IsWindowEnabled(popup);
        hb->PressKey(VK_ESCAPE);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(topDisabled);
    EXPECT_TRUE(popupDisabled);
    EXPECT_TRUE(IsWindowEnabled(top));
    EXPECT_TRUE(IsWindowEnabled(popup));
}

TEST_F(Modal, EscapeAndTheCloseBoxCancel) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        CTestDialog dlg;
        dlg.m_name = "keep";
        hb->SetIdleScript([&] {
            hb->SetIdleScript(nullptr);
            if (way == 0) {
                hb->TypeText("zz");
                hb->PressKey(VK_ESCAPE);
            } else {
                RECT r;
                GetWindowRect(dlg.m_hWnd, &r);
                hb->Click(POINT{r.right - 3 - 8, r.top + 3 + 8});
            }
            return true;
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_name, "keep");
    }
}

TEST_F(Modal, InputRunningOutEndsTheLoopInsteadOfHanging) {
    CTestDialog dlg;
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

}  // namespace

namespace {

TEST_F(Dialog, DisabledAndFocusedControlsKeepTheClassicLook) {
    for (int id : {IDC_AGE, IDC_LARGE, IDC_ITALIC, IDC_COLOUR, IDC_CLICKME, IDC_CENTRE, IDC_ZOOM}) {
        EnableWindow(Item(id), FALSE);
    }
    SetFocus(Item(IDC_BOLD));
    hb->TypeText("Some notes");
    SetFocus(Item(IDC_NOTES));
    hb->TypeText("first line\nsecond line\nthird\nfourth\nfifth");
    Pump();
    hb->MouseDown(Centre(IDOK));
    Pump();
    EXPECT_TRUE(SendMessage(Item(IDOK), BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(
        ombrex::CaptureWindowPng(dlg.m_hWnd, ::testing::TempDir() + "test_dialog_states.png"));
    // Disabled controls take neither clicks nor the focus from Tab.
    hb->MouseUp(POINT{0, 0});
    hb->Click(Centre(IDC_CLICKME));
    Pump();
    EXPECT_EQ(dlg.clickMe, 0);
    SetFocus(Item(IDC_NAME));
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), Item(IDC_LEVEL));
}

}  // namespace

#include <ombrex/platform/base/handle_table.h>

namespace {

class Lifetime : public WindowTest {};

TEST_F(Lifetime, ADialogLeavesNoHandlesBehind) {
    auto cycle = [&] {
        CTestDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_TEST));
        ShowWindow(dlg.m_hWnd, SW_SHOW);
        hb->Click(POINT{100, 100});
        hb->TypeText("abc\t\t");
        ombrex::PumpMessagesUntilIdle();
        HWND combo = ::GetDlgItem(dlg.m_hWnd, IDC_COLOUR);
        SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
        ombrex::PumpMessagesUntilIdle();
        dlg.DestroyWindow();
        ombrex::PumpMessagesUntilIdle();
    };
    cycle();  // shared objects (stock cursors, caption font, realised fonts) settle first
    std::size_t before = ombrex::base::LiveCount();
    cycle();
    cycle();
    EXPECT_EQ(ombrex::base::LiveCount(), before);
}

}  // namespace
