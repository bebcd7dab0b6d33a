// The table pass: a measuring and a drawing pass of one table at width 400, run the way the
// document pass runs a table it finds in the text.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gdi/gdi.h"
#include "renderer/markup_renderer.h"

namespace {

constexpr int kWidth = 400;

class TableBench : public CMarkupRenderer {
public:
    SIZE Pass(HDC hdc, const std::string& sTable, bool bMeasure, RECT rc) {
        hDC = hdc;
        bMeasuring = bMeasure;
        if (bMeasure) {
            arrTables.clear();
            arrLines.clear();
        }
        nLine = 0;
        nTable = -1;
        nLinkCounter = -1;
        arrStyleStack.clear();
        ResetStyle();
        ApplyStyle("body", &styleCurrent);
        lfCurrent = LOGFONT{};
        lfCurrent.lfCharSet = DEFAULT_CHARSET;
        SelectStyleFont();
        const SIZE sz = RenderTable(sTable, rc);
        SelectObject(hDC, hSavedFont);
        DeleteObject(hStyleFont);
        hStyleFont = nullptr;
        hSavedFont = nullptr;
        return sz;
    }
    size_t Tables() const { return arrTables.size(); }
};

// The text of a table up to the "<" of its "</table", as the document pass hands it over.
std::string Cut(const std::string& s) {
    return s.substr(0, s.rfind("</table"));
}

std::string SmallTable() {
    return Cut(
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
        for (int c = 0; c < n; ++c) s += "<td>" + std::to_string(r * n + c) + "</td>";
        s += "</tr>";
    }
    return Cut(s + "</table>");
}

std::string NestedTables(int nDepth) {
    std::string s;
    for (int i = 0; i < nDepth; ++i) s += "<table border=1><tr><td>level</td><td>";
    s += "core";
    for (int i = 0; i < nDepth; ++i) s += "</td></tr></table>";
    return Cut(s);
}

void MeasureDraw(benchmark::State& state, const std::string& sTable) {
    TableBench r;
    HDC hDC = CreateCompatibleDC(nullptr);
    SIZE sz = r.Pass(hDC, sTable, true, RECT{});
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, kWidth + 1, sz.cy + 1);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    const RECT rc{0, 0, kWidth, sz.cy + 1};
    for (auto _ : state) {
        sz = r.Pass(hDC, sTable, true, RECT{});
        benchmark::DoNotOptimize(r.Pass(hDC, sTable, false, rc));
    }
    state.counters["height"] = sz.cy;
    state.counters["tables"] = static_cast<double>(r.Tables());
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
