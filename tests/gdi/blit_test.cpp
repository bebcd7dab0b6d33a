// BitBlt, StretchBlt, PatBlt and AlphaBlend: raster operations, formats, monochrome rules,
// clipping and overlap.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/gdi.h"
#include "tests/gdi/raster_fixture.h"

using ombrex::test::MemDc;

namespace {

const COLORREF kA = RGB(0x12, 0x34, 0xF0);
const COLORREF kB = RGB(0xC3, 0x5A, 0x0F);

std::uint32_t Pixel32(const MemDc& m, int x, int y) {
    BITMAP bm{};
    GetObject(m.bmp(), sizeof bm, &bm);
    std::vector<std::uint32_t> px(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    GetDIBits(m.dc(), m.bmp(), 0, static_cast<UINT>(bm.bmHeight), px.data(), &bi, DIB_RGB_COLORS);
    return px[static_cast<size_t>(y) * bm.bmWidth + x];
}

}  // namespace

TEST(BitBlt, CopiesBetweenCompatibleBitmaps) {
    MemDc src(8, 8), dst(8, 8);
    src.Fill(kA);
    dst.Fill(kB);
    ASSERT_TRUE(BitBlt(dst.dc(), 2, 3, 4, 2, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(dst.Count(kA), 8);
    EXPECT_EQ(GetPixel(dst.dc(), 2, 3), kA);
    EXPECT_EQ(GetPixel(dst.dc(), 5, 4), kA);
    EXPECT_EQ(GetPixel(dst.dc(), 6, 4), kB);
    EXPECT_EQ(Pixel32(dst, 2, 3), 0x001234F0u);
}
