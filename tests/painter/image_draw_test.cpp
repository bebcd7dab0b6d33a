// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/platform/base/handle_table.h>
#include <ombrex/win32.h>
#include "tests/painter/image_fixture.h"

using namespace image_test;

namespace {

constexpr COLORREF kGrey = 0x808080;
constexpr std::uint32_t kRed = 0x00FF0000, kBlue = 0x000000FF, kWhite = 0x00FFFFFF;

// A w x h bitmap whose left half is red and right half blue, to tell stretching from copying.
HBITMAP HalvesBitmap(int w, int h) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * w + x] = x < w / 2 ? kRed : kBlue;
    return ArgbBitmap(w, h, px);
}

}  // namespace

TEST(ImageDraw, BitmapIsCopiedOrStretched) {
    CEffectPainter painter;
    HBITMAP hbm = HalvesBitmap(16, 16);
    ArgbSurface copied(40, 40), stretched(40, 40);
    painter.DrawBitmap(copied.Dc(), 4, 4, 16, 16, hbm, FALSE, 0, 0, FALSE, 4, 4, 7, 7, kGrey);
    painter.DrawBitmap(stretched.Dc(), 4, 4, 32, 32, hbm, FALSE, 0, 0, FALSE, 4, 4, 7, 7, kGrey);
    DeleteObject(hbm);
    EXPECT_EQ(copied.At(11, 10), kRed);
    EXPECT_EQ(copied.At(12, 10), kBlue);
    EXPECT_EQ(copied.At(20, 10), kWhite);
    EXPECT_EQ(stretched.At(19, 30), kRed);
    EXPECT_EQ(stretched.At(20, 30), kBlue);
    EXPECT_EQ(stretched.At(35, 35), kBlue);
    EXPECT_EQ(stretched.At(36, 35), kWhite);
    EXPECT_EQ(stretched.At(3, 3), kWhite);
}

TEST(ImageDraw, MaskColourShowsBackgroundUnlessPixelHasAlpha) {
    CEffectPainter painter;
    // Opaque magenta is transparent; with alpha it is drawn (blended) instead.
    HBITMAP plain = ArgbBitmap(2, 1, {0x00FF00FF, kRed});
    HBITMAP withAlpha = ArgbBitmap(2, 1, {0xFFFF00FF, 0xFFFF0000});
    ArgbSurface a(2, 1, 0x00102030), b(2, 1, 0x00102030);
    painter.DrawBitmap(a.Dc(), 0, 0, 2, 1, plain, TRUE, RGB(255, 0, 255), 0, FALSE, 0, 0, 7, 7,
                       kGrey);
    EXPECT_FALSE(painter.bHasAlpha);
    painter.DrawBitmap(b.Dc(), 0, 0, 2, 1, withAlpha, TRUE, RGB(255, 0, 255), 0, FALSE, 0, 0, 7, 7,
                       kGrey);
    EXPECT_TRUE(painter.bHasAlpha);
    EXPECT_EQ(a.At(0, 0), 0x00102030u);
    EXPECT_EQ(a.At(1, 0), kRed);
    EXPECT_EQ(b.At(0, 0), 0x00FF00FFu);
    EXPECT_EQ(b.At(1, 0), kRed);
    DeleteObject(plain);
    DeleteObject(withAlpha);
}

