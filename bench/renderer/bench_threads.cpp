// SPDX-License-Identifier: MIT
// Throughput of labels drawn on many threads at once: each thread keeps its own renderer and
// DC, as each label does, and draws new text every job (its thread's and job's numbers go in
// front), so that nothing but shared state and locks separates 8 threads from 8 times one.
// Compare items_per_second at 8 threads with that at 1.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/renderer/bench_texts.h"
#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace {

void DrawFresh(benchmark::State& state, const bench::BenchText& text) {
    CMarkupRenderer r;
    if (text.bUtf8) r.SetTextEncoding(CP_UTF8);
    r.nMaxWidth = bench::kWidth;
    HDC hDC = CreateCompatibleDC(nullptr);
    const std::string sThread = std::to_string(state.thread_index()) + "-";
    long long nJob = 0;
    std::string sMarkup;
    for (auto _ : state) {
        sMarkup = sThread + std::to_string(nJob++) + " " + text.sMarkup;
        SIZE sz{};
        r.Measure(hDC, sMarkup.c_str(), &sz);
        HBITMAP hBitmap = CreateCompatibleBitmap(hDC, bench::kWidth + 1, sz.cy);
        HGDIOBJ hOld = SelectObject(hDC, hBitmap);
        const RECT rc{0, 0, bench::kWidth, sz.cy};
        r.Draw(hDC, &rc);
        SelectObject(hDC, hOld);
        DeleteObject(hBitmap);
        benchmark::DoNotOptimize(sz);
    }
    state.SetItemsProcessed(state.iterations());
    DeleteDC(hDC);
}

void BM_mt_Paragraph(benchmark::State& s) {
    DrawFresh(s, bench::JustifiedParagraph(1));
}
void BM_mt_ParagraphUtf8(benchmark::State& s) {
    bench::BenchText t = bench::JustifiedParagraph(1);
    t.bUtf8 = true;
    DrawFresh(s, t);
}
void BM_mt_MixedScripts(benchmark::State& s) {
    DrawFresh(s, bench::MixedScripts());
}

}  // namespace

BENCHMARK(BM_mt_Paragraph)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_mt_ParagraphUtf8)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_mt_MixedScripts)->Threads(1)->Threads(8)->UseRealTime();
