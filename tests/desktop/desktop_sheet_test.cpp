// SPDX-License-Identifier: MIT
// Property sheets inside a dialog: lazy pages that keep their values, switching by mouse and
// keyboard, stacked rows, Tab through the page, and the sheet's size.
#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>
#include "tests/desktop/desktop_fixture.h"

namespace desktoptest {
namespace {

using HB = ombrex::headless::HeadlessBackend;
// A host dialog with two buttons holds a property sheet whose pages each carry a check box and an
// edit field, told apart by these ids. Build creates the host first, then the sheet as its child,
// and pumps messages until the layout settles. The tests then send clicks and keys to the headless
// backend, pump again, and check the active index, window visibility, focus and tab rectangles.
constexpr int kCheck = 200, kEdit = 201, kBefore = 10, kAfter = 11;

ombrex::DialogTemplate PageTemplate(const char* caption, int cx, int cy) {
    ombrex::DialogTemplate t;
    // The caption style is there on purpose: the size test checks that the sheet removes
    // WS_CAPTION when it embeds the page.
    t.style = WS_CHILD | WS_CAPTION | WS_DISABLED | DS_SETFONT;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    t.fontFace = "MS Sans Serif";
    // The check box precedes the edit field, and this order is the Tab order that the focus test
    // expects.
    t.items.push_back({"BUTTON", "&Check me", kCheck,
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 7, 80, 10});
    t.items.push_back({"EDIT", "", kEdit,
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0, 7, 22,
                       60, 12});
    return t;
}

ombrex::DialogTemplate HostTemplate() {
    ombrex::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_SETFONT;
    t.cx = 320;
    t.cy = 200;
    t.caption = "Sheet host";
    t.fontFace = "MS Sans Serif";
    // The buttons sit at y = 180 in a dialog 200 units high, which leaves the area above them for
    // the sheet.
    t.items.push_back(
        {"BUTTON", "Before", kBefore, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 7, 180, 50, 14});
    t.items.push_back(
        {"BUTTON", "After", kAfter, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 70, 180, 50, 14});
    return t;
}

class SheetTest : public DesktopTest {
protected:
    // The second page is 90 units high and the others 60, so with several pages the largest is not
    // the one shown first. That lets a test tell sizing by the largest page from sizing by the
    // active one.
    void Build(bool stacked, std::vector<const char*> captions, int width = 200) {
        for (std::size_t i = 0; i < captions.size(); ++i) {
            pages.push_back(std::make_unique<CPropertyPage>(
                PageTemplate(captions[i], width, i == 1 ? 90 : 60)));
            sheet.AddPage(pages.back().get());
        }
        ASSERT_TRUE(host.CreateIndirect(HostTemplate()));
        // Stacking is chosen before Create, so that the tab control is built with it.
        sheet.EnableStackedTabs(stacked);
        ASSERT_TRUE(sheet.Create(&host, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT));
        sheet.SetWindowPos(nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    }
    void TearDown() override {
        // The windows go while the C++ page, sheet and host objects still exist, and before the
        // base class resets the window manager.
        host.DestroyWindow();
        DesktopTest::TearDown();
    }
    POINT TabCentre(int i) {
        RECT r;
        // Tab rectangles are relative to the tab control, whereas the backend's mouse takes screen
        // coordinates, hence the conversion.
        sheet.GetTabControl()->GetItemRect(i, &r);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(sheet.GetTabControl()->m_hWnd, &p);
        return p;
    }
    int FocusId() { return GetDlgCtrlID(GetFocus()); }

    CDialog host;
    CPropertySheet sheet;
    // Owns the pages, since the sheet is given plain pointers. The vector must keep them until the
    // sheet's window is destroyed.
    std::vector<std::unique_ptr<CPropertyPage>> pages;
};

TEST_F(SheetTest, SizedToTheLargestPageWithPagesCreatedWhenFirstShown) {
    Build(false, {"One", "Two", "Three"});
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_NE(pages[0]->m_hWnd, nullptr);
    // Pages that have not been shown must have no window yet; a page's controls can be reached
    // only after its first activation.
    EXPECT_EQ(pages[1]->m_hWnd, nullptr);
    EXPECT_EQ(pages[2]->m_hWnd, nullptr);
    EXPECT_TRUE(sheet.GetExStyle() & WS_EX_CONTROLPARENT);
    const SIZE big = pages[1]->TemplateSize();
    RECT pr, sr;
    GetClientRect(pages[0]->m_hWnd, &pr);
    GetClientRect(sheet.m_hWnd, &sr);
    // Page one's own template is only 60 units high, yet its client area must match the size of
    // the 90 unit second page.
    EXPECT_EQ(pr.right, big.cx);
    EXPECT_EQ(pr.bottom, big.cy);
    // The sheet needs additional room around the page, for instance for the tabs, so it is
    // strictly larger.
    EXPECT_GT(sr.right, big.cx);
    EXPECT_GT(sr.bottom, big.cy);
    EXPECT_FALSE(GetWindowLong(pages[0]->m_hWnd, GWL_STYLE) & WS_CAPTION);
}

TEST_F(SheetTest, MouseSwitchesPagesAndControlsKeepTheirValues) {
    Build(false, {"One", "Two", "Three"});
    // The values are set on the first page before leaving it and read back after returning, with
    // the third page shown in between.
    CheckDlgButton(pages[0]->m_hWnd, kCheck, BST_CHECKED);
    SetDlgItemText(pages[0]->m_hWnd, kEdit, "kept");
    hb->Click(TabCentre(2));
    Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    ASSERT_NE(pages[2]->m_hWnd, nullptr);
    EXPECT_TRUE(IsWindowVisible(pages[2]->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(pages[0]->m_hWnd));
    hb->Click(TabCentre(0));
    Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(IsDlgButtonChecked(pages[0]->m_hWnd, kCheck), static_cast<UINT>(BST_CHECKED));
    char text[16];
    GetDlgItemText(pages[0]->m_hWnd, kEdit, text, sizeof text);
    EXPECT_STREQ(text, "kept");
    hb->CaptureWindowPng(HandleToNumber(host.m_hWnd), "desktop_sheet.png");
}

TEST_F(SheetTest, CtrlTabAndCtrlShiftTabCycleThroughThePages) {
    Build(false, {"One", "Two", "Three"});
    ::SetFocus(GetDlgItem(pages[0]->m_hWnd, kEdit));
    // Starting at page 0, the steps cover both wraps: forward from 2 to 0, then backward from 0 to
    // 2.
    const struct {
        unsigned mods;
        int page;
    } steps[] = {{HB::kCtrl, 1},
                 {HB::kCtrl, 2},
                 {HB::kCtrl, 0},
                 {HB::kCtrl | HB::kShift, 2},
                 {HB::kCtrl | HB::kShift, 1}};
    for (const auto& s : steps) {
        hb->PressKey(VK_TAB, s.mods);
        Pump();
        EXPECT_EQ(sheet.GetActiveIndex(), s.page);
        EXPECT_TRUE(IsWindowVisible(sheet.GetActivePage()->m_hWnd));
        EXPECT_TRUE(IsWindowVisible(GetFocus()));  // the focus never stays on a hidden page
    }
}

TEST_F(SheetTest, TabMovesIntoThePageAndOutAgain) {
    Build(false, {"One", "Two"});
    ::SetFocus(GetDlgItem(host.m_hWnd, kAfter));
    // Focus starts on After. The sheet was created after the host's buttons, so it follows them in
    // Tab order: first the tab control, then the page's two controls, then round to Before and
    // After.
    const int order[] = {static_cast<int>(0x3020), kCheck, kEdit, kBefore, kAfter};
    for (int id : order) {
        hb->PressKey(VK_TAB);
        Pump();
        EXPECT_EQ(FocusId(), id);
    }
    // And back with Shift+Tab from the dialog's first control into the page's last.
    ::SetFocus(GetDlgItem(host.m_hWnd, kBefore));
    hb->PressKey(VK_TAB, HB::kShift);
    Pump();
    EXPECT_EQ(FocusId(), kEdit);
}

TEST_F(SheetTest, StackedTabsWrapAndTheChosenRowMovesNextToThePage) {
    // Six captions over a page only 120 units wide do not fit on one row, which forces the
    // wrapping under test.
    Build(true, {"Colors", "Border", "Align", "Images", "Miscellaneous", "Styles"}, 120);
    CTabCtrl* tab = sheet.GetTabControl();
    ASSERT_GE(tab->GetRowCount(), 2);
    RECT first, last;
    tab->GetItemRect(0, &first);
    tab->GetItemRect(5, &last);
    EXPECT_LT(last.bottom, first.bottom);  // the selected first row is the lowest
    // Remembers where the row next to the page ends. After the click, the last tab must end at
    // this height and the first tab above it.
    const int lowest = first.bottom;
    hb->Click(TabCentre(5));
    Pump();
    EXPECT_EQ(sheet.GetActiveIndex(), 5);
    // Choosing a tab in another row rearranges the rows, so rectangles read earlier are stale.
    tab->GetItemRect(5, &last);
    tab->GetItemRect(0, &first);
    EXPECT_EQ(last.bottom, lowest);
    EXPECT_LT(first.bottom, lowest);
    // Rows span the whole width.
    RECT client;
    GetClientRect(tab->m_hWnd, &client);
    // The last caption closes its row, so its right edge shows whether the row was stretched, with
    // 4 pixels allowed for the border.
    EXPECT_GE(last.right, client.right - 4);
    hb->CaptureWindowPng(HandleToNumber(host.m_hWnd), "desktop_sheet_stacked.png");
}

}  // namespace
}  // namespace desktoptest
