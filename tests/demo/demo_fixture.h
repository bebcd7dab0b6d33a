// SPDX-License-Identifier: MIT
// The demo's main dialog on a headless screen, driven through injected input.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "demo/demo_dialog.h"
#include "demo/resource.h"
#include <ombrex/platform/backend/headless.h>
#include <ombrex/win32.h>

namespace demotest {

class DemoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the queue until nothing is left.
    void Pump();
    // Clicks at the centre of a control, as the user would.
    void Click(HWND hwnd);
    void Click(int nID) { Click(Item(nID)); }
    // Focuses an edit, selects all of it and types text over it.
    void TypeInto(HWND hwnd, const std::string& text);
    // Chooses an item of a drop-down list as its list does: selection, then CBN_SELENDOK.
    void ChooseItem(HWND combo, int index);
    // Lets the clock run, firing the timers that fall due.
    void Wait(int ms);

    HWND Item(int nID) const { return ::GetDlgItem(dlg->m_hWnd, nID); }
    bool Visible(int nID) const { return ::IsWindowVisible(Item(nID)) != FALSE; }
    std::string Text(HWND hwnd) const;
    // The markup of the Info control without the Verdana font that ShowInfo wraps around it.
    std::string InfoBody() const;
    // A colour chosen on a picker, reported to its parent as the picker reports it.
    void PickColour(CColourPicker& picker, COLORREF cr);
    // Whether the Demo control's animation timer was running; stops it, so it ends a check.
    bool StopAnimationTimer();

    ombrex::headless::HeadlessBackend* screen = nullptr;
    std::unique_ptr<CDemoDialog> dlg;
};

// The info text frame around a signature and an example.
std::string Info(const std::string& sSignature, const std::string& sExample);

}  // namespace demotest
