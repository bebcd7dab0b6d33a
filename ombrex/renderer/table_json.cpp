// SPDX-License-Identifier: MIT
// JSON form of the table grids.
#include <ombrex/renderer/table_json.h>
#include <ombrex/win32.h>

namespace ombrex::tables {

namespace {

void AppendInts(std::string& s, const std::vector<int>& arr) {
    s += '[';
    for (size_t i = 0; i < arr.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(arr[i]);
    }
    s += ']';
}

void AppendCell(std::string& s, const CellLayout& c) {
    s += "{\"colSpan\":" + std::to_string(c.nColSpan) +
         ",\"rowSpan\":" + std::to_string(c.nRowSpan) +
         ",\"contentWidth\":" + std::to_string(c.nContentWidth) +
         ",\"contentHeight\":" + std::to_string(c.nContentHeight) +
         ",\"cellWidth\":" + std::to_string(c.nCellWidth) +
         ",\"cellHeight\":" + std::to_string(c.nCellHeight) +
         ",\"fixedWidth\":" + std::to_string(c.bFixedWidth) + "}";
}

}  // namespace

std::string TablesJson(const std::vector<TableLayout>& arrTables) {
    std::string s = "[";
    for (size_t t = 0; t < arrTables.size(); ++t) {
        const TableLayout& table = arrTables[t];
        s += t ? ",\n  " : "\n  ";
        s += "{\"cols\":";
        AppendInts(s, table.arrColWidth);
        s += ",\"rows\":";
        AppendInts(s, table.arrRowHeight);
        s += ",\"fixed\":";
        AppendInts(s, table.arrColFixed);
        s += ",\"cells\":[";
        for (size_t r = 0; r < table.arrRows.size(); ++r) {
            s += r ? ",[" : "[";
            for (size_t c = 0; c < table.arrRows[r].size(); ++c) {
                if (c) s += ',';
                AppendCell(s, table.arrRows[r][c]);
            }
            s += ']';
        }
        s += "]}";
    }
    return s + "]";
}

}  // namespace ombrex::tables