TEST(ImageDraw, ShadowUnderImageAndHoveredImageSinks) {
    CEffectPainter painter;
    HBITMAP hbm = SolidBitmap(10, 10, kRed);
    // Hard shadow (0x100) offset by (4, 4): grey 128 beside and below the image.
    ArgbSurface hard(30, 30);
    painter.DrawBitmap(hard.Dc(), 5, 5, 10, 10, hbm, FALSE, 0, kLookHardShadow, TRUE, 4, 4, 7, 7,
                       kGrey);
    EXPECT_EQ(hard.At(10, 10), kRed);
    EXPECT_EQ(hard.At(16, 16), 0x00808080u);
    EXPECT_EQ(hard.At(17, 12), 0x00808080u);  // shadow column right of the image
    EXPECT_EQ(hard.At(16, 7), 0x00FFFFFFu);   // above the shadow's top edge
    EXPECT_EQ(hard.At(19, 19), 0x00FFFFFFu);

    // The hover look without shadow bits (while the image has a shadow) moves it by (4, 4).
    ArgbSurface sunk(30, 30);
    painter.DrawBitmap(sunk.Dc(), 5, 5, 10, 10, hbm, FALSE, 0, 0, TRUE, 4, 4, 7, 7, kGrey);
    EXPECT_EQ(sunk.At(5, 5), kWhite);
    EXPECT_EQ(sunk.At(9, 9), kRed);
    EXPECT_EQ(sunk.At(18, 18), kRed);

    // Soft shadow: lighter than the hard one at its outer edge, darkest inside.
    ArgbSurface soft(30, 30);
    painter.DrawBitmap(soft.Dc(), 5, 5, 10, 10, hbm, FALSE, 0, kLookSoftShadow, TRUE, 4, 4, 7, 7,
                       kGrey);
    EXPECT_EQ(soft.At(10, 10), kRed);
    EXPECT_GT(soft.At(18, 18) & 0xFF, 0x80u);
    EXPECT_LT(soft.At(16, 16) & 0xFF, soft.At(18, 18) & 0xFF);
    DeleteObject(hbm);
}

TEST(ImageDraw, FilledLookDrawsShapeInOneColour) {
    CEffectPainter painter;
    HBITMAP hbm = ArgbBitmap(3, 1, {0x00FF00FF, 0x00123456, 0x00ABCDEF});
    ArgbSurface s(3, 1, kWhite);
    const COLORREF crDisabled = RGB(0x80, 0x80, 0x80);
    painter.DrawBitmap(s.Dc(), 0, 0, 3, 1, hbm, TRUE, RGB(255, 0, 255), kLookFilled, FALSE, 4, 4, 7,
                       7, crDisabled);
    EXPECT_EQ(s.At(0, 0), kWhite);
    EXPECT_EQ(s.At(1, 0), 0x00808080u);
    EXPECT_EQ(s.At(2, 0), 0x00808080u);
    DeleteObject(hbm);
}

TEST(ImageDraw, IconsAreMaskedOrBlended) {
    CEffectPainter painter;
    // A 4 x 4 icon: left column transparent by its mask, the rest red. The colour under the
    // transparent column is red too, and must not show.
    HICON hMasked =
        MakeIcon(4, 4, std::vector<std::uint32_t>(16, kRed), [](int x, int) { return x > 0; });
    ArgbSurface s(12, 12, 0x00203040);
    painter.DrawIconImage(s.Dc(), 0, 0, 4, 4, hMasked, 0, FALSE, 4, 4, 7, 7, kGrey);
    EXPECT_FALSE(painter.bHasAlpha);
    EXPECT_EQ(s.At(0, 0), 0x00203040u);
    EXPECT_EQ(s.At(1, 0), kRed);
    // Drawn at twice the size it is stretched.
    painter.DrawIconImage(s.Dc(), 4, 4, 8, 8, hMasked, 0, FALSE, 4, 4, 7, 7, kGrey);
    EXPECT_EQ(s.At(5, 5), 0x00203040u);
    EXPECT_EQ(s.At(6, 5), kRed);
    EXPECT_EQ(s.At(11, 11), kRed);
    // Filled (disabled) look: the shape in the fill colour, transparent parts untouched.
    painter.DrawIconImage(s.Dc(), 0, 0, 4, 4, hMasked, kLookFilled, FALSE, 4, 4, 7, 7,
                          RGB(0, 0x80, 0));
    EXPECT_EQ(s.At(0, 1), 0x00203040u);
    EXPECT_EQ(s.At(2, 1), 0x00008000u);
    DestroyIcon(hMasked);

    // An icon with alpha is blended with the background, not masked.
    HICON hAlpha = MakeIcon(2, 1, {0x80FFFFFF, 0xFF0000FF}, [](int, int) { return true; });
    ArgbSurface t(2, 1, 0x00000000);
    painter.DrawIconImage(t.Dc(), 0, 0, 2, 1, hAlpha, 0, FALSE, 4, 4, 7, 7, kGrey);
    EXPECT_TRUE(painter.bHasAlpha);
    EXPECT_EQ(t.At(0, 0), 0x00808080u);
    EXPECT_EQ(t.At(1, 0), kBlue);
    DestroyIcon(hAlpha);
}

