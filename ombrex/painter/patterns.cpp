// SPDX-License-Identifier: MIT
// The nine pattern effects: 8-bit palette indexes over a three-colour ramp, with grain, written
// straight into the pixel buffer one pass per stage. Index arithmetic is modulo 256 and every
// division truncates toward zero, as the pictures are defined.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

using i64 = std::int64_t;

// Metal draws streak positions as raw / (32767 / side): sides beyond this would divide by 0.
constexpr i64 kMetalMaxSide = CGrainGenerator::kMaxValue;
// A metal streak colour is raw / this (0 ... 40), near the end colour's end of the ramp.
constexpr int kMetalStreakDivisor = 819;

// The picture is w x h; only the window of columns [c0, c1) and rows [r0, r1) is computed and
// stored (rows counted in memory order, 0 at the bottom). Row(r) is the window's row r.
struct Canvas {
    BYTE* pBits;
    i64 nStride;
    int w;
    int h;
    int c0, c1, r0, r1;
    BYTE* Row(int r) const { return pBits + (r - r0) * nStride; }
    bool Empty() const { return c1 <= c0 || r1 <= r0; }
};

// Grain for one stage of a pattern, in the order the whole picture would draw it: the values
// of pixels outside the window are skipped, not drawn, so every pixel of the window gets the
// very grain it gets in a whole picture, and the stage ends with the generator where a whole
// picture leaves it. Only the low byte of a grain matters in index arithmetic, so lines hold
// bytes and the pixel loops add bytes (which vectorises).
class GrainLine {
public:
    GrainLine(CGrainGenerator& gen, int nGranularity, int nLength)
        : gen(gen),
          scale(nGranularity),
          arrRaw(static_cast<std::size_t>(nLength)),
          arrBytes(static_cast<std::size_t>(nLength)) {}

    // The n grains that start at value nAt of the stage.
    const BYTE* Draw(std::uint64_t nAt, int n) {
        gen.Skip(nAt - nPos);
        const std::size_t nCount = static_cast<std::size_t>(n);
        std::uint16_t* pRaw = arrRaw.data();
        BYTE* pOut = arrBytes.data();
        gen.Generate(pRaw, nCount);
        scale.ApplyToBytes(pRaw, pOut, nCount);
        nPos = nAt + static_cast<std::uint64_t>(n);
        return pOut;
    }
    // Ends the stage after nTotal values; the next stage counts from 0.
    void Finish(std::uint64_t nTotal) {
        gen.Skip(nTotal - nPos);
        nPos = 0;
    }

private:
    CGrainGenerator& gen;
    CGrainScale scale;
    std::vector<std::uint16_t> arrRaw;
    std::vector<BYTE> arrBytes;
    std::uint64_t nPos = 0;
};

// The grains of row r's window, in a stage that visits rows from the bottom.
const BYTE* RowGrain(const Canvas cv, GrainLine& grain, int r) {
    return grain.Draw(static_cast<std::uint64_t>(r) * cv.w + cv.c0, cv.c1 - cv.c0);
}

std::uint64_t Pixels(const Canvas cv) {
    return static_cast<std::uint64_t>(cv.w) * static_cast<std::uint64_t>(cv.h);
}

BYTE Index(i64 v) {
    return static_cast<BYTE>(v);
}

i64 Cube(i64 m) {
    return m * m * m;
}

// The bump profile: a cubic over -127 ... 128 scaled by nScale / 128 around 128.
i64 BumpProfile(i64 m, i64 nScale) {
    return (Cube(m) / 16384 * nScale) / 128 + 128;
}

// The ramp position of row r (0 at the bottom) and of column c (0 at the left, rising to the
// left edge), both in -127 ... 128.
i64 RowRamp(const Canvas cv, int r) {
    return (i64{r} * 255) / cv.h - 127;
}
i64 ColumnRamp(const Canvas cv, int c) {
    return (255 * i64{cv.w - c}) / cv.w - 127;
}

// Rows from the bottom, each pixel base(r) + nOffset + grain.
template <class RowBase>
void PaintRows(const Canvas cv, GrainLine& grain, int nOffset, RowBase base) {
    const int n = cv.c1 - cv.c0;
    for (int r = cv.r0; r < cv.r1; ++r) {
        BYTE* p = cv.Row(r);
        const BYTE* g = RowGrain(cv, grain, r);
        const BYTE v = Index(base(r) + nOffset);
        for (int i = 0; i < n; ++i) p[i] = static_cast<BYTE>(v + g[i]);
    }
    grain.Finish(Pixels(cv));
}

