// SPDX-License-Identifier: MIT
// Links by keyboard: markup controls in a dialog driven by Tab, Shift+Tab, arrows, Enter and
// Space through the headless screen and the dialog manager.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <ombrex/control/markup_static.h>
#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/platform/shell/shell.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>
#include "tests/control/control_fixture.h"

namespace ctltest {
namespace {

using H = ombrex::headless::HeadlessBackend;

constexpr int kFirst = 201, kSecond = 202, kPlain = 203;
constexpr UINT kDialogLinkMessage = WM_APP + 9;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRest = RGB(255, 0, 0);
constexpr COLORREF kHover = RGB(0, 0, 255);

const char* const kTwoLinks = "<a href=\"one\">One</a> and <a href=\"two\">Two</a>";
const char* const kThreeLinks =
    "<a msg=\"m1\">Alpha</a> <a msg=\"m2\">Beta</a> <a href=\"https://example.org/g\">Gamma</a>";

// (control id, wParam) of every WM_MARKUP_HOVER, and what the dialog was told.
std::vector<std::pair<int, int>> g_hovers;
std::vector<std::string> g_linkMessages;
std::vector<int> g_commands;

class LoggingStatic : public CMarkupStatic {
public:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_MARKUP_HOVER) g_hovers.emplace_back(GetDlgCtrlID(), int(LPARAM(wp)));
        return CMarkupStatic::WindowProc(msg, wp, lp);
    }
};

INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM wp, LPARAM) {
    if (msg == kDialogLinkMessage) g_linkMessages.emplace_back(reinterpret_cast<const char*>(wp));
    if (msg == WM_COMMAND) g_commands.push_back(LOWORD(wp));
    return msg == WM_INITDIALOG;
}

class KeyboardLinks : public ::testing::Test {
protected:
    void SetUp() override {
        ombrex::ResetWindowManager();
        hb = &ombrex::headless::InstallHeadless();
        g_hovers.clear();
        g_linkMessages.clear();
        g_commands.clear();
        ombrex::SetLaunchObserver([this](const std::vector<std::string>& argv) {
            launches.push_back(argv.empty() ? "" : argv.back());
            return true;
        });

        ombrex::DialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT;
        t.x = 20;
        t.y = 20;
        t.cx = 200;
        t.cy = 110;
        t.fontFace = "MS Sans Serif";
        const DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
        t.items.push_back({"STATIC", "", kFirst, kLabel | WS_TABSTOP, 0, 7, 7, 180, 20});
        t.items.push_back({"STATIC", "", kSecond, kLabel | WS_TABSTOP, 0, 7, 30, 180, 20});
        t.items.push_back({"STATIC", "", kPlain, kLabel, 0, 7, 53, 180, 20});
        t.items.push_back(
            {"BUTTON", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 7, 80, 50, 14});
        hDlg = CreateDialogIndirectParam(nullptr, &t, nullptr, DialogProc, 0);
        ASSERT_TRUE(hDlg);
        const std::pair<int, const char*> kTexts[] = {
            {kFirst, kTwoLinks}, {kSecond, kThreeLinks}, {kPlain, "<a href=\"plain\">Plain</a>"}};
        for (auto [id, text] : kTexts) {
            auto c = std::make_unique<LoggingStatic>();
            ASSERT_TRUE(c->SubclassWindow(GetDlgItem(hDlg, id)));
            c->SetLinkColors(kRest, FALSE, kHover, FALSE);
            c->SetBkColor(kWhite);
            c->GetRenderer().SetLinkMessageWindow(hDlg, kDialogLinkMessage, 0);
            c->SetWindowText(text);
            labels.push_back(std::move(c));
        }
        // Start on the button, with the pointer well away from every link.
        hb->MoveMouse(POINT{1200, 1000});
        SetFocus(GetDlgItem(hDlg, IDOK));
        Pump();
        g_hovers.clear();
    }
    void TearDown() override {
        ombrex::SetLaunchObserver(nullptr);
        for (auto& c : labels)
            if (::IsWindow(c->m_hWnd)) c->DestroyWindow();
        labels.clear();
        ombrex::ResetWindowManager();
    }
    void Pump() { ombrex::PumpMessagesUntilIdle(); }
    void Key(unsigned vk, unsigned mods = H::kNone) {
        hb->PressKey(vk, mods);
        Pump();
    }
    LoggingStatic& Label(int id) { return *labels[size_t(id - kFirst)]; }
    // Where the focus is: (control id, focused link of a label or -1).
    std::pair<int, int> Focus() {
        HWND f = GetFocus();
        const int id = GetDlgCtrlID(f);
        return {id, id >= kFirst && id <= kPlain ? Label(id).GetFocusLink() : -1};
    }
    std::vector<RECT> Areas(int id, int nLink) {
        std::vector<RECT> v;
        for (const LinkArea& a : Label(id).GetRenderer().GetLinkAreas())
            if (a.nLinkIndex == nLink) v.push_back(a.rcArea);
        return v;
    }
    std::vector<COLORREF> Pixels(int id) {
        HWND h = GetDlgItem(hDlg, id);
        RECT rc;
        GetClientRect(h, &rc);
        std::vector<COLORREF> v;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x) v.push_back(ombrex::GetWindowPixel(h, x, y));
        return v;
    }

    H* hb = nullptr;
    HWND hDlg = nullptr;
    std::vector<std::unique_ptr<LoggingStatic>> labels;
    std::vector<std::string> launches;
};

