// SPDX-License-Identifier: MIT
// The popup's table, geometry, screen fit and the item of the opening colour.
#include <algorithm>
#include <set>
#include <string>

#include "tests/picker/picker_fixture.h"

namespace pickertest {
namespace {

// Checks the colour table, the size and place of the popup's parts, its position on the screen and
// the item it opens on. Layout tests use OpenLoose with captions of their own, since an empty
// caption removes its item and the room it takes; screen-fit tests open the popup through a picker
// placed near an edge. Expected sizes are built from the 18-unit cell, the inset and caption texts
// measured here in the popup's own font, so they follow the font instead of fixing its metrics.
SIZE Extent(CColourDropDown* p, const std::string& s) {
    HDC dc = ::GetDC(p->GetSafeHwnd());
    HGDIOBJ old = SelectObject(dc, p->GetTextFont());
    SIZE sz{};
    GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &sz);
    SelectObject(dc, old);
    ::ReleaseDC(p->GetSafeHwnd(), dc);
    return sz;
}

CRect WindowRect(CWnd* w) {
    CRect rc;
    w->GetWindowRect(&rc);
    return rc;
}

TEST(PickerColours, TableHoldsFortyDistinctNamedColours) {
    std::set<COLORREF> colours;
    // A set drops duplicates, so two entries of equal colour would leave fewer than 40.
    for (const PickerColour& c : kPickerColours) colours.insert(c.crColour);
    EXPECT_EQ(colours.size(), 40u);
    // Colours are written blue, green, red: orange, 0x2068FF, has red 0xFF, green 0x68 and blue
    // 0x20. The blank after "Pale green" is part of the name, and the tooltip test relies on it.
    struct Case {
        int item;
        COLORREF cr;
        const char* name;
    } cases[] = {
        {0, 0x000000, "Black"},        {1, 0x002AA5, "Brown"},      {9, 0x2068FF, "Orange"},
        {12, 0x8E8E38, "Teal"},        {25, 0x00D7FF, "Gold"},      {27, 0x00FF00, "Bright green"},
        {35, 0x98FB98, "Pale green "}, {37, 0x8B8368, "Pale blue"}, {39, 0xFFFFFF, "White"}};
    for (const Case& c : cases) {
        EXPECT_EQ(kPickerColours[c.item].crColour, c.cr) << c.item;
        EXPECT_STREQ(kPickerColours[c.item].sName, c.name) << c.item;
    }
}

class PopupLayoutTest : public PickerTest {};

TEST_F(PopupLayoutTest, SizeWithoutAndWithCaptions) {
    CColourDropDown* bare = OpenLoose(0, "", "", 100, 100);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetCellSize(), 18);
    // Eight columns of 18 make 144 and five rows make 90; 4 more each way for the edges give 148 x
    // 94.
    EXPECT_EQ(WindowRect(bare), CRect(100, 100, 248, 194));  // 148 x 94
    EXPECT_EQ(CRect(bare->GetPopupRect()), WindowRect(bare));

    CColourDropDown* both = OpenLoose(0, "Automatic", "More Colours...", 400, 100);
    ASSERT_NE(both, nullptr);
    const SIZE a = Extent(both, "Automatic"), b = Extent(both, "More Colours...");
    // Both caption boxes take the height of the taller text, so each adds the same h + 16 to the
    // popup.
    const int h = std::max(a.cy, b.cy), m = both->GetInset();
    const CRect rc = WindowRect(both);
    EXPECT_EQ(rc.Height(), 94 + 2 * (h + 16));
    // The grid sets the least width; a caption wider than 148 less the two insets widens the
    // popup.
    EXPECT_EQ(rc.Width(), std::max<int>(148, std::max(a.cx, b.cx) + 2 * m));
    EXPECT_EQ(CRect(both->GetDefaultBox()), CRect(m, m, rc.Width() - m, h + 4 * m + 2 + 2 * m));
    // The custom box sits under the grid, the cells under the default box.
    const CRect custom = both->GetCustomBox();
    EXPECT_EQ(custom.top, rc.Height() - (h + 16));
    EXPECT_EQ(custom.Height(), h + 4 * m + 2 + m);
    RECT cell0, cell39;
    both->GetItemRect(0, &cell0);
    both->GetItemRect(39, &cell39);
    EXPECT_EQ(CRect(cell0), CRect(m, both->GetDefaultBox().bottom + m, m + 18,
                                  both->GetDefaultBox().bottom + m + 18));
    // Item 39 is 4 * 8 + 7, the last column of the last row.
    EXPECT_EQ(cell39.left, m + 7 * 18);
    EXPECT_EQ(cell39.top, cell0.top + 4 * 18);
    EXPECT_LE(cell39.bottom, custom.top);
    RECT none;
    EXPECT_FALSE(both->GetItemRect(40, &none));
    EXPECT_FALSE(both->GetItemRect(-1, &none));
}

