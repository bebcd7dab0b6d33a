// SPDX-License-Identifier: MIT
// Rows and cells of a table: placing cells in the grid's free slots, their rectangles, their
// background, border, padding and vertical alignment, and their content.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/table_text.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace tables = ombrex::tables;
using ombrex::layout::Clamp;

void CMarkupRenderer::RenderTableRow(const TableText& text, int nBegin, int nEnd,
                                     const RECT& rcInner, TableLayout& table, int nRow,
                                     int nDepth) {
    const size_t nStack = BeginTablePart("tr");
    int p = nBegin;
    const std::string sProps = tables::ReadTagProperties(text.sText, &p, nEnd);
    ReadTableAttributes(sProps, &styleCurrent, FALSE, nullptr, nullptr);
    SelectStyleFont();

    const int nRows = std::min(static_cast<int>(table.arrRowHeight.size()),
                               static_cast<int>(table.arrRows.size()));
    if (nRow < 0 || nRow >= nRows) {
        EndTablePart("tr", nStack);
        return;
    }
    std::vector<CellLayout>& row = table.arrRows[nRow];
    const int nCols =
        std::min(static_cast<int>(table.arrColWidth.size()), static_cast<int>(row.size()));
    const std::int64_t s = styleCurrent.nCellSpacing;

    // Drawing: left edges of the columns and top edge of this row, s + 1 apart.
    std::vector<std::int64_t> arrLeft;
    std::int64_t nTop = 0;
    if (!bMeasuring) {
        arrLeft.resize(nCols + 1);
        arrLeft[0] = std::int64_t{rcInner.left} + s;
        for (int k = 0; k < nCols; ++k) arrLeft[k + 1] = arrLeft[k] + table.arrColWidth[k] + s + 1;
        nTop = std::int64_t{rcInner.top} + s;
        for (int j = 0; j < nRow; ++j) nTop += table.arrRowHeight[j] + s + 1;
    }

    for (int c = 0; p < nEnd;) {
        const int e = text.Find(TableTag::kRowEnd, p, nEnd);
        const int d = text.Find(TableTag::kCell, p, nEnd);
        if (d >= e) break;
        while (c < nCols && row[c].nColSpan < 0) ++c;
        const int nCellEnd = tables::FindCellEnd(text, d, nEnd);
        p = nCellEnd;
        if (c >= nCols) continue;  // no free slot left in this row: the cell is dropped

        RECT rcCell{};
        if (!bMeasuring) {
            const int cs = std::clamp(row[c].nColSpan, 1, nCols - c);
            const int rs = std::clamp(row[c].nRowSpan, 1, nRows - nRow);
            std::int64_t nBottom = nTop + (rs - 1) * (s + 1);
            for (int j = nRow; j < nRow + rs; ++j) nBottom += table.arrRowHeight[j];
            rcCell = RECT{Clamp(arrLeft[c]), Clamp(nTop), Clamp(arrLeft[c + cs] - s - 1),
                          Clamp(nBottom)};
        }
        RenderTableCell(text, d, nCellEnd, rcCell, row[c], nDepth);

        if (bMeasuring) {
            // Spans are clipped to the grid; the rest of the block is covered.
            CellLayout& cell = row[c];
            cell.nColSpan = std::min(cell.nColSpan, nCols - c);
            cell.nRowSpan = std::min(cell.nRowSpan, nRows - nRow);
            for (int j = nRow; j < nRow + cell.nRowSpan; ++j) {
                std::vector<CellLayout>& under = table.arrRows[j];
                const int nLast = std::min(c + cell.nColSpan, static_cast<int>(under.size()));
                for (int k = c; k < nLast; ++k) {
                    if (j == nRow && k == c) continue;
                    under[k].nColSpan = -1;
                    under[k].nRowSpan = -1;
                }
            }
        }
        c += std::max(1, row[c].nColSpan);
    }
    EndTablePart("tr", nStack);
}

