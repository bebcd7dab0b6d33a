// Interim: the window layer's colour dialog has not landed yet; until it does the custom item
// ends as a cancel.
#include "picker/colour_dialog_call.h"

namespace ombrex::picker {

bool RunColourDialog(CWnd*, COLORREF, COLORREF*) {
    return false;
}

}  // namespace ombrex::picker