TEST_F(PopupLayoutTest, CellsFollowTheResolution) {
    for (const int dpi : {144, 192}) {
        SCOPED_TRACE(dpi);
        ombrex::SetScreenDpi(dpi);
        CColourDropDown* popup = OpenLoose(0, "", "", 100, 100);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetCellSize(), 18 * dpi / 96);
        popup->DestroyWindow();
    }
    ombrex::SetScreenDpi(96);
}

// The button starts near x = 1130 + 20 = 1150, so even a popup of the least width, 148, would
// reach 1298 on a screen 1280 wide. Below the button there is less room than the 94 a popup needs
// without captions.
TEST_F(PopupLayoutTest, StaysOnTheScreen) {
    // Past the right edge: moved left; near the bottom: above the picker, touching its top.
    Make(1280 - 150, 1024 - 70, 20, 20, 120, 40);
    CColourDropDown* p = OpenByClick();
    ASSERT_NE(p, nullptr);
    const CRect button = WindowRect(picker.get()), popup = WindowRect(p);
    EXPECT_EQ(popup.right, 1280);
    EXPECT_EQ(popup.bottom, button.top);
    EXPECT_EQ(CRect(p->GetPopupRect()), popup);
}

TEST_F(PopupLayoutTest, OpensBelowTheButtonAndLeftEdgeClamps) {
    hb->SetScreenSize(800, 600);
    // The button starts near x = -40 + 10 = -30, left of the screen, while 600 units of height
    // leave ample room below it.
    Make(-40, 100, 10, 20, 120, 40);
    CColourDropDown* p = OpenByClick();
    ASSERT_NE(p, nullptr);
    const CRect button = WindowRect(picker.get()), popup = WindowRect(p);
    EXPECT_EQ(popup.top, button.bottom);
    EXPECT_EQ(popup.left, 0);
}

// A table colour selects its cell whatever the captions are. Otherwise CLR_DEFAULT takes the
// default item if there is one, and what is left falls to the custom item. Without a custom item
// nothing is chosen: RGB(1, 2, 3) does not fall back to the default item.
TEST_F(PopupLayoutTest, ChosenItemOfTheOpeningColour) {
    struct Case {
        COLORREF cr;
        const char* def;
        const char* custom;
        int item;
    } cases[] = {
        {0x00FF00, "Automatic", "More Colours...", 27},
        {0x000000, "Automatic", "More Colours...", 0},
        {0xFFFFFF, "", "", 39},
        {CLR_DEFAULT, "Automatic", "More Colours...", CColourDropDown::kDefaultItem},
        {CLR_DEFAULT, "", "More Colours...", CColourDropDown::kCustomItem},
        {RGB(1, 2, 3), "Automatic", "More Colours...", CColourDropDown::kCustomItem},
        {RGB(1, 2, 3), "Automatic", "", CColourDropDown::kNoItem},
        {CLR_DEFAULT, "", "", CColourDropDown::kNoItem},
    };
    for (const Case& c : cases) {
        CColourDropDown* p = OpenLoose(c.cr, c.def, c.custom);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->GetChosenItem(), c.item)
            << std::hex << c.cr << " " << c.def << "|" << c.custom;
        p->DestroyWindow();
    }
}

// A cell's number is row * 8 + column, so 35 is row 4, column 3. A caption item fills a whole row,
// so its number in either coordinate is enough to find it, and RowOf and ColumnOf give that number
// back. Anything outside the grid, or a caption item the popup lacks, gives -1.
TEST_F(PopupLayoutTest, RowsColumnsAndItemsAt) {
    CColourDropDown* both = OpenLoose(0, "Automatic", "More Colours...");
    CColourDropDown* bare = OpenLoose(0, "", "", 500, 100);
    ASSERT_TRUE(both && bare);
    EXPECT_EQ(both->ItemAt(0, 0), 0);
    EXPECT_EQ(both->ItemAt(0, 7), 7);
    EXPECT_EQ(both->ItemAt(1, 0), 8);
    EXPECT_EQ(both->ItemAt(4, 7), 39);
    EXPECT_EQ(both->ItemAt(5, 0), -1);
    EXPECT_EQ(both->ItemAt(0, 8), -1);
    EXPECT_EQ(both->ItemAt(-1, 3), -1);
    EXPECT_EQ(both->ItemAt(-2, 3), -2);
    EXPECT_EQ(both->ItemAt(2, -3), -3);
    EXPECT_EQ(bare->ItemAt(-2, 3), -1);
    EXPECT_EQ(bare->ItemAt(-3, -3), -1);

    EXPECT_EQ(both->RowOf(35), 4);
    EXPECT_EQ(both->ColumnOf(35), 3);
    EXPECT_EQ(both->RowOf(-2), -2);
    EXPECT_EQ(both->ColumnOf(-3), -3);
    EXPECT_EQ(both->RowOf(40), -1);
    EXPECT_EQ(bare->RowOf(-2), -1);
    EXPECT_EQ(bare->ColumnOf(-3), -1);
}

}  // namespace
}  // namespace pickertest
