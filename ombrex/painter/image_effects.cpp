// SPDX-License-Identifier: MIT
// Image effects: size queries, icon scaling, look bits, alpha blending and drop shadows.
#include <algorithm>
#include <vector>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/painter/image_dib.h>
#include <ombrex/painter/image_part.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

using namespace ombrex::painter;

}  // namespace ombrex::win32

namespace ombrex::painter {

bool ApplyLook(const std::uint32_t* pSrc, std::uint32_t* pDst, std::size_t n, unsigned nStyle,
               bool bUseMask, std::uint32_t nMask, std::uint32_t nFill) {
    bool bAlpha = false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t c = pSrc[i];
        if (c > 0x00FFFFFFu) bAlpha = true;
        std::uint32_t d = 0;
        if (!bUseMask || c != nMask) {
            unsigned r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (nStyle & kLookGrey) {
                // Integer weights truncate exactly where floating weights could round across.
                r = g = b = (299 * r + 587 * g + 114 * b) / 1000;
            }
            if (nStyle & kLookDarker) {
                r = r * 3 / 4;
                g = g * 3 / 4;
                b = b * 3 / 4;
            }
            if (nStyle & kLookLighter) {
                r = std::min(255u, r * 5 / 4);
                g = std::min(255u, g * 5 / 4);
                b = std::min(255u, b * 5 / 4);
            }
            d = (r << 16) | (g << 8) | b;
            if (nStyle & kLookFilled) d = nFill & 0x00FFFFFFu;
        }
        if (nStyle & kLookInverted) d = ~d & 0x00FFFFFFu;
        pDst[i] = (c & 0xFF000000u) | (d & 0x00FFFFFFu);
    }
    return bAlpha;
}

}  // namespace ombrex::painter

