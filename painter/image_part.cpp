#include "painter/image_part.h"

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
    SelectedBitmap source(hSource);
    if (!source.Ok()) return false;
    // Drawn at its place in the whole scaled image: the blit clips to out's bounds and maps
    // each pixel it writes from the whole image's geometry.
    if (sz.cx == nWidth && sz.cy == nHeight)
        return BitBlt(out.Dc(), -part.left, -part.top, nWidth, nHeight, source.Dc(), 0, 0,
                      SRCCOPY) != FALSE;
    return StretchBlt(out.Dc(), -part.left, -part.top, nWidth, nHeight, source.Dc(), 0, 0, sz.cx,
                      sz.cy, SRCCOPY) != FALSE;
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
