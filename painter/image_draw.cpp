// Image drawing: bitmaps, icons and frames of strips with their looks, masks, alpha and drop
// shadows.
#include <algorithm>

#include "painter/effect_painter.h"
#include "painter/image_dib.h"

using namespace ombrex::painter;

namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;

// The shadow colour where the image is visible, white elsewhere. An image with alpha fades its
// silhouette with its alpha, so that soft edges and transparent areas cast matching shadows.
void MakeSilhouette(const ArgbImage& shape, ArgbImage& out, bool bFromAlpha, bool bUseMask,
                    std::uint32_t nMask, std::uint32_t nShadow) {
    if (!bFromAlpha) {
        ApplyLook(shape.Pixels(), out.Pixels(), shape.Count(), kLookFilled | kLookInverted,
                  bUseMask, nMask, ~nShadow & kWhite);
        return;
    }
    const std::uint32_t* p = shape.Pixels();
    std::uint32_t* q = out.Pixels();
    for (std::size_t i = 0, n = shape.Count(); i < n; ++i) {
        const std::uint32_t a = p[i] >> 24;
        std::uint32_t v = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t c = (nShadow >> shift) & 0xFF;
            v |= ((a * c + (255 - a) * 255) / 255) << shift;
        }
        q[i] = v;
    }
}

// The common end of every image draw: the drop shadow first (or, for a look without a shadow,
// the image sunk to where its shadow would be), then the picture, blended when it carries
// alpha and otherwise cut out by its mask. makeSilhouette fills the shadow's shape.
template <class MakeShape>
void ShadowThenPicture(CEffectPainter& painter, HDC hDC, int x, int y, int nWidth, int nHeight,
                       UINT nStyle, BOOL bShadow, int nOffsetX, int nOffsetY, int nBlurX,
                       int nBlurY, bool bAlpha, const ArgbImage& mask, const ArgbImage& picture,
                       MakeShape makeSilhouette) {
    if (bShadow) {
        if (nStyle & kLookShadows) {
            ArgbImage silhouette(nWidth, nHeight);
            if (silhouette.Ok()) {
                makeSilhouette(silhouette);
                HBITMAP h = silhouette.Detach();
                painter.DrawShadow(hDC, AddCoord(x, nOffsetX), AddCoord(y, nOffsetY), nWidth,
                                   nHeight, h, (nStyle & kLookSoftShadow) != 0, nBlurX, nBlurY);
                DeleteObject(h);
            }
        } else {
            x = AddCoord(x, nOffsetX);
            y = AddCoord(y, nOffsetY);
        }
    }
    if (bAlpha) {
        painter.BlendAlphaBitmap(hDC, x, y, nWidth, nHeight, picture.Dc(), 0, 0);
    } else {
        // The 32-bit mask does not depend on the target's text and background colours.
        BitBlt(hDC, x, y, nWidth, nHeight, mask.Dc(), 0, 0, SRCAND);
        BitBlt(hDC, x, y, nWidth, nHeight, picture.Dc(), 0, 0, SRCPAINT);
    }
}

}  // namespace

