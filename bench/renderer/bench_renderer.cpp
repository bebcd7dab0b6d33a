// SPDX-License-Identifier: MIT
// Measure plus Draw of the benchmark texts at width 400.
#include <benchmark/benchmark.h>

#include "bench/renderer/bench_texts.h"
#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace {

// Lays out and draws one text per pass with a single CMarkupRenderer that is kept across the loop.
// A first Measure outside the timing finds the height, from which the bitmap is made. The loop
// then measures again and draws, so parsing and layout cost is part of each result. The benchmark
// functions only choose the text, which carries its own encoding flag.
void MeasureDraw(benchmark::State& state, const bench::BenchText& text) {
    CMarkupRenderer r;
    // The encoding has to be set before the first Measure, because that call already reads the
    // text.
    if (text.bUtf8) r.SetTextEncoding(CP_UTF8);
    r.nMaxWidth = bench::kWidth;
    HDC hDC = CreateCompatibleDC(nullptr);
    SIZE sz{};
    r.Measure(hDC, text.sMarkup.c_str(), &sz);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, bench::kWidth + 1, sz.cy);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    const RECT rc{0, 0, bench::kWidth, sz.cy};
    for (auto _ : state) {
        r.Measure(hDC, text.sMarkup.c_str(), &sz);
        r.Draw(hDC, &rc);
        benchmark::DoNotOptimize(sz);
    }
    state.counters["height"] = sz.cy;
    SelectObject(hDC, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
}

void BM_a_DemoInfo(benchmark::State& s) {
    MeasureDraw(s, bench::DemoInfoText());
}
void BM_b_Paragraph(benchmark::State& s) {
    MeasureDraw(s, bench::JustifiedParagraph(1));
}
void BM_c_FiftyLinks(benchmark::State& s) {
    MeasureDraw(s, bench::FiftyLinks());
}
void BM_d_TenParagraphs(benchmark::State& s) {
    MeasureDraw(s, bench::JustifiedParagraph(10));
}
// The Latin paragraph of (b) with the renderer in UTF-8 mode: the cost of shaping.
void BM_b_Paragraph_Utf8(benchmark::State& s) {
    // The text is a copy, so setting the flag affects this run only. Its words are plain ASCII,
    // which has the same bytes in UTF-8, so both paragraph runs get identical input.
    bench::BenchText t = bench::JustifiedParagraph(1);
    t.bUtf8 = true;
    MeasureDraw(s, t);
}
void BM_e_MixedScripts(benchmark::State& s) {
    MeasureDraw(s, bench::MixedScripts());
}

}  // namespace

BENCHMARK(BM_a_DemoInfo);
BENCHMARK(BM_b_Paragraph);
BENCHMARK(BM_c_FiftyLinks);
BENCHMARK(BM_d_TenParagraphs);
BENCHMARK(BM_b_Paragraph_Utf8);
BENCHMARK(BM_e_MixedScripts);
