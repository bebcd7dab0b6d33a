// SPDX-License-Identifier: MIT
// CEffectPainter: paints backgrounds (solid, banded gradients, palette patterns), images,
// borders and rule lines for the renderer and the control. Each area has its own source file:
// fills.cpp, gradients.cpp, patterns.cpp, borders.cpp, and the image effects beside them.
#pragma once

#include <cstdint>

#include <ombrex/export.h>
#include <ombrex/painter/grain.h>
#include <ombrex/painter/pixel_buffer.h>
#include <ombrex/platform/gdi/gdi.h>

OMBREX_WIN32_BEGIN

// Background effect numbers, as stored in styles ("bgeffect") and the control's settings.
// Numbers outside -1 ... 15 paint like kEffectSolid.
enum BackgroundEffect : int {
    kEffectTransparent = -1,  // not painted: callers skip the fill
    kEffectSolid = 0,
    kEffectHGradient = 1,
    kEffectVGradient = 2,
    kEffectHCGradient = 3,
    kEffectVCGradient = 4,
    kEffect3HGradient = 5,
    kEffect3VGradient = 6,
    kEffectNoise = 7,
    kEffectDiagShade = 8,
    kEffectHShade = 9,
    kEffectVShade = 10,
    kEffectHBump = 11,
    kEffectVBump = 12,
    kEffectSoftBump = 13,
    kEffectHardBump = 14,
    kEffectMetal = 15,
};

// Border styles of frames and rule lines, as markup's border-style stores them.
enum BorderStyle : int {
    kBorderNone = 0,
    kBorderSolid = 1,
    kBorderDashed = 2,
    kBorderDotted = 3,
    kBorderDashDot = 4,
    kBorderDashDotDot = 5,
    kBorderDouble = 6,  // every line twice, the second 2 x width inside, below or to the right
};

// Gradients are drawn as this many bands.
constexpr int kGradientBands = 64;
// Streaks drawn by the metal effect.
constexpr int kMetalStreaks = 200;

// ---- Image effects and image drawing: look bits and limits --------------------------------
// Look bits of images, as image tags set them ("style", "hotstyle") and the drawing calls take.
enum ImageLook : unsigned {
    kLookGrey = 0x0001,        // every pixel becomes its luminance
    kLookDarker = 0x0002,      // every channel x 0.75
    kLookLighter = 0x0004,     // every channel x 1.25, at most 255
    kLookFilled = 0x0008,      // every visible pixel takes the fill colour (the disabled look)
    kLookHardShadow = 0x0100,  // a hard drop shadow
    kLookSoftShadow = 0x0200,  // a blurred drop shadow
    kLookShadows = 0x0300,
    kLookInverted = 0x8000,  // applied last; makes masks and silhouettes
};
// Soft-shadow blur windows are at most this wide and high.
constexpr int kMaxShadowBlur = 255;
// True when an image of this size can be drawn: both sides positive and within the drawing
// layer's surface limits. Larger images take their place but are not drawn.
bool FitsImageSurface(long long nWidth, long long nHeight);
// ---- end of look bits and limits -----------------------------------------------------------

class CEffectPainter {
public:
    CEffectPainter() = default;
    virtual ~CEffectPainter() = default;
    CEffectPainter(const CEffectPainter&) = delete;
    CEffectPainter& operator=(const CEffectPainter&) = delete;

    // ---- Background fills ------------------------------------------------------------------
    // Paints prc with effect nEffect. Pattern effects (7 ... 15) blend their palette
    // nTintPercent (0 ... 100) towards crStart and paint nothing when prc exceeds the drawing
    // layer's surface limits.
    void FillBackground(HDC hDC, int nEffect, const RECT* prc, COLORREF crStart, COLORREF crMid,
                        COLORREF crEnd, BYTE nGranularity, int nTintPercent);
    // kGradientBands bands from crFrom towards crTo, left to right or top to bottom.
    void FillGradient(HDC hDC, const RECT* prc, COLORREF crFrom, COLORREF crTo, BOOL bHorizontal);
    // Builds the picture of a pattern effect at the size of prc in the pixel buffer.
    void FillPattern(const RECT* prc, int nEffect, BYTE nGranularity, int nTintPercent,
                     COLORREF crStart, COLORREF crMid, COLORREF crEnd);
    // The same picture, but only the part prcPart of it (in the picture's own coordinates, 0, 0
    // at its top left) is computed and left in the pixel buffer, with exactly the pixels the
    // whole picture has there; the grain sequence moves on as far as the whole picture's would.
    void FillPatternPart(const RECT* prc, const RECT* prcPart, int nEffect, BYTE nGranularity,
                         int nTintPercent, COLORREF crStart, COLORREF crMid, COLORREF crEnd);

    // ---- Borders and lines -----------------------------------------------------------------
    // Frames prc with crLight on the left and top, crDark on the right and bottom, keeping
    // thick pens inside prc. Style 0 or a width below 1 draws nothing.
    void DrawBorder(HDC hDC, const RECT* prc, COLORREF crLight, COLORREF crDark, int nStyle,
                    int nWidth);
    // One line, or for style 6 a line and its twin 2 x width below (or to the right).
    void DrawLine(HDC hDC, int x1, int y1, int x2, int y2, COLORREF cr, int nStyle, int nWidth);