void CEffectPainter::DrawBitmap(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hBitmap,
                                BOOL bUseMask, COLORREF crMask, UINT nStyle, BOOL bShadow,
                                int nOffsetX, int nOffsetY, int nBlurX, int nBlurY,
                                COLORREF crShadow) {
    bHasAlpha = FALSE;
    if (!hBitmap || !FitsImageSurface(nWidth, nHeight)) return;
    SIZE sz{};
    GetBitmapSize(hBitmap, &sz);
    if (sz.cx <= 0 || sz.cy <= 0) return;

    ArgbImage scaled(nWidth, nHeight);
    if (!scaled.Ok()) return;
    {
        SelectedBitmap source(hBitmap);
        if (!source.Ok()) return;
        if (sz.cx == nWidth && sz.cy == nHeight)
            BitBlt(scaled.Dc(), 0, 0, nWidth, nHeight, source.Dc(), 0, 0, SRCCOPY);
        else
            StretchBlt(scaled.Dc(), 0, 0, nWidth, nHeight, source.Dc(), 0, 0, sz.cx, sz.cy,
                       SRCCOPY);
    }
    const bool bMask = bUseMask != FALSE;
    const std::uint32_t nMask = ToPixel(crMask), nShadow = ToPixel(crShadow);
    ArgbImage andMask(nWidth, nHeight), picture(nWidth, nHeight);
    if (!andMask.Ok() || !picture.Ok()) return;
    const bool bAlpha = ApplyLook(scaled.Pixels(), andMask.Pixels(), scaled.Count(),
                                  kLookFilled | kLookInverted, bMask, nMask, kWhite);
    ApplyLook(scaled.Pixels(), picture.Pixels(), scaled.Count(), nStyle, bMask, nMask, nShadow);
    bHasAlpha = bAlpha ? TRUE : FALSE;

    ShadowThenPicture(*this, hDC, x, y, nWidth, nHeight, nStyle, bShadow, nOffsetX, nOffsetY,
                      nBlurX, nBlurY, bAlpha, andMask, picture, [&](ArgbImage& silhouette) {
                          MakeSilhouette(scaled, silhouette, bAlpha, bMask, nMask, nShadow);
                      });
}

void CEffectPainter::DrawIconImage(HDC hDC, int x, int y, int nWidth, int nHeight, HICON hIcon,
                                   UINT nStyle, BOOL bShadow, int nOffsetX, int nOffsetY,
                                   int nBlurX, int nBlurY, COLORREF crShadow) {
    bHasAlpha = FALSE;
    if (!hIcon || !FitsImageSurface(nWidth, nHeight)) return;
    SIZE sz{};
    GetIconSize(hIcon, &sz);
    if (sz.cx <= 0 || sz.cy <= 0) return;
    HICON hCopy =
        sz.cx == nWidth && sz.cy == nHeight ? CopyIcon(hIcon) : StretchIcon(hIcon, nWidth, nHeight);
    if (!hCopy) return;
    ICONINFO ii{};
    if (!GetIconInfo(hCopy, &ii)) {
        DestroyIcon(hCopy);
        return;
    }

    // The icon's mask as black (visible) and white (transparent) pixels, and its colours.
    ArgbImage mask(nWidth, nHeight), colour(nWidth, nHeight), picture(nWidth, nHeight);
    bool bReady = mask.Ok() && colour.Ok() && picture.Ok();
    if (bReady) {
        SelectedBitmap m(ii.hbmMask), c(ii.hbmColor);
        SetTextColor(mask.Dc(), 0);
        SetBkColor(mask.Dc(), kWhite);
        bReady = m.Ok() && c.Ok() &&
                 BitBlt(mask.Dc(), 0, 0, nWidth, nHeight, m.Dc(), 0, 0, SRCCOPY) &&
                 BitBlt(colour.Dc(), 0, 0, nWidth, nHeight, c.Dc(), 0, 0, SRCCOPY);
    }
    DestroyIcon(hCopy);
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    if (!bReady) return;

    const std::uint32_t nShadow = ToPixel(crShadow);
    // Filled: a silhouette of the icon's shape; otherwise its colours, black staying black.
    const bool bAlpha = (nStyle & kLookFilled)
                            ? ApplyLook(mask.Pixels(), picture.Pixels(), mask.Count(), nStyle, true,
                                        kWhite, nShadow)
                            : ApplyLook(colour.Pixels(), picture.Pixels(), colour.Count(), nStyle,
                                        true, 0, nShadow);
    bHasAlpha = bAlpha ? TRUE : FALSE;
    if (!bAlpha) {
        // Colour left under the transparent part of the mask would be painted over the
        // background; the icon's shape is its mask.
        for (std::size_t i = 0; i < picture.Count(); ++i)
            if (mask.Pixels()[i] & kWhite) picture.Pixels()[i] &= 0xFF000000u;
    }

    ShadowThenPicture(*this, hDC, x, y, nWidth, nHeight, nStyle, bShadow, nOffsetX, nOffsetY,
                      nBlurX, nBlurY, bAlpha, mask, picture, [&](ArgbImage& silhouette) {
                          bool bColourAlpha = false;
                          for (std::size_t i = 0; i < colour.Count() && !bColourAlpha; ++i)
                              bColourAlpha = colour.Pixels()[i] > kWhite;
                          if (bColourAlpha)
                              MakeSilhouette(colour, silhouette, true, false, 0, nShadow);
                          else
                              MakeSilhouette(mask, silhouette, false, true, kWhite, nShadow);
                      });
}

