// SPDX-License-Identifier: MIT
// Headless screenshots of the demo: the real program runs on a virtual screen, the requested
// state is set through the dialog's own controls, and the dialog is captured to PNG.
#pragma once

#include <string>

struct ScreenshotOptions {
    std::string sFile;    // PNG to write
    int nType = -1;       // 0 to 6, or -1 to keep the first content
    std::string sPage;    // page caption (Colors, Border, ...), or empty
    std::string sCustom;  // markup for "Custom Text" (selects type 6)
    std::string sTheme;   // items of the Colors page's lists, chosen there
    std::string sEffect;
    bool bMask = false;        // ticks the Mask box (the default magenta mask)
    bool bOpenPicker = false;  // opens the Colors page's Start picker and captures the screen
    int nFrames = 0;           // animation ticks to let pass before the capture
};

// Reads the command line; FALSE with a message in sError on a bad one. bScreenshot tells
// whether --screenshot was given.
bool ParseScreenshotOptions(int argc, char** argv, ScreenshotOptions& opt, bool& bScreenshot,
                            std::string& sError);

// Runs the program headlessly with the options and writes the PNG. The exit status: 0, 1 when
// the PNG could not be written, 2 for a theme or effect the lists lack; sWhat and sWhy say
// what failed and why.
int RunScreenshot(const ScreenshotOptions& opt, std::string& sWhat, std::string& sWhy);
