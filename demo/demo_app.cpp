// SPDX-License-Identifier: MIT
#include "demo/demo_app.h"

#include "demo/demo_dialog.h"

BOOL CDemoApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControls();

    CDemoDialog dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The dialog lives on this frame only: forget it before it goes.
    m_pMainWnd = nullptr;

    // FALSE: no message loop after the dialog, the program ends.
    return FALSE;
}
