// SPDX-License-Identifier: MIT
// A colour picker in a framework parent window on a fresh headless screen, with a log of the
// notifications the parent received and helpers that drive the real input path.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <ombrex/picker/colour_drop_down.h>
#include <ombrex/picker/colour_picker.h>
#include <ombrex/platform/backend/headless.h>
#include <ombrex/win32.h>

namespace pickertest {

constexpr UINT kPickerId = 1023;

struct Report {
    UINT nMsg;
    COLORREF cr;
    LPARAM nId;
    bool operator==(const Report&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Report& r);

// The picker's parent: logs the five notifications and any click that reaches it.
class HostWnd : public CWnd {
public:
    std::vector<Report> arrReports;
    int nClicks = 0;
    std::function<void(UINT)> onReport;  // runs inside the notification

protected:
    LRESULT OnPicker(UINT msg, WPARAM wp, LPARAM lp);
    void OnPickerClicked() { ++nClicks; }
    DECLARE_MESSAGE_MAP()
};

class PickerTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;
    void Pump() { ombrex::PumpMessagesUntilIdle(); }

    // Makes the host at (x, y) on the screen and a picker at (px, py) in it.
    void Make(int x, int y, int px = 20, int py = 20, int cx = 120, int cy = 40);
    CColourDropDown* Popup() const { return picker->GetPopup(); }
    // Clicks the picker's field and returns the popup that opened.
    CColourDropDown* OpenByClick();
    POINT ScreenOfItem(int item) const;  // centre of a popup item on the screen
    void MoveTo(int item);
    void ClickItem(int item);
    void Key(unsigned vk);
    std::vector<UINT> Messages() const;  // the parent's notifications, in order

    ombrex::headless::HeadlessBackend* hb = nullptr;
    std::unique_ptr<HostWnd> host;
    std::unique_ptr<CColourPicker> picker;
};

// Opens a popup directly (no picker window) for layout and item tests; ends with the test.
CColourDropDown* OpenLoose(COLORREF cr, const char* def, const char* custom, int x = 100,
                           int y = 100);

}  // namespace pickertest
