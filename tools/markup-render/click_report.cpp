// SPDX-License-Identifier: MIT
#include "tools/markup-render/click_report.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <ombrex/platform/shell/shell.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>
#include "tools/markup-render/layout_json.h"

namespace markup_render {
namespace {

// Performs a real click on the renderer while catching both ways it can act. A launch goes to an
// observer, which prints it and claims it, and a link message goes to a hidden window, whose
// procedure prints it. The window procedure takes no context argument, so it shares the output
// stream, the encoding and a sent flag through globals that DryRunClick sets before the click.
constexpr UINT kLinkMessage = WM_APP + 1;
std::FILE* g_out = nullptr;
bool g_bUtf8 = false;  // the renderer reports UTF-8 text
bool g_bSent = false;

// Whether a launch of this program would start: a path that is executable, or a name on PATH.
bool Startable(const std::string& sProgram) {
    // A name with a slash is tested as a path, without a PATH search.
    if (sProgram.find('/') != std::string::npos) return access(sProgram.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string sPath = path ? path : "/usr/bin:/bin";
    for (std::size_t a = 0; a <= sPath.size();) {
        std::size_t b = sPath.find(':', a);
        if (b == std::string::npos) b = sPath.size();
        // An empty PATH entry means the current directory: ":/bin" is searched as "." and then
        // "/bin". The <= in the loop lets a trailing colon count too.
        const std::string sDir = b > a ? sPath.substr(a, b - a) : ".";
        if (access((sDir + "/" + sProgram).c_str(), X_OK) == 0) return true;
        a = b + 1;
    }
    return false;
}

LRESULT CALLBACK SinkProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (nMsg == kLinkMessage && g_out) {
        std::fprintf(g_out, "send: %s\n",
                     JsonString(reinterpret_cast<const char*>(wParam), g_bUtf8).c_str());
        g_bSent = true;
        return 0;
    }
    return DefWindowProc(hWnd, nMsg, wParam, lParam);
}

}  // namespace

void DryRunClick(CMarkupRenderer& renderer, POINT pt, std::FILE* out) {
    g_out = out;
    g_bUtf8 = renderer.GetTextEncoding() == CP_UTF8;
    bool bReported = false;
    ombrex::SetLaunchObserver([out, &bReported](const std::vector<std::string>& argv) {
        // A handler that is not installed fails here as it would for real, so the fallback
        // that follows is reported instead.
        if (!Startable(argv[0])) return false;
        std::string s = "open: [";
        for (std::size_t i = 0; i < argv.size(); ++i) {
            if (i) s += ',';
            s += JsonString(argv[i], g_bUtf8);
        }
        std::fprintf(out, "%s]\n", s.c_str());
        bReported = true;
        return true;
    });
    WNDCLASS wc{};
    wc.lpfnWndProc = SinkProc;
    wc.lpszClassName = "MarkupRenderLinkSink";
    RegisterClass(&wc);
    HWND hSink = CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                nullptr, nullptr);
    renderer.SetLinkMessageWindow(hSink, kLinkMessage, 0);
    g_bSent = false;
    renderer.ClickAt(pt);
    if (!bReported && !g_bSent) std::fprintf(out, "none\n");
    renderer.SetLinkMessageWindow(nullptr, 0, 0);
    if (hSink) DestroyWindow(hSink);
    ombrex::SetLaunchObserver(nullptr);
    g_out = nullptr;
}

}  // namespace markup_render
