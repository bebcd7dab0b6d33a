// SPDX-License-Identifier: MIT
// The few window-layer services that layers below it use: sending a message to a window and
// the pointer's cursor. The window layer installs them when a program links it; a program that
// only draws never does, so it carries no window layer and no backend. Until then every call
// here does nothing and answers 0.
#pragma once

#include <ombrex/platform/base/win_types.h>

namespace ombrex::base {

struct WindowCalls {
    LRESULT (*sendMessage)(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) = nullptr;
    HCURSOR (*loadCursor)(HINSTANCE instance, LPCSTR name) = nullptr;
    HCURSOR (*setCursor)(HCURSOR cursor) = nullptr;
    BOOL (*destroyCursor)(HCURSOR cursor) = nullptr;
};

// Called by the window layer before main runs; later calls replace the set.
void InstallWindowCalls(const WindowCalls& calls);
// True once a window layer installed its calls.
bool HaveWindowCalls();

// SendMessage through the window layer; 0 without one.
LRESULT WindowSendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// LoadCursor of a stock cursor (IDC_ARROW, IDC_HAND, ...); nullptr without a window layer.
HCURSOR WindowLoadCursor(HINSTANCE instance, LPCSTR name);
// SetCursor; nullptr without a window layer.
HCURSOR WindowSetCursor(HCURSOR cursor);
// DestroyCursor; FALSE without a window layer.
BOOL WindowDestroyCursor(HCURSOR cursor);

}  // namespace ombrex::base
