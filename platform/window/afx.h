// The framework level in one include: windows, message maps, device contexts, dialogs and data
// exchange, the standard control classes, the colour dialog and the application object.
// Like the window layer under it, the framework is single-threaded: use it from the
// user-interface thread only (docs/threads.md).
#pragma once

#include "platform/window/afx_app.h"
#include "platform/window/afx_controls.h"
#include "platform/window/afx_dc.h"
#include "platform/window/afx_dialog.h"
#include "platform/window/afx_msgmap.h"
#include "platform/window/afx_types.h"
#include "platform/window/afx_wnd.h"
#include "platform/window/colour_dialog.h"
