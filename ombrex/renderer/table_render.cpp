// SPDX-License-Identifier: MIT
// One table through a pass: its grid record, its style, its placement and stretch, its
// background and frame, and its rows.
#include <algorithm>
#include <cstdint>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/table_grid.h>
#include <ombrex/renderer/table_text.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace tables = ombrex::tables;
using ombrex::layout::Clamp;

size_t CMarkupRenderer::BeginTablePart(const char* szTag) {
    const size_t nHeight = arrStyleStack.size();
    styleCurrent.sTag = szTag;
    PushOrPopStyle(FALSE);
    ApplyStyle(szTag, &styleCurrent);
    return nHeight;
}

void CMarkupRenderer::EndTablePart(const char* szTag, size_t nStackHeight) {
    // A tag left open inside a cell would otherwise sit above the part's saved record and
    // keep its style alive after the table.
    if (arrStyleStack.size() > nStackHeight + 1) arrStyleStack.resize(nStackHeight + 1);
    styleCurrent.sTag = szTag;
    if (PushOrPopStyle(TRUE)) SelectStyleFont();
}

SIZE CMarkupRenderer::RenderTable(const std::string& sTable, const RECT& rcBounds) {
    const TableText text(sTable);
    return RenderTable(text, 0, text.Length(), rcBounds, 0);
}

namespace {

TableLayout MakeGrid(int nCols, int nRows) {
    TableLayout table;
    table.arrRows.assign(nRows, std::vector<CellLayout>(nCols));
    table.arrColWidth.assign(nCols, 0);
    table.arrRowHeight.assign(nRows, 0);
    table.arrColFixed.assign(nCols, 0);
    return table;
}

// Spreads the free width over the columns not fixed by a cell width, left to right; the last
// of them gets what the divisions leave. Returns the width handed out.
std::int64_t StretchColumns(TableLayout& table, std::int64_t nFree) {
    std::int64_t k = std::count(table.arrColFixed.begin(), table.arrColFixed.end(), 0);
    std::int64_t nGiven = 0;
    for (size_t c = 0; c < table.arrColWidth.size() && k > 0; ++c) {
        if (table.arrColFixed[c] != 0) continue;
        const std::int64_t nShare = nFree / k--;
        table.arrColWidth[c] = Clamp(table.arrColWidth[c] + nShare);
        nFree -= nShare;
        nGiven += nShare;
    }
    return nGiven;
}

bool IsDrawable(const RECT& rc) {
    return rc.right > rc.left && rc.bottom > rc.top;
}

}  // namespace

// The measuring pass's record of a table: its grid, empty past the pass's slot budget (the
// table then keeps only its background and frame).
void CMarkupRenderer::MakeTableRecord(const TableText& text, int nBegin, int nEnd, int nIndex) {
    if (nIndex == 0) nTableSlots = 0;
    int nCols = 0, nRows = 0;
    CountTableGrid(text, nBegin, nEnd, &nCols, &nRows);
    const long long nSlots = static_cast<long long>(nCols) * nRows;
    if (nSlots > kMaxTableSlots - nTableSlots) nCols = nRows = 0;
    nTableSlots += static_cast<long long>(nCols) * nRows;
    if (static_cast<int>(arrTables.size()) <= nIndex) arrTables.resize(nIndex + 1);
    arrTables[nIndex] = MakeGrid(nCols, nRows);
}

