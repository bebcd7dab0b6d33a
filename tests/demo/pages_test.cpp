// SPDX-License-Identifier: MIT
// The six property pages: each handler changes the Demo control at once.
#include <cstdlib>
#include <vector>

#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>
#include "tests/demo/demo_fixture.h"

namespace demotest {
namespace {

// Works the controls of the property pages and reads the effect back from the Demo control: its
// pixels, styles, markup, content rectangle or size. ShowPage has to come before a page's controls
// are used, because the window it returns is the parent they are looked up in. Input goes through
// the DemoTest helpers, and DemoPixel, DemoClient and DemoRectInDialog then measure the result.
// Many tests take a measurement before the change and compare against it, so the order of steps
// within a test matters.
class PagesTest : public DemoTest {
protected:
    // Brings a page to the front (creating its window the first time).
    HWND ShowPage(CPropertyPage& page, int index) {
        // Selecting the page creates its window if need be, so m_hWnd is read only after this and
        // the pump.
        dlg->sheet.SetActivePage(index);
        Pump();
        return page.m_hWnd;
    }
    HWND DemoWnd() const { return dlg->ctrlDemo.m_hWnd; }
    RECT DemoClient() const {
        RECT rc{};
        ::GetClientRect(DemoWnd(), &rc);
        return rc;
    }
    // The window rectangle, frame included, moved from screen to dialog coordinates; left and top
    // are then the control's place in the dialog.
    RECT DemoRectInDialog() const {
        RECT rc{};
        ::GetWindowRect(DemoWnd(), &rc);
        ::MapWindowPoints(nullptr, dlg->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    COLORREF DemoPixel(int x, int y) const { return ombrex::GetWindowPixel(DemoWnd(), x, y); }
    // Pixels of the Demo control's client area that satisfy pred.
    template <class Pred>
    int CountPixels(Pred pred) const {
        // Taken afresh on each call, since borders and the size toggle change the client area.
        RECT rc = DemoClient();
        int n = 0;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x) n += pred(DemoPixel(x, y)) ? 1 : 0;
        return n;
    }
};

TEST_F(PagesTest, ColorsPageStartsWithASolidFill) {
    HWND page = ShowPage(dlg->pageColors, 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(::SendDlgItemMessage(page, IDC_THEME, CB_GETCOUNT, 0, 0), 11);
    EXPECT_EQ(::SendDlgItemMessage(page, IDC_EFFECT, CB_GETCOUNT, 0, 0), 16);
    EXPECT_EQ(::SendDlgItemMessage(page, IDC_EFFECT, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(dlg->pageColors.nEffect, 0);
    EXPECT_EQ(Text(::GetDlgItem(page, IDC_GRANULARITY)), "5");
    // Content keeps 5 pixels away from the edges, so pixel (1, 1) shows the background and not the
    // icon.
    EXPECT_EQ(DemoPixel(1, 1), GetSysColor(COLOR_BTNFACE));
    for (int id : {IDC_COLOR_START, IDC_COLOR_MID, IDC_COLOR_END, IDC_COLOR_TEXT})
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, id))) << id;
}

TEST_F(PagesTest, ThemeSetsThePickersAndTheBackground) {
    HWND page = ShowPage(dlg->pageColors, 0);
    ChooseItem(::GetDlgItem(page, IDC_THEME), 3);  // Exotic
    // COLORREF is written blue, green, red: 0xFFFF00 is cyan, 0x00FFFF yellow and 0x00FF00 green.
    EXPECT_EQ(dlg->pageColors.pickerStart.GetChosenColour(), 0xFFFF00u);
    EXPECT_EQ(dlg->pageColors.pickerMid.GetChosenColour(), 0x00FFFFu);
    EXPECT_EQ(dlg->pageColors.pickerEnd.GetChosenColour(), 0x00FF00u);
    EXPECT_EQ(DemoPixel(1, 1), 0xFFFF00u);  // the solid fill takes the start colour

    // One colour picked afterwards changes only that colour.
    PickColour(dlg->pageColors.pickerStart, 0x0000FF);
    EXPECT_EQ(DemoPixel(1, 1), 0x0000FFu);
    EXPECT_EQ(dlg->pageColors.pickerMid.GetChosenColour(), 0x00FFFFu);

    ChooseItem(::GetDlgItem(page, IDC_THEME), 10);  // Fire
    // Yellow: a new theme also overwrites the start colour that was picked by hand.
    EXPECT_EQ(DemoPixel(1, 1), 0x00FFFFu);
}

TEST_F(PagesTest, TextColourChangesOnlyTheText) {
    Click(IDC_TYPE_CUSTOM);
    // Large bold letters have solid strokes, so plenty of pixels take the exact text colour
    // whatever happens at the glyph edges.
    TypeInto(Item(IDC_CUSTOM_TEXT), "<font size=40><b>MMMM</b></font>");
    Click(IDC_APPLY);
    ShowPage(dlg->pageColors, 0);
    auto red = [](COLORREF c) { return c == RGB(255, 0, 0); };
    // With no red beforehand, the red pixels counted later can only come from the new text colour.
    EXPECT_EQ(CountPixels(red), 0);
    const COLORREF corner = DemoPixel(1, 1);
    PickColour(dlg->pageColors.pickerText, RGB(255, 0, 0));
    EXPECT_GT(CountPixels(red), 50);
    EXPECT_EQ(DemoPixel(1, 1), corner);
}

TEST_F(PagesTest, EffectsAndTypedGranularity) {
    HWND page = ShowPage(dlg->pageColors, 0);
    auto row = [&] {
        std::vector<COLORREF> r;
        for (int x = 0; x < 60; ++x) r.push_back(DemoPixel(x, DemoClient().bottom - 3));
        return r;
    };
    ChooseItem(::GetDlgItem(page, IDC_THEME), 0);  // Standard: three different colours
    const auto solid = row();
    ChooseItem(::GetDlgItem(page, IDC_EFFECT), 15);  // METAL
    EXPECT_EQ(dlg->pageColors.nEffect, 15);
    const auto metal = row();
    EXPECT_NE(metal, solid);
    // Every keystroke in the granularity edit re-applies the effect.
    TypeInto(::GetDlgItem(page, IDC_GRANULARITY), "4");
    EXPECT_EQ(dlg->pageColors.nGranularity, 4);
    // Typed directly, not through TypeInto, which would select and replace the 4; the 0 lands
    // behind it and makes 40.
    screen->TypeText("0");
    Pump();
    EXPECT_EQ(dlg->pageColors.nGranularity, 40);
    EXPECT_NE(row(), metal);
}

TEST_F(PagesTest, BorderTypesAndSizes) {
    HWND page = ShowPage(dlg->pageBorder, 1);
    // Mid-side points stay clear of the corners, which the rounded border treats differently.
    const int midY = DemoClient().bottom / 2, midX = DemoClient().right / 2;
    const COLORREF black = 0;
    EXPECT_NE(DemoPixel(0, midY), black);

    Click(::GetDlgItem(page, IDC_BORDER_RECT));
    EXPECT_EQ(DemoPixel(0, midY), black);
    EXPECT_EQ(DemoPixel(midX, 0), black);

    // Vertical strokes as wide as the width, horizontal ones as high as the height.
    TypeInto(::GetDlgItem(page, IDC_BORDER_WIDTH), "3");
    // A width of 3 covers columns 0 to 2, and column 3 is the first inside. The height is still 1,
    // so only row 0 is black at the top.
    EXPECT_EQ(DemoPixel(2, midY), black);
    EXPECT_NE(DemoPixel(3, midY), black);
    EXPECT_EQ(DemoPixel(midX, 0), black);
    EXPECT_NE(DemoPixel(midX, 1), black);

    // A width of 0 removes the frame.
    TypeInto(::GetDlgItem(page, IDC_BORDER_WIDTH), "0");
    EXPECT_NE(DemoPixel(0, midY), black);
    // Going from 0 back to 1 shows that the border type survived while the frame was gone.
    TypeInto(::GetDlgItem(page, IDC_BORDER_WIDTH), "1");
    EXPECT_EQ(DemoPixel(0, midY), black);

    // The rounded shape leaves its corners to the dialog.
    Click(::GetDlgItem(page, IDC_BORDER_ROUND));
    EXPECT_EQ(DemoPixel(0, midY), black);
    EXPECT_EQ(DemoPixel(0, 0), GetSysColor(COLOR_BTNFACE));

    Click(::GetDlgItem(page, IDC_BORDER_NONE));
    EXPECT_NE(DemoPixel(0, midY), black);
}

TEST_F(PagesTest, AlignmentBitsPlaceTheContent) {
    HWND page = ShowPage(dlg->pageAlign, 2);
    const RECT client = DemoClient();
    Click(::GetDlgItem(page, 1003));  // Right
    EXPECT_EQ(dlg->pageAlign.nHorzAlign, 2);
    // The content keeps a 5-pixel margin: in a client area 200 wide its right edge lies at 195.
    EXPECT_EQ(dlg->ctrlDemo.GetContentRect().right, client.right - 5);
    Click(::GetDlgItem(page, 1007));  // Bottom
    EXPECT_EQ(dlg->pageAlign.nVertAlign, 2);
    EXPECT_EQ(dlg->ctrlDemo.GetContentRect().bottom, client.bottom - 5);
    Click(::GetDlgItem(page, 1004));  // Center
    Click(::GetDlgItem(page, 1008));  // VCenter
    const RECT rc = dlg->ctrlDemo.GetContentRect();
    // Centred content has equal space on both sides, so left plus right equals the client width.
    // An odd remainder shifts the sum by one: 20 and 81 in a width of 100 give 101.
    EXPECT_LE(std::abs((rc.left + rc.right) - client.right), 1);
    EXPECT_LE(std::abs((rc.top + rc.bottom) - client.bottom), 1);
    Click(::GetDlgItem(page, 1002));  // Left
    Click(::GetDlgItem(page, 1006));  // Top
    EXPECT_EQ(dlg->ctrlDemo.GetContentRect().left, 5);
    EXPECT_EQ(dlg->ctrlDemo.GetContentRect().top, 5);
}

TEST_F(PagesTest, WordWrapping) {
    HWND page = ShowPage(dlg->pageAlign, 2);
    EXPECT_EQ(dlg->pageAlign.bWordWrap, 1);
    EXPECT_EQ(::SendDlgItemMessage(page, IDC_WORDWRAP, BM_GETCHECK, 0, 0), BST_CHECKED);
    Click(IDC_TYPE_CUSTOM);
    TypeInto(Item(IDC_CUSTOM_TEXT),
             "one two three four five six seven eight nine ten eleven twelve");
    Click(IDC_APPLY);
    // The height of the content stands for its number of lines, as the text is too long for one
    // line when wrapped.
    const LONG wrapped = dlg->ctrlDemo.GetContentRect().bottom - dlg->ctrlDemo.GetContentRect().top;
    Click(::GetDlgItem(page, IDC_WORDWRAP));
    // Switching wrapping off sets both bits of 0xC in the control's style, and switching it on
    // again clears both.
    EXPECT_EQ(dlg->ctrlDemo.GetStyle() & 0xC, 0xCu);
    const LONG single = dlg->ctrlDemo.GetContentRect().bottom - dlg->ctrlDemo.GetContentRect().top;
    EXPECT_LT(single, wrapped);
    Click(::GetDlgItem(page, IDC_WORDWRAP));
    EXPECT_EQ(dlg->ctrlDemo.GetStyle() & 0xC, 0u);
}

TEST_F(PagesTest, ImageSizesFitOrPercent) {
    HWND page = ShowPage(dlg->pageImages, 3);
    // Both fitted sizes are computed from this rectangle: a client width of 200 gives 200 - 10 - 1
    // = 189, while the height loses only the 10 of the two margins.
    const RECT client = DemoClient();
    Click(::GetDlgItem(page, IDC_WIDTH_FIT));
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(),
              "<icon idres=131 width=" + std::to_string(client.right - 10 - 1) + " height=100%>");
    // A new percentage waits for the next click of a radio button.
    TypeInto(::GetDlgItem(page, IDC_HEIGHT_VALUE), "50");
    EXPECT_NE(dlg->ctrlDemo.GetMarkup().find("height=100%"), std::string::npos);
    Click(::GetDlgItem(page, IDC_HEIGHT_FIT));
    EXPECT_NE(dlg->ctrlDemo.GetMarkup().find(" height=" + std::to_string(client.bottom - 10) + ">"),
              std::string::npos);
    Click(::GetDlgItem(page, IDC_HEIGHT_PERCENT));
    Click(::GetDlgItem(page, IDC_WIDTH_PERCENT));
    // The width returns to its 100 percent, and the height now takes the 50 typed earlier.
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), "<icon idres=131 width=100% height=50%>");
    // The sizes apply to the next image too.
    Click(IDC_TYPE_BITMAP);
    EXPECT_EQ(dlg->ctrlDemo.GetMarkup(), "<bmp idres=137 width=100% height=50%>");
}

