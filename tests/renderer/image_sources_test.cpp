// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <ombrex/platform/base/handle_table.h>
#include <ombrex/win32.h>
#include "tests/renderer/image_fixture.h"

using namespace image_test;
using namespace image_ids;

namespace {

// Each call parses into a new ImageSpec, so a property left out shows its default and nothing
// carries over from an earlier string.
ImageSpec Read(ImageRenderer& r, const std::string& sProps) {
    ImageSpec spec;
    r.ReadImageSpec(sProps, &spec);
    return spec;
}

}  // namespace

TEST_F(ImageTagTest, SpecReadsNumbersSizesAndNames) {
    ImageSpec s = Read(r,
                       "idres=0x81 iddll=7 index=3 cx=16 cy=8 speed=2 file=\"a b.bmp\" "
                       "srcdll=lib.bundle unknown=5");
    // 0x81 is 8 x 16 + 1 = 129: hexadecimal numbers are read as well as decimal ones. The unknown
    // property at the end disturbs none of the values before it.
    EXPECT_EQ(s.nIdRes, 129);
    EXPECT_EQ(s.nIdDll, 7);
    EXPECT_EQ(s.nIndex, 3);
    EXPECT_EQ(s.nCx, 16);
    EXPECT_EQ(s.nCy, 8);
    EXPECT_EQ(s.nSpeed, 2);
    EXPECT_EQ(s.sFile, "a b.bmp");
    EXPECT_EQ(s.sSrcDll, "lib.bundle");

    s = Read(r, "width=50%");
    EXPECT_EQ(s.nWidth, 50);
    EXPECT_EQ(s.bPercentWidth, 1);
    // A percentage is taken of the width held so far, which starts at 100: the first 50% gives 50,
    // the second gives half of that, 25.
    EXPECT_EQ(Read(r, "width=50% width=50%").nWidth, 25);
    // A plain number replaces the width, and each side has its own percent flag, so the two forms
    // can be mixed.
    s = Read(r, "width=40 height=30%");
    EXPECT_EQ(s.nWidth, 40);
    EXPECT_EQ(s.bPercentWidth, 0);
    EXPECT_EQ(s.nHeight, 30);
    EXPECT_EQ(s.bPercentHeight, 1);

    s = Read(r, "mask=0x00FF00");
    EXPECT_EQ(s.crMask, 0x00FF00u);
    EXPECT_EQ(s.bUseMask, 1);
    s = Read(r, "");
    // The mask colour has a default even without a mask property, so bUseMask, not the colour,
    // tells whether one was given.
    EXPECT_EQ(s.crMask, 0xFF00FFu);
    EXPECT_EQ(s.bUseMask, 0);
    EXPECT_EQ(s.nWidth, 100);

    // Handle numbers keep all 32 bits (generations live in the high bits).
    EXPECT_EQ(static_cast<std::uint32_t>(Read(r, "handle=0x80012345").hImage), 0x80012345u);
    EXPECT_EQ(Read(r, "handle=42").hImage, 42);
}

TEST_F(ImageTagTest, LookLettersAndTheirOrder) {
    // Reading style sets the hot style too, so a hotstyle keeps its own value only when it comes
    // after the style.
    ImageSpec s = Read(r, "style=s hotstyle=g");
    EXPECT_EQ(s.nStyle, 0x0200);
    EXPECT_EQ(s.nHotStyle, 0x0001);
    s = Read(r, "hotstyle=g style=s");
    EXPECT_EQ(s.nStyle, 0x0200);
    EXPECT_EQ(s.nHotStyle, 0x0200);

    // Expected flags under a soft shadow, a hard shadow and a shadow without offsets. "gs" is
    // 0x0001 for g plus 0x0200 (soft) or 0x0100 (hard) for s, and loses the s bit when both
    // offsets are 0. Capitals and unknown letters add nothing, and a repeated letter counts once.
    struct Case {
        const char* szText;
        int nSoft, nHard, nNoOffset;
    } cases[] = {
        {"gs", 0x0201, 0x0101, 0x0001},
        {"dl", 0x0006, 0x0006, 0x0006},
        {"", 0, 0, 0},
        {"xyzGS", 0, 0, 0},
        {"sss", 0x0200, 0x0100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szText);
        // GetImageStyle depends on the shadow set last, so each expectation needs its own
        // SetImageShadow call before it.
        r.SetImageShadow(4, 4, 50, 1, 7, 7);
        EXPECT_EQ(r.GetImageStyle(c.szText), c.nSoft);
        r.SetImageShadow(4, 4, 50, 0, 7, 7);
        EXPECT_EQ(r.GetImageStyle(c.szText), c.nHard);
        r.SetImageShadow(0, 0, 50, 1, 7, 7);
        EXPECT_EQ(r.GetImageStyle(c.szText), c.nNoOffset);
    }
}

