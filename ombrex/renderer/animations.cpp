// SPDX-License-Identifier: MIT
// The animation step: advances the frame of every animated image strip by one tick.
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

BOOL CMarkupRenderer::StepAnimations() {
    BOOL bChanged = FALSE;
    for (AnimationInfo& a : arrAnimations) {
        if (a.nFrames <= 0) continue;
        if (static_cast<long long>(a.nTick) + 1 < a.nSpeed) {
            ++a.nTick;
            continue;
        }
        // A speed of 1 or less changes the frame on every step.
        a.nTick = 0;
        a.nFrame = a.nFrame + 1 >= a.nFrames || a.nFrame < 0 ? 0 : a.nFrame + 1;
        bChanged = TRUE;
    }
    return bChanged;
}

}  // namespace ombrex::win32
