// SPDX-License-Identifier: MIT
// Text hot paths: a label line drawn in both background modes, and measuring a long run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/internal/font_face.h>
#include <ombrex/win32.h>

namespace {

// Measures text output, text measuring and font creation on a small off-screen bitmap. Run
// supplies text of an exact length, and Target supplies a device context with a bitmap and a
// Verdana font selected. The two output benchmarks go through TextOutRun and differ only in
// background mode. The font benchmarks separate two costs: asking again for a font seen before,
// and realising one after the cache has been cleared.
std::string Run(std::size_t n) {
    const std::string words = "The quick brown fox jumps over the lazy dog, 0123456789. ";
    std::string s;
    while (s.size() < n) s += words;
    // The sentence is 57 bytes long, so for 80 the loop stops at 114 and the tail is cut here. The
    // callers pass their lengths as literals, which must equal n.
    s.resize(n);
    return s;
}

struct Target {
    // Members are initialised in the order of declaration; the bitmaps and the old objects are
    // filled in by the constructor, which needs dc and font to exist.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = nullptr;
    HGDIOBJ oldBmp = nullptr;
    // A negative height asks for a character height of 13 pixels; a positive one would mean the
    // cell height, which includes internal leading.
    HFONT font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Verdana");
    HGDIOBJ oldFont = nullptr;
    Target() {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = 800;
        // A negative height makes the bitmap top-down, with row 0 at the top.
        bi.bmiHeader.biHeight = -40;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        oldBmp = SelectObject(dc, bmp);
        oldFont = SelectObject(dc, font);
    }
    ~Target() {
        // Font and bitmap are deselected before they are deleted, and the device context goes last
        // because both selections need it.
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBmp);
        DeleteObject(font);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
};

void TextOutRun(benchmark::State& state, int mode) {
    Target t;
    const std::string s = Run(80);
    SetBkMode(t.dc, mode);
    // The background colour shows only in OPAQUE mode, where the text cells are filled with it; in
    // TRANSPARENT mode the glyphs alone are drawn.
    SetBkColor(t.dc, RGB(255, 255, 224));
    TextOut(t.dc, 4, 4, s.c_str(), 80);  // glyphs cached before timing
    for (auto _ : state) {
        BOOL ok = TextOut(t.dc, 4, 4, s.c_str(), 80);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 80);
}

void BM_TextOut80Transparent(benchmark::State& state) {
    TextOutRun(state, TRANSPARENT);
}
void BM_TextOut80Opaque(benchmark::State& state) {
    TextOutRun(state, OPAQUE);
}

void BM_GetTextExtentPoint32_2000(benchmark::State& state) {
    Target t;
    const std::string s = Run(2000);
    SIZE sz;
    for (auto _ : state) {
        GetTextExtentPoint32(t.dc, s.c_str(), 2000, &sz);
        benchmark::DoNotOptimize(sz);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2000);
}

void BM_CreateSelectDeleteFont(benchmark::State& state) {
    // The renderer makes a font for every style change; a seen LOGFONT must be cheap.
    Target t;
    for (auto _ : state) {
        HFONT f = CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        HGDIOBJ old = SelectObject(t.dc, f);
        // Reading the metrics makes the pass use the selected font, beyond merely creating its
        // handle.
        TEXTMETRIC tm;
        GetTextMetrics(t.dc, &tm);
        // Putting the old font back frees f for deletion; otherwise DeleteObject would meet a
        // selected object.
        SelectObject(t.dc, old);
        DeleteObject(f);
        benchmark::DoNotOptimize(tm);
    }
}

void BM_RealiseFont(benchmark::State& state) {
    // A LOGFONT never seen: fontconfig's answer is cached, the face is opened and 256 glyphs
    // are loaded for their advances.
    LOGFONT lf{};
    lf.lfHeight = -13;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "Verdana");
    for (auto _ : state) {
        // Clearing on each pass keeps RealiseFont from returning the result of the pass before.
        // The clearing itself is part of the measured time.
        ombrex::gdi::ClearFontCache();
        auto f = ombrex::gdi::RealiseFont(lf, 96);
        benchmark::DoNotOptimize(f);
    }
}

}  // namespace

BENCHMARK(BM_TextOut80Transparent);
BENCHMARK(BM_TextOut80Opaque);
BENCHMARK(BM_GetTextExtentPoint32_2000);
BENCHMARK(BM_CreateSelectDeleteFont);
BENCHMARK(BM_RealiseFont)->Unit(benchmark::kMicrosecond);