// Columns from the left, each from the bottom row up, pixel base(c) + nOffset + grain. The
// grains are drawn column by column as the pattern visits them, but a block of columns is
// written row by row, so each row's bytes are stored together rather than a cache line apart.
template <class ColumnBase>
void PaintColumns(const Canvas cv, GrainLine& grain, int nOffset, ColumnBase base) {
    constexpr int kBlock = 32;
    const int nRows = cv.r1 - cv.r0;
    std::vector<BYTE> arrGrain(static_cast<std::size_t>(kBlock) * std::max(nRows, 0));
    BYTE arrBase[kBlock];
    for (int c0 = cv.c0; c0 < cv.c1 && nRows > 0; c0 += kBlock) {
        const int n = std::min(kBlock, cv.c1 - c0);
        for (int j = 0; j < n; ++j) {
            const std::uint64_t nAt = static_cast<std::uint64_t>(c0 + j) * cv.h + cv.r0;
            const BYTE* g = grain.Draw(nAt, nRows);
            std::copy(g, g + nRows, arrGrain.begin() + static_cast<std::ptrdiff_t>(j) * nRows);
            arrBase[j] = Index(base(c0 + j) + nOffset);
        }
        for (int r = cv.r0; r < cv.r1; ++r) {
            BYTE* p = cv.Row(r) + (c0 - cv.c0);
            const BYTE* g = arrGrain.data() + (r - cv.r0);
            for (int j = 0; j < n; ++j) p[j] = static_cast<BYTE>(arrBase[j] + g[j * nRows]);
        }
    }
    grain.Finish(Pixels(cv));
}

// Diagonal shade of strength n: (r n) / h + (n (w - c)) / w + grain, added to the pixel when
// bAdd is set (metal's second stage) or stored otherwise.
void PaintDiagonal(const Canvas cv, GrainLine& grain, i64 n, bool bAdd) {
    const int nCols = cv.c1 - cv.c0;
    std::vector<BYTE> arrColumn(static_cast<std::size_t>(std::max(nCols, 0)));
    for (int c = cv.c0; c < cv.c1; ++c) arrColumn[c - cv.c0] = Index((n * (cv.w - c)) / cv.w);
    const BYTE* col = arrColumn.data();
    for (int r = cv.r0; r < cv.r1; ++r) {
        BYTE* p = cv.Row(r);
        const BYTE* g = RowGrain(cv, grain, r);
        const BYTE v = Index((i64{r} * n) / cv.h);
        if (bAdd) {
            for (int i = 0; i < nCols; ++i) p[i] = static_cast<BYTE>(p[i] + v + col[i] + g[i]);
        } else {
            for (int i = 0; i < nCols; ++i) p[i] = static_cast<BYTE>(v + col[i] + g[i]);
        }
    }
    grain.Finish(Pixels(cv));
}

void PaintSoftBump(const Canvas cv, GrainLine& grain, int G) {
    const int nCols = cv.c1 - cv.c0;
    std::vector<int> arrColumn(static_cast<std::size_t>(std::max(nCols, 0)));
    for (int c = cv.c0; c < cv.c1; ++c)
        arrColumn[c - cv.c0] = static_cast<int>(Cube(ColumnRamp(cv, c)) / 16384);
    const int* col = arrColumn.data();
    const int nLow = G, nHigh = 255 - G;
    for (int r = cv.r0; r < cv.r1; ++r) {
        BYTE* p = cv.Row(r);
        const BYTE* g = RowGrain(cv, grain, r);
        // Both cubes lie within -125 ... 128, so the sums stay small.
        const int a = static_cast<int>(Cube(RowRamp(cv, r)) / 16384);
        for (int i = 0; i < nCols; ++i) {
            int v = ((a + col[i]) * (128 - G)) / 128 + 128;
            if (v < nLow) v = nLow;
            if (v > nHigh) v = nHigh;
            p[i] = static_cast<BYTE>(v + g[i] - G);
        }
    }
    grain.Finish(Pixels(cv));
}

