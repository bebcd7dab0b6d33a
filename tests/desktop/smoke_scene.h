// The windows the desktop smoke test shows on both backends.
#pragma once

#include <vector>

#include "platform/window/user.h"

namespace desktoptest {

// Builds the scene on the current backend and returns the windows whose client pixels must
// look the same on every backend.
std::vector<HWND> BuildSmokeScene();

}  // namespace desktoptest
