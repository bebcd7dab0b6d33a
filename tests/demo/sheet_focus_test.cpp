// SPDX-License-Identifier: MIT
// The demo's property sheet and the keyboard focus: a click on a tab focuses the tab strip on
// every visit, and a page stays drawn while the focus leaves the strip and comes back.
#include <string>
#include <vector>

#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>
#include "tests/demo/demo_fixture.h"

namespace demotest {
namespace {

class SheetFocusTest : public DemoTest {
protected:
    HWND Tabs() const { return dlg->sheet.GetTabControl()->m_hWnd; }
    void ClickTab(int index) {
        RECT rc{};
        ASSERT_TRUE(dlg->sheet.GetTabControl()->GetItemRect(index, &rc));
        ::MapWindowPoints(Tabs(), nullptr, reinterpret_cast<POINT*>(&rc), 2);
        screen->Click(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        Pump();
    }
    // The active page's pixels, every fourth in each direction, in page client coordinates.
    std::vector<std::pair<POINT, COLORREF>> PagePixels() const {
        HWND page = dlg->sheet.GetActivePage()->m_hWnd;
        RECT rc{};
        ::GetClientRect(page, &rc);
        std::vector<std::pair<POINT, COLORREF>> px;
        for (int y = 0; y < rc.bottom; y += 4)
            for (int x = 0; x < rc.right; x += 4)
                px.push_back({POINT{x, y}, ombrex::GetWindowPixel(page, x, y)});
        return px;
    }
    // How many of the pixels differ now, those inside `skip` left out.
    int Changed(const std::vector<std::pair<POINT, COLORREF>>& before, const RECT& skip = {}) {
        const auto now = PagePixels();
        if (now.size() != before.size()) return -1;
        int n = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
            n += !PtInRect(&skip, now[i].first) && now[i].second != before[i].second;
        return n;
    }
};

TEST_F(SheetFocusTest, ATabClickFocusesTheTabStripOnEveryVisit) {
    const int n = dlg->sheet.GetPageCount();
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", page " << i);
            ClickTab(i);
            EXPECT_EQ(dlg->sheet.GetActiveIndex(), i);
            EXPECT_EQ(::GetFocus(), Tabs());
        }
    }
}

TEST_F(SheetFocusTest, PagesStayDrawnWhenTheTabStripLosesTheFocus) {
    for (int i = 0; i < dlg->sheet.GetPageCount(); ++i) {
        SCOPED_TRACE(testing::Message() << "page " << i);
        ClickTab(i);
        ASSERT_EQ(::GetFocus(), Tabs());
        const auto before = PagePixels();

        // A modal dialog takes the focus and gives it back.
        screen->SetIdleScript([&] {
            screen->SetIdleScript(nullptr);
            screen->PressKey(VK_ESCAPE);
            return true;
        });
        ::SendMessage(dlg->m_hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        Pump();
        EXPECT_EQ(Changed(before), 0) << "the page went blank behind the dialog";

        // Tab moves the focus from the strip into the page: only the control it reaches
        // changes (its focus cue).
        screen->PressKey(VK_TAB);
        Pump();
        HWND focus = ::GetFocus();
        ASSERT_TRUE(::IsChild(dlg->sheet.GetActivePage()->m_hWnd, focus));
        RECT skip{};
        ::GetWindowRect(focus, &skip);
        ::MapWindowPoints(nullptr, dlg->sheet.GetActivePage()->m_hWnd,
                          reinterpret_cast<POINT*>(&skip), 2);
        InflateRect(&skip, 2, 2);
        EXPECT_EQ(Changed(before, skip), 0) << "the page went blank around the focus";
    }
}

TEST_F(SheetFocusTest, AnEmptyNumberSaysWhatItNeedsAndKeepsThePage) {
    ClickTab(0);
    HWND granularity = ::GetDlgItem(dlg->pageColors.m_hWnd, IDC_GRANULARITY);
    TypeInto(granularity, "");
    std::string said;
    screen->SetIdleScript([&] {
        screen->SetIdleScript(nullptr);
        HWND box = ::GetActiveWindow();
        if (box == dlg->m_hWnd) return false;
        char text[128] = {};
        ::GetDlgItemText(box, 0xFFFF, text, sizeof text);
        said = text;
        screen->PressKey(VK_RETURN);
        return true;
    });
    ClickTab(1);
    EXPECT_EQ(said, "Granularity: enter a whole number from 0 to 255.");
    EXPECT_EQ(dlg->sheet.GetActiveIndex(), 0);
    EXPECT_EQ(::GetFocus(), granularity);
}

}  // namespace
}  // namespace demotest