// The drawing pass's cell background and frame; returns where the content starts, aligned
// in the cell by its vertical alignment.
RECT CMarkupRenderer::DrawCellFrame(const CellLayout& cell, const StyleState& st,
                                    const RECT& rcCell, std::int64_t nInset) {
    const bool bDrawable = rcCell.right > rcCell.left && rcCell.bottom > rcCell.top;
    if (bDrawable && st.nBkEffect >= kEffectSolid) {
        pPainter->FillBackground(hDC, st.nBkEffect, &rcCell, st.crBkgnd, st.crBkgndMid,
                                 st.crBkgndEnd, 5, 0);
    }
    // A cell's frame has its dark colour on the left and top, the table's the light one.
    if (bDrawable) {
        AddInk(rcCell.left, rcCell.top, rcCell.right, rcCell.bottom);
        const COLORREF crFirst = bEnabled ? st.crBorderDark : crDisabled;
        const COLORREF crSecond = bEnabled ? st.crBorderLight : crDisabled;
        pPainter->DrawBorder(hDC, &rcCell, crFirst, crSecond, st.nBorderStyle, 1);
    }
    RECT rcContent{Clamp(rcCell.left + nInset), Clamp(rcCell.top + nInset),
                   Clamp(rcCell.right - nInset), Clamp(rcCell.bottom - nInset)};
    // Content taller than its box (sizes saturated at the coordinate limit) stays at the
    // box's top instead of rising above the cell.
    const std::int64_t nFree = std::max<std::int64_t>(
        0, std::int64_t{rcContent.bottom} - cell.nContentHeight - rcContent.top);
    if (st.nVertAlign == kAlignMiddle) {
        rcContent.top = Clamp(rcContent.top + nFree / 2);
    } else if (st.nVertAlign == kAlignBottom) {
        rcContent.top = Clamp(rcContent.top + nFree);
    }
    return rcContent;
}

void CMarkupRenderer::RenderTableCell(const TableText& text, int nBegin, int nEnd,
                                      const RECT& rcCell, CellLayout& cell, int nDepth) {
    if (bMeasuring) cell.nContentWidth = cell.nContentHeight = 0;

    const size_t nStack = BeginTablePart("td");
    int p = nBegin;
    const std::string sProps = tables::ReadTagProperties(text.sText, &p, nEnd);
    styleCurrent.nWidth = 0;
    styleCurrent.nHeight = 0;
    int nColSpan = 1, nRowSpan = 1;
    ReadTableAttributes(sProps, &styleCurrent, FALSE, &nColSpan, &nRowSpan);
    // The cell selects no font itself: every content piece does.
    const StyleState& st = styleCurrent;
    const int nWidth = st.nWidth, nHeight = st.nHeight;
    const std::int64_t nInset = std::int64_t{st.nBorderWidth} + st.nCellPadding;

    RECT rcContent;
    if (bMeasuring) {
        cell.nColSpan = nColSpan;
        cell.nRowSpan = nRowSpan;
        cell.nContentWidth = nWidth;
        cell.nContentHeight = 0;
        cell.bFixedWidth = nWidth > 0 ? 1 : 0;
        rcContent =
            RECT{rcCell.left, rcCell.top, Clamp(std::int64_t{rcCell.left} + nWidth), rcCell.top};
    } else {
        rcContent = DrawCellFrame(cell, st, rcCell, nInset);
    }

    // Content: inline pieces and nested tables, stacked downwards. The content wraps at the
    // cell's width attribute in both passes (the measuring pass knows no column width yet), and
    // is aligned in the content rectangle.
    const int nCellWrap = nWrapWidth != 0 ? nWidth : 0;
    while (p < nEnd) {
        const int e = text.Find(TableTag::kCellEnd, p, nEnd);
        const int t = text.Find(TableTag::kTable, p, nEnd);
        const int m = std::min(e, t);
        SIZE sz{0, 0};
        if (p < m) {
            sz = RenderText(text.sText.substr(p, m - p), rcContent, nCellWrap);
            p = m;
        } else if (t == p) {
            const int q = tables::FindTableEnd(text, p, nEnd);
            sz = RenderTable(text, p, q, rcContent, nDepth + 1);
            sz.cy = std::max<LONG>(sz.cy, 0);  // an empty table takes no room
            p = q;  // the "</table>" left here starts the next piece, where it does nothing
        } else {
            p = nEnd;
        }
        if (bMeasuring) {
            cell.nContentWidth = std::max(cell.nContentWidth, sz.cx);
            cell.nContentHeight = Clamp(std::int64_t{cell.nContentHeight} + sz.cy);
        }
        rcContent.top = Clamp(std::int64_t{rcContent.top} + sz.cy);
    }

    if (bMeasuring) {
        cell.nCellWidth = Clamp(std::max(cell.nContentWidth, nWidth) + 2 * nInset);
        cell.nCellHeight = Clamp(std::max(cell.nContentHeight, nHeight) + 2 * nInset);
    }
    EndTablePart("td", nStack);
}

}  // namespace ombrex::win32