TEST_F(PagesTest, EnableWindowAndToggleSizes) {
    HWND page = ShowPage(dlg->pageMiscellaneous, 4);
    const RECT start = DemoRectInDialog();
    // Disabled, the animation stands still; enabled again, it goes on.
    Click(IDC_TYPE_ANIMATION);
    // Reads the frame number anew at each call; at(0) throws if the control holds no animation,
    // which fails the test.
    auto frame = [&] { return dlg->ctrlDemo.GetRenderer().GetAnimations().at(0).nFrame; };
    Click(::GetDlgItem(page, IDC_ENABLE));
    EXPECT_EQ(dlg->pageMiscellaneous.bEnable, 0);
    EXPECT_FALSE(::IsWindowEnabled(DemoWnd()));
    const int still = frame();
    // 600 ms is three times the wait that moves the animation by one frame below, so a timer still
    // at work would show.
    Wait(600);
    EXPECT_EQ(frame(), still);
    Click(::GetDlgItem(page, IDC_ENABLE));
    EXPECT_TRUE(::IsWindowEnabled(DemoWnd()));
    Wait(200);
    // One step onward, wrapping over six frames: after frame 5 comes frame 0.
    EXPECT_EQ(frame(), (still + 1) % 6);
    Click(IDC_TYPE_ICON);

    Click(::GetDlgItem(page, IDC_TOGGLE_SIZES));
    RECT small = DemoRectInDialog();
    EXPECT_EQ(small.left, start.left);
    EXPECT_EQ(small.top, start.top);
    // The toggle takes 50 pixels off the right and the bottom and leaves the top left corner in
    // place; a second click has to restore the size exactly.
    EXPECT_EQ(small.right, start.right - 50);
    EXPECT_EQ(small.bottom, start.bottom - 50);
    Click(::GetDlgItem(page, IDC_TOGGLE_SIZES));
    RECT back = DemoRectInDialog();
    EXPECT_TRUE(::EqualRect(&back, &start));
}

