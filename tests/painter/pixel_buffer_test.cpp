// SPDX-License-Identifier: MIT
#include <ombrex/painter/pixel_buffer.h>
#include <ombrex/win32.h>

#include <gtest/gtest.h>

#include <cstring>

#include "tests/painter/test_surface.h"

namespace {

// Exercises CPixelBuffer, which keeps a device-independent bitmap as one block: a 40-byte header,
// the palette, then bottom-up rows padded to four bytes. The layout tests read that block through
// its pointers and compare it with sizes worked out by hand. Later tests change the palette and
// pixels, where a buffer without a block, an index or point out of range, or a depth without a
// palette must leave memory untouched. The last tests blit to a TestSurface and read the pixels
// back, which also covers the lifetime of the cached section and memory context.
TEST(PixelBuffer, BlockLayoutStrideAndPaletteSizeFollowTheDepth) {
    struct Case {
        UINT w, h, bpp;
        int nStride;
        WORD nEntries;
    } cases[] = {
        {10, 3, 8, 12, 256}, {5, 5, 24, 16, 0}, {5, 5, 32, 20, 0},       {33, 2, 1, 8, 2},
        {7, 1, 4, 4, 16},    {0, 4, 8, 0, 256}, {1, 1, 0x10008, 4, 256},  // only the low 16 bits
    };
    // Strides round the row's bits up to a multiple of 32: 33 pixels at 1 bit need 33 bits, so 64
    // bits or 8 bytes; 5 pixels at 24 bits need 120, so 128 bits or 16 bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << "@" << c.bpp);
        CPixelBuffer buf;
        BYTE* pBlock = buf.CreateBuffer(c.w, c.h, c.bpp);
        ASSERT_NE(pBlock, nullptr);
        EXPECT_EQ(buf.GetStride(), c.nStride);
        EXPECT_EQ(buf.GetPaletteEntries(), c.nEntries);
        // Zero for the case of width 0, which must still yield a block holding just the header and
        // palette.
        const std::size_t nImage = static_cast<std::size_t>(c.nStride) * c.h;
        EXPECT_EQ(buf.GetImageSize(), 40 + 4u * c.nEntries + nImage);
        EXPECT_EQ(buf.GetBits(), pBlock + 40 + 4 * c.nEntries);

        // Copied out of the byte block, so the fields are read from a real header object whatever
        // the block's alignment.
        BITMAPINFOHEADER h;
        std::memcpy(&h, pBlock, sizeof h);
        EXPECT_EQ(h.biSize, 40u);
        EXPECT_EQ(h.biWidth, static_cast<LONG>(c.w));
        EXPECT_EQ(h.biHeight, static_cast<LONG>(c.h));  // bottom-up
        EXPECT_EQ(h.biPlanes, 1);
        EXPECT_EQ(h.biBitCount, c.bpp & 0xFFFF);
        EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
        EXPECT_EQ(h.biSizeImage, nImage);
        EXPECT_EQ(h.biClrUsed, 0u);
        EXPECT_EQ(std::memcmp(&h, &buf.GetHeader(), sizeof h), 0);
    }
}

TEST(PixelBuffer, TenByThreeAt8BitsIsTheDocumentedBlock) {
    CPixelBuffer buf;
    ASSERT_NE(buf.CreateBuffer(10, 3, 8), nullptr);
    EXPECT_EQ(buf.GetStride(), 12);
    EXPECT_EQ(buf.GetHeader().biSizeImage, 36u);
    EXPECT_EQ(buf.GetImageSize(), 40u + 1024u + 36u);
}

