// SPDX-License-Identifier: MIT
#include "tests/picker/picker_fixture.h"

#include <ostream>

namespace pickertest {

// Builds the picker's test window tree and turns test steps into mouse and keyboard input. SetUp
// installs the headless screen, Make creates the host and picker on it, and the helpers send input
// and then pump messages so that its effects are visible on return. What the picker reports
// travels through the host's message map into arrReports, which this operator prints when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Report& r) {
    return os << "{0x" << std::hex << r.nMsg << ", 0x" << r.cr << std::dec << ", " << r.nId << "}";
}

#define LOG_PICKER(msg) OMBREX_ON(msg, return self->OnPicker(msg, wp, lp);)
BEGIN_MESSAGE_MAP(HostWnd, CWnd)
LOG_PICKER(WM_PICKER_CHANGED)
LOG_PICKER(WM_PICKER_OPENED)
LOG_PICKER(WM_PICKER_CLOSED)
LOG_PICKER(WM_PICKER_ACCEPTED)
LOG_PICKER(WM_PICKER_CANCELLED)
ON_BN_CLICKED(kPickerId, OnPickerClicked)
END_MESSAGE_MAP()

LRESULT HostWnd::OnPicker(UINT msg, WPARAM wp, LPARAM lp) {
    // Logged before the callback runs, so onReport already finds its own notification in the list.
    // The colour arrives in wp and the picker's id in lp.
    arrReports.push_back(Report{msg, static_cast<COLORREF>(wp), lp});
    if (onReport) onReport(msg);
    return 0;
}

void PickerTest::SetUp() {
    ombrex::ResetWindowManager();
    hb = &ombrex::headless::InstallHeadless(1280, 1024);
}

void PickerTest::TearDown() {
    // The window manager is reset while both window objects still exist; then the child goes
    // before its parent.
    ombrex::ResetWindowManager();
    picker.reset();
    host.reset();
}

void PickerTest::Make(int x, int y, int px, int py, int cx, int cy) {
    host = std::make_unique<HostWnd>();
    // Windows takes a system colour plus one as a class background brush.
    LPCSTR cls = AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW),
                                     NumberToHandle<HBRUSH>(COLOR_BTNFACE + 1));
    // A failed assertion leaves just this function; the calling test goes on.
    ASSERT_TRUE(
        host->CreateEx(0, cls, "Host", WS_POPUP | WS_VISIBLE, x, y, 300, 200, nullptr, nullptr));
    picker = std::make_unique<CColourPicker>();
    ASSERT_TRUE(picker->Create("Colour", WS_VISIBLE | WS_TABSTOP, CRect(px, py, px + cx, py + cy),
                               host.get(), kPickerId));
    Pump();
}

CColourDropDown* PickerTest::OpenByClick() {
    RECT rc;
    picker->GetWindowRect(&rc);
    // Ten units from the left edge hits the field, clear of the arrow at the right.
    hb->Click(POINT{rc.left + 10, (rc.top + rc.bottom) / 2});
    Pump();
    return Popup();
}

POINT PickerTest::ScreenOfItem(int item) const {
    // Needs an open popup. The input helpers take screen coordinates, hence the conversion below.
    RECT rc{};
    EXPECT_TRUE(Popup()->GetItemRect(item, &rc)) << item;
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    Popup()->ClientToScreen(&pt);
    return pt;
}

void PickerTest::MoveTo(int item) {
    hb->MoveMouse(ScreenOfItem(item));
    Pump();
}

void PickerTest::ClickItem(int item) {
    hb->Click(ScreenOfItem(item));
    Pump();
}

void PickerTest::Key(unsigned vk) {
    hb->PressKey(vk);
    Pump();
}

std::vector<UINT> PickerTest::Messages() const {
    std::vector<UINT> out;
    for (const Report& r : host->arrReports) out.push_back(r.nMsg);
    return out;
}

CColourDropDown* OpenLoose(COLORREF cr, const char* def, const char* custom, int x, int y) {
    return CColourDropDown::Open(x, y, cr, nullptr, def, custom);
}

}  // namespace pickertest