TEST_F(PagesTest, StylesChangeTheFrame) {
    HWND page = ShowPage(dlg->pageStyles, 5);
    const RECT start = DemoClient();
    Click(::GetDlgItem(page, IDC_STYLE_BORDER));
    EXPECT_NE(dlg->ctrlDemo.GetStyle() & WS_BORDER, 0u);
    // A border takes one pixel on each side, and the client edge below two more on each: a width
    // of 200 becomes 198, then 194.
    EXPECT_EQ(DemoClient().right, start.right - 2);
    Click(::GetDlgItem(page, IDC_STYLE_CLIENTEDGE));
    EXPECT_NE(dlg->ctrlDemo.GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_EQ(DemoClient().right, start.right - 2 - 4);
    Click(::GetDlgItem(page, IDC_STYLE_STATICEDGE));
    EXPECT_NE(dlg->ctrlDemo.GetExStyle() & WS_EX_STATICEDGE, 0u);
    Click(::GetDlgItem(page, IDC_STYLE_MODALFRAME));
    EXPECT_NE(dlg->ctrlDemo.GetExStyle() & WS_EX_DLGMODALFRAME, 0u);
    EXPECT_LT(DemoClient().right, start.right - 6);
    // Each click clears one check box. All four have to go before the client area can match the
    // one at the start.
    for (int id :
         {IDC_STYLE_BORDER, IDC_STYLE_CLIENTEDGE, IDC_STYLE_STATICEDGE, IDC_STYLE_MODALFRAME})
        Click(::GetDlgItem(page, id));
    EXPECT_EQ(dlg->ctrlDemo.GetStyle() & WS_BORDER, 0u);
    EXPECT_EQ(
        dlg->ctrlDemo.GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME),
        0u);
    const RECT end = DemoClient();
    EXPECT_TRUE(::EqualRect(&start, &end));
}

}  // namespace
}  // namespace demotest
