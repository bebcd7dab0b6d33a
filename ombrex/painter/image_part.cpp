// SPDX-License-Identifier: MIT
#include <ombrex/painter/image_part.h>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/win32.h>

namespace ombrex::painter {

ImagePart VisiblePart(HDC hDC, int x, int y, int nWidth, int nHeight) {
    RECT rc{};
    const int nKind = GetClipBox(hDC, &rc);
    if (nKind == ERROR) return ImagePart::Whole(nWidth, nHeight);
    if (nKind == NULLREGION) return {};
    const long long l = std::max<long long>(rc.left, x), t = std::max<long long>(rc.top, y);
    const long long r = std::min<long long>(rc.right, static_cast<long long>(x) + nWidth);
    const long long b = std::min<long long>(rc.bottom, static_cast<long long>(y) + nHeight);
    if (r <= l || b <= t) return {};
    return {static_cast<int>(l - x), static_cast<int>(t - y), static_cast<int>(r - x),
            static_cast<int>(b - y)};
}

bool ScalePart(HBITMAP hSource, SIZE sz, int nWidth, int nHeight, const ImagePart& part,
               const ArgbImage& out) {
    ScopedBitmapDc source(hSource);
    if (!source.Ok()) return false;
    // Drawn at its place in the whole scaled image: the blit clips to out's bounds and maps
    // each pixel it writes from the whole image's geometry.
    if (sz.cx == nWidth && sz.cy == nHeight)
        return BitBlt(out.Dc(), -part.left, -part.top, nWidth, nHeight, source.Dc(), 0, 0,
                      SRCCOPY) != FALSE;
    return StretchBlt(out.Dc(), -part.left, -part.top, nWidth, nHeight, source.Dc(), 0, 0, sz.cx,
                      sz.cy, SRCCOPY) != FALSE;
}

int ShadowWindow(int nBlur) {
    return std::clamp(nBlur, 1, kMaxShadowBlur) | 1;
}

ImagePart ShadowReach(const ImagePart& seen, int nWidth, int nHeight, int nWindowX, int nWindowY) {
    if (seen.Empty()) return {};
    return {std::max(0, seen.left - nWindowX / 2), std::max(0, seen.top - nWindowY / 2),
            std::min(nWidth, seen.right + nWindowX / 2),
            std::min(nHeight, seen.bottom + nWindowY / 2)};
}

namespace {

// The silhouette's [first, last) along one axis sampled by coverage [lo, hi), the silhouette
// of n pixels shrunk to n - nWindow starting at nWindow / 2 (nearest pixel centres, as the
// stretch samples); false when none is.
bool SampledSpan(int lo, int hi, int n, int nWindow, int& first, int& last) {
    const long long nInner = static_cast<long long>(n) - nWindow, o = nWindow / 2;
    const long long a = std::max<long long>(lo, o) - o, b = std::min<long long>(hi, o + nInner) - o;
    if (nInner <= 0 || a >= b) return false;
    first = static_cast<int>((2 * a + 1) * n / (2 * nInner));
    last = static_cast<int>((2 * (b - 1) + 1) * n / (2 * nInner)) + 1;
    return true;
}

}  // namespace

ImagePart ShadowSilhouettePart(const ImagePart& reach, int nWidth, int nHeight, int nWindowX,
                               int nWindowY) {
    ImagePart part;
    if (reach.Empty() || nWidth <= nWindowX || nHeight <= nWindowY ||
        !SampledSpan(reach.left, reach.right, nWidth, nWindowX, part.left, part.right) ||
        !SampledSpan(reach.top, reach.bottom, nHeight, nWindowY, part.top, part.bottom))
        return {};
    return part;
}

bool ScaledHasAlpha(HBITMAP hSource, SIZE sz, int nWidth, int nHeight) {
    BITMAP bm{};
    if (!GetObject(hSource, sizeof bm, &bm) || bm.bmBitsPixel != 32) return false;
    if (sz.cx <= 0 || sz.cy <= 0 || nWidth <= 0 || nHeight <= 0) return false;
    ArgbImage row(nWidth, 1);
    if (!row.Ok()) return false;
    long long nLastSource = -1;
    for (int y = 0; y < nHeight; ++y) {
        // The source row of destination row y, as the stretch picks it (pixel centres).
        const long long nSource = sz.cy == nHeight ? y : (2LL * y + 1) * sz.cy / (2LL * nHeight);
        if (nSource == nLastSource) continue;
        nLastSource = nSource;
        const ImagePart strip{0, y, nWidth, y + 1};
        if (!ScalePart(hSource, sz, nWidth, nHeight, strip, row)) return false;
        for (int x = 0; x < nWidth; ++x)
            if (row.Pixels()[x] > 0x00FFFFFFu) return true;
    }
    return false;
}

}  // namespace ombrex::painter
