// The nine pattern effects: 8-bit palette indexes over a three-colour ramp, with grain, written
// straight into the pixel buffer one pass per stage. Index arithmetic is modulo 256 and every
// division truncates toward zero, as the pictures are defined.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "painter/effect_painter.h"

namespace {

using i64 = std::int64_t;

// Metal draws streak positions as raw / (32767 / side): sides beyond this would divide by 0.
constexpr i64 kMetalMaxSide = CGrainGenerator::kMaxValue;
// A metal streak colour is raw / this (0 ... 40), near the end colour's end of the ramp.
constexpr int kMetalStreakDivisor = 819;

struct Canvas {
    BYTE* pBits;
    i64 nStride;
    int w;
    int h;
    BYTE* Row(int r) const { return pBits + r * nStride; }
};

// Draws one grain value per pixel visit, a row or a column at a time, in visiting order. Only
// the low byte of a grain matters in index arithmetic, so lines hold bytes and the pixel loops
// add bytes (which vectorises).
class GrainLine {
public:
    GrainLine(CGrainGenerator& gen, int nGranularity, int nLength)
        : gen(gen),
          scale(nGranularity),
          arrRaw(static_cast<std::size_t>(nLength)),
          arrBytes(static_cast<std::size_t>(nLength)) {}

    const BYTE* Draw(int n) {
        const std::size_t nCount = static_cast<std::size_t>(n);
        std::uint16_t* pRaw = arrRaw.data();
        BYTE* pOut = arrBytes.data();
        gen.Generate(pRaw, nCount);
        scale.ApplyToBytes(pRaw, pOut, nCount);
        return pOut;
    }

private:
    CGrainGenerator& gen;
    CGrainScale scale;
    std::vector<std::uint16_t> arrRaw;
    std::vector<BYTE> arrBytes;
};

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
    for (int r = 0; r < cv.h; ++r) {
        BYTE* p = cv.Row(r);
        const BYTE* g = grain.Draw(cv.w);
        const BYTE v = Index(base(r) + nOffset);
        for (int c = 0; c < cv.w; ++c) p[c] = static_cast<BYTE>(v + g[c]);
    }
}

// Columns from the left, each from the bottom row up, pixel base(c) + nOffset + grain. The
// grains are drawn column by column as the pattern visits them, but a block of columns is
// written row by row, so each row's bytes are stored together rather than a cache line apart.
template <class ColumnBase>
void PaintColumns(const Canvas cv, GrainLine& grain, int nOffset, ColumnBase base) {
    constexpr int kBlock = 32;
    std::vector<BYTE> arrGrain(static_cast<std::size_t>(kBlock) * cv.h);
    BYTE arrBase[kBlock];
    for (int c0 = 0; c0 < cv.w; c0 += kBlock) {
        const int n = std::min(kBlock, cv.w - c0);
        for (int j = 0; j < n; ++j) {
            const BYTE* g = grain.Draw(cv.h);
            std::copy(g, g + cv.h, arrGrain.begin() + static_cast<std::ptrdiff_t>(j) * cv.h);
            arrBase[j] = Index(base(c0 + j) + nOffset);
        }
        for (int r = 0; r < cv.h; ++r) {
            BYTE* p = cv.Row(r) + c0;
            const BYTE* g = arrGrain.data() + r;
            for (int j = 0; j < n; ++j) p[j] = static_cast<BYTE>(arrBase[j] + g[j * cv.h]);
        }
    }
}

// Diagonal shade of strength n: (r n) / h + (n (w - c)) / w + grain, added to the pixel when
// bAdd is set (metal's second stage) or stored otherwise.
void PaintDiagonal(const Canvas cv, GrainLine& grain, i64 n, bool bAdd) {
    std::vector<BYTE> arrColumn(static_cast<std::size_t>(cv.w));
    for (int c = 0; c < cv.w; ++c) arrColumn[c] = Index((n * (cv.w - c)) / cv.w);
    const BYTE* col = arrColumn.data();
    for (int r = 0; r < cv.h; ++r) {
        BYTE* p = cv.Row(r);
        const BYTE* g = grain.Draw(cv.w);
        const BYTE v = Index((i64{r} * n) / cv.h);
        if (bAdd) {
            for (int c = 0; c < cv.w; ++c) p[c] = static_cast<BYTE>(p[c] + v + col[c] + g[c]);
        } else {
            for (int c = 0; c < cv.w; ++c) p[c] = static_cast<BYTE>(v + col[c] + g[c]);
        }
    }
}