    // ---- Image effects and image drawing ---------------------------------------------------
    // Pixels of the working bitmaps are 0xAARRGGBB; COLORREF arguments are 0x00BBGGRR. Every
    // call makes and deletes its own contexts and bitmaps and never owns the image it is given.
    // Images larger than the drawing layer's surface limits are not drawn.
    // The size in pixels of a live bitmap in *pSize; (0, 0) for anything else.
    void GetBitmapSize(HBITMAP hBitmap, SIZE* pSize) const;
    // The icon's own size (its colour bitmap); (0, 0) for anything that is not a live icon.
    void GetIconSize(HICON hIcon, SIZE* pSize) const;
    // A copy of the icon scaled to nWidth x nHeight, owned by the caller; null on failure.
    HICON StretchIcon(HICON hIcon, int nWidth, int nHeight) const;
    // A 32-bit nWidth x nHeight DIB section of hSource recoloured by the look bits (ImageLook),
    // owned by the caller; pixels equal to crMask (alpha included) become black before the
    // inversion. Sets bHasAlpha when a source pixel has alpha. Null on failure.
    HBITMAP CreateEffectBitmap(HBITMAP hSource, int nWidth, int nHeight, UINT nStyle, BOOL bUseMask,
                               COLORREF crMask, COLORREF crFill);
    // Blends the straight-alpha 32-bit source over the target.
    void BlendAlphaBitmap(HDC hDC, int x, int y, int nWidth, int nHeight, HDC hSource, int xSource,
                          int ySource) const;
    // Darkens the target under the silhouette (dark on white); soft shadows are blurred over a
    // nBlurX x nBlurY window.
    void DrawShadow(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hSilhouette, BOOL bSoft,
                    int nBlurX, int nBlurY) const;
    // DrawShadow of a silhouette of szSilhouette of which hSilhouette holds the part at ptPart:
    // the part has to hold every pixel the shadow reads under hDC's clip (the pixels under the
    // clip for a hard shadow, ShadowSilhouettePart of their reach for a soft one).
    void DrawShadowPart(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hSilhouette,
                        POINT ptPart, SIZE szSilhouette, BOOL bSoft, int nBlurX, int nBlurY) const;
    // Draws hBitmap scaled to nWidth x nHeight at (x, y), recoloured by the look bits nStyle,
    // pixels equal to crMask transparent when bUseMask, over a shadow of crShadow offset by
    // nOffsetX/Y (blurred by nBlurX/Y) when bShadow; only what the clip shows is computed. Nothing
    // on failure.
    void DrawBitmap(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hBitmap, BOOL bUseMask,
                    COLORREF crMask, UINT nStyle, BOOL bShadow, int nOffsetX, int nOffsetY,
                    int nBlurX, int nBlurY, COLORREF crShadow);
    // DrawBitmap of an icon, transparent where the icon is; nothing for a handle that is no icon.
    void DrawIconImage(HDC hDC, int x, int y, int nWidth, int nHeight, HICON hIcon, UINT nStyle,
                       BOOL bShadow, int nOffsetX, int nOffsetY, int nBlurX, int nBlurY,
                       COLORREF crShadow);
    // An icon kept at its own image's size, drawn as LoadImage would have scaled it to
    // nWidth x nHeight (smoothly when it has alpha) with DrawIconImage's looks and shadows;
    // only the part that can be seen is scaled.
    void DrawFittedIcon(HDC hDC, int x, int y, int nWidth, int nHeight, HICON hIcon, UINT nStyle,
                        BOOL bShadow, int nOffsetX, int nOffsetY, int nBlurX, int nBlurY,
                        COLORREF crShadow);
    // Frame nIndex of a strip of nFrameWidth x nFrameHeight frames, numbered row by row.
    void DrawBitmapFrame(HDC hDC, int x, int y, int nWidth, int nHeight, HBITMAP hStrip, int nIndex,
                         int nFrameWidth, int nFrameHeight, BOOL bUseMask, COLORREF crMask,
                         UINT nStyle, BOOL bShadow, int nOffsetX, int nOffsetY, int nBlurX,
                         int nBlurY, COLORREF crShadow);
    // Tiles the area with copies of the source tile, column by column; the last column and
    // row are clipped to the area. Only tiles that meet the target's clip box are laid.
    void TileBitmap(HDC hDCTo, int x, int y, int nWidth, int nHeight, HDC hDCFrom, int xSource,
                    int ySource, int nTileWidth, int nTileHeight) const;
    // ---- end of image effects and image drawing ----------------------------------------------

    // The picture of the last pattern fill.
    const CPixelBuffer& GetPixelBuffer() const { return pixelBuffer; }
    // Restarts the grain sequence (tools and tests want repeatable pictures).
    void SeedGrain(std::uint64_t nSeed) { grain.Seed(nSeed); }

    // Set by the image effects when the image being drawn carries alpha values.
    BOOL bHasAlpha = 0;

private:
    CPixelBuffer pixelBuffer;
    CGrainGenerator grain;
};

OMBREX_WIN32_END