TEST(ImageDraw, IconShadowFollowsItsShape) {
    CEffectPainter painter;
    HICON hIcon =
        MakeIcon(8, 8, std::vector<std::uint32_t>(64, kRed), [](int x, int) { return x < 4; });
    ArgbSurface s(20, 20);
    painter.DrawIconImage(s.Dc(), 0, 0, 8, 8, hIcon, kLookHardShadow, TRUE, 4, 4, 7, 7, kGrey);
    EXPECT_EQ(s.At(6, 10), 0x00808080u);  // under the visible half, moved by (4, 4)
    EXPECT_EQ(s.At(9, 10), kWhite);       // the transparent half casts nothing
    EXPECT_EQ(s.At(2, 2), kRed);
    DestroyIcon(hIcon);
}

TEST(ImageDraw, FramesOfAStrip) {
    CEffectPainter painter;
    // A 64 x 16 strip of four 16 x 16 frames in four colours.
    const std::uint32_t colours[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFF00};
    std::vector<std::uint32_t> px(64 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) px[y * 64 + x] = colours[x / 16];
    HBITMAP strip = ArgbBitmap(64, 16, px);
    for (int i = 0; i < 4; ++i) {
        ArgbSurface s(8, 8);
        painter.DrawBitmapFrame(s.Dc(), 0, 0, 8, 8, strip, i, 16, 16, FALSE, 0, 0, FALSE, 4, 4, 7,
                                7, kGrey);
        EXPECT_EQ(s.At(7, 7), colours[i]) << "frame " << i;
    }
    // Out of range, or frames that do not fit the strip: nothing.
    struct Bad {
        int nIndex, fw, fh;
    } bad[] = {{4, 16, 16}, {-1, 16, 16}, {0, 0, 16}, {0, 16, 0}, {0, 65, 16}, {0, 16, 17}};
    for (const Bad& b : bad) {
        ArgbSurface s(8, 8);
        painter.DrawBitmapFrame(s.Dc(), 0, 0, 8, 8, strip, b.nIndex, b.fw, b.fh, FALSE, 0, 0, FALSE,
                                4, 4, 7, 7, kGrey);
        EXPECT_EQ(s.At(3, 3), kWhite) << b.nIndex << " " << b.fw << "x" << b.fh;
    }
    // Frames are numbered row by row: a 32 x 32 strip of 16 x 16 frames, index 2 is bottom left.
    std::vector<std::uint32_t> grid(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) grid[y * 32 + x] = colours[(y / 16) * 2 + x / 16];
    HBITMAP square = ArgbBitmap(32, 32, grid);
    ArgbSurface s(4, 4);
    painter.DrawBitmapFrame(s.Dc(), 0, 0, 4, 4, square, 2, 16, 16, FALSE, 0, 0, FALSE, 4, 4, 7, 7,
                            kGrey);
    EXPECT_EQ(s.At(1, 1), colours[2]);
    DeleteObject(square);
    DeleteObject(strip);
}

