// SPDX-License-Identifier: MIT
// Bitmaps and DIB sections: creation at every depth, GetObject, DIB bits in and out, colour
// tables, PNG output and the layer's size limits.
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/base/handle_table.h>
#include <ombrex/win32.h>
#include "tests/gdi/raster_fixture.h"

using ombrex::test::MemDc;

namespace {

// A BITMAPINFO with room for a full colour table.
struct Info {
    // The vector zeroes its bytes, so header fields the constructor leaves alone, such as
    // biSizeImage and biClrUsed, start at 0, as does every palette entry. The 256 entries of four
    // bytes are what an 8-bit table needs.
    std::vector<unsigned char> buf = std::vector<unsigned char>(sizeof(BITMAPINFOHEADER) + 256 * 4);
    // Casts the buffer afresh on each call, so a copied Info points into its own storage. The
    // pointer lasts as long as the Info does.
    BITMAPINFO* bmi() { return reinterpret_cast<BITMAPINFO*>(buf.data()); }
    // A negative h asks for top-down rows and a positive one for bottom-up. All three arguments
    // may be 0, which the GetDIBits query below uses.
    Info(int w, int h, int bpp) {
        auto& hd = bmi()->bmiHeader;
        hd.biSize = sizeof(BITMAPINFOHEADER);
        hd.biWidth = w;
        hd.biHeight = h;
        hd.biPlanes = 1;
        hd.biBitCount = static_cast<WORD>(bpp);
        hd.biCompression = BI_RGB;
    }
};

}  // namespace

