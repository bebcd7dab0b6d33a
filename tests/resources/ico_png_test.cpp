// SPDX-License-Identifier: MIT
// ICO files: which entry is chosen, stretching, masks and alpha; PNG files as bitmaps and icons.
#include <gtest/gtest.h>

#include <cstring>

#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>
#include "tests/resources/test_images.h"

namespace ombrex::test {
namespace {

// Writes small ICO and PNG files with known pixels, loads them through LoadImage and compares the
// pixels that come back. Inspect turns an icon handle into this plain record, using Read for both
// of its bitmaps, so tests can compare whole vectors. Pixels are listed top row first, and the top
// byte holds alpha. Broken files must give a null handle, while a single bad entry in an ICO file
// only removes that entry from the choice.
struct IconPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> colour;  // 0xAARRGGBB
    std::vector<std::uint32_t> mask;    // 0 or 0xFFFFFF
};

std::vector<std::uint32_t> Read(HBITMAP bmp, int w, int h) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    // The negative height asks for the top row first. At 32 bits per pixel rows need no padding,
    // so w * h values hold the image exactly.
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h));
    GetDIBits(nullptr, bmp, 0, static_cast<UINT>(h), out.data(), &bmi, DIB_RGB_COLORS);
    return out;
}

// Returns an empty record of size 0 when the handle is bad. It frees the two bitmaps GetIconInfo
// created but not the icon, which stays the caller's to destroy.
IconPixels Inspect(HICON icon) {
    IconPixels p;
    ICONINFO ii{};
    if (!GetIconInfo(icon, &ii)) return p;
    BITMAP bm{};
    GetObject(ii.hbmColor, sizeof bm, &bm);
    p.width = bm.bmWidth;
    p.height = bm.bmHeight;
    p.colour = Read(ii.hbmColor, p.width, p.height);
    p.mask = Read(ii.hbmMask, p.width, p.height);
    // The top byte of a mask pixel carries no meaning here, so it is cleared before masks are
    // compared with 0 or 0xFFFFFF.
    for (auto& v : p.mask) v &= 0xFFFFFF;
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    return p;
}

// The top byte is passed on as given, so callers pick the alpha too: 0x00FF0000 is red with alpha
// 0.
std::vector<std::uint32_t> Solid(int w, int h, std::uint32_t argb) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), argb);
}

// Four entries told apart by colour: 16 (8-bit look, red), 32 at 4 bits (green), 32 at 32 bits
// (blue, with alpha), 48 (white).
Bytes FourEntryIco() {
    return IcoFile({
        {16, 16, 32, IconImage32(16, 16, Solid(16, 16, 0x00FF0000), {})},
        {32, 32, 4, IconImage4(32, 32, 0x00FF00)},
        {32, 32, 32, IconImage32(32, 32, Solid(32, 32, 0xC00000FF), {})},
        {48, 48, 32, IconImage32(48, 48, Solid(48, 48, 0x00FFFFFF), {})},
    });
}

