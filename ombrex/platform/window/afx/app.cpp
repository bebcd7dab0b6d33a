// SPDX-License-Identifier: MIT
// CWinApp and the framework's entry point.
#include <ombrex/platform/window/afx/app.h>

#include <ombrex/platform/resources/resources.h>
#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {
CWinApp* g_app = nullptr;
}

}  // namespace ombrex::win32

namespace ombrex::win {
bool AfxPreTranslate(MSG* msg);
}

namespace ombrex::win32 {

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName) {
    if (!g_app) g_app = this;
    m_hInstance = AfxGetInstanceHandle();
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    if (!g_app || !g_app->m_pMainWnd || !::IsWindow(g_app->m_pMainWnd->m_hWnd)) return nullptr;
    return g_app->m_pMainWnd;
}

void AfxEnableControlContainer() {}

HICON CWinApp::LoadIcon(UINT id) const {
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
    return ombrex::win::AfxPreTranslate(msg) ? TRUE : FALSE;
}

BOOL CWinApp::PumpMessage() {
    MSG msg;
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
        m_exitCode = static_cast<int>(msg.wParam);
        return FALSE;
    }
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
    return TRUE;
}

int CWinApp::Run() {
    while (PumpMessage()) {
        if (m_pMainWnd && !::IsWindow(m_pMainWnd->m_hWnd)) {
            m_pMainWnd = nullptr;
            ::PostQuitMessage(0);
        }
    }
    return ExitInstance();
}

int AfxWinMain() {
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}

}  // namespace ombrex::win32