TEST(Bitmaps, CreateBitmapTakesWordAlignedRows) {
    // 10 pixels wide at 1 bit: two bytes a row, no padding to four.
    const unsigned char bits[] = {0xAA, 0x40, 0x00, 0x00, 0xFF, 0xC0};
    // Rows are taken two bytes apart, so row 2 starts at bits[4]. With the four-byte padding of a
    // DIB it would start at bits[8], past the end of the array.
    HBITMAP bmp = CreateBitmap(10, 3, 1, 1, bits);
    ASSERT_NE(bmp, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObject(bmp, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidthBytes, 2);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // CreateBitmap makes a device-dependent bitmap, so GetObject has no address to give; a DIB
    // section reports one.
    EXPECT_EQ(bm.bmBits, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    std::string row0, row2;
    for (int x = 0; x < 10; ++x) {
        // Row 0 is 0xAA, 0x40, or 10101010 01 in bits: the high bit is the leftmost pixel and a
        // set bit reads back as white. The last six bits of the second byte lie beyond the width
        // of 10.
        row0 += GetPixel(dc, x, 0) == RGB(255, 255, 255) ? '1' : '0';
        row2 += GetPixel(dc, x, 2) == RGB(255, 255, 255) ? '1' : '0';
    }
    EXPECT_EQ(row0, "1010101001");
    EXPECT_EQ(row2, "1111111111");
    // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap that
    // is still selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
    // One plane of 8 bits and two planes of 1 bit are both refused with null, even though no bits
    // are passed in.
    EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
}

TEST(Bitmaps, DibSectionsAtEveryDepthExposeStableBits) {
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        for (int h : {5, -5}) {
            // Both signs of the height run at every depth; the stride and the drawing rectangle
            // below are the same for either.
            Info info(7, h, bpp);
            void* bits = nullptr;
            HBITMAP bmp = CreateDIBSection(nullptr, info.bmi(), DIB_RGB_COLORS, &bits, nullptr, 0);
            ASSERT_NE(bmp, nullptr) << bpp;
            ASSERT_NE(bits, nullptr);
            DIBSECTION ds{};
            // The size passed in selects what GetObject fills: with room for a DIBSECTION it
            // returns the whole structure, not just the BITMAP at its start.
            ASSERT_EQ(GetObject(bmp, sizeof ds, &ds), static_cast<int>(sizeof ds));
            EXPECT_EQ(ds.dsBm.bmBits, bits);
            // DIB rows are rounded up to whole 32-bit words. At 24 bits, 7 pixels take 168 bits:
            // (168 + 31) / 32 = 6 words, so 24 bytes for 21 bytes of pixels. At 1 bit the same sum
            // gives 4 bytes.
            EXPECT_EQ(ds.dsBm.bmWidthBytes, ((7 * bpp + 31) / 32) * 4);
            // The sign of the height survives creation, so a caller can still tell the row order
            // from the header.
            EXPECT_EQ(ds.dsBmih.biHeight, h);
            EXPECT_EQ(ds.dsBmih.biBitCount, bpp);
            // Selecting and drawing leaves the bits where they were.
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(dc, bmp);
            RECT rc{0, 0, 7, 5};
            FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            SelectObject(dc, old);
            DeleteDC(dc);
            // Asked for again after drawing, because callers keep the address from
            // CreateDIBSection and write through it; a layer that moved the pixels would leave
            // them with a stale pointer.
            DIBSECTION again{};
            GetObject(bmp, sizeof again, &again);
            EXPECT_EQ(again.dsBm.bmBits, bits);
            DeleteObject(bmp);
        }
    }
}

TEST(Bitmaps, BottomUpSectionsStoreTheTopRowLast) {
    Info info(1, 2, 32);
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, info.bmi(), DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    // Logical row 0 is the top row whatever the memory order, so this pixel lands in the second of
    // the two stored rows.
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    auto* px = static_cast<std::uint32_t*>(bits);
    // A row is one 32-bit word here, so px[1] is the top row. The DIB word holds red highest,
    // 0x00RRGGBB, whereas the COLORREF for the same colour is 0x00030201.
    EXPECT_EQ(px[1], 0x00010203u);
    // The pixel that was not drawn is still 0, which also shows that a new section starts out
    // cleared.
    EXPECT_EQ(px[0], 0u);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
}

TEST(Bitmaps, SetDIBitsFromEveryDepthAndGetDIBitsBack) {
    // A 3x2 picture (bottom-up source rows): top row red, green, blue; bottom row greys.
    const COLORREF want[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                 {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128)}};
    MemDc target(3, 2, 32);
    // One bit is not in the list: the picture has six colours and a 1-bit table holds two. The
    // pass at 32 bits comes last and leaves exact colours in the target for the read-back further
    // down.
    for (int bpp : {4, 8, 16, 24, 32}) {
        Info info(3, 2, bpp);
        std::vector<unsigned char> bits(64, 0);
        // Gives 4, 4, 8, 12 and 12 bytes for the five depths, so two rows take at most 24 of the
        // 64 bytes in the buffer.
        const int stride = ((3 * bpp + 31) / 32) * 4;
        RGBQUAD* pal = info.bmi()->bmiColors;
        for (int row = 0; row < 2; ++row) {  // memory row 0 is the bottom row
            for (int x = 0; x < 3; ++x) {
                COLORREF c = want[1 - row][x];
                unsigned char* p = bits.data() + row * stride;
                // Each pixel gets its own palette entry, 0 to 2 for the bottom row and 3 to 5 for
                // the top, so a mix-up of rows or indices shows as a wrong colour.
                int idx = row * 3 + x;
                switch (bpp) {
                    case 4:
                    case 8:
                        // RGBQUAD lists blue first, the reverse of the argument order of RGB().
                        pal[idx] = RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
                        // At 4 bits the left pixel of a pair sits in the high half of the byte.
                        // The top row, with indices 3, 4 and 5, becomes 0x34, 0x50. The halves are
                        // OR-ed in, which relies on the buffer starting at zero for each depth.
                        if (bpp == 8)
                            p[x] = static_cast<unsigned char>(idx);
                        else
                            p[x / 2] |= static_cast<unsigned char>(x & 1 ? idx : idx << 4);
                        break;
                    case 16: {
                        // BI_RGB at 16 bits means five bits a channel with the top bit unused.
                        // Pure red is 31 << 10 = 0x7C00, stored low byte first as 00 7C.
                        unsigned v = ((GetRValue(c) >> 3) << 10) | ((GetGValue(c) >> 3) << 5) |
                                     (GetBValue(c) >> 3);
                        p[2 * x] = static_cast<unsigned char>(v);
                        p[2 * x + 1] = static_cast<unsigned char>(v >> 8);
                        break;
                    }
                    case 24:
                    case 32:
                        p[x * (bpp / 8)] = GetBValue(c);
                        p[x * (bpp / 8) + 1] = GetGValue(c);
                        p[x * (bpp / 8) + 2] = GetRValue(c);
                        break;
                }
            }
        }
        // The return value is the number of rows set, so 2 means both were taken.
        ASSERT_EQ(
            SetDIBits(target.dc(), target.bmp(), 0, 2, bits.data(), info.bmi(), DIB_RGB_COLORS), 2)
            << bpp;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                COLORREF got = GetPixel(target.dc(), x, y), w = want[y][x];
                if (bpp == 16) {  // five bits a channel
                    // Dropping to five bits loses up to 7 of 255 steps: 128 becomes 16, which
                    // widens to 128 or, with bit replication, to 132.
                    EXPECT_NEAR(GetRValue(got), GetRValue(w), 8) << bpp << " " << x << "," << y;
                    EXPECT_NEAR(GetBValue(got), GetBValue(w), 8) << bpp << " " << x << "," << y;
                } else {
                    EXPECT_EQ(got, w) << bpp << " " << x << "," << y;
                }
            }
    }
    // Back out as top-down 24-bit rows.
    Info out(3, -2, 24);
    // Three 24-bit pixels take 9 bytes, padded to 12 a row. The 0xEE filling keeps a byte that was
    // never written from passing as the expected 0.
    std::vector<unsigned char> rows(2 * 12, 0xEE);
    ASSERT_EQ(GetDIBits(target.dc(), target.bmp(), 0, 2, rows.data(), out.bmi(), DIB_RGB_COLORS),
              2);
    EXPECT_EQ(rows[0], 0);    // blue of red
    EXPECT_EQ(rows[2], 255);  // red of red
    // Byte 12 starts the second row and 6 is its third pixel, the grey one. Finding it here shows
    // that the negative height in the request turned the rows top-down.
    EXPECT_EQ(rows[12 + 6], 128);
    // Asking with a zero bit count fills in the bitmap's own format.
    Info query(0, 0, 0);
    EXPECT_EQ(GetDIBits(target.dc(), target.bmp(), 0, 0, nullptr, query.bmi(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(query.bmi()->bmiHeader.biWidth, 3);
    EXPECT_EQ(query.bmi()->bmiHeader.biBitCount, 32);
    // Three pixels of four bytes make a 12-byte row, and two rows make 24.
    EXPECT_EQ(query.bmi()->bmiHeader.biSizeImage, 24u);
}

TEST(Bitmaps, SetDIBitsIntoMonochromeAndCompatibleBitmaps) {
    Info info(2, -1, 32);
    const std::uint32_t px[2] = {0x00FFFFFF, 0x00101010};
    HBITMAP mono = CreateBitmap(2, 1, 1, 1, nullptr);
    // A null DC will do, since with DIB_RGB_COLORS the colours come from the DIB itself. White
    // becomes a 1 bit and the dark 0x101010 becomes 0.
    ASSERT_EQ(SetDIBits(nullptr, mono, 0, 1, px, info.bmi(), DIB_RGB_COLORS), 1);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mono);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(mono);
    Info rle(2, 1, 8);
    rle.bmi()->bmiHeader.biCompression = BI_RLE8;
    MemDc m(2, 1);
    // Apart from its compression field this is an ordinary 2x1 8-bit header, so the refusal,
    // reported as 0 rows, comes from BI_RLE8.
    EXPECT_EQ(SetDIBits(m.dc(), m.bmp(), 0, 1, px, rle.bmi(), DIB_RGB_COLORS), 0);
}

TEST(Bitmaps, DibColourTables) {
    MemDc m(4, 1, 8);
    RGBQUAD q[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    // A table of 256 entries has two left from index 254, so the count of 5 is cut to 2. The cut
    // also keeps the call from reading past q, which holds just two entries.
    EXPECT_EQ(SetDIBColorTable(m.dc(), 254, 5, q), 2u);
    RGBQUAD back[4]{};
    EXPECT_EQ(GetDIBColorTable(m.dc(), 254, 4, back), 2u);
    // Entry 1 of the answer is table index 255; its third member, 6, is the red.
    EXPECT_EQ(back[1].rgbRed, 6);
    // Index 255 now shows as its new colour.
    static_cast<unsigned char*>(m.bits())[0] = 255;
    EXPECT_EQ(GetPixel(m.dc(), 0, 0), RGB(6, 5, 4));
    MemDc c(2, 2);  // not a DIB section
    // A bitmap that is not a DIB section has no colour table to read, so the count is 0.
    EXPECT_EQ(GetDIBColorTable(c.dc(), 0, 2, back), 0u);
}

TEST(Limits, SurfacesPastTheLimitFailToCreate) {
    HDC dc = CreateCompatibleDC(nullptr);
    size_t live = ombrex::base::LiveCount();
    EXPECT_EQ(CreateCompatibleBitmap(dc, kMaxSurfaceSide + 1, 1), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, 1, kMaxSurfaceSide + 1), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, kMaxSurfaceSide, kMaxSurfaceSide), nullptr);  // 1 GiB
    EXPECT_EQ(CreateCompatibleBitmap(dc, 0, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, -5, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, INT_MAX, INT_MAX), nullptr);
    EXPECT_EQ(CreateBitmap(INT_MIN, 1, 1, 1, nullptr), nullptr);
    for (long long h : {0LL, static_cast<long long>(INT_MIN), 16385LL, 5462LL}) {
        Info info(16384, static_cast<int>(h), 24);  // 16384 x 5462 x 3 is past 2^28 bytes
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(dc, info.bmi(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr)
            << h;
        EXPECT_EQ(bits, nullptr);
    }
    EXPECT_EQ(ombrex::base::LiveCount(), live);
    // The largest side is fine where the bytes allow it.
    HBITMAP big = CreateBitmap(kMaxSurfaceSide, kMaxSurfaceSide, 1, 1, nullptr);
    EXPECT_NE(big, nullptr);
    DeleteObject(big);
    DeleteDC(dc);
}

TEST(Limits, HugeCoordinatesCostOnlyWhatIsVisible) {
    MemDc m(64, 64);
    HPEN pen = CreatePen(PS_SOLID, kMaxPenWidth * 10, RGB(1, 1, 1));
    HGDIOBJ old = SelectObject(m.dc(), pen);
    auto start = std::chrono::steady_clock::now();
    // The width of this rectangle is 2^32 - 1, which does not fit an int. The calls below
    // therefore need clipping or wider arithmetic before they subtract edges.
    RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    FillRect(m.dc(), &huge, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    FrameRect(m.dc(), &huge, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    InvertRect(m.dc(), &huge);
    Rectangle(m.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    Ellipse(m.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    RoundRect(m.dc(), INT_MIN, 5, INT_MAX, 60, INT_MAX, INT_MAX);
    MoveToEx(m.dc(), INT_MIN, INT_MIN, nullptr);
    LineTo(m.dc(), INT_MAX, INT_MAX);
    // Swaps the very wide pen for a thin one, so the next line, which crosses the surface between
    // rows 3 and 7, has to be clipped and not walked from INT_MIN pixel by pixel.
    SelectObject(m.dc(), GetStockObject(BLACK_PEN));
    MoveToEx(m.dc(), INT_MIN, 3, nullptr);
    LineTo(m.dc(), INT_MAX, 7);
    POINT poly[3] = {{INT_MIN, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}};
    Polygon(m.dc(), poly, 3);
    PatBlt(m.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, PATINVERT);
    MemDc src(8, 8);
    // INT_MIN + INT_MAX is -1, so this destination ends left of and above the surface and nothing
    // is visible.
    BitBlt(m.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, src.dc(), INT_MAX, INT_MIN, SRCCOPY);
    StretchBlt(m.dc(), INT_MIN, 0, INT_MAX, INT_MAX, src.dc(), 0, 0, 8, 8, SRCCOPY);
    // The reverse case: the destination is fully visible while the source rectangle lies wholly
    // outside its bitmap.
    StretchBlt(m.dc(), 0, 0, 64, 64, src.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, SRCINVERT);
    SetViewportOrgEx(m.dc(), INT_MAX, INT_MIN, nullptr);
    // With the origin moved, the right edge maps to INT_MAX + INT_MAX, so device coordinates go
    // past 32 bits as well.
    FillRect(m.dc(), &huge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetViewportOrgEx(m.dc(), 0, 0, nullptr);
    HRGN r = CreateRoundRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    // Moves the region's edges beyond the int range, then the next call moves them back.
    OffsetRgn(r, INT_MAX, INT_MAX);
    OffsetRgn(r, INT_MIN, INT_MIN);
    FrameRgn(m.dc(), r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), INT_MAX, 3);
    SelectClipRgn(m.dc(), r);
    FillRgn(m.dc(), r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // SelectClipRgn copies the region, so it can be deleted while the clip stays in force.
    DeleteObject(r);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    // The bound is generous for slow machines, yet far too short for loops over billions of pixels
    // or rows.
    EXPECT_LT(ms.count(), 5000);
    SelectObject(m.dc(), old);
    DeleteObject(pen);
}

TEST(Png, WritesAnyDepthAsRgb) {
    MemDc m(3, 2, 4);
    SetPixel(m.dc(), 0, 0, RGB(255, 255, 255));
    SetPixel(m.dc(), 2, 1, RGB(136, 136, 136));
    const std::string path = ombrex::test::OutputPath("four_bit.png");
    ASSERT_TRUE(ombrex::WriteDcPng(m.dc(), path));
    ASSERT_TRUE(ombrex::WriteBitmapPng(m.bmp(), path + ".2.png"));
    // libpng requires the structure to be zeroed and its version set before the first read call.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
    // Set after the header has been read and before the size is worked out, because PNG_IMAGE_SIZE
    // depends on it: 3 x 2 x 3 = 18 bytes here.
    img.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> px(PNG_IMAGE_SIZE(img));
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
    EXPECT_EQ(img.width, 3u);
    EXPECT_EQ(img.height, 2u);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[3], 0);
    // Row 1, column 2 is pixel 5, so its bytes start at 15 and 16 is the green one.
    EXPECT_EQ(px[(1 * 3 + 2) * 3 + 1], 136);
    // Both failures are reported by the return value: a null bitmap, then a path whose directory
    // does not exist.
    EXPECT_FALSE(ombrex::WriteBitmapPng(nullptr, path));
    EXPECT_FALSE(ombrex::WriteDcPng(m.dc(), "/nonexistent-dir/x.png"));
    std::remove(path.c_str());
    std::remove((path + ".2.png").c_str());
}

TEST(SystemTables, ColoursAndMetrics) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_INFOBK), RGB(255, 255, 225));
    // An index out of range gives 0, the same value as black, so a caller cannot tell the two
    // apart by the colour.
    EXPECT_EQ(GetSysColor(-1), 0u);
    for (int i = 0; i <= COLOR_MENUBAR; ++i) {
        HBRUSH b = GetSysColorBrush(i);
        ASSERT_NE(b, nullptr) << i;
        LOGBRUSH lb{};
        // Reads the colour back out of the brush, tying the brush table to the colour table. The
        // brushes are not deleted, since system colour brushes belong to the system.
        GetObject(b, sizeof lb, &lb);
        EXPECT_EQ(lb.lbColor, GetSysColor(i)) << i;
    }
    EXPECT_EQ(GetSysColorBrush(99), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXHTHUMB), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CYVTHUMB), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    // The metrics are fixed numbers and not those of the machine running the tests, so layouts
    // come out the same everywhere.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    EXPECT_GT(GetSystemMetrics(SM_CYCAPTION), 0);
    EXPECT_GT(GetSystemMetrics(SM_CXMENUCHECK), 0);
    EXPECT_GT(GetSystemMetrics(SM_CXDOUBLECLK), 0);
}
