// SPDX-License-Identifier: MIT
#include "demo/screenshot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "demo/demo_dialog.h"
#include "demo/resource.h"
#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/win32.h>

namespace {

// Runs the demo on a headless screen and drives it with a short script. The parser fills the
// options; RunScreenshot then installs the screen, registers the script and enters AfxWinMain. The
// script takes one step per idle call: apply the options, let animation time pass and perhaps open
// the picker, then capture and close the dialog. Its steps share a counter and two result flags
// with RunScreenshot, which turns the flags into an exit status once the loop has returned.
const char* const kPages[] = {"Colors", "Border", "Align", "Images", "Miscellaneous", "Styles"};

// Clicks a control through the real input path: at the centre of its window rectangle.
void ClickControl(ombrex::headless::HeadlessBackend& screen, HWND hwnd) {
    RECT rc{};
    ::GetWindowRect(hwnd, &rc);
    screen.Click({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

// Chooses a list item by its text as the list would report it; false when there is none.
bool ChooseItem(HWND combo, const std::string& sItem) {
    // Starting at -1 searches the whole list, and a miss gives a negative index. CB_SETCURSEL
    // sends no notification of its own, so the parent page gets CBN_SELENDOK by hand, as after a
    // user's choice.
    const LRESULT i = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(sItem.c_str()));
    if (i < 0) return false;
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    ::SendMessage(::GetParent(combo), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELENDOK),
                  reinterpret_cast<LPARAM>(combo));
    return true;
}

bool Apply(ombrex::headless::HeadlessBackend& screen, CDemoDialog& dlg,
           const ScreenshotOptions& opt) {
    int nType = opt.nType;
    // Custom markup overrides --type. Its text is set before any click, so it is in place when the
    // Apply button is pressed.
    if (!opt.sCustom.empty()) {
        nType = 6;
        dlg.editCustom.SetWindowText(opt.sCustom);
    }
    // The type is added to the first radio button's id, so the ids must be consecutive: type 2
    // clicks IDC_TYPE_ICON + 2.
    if (nType >= 0) ClickControl(screen, ::GetDlgItem(dlg.m_hWnd, IDC_TYPE_ICON + nType));
    if (opt.bMask) ClickControl(screen, ::GetDlgItem(dlg.m_hWnd, IDC_MASK));
    if (!opt.sCustom.empty()) ClickControl(screen, ::GetDlgItem(dlg.m_hWnd, IDC_APPLY));
    bool bOk = true;
    if (!opt.sTheme.empty() || !opt.sEffect.empty()) {
        // An MFC page gets its window when first shown, so the page is activated before its lists
        // are looked up.
        dlg.sheet.SetActivePage(&dlg.pageColors);
        // ChooseItem stands left of && so that the effect is still tried after a missing theme,
        // while bOk keeps the earlier failure.
        if (!opt.sTheme.empty())
            bOk = ChooseItem(::GetDlgItem(dlg.pageColors.m_hWnd, IDC_THEME), opt.sTheme) && bOk;
        if (!opt.sEffect.empty())
            bOk = ChooseItem(::GetDlgItem(dlg.pageColors.m_hWnd, IDC_EFFECT), opt.sEffect) && bOk;
    }
    // The position in kPages serves as the sheet's page index, so both must keep the same order.
    // This comes after the theme and effect, which switch to Colors; an empty sPage matches
    // nothing.
    for (int i = 0; i < static_cast<int>(std::size(kPages)); ++i)
        if (opt.sPage == kPages[i]) dlg.sheet.SetActivePage(i);
    return bOk;
}

}  // namespace

bool ParseScreenshotOptions(int argc, char** argv, ScreenshotOptions& opt, bool& bScreenshot,
                            std::string& sError) {
    bScreenshot = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i past the value it returns, so the loop does not read that value as an option.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--open-picker" || a == "--mask") {
            (a == "--mask" ? opt.bMask : opt.bOpenPicker) = true;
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
            // The whole text must be a number: "3x" stops at x and is refused, and the test of *v
            // catches an empty value.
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
        } else if (a == "--theme") {
            opt.sTheme = v;
        } else if (a == "--effect") {
            opt.sEffect = v;
        } else if (a == "--frames") {
            // Text without a leading number gives 0, which runs no ticks.
            opt.nFrames = std::atoi(v);
        } else {
            sError = "unknown option " + a;
            return false;
        }
    }
    return true;
}

int RunScreenshot(const ScreenshotOptions& opt) {
    // With the palette open the whole screen is captured: keep it just larger than the dialog.
    // The picture has the scale the user set (OMBREX_DPI, GDK_SCALE), as a window would; the
    // screen grows with it.
    const int nDpi = ombrex::backend::ConfiguredDpi();
    // A result of 0 means no scale is configured, and 96 is used below. At 144 the picker's 860 x
    // 600 screen becomes 1290 x 900.
    if (nDpi) ombrex::SetScreenDpi(nDpi);
    const int nScale = nDpi ? nDpi : 96;
    auto& screen = opt.bOpenPicker ? ombrex::headless::InstallHeadless(MulDiv(860, nScale, 96),
                                                                       MulDiv(600, nScale, 96))
                                   : ombrex::headless::InstallHeadless(MulDiv(1280, nScale, 96),
                                                                       MulDiv(1024, nScale, 96));
    int nStep = 0;
    bool bWritten = false, bApplied = true;
    // Each time the dialog's loop runs out of input, the next step of the script runs.
    screen.SetIdleScript([&]() -> bool {
        auto* dlg = static_cast<CDemoDialog*>(AfxGetMainWnd());
        // Returns before nStep is advanced, so no step is lost while the dialog has no window.
        if (!dlg || !dlg->m_hWnd) return false;
        switch (nStep++) {
            case 0:
                bApplied = Apply(screen, *dlg, opt);
                return true;
            case 1:
                // Messages are pumped after every 200 ms, so each tick is handled before the clock
                // moves on; 3 frames make 600 ms.
                for (int i = 0; i < opt.nFrames; ++i) {
                    screen.AdvanceClock(200);
                    screen.PumpUntilIdle();
                }
                if (opt.bOpenPicker) {
                    // The first step may have left another page in front, and the picker is
                    // clicked by its place on the screen.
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
    // A missing list item is reported ahead of a failed write, even though the capture was still
    // attempted.
    if (!bApplied) {
        std::fprintf(stderr, "ombrex-demo: no theme \"%s\" or effect \"%s\" in the lists\n",
                     opt.sTheme.c_str(), opt.sEffect.c_str());
        return 2;
    }
    // Also reached when the loop ended before the capture step, as bWritten starts false.
    if (!bWritten) {
        std::fprintf(stderr, "ombrex-demo: could not write %s\n", opt.sFile.c_str());
        return 1;
    }
    return 0;
}
