// SPDX-License-Identifier: MIT
// The application object: runs the main dialog modally and ends the program when it closes.
#pragma once

#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

class CDemoApp : public CWinApp {
public:
    CDemoApp() = default;
    BOOL InitInstance() override;
};
