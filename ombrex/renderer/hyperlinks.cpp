// SPDX-License-Identifier: MIT
// Hot areas of links: hit testing, hover tracking with notification and the hand cursor, and
// activation by opening the target or sending it to a window. Messages and cursors go through
// the window layer's seam (window_calls.h), so a program that only draws links no window layer.
#include <cstring>
#include <string>

#include <ombrex/platform/base/window_calls.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/platform/shell/registry.h>
#include <ombrex/platform/shell/shell.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

using ombrex::base::WindowDestroyCursor;
using ombrex::base::WindowLoadCursor;
using ombrex::base::WindowSendMessage;
using ombrex::base::WindowSetCursor;

// Bytes a registry value may hold, with its terminating zero.
constexpr LONG kRegistryValueSize = 260;
// The stock hand cursor's number (IDC_HAND).
constexpr WORD kHandCursor = 32649;

}  // namespace

int CMarkupRenderer::HitTestLink(POINT pt) const {
    for (std::size_t i = 0; i < arrLinks.size(); ++i) {
        const RECT& rc = arrLinks[i].rcArea;
        // Every edge counts as inside.
        if (pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

void CMarkupRenderer::ClickAt(POINT pt) {
    const int i = HitTestLink(pt);
    if (i >= 0) ActivateLink(i);
}

void CMarkupRenderer::ActivateLink(int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(arrLinks.size())) return;
    // Copies: opening or sending may run code that draws again and rebuilds the areas.
    const std::string sTarget = arrLinks[nIndex].sLinkTarget;
    const int nType = arrLinks[nIndex].nLinkType;
    if (sTarget.empty()) return;
    if (nType == kLinkHref)
        OpenLink(sTarget.c_str(), SW_SHOW);
    else if (nType == kLinkMsg)
        NotifyLinkMessage(sTarget.c_str());
}

BOOL CMarkupRenderer::HoverAt(POINT pt) {
    const int i = HitTestLink(pt);
    if (i < 0) {
        if (nHoverLink != -2) {
            nHoverLink = -2;
            NotifyHover(-2);
        }
        return FALSE;
    }
    const int n = arrLinks[i].nLinkIndex;
    const bool bHasTarget = !arrLinks[i].sLinkTarget.empty();
    if (n != nHoverLink) {
        nHoverLink = n;
        NotifyHover(n);  // the owner repaints here, which rebuilds arrLinks
    }
    // A renderer made before the window layer was up loads its cursor now.
    if (bHasTarget && !hLinkCursor && ombrex::base::HaveWindowCalls()) LoadLinkCursor();
    if (bHasTarget && hLinkCursor) {
        WindowSetCursor(hLinkCursor);
        return TRUE;
    }
    return FALSE;
}

void CMarkupRenderer::NotifyHover(int nLink) {
    if (hNotifyWnd && nNotifyMsg)
        WindowSendMessage(hNotifyWnd, nNotifyMsg, static_cast<WPARAM>(static_cast<LPARAM>(nLink)),
                    lNotifyParam);
}

void CMarkupRenderer::NotifyLinkMessage(const char* szTarget) {
    if (hLinkMsgWnd && nLinkMsg)
        WindowSendMessage(hLinkMsgWnd, nLinkMsg, reinterpret_cast<WPARAM>(szTarget), lLinkMsgParam);
}

void CMarkupRenderer::SetLinkMessageWindow(HWND hWnd, UINT nMsg, LPARAM lParam) {
    hLinkMsgWnd = hWnd;
    nLinkMsg = hWnd ? nMsg : 0;
    lLinkMsgParam = hWnd ? lParam : 0;
}

int CMarkupRenderer::OpenLink(const char* szTarget, int nShowCmd) {
    // Neither the desktop's handler nor the registered command may take a target as an option.
    if (ombrex::IsOptionLikeTarget(szTarget)) return static_cast<int>(ERROR_FILE_NOT_FOUND);
    const auto r = static_cast<int>(reinterpret_cast<std::uintptr_t>(
        ShellExecute(nullptr, "open", szTarget, nullptr, nullptr, nShowCmd)));
    if (r > 32) return r;

    // Fall back on the handler registered for web pages.
    char szValue[kRegistryValueSize];
    if (ReadClassesRootValue(".htm", szValue) != 0) return r;
    std::string sKey = std::string(szValue) + "\\shell\\open\\command";
    if (ReadClassesRootValue(sKey.c_str(), szValue) != 0) return r;

    // The command's own words up to its "%1"; the target then follows as one argument of its
    // own, so blanks or quotes in it cannot add arguments.
    std::string sCommand = szValue;
    std::size_t nCut = sCommand.find("\"%1\"");
    if (nCut == std::string::npos) nCut = sCommand.find("%1");
    if (nCut != std::string::npos) sCommand.erase(nCut);
    std::vector<std::string> argv = ombrex::SplitCommandLine(sCommand);
    if (argv.empty()) return r;
    argv.emplace_back(szTarget);
    return ombrex::LaunchDetached(argv) ? 33 : static_cast<int>(ERROR_FILE_NOT_FOUND);
}

long CMarkupRenderer::ReadClassesRootValue(const char* szKey, char* szOut) {
    HKEY hKey = nullptr;
    const LONG nError = RegOpenKeyEx(HKEY_CLASSES_ROOT, szKey, 0, KEY_QUERY_VALUE, &hKey);
    if (nError != ERROR_SUCCESS) return nError;
    char szValue[kRegistryValueSize];
    LONG nSize = sizeof szValue;
    const LONG nRead = RegQueryValue(hKey, nullptr, szValue, &nSize);
    RegCloseKey(hKey);
    if (nRead != ERROR_SUCCESS) return nRead;
    std::memcpy(szOut, szValue, std::strlen(szValue) + 1);
    return 0;
}

void CMarkupRenderer::LoadLinkCursor() {
    if (hLinkCursor) return;
    if (!ombrex::base::HaveWindowCalls()) return;  // no pointer to show it on
    hLinkCursor = WindowLoadCursor(nullptr, MAKEINTRESOURCE(kHandCursor));
    if (hLinkCursor) return;

    // Older systems kept the hand in their help program.
    char szDir[MAX_PATH] = "";
    const UINT n = GetWindowsDirectory(szDir, sizeof szDir);
    if (n == 0 || n >= sizeof szDir) return;
    const std::string sPath = std::string(szDir) + "\\winhlp32.exe";
    HMODULE hModule = LoadLibrary(sPath.c_str());
    if (!hModule) return;
    if (HCURSOR hCursor = WindowLoadCursor(hModule, MAKEINTRESOURCE(106)))
        hLinkCursor = CopyIcon(hCursor);
    FreeLibrary(hModule);
}

void CMarkupRenderer::ReleaseLinkCursor() {
    if (hLinkCursor) WindowDestroyCursor(hLinkCursor);
    hLinkCursor = nullptr;
}

void CMarkupRenderer::SetLinkCursor(HCURSOR hCursor) {
    if (hCursor && hCursor == hLinkCursor) return;
    ReleaseLinkCursor();
    if (hCursor)
        hLinkCursor = hCursor;
    else
        LoadLinkCursor();
}

}  // namespace ombrex::win32