// Covers both ways of having no block: before the first CreateBuffer and after FreeBuffer.
TEST(PixelBuffer, EmptyBufferIgnoresEveryOperation) {
    CPixelBuffer buf;
    EXPECT_EQ(buf.GetBits(), nullptr);
    EXPECT_EQ(buf.GetImageSize(), 0u);
    buf.SetPaletteEntry(0, 1, 2, 3);
    buf.BlendPalette(RGB(1, 2, 3), 50);
    buf.FillIndex(7);
    buf.SetPixelIndex(0, 0, 1);
    TestSurface s(4, 4, RGB(9, 9, 9));
    buf.BlitTo(s.Dc(), 0, 0);
    EXPECT_EQ(s.At(0, 0), RGB(9, 9, 9));
    // The blit above must not have created a section for a buffer without pixels.
    EXPECT_EQ(buf.GetDibSection(), nullptr);

    ASSERT_NE(buf.CreateBuffer(4, 4, 8), nullptr);
    buf.FreeBuffer();
    EXPECT_FALSE(buf.HasBlock());
    EXPECT_EQ(buf.GetStride(), 0);
    EXPECT_EQ(buf.GetHeader().biSize, 0u);
}

// A refused request also drops the block that was there before, so callers cannot go on using the
// old picture after a null result.
TEST(PixelBuffer, RefusesSizesBeyondTheSurfaceLimitAndStaysEmpty) {
    CPixelBuffer buf;
    ASSERT_NE(buf.CreateBuffer(8, 8, 8), nullptr);
    const UINT nTooWide = static_cast<UINT>(kMaxSurfaceSide) + 1;
    EXPECT_EQ(buf.CreateBuffer(nTooWide, 1, 8), nullptr);
    EXPECT_FALSE(buf.HasBlock());
    // As a signed LONG this height would be -1, so it has to be refused while still unsigned.
    EXPECT_EQ(buf.CreateBuffer(1, 0xFFFFFFFFu, 8), nullptr);
    // Within the side limit but over the byte limit: 16384 x 16384 at 32 bits is 1 GiB.
    EXPECT_EQ(buf.CreateBuffer(kMaxSurfaceSide, kMaxSurfaceSide, 32), nullptr);
    // Few rows do not help when each is huge: 16384 x 65535 bits is about 128 MiB a row, so three
    // rows need about 384 MiB.
    EXPECT_EQ(buf.CreateBuffer(kMaxSurfaceSide, 3, 0xFFFF), nullptr);
    EXPECT_EQ(buf.GetBits(), nullptr);
}

TEST(PixelBuffer, SetPaletteEntryStoresBlueGreenRedAndChecksTheIndex) {
    CPixelBuffer buf;
    ASSERT_NE(buf.CreateBuffer(2, 2, 4), nullptr);
    // The arguments are index, red, green, blue, while RGBQUAD stores blue first; three different
    // values expose a swap.
    buf.SetPaletteEntry(15, 10, 20, 30);
    buf.SetPaletteEntry(16, 99, 99, 99);  // beyond 16 entries: ignored
    const RGBQUAD* pal = buf.GetPalette();
    EXPECT_EQ(pal[15].rgbRed, 10);
    EXPECT_EQ(pal[15].rgbGreen, 20);
    EXPECT_EQ(pal[15].rgbBlue, 30);
    EXPECT_EQ(pal[15].rgbReserved, 0);
    // The pixels right after the 16 entries were not touched by the refused write.
    EXPECT_EQ(buf.GetBits()[0], 0);
}

TEST(PixelBuffer, BlendPaletteMixesPerChannelAndClampsThePercent) {
    CPixelBuffer buf;
    ASSERT_NE(buf.CreateBuffer(1, 1, 8), nullptr);
    for (int i = 0; i < 256; ++i)
        buf.SetPaletteEntry(static_cast<BYTE>(i), static_cast<BYTE>(i), 0, 255);

    // Zero percent keeps the old entries, so the next blend still starts from red 200, green 0,
    // blue 255.
    buf.BlendPalette(RGB(0, 100, 0), 0);
    EXPECT_EQ(buf.GetPalette()[200].rgbRed, 200);
    EXPECT_EQ(buf.GetPalette()[200].rgbBlue, 255);

    buf.BlendPalette(RGB(0, 100, 0), 5);  // (old x 95 + colour x 5) / 100, truncated
    // Entry 200: red 200 x 95 / 100 = 190, green 100 x 5 / 100 = 5, blue 255 x 95 / 100 = 242.25,
    // cut to 242.
    EXPECT_EQ(buf.GetPalette()[200].rgbRed, 190);
    EXPECT_EQ(buf.GetPalette()[200].rgbGreen, 5);
    EXPECT_EQ(buf.GetPalette()[200].rgbBlue, 242);

    // 150 counts as 100, so nothing of the old palette may remain in any entry.
    buf.BlendPalette(RGB(7, 8, 9), 150);
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD q = buf.GetPalette()[i];
        ASSERT_EQ(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue), RGB(7, 8, 9)) << i;
    }
}

