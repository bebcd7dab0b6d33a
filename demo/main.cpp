// ombrex-demo: the demo program. With --screenshot it runs headlessly and writes the main
// dialog to a PNG instead of showing it.
//
//   ombrex-demo [--screenshot FILE.png [--type N] [--page NAME] [--custom MARKUP]
//                [--theme NAME] [--effect NAME] [--mask] [--frames N] [--open-picker]]
//
// --theme and --effect choose items of the Colors page's lists (Gold, METAL, ...); --mask ticks
// the Mask box; --frames lets the animation run that many 200 ms ticks; --open-picker captures
// the screen with the Colors page's Start palette open.
#include <cstdio>
#include <string>

#include "demo/demo_app.h"
#include "demo/screenshot.h"

CDemoApp theApp;

int main(int argc, char** argv) {
    ScreenshotOptions opt;
    bool bScreenshot = false;
    std::string sError;
    if (!ParseScreenshotOptions(argc, argv, opt, bScreenshot, sError)) {
        std::fprintf(
            stderr,
            "ombrex-demo: %s\nusage: ombrex-demo [--screenshot FILE.png [--type N] "
            "[--page NAME] [--custom MARKUP] [--theme NAME] [--effect NAME] [--mask] [--frames N] "
            "[--open-picker]]\n",
            sError.c_str());
        return 2;
    }
    if (bScreenshot) return RunScreenshot(opt);
    return AfxWinMain();
}
