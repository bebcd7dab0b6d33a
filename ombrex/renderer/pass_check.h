// SPDX-License-Identifier: MIT
// The agreement of a drawing pass with the measuring pass before it, as tests and the fuzz
// target check it: the drawing pass ends every measured line and no other, each as wide as it
// was measured, and draws nothing outside the measured size (the size before it is clamped to
// the wrap width, as an image wider than the wrap width is drawn whole) placed at the corner of
// the drawing rectangle, nor to the right of that rectangle when it is wider.
#pragma once

#include <algorithm>
#include <string>

#include <ombrex/export.h>
#include <ombrex/renderer/markup_records.h>

namespace ombrex {
OMBREX_VISIBLE_BEGIN

// Empty when the passes agree (or nothing was drawn); otherwise what differs.
inline std::string PassDisagreement(const PassReport& r) {
    if (!r.bDrawn) return std::string();
    std::string s;
    if (r.nLinesDrawn != r.nLinesMeasured)
        s += "drew " + std::to_string(r.nLinesDrawn) + " lines of " +
             std::to_string(r.nLinesMeasured) + " measured; ";
    if (r.nLineMismatches != 0)
        s += std::to_string(r.nLineMismatches) + " lines drawn wider or narrower than measured; ";
    if (r.bInk) {
        const long long nRight =
            r.rcDrawn.left + std::max<long long>(r.rcDrawn.right - r.rcDrawn.left, r.szMeasured.cx);
        const long long nBottom = static_cast<long long>(r.rcDrawn.top) + r.szMeasured.cy;
        if (r.rcInk.left < r.rcDrawn.left || r.rcInk.top < r.rcDrawn.top ||
            r.rcInk.right > nRight || r.rcInk.bottom > nBottom) {
            s += "ink (" + std::to_string(r.rcInk.left) + "," + std::to_string(r.rcInk.top) +
                 ")-(" + std::to_string(r.rcInk.right) + "," + std::to_string(r.rcInk.bottom) +
                 ") outside (" + std::to_string(r.rcDrawn.left) + "," +
                 std::to_string(r.rcDrawn.top) + ")-(" + std::to_string(nRight) + "," +
                 std::to_string(nBottom) + "); ";
        }
    }
    return s;
}

OMBREX_VISIBLE_END
}  // namespace ombrex
