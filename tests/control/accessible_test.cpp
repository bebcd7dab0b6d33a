// SPDX-License-Identifier: MIT
// What assistive technology reads of a dialog through the window layer's seam: the standard
// controls' roles, names and states, a markup label's drawn text with its runs and links, link
// actions, and the events a bridge is told, on the headless screen with a recording bridge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <ombrex/control/markup_static.h>
#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/platform/shell/shell.h>
#include <ombrex/platform/window/accessible.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace ctltest {
namespace {

// Every event the layer reports, as (event, window, part).
class RecordingSink : public IAccessibleSink {
public:
    void OnAccessibleEvent(AccEvent e, HWND h, int part) override {
        events.emplace_back(e, h, part);
    }
    void Pump() override {}
    std::vector<std::tuple<AccEvent, HWND, int>> events;
};

RecordingSink g_sink;
// The layer asks for its bridge once, at the first window of the process.
const bool kRegistered =
    (RegisterAccessibleBridge([]() -> IAccessibleSink* { return &g_sink; }), true);

constexpr int kLabel = 301, kName = 302, kEdit = 303, kCheck = 304, kRadio = 305, kRateLabel = 306,
              kRate = 307, kThemeLabel = 308, kTheme = 309;

std::vector<WPARAM> g_commands;

INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM wp, LPARAM) {
    if (msg == WM_COMMAND) g_commands.push_back(wp);
    return msg == WM_INITDIALOG;
}

