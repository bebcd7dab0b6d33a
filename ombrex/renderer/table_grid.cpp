// SPDX-License-Identifier: MIT
// The grid of a table: counting its columns and rows, sizing columns and rows from the
// measured cells, and the natural size of the whole grid.
#include <ombrex/painter/effect_painter.h>
#include <ombrex/renderer/table_grid.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/table_text.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace tables = ombrex::tables;
using ombrex::layout::Clamp;

}  // namespace ombrex::win32

namespace ombrex::tables {

int FrameThickness(int nBorderStyle, int nBorderWidth) {
    return nBorderStyle == kBorderDouble ? 3 : nBorderWidth;
}

SIZE NaturalTableSize(const TableLayout& table, int nSpacing, int nFrame) {
    auto extent = [&](const std::vector<int>& arr) {
        std::int64_t n = std::int64_t{nSpacing} - 1 + 2 * std::int64_t{nFrame};
        for (int v : arr) n += std::int64_t{v} + nSpacing + 1;
        return Clamp(n);
    };
    return SIZE{extent(table.arrColWidth), extent(table.arrRowHeight)};
}

}  // namespace ombrex::tables

namespace ombrex::win32 {

void CMarkupRenderer::CountTableGrid(const std::string& sTable, int* pnCols, int* pnRows) {
    const TableText text(sTable);
    CountTableGrid(text, 0, text.Length(), pnCols, pnRows);
}

void CMarkupRenderer::CountTableGrid(const TableText& text, int nBegin, int nEnd, int* pnCols,
                                     int* pnRows) {
    int nCols = 0, nRows = 0;
    StyleState scratch;  // the cells' other attributes are read and dropped
    for (int p = nBegin; p < nEnd;) {
        const int r = text.Find(TableTag::kRow, p, nEnd);
        // Rows past the grid's limit are never visited, so their cells do not widen it.
        if (r >= nEnd || nRows == kMaxTableRows) break;
        ++nRows;
        p = r;
        int nSum = 0;
        for (;;) {
            const int e = text.Find(TableTag::kRowEnd, p, nEnd);
            const int d = text.Find(TableTag::kCell, p, nEnd);
            if (d >= e) {
                p = e;
                break;
            }
            int q = d;
            const std::string sProps = tables::ReadTagProperties(text.sText, &q, nEnd);
            int nColSpan = 1, nRowSpan = 1;
            ReadTableAttributes(sProps, &scratch, TRUE, &nColSpan, &nRowSpan);
            nSum = std::min(nSum + nColSpan, kMaxTableColumns);
            p = tables::FindCellEnd(text, d, nEnd);
        }
        nCols = std::max(nCols, nSum);
    }
    *pnCols = nCols;
    *pnRows = nRows;
}

namespace {

struct SpanningCell {
    int nSpan;
    int nRow;
    int nCol;
};

// Cells in the order the sizing visits them: by span, then row by row, left to right. Only
// cells whose span stays inside the grid are listed.
std::vector<SpanningCell> CellsBySpan(const TableLayout& table, bool bColumns) {
    const int nCols = static_cast<int>(table.arrColWidth.size());
    const int nRows = static_cast<int>(table.arrRowHeight.size());
    std::vector<SpanningCell> arr;
    const int nGridRows = std::min(nRows, static_cast<int>(table.arrRows.size()));
    for (int r = 0; r < nGridRows; ++r) {
        const auto& row = table.arrRows[r];
        const int nSlots = std::min(nCols, static_cast<int>(row.size()));
        for (int c = 0; c < nSlots; ++c) {
            const int n = bColumns ? row[c].nColSpan : row[c].nRowSpan;
            const int nLimit = bColumns ? nCols - c : nRows - r;
            if (n >= 1 && n <= nLimit) arr.push_back({n, r, c});
        }
    }
    std::stable_sort(arr.begin(), arr.end(), [](const SpanningCell& a, const SpanningCell& b) {
        return a.nSpan < b.nSpan;
    });
    return arr;
}

}  // namespace

void CMarkupRenderer::SizeTableGrid(TableLayout& table) {
    std::vector<int>& arrWidth = table.arrColWidth;
    std::vector<int>& arrHeight = table.arrRowHeight;
    table.arrColFixed.resize(arrWidth.size(), 0);

    for (const SpanningCell& sc : CellsBySpan(table, true)) {
        const CellLayout& cell = table.arrRows[sc.nRow][sc.nCol];
        const int c = sc.nCol, n = sc.nSpan;
        if (cell.bFixedWidth == 1) {
            for (int k = c; k < c + n; ++k) table.arrColFixed[k] = 1;
        }
        if (n == 1) {
            arrWidth[c] = std::max(arrWidth[c], cell.nCellWidth);
            continue;
        }
        std::int64_t nSum = 0;
        for (int k = c; k < c + n; ++k) nSum += arrWidth[k];
        if (nSum >= cell.nCellWidth) continue;
        // The remainder of a column spread goes to the last spanned column.
        const std::int64_t d = cell.nCellWidth - nSum;
        for (int k = c; k < c + n; ++k) arrWidth[k] = Clamp(arrWidth[k] + d / n);
        arrWidth[c + n - 1] = Clamp(arrWidth[c + n - 1] + d % n);
    }

    for (const SpanningCell& sc : CellsBySpan(table, false)) {
        const CellLayout& cell = table.arrRows[sc.nRow][sc.nCol];
        const int r = sc.nRow, n = sc.nSpan;
        if (n == 1) {
            arrHeight[r] = std::max(arrHeight[r], cell.nCellHeight);
            continue;
        }
        std::int64_t nSum = 0;
        for (int k = r; k < r + n; ++k) nSum += arrHeight[k];
        if (nSum >= cell.nCellHeight) continue;
        // The remainder of a row spread goes to the first spanned row.
        const std::int64_t d = cell.nCellHeight - nSum;
        for (int k = r; k < r + n; ++k) arrHeight[k] = Clamp(arrHeight[k] + d / n);
        arrHeight[r] = Clamp(arrHeight[r] + d % n);
    }
}

}  // namespace ombrex::win32