TEST(IcoFile, TheNearestSizeWinsThenTheDeepestEntry) {
    std::string path = TempPath("four.ico");
    WriteFile(path, FourEntryIco());
    // Nearness is the difference in size: for 20, the 16 entry is 4 away and the 32 entry 12. For
    // 24 both are 8 away, and the tie goes to the larger. Whatever entry is chosen, the icon comes
    // out at the size asked for.
    struct Case {
        int ask;
        int size;           // of the icon obtained
        std::uint32_t rgb;  // colour of the entry chosen
    } cases[] = {
        {32, 32, 0x0000FF},  // two 32s: the 32-bit one
        {16, 16, 0xFF0000}, {48, 48, 0xFFFFFF},
        {20, 20, 0xFF0000},  // 16 is nearest: stretched to 20
        {24, 24, 0x0000FF},  // 16 and 32 are as near: the larger wins
        {40, 40, 0xFFFFFF},  // 32 and 48 as near: 48
        {64, 64, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ask);
        HICON icon = static_cast<HICON>(
            LoadImage(nullptr, path.c_str(), IMAGE_ICON, c.ask, c.ask, LR_LOADFROMFILE));
        ASSERT_NE(icon, nullptr);
        IconPixels p = Inspect(icon);
        EXPECT_EQ(p.width, c.size);
        EXPECT_EQ(p.height, c.size);
        // Each entry has a single colour, so one pixel identifies it. For a 32 pixel icon the
        // index is 512, the start of row 16. Alpha is masked off because it differs between
        // entries.
        EXPECT_EQ(p.colour[static_cast<std::size_t>(p.width * p.height / 2)] & 0xFFFFFF, c.rgb);
        DestroyIcon(icon);
    }
    // Size 0 asks for the first entry's own size; LR_DEFAULTSIZE for the system icon size.
    HICON natural =
        static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    EXPECT_EQ(Inspect(natural).width, 16);
    DestroyIcon(natural);
    HICON sys = static_cast<HICON>(
        LoadImage(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    EXPECT_EQ(Inspect(sys).width, GetSystemMetrics(SM_CXICON));
    DestroyIcon(sys);
}

TEST(IcoFile, MasksAndAlphaComeThrough) {
    // 2 x 2: an AND mask with one transparent pixel, no alpha.
    std::vector<std::uint32_t> px = {0x00000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    std::string path = TempPath("mask.ico");
    // The last list is the AND mask, where 1 marks a transparent pixel: here the top left one,
    // which reads back as 0xFFFFFF.
    WriteFile(path, IcoFile({{2, 2, 32, IconImage32(2, 2, px, {1, 0, 0, 0})}}));
    HICON icon =
        static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 2, 2, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);
    IconPixels p = Inspect(icon);
    EXPECT_EQ(p.mask, (std::vector<std::uint32_t>{0xFFFFFF, 0, 0, 0}));
    EXPECT_EQ(p.colour[1], 0x00FF0000u);
    EXPECT_EQ(p.colour[2], 0x0000FF00u);  // rows come out top first
    DestroyIcon(icon);

    // 32-bit entry with alpha and no AND mask at all: the mask follows the alpha.
    std::vector<std::uint32_t> alpha = {0x00000000, 0xFFFF0000, 0x80FF0000, 0x00FF0000};
    // The final false leaves the AND mask out of the image data altogether.
    WriteFile(path, IcoFile({{2, 2, 32, IconImage32(2, 2, alpha, {}, false)}}));
    icon = static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 2, 2, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);
    p = Inspect(icon);
    EXPECT_EQ(p.colour, alpha);
    // Only alpha 0 counts as transparent. The half transparent pixel 0x80FF0000 has mask 0, while
    // 0x00FF0000 is masked although it has a colour.
    EXPECT_EQ(p.mask, (std::vector<std::uint32_t>{0xFFFFFF, 0, 0, 0xFFFFFF}));
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bg = CreateCompatibleBitmap(dc, 2, 2);
    HGDIOBJ old = SelectObject(dc, bg);
    RECT rc{0, 0, 2, 2};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &rc, blue);
    DrawIcon(dc, 0, 0, icon);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 0));
    // Alpha 0x80 is 128 of 255, so red over blue gives 255 * 128 / 255 = 128 red and 255 * 127 /
    // 255 = 127 blue. The tolerance of 1 allows for rounding.
    COLORREF half = GetPixel(dc, 0, 1);
    EXPECT_NEAR(GetRValue(half), 128, 1);
    EXPECT_NEAR(GetBValue(half), 127, 1);
    // The bitmap has to leave the device context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(blue);
    DeleteObject(bg);
    DeleteDC(dc);
    DestroyIcon(icon);
}

TEST(IcoFile, PngCompressedEntriesAndPngFilesAsIcons) {
    std::vector<std::uint32_t> px = {0xFF112233, 0x00000000, 0x80445566, 0xFFFFFFFF};
    Bytes png = Png(2, 2, px);
    std::string ico = TempPath("png.ico"), file = TempPath("icon.png");
    WriteFile(ico, IcoFile({{2, 2, 32, png}}));
    WriteFile(file, png);
    // The same PNG bytes are loaded once inside an ICO file and once as a bare file, and both must
    // give identical pixels and mask.
    for (const std::string& path : {ico, file}) {
        SCOPED_TRACE(path);
        HICON icon =
            static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
        ASSERT_NE(icon, nullptr);
        IconPixels p = Inspect(icon);
        EXPECT_EQ(p.colour, px);
        EXPECT_EQ(p.mask, (std::vector<std::uint32_t>{0, 0xFFFFFF, 0, 0}));
        DestroyIcon(icon);
    }
}

