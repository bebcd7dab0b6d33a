// SPDX-License-Identifier: MIT
// The framework level in one include: windows, message maps, device contexts, dialogs and data
// exchange, the standard and common control classes, property sheets, the colour dialog and the
// application object.
// Like the window layer under it, the framework is single-threaded: use it from the
// user-interface thread only (docs/threads.md).
#pragma once

#include <ombrex/platform/window/afx/app.h>
#include <ombrex/platform/window/afx/common_controls.h>
#include <ombrex/platform/window/afx/controls.h>
#include <ombrex/platform/window/afx/dc.h>
#include <ombrex/platform/window/afx/dialog.h>
#include <ombrex/platform/window/afx/msgmap.h>
#include <ombrex/platform/window/afx/property_sheet.h>
#include <ombrex/platform/window/afx/types.h>
#include <ombrex/platform/window/afx/wnd.h>
#include <ombrex/platform/window/commdlg/colour_dialog.h>