TEST_F(ImageTagTest, ShadowGreyFromDarkness) {
    // The grey falls from 255 as the darkness rises: at 50 it is 255 x 50 / 100 = 127.5, rounded
    // up to 128.
    EXPECT_EQ(r.SetImageShadow(4, 4, 50, 1, 7, 7), 128);
    EXPECT_EQ(r.SetImageShadow(4, 4, 100, 1, 7, 7), 0);
    EXPECT_EQ(r.SetImageShadow(4, 4, 0, 1, 7, 7), 255);
    EXPECT_EQ(r.SetImageShadow(4, 4, 250, 1, 7, 7), 0);  // clamped to 100
}

TEST_F(ImageTagTest, LoadersTakeProgramFilesAndLibraries) {
    SIZE sz{};
    HBITMAP hbm = r.LoadBitmapResource(kBitmap64x32);
    r.GetEffectPainter().GetBitmapSize(hbm, &sz);
    EXPECT_EQ(sz.cx, 64);
    EXPECT_EQ(sz.cy, 32);
    DeleteObject(hbm);
    EXPECT_EQ(r.LoadBitmapResource(0), nullptr);
    hbm = r.LoadBitmapResource(0x10000 + kBitmap64x32);  // 16 bits of the number are used
    EXPECT_NE(hbm, nullptr);
    DeleteObject(hbm);
    EXPECT_EQ(r.LoadBitmapResource(999), nullptr);

    HICON hIcon = r.LoadIconResource(kIcon, 16, 16);
    r.GetEffectPainter().GetIconSize(hIcon, &sz);
    EXPECT_EQ(sz.cx, 16);
    DestroyIcon(hIcon);

    // A library is a bundle file opened as data, released after each image.
    const Bytes bundle = ProgramBundle();
    const std::string sLib = WriteTemp("lib.bundle", bundle);
    const std::size_t nLive = ombrex::base::LiveCount();
    hbm = r.LoadBitmapFromLibrary(kStrip, sLib);
    EXPECT_NE(hbm, nullptr);
    DeleteObject(hbm);
    hIcon = r.LoadIconFromLibrary(kIcon, 32, 32, sLib);
    EXPECT_NE(hIcon, nullptr);
    DestroyIcon(hIcon);
    EXPECT_EQ(ombrex::base::LiveCount(), nLive);
    EXPECT_EQ(r.LoadBitmapFromLibrary(kStrip, ""), nullptr);
    EXPECT_EQ(r.LoadBitmapFromLibrary(kStrip, "/bin/sh"), nullptr);  // not a bundle: never run
    EXPECT_EQ(r.LoadIconFromLibrary(kIcon, 32, 32, TempPath("missing.bundle")), nullptr);

    const std::string sBmp = WriteTemp("a.bmp", BmpFile(3, 2, Solid(3, 2, kRed)));
    hbm = r.LoadBitmapFile(sBmp);
    r.GetEffectPainter().GetBitmapSize(hbm, &sz);
    EXPECT_EQ(sz.cx, 3);
    DeleteObject(hbm);
    const std::string sIco = WriteTemp(
        "a.ico",
        IcoFile({{16, IconImage(16, 16, Solid(16, 16, kRed), [](int, int) { return true; })}}));
    hIcon = r.LoadIconFile(sIco, 16, 16);
    EXPECT_NE(hIcon, nullptr);
    DestroyIcon(hIcon);
    EXPECT_EQ(r.LoadIconFile(sBmp, 16, 16), nullptr);
}