TEST(IcoFile, MalformedFilesGiveNoHandle) {
    Bytes good = FourEntryIco();
    // Changes one byte in a copy. In the 6-byte header the type starts at byte 2 and the count at
    // byte 4, low byte first. Setting byte 5 to 0x40 makes the count 0x4004 = 16388, whose
    // directory alone would run past the end.
    auto with = [&](std::size_t at, std::uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"header only", Bytes(good.begin(), good.begin() + 6)},
        {"directory cut short", Bytes(good.begin(), good.begin() + 30)},
        {"no entries", with(4, 0)},
        {"wrong type", with(2, 7)},
        {"entries past the end", with(5, 0x40)},
        {"image offsets past the end",
         [&] {
             Bytes b = good;
             // Directory entries take 16 bytes each, and the last four hold the image offset.
             // Raising its highest byte to 0x7F moves the offset far beyond the file.
             for (int e = 0; e < 4; ++e) b[6 + 16 * e + 15] = 0x7F;
             return b;
         }()},
        {"a bitmap", BmpFile(InfoHeader(40, 1, 1, 24, BI_RGB), {}, {}, {0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = TempPath("bad.ico");
        WriteFile(path, c.file);
        EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE), nullptr);
    }
    // One broken entry among good ones is passed over.
    Bytes b = good;
    b[6 + 16 * 2 + 15] = 0x7F;  // the 32-bit 32 x 32 entry
    std::string path = TempPath("one-bad.ico");
    WriteFile(path, b);
    HICON icon =
        static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);
    // Green shows that the choice fell back to the 4-bit entry of the same size and not to another
    // size.
    EXPECT_EQ(Inspect(icon).colour[512] & 0xFFFFFF, 0x00FF00u);
    DestroyIcon(icon);
}

TEST(PngFile, BitmapsKeepAlphaInTheTopByte) {
    std::vector<std::uint32_t> px = {0x80FF0000, 0xFF00FF00, 0x00000000, 0x400000FF};
    std::string path = TempPath("alpha.png");
    WriteFile(path, Png(2, 2, px));
    // Both ways of loading, with and without a DIB section, must give the same 32-bit pixels.
    for (UINT flags :
         {UINT(LR_LOADFROMFILE), UINT(LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE)}) {
        HBITMAP bmp =
            static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, flags));
        ASSERT_NE(bmp, nullptr);
        BITMAP bm{};
        GetObject(bmp, sizeof bm, &bm);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        // Colours come back as stored, not multiplied by alpha: 0x80FF0000 keeps its full red.
        EXPECT_EQ(Read(bmp, 2, 2), px);
        DeleteObject(bmp);
    }
}

TEST(PngFile, ImagesWithoutAlphaReadAsOpaqueBitmaps) {
    // Alpha 0 everywhere, as a BMP reads, so mask colours still match.
    std::string path = TempPath("rgb.png");
    // The final false writes the PNG without an alpha channel, so the 0xFF top bytes given here do
    // not reach the file.
    WriteFile(path, Png(2, 1, {0xFFFF00FF, 0xFF123456}, false));
    HBITMAP bmp =
        static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(Read(bmp, 2, 1), (std::vector<std::uint32_t>{0x00FF00FF, 0x00123456}));
    DeleteObject(bmp);
}

TEST(PngFile, BrokenPngsGiveNoHandle) {
    Bytes png = Png(4, 4, Solid(4, 4, 0xFF00FF00));
    Bytes cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    Bytes bad = png;
    // Chunk data starts right after the four-letter tag, so i + 6 is its third byte, past the
    // two-byte zlib header. The loop bound keeps both the comparison and the write inside the
    // buffer.
    for (std::size_t i = 0; i + 6 < bad.size(); ++i)
        if (std::memcmp(&bad[i], "IDAT", 4) == 0) bad[i + 6] ^= 0xFF;  // the compressed data
    // A header claiming a size past the surface limit.
    Bytes huge = png;
    // The width is stored in bytes 16 to 19, highest byte first. The last two still hold 4, so the
    // header now claims 65536 + 4 = 65540 pixels.
    huge[16] = 0x00;
    huge[17] = 0x01;  // width 65536 + ...
    // Each file is tried both as a bitmap and as an icon, since neither way may return a partly
    // decoded image.
    for (const Bytes* b : {&cut, &bad, &huge}) {
        SCOPED_TRACE(b == &cut ? "cut" : b == &bad ? "damaged" : "huge");
        std::string path = TempPath("bad.png");
        WriteFile(path, *b);
        EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
        EXPECT_EQ(LoadImage(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    }
}

}  // namespace
}  // namespace ombrex::test
