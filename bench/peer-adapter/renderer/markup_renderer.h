// SPDX-License-Identifier: MIT
// The renderer under its path before 1.0, with the Win32-style names in scope (see ../CMakeLists.txt).
#pragma once

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>
