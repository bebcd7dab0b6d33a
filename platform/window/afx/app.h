// CWinApp: the one application object, its main window and its message loop.
#pragma once

#include "platform/window/afx/wnd.h"

class CWinApp {
public:
    explicit CWinApp(LPCSTR appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance() { return m_exitCode; }
    // The message loop: until WM_QUIT (or until input runs out on a headless screen).
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* msg);
    // One message: PreTranslateMessage up the window's parents, then translate and dispatch.
    BOOL PumpMessage();

    // Nothing to do on this platform: the controls always have the 3D look, and there is no
    // control container to enable.
    BOOL Enable3dControls() { return TRUE; }
    BOOL Enable3dControlsStatic() { return TRUE; }
    void SetRegistryKey(LPCSTR) {}
    HICON LoadIcon(UINT id) const;
    HCURSOR LoadStandardCursor(LPCSTR id) const { return ::LoadCursor(nullptr, id); }

    CWnd* m_pMainWnd = nullptr;
    LPCSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;

protected:
    int m_exitCode = 0;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
void AfxEnableControlContainer();
// Runs the application object: InitInstance, then the loop when it returns TRUE, then
// ExitInstance. The program's main() calls it.
int AfxWinMain();
