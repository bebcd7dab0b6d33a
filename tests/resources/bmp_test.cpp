// SPDX-License-Identifier: MIT
// BMP files of every header, depth, compression and row order decode to the same pixels.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>
#include "tests/resources/test_images.h"

namespace ombrex::test {
namespace {

// The reference picture, 5 x 3 (an odd width, so rows are padded), as palette indexes into
// kColours.
const std::vector<std::uint32_t> kColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000,
                                             0xFFFF00, 0x00FFFF, 0xFF00FF, 0x808080, 0x402010};
// Rows run from top to bottom, the order in which the tests read pixels back, so row 2 here is the
// first one stored in a bottom-up file. All ten colours appear, and indexes 0 to 4 appear twice in
// different columns, which exposes swapped rows.
const std::vector<std::vector<std::uint32_t>> kIndexes = {
    {0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {4, 3, 0, 1, 2}};

// COLORREF keeps red in the low byte, so the outer channels change places: 0x402010 becomes
// 0x102040.
COLORREF ToColorref(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Works on a copy of kIndexes and replaces each index with its colour as encoded by f, giving
// PackRows direct pixel values for the formats without a palette.
std::vector<std::vector<std::uint32_t>> Map(std::uint32_t (*f)(std::uint32_t)) {
    auto rows = kIndexes;
    for (auto& r : rows)
        for (auto& v : r) v = f(kColours[v]);
    return rows;
}

// Pixels in a file format's own encoding, from 0x00RRGGBB.
std::uint32_t As24(std::uint32_t c) {
    // No change is needed: written low byte first, 0x00RRGGBB already gives the blue, green, red
    // order of 24 and 32-bit files. The function exists so that Map has something to call.
    return c;
}
std::uint32_t As555(std::uint32_t c) {
    // Each channel keeps its top five bits, so the shifts are the channel's position plus 3.
    // Yellow, 0xFFFF00, becomes 0x7C00 | 0x03E0 = 0x7FE0.
    return (((c >> 19) & 0x1F) << 10) | (((c >> 11) & 0x1F) << 5) | ((c >> 3) & 0x1F);
}
std::uint32_t As565(std::uint32_t c) {
    // Green keeps six bits here, hence the shift of 8 + 2 and the wider mask, and red moves up one
    // place. Yellow becomes 0xF800 | 0x07E0 = 0xFFE0.
    return (((c >> 19) & 0x1F) << 11) | (((c >> 10) & 0x3F) << 5) | ((c >> 3) & 0x1F);
}
std::uint32_t AsRgba(std::uint32_t c) {  // red in the lowest byte
    // Green stays in place while red and blue swap, so 0x402010 becomes 0x102040. This must agree
    // with the red-low masks given to the header in Variants.
    return ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
}

// One encoding of the reference picture together with what loading it should give. The name labels
// failures in the trace.
struct Variant {
    const char* name;
    Bytes file;
    int bpp;                   // depth of the DIB section LoadImage makes
    bool pureColours = false;  // 16-bit formats: only full-scale channels compare exactly
};

// The reference picture as RLE8, bottom row first. A nonzero byte is a run length followed by its
// index; after a zero byte, 0 ends the line, 1 ends the bitmap, and 3 or more counts literal
// pixels. Literals are padded to an even number of bytes, so five take a sixth byte. Because
// counts below 3 are escapes, the indexes 5 and 6 are written as runs of one.
Bytes Rle8Bits() {
    return {0x00, 0x05, 4, 3, 0, 1, 2, 0x00,                          // bottom row, absolute
            0x00, 0x00,                                               // end of line
            0x01, 5, 0x01, 6, 0x00, 0x03, 7, 8, 9, 0x00,              // runs, then absolute with
                                                                      // padding
            0x00, 0x00, 0x01, 0, 0x01, 1, 0x01, 2, 0x01, 3, 0x01, 4,  // top row, runs
            0x00, 0x01};
}

// The same picture with two pixels to a byte, high half first. A run alternates between the
// halves, so 0x02 0x56 draws 5 then 6, and 0x01 0x90 draws only the 9. Five literal pixels fill
// three bytes, the last half unused, and one more byte pads them to an even count.
Bytes Rle4Bits() {
    return {0x00, 0x05, 0x43, 0x01, 0x20, 0x00,              // absolute: 4 3 0 1 2
            0x00, 0x00, 0x02, 0x56, 0x02, 0x78, 0x01, 0x90,  // alternating runs: 5 6, 7 8, 9
            0x00, 0x00, 0x00, 0x05, 0x01, 0x23, 0x40, 0x00,  // absolute: 0 1 2 3 4
            0x00, 0x01};
}

// Each entry encodes the same picture, so the expected pixels never vary. A negative height means
// the top row is stored first, and the last argument of PackRows has to say the same or the
// picture would be upside down.
std::vector<Variant> Variants() {
    std::vector<Variant> v;
    Bytes pal = Table(kColours);
    // 8 bits with a full table, the colours placed at 200 and up.
    std::vector<std::uint32_t> pal256(256, 0x123456);
    for (std::size_t i = 0; i < kColours.size(); ++i) pal256[200 + i] = kColours[i];
    // Indexes 200 to 209 reach only the entries set above. The filler colour 0x123456 is not in
    // the reference picture, so a lookup in the wrong part of the table shows up.
    auto idx200 = kIndexes;
    for (auto& r : idx200)
        for (auto& x : r) x += 200;
    // No colour count is given, which at 8 bits means a full table of 256 entries.
    v.push_back(
        {"8bpp full table",
         BmpFile(InfoHeader(40, 5, 3, 8, BI_RGB), {}, Table(pal256), PackRows(idx200, 8, false)),
         8});
    // With a count of 10 the table holds ten entries, and the pixels start right after them
    // instead of after 256.
    v.push_back(
        {"8bpp clrUsed",
         BmpFile(InfoHeader(40, 5, 3, 8, BI_RGB, 10), {}, pal, PackRows(kIndexes, 8, false)), 8});
    v.push_back(
        {"4bpp",
         BmpFile(InfoHeader(40, 5, 3, 4, BI_RGB, 10), {}, pal, PackRows(kIndexes, 4, false)), 4});
    v.push_back(
        {"4bpp top-down",
         BmpFile(InfoHeader(40, 5, -3, 4, BI_RGB, 10), {}, pal, PackRows(kIndexes, 4, true)), 4});
    v.push_back({"4bpp core header",
                 [&] {
                     Bytes h;
                     // A core header is 12 bytes, with 16-bit width, height, planes and depth, and
                     // has no field for a colour count.
                     Put32(h, 12);
                     Put16(h, 5);
                     Put16(h, 3);
                     Put16(h, 1);
                     Put16(h, 4);
                     std::vector<std::uint32_t> p16 = kColours;
                     // Without a count, 4 bits per pixel implies 16 table entries, so the ten
                     // colours are filled up with black. The second argument of Table selects the
                     // core header's three-byte entries.
                     p16.resize(16, 0);
                     return BmpFile(h, {}, Table(p16, true), PackRows(kIndexes, 4, false));
                 }(),
                 4});
    v.push_back(
        {"8bpp RLE8", BmpFile(InfoHeader(40, 5, 3, 8, BI_RLE8, 10), {}, pal, Rle8Bits()), 8});
    v.push_back(
        {"4bpp RLE4", BmpFile(InfoHeader(40, 5, 3, 4, BI_RLE4, 10), {}, pal, Rle4Bits()), 4});
    // Five pixels take 15 bytes, padded to 16, so a reader that ignores row padding drifts by one
    // byte per row.
    v.push_back({"24bpp",
                 BmpFile(InfoHeader(40, 5, 3, 24, BI_RGB), {}, {}, PackRows(Map(As24), 24, false)),
                 24});
    v.push_back({"24bpp top-down",
                 BmpFile(InfoHeader(40, 5, -3, 24, BI_RGB), {}, {}, PackRows(Map(As24), 24, true)),
                 24});
    v.push_back({"24bpp V5 header",
                 BmpFile(InfoHeader(124, 5, 3, 24, BI_RGB), {}, {}, PackRows(Map(As24), 24, false)),
                 24});
    v.push_back({"32bpp",
                 BmpFile(InfoHeader(40, 5, 3, 32, BI_RGB), {}, {}, PackRows(Map(As24), 32, false)),
                 32});
    // With a 40-byte header the three channel masks follow the header as separate values, whereas
    // the V4 variants below carry them inside it.
    Bytes stdMasks;
    Put32(stdMasks, 0xFF0000);
    Put32(stdMasks, 0x00FF00);
    Put32(stdMasks, 0x0000FF);
    v.push_back({"32bpp bit fields",
                 BmpFile(InfoHeader(40, 5, 3, 32, BI_BITFIELDS), stdMasks, {},
                         PackRows(Map(As24), 32, false)),
                 32});
    // Red sits in the low byte, the reverse of the usual layout. Reading these pixels without
    // applying the masks would swap red and blue.
    const std::uint32_t rgbaMasks[4] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0};
    v.push_back({"32bpp bit fields, red low, V4",
                 BmpFile(InfoHeader(108, 5, 3, 32, BI_BITFIELDS, 0, rgbaMasks), {}, {},
                         PackRows(Map(AsRgba), 32, false)),
                 32});
    // Uncompressed 16-bit pixels have no masks and are 5-5-5 by definition, so the top bit is
    // unused.
    v.push_back({"16bpp 5-5-5",
                 BmpFile(InfoHeader(40, 5, 3, 16, BI_RGB), {}, {}, PackRows(Map(As555), 16, false)),
                 16, true});
    Bytes m565;
    Put32(m565, 0xF800);
    Put32(m565, 0x07E0);
    Put32(m565, 0x001F);
    v.push_back(
        {"16bpp 5-6-5 bit fields",
         BmpFile(InfoHeader(40, 5, 3, 16, BI_BITFIELDS), m565, {}, PackRows(Map(As565), 16, false)),
         16, true});
    // The same 5-6-5 masks as above, now inside the header and combined with top-down rows.
    const std::uint32_t v4565[4] = {0xF800, 0x07E0, 0x001F, 0};
    v.push_back({"16bpp 5-6-5 V4 top-down",
                 BmpFile(InfoHeader(108, 5, -3, 16, BI_BITFIELDS, 0, v4565), {}, {},
                         PackRows(Map(As565), 16, true)),
                 16, true});
    return v;
}

// Owns one memory DC for the length of a test; Pixels borrows it for each bitmap.
class BmpVariants : public ::testing::Test {
protected:
    HDC dc = CreateCompatibleDC(nullptr);
    ~BmpVariants() override { DeleteDC(dc); }

    // The bitmap's pixels through a DC, as the program reads them.
    std::vector<std::vector<COLORREF>> Pixels(HBITMAP bmp) {
        HGDIOBJ old = SelectObject(dc, bmp);
        std::vector<std::vector<COLORREF>> out(3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) out[y].push_back(GetPixel(dc, x, y));
        // The previous bitmap goes back before returning, because the caller deletes this one and
        // a bitmap still selected into a DC cannot be deleted.
        SelectObject(dc, old);
        return out;
    }
};

// True when every channel is 0 or 255, as in 0x00FFFF but not 0x808080 or 0x402010. Five or six
// bits can hold just those two values without rounding, so the comparison skips the rest for
// 16-bit files.
bool IsPure(std::uint32_t c) {
    for (int s = 0; s < 24; s += 8)
        if (((c >> s) & 0xFF) != 0 && ((c >> s) & 0xFF) != 0xFF) return false;
    return true;
}

// Loads every variant twice, as a DIB section and as an ordinary bitmap, and expects the same
// picture from both.
TEST_F(BmpVariants, DecodeToTheReferencePixels) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        std::string path = TempPath("variant.bmp");
        WriteFile(path, v.file);
        for (UINT flags : {UINT(LR_LOADFROMFILE | LR_CREATEDIBSECTION), UINT(LR_LOADFROMFILE)}) {
            HBITMAP bmp =
                static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, flags));
            ASSERT_NE(bmp, nullptr);
            BITMAP bm{};
            ASSERT_EQ(GetObject(bmp, sizeof bm, &bm), static_cast<int>(sizeof bm));
            EXPECT_EQ(bm.bmWidth, 5);
            EXPECT_EQ(bm.bmHeight, 3);
            // A DIB section keeps the depth of the file, while the ordinary bitmap is expected at
            // 32 bits whatever the file holds.
            EXPECT_EQ(bm.bmBitsPixel, (flags & LR_CREATEDIBSECTION) ? v.bpp : 32);
            auto px = Pixels(bmp);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x) {
                    std::uint32_t want = kColours[kIndexes[y][x]];
                    if (v.pureColours && !IsPure(want)) continue;
                    EXPECT_EQ(px[y][x], ToColorref(want)) << "at " << x << "," << y;
                }
            DeleteObject(bmp);
        }
    }
}

