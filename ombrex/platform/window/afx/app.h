// SPDX-License-Identifier: MIT
// CWinApp: the one application object, its main window and its message loop.
#pragma once

#include <ombrex/export.h>
#include <ombrex/platform/window/afx/wnd.h>

OMBREX_WIN32_BEGIN

class CWinApp {
public:
    // The first object made becomes the application (AfxGetApp); appName is kept, not copied.
    explicit CWinApp(LPCSTR appName = nullptr);
    // Stops being the application.
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Creates the main window (m_pMainWnd) and returns TRUE to run the loop; FALSE here.
    virtual BOOL InitInstance() { return 0; }
    // Called when the loop ends; returns the program's exit code (WM_QUIT's wParam).
    virtual int ExitInstance() { return m_exitCode; }
    // The message loop: until WM_QUIT (or until input runs out on a headless screen).
    virtual int Run();
    // Offers the message to the PreTranslateMessage of the window objects it is for; TRUE when one
    // handled it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // One message: PreTranslateMessage up the window's parents, then translate and dispatch.
    BOOL PumpMessage();

    // Nothing to do on this platform: the controls always have the 3D look, and there is no
    // control container to enable.
    BOOL Enable3dControls() { return 1; }
    BOOL Enable3dControlsStatic() { return 1; }
    void SetRegistryKey(LPCSTR) {}
    // The icon of resource id in the program's resources; NULL when there is none.
    HICON LoadIcon(UINT id) const;
    // A stock cursor (IDC_*); NULL for others.
    HCURSOR LoadStandardCursor(LPCSTR id) const { return win32::LoadCursor(nullptr, id); }

    CWnd* m_pMainWnd = nullptr;
    LPCSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;

protected:
    int m_exitCode = 0;
};

// The application object; nullptr before one is made.
CWinApp* AfxGetApp();
// The application's main window object while its window exists; nullptr otherwise.
CWnd* AfxGetMainWnd();
// Does nothing: there is no control container to enable.
void AfxEnableControlContainer();
// Runs the application object: InitInstance, then the loop when it returns TRUE, then
// ExitInstance. The program's main() calls it.
int AfxWinMain();

OMBREX_WIN32_END
