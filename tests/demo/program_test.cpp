// SPDX-License-Identifier: MIT
// The program as a whole: the dialog run modally by the application object, the About box from
// the system menu, the minimised icon, and the keys that end the program.
#include <gtest/gtest.h>

#include "demo/about_box.h"
#include "demo/demo_app.h"
#include "demo/demo_dialog.h"
#include "demo/resource.h"
#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace demotest {
namespace {

// Runs the application object and the main dialog inside the test process on a headless screen.
// InitInstance and DoModal don't return until the dialog ends, so a test first gives the screen an
// idle script, which is called when the program has nothing left to do; it returns true after
// acting and false when it has no more to give. What the script sees is stored in locals and
// checked once the dialog has closed. The window manager is reset before and after each test, so
// no window carries over.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The headless screen goes in first, so that the reset window manager starts on it.
        screen = &ombrex::headless::InstallHeadless(1280, 1024);
        ombrex::ResetWindowManager();
    }
    void TearDown() override { ombrex::ResetWindowManager(); }

    // The caption of the active top-level window.
    static std::string ActiveCaption() {
        char buf[128] = {};
        ::GetWindowText(::GetActiveWindow(), buf, sizeof buf);
        return buf;
    }

    ombrex::headless::HeadlessBackend* screen = nullptr;
};

TEST_F(ProgramTest, EscapeEndsTheDialogAndTheProgram) {
    CDemoApp app;
    bool bShown = false;
    int nIdle = 0;
    screen->SetIdleScript([&] {
        // Only the first call acts. A count of exactly 1 afterwards means that the one Escape was
        // enough and the program never went idle again.
        if (nIdle++ > 0) return false;
        auto* dlg = static_cast<CDemoDialog*>(AfxGetMainWnd());
        // The pointer is tested first, so a missing main window leaves bShown false instead of
        // crashing the script.
        bShown = dlg && ::IsWindowVisible(dlg->m_hWnd) && ActiveCaption() == "Ombrex_demo";
        screen->PressKey(VK_ESCAPE);
        return true;
    });
    // InitInstance runs the dialog and reports that no message loop follows.
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(bShown);
    EXPECT_EQ(nIdle, 1);
    // The main window pointer has to be cleared, as the dialog it named is gone by now.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(ProgramTest, EnterEndsTheDialogToo) {
    CDemoDialog dlg;
    int nIdle = 0;
    screen->SetIdleScript([&] {
        if (nIdle++ > 0) return false;
        screen->PressKey(VK_RETURN);
        return true;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(ProgramTest, AboutBoxFromTheSystemMenu) {
    CDemoApp app;
    std::string sItem, sCaption, sSecondLine;
    UINT nItemId = 0, nAboveState = 0;
    bool bOwnerWaits = false, bBackToDialog = false;
    int nStep = 0;
    screen->SetIdleScript([&] {
        auto* dlg = static_cast<CDemoDialog*>(AfxGetMainWnd());
        // One step per idle call: 0 posts the menu command, 1 inspects the About box and closes
        // it, 2 inspects the main dialog and closes it.
        switch (nStep++) {
            case 0: {
                // The entry stands last in the system menu, below a separator.
                HMENU menu = ::GetSystemMenu(dlg->m_hWnd, FALSE);
                const int n = menu ? ::GetMenuItemCount(menu) : 0;
                // Entry n - 2 is read too, so fewer than two entries are skipped; sItem then stays
                // empty and fails the check below.
                if (n >= 2) {
                    char text[64] = {};
                    ::GetMenuString(menu, n - 1, text, sizeof text, MF_BYPOSITION);
                    sItem = text;
                    nItemId = ::GetMenuItemID(menu, n - 1);
                    nAboveState = ::GetMenuState(menu, n - 2, MF_BYPOSITION);
                }
                ::PostMessage(dlg->m_hWnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
                // The command above is posted, not sent: a send would run the About box's modal
                // loop inside this step, before the script could return.
                return true;
            }
            case 1: {
                HWND about = ::GetActiveWindow();
                sCaption = ActiveCaption();
                bOwnerWaits = !::IsWindowEnabled(dlg->m_hWnd);
                for (HWND c = ::GetWindow(about, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
                    char buf[128] = {};
                    ::GetWindowText(c, buf, sizeof buf);
                    // rfind from position 0 matches only at the start, so this is a prefix test.
                    if (std::string(buf).rfind("Copyright", 0) == 0) sSecondLine = buf;
                }
                screen->PressKey(VK_ESCAPE);
                return true;
            }
            case 2:
                bBackToDialog = ::IsWindowEnabled(dlg->m_hWnd) && ActiveCaption() == "Ombrex_demo";
                screen->PressKey(VK_ESCAPE);
                return true;
            default:
                return false;
        }
    });
    app.InitInstance();
    EXPECT_EQ(sItem, "&About Ombrex_demo...");
    EXPECT_EQ(nItemId, static_cast<UINT>(IDM_ABOUTBOX));
    EXPECT_NE(nAboveState & MF_SEPARATOR, 0u);
    EXPECT_EQ(sCaption, "About Ombrex_demo");
    EXPECT_TRUE(bOwnerWaits);  // modal
    EXPECT_EQ(sSecondLine, "Copyright (C) 2026 The Ombrex authors");
    EXPECT_TRUE(bBackToDialog);
    // At least 3, since calls that reach the default case count as well.
    EXPECT_GE(nStep, 3);
}

TEST_F(ProgramTest, TheWindowCarriesTheApplicationIcon) {
    CDemoDialog dlg;
    ASSERT_NE(dlg.hIcon, nullptr);
    // Create makes the dialog modeless: no loop runs, messages can be sent straight away, and the
    // test has to destroy the window itself.
    ASSERT_TRUE(dlg.Create(IDD_DEMO_DIALOG));
    EXPECT_EQ(::SendMessage(dlg.m_hWnd, WM_GETICON, ICON_BIG, 0),
              reinterpret_cast<LRESULT>(dlg.hIcon));
    EXPECT_EQ(::SendMessage(dlg.m_hWnd, WM_GETICON, ICON_SMALL, 0),
              reinterpret_cast<LRESULT>(dlg.hIcon));
    EXPECT_EQ(::SendMessage(dlg.m_hWnd, WM_QUERYDRAGICON, 0, 0),
              reinterpret_cast<LRESULT>(dlg.hIcon));
    EXPECT_NE(::GetWindowLong(dlg.m_hWnd, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    dlg.DestroyWindow();
}

}  // namespace
}  // namespace demotest
