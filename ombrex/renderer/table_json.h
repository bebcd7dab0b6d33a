// SPDX-License-Identifier: MIT
// The table grids recorded by the passes, as JSON for tools: one object per table in number
// order, with its column widths, row heights, fixed flags and every slot of its grid.
#pragma once

#include <string>
#include <vector>

#include <ombrex/renderer/markup_records.h>

namespace ombrex::tables {

// A JSON array: [{"cols":[...],"rows":[...],"fixed":[...],"cells":[[{...},...],...]},...].
std::string TablesJson(const std::vector<TableLayout>& arrTables);

}  // namespace ombrex::tables
