// SPDX-License-Identifier: MIT
// What every page shares: the Demo control it works on, reached through its parents (the page's
// parent is the sheet, the sheet's parent the main dialog).
#pragma once

#include <ombrex/control/markup_static.h>
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

CMarkupStatic& DemoControlOf(const CWnd& page);
// The main dialog's window, in whose client coordinates the Demo control is placed.
CWnd& MainDialogOf(const CWnd& page);
