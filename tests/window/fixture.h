// SPDX-License-Identifier: MIT
// A clean window manager on a fresh headless screen for every test, and a message log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace wintest {

struct Logged {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

// Messages a test window received, in order (one UI thread, so one log).
std::vector<Logged>& Log();
// Names the messages of hwnd in the log, for readable expectations.
std::vector<std::string> Names(HWND hwnd, const std::vector<UINT>& only = {});
std::string MessageName(UINT msg);

// A class whose procedure logs and then does the default.
extern const char* const kLogClass;
using Hook = LRESULT (*)(HWND, UINT, WPARAM, LPARAM, bool* handled);
void SetHook(Hook h);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Pump() { ombrex::PumpMessagesUntilIdle(); }
    HWND MakeTop(int x, int y, int cx, int cy, DWORD style = WS_POPUP | WS_VISIBLE);
    HWND MakeChild(HWND parent, int id, int x, int y, int cx, int cy,
                   DWORD style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0);
    POINT ScreenOf(HWND hwnd, int cx, int cy);  // a client point in screen coordinates
    std::string Text(HWND h) {
        char buf[512];
        GetWindowText(h, buf, sizeof buf);
        return buf;
    }
    // An edit's selection, as EM_GETSEL gives it.
    std::pair<int, int> Sel(HWND h) {
        DWORD a = 0, b = 0;
        SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
        return {static_cast<int>(a), static_cast<int>(b)};
    }
    // A key pressed, and the messages it makes handled.
    void Key(unsigned vk, unsigned mods = ombrex::headless::HeadlessBackend::kNone) {
        hb->PressKey(vk, mods);
        Pump();
    }
    ombrex::headless::HeadlessBackend* hb = nullptr;
};

}  // namespace wintest
