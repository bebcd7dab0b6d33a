// SPDX-License-Identifier: MIT
// The About box: the application icon, the version and the copyright line.
#pragma once

#include "demo/resource.h"
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

class CAboutBox : public CDialog {
public:
    CAboutBox() : CDialog(IDD_ABOUTBOX) {}
};
