// SPDX-License-Identifier: MIT
// FillBackground: picks the fill of an effect number.
#include <algorithm>
#include <cstdint>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

using i64 = std::int64_t;

// The two halves of rc, split at left + w / 2 (horizontal) or top + h / 2 (vertical).
void SplitRect(const RECT& rc, bool bHorizontal, RECT* pFirst, RECT* pSecond) {
    *pFirst = rc;
    *pSecond = rc;
    if (bHorizontal) {
        const LONG nMid = static_cast<LONG>(rc.left + (i64{rc.right} - rc.left) / 2);
        pFirst->right = nMid;
        pSecond->left = nMid;
    } else {
        const LONG nMid = static_cast<LONG>(rc.top + (i64{rc.bottom} - rc.top) / 2);
        pFirst->bottom = nMid;
        pSecond->top = nMid;
    }
}

}  // namespace

void CEffectPainter::FillBackground(HDC hDC, int nEffect, const RECT* prc, COLORREF crStart,
                                    COLORREF crMid, COLORREF crEnd, BYTE nGranularity,
                                    int nTintPercent) {
    if (!prc) return;
    RECT rcA, rcB;
    switch (nEffect) {
        case kEffectHGradient:
        case kEffectVGradient:
            FillGradient(hDC, prc, crStart, crEnd, nEffect == kEffectHGradient);
            return;
        case kEffectHCGradient:
        case kEffectVCGradient: {
            const bool bHorizontal = nEffect == kEffectHCGradient;
            SplitRect(*prc, bHorizontal, &rcA, &rcB);
            FillGradient(hDC, &rcA, crStart, crEnd, bHorizontal);
            FillGradient(hDC, &rcB, crEnd, crStart, bHorizontal);
            return;
        }
        case kEffect3HGradient:
        case kEffect3VGradient: {
            const bool bHorizontal = nEffect == kEffect3HGradient;
            SplitRect(*prc, bHorizontal, &rcA, &rcB);
            FillGradient(hDC, &rcA, crStart, crMid, bHorizontal);
            FillGradient(hDC, &rcB, crMid, crEnd, bHorizontal);
            return;
        }
        default:
            break;
    }

    if (nEffect >= kEffectNoise && nEffect <= kEffectMetal) {
        const i64 w = i64{prc->right} - prc->left;
        const i64 h = i64{prc->bottom} - prc->top;
        // The picture is a surface of its own: beyond the layer's limits nothing is painted.
        if (w <= 0 || h <= 0 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) return;
        const RECT rcPicture{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
        // Only the part that meets the clip is computed (nothing off the surface); the grain
        // moves on as if the whole picture had been.
        RECT rcPart = rcPicture, rcClip{};
        const int nClip = GetClipBox(hDC, &rcClip);
        if (nClip == NULLREGION) {
            rcPart = RECT{0, 0, 0, 0};
        } else if (nClip != ERROR) {
            rcPart.left = static_cast<LONG>(std::clamp<i64>(i64{rcClip.left} - prc->left, 0, w));
            rcPart.top = static_cast<LONG>(std::clamp<i64>(i64{rcClip.top} - prc->top, 0, h));
            rcPart.right =
                static_cast<LONG>(std::clamp<i64>(i64{rcClip.right} - prc->left, rcPart.left, w));
            rcPart.bottom =
                static_cast<LONG>(std::clamp<i64>(i64{rcClip.bottom} - prc->top, rcPart.top, h));
        }
        FillPatternPart(&rcPicture, &rcPart, nEffect, nGranularity, nTintPercent, crStart, crMid,
                        crEnd);
        pixelBuffer.BlitTo(hDC, static_cast<int>(prc->left + rcPart.left),
                           static_cast<int>(prc->top + rcPart.top));
        return;
    }

    HBRUSH hBrush = CreateSolidBrush(crStart);
    if (!hBrush) return;
    FillRect(hDC, prc, hBrush);
    DeleteObject(hBrush);
}

}  // namespace ombrex::win32
