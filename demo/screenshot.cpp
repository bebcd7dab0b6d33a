#include "demo/screenshot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "demo/demo_dialog.h"
#include "demo/resource.h"
#include "platform/backend/headless.h"
#include "platform/backend/vkeys.h"

namespace {

const char* const kPages[] = {"Colors", "Border", "Align", "Images", "Miscellaneous", "Styles"};

// Clicks a control through the real input path: at the centre of its window rectangle.
void ClickControl(ombrex::headless::HeadlessBackend& screen, HWND hwnd) {
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    screen.Click({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

void Apply(ombrex::headless::HeadlessBackend& screen, CDemoDialog& dlg,
           const ScreenshotOptions& opt) {
    int nType = opt.nType;
    if (!opt.sCustom.empty()) {
        nType = 6;
        dlg.editCustom.SetWindowText(opt.sCustom);
    }
    if (nType >= 0) ClickControl(screen, ::GetDlgItem(dlg.m_hWnd, IDC_TYPE_ICON + nType));
    if (!opt.sCustom.empty()) ClickControl(screen, ::GetDlgItem(dlg.m_hWnd, IDC_APPLY));
    for (int i = 0; i < static_cast<int>(std::size(kPages)); ++i)
        if (opt.sPage == kPages[i]) dlg.sheet.SetActivePage(i);
}

}  // namespace

bool ParseScreenshotOptions(int argc, char** argv, ScreenshotOptions& opt, bool& bScreenshot,
                            std::string& sError) {
    bScreenshot = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--open-picker") {
            opt.bOpenPicker = true;
            continue;
        }
        const char* v = value();
        if (!v) {
            sError = a + " needs a value";
            return false;
        }
        if (a == "--screenshot") {
            bScreenshot = true;
            opt.sFile = v;
        } else if (a == "--type") {
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (*v == '\0' || *end != '\0' || n < 0 || n > 6) {
                sError = std::string("--type takes 0 to 6, not ") + v;
                return false;
            }
            opt.nType = static_cast<int>(n);
        } else if (a == "--page") {
            opt.sPage = v;
            if (std::find(std::begin(kPages), std::end(kPages), opt.sPage) == std::end(kPages)) {
                sError = std::string("no page ") + v +
                         " (Colors, Border, Align, Images, Miscellaneous, Styles)";
                return false;
            }
        } else if (a == "--custom") {
            opt.sCustom = v;
        } else if (a == "--frames") {
            opt.nFrames = std::atoi(v);
        } else {
            sError = "unknown option " + a;
            return false;
        }
    }
    return true;
}

int RunScreenshot(const ScreenshotOptions& opt) {
    auto& screen = ombrex::headless::InstallHeadless();
    int nStep = 0;
    bool bWritten = false;
    // Each time the dialog's loop runs out of input, the next step of the script runs.
    screen.SetIdleScript([&]() -> bool {
        auto* dlg = static_cast<CDemoDialog*>(AfxGetMainWnd());
        if (!dlg || !dlg->m_hWnd) return false;
        switch (nStep++) {
            case 0:
                Apply(screen, *dlg, opt);
                return true;
            case 1:
                for (int i = 0; i < opt.nFrames; ++i) {
                    screen.AdvanceClock(200);
                    screen.PumpUntilIdle();
                }
                if (opt.bOpenPicker) {
                    dlg->sheet.SetActivePage(0);
                    ClickControl(screen, dlg->pageColors.pickerStart.m_hWnd);
                }
                return true;
            case 2: {
                auto id = HandleToNumber(dlg->m_hWnd);
                bWritten = opt.bOpenPicker ? screen.CaptureScreenPng(opt.sFile)
                                           : screen.CaptureWindowPng(id, opt.sFile);
                if (opt.bOpenPicker) screen.PressKey(VK_ESCAPE);  // closes the palette first
                screen.PressKey(VK_ESCAPE);
                return true;
            }
            default:
                return false;
        }
    });
    AfxWinMain();
    if (!bWritten) {
        std::fprintf(stderr, "ombrex-demo: could not write %s\n", opt.sFile.c_str());
        return 1;
    }
    return 0;
}
