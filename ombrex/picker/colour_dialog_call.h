// SPDX-License-Identifier: MIT
// The one place the popup opens the colour dialog.
#pragma once

#include <ombrex/platform/window/afx.h>

namespace ombrex::picker {

// Runs the colour dialog modally over parent, full open and accepting any colour, starting at
// initial. Returns true with *chosen set when the user pressed OK.
bool RunColourDialog(CWnd* parent, COLORREF initial, COLORREF* chosen);

}  // namespace ombrex::picker