// Second stage of the hard bump: curved bevels at the left and right edges, widest (B) at the
// middle row and vanishing at the first and last rows, then grain over every pixel.
void PaintHardBumpBevels(const Canvas cv, GrainLine& grain, int G) {
    const i64 w = cv.w, h = cv.h;
    const i64 B = std::min<i64>(w / 6, 16);
    const i64 N = (h * h) / 4;
    if (N == 0) return;  // a single row has no parabola to follow (and draws no grain)
    const i64 w2 = w / 2, h2 = h / 2;
    const BYTE nMinusG = Index(-G);
    for (int k = cv.r0; k < cv.r1; ++k) {
        BYTE* const pRow = cv.Row(k);
        const BYTE* const gRow = RowGrain(cv, grain, k);
        // Indexed by picture column.
        auto p = [&](i64 l) -> BYTE& { return pRow[l - cv.c0]; };
        auto g = [&](i64 l) { return gRow[l - cv.c0]; };
        const i64 E = ((k * B - B * h2) * (k - h2)) / N + w2 - B;
        // Left bevel where E + l - w / 2 < 0, right bevel where E < l - w / 2; the left one is
        // applied last, so it wins where both hold. With B 0 (narrower than 6) E is w / 2 and
        // no column has a bevel.
        i64 nLeftEnd = 0, nRightStart = w;
        if (B > 0) {
            nLeftEnd = std::clamp<i64>(w2 - E, 0, w);
            nRightStart = std::clamp<i64>(E + w2 + 1, nLeftEnd, w);
        }
        const i64 a = cv.c0, b = cv.c1;
        i64 l = a;
        for (; l < std::min(nLeftEnd, b); ++l)
            p(l) = static_cast<BYTE>(Index((255 - G) - (128 * l) / B - G) + g(l));
        for (; l < std::min(nRightStart, b); ++l) p(l) = static_cast<BYTE>(p(l) + g(l) + nMinusG);
        for (; l < b; ++l) p(l) = static_cast<BYTE>(Index(G + (128 * (w - l)) / B - G) + g(l));
    }
    grain.Finish(Pixels(cv));
}

// First stage of metal: random diagonal streaks over the end colour.
void PaintMetalStreaks(const Canvas cv, CGrainGenerator& gen) {
    for (int r = cv.r0; r < cv.r1; ++r) std::fill(cv.Row(r), cv.Row(r) + (cv.c1 - cv.c0), BYTE{0});
    const int w = cv.w, h = cv.h;
    if (w < 1 || h < 1 || w > kMetalMaxSide || h > kMetalMaxSide) return;
    // A streak point (x, y counted from the top) inside the window.
    auto set = [&](int x, int y, BYTE nColour) {
        const int r = h - 1 - y;
        if (x >= cv.c0 && x < cv.c1 && r >= cv.r0 && r < cv.r1) cv.Row(r)[x - cv.c0] = nColour;
    };
    const int nMax = CGrainGenerator::kMaxValue;
    for (int i = 0; i < kMetalStreaks; ++i) {
        const int X = gen.Next() / (nMax / w);
        const int Y = gen.Next() / (nMax / h);
        const int K = gen.Next() / (nMax / std::min(w, h));
        const BYTE nColour = static_cast<BYTE>(gen.Next() / kMetalStreakDivisor);
        if (cv.Empty()) continue;
        for (int s = 0; s < K / 2; ++s) {
            if (X - s > 0 && Y + s < h) set(X - s, Y + s, nColour);
            if (X + s < w && Y - s > 0) set(w - X + s, Y - s, nColour);
        }
    }
}

}  // namespace

void CEffectPainter::FillPattern(const RECT* prc, int nEffect, BYTE nGranularity, int nTintPercent,
                                 COLORREF crStart, COLORREF crMid, COLORREF crEnd) {
    if (!prc) return;
    // The whole picture is the part; sizes the picture cannot have are refused below.
    auto side = [](LONG a, LONG b) {
        return static_cast<LONG>(std::clamp<i64>(i64{b} - a, 0, kMaxSurfaceSide));
    };
    const RECT rcWhole{0, 0, side(prc->left, prc->right), side(prc->top, prc->bottom)};
    FillPatternPart(prc, &rcWhole, nEffect, nGranularity, nTintPercent, crStart, crMid, crEnd);
}