TEST(ImageDraw, TilesClipToTheArea) {
    CEffectPainter painter;
    // A 10 x 10 tile with a marker at its top left and a distinct bottom-right pixel.
    std::vector<std::uint32_t> px(100, kBlue);
    px[0] = kRed;
    px[99] = 0x0000FF00;
    HBITMAP tile = ArgbBitmap(10, 10, px);
    HDC hTile = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hTile, tile);
    ArgbSurface s(40, 30);
    painter.TileBitmap(s.Dc(), 2, 3, 25, 15, hTile, 0, 0, 10, 10);
    // 3 columns by 2 rows: markers at every tile start, the last column 5 and the last row 5.
    int nMarkers = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) nMarkers += s.At(x, y) == kRed;
    EXPECT_EQ(nMarkers, 6);
    for (int cx : {2, 12, 22})
        for (int cy : {3, 13}) EXPECT_EQ(s.At(cx, cy), kRed) << cx << "," << cy;
    EXPECT_EQ(s.At(11, 12), 0x0000FF00u);  // a whole tile's last pixel
    EXPECT_EQ(s.At(26, 17), kBlue);        // clipped tiles hold their first 5 x 5 pixels
    EXPECT_EQ(s.At(27, 17), kWhite);
    EXPECT_EQ(s.At(26, 18), kWhite);
    EXPECT_EQ(s.At(1, 3), kWhite);

    // A huge area of tiny tiles only lays what the surface can show.
    const auto t0 = std::chrono::steady_clock::now();
    painter.TileBitmap(s.Dc(), -kMaxCoordinate, -kMaxCoordinate, 2 * kMaxCoordinate,
                       2 * kMaxCoordinate, hTile, 0, 0, 1, 1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    EXPECT_EQ(s.At(39, 29), kRed);
    SelectObject(hTile, hOld);
    DeleteDC(hTile);
    DeleteObject(tile);
}

TEST(ImageDraw, ImagesBeyondTheSurfaceLimitDrawNothing) {
    struct Case {
        long long w, h;
        bool bFits;
    } cases[] = {{1, 1, true},
                 {kMaxSurfaceSide, 1, true},
                 {kMaxSurfaceSide + 1, 1, false},
                 {8192, 8192, true},
                 {16384, 8192, false},  // 512 MiB of pixels
                 {0, 5, false},
                 {-5, 5, false}};
    for (const Case& c : cases) EXPECT_EQ(FitsImageSurface(c.w, c.h), c.bFits) << c.w << "x" << c.h;

    CEffectPainter painter;
    HBITMAP hbm = SolidBitmap(4, 4, kRed);
    HICON hIcon =
        MakeIcon(4, 4, std::vector<std::uint32_t>(16, kRed), [](int, int) { return true; });
    ArgbSurface s(8, 8);
    const std::size_t nLive = ombrex::base::LiveCount();
    painter.DrawBitmap(s.Dc(), 0, 0, 20000, 20000, hbm, FALSE, 0, kLookSoftShadow, TRUE, 4, 4, 7, 7,
                       kGrey);
    painter.DrawIconImage(s.Dc(), 0, 0, 16384, 16384, hIcon, 0, FALSE, 4, 4, 7, 7, kGrey);
    painter.DrawBitmapFrame(s.Dc(), 0, 0, 1 << 20, 4, hbm, 0, 4, 4, FALSE, 0, 0, FALSE, 4, 4, 7, 7,
                            kGrey);
    EXPECT_EQ(s.At(0, 0), kWhite);
    EXPECT_EQ(ombrex::base::LiveCount(), nLive);
    DestroyIcon(hIcon);
    DeleteObject(hbm);
}

TEST(ImageDraw, DrawingReleasesEverythingItMade) {
    CEffectPainter painter;
    HBITMAP hbm = SolidBitmap(8, 8, kRed);
    HICON hIcon =
        MakeIcon(8, 8, std::vector<std::uint32_t>(64, 0x80FF0000), [](int, int) { return true; });
    ArgbSurface s(32, 32);
    const std::size_t nLive = ombrex::base::LiveCount();
    for (UINT nStyle : {0u, kLookGrey | kLookSoftShadow, kLookFilled | kLookHardShadow}) {
        painter.DrawBitmap(s.Dc(), 1, 1, 12, 12, hbm, TRUE, 0xFF00FF, nStyle, TRUE, 4, 4, 7, 7,
                           kGrey);
        painter.DrawIconImage(s.Dc(), 1, 1, 16, 16, hIcon, nStyle, TRUE, 4, 4, 7, 7, kGrey);
        painter.DrawBitmapFrame(s.Dc(), 1, 1, 8, 8, hbm, 0, 4, 4, FALSE, 0, nStyle, TRUE, 4, 4, 7,
                                7, kGrey);
    }
    EXPECT_EQ(ombrex::base::LiveCount(), nLive);
    DestroyIcon(hIcon);
    DeleteObject(hbm);
}

