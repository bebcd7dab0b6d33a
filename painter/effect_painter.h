// CEffectPainter: paints backgrounds (solid, banded gradients, palette patterns), images,
// borders and rule lines for the renderer and the control. Each area has its own source file:
// fills.cpp, gradients.cpp, patterns.cpp, borders.cpp, and the image effects beside them.
#pragma once

#include <cstdint>

#include "painter/grain.h"
#include "painter/pixel_buffer.h"
#include "platform/gdi/gdi.h"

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

// Gradients are drawn as this many bands.
constexpr int kGradientBands = 64;
// Streaks drawn by the metal effect.
constexpr int kMetalStreaks = 200;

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

    // ---- Borders and lines -----------------------------------------------------------------
    // Frames prc with crLight on the left and top, crDark on the right and bottom, keeping
    // thick pens inside prc. Style 0 or a width below 1 draws nothing.
    void DrawBorder(HDC hDC, const RECT* prc, COLORREF crLight, COLORREF crDark, int nStyle,
                    int nWidth);
    // One line, or for style 6 a line and its twin 2 x width below (or to the right).
    void DrawLine(HDC hDC, int x1, int y1, int x2, int y2, COLORREF cr, int nStyle, int nWidth);

    // The picture of the last pattern fill.
    const CPixelBuffer& GetPixelBuffer() const { return pixelBuffer; }
    // Restarts the grain sequence (tools and tests want repeatable pictures).
    void SeedGrain(std::uint64_t nSeed) { grain.Seed(nSeed); }

    // Set by the image effects when the image being drawn carries alpha values.
    BOOL bHasAlpha = FALSE;

private:
    CPixelBuffer pixelBuffer;
    CGrainGenerator grain;
};
