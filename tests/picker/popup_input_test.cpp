// SPDX-License-Identifier: MIT
// Mouse and keyboard on the open popup, and the reports that reach the picker's parent.
#include <string>

#include "tests/picker/picker_fixture.h"

namespace pickertest {
namespace {

// Drives an open popup with the mouse and keys, and checks which item turns hot, which colour the
// picker ends up with and which reports reach the host's arrReports. The tests start from a red
// picker, open the popup with OpenByClick and then browse. Browsing sends WM_PICKER_CHANGED
// without touching the picker's chosen colour; Return or a click on an item commits the choice,
// and a cancel closes with the opening colour again. Where whole report lists are compared, an
// extra, absent or reordered report fails the test. Colours are COLORREF values, 0x00BBGGRR.
constexpr COLORREF kGold = 0x00D7FF;
constexpr COLORREF kRed = 0x0000FF;

class PopupInputTest : public PickerTest {
protected:
    // The picker must exist before its colour is set, so Make comes first. Red matters to the
    // expectations below: it is item 16 in the table, and it differs from the gold the tests
    // browse to.
    void SetUp() override {
        PickerTest::SetUp();
        Make(100, 100);
        picker->SetChosenColour(kRed);
    }
};

TEST_F(PopupInputTest, ClickOpensThePopupAndTellsTheParent) {
    CColourDropDown* p = OpenByClick();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(picker->IsPopupOpen());
    // The popup holds the mouse capture while it is open, which is how a click outside its window
    // still reaches it.
    EXPECT_EQ(::GetCapture(), p->GetSafeHwnd());
    EXPECT_EQ(p->GetChosenItem(), 16);  // "Red"
    EXPECT_EQ(host->arrReports, (std::vector<Report>{{WM_PICKER_OPENED, kRed, kPickerId}}));
    EXPECT_EQ(host->nClicks, 0);
}

TEST_F(PopupInputTest, HoverReportsEveryNewItem) {
    ASSERT_NE(OpenByClick(), nullptr);
    MoveTo(25);
    MoveTo(25);  // same item: no second report
    // The custom item has no table colour, so hovering it reports the opening colour: the third
    // report is red although gold was hot just before.
    MoveTo(CColourDropDown::kCustomItem);
    MoveTo(CColourDropDown::kDefaultItem);
    EXPECT_EQ(host->arrReports, (std::vector<Report>{{WM_PICKER_OPENED, kRed, kPickerId},
                                                     {WM_PICKER_CHANGED, kGold, kPickerId},
                                                     {WM_PICKER_CHANGED, kRed, kPickerId},
                                                     {WM_PICKER_CHANGED, CLR_DEFAULT, kPickerId}}));
    EXPECT_EQ(Popup()->GetHotItem(), CColourDropDown::kDefaultItem);
    EXPECT_EQ(picker->GetChosenColour(), kRed);  // browsing changes nothing
}

TEST_F(PopupInputTest, HotItemIsTheOneDrawnUnderThePointer) {
    CColourDropDown* p = OpenByClick();
    ASSERT_NE(p, nullptr);
    // The cell's first and last pixels, in both directions.
    RECT rc;
    // Item 9 is in row 1, column 1, with neighbours on every side, so a hit test that is off by
    // one pixel lands on another cell or on none. A RECT's right and bottom lie outside it, hence
    // the - 1 for the last pixel.
    p->GetItemRect(9, &rc);
    for (POINT pt : {POINT{rc.left, rc.top}, POINT{rc.right - 1, rc.bottom - 1}}) {
        // Item rectangles are in client coordinates, the mouse position in screen coordinates.
        p->ClientToScreen(&pt);
        hb->MoveMouse(pt);
        Pump();
        EXPECT_EQ(p->GetHotItem(), 9);
        // Leaves cell 9 so that the second point has to make it hot again; otherwise the first
        // point's result could still stand.
        MoveTo(0);
    }
    EXPECT_EQ(p->HitTest(POINT{0, 0}), CColourDropDown::kNoItem);  // the frame
}

TEST_F(PopupInputTest, ChoosingANewColourReportsClosedAcceptedChanged) {
    ASSERT_NE(OpenByClick(), nullptr);
    // The handle is kept because Popup() gives null once the popup has closed.
    HWND popup = Popup()->GetSafeHwnd();
    ClickItem(25);
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(picker->IsPopupOpen());
    EXPECT_EQ(picker->GetChosenColour(), kGold);
    // WM_PICKER_CHANGED comes twice with the same colour: first from hovering over gold on the way
    // to the click, then after WM_PICKER_ACCEPTED because the committed gold differs from the
    // opening red.
    EXPECT_EQ(host->arrReports, (std::vector<Report>{{WM_PICKER_OPENED, kRed, kPickerId},
                                                     {WM_PICKER_CHANGED, kGold, kPickerId},
                                                     {WM_PICKER_CLOSED, kGold, kPickerId},
                                                     {WM_PICKER_ACCEPTED, kGold, kPickerId},
                                                     {WM_PICKER_CHANGED, kGold, kPickerId}}));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(host->nClicks, 0);
}

TEST_F(PopupInputTest, ChoosingTheSameColourSendsNoChange) {
    ASSERT_NE(OpenByClick(), nullptr);
    MoveTo(25);
    MoveTo(16);  // back on red
    // Drops the opening and browsing reports, leaving just those of the closing. Red is accepted
    // over red, so no WM_PICKER_CHANGED follows.
    host->arrReports.clear();
    Key(VK_RETURN);
    EXPECT_EQ(Messages(), (std::vector<UINT>{WM_PICKER_CLOSED, WM_PICKER_ACCEPTED}));
    EXPECT_EQ(host->arrReports[1].cr, kRed);
    EXPECT_EQ(picker->GetChosenColour(), kRed);
}

TEST_F(PopupInputTest, DefaultItemChoosesTheDefaultColour) {
    ASSERT_NE(OpenByClick(), nullptr);
    ClickItem(CColourDropDown::kDefaultItem);
    EXPECT_EQ(picker->GetChosenColour(), CLR_DEFAULT);
    EXPECT_EQ(host->arrReports.back(), (Report{WM_PICKER_CHANGED, CLR_DEFAULT, kPickerId}));
}

TEST_F(PopupInputTest, CancelKeepsTheOpeningColour) {
    // A captureless lambda converts to a plain function pointer, so each way of ending gets the
    // fixture as an argument.
    struct Case {
        const char* how;
        void (*end)(PopupInputTest&);
    } cases[] = {
        {"Escape", [](PopupInputTest& t) { t.Key(VK_ESCAPE); }},
        {"click outside",
         [](PopupInputTest& t) {
             // The point is far from the popup, which opens near the picker at the top left of the
             // screen.
             t.hb->Click(POINT{900, 900});
             t.Pump();
         }},
        {"application deactivated",
         [](PopupInputTest& t) { t.Popup()->SendMessage(WM_ACTIVATEAPP, FALSE, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // All cases share one host, and the list compared below must hold this round's four
        // reports alone.
        host->arrReports.clear();
        ASSERT_NE(OpenByClick(), nullptr);
        MoveTo(25);
        c.end(*this);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(picker->GetChosenColour(), kRed);
        // Gold was the last colour browsed, yet the closing and cancelling reports both carry red.
        EXPECT_EQ(host->arrReports, (std::vector<Report>{{WM_PICKER_OPENED, kRed, kPickerId},
                                                         {WM_PICKER_CHANGED, kGold, kPickerId},
                                                         {WM_PICKER_CLOSED, kRed, kPickerId},
                                                         {WM_PICKER_CANCELLED, kRed, kPickerId}}));
    }
}

// Left and Right step by item number, crossing row ends (7 to 8), while Up and Down step by a row
// of eight (5 to 13). The two caption items, -2 and -3, link the ends: 39, -2, -3, 0. Up from the
// first row goes to -3, not to the last row.
TEST_F(PopupInputTest, KeysRunTheRing) {
    struct Case {
        int from;
        unsigned vk;
        int to;
    } cases[] = {
        {7, VK_RIGHT, 8}, {39, VK_RIGHT, -2}, {-2, VK_RIGHT, -3}, {-3, VK_RIGHT, 0},
        {0, VK_LEFT, -3}, {8, VK_LEFT, 7},    {-3, VK_LEFT, -2},  {-2, VK_LEFT, 39},
        {3, VK_UP, -3},   {11, VK_UP, 3},     {-3, VK_UP, -2},    {-2, VK_UP, 39},
        {5, VK_DOWN, 13}, {-3, VK_DOWN, 0},   {-2, VK_DOWN, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.vk));
        ASSERT_NE(OpenByClick(), nullptr);
        MoveTo(c.from);
        Key(c.vk);
        EXPECT_EQ(Popup()->GetHotItem(), c.to);
        // Escape closes the popup without changing the colour, so the next case opens from the
        // same state.
        Key(VK_ESCAPE);
    }
    // Down from every cell of the last row reaches the custom item.
    for (int i = 32; i < 40; ++i) {
        ASSERT_NE(OpenByClick(), nullptr);
        MoveTo(i);
        Key(VK_DOWN);
        EXPECT_EQ(Popup()->GetHotItem(), CColourDropDown::kCustomItem) << i;
        Key(VK_ESCAPE);
    }
}

TEST_F(PopupInputTest, RightFromNothingVisitsEveryItemOnce) {
    ASSERT_NE(OpenByClick(), nullptr);
    std::vector<int> seen;
    // There are 40 cells and two caption items, 42 in all; the 43rd key shows that the ring comes
    // back to its first stop, -2.
    for (int i = 0; i < 43; ++i) {
        Key(VK_RIGHT);
        seen.push_back(Popup()->GetHotItem());
    }
    std::vector<int> ring{-2, -3};
    for (int i = 0; i < 40; ++i) ring.push_back(i);
    ring.push_back(-2);
    EXPECT_EQ(seen, ring);
    // Every step reported the item's colour (the custom item the opening colour).
    EXPECT_EQ(host->arrReports.size(), 44u);
    // Report 0 is the opening and report n belongs to the nth key. Keys 1 and 2 reach -2 and -3,
    // key 3 reaches cell 0, so report 5 is cell 2.
    EXPECT_EQ(host->arrReports[5],
              (Report{WM_PICKER_CHANGED, kPickerColours[2].crColour, kPickerId}));
}

// A null or an empty caption removes its item. The ring is then the 40 cells alone, and 39 and 0
// are neighbours for the vertical keys too.
TEST_F(PopupInputTest, RingWithoutSpecialItemsWraps) {
    picker->SetDefaultCaption(nullptr);
    picker->SetCustomCaption("");
    ASSERT_NE(OpenByClick(), nullptr);
    Key(VK_LEFT);  // nothing hot: the item before the first cell
    EXPECT_EQ(Popup()->GetHotItem(), 39);
    Key(VK_RIGHT);
    EXPECT_EQ(Popup()->GetHotItem(), 0);
    Key(VK_UP);
    EXPECT_EQ(Popup()->GetHotItem(), 39);
    Key(VK_DOWN);
    EXPECT_EQ(Popup()->GetHotItem(), 0);
}

TEST_F(PopupInputTest, DefaultCaptionRenamesAndRemovesTheItem) {
    picker->SetDefaultCaption("Default");
    ASSERT_NE(OpenByClick(), nullptr);
    EXPECT_EQ(Popup()->GetDefaultCaption(), "Default");
    EXPECT_TRUE(Popup()->HasDefaultItem());
    // Read before Escape, while there is still a popup to measure.
    const int withDefault = CRect(Popup()->GetPopupRect()).Height();
    Key(VK_ESCAPE);

    picker->SetDefaultCaption(nullptr);
    // CLR_DEFAULT is no table colour, so without a default item the choice falls to the custom
    // item.
    picker->SetChosenColour(CLR_DEFAULT);
    ASSERT_NE(OpenByClick(), nullptr);
    EXPECT_FALSE(Popup()->HasDefaultItem());
    EXPECT_EQ(Popup()->ItemAt(CColourDropDown::kDefaultItem, 0), CColourDropDown::kNoItem);
    EXPECT_EQ(Popup()->GetChosenItem(), CColourDropDown::kCustomItem);
    const int h = CRect(Popup()->GetDefaultBox()).Height();
    EXPECT_EQ(h, 0);
    EXPECT_LT(CRect(Popup()->GetPopupRect()).Height(), withDefault);
    RECT cell0;
    Popup()->GetItemRect(0, &cell0);
    // The removed default box takes no room: the grid starts right at the inset.
    EXPECT_EQ(cell0.top, Popup()->GetInset());
}

TEST_F(PopupInputTest, TooltipNamesTheCellWithItsTrailingBlank) {
    CColourDropDown* p = OpenByClick();
    ASSERT_NE(p, nullptr);
    HWND tip = p->GetTipWindow();
    ASSERT_TRUE(::IsWindow(tip));
    EXPECT_EQ(::SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 40);
    auto tipWidth = [&](int item) {
        MoveTo(item);
        // The tip shows after a delay, so the clock is moved on before the messages are pumped.
        hb->AdvanceClock(1000);
        Pump();
        EXPECT_TRUE(::IsWindowVisible(tip)) << item;
        RECT rc;
        ::GetWindowRect(tip, &rc);
        return rc.right - rc.left;
    };
    auto textWidth = [&](const char* s) {
        HDC dc = ::GetDC(tip);
        // The old font goes back into the DC before its release; a stock font needs no deletion.
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SIZE sz;
        GetTextExtentPoint32(dc, s, static_cast<int>(std::string(s).size()), &sz);
        SelectObject(dc, old);
        ::ReleaseDC(tip, dc);
        return static_cast<int>(sz.cx);
    };
    const int lavender = tipWidth(38), pale = tipWidth(35);
    // If the blank had no width in this font, the comparison below could not tell whether the tip
    // had kept it.
    ASSERT_GT(textWidth("Pale green "), textWidth("Pale green"));
    // Same padding around both texts, so the blank is in the tip.
    EXPECT_EQ(pale - textWidth("Pale green "), lavender - textWidth("Lavender"));
}

TEST_F(PopupInputTest, PopupGoesWithThePickerAndWithItsOwner) {
    ASSERT_NE(OpenByClick(), nullptr);
    HWND popup = Popup()->GetSafeHwnd();
    // The popup can lose its picker in three ways, tried in turn: the picker's window is
    // destroyed, the picker object is deleted, or the host window is destroyed while the picker
    // object lives on.
    picker->DestroyWindow();
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_EQ(Messages(),
              (std::vector<UINT>{WM_PICKER_OPENED}));  // no report from a picker going away

    picker = std::make_unique<CColourPicker>();
    ASSERT_TRUE(
        picker->Create("Colour", WS_VISIBLE, CRect(20, 20, 140, 40), host.get(), kPickerId));
    ASSERT_NE(OpenByClick(), nullptr);
    popup = Popup()->GetSafeHwnd();
    picker.reset();  // the object first, its window later
    EXPECT_FALSE(::IsWindow(popup));

    picker = std::make_unique<CColourPicker>();
    ASSERT_TRUE(
        picker->Create("Colour", WS_VISIBLE, CRect(20, 20, 140, 40), host.get(), kPickerId));
    ASSERT_NE(OpenByClick(), nullptr);
    popup = Popup()->GetSafeHwnd();
    host->arrReports.clear();
    host->DestroyWindow();  // owned popups go first; the picker still hears one end
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_FALSE(picker->IsPopupOpen());
}

TEST_F(PopupInputTest, ParentClosingFromTheReportIsSafe) {
    for (UINT closeOn : {WM_PICKER_CHANGED, WM_PICKER_ACCEPTED, WM_PICKER_CANCELLED}) {
        SCOPED_TRACE(closeOn);
        Make(100, 100);
        ASSERT_NE(OpenByClick(), nullptr);
        // Both handles are taken now, since the windows may be gone by the time they are checked.
        HWND popup = Popup()->GetSafeHwnd(), hostWnd = host->GetSafeHwnd();
        // The host destroys itself from inside the report, taking picker and popup along while the
        // picker is still handling the input. Each round therefore begins with a new Make.
        host->onReport = [&](UINT m) {
            if (m == closeOn) host->DestroyWindow();
        };
        MoveTo(25);
        // In the WM_PICKER_CHANGED round the move to gold has already closed everything, so no key
        // is sent. The other two rounds need Return or Escape to bring about their report.
        if (::IsWindow(popup)) Key(closeOn == WM_PICKER_CANCELLED ? VK_ESCAPE : VK_RETURN);
        EXPECT_FALSE(::IsWindow(popup));
        EXPECT_FALSE(::IsWindow(hostWnd));
    }
}

}  // namespace
}  // namespace pickertest