// Looks at the section's memory directly because a COLORREF from GetPixel carries no alpha. With a
// single row, the row order cannot affect which pixel comes first.
TEST(Bmp, V5AlphaIsKeptInTheTopByte) {
    const std::uint32_t masks[4] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    std::vector<std::vector<std::uint32_t>> rows = {{0x80FF0000, 0x00000000}};
    std::string path = TempPath("alpha.bmp");
    WriteFile(path, BmpFile(InfoHeader(124, 2, 1, 32, BI_BITFIELDS, 0, masks), {}, {},
                            PackRows(rows, 32, false)));
    HBITMAP bmp = static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                 LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(bmp, nullptr);
    DIBSECTION ds{};
    // The full DIBSECTION size comes back only for a DIB section, so this also confirms the kind
    // of bitmap made.
    ASSERT_EQ(GetObject(bmp, sizeof ds, &ds), static_cast<int>(sizeof ds));
    ASSERT_NE(ds.dsBm.bmBits, nullptr);
    // Find the row holding the first pixel, whatever the section's row order.
    const auto* bits = static_cast<const std::uint32_t*>(ds.dsBm.bmBits);
    EXPECT_EQ(bits[0], 0x80FF0000u);
    DeleteObject(bmp);
}

TEST(Bmp, RleCodesCannotMoveTheWritePositionOutside) {
    // A run longer than the row, a delta far outside, then more pixels: only the first row
    // (the bottom one) is written, and nothing outside the image.
    Bytes bits = {0xFF, 0x01, 0x00, 0x02, 0xFF, 0xFF, 0x05,
                  0x02, 0x00, 0x00, 0x03, 0x02, 0x00, 0x01};
    std::string path = TempPath("rle.bmp");
    WriteFile(path, BmpFile(InfoHeader(40, 5, 3, 8, BI_RLE8, 10), {}, Table(kColours), bits));
    HBITMAP bmp = static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                 LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(bmp, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    // The file's first row is the bottom one, y = 2, and the overlong run fills it with index 1.
    // The row above must still read as index 0; index 2, used by the codes after the delta, would
    // mean that they had landed there.
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(GetPixel(dc, x, 2), ToColorref(kColours[1]));
        EXPECT_EQ(GetPixel(dc, x, 1), ToColorref(kColours[0]));
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
}

TEST(Bmp, MalformedFilesGiveNoHandle) {
    Bytes pal = Table(kColours);
    Bytes good = PackRows(kIndexes, 8, false);
    Bytes truncated(good.begin(), good.end() - 1);
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"signature only", {'B', 'M'}},
        {"bits cut short", BmpFile(InfoHeader(40, 5, 3, 8, BI_RGB, 10), {}, pal, truncated)},
        {"zero width", BmpFile(InfoHeader(40, 0, 3, 8, BI_RGB, 10), {}, pal, good)},
        {"zero height", BmpFile(InfoHeader(40, 5, 0, 8, BI_RGB, 10), {}, pal, good)},
        {"wider than the surface limit",
         BmpFile(InfoHeader(40, kMaxSurfaceSide + 1, 1, 8, BI_RGB, 10), {}, pal, good)},
        {"over the surface byte limit",
         BmpFile(InfoHeader(40, 16000, 16000, 32, BI_RGB), {}, {}, good)},
        {"7 bits per pixel", BmpFile(InfoHeader(40, 5, 3, 7, BI_RGB, 10), {}, pal, good)},
        {"RLE8 at 4 bits", BmpFile(InfoHeader(40, 5, 3, 4, BI_RLE8, 10), {}, pal, good)},
        {"top-down RLE", BmpFile(InfoHeader(40, 5, -3, 8, BI_RLE8, 10), {}, pal, Rle8Bits())},
        {"unknown header size", BmpFile(InfoHeader(40, 5, 3, 8, BI_RGB, 10), {}, pal, good)},
        {"colour count past the limit",
         BmpFile(InfoHeader(40, 5, 3, 8, BI_RGB, 0x7FFFFFFF), {}, pal, good)},
        {"bits offset past the end",
         [&] {
             Bytes f = BmpFile(InfoHeader(40, 5, 3, 8, BI_RGB, 10), {}, pal, good);
             f[10] = 0xFF;
             f[11] = 0xFF;
             f[12] = 0xFF;
             f[13] = 0x7F;
             return f;
         }()},
        // A few bytes of codes would cost a decode of 56 M pixels.
        {"RLE8 far larger than its codes",
         BmpFile(InfoHeader(40, 8457, 6656, 8, BI_RLE8, 10), {}, pal, Rle8Bits())},
    };
    cases[10].file[14] = 20;  // header size 20
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = TempPath("bad.bmp");
        WriteFile(path, c.file);
        for (UINT flags : {UINT(LR_LOADFROMFILE | LR_CREATEDIBSECTION), UINT(LR_LOADFROMFILE)})
            EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, flags), nullptr);
    }
}

