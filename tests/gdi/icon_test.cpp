// SPDX-License-Identifier: MIT
// Icons: built from bitmaps, queried, copied and drawn with their masks or alpha.
#include <gtest/gtest.h>

#include "tests/gdi/icon_fixture.h"
#include "tests/gdi/raster_fixture.h"

namespace ombrex::test {
namespace {

constexpr std::uint32_t kRed = 0x00FF0000, kWhite = 0x00FFFFFF;

// A 4 x 4 icon: left half transparent (black, except one white pixel that inverts what is
// under it), right half opaque red.
HICON MakeTestIcon() {
    std::vector<std::uint32_t> colour(16, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) colour[y * 4 + x] = kRed;
    colour[0] = kWhite;
    HBITMAP c = Bitmap32(4, 4, colour);
    HBITMAP m = MaskBitmap(4, 4, "xx..xx..xx..xx..");
    ICONINFO ii{TRUE, 0, 0, m, c};
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(c);
    DeleteObject(m);
    return icon;
}

TEST(Icon, GetIconInfoReturnsCopiesTheCallerDeletes) {
    HICON icon = MakeTestIcon();  // its source bitmaps are already deleted
    ASSERT_NE(icon, nullptr);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    EXPECT_TRUE(ii.fIcon);
    EXPECT_EQ(ii.xHotspot, 2u);  // the centre: callers measure icons as twice the hot spot
    EXPECT_EQ(ii.yHotspot, 2u);
    BITMAP bm{};
    GetObject(ii.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmHeight, 4);
    EXPECT_EQ(ReadMask(ii.hbmMask, 4, 4), "xx..xx..xx..xx..");
    auto px = ReadArgb(ii.hbmColor, 4, 4);
    EXPECT_EQ(px[0] & 0xFFFFFF, kWhite);
    EXPECT_EQ(px[3] & 0xFFFFFF, kRed);
    // Changing the copies leaves the icon alone.
    EXPECT_TRUE(DeleteObject(ii.hbmMask));
    EXPECT_TRUE(DeleteObject(ii.hbmColor));
    ICONINFO again{};
    ASSERT_TRUE(GetIconInfo(icon, &again));
    EXPECT_NE(again.hbmColor, nullptr);
    DeleteObject(again.hbmMask);
    DeleteObject(again.hbmColor);
    EXPECT_TRUE(DestroyIcon(icon));
}

TEST(Icon, DrawIconAndsTheMaskThenXorsTheColour) {
    HICON icon = MakeTestIcon();
    MemDc dc(6, 6);
    dc.Fill(RGB(0, 0, 255));
    ASSERT_TRUE(DrawIcon(dc.dc(), 1, 1, icon));
    EXPECT_EQ(GetPixel(dc.dc(), 0, 0), RGB(0, 0, 255));    // outside
    EXPECT_EQ(GetPixel(dc.dc(), 1, 1), RGB(255, 255, 0));  // transparent white: inverted blue
    EXPECT_EQ(GetPixel(dc.dc(), 2, 1), RGB(0, 0, 255));    // transparent black: unchanged
    EXPECT_EQ(GetPixel(dc.dc(), 3, 1), RGB(255, 0, 0));    // opaque
    EXPECT_EQ(GetPixel(dc.dc(), 4, 4), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc.dc(), 5, 4), RGB(0, 0, 255));
    DestroyIcon(icon);
}

TEST(Icon, RoundTripThroughGetIconInfoAndCreateIconIndirectDrawsTheSame) {
    HICON icon = MakeTestIcon();
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    HICON copy = CreateIconIndirect(&ii);
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
    ASSERT_NE(copy, nullptr);
    MemDc a(4, 4), b(4, 4);
    a.Fill(RGB(10, 200, 30));
    b.Fill(RGB(10, 200, 30));
    DrawIcon(a.dc(), 0, 0, icon);
    DrawIcon(b.dc(), 0, 0, copy);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(a.dc(), x, y), GetPixel(b.dc(), x, y));
    DestroyIcon(icon);
    DestroyIcon(copy);
}

