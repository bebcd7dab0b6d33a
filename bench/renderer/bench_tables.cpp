// SPDX-License-Identifier: MIT
// Tables: Measure plus Draw of a document holding one table at width 400.
#include <benchmark/benchmark.h>

#include <string>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace {

// Generates tables of three shapes, one with spans, one with many cells and one with nesting, and
// times the renderer on each. The generators only build markup strings, before the timing starts.
// MeasureDraw lays the string out once to size the bitmap, then measures and draws it in each
// pass.
constexpr int kWidth = 400;

std::string SmallTable() {
    // The grid has three columns. The first row fills them with a cell of two columns and a single
    // one; the cell spanning two rows also fills the first column of the third row, which
    // therefore lists only two cells.
    return std::string(
        "<table border=1 cellspacing=2 bordercolorlight=silver bordercolordark=gray>"
        "<tr><td bgcolor=#ffeecc colspan=2>Name and kind</td><td bgcolor=#ccffee>Size</td></tr>"
        "<tr><td rowspan=2 bgcolor=#eeeeff>icons</td><td>16 x 16</td><td>1 KB</td></tr>"
        "<tr><td bgcolor=#ffcccc>32 x 32</td><td>4 KB</td></tr>"
        "<tr><td>bitmaps</td><td bgcolor=#ccccff>many colours</td><td>12 KB</td></tr></table>");
}

std::string GridTable(int n) {
    std::string s = "<table border=1>";
    for (int r = 0; r < n; ++r) {
        s += "<tr>";
        // Cells are numbered row by row, so for n = 20 the texts run from 0 to 399 and the column
        // widths depend on one to three digits.
        for (int c = 0; c < n; ++c) s += "<td>" + std::to_string(r * n + c) + "</td>";
        s += "</tr>";
    }
    return s + "</table>";
}

std::string NestedTables(int nDepth) {
    std::string s;
    // Each level opens a row with a text cell and leaves its second cell open for the next table.
    // The innermost one holds the core text, and the second loop closes as many levels as were
    // opened.
    for (int i = 0; i < nDepth; ++i) s += "<table border=1><tr><td>level</td><td>";
    s += "core";
    for (int i = 0; i < nDepth; ++i) s += "</td></tr></table>";
    return s;
}

void MeasureDraw(benchmark::State& state, const std::string& sMarkup) {
    CMarkupRenderer r;
    r.nMaxWidth = kWidth;
    HDC hDC = CreateCompatibleDC(nullptr);
    SIZE sz{};
    r.Measure(hDC, sMarkup.c_str(), &sz);
    // Width and height both come from the measured size, so the bitmap fits the table and not the
    // 400 pixel limit.
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, sz.cx, sz.cy);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    const RECT rc{0, 0, sz.cx, sz.cy};
    for (auto _ : state) {
        r.Measure(hDC, sMarkup.c_str(), &sz);
        r.Draw(hDC, &rc);
        benchmark::DoNotOptimize(sz);
    }
    state.counters["height"] = sz.cy;
    // Read after the loop, so it reports the tables of the last layout.
    state.counters["tables"] = static_cast<double>(r.GetTables().size());
    SelectObject(hDC, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
}

void BM_t_SmallTable(benchmark::State& s) {
    MeasureDraw(s, SmallTable());
}
void BM_t_Grid20x20(benchmark::State& s) {
    MeasureDraw(s, GridTable(20));
}
void BM_t_Nested3(benchmark::State& s) {
    MeasureDraw(s, NestedTables(3));
}

}  // namespace

BENCHMARK(BM_t_SmallTable);
BENCHMARK(BM_t_Grid20x20);
BENCHMARK(BM_t_Nested3);
