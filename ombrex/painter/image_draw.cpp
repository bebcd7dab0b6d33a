// SPDX-License-Identifier: MIT
// Image drawing: bitmaps, icons and frames of strips with their looks, masks, alpha and drop
// shadows.
#include <algorithm>
#include <memory>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/painter/image_dib.h>
#include <ombrex/painter/image_part.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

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
// alpha and otherwise cut out by its mask. The box is (x, y, nWidth, nHeight); mask and picture
// hold its part, and makeSilhouette fills the shadow's shape over that part.
template <class MakeShape>
void ShadowThenPicture(CEffectPainter& painter, HDC hDC, int x, int y, int nWidth, int nHeight,
                       const ImagePart& part, UINT nStyle, BOOL bShadow, int nOffsetX, int nOffsetY,
                       int nBlurX, int nBlurY, bool bAlpha, const ArgbImage& mask,
                       const ArgbImage& picture, MakeShape makeSilhouette) {
    const int w = part.Width(), h = part.Height();
    if (bShadow) {
        if (nStyle & kLookShadows) {
            ArgbImage silhouette(w, h);
            if (silhouette.Ok()) {
                makeSilhouette(silhouette);
                HBITMAP hShape = silhouette.Detach();
                painter.DrawShadowPart(hDC, AddCoord(x, nOffsetX), AddCoord(y, nOffsetY), nWidth,
                                       nHeight, hShape, POINT{part.left, part.top},
                                       SIZE{nWidth, nHeight}, (nStyle & kLookSoftShadow) != 0,
                                       nBlurX, nBlurY);
                DeleteObject(hShape);
            }
        } else {
            x = AddCoord(x, nOffsetX);
            y = AddCoord(y, nOffsetY);
        }
    }
    x = AddCoord(x, part.left);
    y = AddCoord(y, part.top);
    if (bAlpha) {
        painter.BlendAlphaBitmap(hDC, x, y, w, h, picture.Dc(), 0, 0);
    } else {
        // The 32-bit mask does not depend on the target's text and background colours.
        BitBlt(hDC, x, y, w, h, mask.Dc(), 0, 0, SRCAND);
        BitBlt(hDC, x, y, w, h, picture.Dc(), 0, 0, SRCPAINT);
    }
}

}  // namespace