TEST_F(ImageTagTest, BackgroundTilesAndItsSourceForms) {
    // 10 x 10 tiles over 25 x 15 at (5, 5): 3 columns by 2 rows, the last ones 5 wide and high.
    r.DrawBackgroundImage(hDC, 5, 5, 25, 15, "idres:202");
    // A tile's only red pixel is its top left corner, so counting red pixels counts the tiles
    // drawn, cut ones included.
    int nMarkers = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) nMarkers += At(x, y) == kRed;
    EXPECT_EQ(nMarkers, 6);
    // The last tile starts at 5 + 2 x 10 = 25 and 5 + 10 = 15. The area ends before x = 30 and y =
    // 20, so (29, 19) is its last pixel.
    EXPECT_EQ(At(25, 15), kRed);
    EXPECT_EQ(At(29, 19), kBlue);
    EXPECT_EQ(At(30, 19), kWhite);
    EXPECT_EQ(At(29, 20), kWhite);

    const std::string sFile = WriteTemp("back.bmp", BmpFile(2, 2, Solid(2, 2, kGreen)));
    r.DrawBackgroundImage(hDC, 100, 100, 7, 3, "file:" + sFile);
    // The 7-wide area ends before x = 107, in the middle of a 2-wide tile, which must be cut
    // there.
    EXPECT_EQ(At(106, 102), kGreen);
    EXPECT_EQ(At(107, 102), kWhite);

    // Names are case-sensitive; short sources, "iddll" and a disabled renderer draw nothing.
    for (const char* sz : {"IDRES:202", "id:20", "iddll:202", "idres 202", "frob:202"})
        r.DrawBackgroundImage(hDC, 200, 200, 20, 20, sz);
    // This source drew tiles above, so here only the disabled state can keep the area blank.
    r.SetEnabled(FALSE);
    r.DrawBackgroundImage(hDC, 200, 200, 20, 20, "idres:202");
    for (int y = 200; y < 220; ++y)
        for (int x = 200; x < 220; ++x) ASSERT_EQ(At(x, y), kWhite) << x << "," << y;
}

TEST_F(ImageTagTest, TinyBackgroundOverHugeAreaIsBounded) {
    const std::size_t nLive = ombrex::base::LiveCount();
    r.DrawBackgroundImage(hDC, -kMaxCoordinate, -kMaxCoordinate, 2 * kMaxCoordinate,
                          2 * kMaxCoordinate, "idres:202");
    r.passImages.Clear();  // as the pass's end does: the pass holds the bitmap until then
    EXPECT_EQ(ombrex::base::LiveCount(), nLive);
    // The pattern keeps its period from the area's origin: 2^24 + x is a multiple of 10 at
    // x = 4, 14, ...
    EXPECT_EQ(At(4, 4), kRed);
    EXPECT_EQ(At(5, 4), kBlue);
    EXPECT_EQ(At(394, 14), kRed);
}

TEST_F(ImageTagTest, TableBackgroundImage) {
    // A table without a background effect tiles its "background" image over its rectangle.
    MeasureDraw("<table background='idres:202' cellpadding=20><tr><td>x</td></tr></table>");
    ASSERT_FALSE(r.GetTables().empty());
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(5, 3), kBlue);
    // An effect paints instead of the image.
    Clear(0xFFFFFF);
    // The first table had a red marker at (10, 10), so the same point shows whether the image was
    // tiled here as well.
    MeasureDraw(
        "<table background='idres:202' bgeffect=solid bgcolor=white cellpadding=20><tr>"
        "<td>x</td></tr></table>");
    EXPECT_EQ(At(10, 10), kWhite);
}