TEST(Icon, AlphaIsBlendedInsteadOfMasked) {
    // Half-transparent red over blue, whatever the mask says.
    HBITMAP c = Bitmap32(1, 1, {0x80FF0000});
    HBITMAP m = MaskBitmap(1, 1, "x");
    ICONINFO ii{TRUE, 0, 0, m, c};
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(c);
    DeleteObject(m);
    MemDc dc(1, 1);
    dc.Fill(RGB(0, 0, 255));
    ASSERT_TRUE(DrawIconEx(dc.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    COLORREF px = GetPixel(dc.dc(), 0, 0);
    EXPECT_NEAR(GetRValue(px), 128, 1);
    EXPECT_EQ(GetGValue(px), 0);
    EXPECT_NEAR(GetBValue(px), 127, 1);
    // Alpha survives GetIconInfo, so the painter can see it.
    ICONINFO out{};
    ASSERT_TRUE(GetIconInfo(icon, &out));
    EXPECT_EQ(ReadArgb(out.hbmColor, 1, 1)[0], 0x80FF0000u);
    DeleteObject(out.hbmMask);
    DeleteObject(out.hbmColor);
    DestroyIcon(icon);
}

TEST(Icon, DrawIconExStretchesAndClips) {
    HICON icon = MakeTestIcon();
    MemDc dc(8, 8);
    dc.Fill(RGB(0, 0, 255));
    ASSERT_TRUE(DrawIconEx(dc.dc(), 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(dc.Dump(RGB(255, 0, 0)),
              "....####\n....####\n....####\n....####\n....####\n....####\n....####\n....####\n");
    // Mostly off the surface: only what lies on it changes, and nothing breaks.
    dc.Fill(RGB(0, 0, 255));
    EXPECT_TRUE(DrawIconEx(dc.dc(), -6, 6, icon, 8, 8, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(dc.Count(RGB(255, 0, 0)), 4);
    EXPECT_TRUE(DrawIconEx(dc.dc(), 1 << 30, -(1 << 30), icon, 0, 0, 0, nullptr, DI_NORMAL));
    DestroyIcon(icon);
}

TEST(Icon, CreateIconIndirectNeedsAMaskAndTakesMonochromeIcons) {
    HBITMAP c = Bitmap32(2, 2, {kRed, kRed, kRed, kRed});
    ICONINFO noMask{TRUE, 0, 0, nullptr, c};
    EXPECT_EQ(CreateIconIndirect(&noMask), nullptr);
    EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
    // Without a colour bitmap the mask holds the AND half above the XOR half.
    HBITMAP both = MaskBitmap(2, 4, "x.x...x.");
    ICONINFO mono{FALSE, 1, 0, both, nullptr};
    HICON cursor = CreateIconIndirect(&mono);
    ASSERT_NE(cursor, nullptr);
    ICONINFO out{};
    ASSERT_TRUE(GetIconInfo(cursor, &out));
    EXPECT_FALSE(out.fIcon);
    EXPECT_EQ(out.xHotspot, 1u);  // cursors keep their hot spot
    EXPECT_EQ(ReadMask(out.hbmMask, 2, 2), "x.x.");
    auto px = ReadArgb(out.hbmColor, 2, 2);
    EXPECT_EQ(px[0] & 0xFFFFFF, 0u);  // XOR half: "..", "x."
    EXPECT_EQ(px[2] & 0xFFFFFF, kWhite);
    DeleteObject(out.hbmMask);
    DeleteObject(out.hbmColor);
    DestroyIcon(cursor);
    DeleteObject(c);
    DeleteObject(both);
}

TEST(Icon, StaleAndForeignHandlesFail) {
    HICON icon = MakeTestIcon();
    HICON copy = CopyIcon(icon);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    ICONINFO ii{};
    EXPECT_FALSE(GetIconInfo(icon, &ii));
    EXPECT_EQ(CopyIcon(icon), nullptr);
    MemDc dc(4, 4);
    EXPECT_FALSE(DrawIcon(dc.dc(), 0, 0, icon));
    // A bitmap handle is not an icon.
    EXPECT_FALSE(GetIconInfo(reinterpret_cast<HICON>(dc.bmp()), &ii));
    EXPECT_FALSE(DestroyIcon(reinterpret_cast<HICON>(dc.bmp())));
    // The copy lives on.
    EXPECT_TRUE(DrawIcon(dc.dc(), 0, 0, copy));
    EXPECT_TRUE(DestroyIcon(copy));
}

}  // namespace
}  // namespace ombrex::test