// FillIndex still works here as a plain byte fill, while the palette blend and the indexed write
// do nothing. The loop covers all 16 x 5 = 80 bytes, row padding included.
TEST(PixelBuffer, TrueColourBuffersHaveNoPaletteToBlendOrIndex) {
    CPixelBuffer buf;
    ASSERT_NE(buf.CreateBuffer(5, 5, 24), nullptr);
    EXPECT_EQ(buf.GetStride(), 16);
    EXPECT_EQ(buf.GetPalette(), nullptr);
    buf.FillIndex(0x11);
    buf.BlendPalette(RGB(255, 0, 0), 100);
    buf.SetPixelIndex(0, 0, 0x22);
    for (std::size_t i = 0; i < buf.GetHeader().biSizeImage; ++i) ASSERT_EQ(buf.GetBits()[i], 0x11);
}

TEST(PixelBuffer, SetPixelIndexCountsRowsFromTheTopAndIgnoresPointsOutside) {
    CPixelBuffer buf;
    ASSERT_NE(buf.CreateBuffer(3, 4, 8), nullptr);
    buf.FillIndex(0);
    // Three pixels pad to a stride of 4, and row y starts at (4 - 1 - y) x 4: the point (0, 0) is
    // byte 12 and (2, 3) is byte 2.
    const int nStride = buf.GetStride();
    buf.SetPixelIndex(0, 0, 0xA0);  // top of the picture: last row in memory
    buf.SetPixelIndex(2, 3, 0xA1);  // bottom right: first row in memory
    EXPECT_EQ(buf.GetBits()[3 * nStride + 0], 0xA0);
    EXPECT_EQ(buf.GetBits()[0 * nStride + 2], 0xA1);
    EXPECT_EQ(buf.GetPixelIndex(0, 0), 0xA0);

    // x = 3 is just past the width yet still inside the row's padding, so a check against the
    // stride would let it through.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 4}, {1 << 30, 1}}) {
        buf.SetPixelIndex(x, y, 0xEE);
    }
    // Counting over the whole image, padding included, finds a stray write wherever it landed.
    int nTouched = 0;
    for (std::size_t i = 0; i < buf.GetHeader().biSizeImage; ++i) nTouched += buf.GetBits()[i] != 0;
    EXPECT_EQ(nTouched, 2);
}

// One byte per pixel would run past the rows of packed depths; those pixels are set in place.
TEST(PixelBuffer, SetPixelIndexPacksOneAndFourBitPixels) {
    CPixelBuffer mono;
    ASSERT_NE(mono.CreateBuffer(20, 2, 1), nullptr);
    mono.FillIndex(0);
    mono.SetPixelIndex(19, 1, 1);  // bottom row is row 0 in memory; bit 7 - 19 % 8 of byte 2
    mono.SetPixelIndex(0, 0, 3);   // masked to one bit
    EXPECT_EQ(mono.GetBits()[2], 0x10);
    // The top row is the second in memory, and x = 0 is the highest bit of its first byte.
    EXPECT_EQ(mono.GetBits()[mono.GetStride()], 0x80);
    EXPECT_EQ(mono.GetPixelIndex(19, 1), 1);
    EXPECT_EQ(mono.GetPixelIndex(18, 1), 0);
    // Twenty bits pad to 4 bytes a row, giving 8 bytes of pixels after the 8 bytes of the two
    // palette entries.
    EXPECT_EQ(mono.GetImageSize(), 40u + 8u + 8u);

    CPixelBuffer nibble;
    ASSERT_NE(nibble.CreateBuffer(3, 1, 4), nullptr);
    nibble.FillIndex(0xFF);
    nibble.SetPixelIndex(0, 0, 0x2);
    nibble.SetPixelIndex(1, 0, 0x3);
    // Even x takes the high nibble. 0x14 is masked to 4, and the low nibble of that byte keeps its
    // F from the fill, giving 0x4F.
    nibble.SetPixelIndex(2, 0, 0x14);
    EXPECT_EQ(nibble.GetBits()[0], 0x23);
    EXPECT_EQ(nibble.GetBits()[1], 0x4F);
    EXPECT_EQ(nibble.GetBits()[2], 0xFF);
}