// The drawing pass's table rectangle in the bounds (columns stretched to fill them, then
// aligned), with its background and frame drawn.
RECT CMarkupRenderer::PlaceTableFrame(TableLayout& table, const StyleState& st,
                                      const RECT& rcBounds) {
    const int s = st.nCellSpacing;
    const int f = tables::FrameThickness(st.nBorderStyle, st.nBorderWidth);
    std::int64_t nLeft = rcBounds.left;
    const SIZE szNatural = tables::NaturalTableSize(table, s, f);
    std::int64_t W = szNatural.cx;
    const std::int64_t A = std::int64_t{rcBounds.right} - nLeft;
    if (W < A) W += StretchColumns(table, A - W);
    if (W < A) {
        if (st.nHorzAlign == kAlignCenter) nLeft += (A - W) / 2;
        if (st.nHorzAlign == kAlignRight) nLeft = rcBounds.right - W;
    }
    const RECT rcTable{Clamp(nLeft), rcBounds.top, Clamp(nLeft + W),
                       Clamp(std::int64_t{rcBounds.top} + szNatural.cy)};
    if (!IsDrawable(rcTable)) return rcTable;

    AddInk(rcTable.left, rcTable.top, rcTable.right, rcTable.bottom);
    if (st.nBkEffect >= kEffectSolid) {
        pPainter->FillBackground(hDC, st.nBkEffect, &rcTable, st.crBkgnd, st.crBkgndMid,
                                 st.crBkgndEnd, 5, 0);
    } else if (!st.sBkImage.empty()) {
        DrawBackgroundImage(hDC, rcTable.left, rcTable.top, rcTable.right - rcTable.left,
                            rcTable.bottom - rcTable.top, st.sBkImage);
    }
    if (st.nBorderWidth > 0) {
        const COLORREF crLight = bEnabled ? st.crBorderLight : crDisabled;
        const COLORREF crDark = bEnabled ? st.crBorderDark : crDisabled;
        pPainter->DrawBorder(hDC, &rcTable, crLight, crDark, st.nBorderStyle, st.nBorderWidth);
    }
    return rcTable;
}

SIZE CMarkupRenderer::RenderTable(const TableText& text, int nBegin, int nEnd, const RECT& rcBounds,
                                  int nDepth) {
    // Too deep: the table places nothing and takes no number, in both passes alike.
    if (nDepth >= kMaxTableDepth) return SIZE{0, 0};
    const int nIndex = ++nTable;
    if (bMeasuring) MakeTableRecord(text, nBegin, nEnd, nIndex);
    // Nested tables append to arrTables while this one works, so it works on its own record.
    TableLayout table;
    if (nIndex < static_cast<int>(arrTables.size())) table = std::move(arrTables[nIndex]);
    table.arrColFixed.resize(table.arrColWidth.size(), 0);
    const int nCols = static_cast<int>(table.arrColWidth.size());
    const int nRows = static_cast<int>(table.arrRowHeight.size());

    const size_t nStack = BeginTablePart("table");
    int p = nBegin;
    const std::string sProps = tables::ReadTagProperties(text.sText, &p, nEnd);
    ReadTableAttributes(sProps, &styleCurrent, TRUE, nullptr, nullptr);
    SelectStyleFont();
    const StyleState st = styleCurrent;
    const int s = st.nCellSpacing;
    const int f = tables::FrameThickness(st.nBorderStyle, st.nBorderWidth);

    RECT rcTable{}, rcInner{};
    if (!bMeasuring) {
        rcTable = PlaceTableFrame(table, st, rcBounds);
        rcInner =
            RECT{Clamp(std::int64_t{rcTable.left} + f), Clamp(std::int64_t{rcTable.top} + f),
                 Clamp(std::int64_t{rcTable.right} - f), Clamp(std::int64_t{rcTable.bottom} - f)};
    }

    if (nCols > 0 && nRows > 0) {
        p = nBegin;
        for (int i = 0; i < nRows; ++i) {
            const int r = text.Find(TableTag::kRow, p, nEnd);
            if (r >= nEnd) break;
            const int e = tables::FindRowEnd(text, r, nEnd);
            RenderTableRow(text, r, e, rcInner, table, i, nDepth);
            p = e + 5;  // past "</tr>"
        }
    }

    SIZE szResult;
    if (bMeasuring) {
        SizeTableGrid(table);
        szResult = tables::NaturalTableSize(table, s, f);
    } else {
        szResult = SIZE{Clamp(std::int64_t{rcTable.right} - rcTable.left),
                        Clamp(std::int64_t{rcTable.bottom} - rcTable.top)};
    }
    // The drawing pass stores the stretched widths.
    if (nIndex < static_cast<int>(arrTables.size())) arrTables[nIndex] = std::move(table);

    EndTablePart("table", nStack);
    return szResult;
}

}  // namespace ombrex::win32
