// SPDX-License-Identifier: MIT
// The picker button: its size and arrow, attaching to an existing button, and how it draws.
#include "tests/picker/picker_fixture.h"

namespace pickertest {
namespace {

class PickerButtonTest : public PickerTest {
protected:
    COLORREF Pixel(int x, int y) const {
        return ombrex::GetWindowPixel(picker->GetSafeHwnd(), x, y);
    }
    // Pixels of colour cr inside rc (client coordinates of the picker).
    int Count(const RECT& rc, COLORREF cr) const {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) n += Pixel(x, y) == cr;
        return n;
    }
    // Pixels inside rc drawn mostly in cr: the strokes of anti-aliased text in that colour.
    int CountNear(const RECT& rc, COLORREF cr) const {
        auto near = [](int a, int b) { return a - b < 48 && b - a < 48; };
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                COLORREF p = Pixel(x, y);
                n += near(GetRValue(p), GetRValue(cr)) && near(GetGValue(p), GetGValue(cr)) &&
                     near(GetBValue(p), GetBValue(cr));
            }
        return n;
    }
    CRect Field() const {
        CRect rc;
        picker->GetClientRect(&rc);
        rc.DeflateRect(2, 2);
        rc.right = picker->GetDropArrowRect().left;
        return rc;
    }
    static COLORREF Sys(int i) { return GetSysColor(i); }
};

TEST_F(PickerButtonTest, AdjustSizeFixesTheHeightAndPlacesTheArrow) {
    // Edges of 2 and thumbs of 16: an arrow of 16, a height of 20, a width of at least 36.
    struct Case {
        int cx, cy, wantCx;
    } cases[] = {{120, 40, 120}, {20, 40, 36}, {36, 10, 36}, {37, 20, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx);
        Make(100, 100, 15, 25, c.cx, c.cy);
        CRect rc;
        picker->GetWindowRect(&rc);
        host->ScreenToClient(&rc);
        EXPECT_EQ(rc, CRect(15, 25, 15 + c.wantCx, 45));
        EXPECT_EQ(CRect(picker->GetDropArrowRect()), CRect(c.wantCx - 18, 2, c.wantCx - 2, 18));
        EXPECT_EQ(picker->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    }
}

TEST_F(PickerButtonTest, SubclassingAPushButtonMakesItAPicker) {
    Make(100, 100);
    HWND plain = ::CreateWindowEx(0, "BUTTON", "Mask", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 30,
                                  80, 90, 30, host->GetSafeHwnd(),
                                  reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(1024)),
                                  nullptr, nullptr);
    CColourPicker attached;
    ASSERT_TRUE(attached.SubclassWindow(plain));
    EXPECT_EQ(attached.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    CRect rc;
    attached.GetWindowRect(&rc);
    host->ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(30, 80, 120, 100));
    // It opens its popup and reports with its own id.
    hb->Click(POINT{rc.left + 5 + 100, rc.top + 5 + 100});
    Pump();
    ASSERT_NE(attached.GetPopup(), nullptr);
    EXPECT_EQ(host->arrReports.back(), (Report{WM_PICKER_OPENED, Sys(COLOR_BTNFACE), 1024}));
    hb->PressKey(VK_ESCAPE);
    Pump();
    EXPECT_EQ(attached.GetPopup(), nullptr);
    attached.DestroyWindow();
}

TEST_F(PickerButtonTest, FieldShowsTheChosenColour) {
    Make(100, 100);
    EXPECT_EQ(picker->GetChosenColour(), Sys(COLOR_BTNFACE));
    const CRect field = Field();
    const POINT probe{field.left + 2, field.top + 2};  // clear of the centred caption
    picker->SetChosenColour(RGB(200, 30, 40));
    Pump();
    EXPECT_EQ(Pixel(probe.x, probe.y), RGB(200, 30, 40));
    EXPECT_GT(CountNear(field, RGB(0, 0, 0)), 0);  // the caption, in black
    // The default choice shows the button face.
    picker->SetChosenColour(CLR_DEFAULT);
    Pump();
    EXPECT_EQ(Pixel(probe.x, probe.y), Sys(COLOR_BTNFACE));
    EXPECT_GT(CountNear(field, RGB(0, 0, 0)), 0);
}

TEST_F(PickerButtonTest, DisabledLook) {
    Make(100, 100);
    picker->SetChosenColour(RGB(200, 30, 40));
    Pump();
    const CRect field = Field();
    CRect arrow = picker->GetDropArrowRect();
    arrow.DeflateRect(2, 2);  // the glyph, inside the button's dark outer edge
    const int arrowBlack = Count(arrow, Sys(COLOR_BTNTEXT));
    EXPECT_GT(arrowBlack, 0);
    picker->EnableWindow(FALSE);
    Pump();
    // Field in the button face, caption engraved, arrow inactive.
    EXPECT_EQ(Count(field, RGB(200, 30, 40)), 0);
    EXPECT_EQ(Pixel(field.left + 2, field.top + 2), Sys(COLOR_BTNFACE));
    EXPECT_EQ(Count(field, Sys(COLOR_BTNTEXT)), 0);
    EXPECT_GT(CountNear(field, Sys(COLOR_BTNSHADOW)), 0);
    EXPECT_GT(CountNear(field, Sys(COLOR_BTNHIGHLIGHT)), 0);
    EXPECT_EQ(Count(arrow, Sys(COLOR_BTNTEXT)), 0);
    EXPECT_GT(Count(arrow, Sys(COLOR_BTNSHADOW)), 0);
    // A disabled button cannot be clicked open.
    hb->Click(POINT{field.left + 102, field.top + 102 + 20});
    Pump();
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(PickerButtonTest, FocusRectAndPushedArrowWhileOpen) {
    Make(100, 100);
    const CRect field = Field(), arrow = picker->GetDropArrowRect();
    auto row = [&](int y) {
        std::vector<COLORREF> v;
        for (int x = field.left; x < field.right; ++x) v.push_back(Pixel(x, y));
        return v;
    };
    auto arrowPixels = [&] {
        std::vector<COLORREF> v;
        for (int y = arrow.top; y < arrow.bottom; ++y)
            for (int x = arrow.left; x < arrow.right; ++x) v.push_back(Pixel(x, y));
        return v;
    };
    const auto unfocused = row(field.top + 1);
    const auto closedArrow = arrowPixels();
    picker->SetFocus();
    Pump();
    EXPECT_NE(row(field.top + 1), unfocused);  // the dotted focus frame one unit inside
    ASSERT_NE(OpenByClick(), nullptr);
    picker->RedrawWindow();
    EXPECT_NE(arrowPixels(), closedArrow);
    hb->PressKey(VK_ESCAPE);
    Pump();
    picker->RedrawWindow();
    EXPECT_EQ(arrowPixels(), closedArrow);
}

}  // namespace
}  // namespace pickertest