namespace {

// The part of an image and of its shadow that can change pixels under hDC's clip, in the
// image's own coordinates. A hard shadow darkens pixel by pixel like the picture; a soft one
// reads the silhouette its blur reaches from the pixels seen.
ImagePart NeededPart(HDC hDC, int x, int y, int nWidth, int nHeight, UINT nStyle, BOOL bShadow,
                     int nOffsetX, int nOffsetY, int nBlurX, int nBlurY) {
    const bool bShadowBits = bShadow && (nStyle & kLookShadows);
    const int dx = bShadow ? nOffsetX : 0, dy = bShadow ? nOffsetY : 0;
    if (!bShadowBits) return VisiblePart(hDC, AddCoord(x, dx), AddCoord(y, dy), nWidth, nHeight);
    ImagePart shadow = VisiblePart(hDC, AddCoord(x, dx), AddCoord(y, dy), nWidth, nHeight);
    if (nStyle & kLookSoftShadow) {
        const int nWindowX = ShadowWindow(nBlurX), nWindowY = ShadowWindow(nBlurY);
        shadow = ShadowSilhouettePart(ShadowReach(shadow, nWidth, nHeight, nWindowX, nWindowY),
                                      nWidth, nHeight, nWindowX, nWindowY);
    }
    return VisiblePart(hDC, x, y, nWidth, nHeight).Union(shadow);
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
    // Only the part that meets the clip is scaled and recoloured; off the surface, nothing.
    const ImagePart part =
        NeededPart(hDC, x, y, nWidth, nHeight, nStyle, bShadow, nOffsetX, nOffsetY, nBlurX, nBlurY);
    if (part.Empty()) return;
    const int w = part.Width(), h = part.Height();

    ArgbImage scaled(w, h);
    if (!scaled.Ok() || !ScalePart(hBitmap, sz, nWidth, nHeight, part, scaled)) return;
    const bool bMask = bUseMask != FALSE;
    const std::uint32_t nMask = ToPixel(crMask), nShadow = ToPixel(crShadow);
    ArgbImage andMask(w, h), picture(w, h);
    if (!andMask.Ok() || !picture.Ok()) return;
    bool bAlpha = ApplyLook(scaled.Pixels(), andMask.Pixels(), scaled.Count(),
                            kLookFilled | kLookInverted, bMask, nMask, kWhite);
    ApplyLook(scaled.Pixels(), picture.Pixels(), scaled.Count(), nStyle, bMask, nMask, nShadow);
    // Blending or masking is chosen by the whole image, seen or not.
    if (!bAlpha && !part.IsWhole(nWidth, nHeight))
        bAlpha = ScaledHasAlpha(hBitmap, sz, nWidth, nHeight);
    bHasAlpha = bAlpha ? TRUE : FALSE;

    ShadowThenPicture(*this, hDC, x, y, nWidth, nHeight, part, nStyle, bShadow, nOffsetX, nOffsetY,
                      nBlurX, nBlurY, bAlpha, andMask, picture, [&](ArgbImage& silhouette) {
                          MakeSilhouette(scaled, silhouette, bAlpha, bMask, nMask, nShadow);
                      });
}

namespace {

// An icon's mask (black visible, white transparent) and colours over part of the icon scaled
// to nWidth x nHeight. The whole icon goes through a copy at the size drawn, as icons are
// stretched; a part is scaled straight from the icon's own bitmaps, which gives the same pixels
// for the 32-bit colour and 1- or 32-bit masks that icons are made of (others are drawn whole).
struct IconPixels {
    bool bOk = false;
    bool bColourAlphaOff = false;  // the colours have alpha outside the part
    bool bMaskAlphaOff = false;    // the mask has alpha outside the part
};

IconPixels ReadIconPart(CEffectPainter& painter, HICON hIcon, SIZE sz, int nWidth, int nHeight,
                        const ImagePart& part, const ArgbImage& mask, const ArgbImage& colour) {
    IconPixels out;
    SetTextColor(mask.Dc(), 0);
    SetBkColor(mask.Dc(), kWhite);
    if (part.IsWhole(nWidth, nHeight)) {
        HICON hCopy = sz.cx == nWidth && sz.cy == nHeight
                          ? CopyIcon(hIcon)
                          : painter.StretchIcon(hIcon, nWidth, nHeight);
        if (!hCopy) return out;
        ICONINFO ii{};
        if (GetIconInfo(hCopy, &ii)) {
            ScopedBitmapDc m(ii.hbmMask), c(ii.hbmColor);
            out.bOk = m.Ok() && c.Ok() &&
                      BitBlt(mask.Dc(), 0, 0, nWidth, nHeight, m.Dc(), 0, 0, SRCCOPY) &&
                      BitBlt(colour.Dc(), 0, 0, nWidth, nHeight, c.Dc(), 0, 0, SRCCOPY);
        }
        DestroyIcon(hCopy);
        if (ii.hbmMask) DeleteObject(ii.hbmMask);
        if (ii.hbmColor) DeleteObject(ii.hbmColor);
        return out;
    }
    ICONINFO ii{};
    if (!GetIconInfo(hIcon, &ii)) return out;
    BITMAP bmMask{}, bmColour{};
    const bool bFits =
        ii.hbmMask && ii.hbmColor && GetObject(ii.hbmMask, sizeof bmMask, &bmMask) &&
        GetObject(ii.hbmColor, sizeof bmColour, &bmColour) && bmColour.bmBitsPixel == 32 &&
        (bmMask.bmBitsPixel == 1 || bmMask.bmBitsPixel == 32) && bmMask.bmWidth == sz.cx &&
        bmMask.bmHeight == sz.cy && bmColour.bmWidth == sz.cx && bmColour.bmHeight == sz.cy;
    if (bFits && ScalePart(ii.hbmMask, sz, nWidth, nHeight, part, mask) &&
        ScalePart(ii.hbmColor, sz, nWidth, nHeight, part, colour)) {
        out.bOk = true;
        out.bColourAlphaOff = ScaledHasAlpha(ii.hbmColor, sz, nWidth, nHeight);
        out.bMaskAlphaOff = ScaledHasAlpha(ii.hbmMask, sz, nWidth, nHeight);
    }
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    return out;
}

// Reads the fitted icon's part: the part alone is scaled from the icon's own image.
IconPixels ReadFittedIconPart(HICON hIcon, int nWidth, int nHeight, const ImagePart& part,
                              const ArgbImage& mask, const ArgbImage& colour) {
    IconPixels out;
    SetTextColor(mask.Dc(), 0);
    SetBkColor(mask.Dc(), kWhite);
    HICON hPart = ombrex::FittedIconPart(hIcon, nWidth, nHeight,
                                         RECT{part.left, part.top, part.right, part.bottom});
    if (!hPart) return out;
    ICONINFO ii{};
    if (GetIconInfo(hPart, &ii)) {
        ScopedBitmapDc m(ii.hbmMask), c(ii.hbmColor);
        out.bOk = m.Ok() && c.Ok() &&
                  BitBlt(mask.Dc(), 0, 0, part.Width(), part.Height(), m.Dc(), 0, 0, SRCCOPY) &&
                  BitBlt(colour.Dc(), 0, 0, part.Width(), part.Height(), c.Dc(), 0, 0, SRCCOPY);
    }
    DestroyIcon(hPart);
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    if (out.bOk && !part.IsWhole(nWidth, nHeight))
        out.bColourAlphaOff = ombrex::FittedIconHasAlpha(hIcon, nWidth, nHeight);
    return out;
}

// The icon drawing both entries share; read_ (part, mask, colour) fills the icon's mask and
// colours over a part of the box, and a part it cannot read makes the whole box needed.
template <class Read>
void DrawIconPixels(CEffectPainter& painter, HDC hDC, int x, int y, int nWidth, int nHeight,
                    UINT nStyle, BOOL bShadow, int nOffsetX, int nOffsetY, int nBlurX, int nBlurY,
                    COLORREF crShadow, Read read_) {
    ImagePart part =
        NeededPart(hDC, x, y, nWidth, nHeight, nStyle, bShadow, nOffsetX, nOffsetY, nBlurX, nBlurY);
    if (part.Empty()) return;

    // The icon's mask as black (visible) and white (transparent) pixels, and its colours.
    IconPixels read;
    std::unique_ptr<ArgbImage> mask, colour;
    for (int nTry = 0; nTry < 2 && !read.bOk; ++nTry) {
        if (nTry == 1) {
            if (part.IsWhole(nWidth, nHeight)) return;
            part = ImagePart::Whole(nWidth, nHeight);  // an icon a part cannot be read from
        }
        mask = std::make_unique<ArgbImage>(part.Width(), part.Height());
        colour = std::make_unique<ArgbImage>(part.Width(), part.Height());
        if (!mask->Ok() || !colour->Ok()) return;
        read = read_(part, *mask, *colour);
    }
    if (!read.bOk) return;
    const int w = part.Width(), h = part.Height();
    ArgbImage picture(w, h);
    if (!picture.Ok()) return;

    const std::uint32_t nShadow = ToPixel(crShadow);
    // Filled: a silhouette of the icon's shape; otherwise its colours, black staying black.
    const bool bAlpha = (nStyle & kLookFilled)
                            ? ApplyLook(mask->Pixels(), picture.Pixels(), mask->Count(), nStyle,
                                        true, kWhite, nShadow) ||
                                  read.bMaskAlphaOff
                            : ApplyLook(colour->Pixels(), picture.Pixels(), colour->Count(), nStyle,
                                        true, 0, nShadow) ||
                                  read.bColourAlphaOff;
    painter.bHasAlpha = bAlpha ? TRUE : FALSE;
    if (!bAlpha) {
        // Colour left under the transparent part of the mask would be painted over the
        // background; the icon's shape is its mask.
        for (std::size_t i = 0; i < picture.Count(); ++i)
            if (mask->Pixels()[i] & kWhite) picture.Pixels()[i] &= 0xFF000000u;
    }

    ShadowThenPicture(painter, hDC, x, y, nWidth, nHeight, part, nStyle, bShadow, nOffsetX,
                      nOffsetY, nBlurX, nBlurY, bAlpha, *mask, picture, [&](ArgbImage& silhouette) {
                          bool bColourAlpha = read.bColourAlphaOff;
                          for (std::size_t i = 0; i < colour->Count() && !bColourAlpha; ++i)
                              bColourAlpha = colour->Pixels()[i] > kWhite;
                          if (bColourAlpha)
                              MakeSilhouette(*colour, silhouette, true, false, 0, nShadow);
                          else
                              MakeSilhouette(*mask, silhouette, false, true, kWhite, nShadow);
                      });
}

}  // namespace

void CEffectPainter::DrawIconImage(HDC hDC, int x, int y, int nWidth, int nHeight, HICON hIcon,
                                   UINT nStyle, BOOL bShadow, int nOffsetX, int nOffsetY,
                                   int nBlurX, int nBlurY, COLORREF crShadow) {
    bHasAlpha = FALSE;
    if (!hIcon || !FitsImageSurface(nWidth, nHeight)) return;
    SIZE sz{};
    GetIconSize(hIcon, &sz);
    if (sz.cx <= 0 || sz.cy <= 0) return;
    DrawIconPixels(*this, hDC, x, y, nWidth, nHeight, nStyle, bShadow, nOffsetX, nOffsetY, nBlurX,
                   nBlurY, crShadow,
                   [&](const ImagePart& part, const ArgbImage& mask, const ArgbImage& colour) {
                       return ReadIconPart(*this, hIcon, sz, nWidth, nHeight, part, mask, colour);
                   });
}

void CEffectPainter::DrawFittedIcon(HDC hDC, int x, int y, int nWidth, int nHeight, HICON hIcon,
                                    UINT nStyle, BOOL bShadow, int nOffsetX, int nOffsetY,
                                    int nBlurX, int nBlurY, COLORREF crShadow) {
    bHasAlpha = FALSE;
    if (!hIcon || !FitsImageSurface(nWidth, nHeight)) return;
    SIZE sz{};
    GetIconSize(hIcon, &sz);
    if (sz.cx <= 0 || sz.cy <= 0) return;
    DrawIconPixels(*this, hDC, x, y, nWidth, nHeight, nStyle, bShadow, nOffsetX, nOffsetY, nBlurX,
                   nBlurY, crShadow,
                   [&](const ImagePart& part, const ArgbImage& mask, const ArgbImage& colour) {
                       return ReadFittedIconPart(hIcon, nWidth, nHeight, part, mask, colour);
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
        ScopedBitmapDc strip(hStrip);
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

}  // namespace ombrex::win32
