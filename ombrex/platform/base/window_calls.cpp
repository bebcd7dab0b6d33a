// SPDX-License-Identifier: MIT
// The window layer's services as seen from below it.
#include <ombrex/platform/base/window_calls.h>
#include <ombrex/win32.h>

#include <atomic>

namespace ombrex::base {
namespace {

// Written once at start-up, before any thread of the program runs; read often.
WindowCalls g_calls;
std::atomic<bool> g_installed{false};

}  // namespace

void InstallWindowCalls(const WindowCalls& calls) {
    g_calls = calls;
    g_installed.store(true, std::memory_order_release);
}

bool HaveWindowCalls() {
    return g_installed.load(std::memory_order_acquire);
}

LRESULT WindowSendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    return HaveWindowCalls() && g_calls.sendMessage ? g_calls.sendMessage(hwnd, msg, wp, lp) : 0;
}

HCURSOR WindowLoadCursor(HINSTANCE instance, LPCSTR name) {
    return HaveWindowCalls() && g_calls.loadCursor ? g_calls.loadCursor(instance, name) : nullptr;
}

HCURSOR WindowSetCursor(HCURSOR cursor) {
    return HaveWindowCalls() && g_calls.setCursor ? g_calls.setCursor(cursor) : nullptr;
}

BOOL WindowDestroyCursor(HCURSOR cursor) {
    return HaveWindowCalls() && g_calls.destroyCursor ? g_calls.destroyCursor(cursor) : FALSE;
}

}  // namespace ombrex::base