class Accessible : public ::testing::Test {
protected:
    void SetUp() override {
        ombrex::ResetWindowManager();
        hb = &ombrex::headless::InstallHeadless();
        ombrex::SetLaunchObserver([this](const std::vector<std::string>& argv) {
            launches.push_back(argv.empty() ? "" : argv.back());
            return true;
        });
        ombrex::DialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT;
        t.caption = "Settings";
        t.x = t.y = 20;
        t.cx = 220;
        t.cy = 120;
        t.fontFace = "MS Sans Serif";
        const DWORD kChild = WS_CHILD | WS_VISIBLE;
        t.items.push_back({"STATIC", "", kLabel, kChild | SS_LEFT | WS_TABSTOP, 0, 7, 7, 200, 30});
        t.items.push_back({"STATIC", "&Name:", kName, kChild | SS_LEFT, 0, 7, 45, 40, 10});
        t.items.push_back(
            {"EDIT", "Ann", kEdit, kChild | WS_TABSTOP | WS_BORDER, 0, 50, 45, 80, 12});
        t.items.push_back(
            {"BUTTON", "&Wrap", kCheck, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 65, 60, 10});
        t.items.push_back(
            {"BUTTON", "Left", kRadio, kChild | WS_TABSTOP | BS_AUTORADIOBUTTON, 0, 7, 80, 60, 10});
        t.items.push_back(
            {"BUTTON", "OK", IDOK, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 150, 95, 50, 14});
        // A hidden field with its hidden label, shown together for one choice.
        t.items.push_back({"STATIC", "Rate:", kRateLabel, WS_CHILD | SS_LEFT, 0, 100, 65, 30, 10});
        t.items.push_back({"EDIT", "", kRate, WS_CHILD | WS_TABSTOP, 0, 135, 65, 40, 12});
        t.items.push_back({"STATIC", "Theme:", kThemeLabel, kChild | SS_LEFT, 0, 100, 80, 30, 10});
        t.items.push_back(
            {"COMBOBOX", "", kTheme, kChild | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 135, 80, 60, 60});
        hDlg = CreateDialogIndirectParam(nullptr, &t, nullptr, DialogProc, 0);
        ASSERT_TRUE(hDlg);
        for (const char* item : {"Gold", "Metal"})
            SendMessage(Item(kTheme), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        ASSERT_TRUE(label.SubclassWindow(GetDlgItem(hDlg, kLabel)));
        label.SetWindowText("Plain <b>bold</b> <a href=\"t1\">One</a><br><a href=\"t2\">Two</a>");
        ombrex::PumpMessagesUntilIdle();
        g_sink.events.clear();
    }
    void TearDown() override {
        ombrex::SetLaunchObserver(nullptr);
        if (::IsWindow(label.m_hWnd)) label.DestroyWindow();
        ombrex::ResetWindowManager();
    }
    HWND Item(int id) const { return GetDlgItem(hDlg, id); }
    bool Saw(AccEvent e, HWND h, int part = 0) const {
        for (const auto& ev : g_sink.events)
            if (ev == std::make_tuple(e, h, part)) return true;
        return false;
    }

    ombrex::headless::HeadlessBackend* hb = nullptr;
    HWND hDlg = nullptr;
    CMarkupStatic label;
    std::vector<std::string> launches;
};

TEST_F(Accessible, StandardControlsPublishRoleNameStatesAndActions) {
    struct Case {
        HWND h;
        AccRole role;
        const char* name;
        std::uint32_t states;  // must all be there
        std::vector<std::string> actions;
    };
    const Case kCases[] = {
        {hDlg, AccRole::Dialog, "Settings", kAccEnabled | kAccShowing | kAccActive, {}},
        {Item(kName), AccRole::Label, "Name:", kAccShowing, {}},
        // An entry is named by the static text before it, without its mnemonic mark.
        {Item(kEdit), AccRole::Entry, "Name:", kAccEditable | kAccFocusable, {}},
        {Item(kRate), AccRole::Entry, "Rate:", kAccEditable, {}},
        {Item(kCheck), AccRole::CheckBox, "Wrap", kAccCheckable | kAccFocusable, {"toggle"}},
        {Item(kRadio), AccRole::RadioButton, "Left", kAccCheckable, {"press"}},
        {Item(IDOK), AccRole::PushButton, "OK", kAccDefault | kAccFocusable, {"press"}},
        {Item(kTheme), AccRole::ComboBox, "Theme:", kAccFocusable, {"open"}},
    };
    for (const Case& c : kCases) {
        const AccInfo info = DescribeAccessible(c.h);
        EXPECT_EQ(info.role, c.role) << c.name;
        EXPECT_EQ(info.name, c.name);
        EXPECT_EQ(info.states & c.states, c.states) << c.name;
        EXPECT_EQ(info.actions, c.actions) << c.name;
        RECT rc;
        GetWindowRect(c.h, &rc);
        EXPECT_TRUE(EqualRect(&rc, &info.screen)) << c.name;
    }
    EXPECT_EQ(AccessibleChildren(hDlg).size(), 10u);
}

TEST_F(Accessible, StateChangesAndFocusAreReported) {
    EXPECT_FALSE(DescribeAccessible(Item(kCheck)).states & kAccChecked);
    ASSERT_TRUE(DoAccessibleAction(Item(kCheck), 0, 0));
    ombrex::PumpMessagesUntilIdle();
    EXPECT_TRUE(DescribeAccessible(Item(kCheck)).states & kAccChecked);
    EXPECT_TRUE(Saw(AccEvent::StateChanged, Item(kCheck)));
    EnableWindow(Item(IDOK), FALSE);
    EXPECT_TRUE(Saw(AccEvent::StateChanged, Item(IDOK)));
    EXPECT_FALSE(DescribeAccessible(Item(IDOK)).states & (kAccEnabled | kAccFocusable));
    SetFocus(Item(kEdit));
    EXPECT_TRUE(Saw(AccEvent::Focus, Item(kEdit)));
    EXPECT_TRUE(DescribeAccessible(Item(kEdit)).states & kAccFocused);
    SetWindowText(Item(kName), "Full name:");
    EXPECT_TRUE(Saw(AccEvent::NameChanged, Item(kName)));
    EXPECT_EQ(DescribeAccessible(Item(kEdit)).name, "Full name:");
    // A list's choices are its parts; choosing one through its action is the user's choice.
    ASSERT_EQ(AccessiblePartCount(Item(kTheme)), 2);
    EXPECT_EQ(DescribeAccessible(Item(kTheme), 2).name, "Metal");
    g_commands.clear();
    ASSERT_TRUE(DoAccessibleAction(Item(kTheme), 2, 0));
    EXPECT_TRUE(DescribeAccessible(Item(kTheme), 2).states & kAccSelected);
    EXPECT_TRUE(Saw(AccEvent::StateChanged, Item(kTheme), 2));
    EXPECT_EQ(g_commands, std::vector<WPARAM>{MAKEWPARAM(kTheme, CBN_SELCHANGE)});
    DestroyWindow(Item(kRadio));
    EXPECT_TRUE(std::get<0>(g_sink.events.back()) == AccEvent::Destroyed);
}

TEST_F(Accessible, MarkupLabelReadsItsDrawnTextRunsAndLinks) {
    HWND h = label.m_hWnd;
    ASSERT_EQ(AccessiblePartCount(h), 2);
    AccText t;
    ASSERT_TRUE(GetAccessibleText(h, t));
    EXPECT_EQ(t.text, "Plain bold One\nTwo");
    EXPECT_EQ(DescribeAccessible(h).role, AccRole::Label);
    EXPECT_EQ(DescribeAccessible(h).name, t.text);
    // The bold word is a run of its own, between two runs in the body's weight.
    ASSERT_GE(t.runs.size(), 3u);
    EXPECT_FALSE(t.runs[0].bold);
    EXPECT_EQ(std::make_tuple(t.runs[1].start, t.runs[1].end, t.runs[1].bold),
              std::make_tuple(6, 10, true));
    ASSERT_EQ(t.links.size(), 2u);
    EXPECT_EQ(std::make_tuple(t.links[0].start, t.links[0].end, t.links[0].target, t.links[0].part),
              std::make_tuple(11, 14, std::string("t1"), 1));
    EXPECT_EQ(std::make_tuple(t.links[1].start, t.links[1].end, t.links[1].target),
              std::make_tuple(15, 18, std::string("t2")));
    const AccInfo link = DescribeAccessible(h, 2);
    EXPECT_EQ(link.role, AccRole::Link);
    EXPECT_EQ(link.name, "Two");
    EXPECT_EQ(link.actions, std::vector<std::string>{"activate"});
    RECT rc;
    GetWindowRect(h, &rc);
    EXPECT_TRUE(link.screen.left >= rc.left && link.screen.bottom <= rc.bottom &&
                link.screen.right > link.screen.left);
    // The action does what a click does.
    ASSERT_TRUE(DoAccessibleAction(h, 2, 0));
    EXPECT_EQ(launches, std::vector<std::string>{"t2"});
    EXPECT_FALSE(DoAccessibleAction(h, 3, 0));
    // New markup is news for the reader.
    label.SetWindowText("Gone");
    EXPECT_TRUE(Saw(AccEvent::PartsChanged, h));
    EXPECT_EQ(AccessiblePartCount(h), 0);
}

TEST_F(Accessible, KeyboardFocusOnALinkIsTheReadersFocus) {
    HWND h = label.m_hWnd;
    label.SetLinkKeyboard(TRUE);
    ASSERT_EQ(AccessiblePartCount(h), 2);  // the reader has asked before the focus comes
    SetFocus(Item(kTheme));
    g_sink.events.clear();
    // Tab from the last control wraps to the label, whose first link takes the focus.
    hb->PressKey(VK_TAB);
    ombrex::PumpMessagesUntilIdle();
    ASSERT_EQ(GetFocus(), h);
    EXPECT_TRUE(Saw(AccEvent::Focus, h, 1));
    EXPECT_TRUE(DescribeAccessible(h).states & kAccFocusedPart);
    EXPECT_TRUE(DescribeAccessible(h, 1).states & kAccFocused);
    hb->PressKey(VK_RIGHT);
    ombrex::PumpMessagesUntilIdle();
    EXPECT_TRUE(Saw(AccEvent::Focus, h, 2));
    EXPECT_FALSE(DescribeAccessible(h, 1).states & kAccFocused);
}

// What the reader saw of the open menu, from inside its loop.
std::vector<std::string> g_menuNames;
std::uint32_t g_checkedStates = 0;

// Run when the menu's loop waits for input: reads the menu and chooses its second item.
bool ChooseFromMenu() {
    HWND menu = ombrex::GetTrackedMenuWindow();
    if (!menu || !g_menuNames.empty()) return false;
    EXPECT_EQ(DescribeAccessible(menu).role, AccRole::Menu);
    for (int p = 1; p <= AccessiblePartCount(menu); ++p)
        g_menuNames.push_back(DescribeAccessible(menu, p).name);
    g_checkedStates = DescribeAccessible(menu, 2).states;
    EXPECT_FALSE(DoAccessibleAction(menu, 3, 0));  // greyed
    EXPECT_TRUE(DoAccessibleAction(menu, 2, 0));
    return true;
}

TEST_F(Accessible, MenuItemsAreChosenThroughTheirAction) {
    HMENU m = CreatePopupMenu();
    AppendMenu(m, MF_STRING, 41, "&Open\tCtrl+O");
    AppendMenu(m, MF_STRING | MF_CHECKED, 42, "&Wrap");
    AppendMenu(m, MF_STRING | MF_GRAYED, 43, "Print");
    g_menuNames.clear();
    hb->SetIdleScript(ChooseFromMenu);
    const BOOL chosen = TrackPopupMenu(m, TPM_RETURNCMD, 50, 50, 0, hDlg, nullptr);
    EXPECT_EQ(chosen, 42);
    EXPECT_EQ(g_menuNames, (std::vector<std::string>{"Open", "Wrap", "Print"}));
    EXPECT_TRUE(g_checkedStates & kAccChecked);
    hb->SetIdleScript(nullptr);
    DestroyMenu(m);
}

}  // namespace
}  // namespace ctltest
