// SPDX-License-Identifier: MIT
// Two-colour gradients drawn as kGradientBands solid bands.
#include <cstdint>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

using i64 = std::int64_t;

// Channel of band i: i / 64 of the way from a to b (never b itself, never below 0).
BYTE BandChannel(int a, int b, int i) {
    return static_cast<BYTE>((64 * a + i * (b - a)) >> 6);
}

}  // namespace

void CEffectPainter::FillGradient(HDC hDC, const RECT* prc, COLORREF crFrom, COLORREF crTo,
                                  BOOL bHorizontal) {
    if (!prc) return;
    // 64-bit: the band products i x W overflow 32 bits for wide rectangles.
    const i64 L = bHorizontal ? prc->left : prc->top;
    const i64 W = bHorizontal ? i64{prc->right} - prc->left : i64{prc->bottom} - prc->top;
    for (int i = 0; i < kGradientBands; ++i) {
        // Bands lie between L and L + W, both LONG, so they fit a RECT.
        const i64 nStart = L + ((i * W) >> 6);
        const i64 nEnd = L + (((i + 1) * W) >> 6);
        if (nEnd - nStart < 1) continue;  // narrow rectangles skip bands
        RECT rcBand = *prc;
        if (bHorizontal) {
            rcBand.left = static_cast<LONG>(nStart);
            rcBand.right = static_cast<LONG>(nEnd);
        } else {
            rcBand.top = static_cast<LONG>(nStart);
            rcBand.bottom = static_cast<LONG>(nEnd);
        }
        const COLORREF cr = RGB(BandChannel(GetRValue(crFrom), GetRValue(crTo), i),
                                BandChannel(GetGValue(crFrom), GetGValue(crTo), i),
                                BandChannel(GetBValue(crFrom), GetBValue(crTo), i));
        HBRUSH hBrush = CreateSolidBrush(cr);
        if (!hBrush) continue;
        FillRect(hDC, &rcBand, hBrush);
        DeleteObject(hBrush);
    }
}

}  // namespace ombrex::win32
