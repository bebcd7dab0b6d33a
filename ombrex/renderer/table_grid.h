// SPDX-License-Identifier: MIT
// Geometry shared by the measuring and drawing passes of a table.
#pragma once

#include <ombrex/renderer/markup_records.h>

namespace ombrex::tables {

// Frame thickness of a table: a double border takes 3 units, any other its width.
int FrameThickness(int nBorderStyle, int nBorderWidth);

// Natural size of a grid: s units before the first cell, s + 1 between neighbours, s after
// the last, and the frame f on both sides. An empty grid measures s - 1 + 2f.
SIZE NaturalTableSize(const TableLayout& table, int nSpacing, int nFrame);

}  // namespace ombrex::tables
