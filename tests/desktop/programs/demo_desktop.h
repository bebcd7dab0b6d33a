// SPDX-License-Identifier: MIT
// The demo on a private desktop, and the gestures the tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/desktop/programs/session.h"

namespace desktoptest {

// Starts the demo on a fresh desktop; the test skips when no desktop can be had.
class DemoDesktop {
public:
    // Empty when the demo shows its dialog; else why the test cannot run.
    std::string Open(bool windowManager, std::vector<std::string> env = {}, int dpi = 0);
    Session session;
    Program demo;
    XWindow main;

    // The largest menu, list or palette the demo shows, if any.
    bool Popup(XWindow* out);
    bool WaitForPopup(XWindow* out);
    bool WaitForNoPopup();
    // From the dialog's first control: Bitmap, then the Mask box ticked, then Space on the
    // picker beside it, all from the keyboard.
    bool OpenMaskPalette(XWindow* palette);
};

// The mean position of the pixels of one colour inside a rectangle; false when none.
bool FindColour(const Picture& p, const XRect& in, std::uint32_t rgb, int* x, int* y);

}  // namespace desktoptest