TEST(Bmp, LargeRleImagesWhoseCodesPaintThemDecode) {
    // 4096 x 2048, past the pixels any file may declare, every row painted with full runs.
    const int cx = 4096, cy = 2048;
    Bytes bits;
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; x += 255) {
            bits.push_back(static_cast<std::uint8_t>(std::min(255, cx - x)));
            bits.push_back(y == cy - 1 ? 1 : 2);  // the top row in the second colour
        }
        bits.insert(bits.end(), {0x00, 0x00});
    }
    bits.insert(bits.end(), {0x00, 0x01});
    std::string path = TempPath("large-rle.bmp");
    WriteFile(path, BmpFile(InfoHeader(40, cx, cy, 8, BI_RLE8, 10), {}, Table(kColours), bits));
    HBITMAP bmp = static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                 LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    ASSERT_NE(bmp, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_EQ(GetPixel(dc, cx - 1, 0), ToColorref(kColours[1]));
    EXPECT_EQ(GetPixel(dc, cx - 1, cy - 1), ToColorref(kColours[2]));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
}

// Indexes 0 and 1 in the same row show that the short table is still used for valid entries.
TEST(Bmp, PaletteIndexesPastTheTableReadAsBlack) {
    // Two colours in the table, index 7 used: black, not memory after the table.
    std::vector<std::vector<std::uint32_t>> rows = {{0, 1, 7}};
    std::string path = TempPath("short-table.bmp");
    WriteFile(path, BmpFile(InfoHeader(40, 3, 1, 8, BI_RGB, 2), {}, Table({0xFF0000, 0x00FF00}),
                            PackRows(rows, 8, false)));
    HBITMAP bmp =
        static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bmp, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
}