// Paints a 3 x 2 picture that is red except for a blue top right corner, so a flip in either
// direction shows. The green surface marks the pixels a blit did not reach.
class PixelBufferBlit : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(surface.Ok());
        ASSERT_NE(buf.CreateBuffer(3, 2, 8), nullptr);
        buf.SetPaletteEntry(1, 255, 0, 0);
        buf.SetPaletteEntry(2, 0, 0, 255);
        buf.FillIndex(1);
        buf.SetPixelIndex(2, 0, 2);  // top right
    }
    TestSurface surface{8, 6, RGB(0, 255, 0)};
    CPixelBuffer buf;
};

// The picture covers x 4 to 6 and y 3 to 4. Upside down, the blue pixel would be at (6, 4); the
// three green probes lie just left, right and below.
TEST_F(PixelBufferBlit, CopiesThePictureUprightAtThePosition) {
    buf.BlitTo(surface.Dc(), 4, 3);
    EXPECT_EQ(surface.At(4, 3), RGB(255, 0, 0));
    EXPECT_EQ(surface.At(6, 3), RGB(0, 0, 255));
    EXPECT_EQ(surface.At(6, 4), RGB(255, 0, 0));
    EXPECT_EQ(surface.At(3, 3), RGB(0, 255, 0));
    EXPECT_EQ(surface.At(7, 3), RGB(0, 255, 0));
    EXPECT_EQ(surface.At(4, 5), RGB(0, 255, 0));
}

TEST_F(PixelBufferBlit, SecondBlitReusesSectionAndContextAndShowsNewPixelsAndPalette) {
    buf.BlitTo(surface.Dc(), 0, 0);
    HBITMAP hSection = buf.GetDibSection();
    HDC hMem = buf.GetMemoryDC();
    ASSERT_NE(hSection, nullptr);
    ASSERT_NE(hMem, nullptr);

    buf.SetPixelIndex(0, 0, 2);
    // Pixel (1, 0) keeps index 1 and must still turn black, so the reused section needs the new
    // palette as well as the new pixels.
    buf.SetPaletteEntry(1, 0, 0, 0);
    buf.BlitTo(surface.Dc(), 0, 0);
    EXPECT_EQ(buf.GetDibSection(), hSection);
    EXPECT_EQ(buf.GetMemoryDC(), hMem);
    EXPECT_EQ(surface.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(surface.At(1, 0), RGB(0, 0, 0));
    // The section is not left selected in the memory context.
    EXPECT_NE(GetCurrentObject(hMem, OBJ_BITMAP), hSection);

    // A new block makes the cached objects stale. The old handles are kept here just to ask GDI
    // whether they still name live objects; 0 means they do not.
    buf.CreateBuffer(1, 1, 8);
    EXPECT_EQ(buf.GetDibSection(), nullptr);
    EXPECT_EQ(buf.GetMemoryDC(), nullptr);
    EXPECT_EQ(GetObjectType(hSection), 0u);  // released
    EXPECT_EQ(GetObjectType(hMem), 0u);
}

}  // namespace
