// SPDX-License-Identifier: MIT
#include "tests/demo/demo_fixture.h"

#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace demotest {

// Runs the demo dialog on a headless screen and drives it with simulated mouse, keyboard and
// clock. The screen and a fresh window manager must be in place before the dialog is created, and
// teardown goes the other way round. The input helpers pump messages before they return, so a test
// can check the result at once. The text helpers read back what the dialog shows and build the
// info markup that tests compare with.
void DemoTest::SetUp() {
    screen = &ombrex::headless::InstallHeadless(1280, 1024);
    ombrex::ResetWindowManager();
    dlg = std::make_unique<CDemoDialog>();
    ASSERT_TRUE(dlg->Create(IDD_DEMO_DIALOG));
    Pump();
}

void DemoTest::TearDown() {
    // The window goes before the object that handles its messages. The checks cover a SetUp that
    // stopped before there was a window.
    if (dlg && dlg->m_hWnd) dlg->DestroyWindow();
    dlg.reset();
    ombrex::ResetWindowManager();
}

void DemoTest::Pump() {
    ombrex::PumpMessagesUntilIdle();
}

void DemoTest::Click(HWND hwnd) {
    // An assertion here leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(hwnd, nullptr);
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    screen->Click({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    Pump();
}

void DemoTest::TypeInto(HWND hwnd, const std::string& text) {
    Click(hwnd);
    ::SendMessage(hwnd, EM_SETSEL, 0, -1);
    // Typed over the selection: an edit emptied on the way is a number the page's data
    // exchange refuses, with a message box.
    if (text.empty())
        screen->PressKey(VK_DELETE);
    else
        screen->TypeText(text);
    Pump();
}

void DemoTest::ChooseItem(HWND combo, int index) {
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessage(::GetParent(combo), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELENDOK),
                  reinterpret_cast<LPARAM>(combo));
    Pump();
}

void DemoTest::Wait(int ms) {
    // Small steps with a pump after each let every timer tick be handled in turn. Wait(25)
    // advances by 10, 10 and 5.
    for (int i = 0; i < ms; i += 10) {
        screen->AdvanceClock(std::min(10, ms - i));
        Pump();
    }
}

std::string DemoTest::Text(HWND hwnd) const {
    char buf[1024] = {};
    ::GetWindowText(hwnd, buf, sizeof buf);
    return buf;
}

std::string DemoTest::InfoBody() const {
    const std::string s = dlg->ctrlInfo.GetMarkup();
    const std::string head = "<font face=Verdana size=90%>", tail = "</font>";
    // The length check keeps head and tail from overlapping and the subtraction below from
    // wrapping round.
    if (s.rfind(head, 0) != 0 || s.size() < head.size() + tail.size() ||
        s.compare(s.size() - tail.size(), tail.size(), tail) != 0)
        return "not wrapped: " + s;
    return s.substr(head.size(), s.size() - head.size() - tail.size());
}

void DemoTest::PickColour(CColourPicker& picker, COLORREF cr) {
    // Stores the colour and then sends the parent the notice itself, without opening the popup.
    picker.SetChosenColour(cr);
    ::SendMessage(::GetParent(picker.m_hWnd), WM_PICKER_ACCEPTED, cr,
                  ::GetDlgCtrlID(picker.m_hWnd));
    Pump();
}

bool DemoTest::StopAnimationTimer() {
    // Asking also stops the timer: a second call in a row answers false.
    return ::KillTimer(dlg->ctrlDemo.m_hWnd, 260) != FALSE;
}

std::string Info(const std::string& sSignature, const std::string& sExample) {
    // Both arguments go in as they are, so they may hold markup such as "<br>".
    return "<font color=red>" + sSignature +
           "</font><br><hr color=blue width=280><br><span class=cpp-comment>For example:<br><t>" +
           sExample + "</span>";
}

}  // namespace demotest
