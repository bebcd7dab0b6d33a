// SPDX-License-Identifier: MIT
// What the open popup shows: the chosen and the hot cell, swatches, and a picture of it.
#include "tests/picker/picker_fixture.h"

namespace pickertest {
namespace {

class PopupPaintTest : public PickerTest {
protected:
    COLORREF Pixel(int x, int y) const {
        return ombrex::GetWindowPixel(Popup()->GetSafeHwnd(), x, y);
    }
    CRect Cell(int item) const {
        RECT rc;
        Popup()->GetItemRect(item, &rc);
        return rc;
    }
    static COLORREF Sys(int i) { return GetSysColor(i); }
};

TEST_F(PopupPaintTest, ChosenAndHotCells) {
    Make(100, 100);
    picker->SetChosenColour(kPickerColours[16].crColour);  // "Red"
    ASSERT_NE(OpenByClick(), nullptr);
    MoveTo(25);  // "Gold" hot
    Pump();
    const CRect chosen = Cell(16), hot = Cell(25), plain = Cell(3);
    // Background inside the cell's edge: highlight for the chosen cell, face otherwise.
    EXPECT_EQ(Pixel(chosen.left + 2, chosen.top + 2), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixel(hot.left + 2, hot.top + 2), Sys(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(plain.left + 2, plain.top + 2), Sys(COLOR_BTNFACE));
    // Hot cells are raised, chosen ones sunk, plain ones flat.
    EXPECT_NE(Pixel(hot.right - 1, hot.bottom - 1), Sys(COLOR_BTNFACE));
    EXPECT_NE(Pixel(chosen.left, chosen.top), Sys(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(plain.left, plain.top), Sys(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(plain.right - 1, plain.bottom - 1), Sys(COLOR_BTNFACE));
    // Swatches: the colour framed in the shadow colour, 3 units inside the cell.
    for (int i : {3, 16, 25, 39}) {
        const CRect c = Cell(i);
        EXPECT_EQ(Pixel(c.CenterPoint().x, c.CenterPoint().y), kPickerColours[i].crColour) << i;
        EXPECT_EQ(Pixel(c.left + 3, c.top + 3), Sys(COLOR_BTNSHADOW)) << i;
    }
    ASSERT_TRUE(ombrex::CaptureWindowPng(Popup()->GetSafeHwnd(),
                                         ::testing::TempDir() + "picker_popup.png"));
    // Moving on redraws the old hot cell flat.
    MoveTo(26);
    EXPECT_EQ(Pixel(hot.right - 1, hot.bottom - 1), Sys(COLOR_BTNFACE));
}

TEST_F(PopupPaintTest, CaptionItemsShowTheirText) {
    Make(100, 100);
    picker->SetChosenColour(CLR_DEFAULT);
    ASSERT_NE(OpenByClick(), nullptr);
    // Pixels drawn mostly in cr: the strokes of anti-aliased text in that colour.
    auto count = [&](const RECT& rc, COLORREF cr) {
        auto near = [](int a, int b) { return a - b < 48 && b - a < 48; };
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                const COLORREF p = Pixel(x, y);
                n += near(GetRValue(p), GetRValue(cr)) && near(GetGValue(p), GetGValue(cr)) &&
                     near(GetBValue(p), GetBValue(cr));
            }
        return n;
    };
    const CRect def = Popup()->GetDefaultBox(), custom = Popup()->GetCustomBox();
    EXPECT_GT(count(def, Sys(COLOR_BTNTEXT)), 10);
    EXPECT_GT(count(custom, Sys(COLOR_BTNTEXT)), 10);
    // The default item is the chosen one: its inside is the light 3D colour.
    EXPECT_EQ(Pixel(def.left + 2, def.top + 2), Sys(COLOR_3DLIGHT));
    EXPECT_EQ(Pixel(custom.left + 2, custom.top + 2 * Popup()->GetInset() + 2), Sys(COLOR_BTNFACE));
}

}  // namespace
}  // namespace pickertest
