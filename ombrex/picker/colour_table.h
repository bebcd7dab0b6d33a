// SPDX-License-Identifier: MIT
// The picker's palette: 40 named colours, shown row by row, 8 to a row.
#pragma once

#include <ombrex/export.h>
#include <ombrex/platform/window/user.h>

OMBREX_WIN32_BEGIN

struct PickerColour {
    COLORREF crColour;
    const char* sName;
};

inline constexpr int kPickerColourCount = 40;
inline constexpr int kPickerColumns = 8;

// The table in grid order; kPickerColours[i] is cell i.
extern const PickerColour kPickerColours[kPickerColourCount];

OMBREX_WIN32_END