namespace ombrex::win32 {

void CEffectPainter::GetBitmapSize(HBITMAP hBitmap, SIZE* pSize) const {
    if (!pSize) return;
    *pSize = {0, 0};
    BITMAP bm{};
    if (!hBitmap || GetObjectType(hBitmap) != OBJ_BITMAP ||
        GetObject(hBitmap, sizeof bm, &bm) != static_cast<int>(sizeof bm))
        return;
    *pSize = {bm.bmWidth, bm.bmHeight};
}

void CEffectPainter::GetIconSize(HICON hIcon, SIZE* pSize) const {
    if (!pSize) return;
    // The layer reports the size of the colour image directly (the hot spot would lose a pixel
    // of odd sizes), without copying the icon's bitmaps.
    ombrex::GetIconExtent(hIcon, pSize);
}

namespace {

// A bitmap of w x h with the planes and depth of hFrom, holding hFrom stretched over it.
HBITMAP StretchCopy(HBITMAP hFrom, int w, int h) {
    BITMAP bm{};
    if (GetObject(hFrom, sizeof bm, &bm) != static_cast<int>(sizeof bm)) return nullptr;
    HBITMAP hTo = CreateBitmap(w, h, bm.bmPlanes, bm.bmBitsPixel, nullptr);
    if (!hTo) return nullptr;
    bool bDone = false;
    {
        ScopedBitmapDc from(hFrom), to(hTo);
        bDone = from.Ok() && to.Ok() &&
                StretchBlt(to.Dc(), 0, 0, w, h, from.Dc(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    }
    if (!bDone) DeleteObject(hTo);
    return bDone ? hTo : nullptr;
}

}  // namespace

HICON CEffectPainter::StretchIcon(HICON hIcon, int nWidth, int nHeight) const {
    if (!hIcon || !FitsImageSurface(nWidth, nHeight)) return nullptr;
    ICONINFO ii{};
    if (!GetIconInfo(hIcon, &ii)) return nullptr;
    ICONINFO made{};
    made.fIcon = TRUE;
    made.hbmColor = ii.hbmColor ? StretchCopy(ii.hbmColor, nWidth, nHeight) : nullptr;
    made.hbmMask = ii.hbmMask ? StretchCopy(ii.hbmMask, nWidth, nHeight) : nullptr;
    HICON hMade = made.hbmColor && made.hbmMask ? CreateIconIndirect(&made) : nullptr;
    for (HBITMAP h : {made.hbmColor, made.hbmMask, ii.hbmColor, ii.hbmMask})
        if (h) DeleteObject(h);
    return hMade;
}

HBITMAP CEffectPainter::CreateEffectBitmap(HBITMAP hSource, int nWidth, int nHeight, UINT nStyle,
                                           BOOL bUseMask, COLORREF crMask, COLORREF crFill) {
    ArgbImage image(nWidth, nHeight);
    if (!image.Ok()) return nullptr;
    {
        ScopedBitmapDc source(hSource);
        if (!source.Ok() || !BitBlt(image.Dc(), 0, 0, nWidth, nHeight, source.Dc(), 0, 0, SRCCOPY))
            return nullptr;
    }
    if (ApplyLook(image.Pixels(), image.Pixels(), image.Count(), nStyle, bUseMask != FALSE,
                  ToPixel(crMask), ToPixel(crFill)))
        bHasAlpha = TRUE;
    return image.Detach();
}

void CEffectPainter::BlendAlphaBitmap(HDC hDC, int x, int y, int nWidth, int nHeight, HDC hSource,
                                      int xSource, int ySource) const {
    ArgbImage src(nWidth, nHeight), dst(nWidth, nHeight);
    if (!src.Ok() || !dst.Ok()) return;
    BitBlt(src.Dc(), 0, 0, nWidth, nHeight, hSource, xSource, ySource, SRCCOPY);
    BitBlt(dst.Dc(), 0, 0, nWidth, nHeight, hDC, x, y, SRCCOPY);
    const std::uint32_t* s = src.Pixels();
    std::uint32_t* t = dst.Pixels();
    for (std::size_t i = 0, n = src.Count(); i < n; ++i) {
        // Straight (not premultiplied) alpha: a x s + (1 - a) x t, truncated.
        const std::uint32_t a = s[i] >> 24;
        if (a == 0) continue;
        std::uint32_t out = t[i] & 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t cs = (s[i] >> shift) & 0xFF, ct = (t[i] >> shift) & 0xFF;
            out |= ((a * cs + (255 - a) * ct) / 255) << shift;
        }
        t[i] = out;
    }
    BitBlt(hDC, x, y, nWidth, nHeight, dst.Dc(), 0, 0, SRCCOPY);
}

namespace {

// Sums of v over the window of 2r + 1 entries centred on each of n entries spaced by nStep,
// counting nOutside for window positions beyond either end.
void WindowSums(const std::uint32_t* pIn, std::uint32_t* pOut, int n, std::ptrdiff_t nStep, int r,
                std::uint32_t nOutside, std::vector<std::uint64_t>& prefix) {
    prefix.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + pIn[i * nStep];
    for (int i = 0; i < n; ++i) {
        const long long lo = static_cast<long long>(i) - r, hi = static_cast<long long>(i) + r;
        const long long a = std::max(0LL, lo), b = std::min<long long>(n - 1, hi);
        const std::uint64_t outside = static_cast<std::uint64_t>((a - lo) + (hi - b));
        pOut[i * nStep] =
            static_cast<std::uint32_t>(prefix[b + 1] - prefix[a] + outside * nOutside);
    }
}

}  // namespace

void CEffectPainter::DrawShadow(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hSilhouette,
                                BOOL bSoft, int nBlurX, int nBlurY) const {
    SIZE szSilhouette{};
    GetBitmapSize(hSilhouette, &szSilhouette);
    DrawShadowPart(hDC, x, y, nWidth, nHeight, hSilhouette, POINT{0, 0}, szSilhouette, bSoft,
                   nBlurX, nBlurY);
}

void CEffectPainter::DrawShadowPart(HDC hDC, int x, int y, int nWidth, int nHeight,
                                    HBITMAP hSilhouette, POINT ptPart, SIZE szSilhouette,
                                    BOOL bSoft, int nBlurX, int nBlurY) const {
    if (!FitsImageSurface(nWidth, nHeight)) return;
    if (bSoft) {
        nBlurX = ShadowWindow(nBlurX);
        nBlurY = ShadowWindow(nBlurY);
    }
    // Only the pixels under the clip are worked out; a soft shadow's from its coverage within
    // the blur's reach of them.
    const ImagePart seen = VisiblePart(hDC, x, y, nWidth, nHeight);
    const ImagePart reach = bSoft ? ShadowReach(seen, nWidth, nHeight, nBlurX, nBlurY) : seen;
    if (seen.Empty()) return;
    const int nReachW = reach.Width(), nReachH = reach.Height();
    const int nSeenW = seen.Width(), nSeenH = seen.Height();
    ArgbImage coverage(nReachW, nReachH), target(nSeenW, nSeenH);
    if (!coverage.Ok() || !target.Ok()) return;
    {
        ScopedBitmapDc silhouette(hSilhouette);
        if (!silhouette.Ok()) return;
        if (bSoft) {
            PatBlt(coverage.Dc(), 0, 0, nReachW, nReachH, WHITENESS);
            // Shrunk and centred, so that the blur fades inside the shadow's rectangle; the
            // stretch is placed as for the whole box, reading the silhouette from its part.
            if (nWidth > nBlurX && nHeight > nBlurY)
                StretchBlt(coverage.Dc(), nBlurX / 2 - reach.left, nBlurY / 2 - reach.top,
                           nWidth - nBlurX, nHeight - nBlurY, silhouette.Dc(), -ptPart.x, -ptPart.y,
                           szSilhouette.cx, szSilhouette.cy, SRCCOPY);
        } else {
            BitBlt(coverage.Dc(), 0, 0, nReachW, nReachH, silhouette.Dc(), reach.left - ptPart.x,
                   reach.top - ptPart.y, SRCCOPY);
        }
    }
    const int xSeen = x + seen.left, ySeen = y + seen.top;
    BitBlt(target.Dc(), 0, 0, nSeenW, nSeenH, hDC, xSeen, ySeen, SRCCOPY);

    // f = nSum / nScale of each pixel: the blue byte over 255, or the window mean of it.
    std::vector<std::uint32_t> sums(coverage.Count());
    std::uint64_t nScale = 255;
    for (std::size_t i = 0; i < sums.size(); ++i) sums[i] = coverage.Pixels()[i] & 0xFF;
    if (bSoft) {
        // Windows reaching past the box count white there, as they do past the reach only
        // where the reach meets the box's edge.
        std::vector<std::uint32_t> rows(sums.size());
        std::vector<std::uint64_t> prefix;
        for (int row = 0; row < nReachH; ++row) {
            const std::size_t o = static_cast<std::size_t>(row) * nReachW;
            WindowSums(&sums[o], &rows[o], nReachW, 1, nBlurX / 2, 255, prefix);
        }
        for (int col = seen.left - reach.left; col < seen.right - reach.left; ++col)
            WindowSums(&rows[col], &sums[col], nReachH, nReachW, nBlurY / 2,
                       255u * static_cast<std::uint32_t>(nBlurX), prefix);
        nScale = 255ull * static_cast<std::uint64_t>(nBlurX) * static_cast<std::uint64_t>(nBlurY);
    }
    std::uint32_t* t = target.Pixels();
    for (int row = 0; row < nSeenH; ++row) {
        const std::size_t o = static_cast<std::size_t>(row + seen.top - reach.top) * nReachW +
                              static_cast<std::size_t>(seen.left - reach.left);
        for (int col = 0; col < nSeenW; ++col) {
            const std::uint64_t s = sums[o + col];
            std::uint32_t& p = t[static_cast<std::size_t>(row) * nSeenW + col];
            if (s >= nScale) continue;
            std::uint32_t out = p & 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8)
                out |= static_cast<std::uint32_t>(((p >> shift) & 0xFF) * s / nScale) << shift;
            p = out;
        }
    }
    BitBlt(hDC, xSeen, ySeen, nSeenW, nSeenH, target.Dc(), 0, 0, SRCCOPY);
}

}  // namespace ombrex::win32
