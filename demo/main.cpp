// SPDX-License-Identifier: MIT
// ombrex-demo: the demo program. With --screenshot it runs headlessly and writes the main
// dialog to a PNG instead of showing it.
//
//   ombrex-demo [--screenshot FILE.png [--type N] [--page NAME] [--custom MARKUP]
//                [--theme NAME] [--effect NAME] [--mask] [--frames N] [--open-picker]]
//
// --theme and --effect choose items of the Colors page's lists (Gold, METAL, ...); --mask ticks
// the Mask box; --frames lets the animation run that many 200 ms ticks; --open-picker captures
// the screen with the Colors page's Start palette open. Without a desktop to show the dialog
// on it says why and exits with status 3 (kNoDesktop).
#include <cstdio>
#include <string>

#include "demo/demo_app.h"
#include "demo/screenshot.h"
#include <ombrex/platform/backend/headless.h>
#include <ombrex/win32.h>
#include "tools/common/tool_args.h"

CDemoApp theApp;

namespace {
constexpr int kNoDesktop = 3;
}

constexpr const char kUsage[] =
    "usage: ombrex-demo [--screenshot FILE.png [--type N] [--page NAME] [--custom MARKUP]\n"
    "                   [--theme NAME] [--effect NAME] [--mask] [--frames N] [--open-picker]]\n"
    "Shows the demo dialog; with --screenshot, sets it up headlessly and writes it to FILE.png.\n";

int main(int rawArgc, char** rawArgv) {
    ombrex::tools::ToolArgs args(rawArgc, rawArgv);
    const int argc = args.argc();
    char** argv = args.argv();
    ombrex::tools::HandleHelpAndVersion("ombrex-demo", argc, argv, kUsage);
    ScreenshotOptions opt;
    bool bScreenshot = false;
    std::string sError;
    if (!ParseScreenshotOptions(argc, argv, opt, bScreenshot, sError)) {
        return ombrex::tools::UsageError("ombrex-demo", sError);
    }
    if (bScreenshot) return RunScreenshot(opt);
    // Without a desktop nobody could see or close the dialog: say so instead of waiting.
    ombrex::backend::Current();
    if (ombrex::headless::CurrentHeadless()) {
        const std::string& sWhy = ombrex::backend::DesktopRefusal();
        std::fprintf(
            stderr,
            "ombrex-demo: no desktop to show the dialog on (%s); use --screenshot FILE.png\n",
            sWhy.empty() ? "DISPLAY is not set" : sWhy.c_str());
        return kNoDesktop;
    }
    return AfxWinMain();
}
