// SPDX-License-Identifier: MIT
// Xlib first, then every public header: Xlib's macros (None, Bool, CursorShape, ...) must not
// break ours. No GoogleTest here: Xlib's None breaks GoogleTest itself.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include "ombrex_headers.h"
// clang-format on

namespace {
enum class Severity { ERROR, WARNING };
}  // namespace

int XlibFirstSeverity() {
    return static_cast<int>(Severity::WARNING);
}
