// SPDX-License-Identifier: MIT
// A dialog with a stacked property sheet, a tooltip and a popup menu: fills, edges, text, tabs
// and popups at screen points, so that colours, placement and glyphs can all go wrong.
#include "tests/desktop/smoke_scene.h"

#include <unistd.h>

#include <memory>

#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/platform/window/afx.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace desktoptest {
namespace {

// Builds a dialog from templates in memory, puts a property sheet of six pages in it, then raises
// a tooltip and a popup menu and hands the three windows to a callback. TrackPopupMenu does not
// return while the menu is open, so the callback runs from a timer that fires inside the menu's
// message loop, and the same timer posts the Escape that ends it. g_atTimer carries the callback
// there, as a timer procedure has no argument for it. PassTime lets one scene run both on the
// headless clock, advanced by hand, and on real time.
ombrex::DialogTemplate Page(const char* caption) {
    ombrex::DialogTemplate t;
    t.style = WS_CHILD | WS_CAPTION | DS_SETFONT;
    t.cx = 180;
    t.cy = 60;
    t.caption = caption;
    t.fontFace = "MS Sans Serif";
    t.items.push_back({"BUTTON", "&Word wrap", 300,
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 7, 7, 80, 10});
    t.items.push_back(
        {"EDIT", "42", 301, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 7, 22, 60, 12});
    return t;
}

ombrex::DialogTemplate Host() {
    ombrex::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_SETFONT;
    t.x = 60;
    t.y = 50;
    t.cx = 230;
    t.cy = 170;
    t.caption = "Ombrex smoke";
    t.fontFace = "MS Sans Serif";
    t.items.push_back({"BUTTON", "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                       0, 170, 150, 50, 14});
    t.items.push_back(
        {"STATIC", "Hover here", 400, WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 7, 150, 60, 10});
    return t;
}

std::function<void()> g_atTimer;

void CALLBACK MenuTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    // Makes the timer fire once. It goes before the callback because that pumps messages, and a
    // timer still alive could enter here again.
    KillTimer(hwnd, id);
    if (g_atTimer) g_atTimer();
    // Posted, not sent, so the menu's loop picks it up after this procedure has returned.
    PostMessage(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);  // closes the menu
}

}  // namespace

void PassTime(int ms) {
    if (auto* hb = ombrex::headless::CurrentHeadless()) {
        hb->AdvanceClock(static_cast<std::uint64_t>(ms));
        ombrex::PumpMessagesUntilIdle();
        return;
    }
    const DWORD until = GetTickCount() + static_cast<DWORD>(ms);
    do {
        ombrex::PumpMessagesUntilIdle();
        usleep(10000);
    } while (static_cast<int>(until - GetTickCount()) > 0);
    ombrex::PumpMessagesUntilIdle();
}

void RunSmokeScene(const std::function<void(const std::vector<HWND>&)>& whileOpen) {
    CDialog host(Host());
    CPropertySheet sheet;
    std::vector<std::unique_ptr<CPropertyPage>> pages;
    for (const char* c : {"Colors", "Border", "Align", "Images", "Miscellaneous", "Styles"}) {
        // The sheet is given a bare pointer; `pages` owns the page until the function returns.
        pages.push_back(std::make_unique<CPropertyPage>(Page(c)));
        sheet.AddPage(pages.back().get());
    }
    host.CreateIndirect(Host());
    sheet.EnableStackedTabs(TRUE);
    sheet.Create(&host, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
    sheet.SetWindowPos(nullptr, 7, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The index counts from 0, so this is "Miscellaneous".
    sheet.SetActivePage(4);
    PassTime(50);

    // The tip of the static, as the pointer resting on it shows it. A fresh X server keeps its
    // pointer in the middle of the screen: the dialog goes where the label lies under it.
    CToolTipCtrl tip;
    tip.Create(&host);
    CWnd* label = host.GetDlgItem(400);
    tip.AddTool(label, "Shown after a rest");
    const POINT pointer{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    RECT lr, hr;
    GetWindowRect(label->m_hWnd, &lr);
    GetWindowRect(host.m_hWnd, &hr);
    // Shifts the dialog so that the label's point (10, 5) meets the pointer. With the pointer at x
    // = 512, the label at 200 and the dialog at 100, the new x is 100 + 512 - 210 = 402, which
    // puts the label at 502.
    host.SetWindowPos(nullptr, hr.left + pointer.x - (lr.left + 10),
                      hr.top + pointer.y - (lr.top + 5), 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PassTime(50);
    SetCursorPos(pointer.x, pointer.y);
    MSG move{label->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 5), GetTickCount(), pointer};
    tip.RelayEvent(&move);
    PassTime(550);

    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 1, "&Open\tCtrl+O");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "&Save");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | MF_CHECKED, 3, "&Wrap lines");
    // Capturing by reference works because the timer fires before TrackPopupMenu returns. The
    // menu's window is asked for only then, as it does not exist yet here.
    g_atTimer = [&] {
        ombrex::PumpMessagesUntilIdle();
        whileOpen({host.m_hWnd, tip.m_hWnd, ombrex::GetTrackedMenuWindow()});
    };
    SetTimer(host.m_hWnd, 77, 300, MenuTimer);
    auto* hb = ombrex::headless::CurrentHeadless();
    if (hb) {
        // Nothing else moves the headless clock while the menu waits. Steps of 100 ms bring the
        // 300 ms timer due after three of them.
        hb->SetIdleScript([hb] {
            hb->AdvanceClock(100);
            return true;
        });
    }
    TrackPopupMenu(menu, TPM_RETURNCMD, 120, 120, 0, host.m_hWnd, nullptr);
    if (hb) hb->SetIdleScript(nullptr);
    g_atTimer = nullptr;
    DestroyMenu(menu);
    host.DestroyWindow();
}

}  // namespace desktoptest
