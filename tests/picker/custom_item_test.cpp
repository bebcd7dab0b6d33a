// SPDX-License-Identifier: MIT
// The custom item: accepting it runs the colour dialog over the popup, modally.
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>
#include "tests/picker/picker_fixture.h"

namespace pickertest {
namespace {

// Follows the custom item from the popup into the modal colour dialog and back, for both cancel
// and OK. The key or click that opens the dialog does not return until the dialog ends, so each
// test first installs an idle script that answers it from inside the modal loop. The script
// records what it saw in flags, and the test checks these afterwards along with the parent's exact
// sequence of notifications.
constexpr COLORREF kTeal = 0x8E8E38;

class CustomItemTest : public PickerTest {
protected:
    // The base sets up the headless screen, so it must run before Make. Setting the colour from
    // code sends no report: the expected logs begin with the opening.
    void SetUp() override {
        PickerTest::SetUp();
        Make(100, 100);
        picker->SetChosenColour(kTeal);
    }
    void TearDown() override {
        // The script captures this fixture, so it is removed before the fixture's windows go.
        hb->SetIdleScript(nullptr);
        PickerTest::TearDown();
    }
    // Ends the dialog with key vk the first time the modal loop idles, after typing the red,
    // green and blue values when given; notes what it saw.
    void AnswerDialogWith(unsigned vk, const char* rgb[3] = nullptr) {
        // The script keeps the rgb pointer, not the strings, so the array must live until the
        // dialog has closed.
        hb->SetIdleScript([this, vk, rgb] {
            // The script can run on each idle; the flag keeps it from pressing the key twice.
            if (answered) return false;
            answered = true;
            HWND active = ::GetActiveWindow();
            // The active window must be a different one owned by the popup, which proves the
            // dialog is modal over it.
            sawDialog = Popup() && Popup()->IsDialogOpen() && active &&
                        active != Popup()->GetSafeHwnd() &&
                        ::GetWindow(active, GW_OWNER) == Popup()->GetSafeHwnd();
            popupAliveDuringDialog = Popup() != nullptr;
            if (rgb && active) {
                ::SetDlgItemText(active, IDC_COLOR_RED, rgb[0]);
                ::SetDlgItemText(active, IDC_COLOR_GREEN, rgb[1]);
                ::SetDlgItemText(active, IDC_COLOR_BLUE, rgb[2]);
            }
            hb->PressKey(vk);
            return true;
        });
    }
    bool answered = false, sawDialog = false, popupAliveDuringDialog = false;
};

TEST_F(CustomItemTest, CancelInTheDialogCancelsWithTheOpeningColour) {
    ASSERT_NE(OpenByClick(), nullptr);
    MoveTo(CColourDropDown::kCustomItem);
    AnswerDialogWith(VK_ESCAPE);
    Key(VK_RETURN);
    // The dialog has already ended by now, so the flags are final.
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(popupAliveDuringDialog);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(picker->GetChosenColour(), kTeal);
    // Closing is reported before cancelling, both with the opening colour.
    EXPECT_EQ(host->arrReports, (std::vector<Report>{{WM_PICKER_OPENED, kTeal, kPickerId},
                                                     {WM_PICKER_CHANGED, kTeal, kPickerId},
                                                     {WM_PICKER_CLOSED, kTeal, kPickerId},
                                                     {WM_PICKER_CANCELLED, kTeal, kPickerId}}));
}

TEST_F(CustomItemTest, OkInTheDialogAcceptsItsColour) {
    ASSERT_NE(OpenByClick(), nullptr);
    MoveTo(CColourDropDown::kCustomItem);
    // Three different values reveal swapped channels.
    static const char* rgb[3] = {"10", "20", "30"};
    AnswerDialogWith(VK_RETURN, rgb);
    hb->Click(ScreenOfItem(CColourDropDown::kCustomItem));
    Pump();
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(picker->GetChosenColour(), RGB(10, 20, 30));
    // Teal is reported until the dialog is answered; closing, acceptance and the final change then
    // carry the dialog's colour.
    EXPECT_EQ(host->arrReports,
              (std::vector<Report>{{WM_PICKER_OPENED, kTeal, kPickerId},
                                   {WM_PICKER_CHANGED, kTeal, kPickerId},
                                   {WM_PICKER_CLOSED, RGB(10, 20, 30), kPickerId},
                                   {WM_PICKER_ACCEPTED, RGB(10, 20, 30), kPickerId},
                                   {WM_PICKER_CHANGED, RGB(10, 20, 30), kPickerId}}));
    EXPECT_EQ(::GetCapture(), nullptr);
}

}  // namespace
}  // namespace pickertest