// Only the part of an image (and of a hard shadow) that meets the clip is computed. Drawn
// half off a small surface, every pixel must be what the same draw puts there on a surface
// large enough for all of it, including the choice between blending and masking, which
// follows alpha anywhere in the image, seen or not.
TEST(ImageDraw, PartlyVisibleImagesDrawTheSamePixelsAsWholeOnes) {
    constexpr int kW = 30, kH = 20;
    std::vector<std::uint32_t> px(kW * kH), pxAlphaOff(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t c =
                (static_cast<std::uint32_t>(x * 8) << 16) | (y * 12u << 8) | 0x40;
            px[y * kW + x] = (x + y) % 7 == 0 ? 0x00FF00FFu : c;
            // Alpha only in the bottom-right corner, which stays off the small surface.
            pxAlphaOff[y * kW + x] = (x >= 25 && y >= 15) ? (0x80000000u | c) : c;
        }
    HBITMAP hPlain = ArgbBitmap(kW, kH, px), hAlpha = ArgbBitmap(kW, kH, pxAlphaOff);
    HICON hIcon = MakeIcon(kW, kH, px, [](int x, int y) { return (x * y) % 5 != 0; });
    HICON hIconAlpha = MakeIcon(kW, kH, pxAlphaOff, [](int, int) { return true; });
    struct Case {
        const char* name;
        HBITMAP hBitmap;
        HICON hIcon;
        int w, h;
        UINT nStyle;
        BOOL bShadow;
    } cases[] = {
        {"copied", hPlain, nullptr, kW, kH, 0, FALSE},
        {"stretched, masked, grey", hPlain, nullptr, 97, 61, kLookGrey, FALSE},
        {"hard shadow", hPlain, nullptr, 90, 60, kLookHardShadow, TRUE},
        {"soft shadow", hPlain, nullptr, 90, 60, kLookSoftShadow, TRUE},
        {"sunk into its shadow", hPlain, nullptr, 90, 60, 0, TRUE},
        {"alpha off the surface", hAlpha, nullptr, 120, 80, 0, FALSE},
        {"icon", nullptr, hIcon, 93, 47, kLookDarker, FALSE},
        {"icon with hard shadow", nullptr, hIcon, 60, 40, kLookHardShadow, TRUE},
        {"icon filled", nullptr, hIcon, 60, 40, kLookFilled, FALSE},
        {"icon alpha off the surface", nullptr, hIconAlpha, 120, 80, 0, FALSE},
    };
    CEffectPainter painter;
    for (const Case& c : cases) {
        for (POINT at : {POINT{-13, -9}, POINT{20, 25}}) {
            ArgbSurface small(40, 35, 0x00336699), large(300, 300, 0x00336699);
            auto draw = [&](HDC hDC, int dx) {
                if (c.hBitmap)
                    painter.DrawBitmap(hDC, at.x + dx, at.y + dx, c.w, c.h, c.hBitmap, TRUE,
                                       RGB(255, 0, 255), c.nStyle, c.bShadow, 4, 4, 7, 7, kGrey);
                else
                    painter.DrawIconImage(hDC, at.x + dx, at.y + dx, c.w, c.h, c.hIcon, c.nStyle,
                                          c.bShadow, 4, 4, 7, 7, kGrey);
                return painter.bHasAlpha;
            };
            const BOOL bSmallAlpha = draw(small.Dc(), 0);
            const BOOL bLargeAlpha = draw(large.Dc(), 100);
            EXPECT_EQ(bSmallAlpha, bLargeAlpha) << c.name;
            int nDiffer = 0;
            for (int y = 0; y < 35; ++y)
                for (int x = 0; x < 40; ++x)
                    nDiffer += small.At(x, y) != large.At(x + 100, y + 100);
            EXPECT_EQ(nDiffer, 0) << c.name << " at " << at.x << "," << at.y;
        }
    }
    DeleteObject(hPlain);
    DeleteObject(hAlpha);
    DestroyIcon(hIcon);
    DestroyIcon(hIconAlpha);
}

