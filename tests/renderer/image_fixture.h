// SPDX-License-Identifier: MIT
// Images for the image tag tests, made in code: packed DIBs, BMP, ICO and PNG files, and a
// resource bundle installed as the program's resources, plus a renderer with the image
// operations opened up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/resources/bundle.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace image_test {

using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;  // 0xAARRGGBB, top row first

// Appends the low n bytes of v, lowest first, as the Windows image formats store numbers: Put(b,
// 40, 4) adds 28 00 00 00. n must not exceed 4, since a shift by 32 or more is undefined.
inline void Put(Bytes& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 32-bit bottom-up DIB: 40-byte header and pixel rows.
inline Bytes Dib(int w, int h, const Pixels& px) {
    Bytes b;
    Put(b, 40, 4);
    Put(b, static_cast<std::uint32_t>(w), 4);
    Put(b, static_cast<std::uint32_t>(h), 4);
    Put(b, 1, 2);
    Put(b, 32, 2);
    // The fields so far take 16 bytes, and six zero fields of 4 bytes complete the 40. Zero
    // compression means plain pixels, so the rows follow the header directly.
    for (int i = 0; i < 6; ++i) Put(b, 0, 4);
    // A positive height means that the bottom row is stored first, while px starts at the top.
    // Rows of 4-byte pixels need no padding.
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) Put(b, px[static_cast<size_t>(y) * w + x], 4);
    return b;
}

