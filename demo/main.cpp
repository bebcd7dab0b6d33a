// SPDX-License-Identifier: MIT
// ombrex-demo: the demo program. With --screenshot it runs headlessly and writes the main
// dialog to a PNG instead of showing it (ombrex-demo.help has the options).
#include <cstdio>
#include <string>

#include "demo/demo_app.h"
#include "demo/screenshot.h"
#include <ombrex/platform/backend/headless.h>
#include <ombrex/win32.h>
#include "tools/common/tool_args.h"

CDemoApp theApp;

int main(int rawArgc, char** rawArgv) {
    ombrex::tools::ToolArgs args(rawArgc, rawArgv);
    const int argc = args.argc();
    char** argv = args.argv();
    ombrex::tools::HandleHelpAndVersion(argc, argv);
    ScreenshotOptions opt;
    bool bScreenshot = false;
    std::string sError;
    if (!ParseScreenshotOptions(argc, argv, opt, bScreenshot, sError)) {
        return ombrex::tools::UsageError(sError);
    }
    if (bScreenshot) {
        std::string sWhat, sWhy;
        const int nStatus = RunScreenshot(opt, sWhat, sWhy);
        if (nStatus == ombrex::tools::kUsage) return ombrex::tools::UsageError(sWhat + ": " + sWhy);
        if (nStatus != 0) return ombrex::tools::Failure(sWhat, sWhy);
        return 0;
    }
    // Without a desktop nobody could see or close the dialog: say so instead of waiting.
    ombrex::backend::Current();
    if (ombrex::headless::CurrentHeadless()) {
        const std::string& sWhy = ombrex::backend::DesktopRefusal();
        return ombrex::tools::Failure("no desktop to show the dialog on",
                                      (sWhy.empty() ? std::string("DISPLAY is not set") : sWhy) +
                                          " (use --screenshot FILE.png)");
    }
    return AfxWinMain();
}
