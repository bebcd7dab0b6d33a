// SPDX-License-Identifier: MIT
// The drawing layer under its path before 1.0, with the Win32-style names in scope (see
// ../../CMakeLists.txt).
#pragma once

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>