using Stops = std::vector<std::pair<int, int>>;

TEST_F(KeyboardLinks, TabWalksEveryLinkAndTheButtonAndShiftTabWalksBack) {
    Stops forward, back;
    for (int i = 0; i < 7; ++i) {
        Key(VK_TAB);
        forward.push_back(Focus());
    }
    // The label without WS_TABSTOP is passed over, as any static is.
    EXPECT_EQ(forward, (Stops{{kFirst, 0},
                              {kFirst, 1},
                              {kSecond, 0},
                              {kSecond, 1},
                              {kSecond, 2},
                              {IDOK, -1},
                              {kFirst, 0}}));
    for (int i = 0; i < 6; ++i) {
        Key(VK_TAB, H::kShift);
        back.push_back(Focus());
    }
    EXPECT_EQ(
        back,
        (Stops{{IDOK, -1}, {kSecond, 2}, {kSecond, 1}, {kSecond, 0}, {kFirst, 1}, {kFirst, 0}}));

    // Arrows move between the links of one label and stop at its ends.
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_DOWN);
    EXPECT_EQ(Focus(), std::make_pair(kSecond, 2));
    Key(VK_LEFT);
    EXPECT_EQ(Focus(), std::make_pair(kSecond, 1));
    Key(VK_HOME);
    EXPECT_EQ(Focus(), std::make_pair(kSecond, 0));

    // Opting in by call puts the third label in the round.
    Label(kPlain).SetLinkKeyboard(TRUE);
    Key(VK_END);
    Key(VK_TAB);
    EXPECT_EQ(Focus(), std::make_pair(kPlain, 0));
    Key(VK_TAB);
    EXPECT_EQ(Focus(), std::make_pair(IDOK, -1));
}

TEST_F(KeyboardLinks, WithoutTheOptInTheLabelNeverTakesTheKeys) {
    LoggingStatic& plain = Label(kPlain);
    ASSERT_FALSE(plain.GetLinkKeyboard());
    // Even given the focus by the program, it keeps no link and lets Tab and Enter go on.
    SetFocus(plain.m_hWnd);
    Pump();
    Key(VK_TAB);
    EXPECT_EQ(plain.GetFocusLink(), -1);
    EXPECT_TRUE(g_hovers.empty());
    EXPECT_EQ(Focus(), std::make_pair(IDOK, -1));
    // A click opens the link without taking the focus.
    const RECT r = Areas(kPlain, 0).at(0);
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(plain.m_hWnd, &pt);
    hb->Click(pt);
    Pump();
    EXPECT_EQ(launches, std::vector<std::string>{"plain"});
    EXPECT_EQ(Focus(), std::make_pair(IDOK, -1));
}

TEST_F(KeyboardLinks, EnterAndSpaceOpenTheFocusedLinkAsAClickDoes) {
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_TAB);
    ASSERT_EQ(Focus(), std::make_pair(kSecond, 0));
    Key(VK_RETURN);
    Key(VK_RIGHT);
    Key(VK_SPACE);
    EXPECT_EQ(g_linkMessages, (std::vector<std::string>{"m1", "m2"}));
    Key(VK_RIGHT);
    Key(VK_RETURN);
    EXPECT_EQ(launches, std::vector<std::string>{"https://example.org/g"});
    // Enter on a link is the link's, not the default button's.
    EXPECT_TRUE(g_commands.empty());
    Key(VK_TAB);
    Key(VK_RETURN);
    EXPECT_EQ(g_commands, std::vector<int>{IDOK});
}

TEST_F(KeyboardLinks, FocusSendsTheMouseHoverNotificationAndTheMouseWinsWhileOnALink) {
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_TAB, H::kShift);
    EXPECT_EQ(
        g_hovers,
        (Stops{{kFirst, 0}, {kFirst, 1}, {kFirst, -2}, {kSecond, 0}, {kSecond, -2}, {kFirst, 1}}));
    // The focused link shows the hover style.
    LoggingStatic& first = Label(kFirst);
    auto hoverPixels = [&] {
        int n = 0;
        // Anti-aliased text: the hover colour's pixels are the blue ones.
        for (COLORREF c : Pixels(kFirst)) n += GetBValue(c) > GetRValue(c) + 100;
        return n;
    };
    EXPECT_GT(hoverPixels(), 0);

    // The pointer on the other link hovers it; leaving gives the hover back to the focus.
    g_hovers.clear();
    const RECT r = Areas(kFirst, 0).at(0);
    POINT pt{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(first.m_hWnd, &pt);
    hb->MoveMouse(pt);
    Pump();
    hb->MoveMouse(POINT{1200, 1000});
    Pump();
    EXPECT_EQ(g_hovers, (Stops{{kFirst, 0}, {kFirst, 1}}));
    EXPECT_EQ(first.GetRenderer().GetHoverLink(), 1);
}

