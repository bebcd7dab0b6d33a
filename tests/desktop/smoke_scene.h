// SPDX-License-Identifier: MIT
// The windows the desktop smoke test shows on both backends.
#pragma once

#include <functional>
#include <vector>

#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace desktoptest {

// Shows a dialog holding a property sheet with stacked tabs, a tooltip over one of its
// controls, and an open popup menu; calls whileOpen with the windows to compare (the dialog,
// the tip and the menu) while all of them are on the screen, then closes the menu.
void RunSmokeScene(const std::function<void(const std::vector<HWND>&)>& whileOpen);
// Lets `ms` pass on the backend's clock, running the queue meanwhile.
void PassTime(int ms);

}  // namespace desktoptest