void CEffectPainter::DrawBitmapFrame(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hStrip,
                                     int nIndex, int nFrameWidth, int nFrameHeight, BOOL bUseMask,
                                     COLORREF crMask, UINT nStyle, BOOL bShadow, int nOffsetX,
                                     int nOffsetY, int nBlurX, int nBlurY, COLORREF crShadow) {
    bHasAlpha = FALSE;
    if (!hStrip || nFrameWidth <= 0 || nFrameHeight <= 0 || nIndex < 0) return;
    SIZE sz{};
    GetBitmapSize(hStrip, &sz);
    const long long nColumns = sz.cx / nFrameWidth, nRows = sz.cy / nFrameHeight;
    if (nColumns <= 0 || nRows <= 0 || nIndex >= nColumns * nRows) return;
    if (!FitsImageSurface(nWidth, nHeight)) return;
    ArgbImage frame(nFrameWidth, nFrameHeight);
    if (!frame.Ok()) return;
    {
        SelectedBitmap strip(hStrip);
        if (!strip.Ok()) return;
        BitBlt(frame.Dc(), 0, 0, nFrameWidth, nFrameHeight, strip.Dc(),
               static_cast<int>(nFrameWidth * (nIndex % nColumns)),
               static_cast<int>(nFrameHeight * (nIndex / nColumns)), SRCCOPY);
    }
    HBITMAP hFrame = frame.Detach();
    DrawBitmap(hDC, x, y, nWidth, nHeight, hFrame, bUseMask, crMask, nStyle, bShadow, nOffsetX,
               nOffsetY, nBlurX, nBlurY, crShadow);
    DeleteObject(hFrame);
}

void CEffectPainter::TileBitmap(HDC hDCTo, int x, int y, int nWidth, int nHeight, HDC hDCFrom,
                                int xSource, int ySource, int nTileWidth, int nTileHeight) const {
    if (nWidth <= 0 || nHeight <= 0 || nTileWidth <= 0 || nTileHeight <= 0) return;
    RECT rcClip{};
    if (GetClipBox(hDCTo, &rcClip) == ERROR) return;
    const long long x1 = static_cast<long long>(x) + nWidth,
                    y1 = static_cast<long long>(y) + nHeight;
    // Tiles that cannot reach the clip box change nothing; skipping them keeps a huge area of
    // tiny tiles from taking forever, and the tiles laid stay exactly where they were.
    auto first = [](long long a, long long nClip, long long t) {
        return nClip <= a ? a : a + (nClip - a) / t * t;
    };
    const long long nRight = std::min<long long>(x1, rcClip.right);
    const long long nBottom = std::min<long long>(y1, rcClip.bottom);
    for (long long cx = first(x, rcClip.left, nTileWidth); cx < nRight; cx += nTileWidth) {
        const int w = static_cast<int>(std::min(cx + nTileWidth, x1) - cx);
        for (long long cy = first(y, rcClip.top, nTileHeight); cy < nBottom; cy += nTileHeight) {
            const int h = static_cast<int>(std::min(cy + nTileHeight, y1) - cy);
            BitBlt(hDCTo, static_cast<int>(cx), static_cast<int>(cy), w, h, hDCFrom, xSource,
                   ySource, SRCCOPY);
        }
    }
}