TEST_F(KeyboardLinks, FocusedLinkSurvivesRepaintsAndNewTextUnlessTheLinksBecomeFewer) {
    LoggingStatic& second = Label(kSecond);
    Key(VK_TAB, H::kShift);
    ASSERT_EQ(Focus(), std::make_pair(kSecond, 2));
    InvalidateRect(second.m_hWnd, nullptr, TRUE);
    Pump();
    EXPECT_EQ(second.GetFocusLink(), 2);
    second.SetWindowText("<a href=a>A</a> <a href=b>B</a> <a href=c>C</a> <a href=d>D</a>");
    Pump();
    EXPECT_EQ(second.GetFocusLink(), 2);
    second.SetWindowText("<a href=a>A</a> <a href=b>B</a>");
    Pump();
    EXPECT_EQ(second.GetFocusLink(), 0);
    EXPECT_EQ(second.GetRenderer().GetHoverLink(), 0);
}

// The pixels a focus ring changed: those that differ between the label with its cues shown
// and with them hidden, the focused link and its hover look being the same in both.
class FocusRing : public KeyboardLinks {
protected:
    std::vector<POINT> RingPixels(int id) {
        SendMessage(hDlg, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        const std::vector<COLORREF> shown = Pixels(id);
        SendMessage(hDlg, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
        const std::vector<COLORREF> hidden = Pixels(id);
        RECT rc;
        GetClientRect(GetDlgItem(hDlg, id), &rc);
        std::vector<POINT> v;
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] != hidden[i]) v.push_back(POINT{LONG(i) % rc.right, LONG(i) / rc.right});
        return v;
    }
    // Every changed pixel lies on an edge of one of the link's areas, and every area's top
    // and bottom rows have changed pixels.
    void ExpectRingAround(const std::vector<POINT>& ring, const std::vector<RECT>& areas) {
        ASSERT_FALSE(areas.empty());
        for (POINT p : ring) {
            bool onEdge = false;
            for (const RECT& r : areas) {
                const bool inside =
                    p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
                onEdge |= inside && (p.x == r.left || p.x == r.right - 1 || p.y == r.top ||
                                     p.y == r.bottom - 1);
            }
            EXPECT_TRUE(onEdge) << p.x << "," << p.y;
        }
        for (const RECT& r : areas) {
            for (LONG y : {r.top, r.bottom - 1}) {
                int n = 0;
                for (POINT p : ring) n += p.y == y && p.x >= r.left && p.x < r.right;
                EXPECT_GT(n, 0) << "row " << y << " of " << r.left << "," << r.top;
            }
        }
    }
};

TEST_F(FocusRing, FramesTheFocusedLinkOnlyAndHidesWithTheCues) {
    Key(VK_TAB);
    Key(VK_TAB);
    ASSERT_EQ(Focus(), std::make_pair(kFirst, 1));
    ExpectRingAround(RingPixels(kFirst), Areas(kFirst, 1));
    // With the cues hidden again, the next key that moves shows them.
    ASSERT_NE(SendMessage(hDlg, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
    Key(VK_LEFT);
    EXPECT_EQ(Focus(), std::make_pair(kFirst, 0));
    EXPECT_EQ(SendMessage(hDlg, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
    ExpectRingAround(RingPixels(kFirst), Areas(kFirst, 0));
}

TEST_F(FocusRing, AWrappedLinkIsOneStopWithARingOnEachLine) {
    LoggingStatic& first = Label(kFirst);
    first.SetWindowText(
        "<a href=x>short</a> then <a href=y>a link that is long enough to wrap onto the next "
        "line of the label</a>");
    Pump();
    const std::vector<RECT> areas = Areas(kFirst, 1);
    ASSERT_GE(areas.size(), 2u);
    ASSERT_NE(areas.front().top, areas.back().top);  // on two lines
    Key(VK_TAB);
    Key(VK_TAB);
    ASSERT_EQ(Focus(), std::make_pair(kFirst, 1));
    ExpectRingAround(RingPixels(kFirst), areas);
    Key(VK_TAB);
    EXPECT_EQ(Focus(), std::make_pair(kSecond, 0));
}

TEST_F(ControlTest, LinkKeyboardChosenBeforeAttachmentIsTheTabStopStyle) {
    ProbeStatic& c = Attach("<a href=x>x</a>", 20, 20, 200, 60, SS_LEFT,
                            [](ProbeStatic& p) { p.SetLinkKeyboard(TRUE); });
    EXPECT_TRUE(::GetWindowLong(hCtrl, GWL_STYLE) & WS_TABSTOP);
    EXPECT_TRUE(c.GetLinkKeyboard());
    c.SetLinkKeyboard(FALSE);
    EXPECT_FALSE(::GetWindowLong(hCtrl, GWL_STYLE) & WS_TABSTOP);
}

}  // namespace
}  // namespace ctltest