// Puts the 14-byte file header (2 + 4 + 4 + 4) before the DIB. The pixel offset is 14 + 40 = 54,
// which holds as long as Dib writes no palette.
inline Bytes BmpFile(int w, int h, const Pixels& px) {
    const Bytes dib = Dib(w, h, px);
    Bytes b{'B', 'M'};
    Put(b, static_cast<std::uint32_t>(14 + dib.size()), 4);
    Put(b, 0, 4);
    Put(b, 14 + 40, 4);
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

// An icon image as stored in ICO files and RT_ICON resources: a DIB of doubled height with
// 32-bit colours and a 1-bit AND mask (1 = transparent).
inline Bytes IconImage(int w, int h, const Pixels& px,
                       const std::function<bool(int, int)>& visible) {
    Bytes b;
    Put(b, 40, 4);
    Put(b, static_cast<std::uint32_t>(w), 4);
    Put(b, static_cast<std::uint32_t>(2 * h), 4);
    Put(b, 1, 2);
    Put(b, 32, 2);
    for (int i = 0; i < 6; ++i) Put(b, 0, 4);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) Put(b, px[static_cast<size_t>(y) * w + x], 4);
    // Mask rows are rounded up to whole 4-byte units: a width of 16 gives 47 / 32 * 4 = 4 bytes, a
    // width of 48 gives 79 / 32 * 4 = 8.
    const int nStride = (w + 31) / 32 * 4;
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(static_cast<size_t>(nStride), 0);
        // The leftmost pixel is the highest bit of its byte. A hidden pixel at x = 10 sets 0x80 >>
        // 2 = 0x20 in row[1].
        for (int x = 0; x < w; ++x)
            if (!visible(x, y)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// A square image for the icon directory. nSize must match the width and height given to IconImage,
// as nothing here compares them.
struct IconEntry {
    int nSize;
    Bytes image;
};

inline Bytes IcoFile(const std::vector<IconEntry>& entries) {
    Bytes b;
    Put(b, 0, 2);
    Put(b, 1, 2);
    Put(b, static_cast<std::uint32_t>(entries.size()), 2);
    // Image data begins after the 6-byte header and 16 bytes for each entry, so two entries put
    // the first image at 6 + 32 = 38.
    std::uint32_t nOffset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (const IconEntry& e : entries) {
        // Width and height have one byte each. A size of 256 becomes 0, which is how the format
        // writes 256.
        Put(b, static_cast<std::uint32_t>(e.nSize & 0xFF), 1);
        Put(b, static_cast<std::uint32_t>(e.nSize & 0xFF), 1);
        Put(b, 0, 2);
        Put(b, 1, 2);
        Put(b, 32, 2);
        Put(b, static_cast<std::uint32_t>(e.image.size()), 4);
        Put(b, nOffset, 4);
        // Each offset is the sum of the image sizes before it, so the loop below must append the
        // images in this same order.
        nOffset += static_cast<std::uint32_t>(e.image.size());
    }
    for (const IconEntry& e : entries) b.insert(b.end(), e.image.begin(), e.image.end());
    return b;
}

inline Pixels Solid(int w, int h, std::uint32_t v) {
    return Pixels(static_cast<size_t>(w) * h, v);
}

// Frames of a strip: frame i (row by row) is filled with colours[i].
inline Pixels Strip(int nCols, int nRows, int n, const std::vector<std::uint32_t>& colours) {
    // n is the side of a square frame in pixels. colours needs at least nCols * nRows values,
    // because the index below is not checked.
    Pixels px(static_cast<size_t>(nCols) * n * nRows * n);
    const int w = nCols * n;
    // Dividing by n turns a pixel into its frame: with 4 columns, 1 row and n = 16, the pixel (20,
    // 0) falls in frame 0 * 4 + 20 / 16 = 1.
    for (int y = 0; y < nRows * n; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * w + x] = colours[(y / n) * nCols + x / n];
    return px;
}

// Stores each image as its own RT_ICON resource (3) and then one RT_GROUP_ICON directory (14) that
// refers to them by id. Images take consecutive ids from nFirstImage, so two groups in one bundle
// need ranges that don't overlap.
inline void AddIconGroup(std::vector<ombrex::BundleEntry>& v, std::uint16_t nGroup,
                         std::uint16_t nFirstImage, const std::vector<IconEntry>& images) {
    std::vector<ombrex::IconGroupEntry> group;
    std::uint16_t nId = nFirstImage;
    for (const IconEntry& e : images) {
        // The directory entry and the resource below must carry the same id, so nId moves on only
        // in the second push.
        group.push_back({e.nSize, e.nSize, 32, static_cast<std::uint32_t>(e.image.size()), nId});
        v.push_back({3, nId++, e.image});
    }
    v.push_back({14, nGroup, ombrex::EncodeIconGroup(group)});
}

// The test name in the path keeps tests that use the same sName from overwriting each other's
// files. Outside a running test there is no name, and "x" stands in.
inline std::string TempPath(const std::string& sName) {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return testing::TempDir() + "ombrex_img_" + (info ? info->name() : "x") + "_" + sName;
}

inline std::string WriteTemp(const std::string& sName, const Bytes& b) {
    const std::string sPath = TempPath(sName);
    // Binary mode keeps 0x0A bytes in the image data from being changed on Windows. The stream is
    // closed when the function returns, so the caller gets the path of a finished file.
    std::ofstream out(sPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return sPath;
}

}  // namespace image_test

// The using declarations only widen access to inherited members. Behaviour stays that of
// CMarkupRenderer.
class ImageRenderer : public CMarkupRenderer {
public:
    using CMarkupRenderer::arrAnimations;
    using CMarkupRenderer::DrawBackgroundImage;
    using CMarkupRenderer::GetImageStyle;
    using CMarkupRenderer::hImageList;
    using CMarkupRenderer::LoadBitmapFile;
    using CMarkupRenderer::LoadBitmapFromLibrary;
    using CMarkupRenderer::LoadBitmapResource;
    using CMarkupRenderer::LoadIconFile;
    using CMarkupRenderer::LoadIconFromLibrary;
    using CMarkupRenderer::LoadIconResource;
    using CMarkupRenderer::nShadowOffsetX;
    using CMarkupRenderer::passImages;
    using CMarkupRenderer::ReadImageSpec;
};

// Resources installed for each test. Colours are 0x00RRGGBB pixels.
namespace image_ids {
constexpr int kBitmap64x32 = 200;  // left half red, right half blue
constexpr int kStrip = 201;        // 64 x 16: four 16 x 16 frames
constexpr int kTile = 202;         // 10 x 10 blue with a red top-left pixel
// The two sizes differ in colour, so a drawn pixel tells which image was picked.
constexpr int kIcon = 300;         // 32 x 32 green and 16 x 16 yellow images
constexpr int kAlphaIcon = 301;    // 32 x 32 white at alpha 0x80
// Red is in the high byte here but in the low byte of a COLORREF. Compare these with the result of
// At, not with GetPixel.
constexpr std::uint32_t kRed = 0x00FF0000, kBlue = 0x000000FF, kGreen = 0x0000FF00,
                        kYellow = 0x00FFFF00, kWhite = 0x00FFFFFF;
inline const std::vector<std::uint32_t> kFrameColours = {kRed, kGreen, kBlue, kYellow};
}  // namespace image_ids

// Gives each test its own renderer, a white surface and freshly installed program resources.
class ImageTagTest : public ::testing::Test {
protected:
    static constexpr int kSurface = 400;

    static image_test::Bytes ProgramBundle() {
        using namespace image_test;
        using namespace image_ids;
        std::vector<ombrex::BundleEntry> v;
        Pixels halves(64 * 32);
        // i % 64 is the column: i = 70 is column 6 of the second row and red, i = 40 is column 40
        // of the first and blue.
        for (int i = 0; i < 64 * 32; ++i) halves[i] = (i % 64) < 32 ? kRed : kBlue;
        v.push_back({2, kBitmap64x32, Dib(64, 32, halves)});
        v.push_back({2, kStrip, Dib(64, 16, Strip(4, 1, 16, kFrameColours))});
        Pixels tile = Solid(10, 10, kBlue);
        // The single red pixel marks the corner of each copy when the tile is repeated.
        tile[0] = kRed;
        v.push_back({2, kTile, Dib(10, 10, tile)});
        auto all = [](int, int) { return true; };
        // These two images take ids 1 and 2. The next group starts at 10, clear of them.
        AddIconGroup(v, kIcon, 1,
                     {{32, IconImage(32, 32, Solid(32, 32, kGreen), all)},
                      {16, IconImage(16, 16, Solid(16, 16, kYellow), all)}});
        AddIconGroup(v, kAlphaIcon, 10, {{32, IconImage(32, 32, Solid(32, 32, 0x80FFFFFF), all)}});
        return *ombrex::ResourceBundle::Write(std::move(v));
    }

    void SetUp() override {
        const image_test::Bytes b = ProgramBundle();
        ASSERT_TRUE(ombrex::UseResourceBundleBytes(b.data(), b.size()));
        hDC = CreateCompatibleDC(nullptr);
        hBitmap = CreateCompatibleBitmap(hDC, kSurface, kSurface);
        hOld = SelectObject(hDC, hBitmap);
        Clear(0xFFFFFF);
        r.SetStyle("body", "font-size:16px; color:black; font-family:Verdana");
    }
    void TearDown() override {
        SelectObject(hDC, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
        ombrex::ResetProgramResources();
    }

    // Takes a COLORREF, unlike the values At returns: after Clear(0x0000FF) the surface is red and
    // At gives 0xFF0000.
    void Clear(COLORREF cr) {
        RECT rc{0, 0, kSurface, kSurface};
        HBRUSH hBrush = CreateSolidBrush(cr);
        FillRect(hDC, &rc, hBrush);
        DeleteObject(hBrush);
    }
    // With nWidth 0 the drawing rectangle is the full surface; otherwise it is as wide as the
    // limit used for measuring. nMaxWidth is set on each call, so an earlier width does not carry
    // over. The size returned is the measured one.
    SIZE MeasureDraw(const std::string& sMarkup, int nWidth = 0) {
        r.nMaxWidth = nWidth;
        SIZE sz{};
        r.Measure(hDC, sMarkup.c_str(), &sz);
        const RECT rc{0, 0, nWidth ? nWidth : kSurface, kSurface};
        r.Draw(hDC, &rc);
        return sz;
    }
    // A drawing pass without measuring, as hover changes and animation ticks repaint.
    void DrawAgain() {
        // Needs an earlier MeasureDraw, since no markup is passed. The rectangle is the full
        // surface even if that call used a narrower width.
        const RECT rc{0, 0, kSurface, kSurface};
        r.Draw(hDC, &rc);
    }
    // The hot areas of the markup drawn inside a link: one per placed image.
    std::vector<RECT> Boxes(const std::string& sImages, int nWidth = 0) {
        MeasureDraw("<a href=x>" + sImages + "</a>", nWidth);
        std::vector<RECT> v;
        for (const LinkArea& a : r.GetLinkAreas()) v.push_back(a.rcArea);
        return v;
    }
    // The pixel as 0x00RRGGBB.
    std::uint32_t At(int x, int y) const {
        // GetPixel gives 0x00BBGGRR, so red and blue trade places: 0x000000FF comes back as
        // 0x00FF0000, which equals kRed.
        const COLORREF cr = GetPixel(hDC, x, y);
        return (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
    }

    ImageRenderer r;
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
};