void CEffectPainter::FillPatternPart(const RECT* prc, const RECT* prcPart, int nEffect,
                                     BYTE nGranularity, int nTintPercent, COLORREF crStart,
                                     COLORREF crMid, COLORREF crEnd) {
    if (!prc || !prcPart) return;
    const i64 w = i64{prc->right} - prc->left;
    const i64 h = i64{prc->bottom} - prc->top;
    // The part, within the picture (x from the left, y from the top).
    const i64 x0 = std::clamp<i64>(prcPart->left, 0, std::max<i64>(w, 0));
    const i64 x1 = std::clamp<i64>(prcPart->right, x0, std::max<i64>(w, 0));
    const i64 y0 = std::clamp<i64>(prcPart->top, 0, std::max<i64>(h, 0));
    const i64 y1 = std::clamp<i64>(prcPart->bottom, y0, std::max<i64>(h, 0));
    // Reversed or oversized rectangles leave an empty buffer, which blits nothing.
    if (w < 0 || h < 0 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) {
        pixelBuffer.FreeBuffer();
        return;
    }
    // An empty part stores nothing, but its stages still move the grain on.
    const bool bEmpty = x1 <= x0 || y1 <= y0;
    if (bEmpty) {
        pixelBuffer.FreeBuffer();
    } else if (!pixelBuffer.CreateBuffer(static_cast<UINT>(x1 - x0), static_cast<UINT>(y1 - y0),
                                         8)) {
        pixelBuffer.FreeBuffer();
        return;
    }

    // Ramp: index 0 is crEnd, 128 just past crMid, 255 crStart.
    const COLORREF crFrom[2] = {crEnd, crMid}, crTo[2] = {crMid, crStart};
    for (int i = 0; i < 256; ++i) {
        const int nHalf = i < 128 ? 0 : 1;
        const unsigned t = i < 128 ? i : i - 127;
        const COLORREF a = crFrom[nHalf], b = crTo[nHalf];
        auto mix = [t](unsigned x, unsigned y) {
            return static_cast<BYTE>((x * (128 - t) + y * t) / 128);
        };
        pixelBuffer.SetPaletteEntry(static_cast<BYTE>(i), mix(GetRValue(a), GetRValue(b)),
                                    mix(GetGValue(a), GetGValue(b)),
                                    mix(GetBValue(a), GetBValue(b)));
    }
    // A negative tint is no tint, not a full one.
    pixelBuffer.BlendPalette(crStart, static_cast<UINT>(std::clamp(nTintPercent, 0, 100)));

    if (nEffect < kEffectNoise || nEffect > kEffectMetal || w == 0 || h == 0) return;

    // Memory rows run from the bottom: the part's rows are h - y1 ... h - y0 - 1.
    const Canvas cv{pixelBuffer.GetBits(),    pixelBuffer.GetStride(), static_cast<int>(w),
                    static_cast<int>(h),      static_cast<int>(x0),    static_cast<int>(x1),
                    static_cast<int>(h - y1), static_cast<int>(h - y0)};
    const int G = nGranularity;
    const int R = 255 - 2 * G;
    GrainLine line(grain, G, static_cast<int>(std::max(w, h)));

    switch (nEffect) {
        case kEffectNoise:
            PaintRows(cv, line, 0, [&](int) { return i64{128 - G}; });
            break;
        case kEffectDiagShade:
            PaintDiagonal(cv, line, R / 2, false);
            break;
        case kEffectHShade:
            PaintRows(cv, line, 0, [&](int r) { return (i64{r} * R) / cv.h; });
            break;
        case kEffectVShade:
            PaintColumns(cv, line, 0, [&](int c) { return (R * i64{cv.w - c}) / cv.w; });
            break;
        case kEffectHBump:
            PaintRows(cv, line, -G, [&](int r) { return BumpProfile(RowRamp(cv, r), 128 - G); });
            break;
        case kEffectVBump:
            PaintColumns(cv, line, -G,
                         [&](int c) { return BumpProfile(ColumnRamp(cv, c), 128 - G); });
            break;
        case kEffectSoftBump:
            PaintSoftBump(cv, line, G);
            break;
        case kEffectHardBump:
            PaintRows(cv, line, -G,
                      [&](int r) { return BumpProfile(RowRamp(cv, r), (64 - G) * 2); });
            PaintHardBumpBevels(cv, line, G);
            break;
        case kEffectMetal:
            PaintMetalStreaks(cv, grain);
            PaintDiagonal(cv, line, (R - 40) / 2, true);
            break;
    }
}

}  // namespace ombrex::win32
