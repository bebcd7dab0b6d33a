// SPDX-License-Identifier: MIT
// Every background effect at a label's size and at screen size, in nanoseconds per pixel
// (the "ns/px" counter), beside a plain brush fill of the same 32-bit surface.
#include <benchmark/benchmark.h>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/win32.h>

namespace {

// Times CEffectPainter over a grid of effect numbers and surface sizes. Google Benchmark hands the
// arguments to each function through state.range, in the order in which EffectArgs and PatternArgs
// register them. Surface owns the device context and bitmap drawn on, and a failed set-up skips
// the run with an error. SetPerPixel turns the time of a pass into a cost per pixel, so that the
// two sizes can be compared directly. The colours are COLORREF values, with blue in the high byte
// and red in the low one.
constexpr COLORREF kStart = 0xDFFFFF, kMid = 0xACC0C0, kEnd = 0x708080;
constexpr BYTE kGranularity = 5;
constexpr int kTint = 5;

class Surface {
public:
    Surface(int w, int h) {
        hDC = CreateCompatibleDC(nullptr);
        hBitmap = CreateCompatibleBitmap(hDC, w, h);
        hOld = SelectObject(hDC, hBitmap);
    }
    ~Surface() {
        SelectObject(hDC, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
    }
    // A copy would hold the same handles, and both destructors would delete them.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    bool Ok() const { return hDC && hBitmap && hOld; }
    HDC Dc() const { return hDC; }

private:
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
};

void SetPerPixel(benchmark::State& state, int w, int h) {
    // The rate flag yields pixels per second over the whole run and kInvert turns that into
    // seconds per pixel. A 200 x 100 pass of 40 microseconds gives 40e-6 / 20000 = 2e-9, which is
    // 2 nanoseconds.
    state.counters["ns/px"] = benchmark::Counter(
        static_cast<double>(w) * h,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Effect(benchmark::State& state) {
    const int nEffect = static_cast<int>(state.range(0));
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    Surface s(w, h);
    // After SkipWithError the function must leave without entering the loop; an unusable surface
    // is reported instead of timed.
    if (!s.Ok()) return state.SkipWithError("surface");
    CEffectPainter painter;
    const RECT rc{0, 0, w, h};
    for (auto _ : state)
        painter.FillBackground(s.Dc(), nEffect, &rc, kStart, kMid, kEnd, kGranularity, kTint);
    SetPerPixel(state, w, h);
}

// The limit: one solid brush over the same surface.
void BM_PlainFill(benchmark::State& state) {
    // There is no effect argument here, so width and height are at indices 0 and 1, not 1 and 2 as
    // in BM_Effect.
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Surface s(w, h);
    if (!s.Ok()) return state.SkipWithError("surface");
    const RECT rc{0, 0, w, h};
    for (auto _ : state) {
        // Creating and deleting the brush is inside the loop, so the baseline includes that cost.
        HBRUSH hBrush = CreateSolidBrush(kStart);
        FillRect(s.Dc(), &rc, hBrush);
        DeleteObject(hBrush);
    }
    SetPerPixel(state, w, h);
}

// The pattern picture alone, without the blit to the surface.
void BM_PatternOnly(benchmark::State& state) {
    const int nEffect = static_cast<int>(state.range(0));
    const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
    CEffectPainter painter;
    const RECT rc{0, 0, w, h};
    for (auto _ : state) painter.FillPattern(&rc, nEffect, kGranularity, kTint, kStart, kMid, kEnd);
    SetPerPixel(state, w, h);
}

void EffectArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"effect", "w", "h"});
    // The first pair is spelled out to give the list its element type; the second takes the same
    // type. Two sizes with effects 0 to 15 make 32 runs.
    for (auto [w, h] : {std::pair{200, 100}, {1920, 1080}})
        for (int e = 0; e <= 15; ++e) b->Args({e, w, h});
}
void PatternArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"effect", "w", "h"});
    // Only effects from kEffectNoise up to kEffectMetal are registered, since BM_PatternOnly calls
    // FillPattern directly and not through FillBackground.
    for (auto [w, h] : {std::pair{200, 100}, {1920, 1080}})
        for (int e = kEffectNoise; e <= kEffectMetal; ++e) b->Args({e, w, h});
}

BENCHMARK(BM_PlainFill)->ArgNames({"w", "h"})->Args({200, 100})->Args({1920, 1080});
BENCHMARK(BM_Effect)->Apply(EffectArgs);
BENCHMARK(BM_PatternOnly)->Apply(PatternArgs);

}  // namespace