// Stretching 2 x 1 to 4 x 2 turns each source pixel into a 2 x 2 block, so columns 0 and 1 are red
// and 2 and 3 white. The pixels checked lie on both sides of that boundary. A requested size of 0
// x 0 leaves the size to the file.
TEST(Bmp, RequestedSizesStretchAndMonochromeConverts) {
    std::string path = TempPath("two.bmp");
    WriteFile(path, BmpFile(InfoHeader(40, 2, 1, 24, BI_RGB), {}, {},
                            PackRows({{0xFF0000, 0xFFFFFF}}, 24, false)));
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP big =
        static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 4, 2, LR_LOADFROMFILE));
    ASSERT_NE(big, nullptr);
    BITMAP bm{};
    GetObject(big, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 2);
    HGDIOBJ old = SelectObject(dc, big);
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(255, 255, 255));
    // The DC is used again for the monochrome bitmap, so the stretched one is taken out before it
    // is deleted.
    SelectObject(dc, old);
    DeleteObject(big);
    HBITMAP mono = static_cast<HBITMAP>(
        LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_MONOCHROME));
    ASSERT_NE(mono, nullptr);
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    old = SelectObject(dc, mono);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));  // red is dark
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteObject(mono);
    DeleteDC(dc);
}

// A missing path, a directory and a named pipe must each give a null handle.
TEST(Bmp, FilesThatAreNotRegularFilesDoNotLoad) {
    EXPECT_EQ(LoadImage(nullptr, "/nonexistent/x.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE),
              nullptr);
    EXPECT_EQ(LoadImage(nullptr, "/tmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    std::string fifo = TempPath("pipe.bmp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Must return at once instead of waiting for a writer.
    EXPECT_EQ(LoadImage(nullptr, fifo.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    // A pipe left behind would make mkfifo fail if a later run used the same path.
    unlink(fifo.c_str());
}

}  // namespace
}  // namespace ombrex::test