// A soft shadow is worked out only within the blur's reach of what the clip shows, and its
// silhouette only where that reach samples it. Seen through a small surface anywhere over the
// box (its edges, its middle, the shadow alone), with windows from one pixel to wider than the
// image, every pixel must be what the whole draw puts there on a large surface.
TEST(ImageDraw, SoftShadowsOfPartsMatchTheWholeShadow) {
    constexpr int kW = 23, kH = 17;
    std::vector<std::uint32_t> px(kW * kH), pxAlpha(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t c = (static_cast<std::uint32_t>(x * 11) << 16) | (y * 15u << 8);
            px[y * kW + x] = (x * 3 + y) % 5 == 0 ? 0x00FF00FFu : c;
            pxAlpha[y * kW + x] = (static_cast<std::uint32_t>((x * 29 + y * 7) % 256) << 24) | c;
        }
    HBITMAP hPlain = ArgbBitmap(kW, kH, px), hAlpha = ArgbBitmap(kW, kH, pxAlpha);
    HICON hIcon = MakeIcon(kW, kH, px, [](int x, int y) { return (x + 2 * y) % 6 != 0; });
    HICON hIconAlpha = MakeIcon(kW, kH, pxAlpha, [](int, int) { return true; });
    struct Image {
        const char* name;
        HBITMAP hBitmap;
        HICON hIcon;
        UINT nStyle;
    } images[] = {
        {"masked bitmap", hPlain, nullptr, kLookSoftShadow},
        {"grey bitmap with alpha", hAlpha, nullptr, kLookSoftShadow | kLookGrey},
        {"icon", nullptr, hIcon, kLookSoftShadow},
        {"icon with alpha", nullptr, hIconAlpha, kLookSoftShadow | kLookDarker},
    };
    struct Size {
        int w, h, nBlurX, nBlurY;
    } sizes[] = {{kW, kH, 7, 7},    {97, 61, 1, 1},  {97, 61, 6, 6},  {150, 90, 31, 5},
                 {150, 90, 255, 9}, {40, 25, 41, 7}, {12, 10, 31, 31}};
    constexpr int kSmallW = 30, kSmallH = 24, kShift = 300;
    CEffectPainter painter;
    for (const Image& im : images)
        for (const Size& sz : sizes) {
            // The small surface's place over the box: left and top edges, middle, right and
            // bottom edges of the shadow, and past the picture where only the shadow shows.
            const POINT places[] = {{-8, -6},
                                    {sz.w / 2 - 15, sz.h / 2 - 12},
                                    {sz.w - 20, sz.h - 14},
                                    {sz.w + 4 - 25, sz.h + 4 - 20},
                                    {sz.w - 5, 2}};
            for (POINT at : places) {
                ArgbSurface small(kSmallW, kSmallH, 0x00336699), large(800, 700, 0x00336699);
                auto draw = [&](HDC hDC, int x, int y) {
                    if (im.hBitmap)
                        painter.DrawBitmap(hDC, x, y, sz.w, sz.h, im.hBitmap, TRUE,
                                           RGB(255, 0, 255), im.nStyle, TRUE, 4, 4, sz.nBlurX,
                                           sz.nBlurY, kGrey);
                    else
                        painter.DrawIconImage(hDC, x, y, sz.w, sz.h, im.hIcon, im.nStyle, TRUE, 4,
                                              4, sz.nBlurX, sz.nBlurY, kGrey);
                };
                draw(small.Dc(), -at.x, -at.y);
                draw(large.Dc(), kShift, kShift);
                int nDiffer = 0;
                for (int y = 0; y < kSmallH; ++y)
                    for (int x = 0; x < kSmallW; ++x)
                        nDiffer += small.At(x, y) != large.At(x + kShift + at.x, y + kShift + at.y);
                EXPECT_EQ(nDiffer, 0)
                    << im.name << " " << sz.w << "x" << sz.h << " blur " << sz.nBlurX << "x"
                    << sz.nBlurY << " seen from " << at.x << "," << at.y;
            }
        }
    DeleteObject(hPlain);
    DeleteObject(hAlpha);
    DestroyIcon(hIcon);
    DestroyIcon(hIconAlpha);
}
