// SPDX-License-Identifier: MIT
// Dialog windows: their extra state lives in DialogInfo (wnd.h).
#pragma once

#include <ombrex/platform/window/internal/window_manager.h>

namespace ombrex::win {

DialogInfo* DialogOf(HWND hwnd);

}  // namespace ombrex::win
