// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/platform/base/handle_table.h>
#include <ombrex/win32.h>
#include "tests/painter/image_fixture.h"

using namespace image_test;

namespace {

// The pixels of a 32-bit bitmap, row by row.
std::vector<std::uint32_t> PixelsOf(HBITMAP hbm) {
    BITMAP bm{};
    GetObject(hbm, sizeof bm, &bm);
    std::vector<std::uint32_t> v;
    const auto* p = static_cast<const std::uint8_t*>(bm.bmBits);
    for (int y = 0; p && y < bm.bmHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(p + y * bm.bmWidthBytes);
        v.insert(v.end(), row, row + bm.bmWidth);
    }
    return v;
}

// One source pixel through CreateEffectBitmap.
std::uint32_t Effect(std::uint32_t px, UINT nStyle, BOOL bUseMask = FALSE,
                     COLORREF crMask = 0xFF00FF, COLORREF crFill = 0, BOOL* pbAlpha = nullptr) {
    CEffectPainter painter;
    HBITMAP src = SolidBitmap(1, 1, px);
    HBITMAP out = painter.CreateEffectBitmap(src, 1, 1, nStyle, bUseMask, crMask, crFill);
    EXPECT_NE(out, nullptr);
    const std::uint32_t v = out ? PixelsOf(out).at(0) : 0xDEADBEEF;
    if (pbAlpha) *pbAlpha = painter.bHasAlpha;
    DeleteObject(out);
    DeleteObject(src);
    return v;
}

}  // namespace

TEST(ImageEffects, LookBitsRecolourInOrder) {
    struct Case {
        std::uint32_t nPixel;
        UINT nStyle;
        std::uint32_t nExpected;
    } cases[] = {
        // 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124.2
        {0x00C86432, kLookGrey, 0x007C7C7C},
        // 200 x 0.75 = 150, then x 1.25 = 187.5
        {0x00C8C8C8, kLookDarker | kLookLighter, 0x00BBBBBB},
        {0x00C8C8C8, kLookDarker, 0x00969696},
        // Lighter stops at 255 per channel.
        {0x00FA1001, kLookLighter, 0x00FF1401},
        // The fill overrides grey and darker.
        {0x00123456, kLookGrey | kLookDarker | kLookFilled, 0x00112233},
        {0x00123456, kLookInverted, 0x00EDCBA9},
        {0x00123456, 0, 0x00123456},
        // The alpha byte is kept whatever the look.
        {0x80C86432, kLookGrey, 0x807C7C7C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.nPixel << " look " << c.nStyle);
        // The fill is red 0x11, green 0x22, blue 0x33: pixel 0x112233.
        EXPECT_EQ(Effect(c.nPixel, c.nStyle, FALSE, 0, RGB(0x11, 0x22, 0x33)), c.nExpected);
    }
}

TEST(ImageEffects, MaskColourMatchesWholePixelOnly) {
    BOOL bAlpha = TRUE;
    // Magenta is transparent: black, or white when inverted (the AND mask).
    EXPECT_EQ(Effect(0x00FF00FF, kLookGrey, TRUE, RGB(255, 0, 255), 0, &bAlpha), 0u);
    EXPECT_FALSE(bAlpha);
    EXPECT_EQ(
        Effect(0x00FF00FF, kLookFilled | kLookInverted, TRUE, RGB(255, 0, 255), RGB(255, 255, 255)),
        0x00FFFFFFu);
    // Without bUseMask magenta is an ordinary colour.
    EXPECT_EQ(Effect(0x00FF00FF, 0, FALSE, RGB(255, 0, 255)), 0x00FF00FFu);
    // Magenta with alpha never matches the mask, and marks the image as having alpha.
    EXPECT_EQ(Effect(0x40FF00FF, 0, TRUE, RGB(255, 0, 255), 0, &bAlpha), 0x40FF00FFu);
    EXPECT_TRUE(bAlpha);
    // The mask is compared in pixel order: COLORREF 0x0000FF is red, pixel 0xFF0000.
    EXPECT_EQ(Effect(0x00FF0000, 0, TRUE, RGB(255, 0, 0)), 0u);
    EXPECT_EQ(Effect(0x000000FF, 0, TRUE, RGB(255, 0, 0)), 0x000000FFu);
}

