// The framework level in one include: windows, message maps, device contexts, dialogs and data
// exchange, the standard control classes, the colour dialog and the application object.
#pragma once

#include "platform/window/afx/app.h"
#include "platform/window/afx/controls.h"
#include "platform/window/afx/dc.h"
#include "platform/window/afx/dialog.h"
#include "platform/window/afx/msgmap.h"
#include "platform/window/afx/types.h"
#include "platform/window/afx/wnd.h"
#include "platform/window/commdlg/colour_dialog.h"
