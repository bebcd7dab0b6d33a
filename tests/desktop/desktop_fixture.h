// SPDX-License-Identifier: MIT
// A fresh headless screen and a captioned top-level window that records commands.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace desktoptest {

struct Command {
    UINT msg;
    WPARAM wp;
};

class DesktopTest : public ::testing::Test {
public:
    static std::vector<Command>& Commands();

protected:
    void SetUp() override;
    void TearDown() override;
    void Pump() { ombrex::PumpMessagesUntilIdle(); }
    // Runs steps one by one whenever a message loop runs out of input (modal loops included).
    void Script(std::vector<std::function<void()>> steps);
    // The middle of the caption of the main window, on the screen.
    POINT CaptionPoint() const;
    // The screen rectangle of an item of the menu being shown.
    RECT ItemRect(HMENU m, UINT pos);
    POINT Centre(const RECT& rc) const {
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    ombrex::headless::HeadlessBackend* hb = nullptr;
    HWND main = nullptr;

private:
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
};

}  // namespace desktoptest
