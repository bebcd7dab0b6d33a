// SPDX-License-Identifier: MIT
// Hot paths of the raster layer: full-screen copies and masks, stretching, fills, blending.
#include <benchmark/benchmark.h>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>

namespace {

// Times single GDI calls on memory surfaces, with no window involved. Each Surface owns a device
// context with a bitmap selected into it, filled with one colour so that the pixels are defined
// before they are read. The benchmarks build their surfaces before the loop and repeat one call
// inside it, followed by a memory clobber that keeps the writes observable to the compiler. The
// copy benchmarks share Blit1080 and differ only in raster operation and source depth.
struct Surface {
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
    Surface(int cx, int cy, int bpp = 32) {
        dc = CreateCompatibleDC(nullptr);
        if (bpp == 32) {
            bmp = CreateCompatibleBitmap(dc, cx, cy);
        } else {
            bmp = CreateBitmap(cx, cy, 1, static_cast<UINT>(bpp), nullptr);
        }
        old = SelectObject(dc, bmp);
        RECT rc{0, 0, cx, cy};
        HBRUSH b = CreateSolidBrush(RGB(40, 90, 200));
        FillRect(dc, &rc, b);
        DeleteObject(b);
    }
    ~Surface() {
        // A bitmap cannot be deleted while it is selected into a device context, so the old object
        // goes back first.
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
};

void Blit1080(benchmark::State& state, DWORD rop, int srcBpp) {
    // Only the source takes the given depth; the destination keeps the default of 32 bits.
    Surface src(1920, 1080, srcBpp), dst(1920, 1080);
    for (auto _ : state) {
        BitBlt(dst.dc, 0, 0, 1920, 1080, src.dc, 0, 0, rop);
        benchmark::ClobberMemory();
    }
    // Bytes are counted at the destination's four per pixel, 8,294,400 a pass, even when the
    // source has one bit per pixel. The LL suffix keeps the product in 64 bits.
    state.SetBytesProcessed(state.iterations() * 1920LL * 1080 * 4);
}

void BM_BitBltSrcCopy1080p(benchmark::State& s) {
    Blit1080(s, SRCCOPY, 32);
}
void BM_BitBltSrcAnd1080p(benchmark::State& s) {
    Blit1080(s, SRCAND, 32);
}
void BM_BitBltSrcPaint1080p(benchmark::State& s) {
    Blit1080(s, SRCPAINT, 32);
}
void BM_BitBltMonoMaskSrcAnd1080p(benchmark::State& s) {
    // GDI expands a monochrome source with the destination's text colour for 0 bits and its
    // background colour for 1 bits. This run therefore includes a colour conversion that the
    // 32-bit ones do not need.
    Blit1080(s, SRCAND, 1);
}
BENCHMARK(BM_BitBltSrcCopy1080p)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitBltSrcAnd1080p)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitBltSrcPaint1080p)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitBltMonoMaskSrcAnd1080p)->Unit(benchmark::kMicrosecond);

void BM_StretchBlt2x256(benchmark::State& state) {
    Surface src(256, 256), dst(512, 512);
    for (auto _ : state) {
        // Both sides double, so each source pixel covers a 2 x 2 block. The byte count below is
        // that of the destination.
        StretchBlt(dst.dc, 0, 0, 512, 512, src.dc, 0, 0, 256, 256, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 512LL * 512 * 4);
}
BENCHMARK(BM_StretchBlt2x256)->Unit(benchmark::kMicrosecond);

void BM_FillRect1080p(benchmark::State& state) {
    Surface dst(1920, 1080);
    HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
    RECT rc{0, 0, 1920, 1080};
    for (auto _ : state) {
        FillRect(dst.dc, &rc, b);
        benchmark::ClobberMemory();
    }
    DeleteObject(b);
    state.SetBytesProcessed(state.iterations() * 1920LL * 1080 * 4);
}
BENCHMARK(BM_FillRect1080p)->Unit(benchmark::kMicrosecond);

void BM_AlphaBlend256(benchmark::State& state) {
    Surface src(256, 256), dst(256, 256);
    // The constant alpha of 128 out of 255 mixes source and destination about half and half. The
    // last field is 0, so alpha stored in the source pixels is not used.
    BLENDFUNCTION fn{AC_SRC_OVER, 0, 128, 0};
    for (auto _ : state) {
        AlphaBlend(dst.dc, 0, 0, 256, 256, src.dc, 0, 0, 256, 256, fn);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 256LL * 256 * 4);
}
BENCHMARK(BM_AlphaBlend256)->Unit(benchmark::kMicrosecond);

void BM_EllipseWidePen(benchmark::State& state) {
    Surface dst(512, 512);
    HPEN pen = CreatePen(PS_SOLID, 5, RGB(200, 0, 0));
    HGDIOBJ old = SelectObject(dst.dc, pen);
    for (auto _ : state) {
        Ellipse(dst.dc, 10, 10, 500, 400);
        benchmark::ClobberMemory();
    }
    // The pen must leave the device context before it can be deleted.
    SelectObject(dst.dc, old);
    DeleteObject(pen);
}
BENCHMARK(BM_EllipseWidePen)->Unit(benchmark::kMicrosecond);

}  // namespace