TEST(ImageEffects, SizesOfBitmapsAndIcons) {
    CEffectPainter painter;
    SIZE sz{9, 9};
    HBITMAP hbm = SolidBitmap(64, 32, 0);
    painter.GetBitmapSize(hbm, &sz);
    EXPECT_EQ(sz.cx, 64);
    EXPECT_EQ(sz.cy, 32);
    painter.GetBitmapSize(nullptr, &sz);
    EXPECT_EQ(sz.cx, 0);
    // A live handle of another kind has no bitmap size.
    HPEN hPen = CreatePen(PS_SOLID, 1, 0);
    painter.GetBitmapSize(reinterpret_cast<HBITMAP>(hPen), &sz);
    EXPECT_EQ(sz.cx, 0);
    DeleteObject(hPen);

    HICON hIcon = MakeIcon(21, 13, std::vector<std::uint32_t>(21 * 13, 0x00FF0000),
                           [](int, int) { return true; });
    painter.GetIconSize(hIcon, &sz);
    EXPECT_EQ(sz.cx, 21);  // odd sizes are reported whole
    EXPECT_EQ(sz.cy, 13);
    painter.GetIconSize(reinterpret_cast<HICON>(hbm), &sz);
    EXPECT_EQ(sz.cx, 0);

    HICON hStretched = painter.StretchIcon(hIcon, 42, 26);
    painter.GetIconSize(hStretched, &sz);
    EXPECT_EQ(sz.cx, 42);
    EXPECT_EQ(sz.cy, 26);
    EXPECT_EQ(painter.StretchIcon(hIcon, 0, 26), nullptr);
    EXPECT_EQ(painter.StretchIcon(hIcon, kMaxSurfaceSide + 1, 26), nullptr);
    DestroyIcon(hStretched);
    DestroyIcon(hIcon);
    DeleteObject(hbm);
}

TEST(ImageEffects, BlendIsStraightAlpha) {
    CEffectPainter painter;
    ArgbSurface target(2, 1, 0x00000000);
    target.Set(1, 0, 0x00FFFFFF);
    // Alpha 0x80 of white over black, and of black over white.
    HBITMAP src = ArgbBitmap(2, 1, {0x80FFFFFF, 0x80000000});
    HDC hSrc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hSrc, src);
    painter.BlendAlphaBitmap(target.Dc(), 0, 0, 2, 1, hSrc, 0, 0);
    SelectObject(hSrc, hOld);
    DeleteDC(hSrc);
    DeleteObject(src);
    EXPECT_EQ(target.At(0, 0), 0x00808080u);  // trunc(128/255 x 255) = 128
    EXPECT_EQ(target.At(1, 0), 0x007F7F7Fu);  // trunc(127/255 x 255) = 127
}

TEST(ImageEffects, HardShadowKeepsShareOfBackground) {
    CEffectPainter painter;
    ArgbSurface target(8, 8, 0x00FFFFFF);
    // Grey 0x80 silhouette in the left half, white (no shadow) in the right half.
    std::vector<std::uint32_t> px(64, 0x00FFFFFF);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) px[y * 8 + x] = 0x00808080;
    HBITMAP sil = ArgbBitmap(8, 8, px);
    painter.DrawShadow(target.Dc(), 0, 0, 8, 8, sil, FALSE, 7, 7);
    EXPECT_EQ(target.At(0, 0), 0x00808080u);
    EXPECT_EQ(target.At(3, 7), 0x00808080u);
    EXPECT_EQ(target.At(4, 0), 0x00FFFFFFu);
    DeleteObject(sil);
}

TEST(ImageEffects, SoftShadowFadesOverItsWindow) {
    CEffectPainter painter;
    const int n = 40;
    ArgbSurface target(n, n, 0x00FFFFFF);
    HBITMAP sil = SolidBitmap(n, n, 0x00000000);  // black: a darkness-100 shadow
    // An even blur of 6 widens to 7: the silhouette shrinks to (3, 3, 34, 34).
    painter.DrawShadow(target.Dc(), 0, 0, n, n, sil, TRUE, 6, 6);
    DeleteObject(sil);
    // The centre is fully dark, the corner pixel's window covers 1 silhouette cell of 49, and
    // darkness falls off monotonically towards the edge.
    EXPECT_EQ(target.At(n / 2, n / 2), 0u);
    const std::uint32_t nCorner = 255 * 48 / 49;
    EXPECT_EQ(target.At(0, 0), nCorner * 0x010101u);
    for (int x = 1; x < n / 2; ++x)
        EXPECT_LE(target.At(x, n / 2) & 0xFF, target.At(x - 1, n / 2) & 0xFF);
    EXPECT_EQ(target.At(6, n / 2), 0u);  // the window at x 6 lies inside the silhouette
}

TEST(ImageEffects, ShadowAndBlendLeaveNoObjects) {
    CEffectPainter painter;
    ArgbSurface target(16, 16);
    HBITMAP sil = SolidBitmap(16, 16, 0x00808080);
    const std::size_t nLive = ombrex::base::LiveCount();
    painter.DrawShadow(target.Dc(), 2, 2, 16, 16, sil, TRUE, 7, 7);
    painter.DrawShadow(target.Dc(), 2, 2, 16, 16, sil, FALSE, 7, 7);
    // Outside the limits nothing is allocated or drawn.
    painter.DrawShadow(target.Dc(), 0, 0, kMaxSurfaceSide + 1, 4, sil, TRUE, 7, 7);
    EXPECT_EQ(ombrex::base::LiveCount(), nLive);
    DeleteObject(sil);
}