void PaintSoftBump(const Canvas cv, GrainLine& grain, int G) {
    std::vector<int> arrColumn(static_cast<std::size_t>(cv.w));
    for (int c = 0; c < cv.w; ++c) arrColumn[c] = static_cast<int>(Cube(ColumnRamp(cv, c)) / 16384);
    const int* col = arrColumn.data();
    const int nLow = G, nHigh = 255 - G;
    for (int r = 0; r < cv.h; ++r) {
        BYTE* p = cv.Row(r);
        const BYTE* g = grain.Draw(cv.w);
        // Both cubes lie within -125 ... 128, so the sums stay small.
        const int a = static_cast<int>(Cube(RowRamp(cv, r)) / 16384);
        for (int c = 0; c < cv.w; ++c) {
            int v = ((a + col[c]) * (128 - G)) / 128 + 128;
            if (v < nLow) v = nLow;
            if (v > nHigh) v = nHigh;
            p[c] = static_cast<BYTE>(v + g[c] - G);
        }
    }
}

// Second stage of the hard bump: curved bevels at the left and right edges, widest (B) at the
// middle row and vanishing at the first and last rows, then grain over every pixel.
void PaintHardBumpBevels(const Canvas cv, GrainLine& grain, int G) {
    const i64 w = cv.w, h = cv.h;
    const i64 B = std::min<i64>(w / 6, 16);
    const i64 N = (h * h) / 4;
    if (N == 0) return;  // a single row has no parabola to follow
    const i64 w2 = w / 2, h2 = h / 2;
    // Bevel values by column; with B 0 (narrower than 6) E is w / 2 and no column has a bevel.
    std::vector<BYTE> arrLeft(static_cast<std::size_t>(w)), arrRight(static_cast<std::size_t>(w));
    if (B > 0) {
        for (i64 l = 0; l < w; ++l) {
            arrLeft[l] = Index((255 - G) - (128 * l) / B - G);
            arrRight[l] = Index(G + (128 * (w - l)) / B - G);
        }
    }
    const BYTE nMinusG = Index(-G);
    for (int k = 0; k < cv.h; ++k) {
        BYTE* p = cv.Row(k);
        const BYTE* g = grain.Draw(cv.w);
        const i64 E = ((k * B - B * h2) * (k - h2)) / N + w2 - B;
        // Left bevel where E + l - w / 2 < 0, right bevel where E < l - w / 2; the left one is
        // applied last, so it wins where both hold.
        i64 nLeftEnd = 0, nRightStart = w;
        if (B > 0) {
            nLeftEnd = std::clamp<i64>(w2 - E, 0, w);
            nRightStart = std::clamp<i64>(E + w2 + 1, nLeftEnd, w);
        }
        i64 l = 0;
        for (; l < nLeftEnd; ++l) p[l] = static_cast<BYTE>(arrLeft[l] + g[l]);
        for (; l < nRightStart; ++l) p[l] = static_cast<BYTE>(p[l] + g[l] + nMinusG);
        for (; l < w; ++l) p[l] = static_cast<BYTE>(arrRight[l] + g[l]);
    }
}

// First stage of metal: random diagonal streaks over the end colour.
void PaintMetalStreaks(CPixelBuffer& buf, CGrainGenerator& gen, int w, int h) {
    buf.FillIndex(0);
    if (w < 1 || h < 1 || w > kMetalMaxSide || h > kMetalMaxSide) return;
    const int nMax = CGrainGenerator::kMaxValue;
    for (int i = 0; i < kMetalStreaks; ++i) {
        const int X = gen.Next() / (nMax / w);
        const int Y = gen.Next() / (nMax / h);
        const int K = gen.Next() / (nMax / std::min(w, h));
        const BYTE nColour = static_cast<BYTE>(gen.Next() / kMetalStreakDivisor);
        for (int s = 0; s < K / 2; ++s) {
            if (X - s > 0 && Y + s < h) buf.SetPixelIndex(X - s, Y + s, nColour);
            if (X + s < w && Y - s > 0) buf.SetPixelIndex(w - X + s, Y - s, nColour);
        }
    }
}

}  // namespace

void CEffectPainter::FillPattern(const RECT* prc, int nEffect, BYTE nGranularity, int nTintPercent,
                                 COLORREF crStart, COLORREF crMid, COLORREF crEnd) {
    if (!prc) return;
    const i64 w = i64{prc->right} - prc->left;
    const i64 h = i64{prc->bottom} - prc->top;
    // Reversed or oversized rectangles leave an empty buffer, which blits nothing.
    if (w < 0 || h < 0 || w > kMaxSurfaceSide || h > kMaxSurfaceSide ||
        !pixelBuffer.CreateBuffer(static_cast<UINT>(w), static_cast<UINT>(h), 8)) {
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

    const Canvas cv{pixelBuffer.GetBits(), pixelBuffer.GetStride(), static_cast<int>(w),
                    static_cast<int>(h)};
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
            PaintMetalStreaks(pixelBuffer, grain, cv.w, cv.h);
            PaintDiagonal(cv, line, (R - 40) / 2, true);
            break;
    }
}
