// SPDX-License-Identifier: MIT
// The custom item's colour dialog: full open, any colour, modal over the popup.
#include <ombrex/picker/colour_dialog_call.h>

#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

namespace ombrex::picker {

bool RunColourDialog(CWnd* parent, COLORREF initial, COLORREF* chosen) {
    CColorDialog dlg(initial, CC_FULLOPEN | CC_ANYCOLOR, parent);
    if (dlg.DoModal() != IDOK) return false;
    if (chosen) *chosen = dlg.GetColor();
    return true;
}

}  // namespace ombrex::picker
