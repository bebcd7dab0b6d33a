// SPDX-License-Identifier: MIT
// Image lists cut from strips, with masks from a colour key.
#include <gtest/gtest.h>

#include "tests/gdi/icon_fixture.h"
#include "tests/gdi/raster_fixture.h"

namespace ombrex::test {
namespace {

// Builds image lists from 32-bit strips and checks the frames through icons taken from them, masks
// read back as text, and pixels drawn on a memory surface. Adding a strip cuts it into whole
// frames, turns the key colour into mask bits and returns the index of the first new image. The
// list must hold its own pixels, since strips are deleted while it is still in use. Icons, the
// bitmaps from GetIconInfo and the list are each released separately.
constexpr std::uint32_t kKey = 0x00FF00FF, kRed = 0x00FF0000, kGreen = 0x0000FF00,
                        kBlue = 0x000000FF;

// A 3 x 2 strip of frames 3 wide and 2 high (9 x 2), each frame a colour with its top-left
// pixel the key colour.
HBITMAP MakeStrip() {
    std::vector<std::uint32_t> px;
    // Bitmap32 takes whole rows, so each row runs through all three frames before the next begins.
    // The key pixels therefore land at indexes 0, 3 and 6.
    for (int y = 0; y < 2; ++y)
        for (int f = 0; f < 3; ++f)
            for (int x = 0; x < 3; ++x)
                px.push_back(x == 0 && y == 0 ? kKey : (f == 0 ? kRed : f == 1 ? kGreen : kBlue));
    return Bitmap32(9, 2, px);
}

TEST(ImageList, AddMaskedCutsTheStripAndMasksTheKeyColour) {
    HIMAGELIST list = ImageList_Create(3, 2, ILC_COLOR32 | ILC_MASK, 3, 1);
    ASSERT_NE(list, nullptr);
    HBITMAP strip = MakeStrip();
    // The key is a COLORREF, which stores red in the low byte, unlike the 0x00RRGGBB strip pixels.
    // Magenta has the same value in both orders.
    EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
    DeleteObject(strip);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 3);
    EXPECT_EQ(cy, 2);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        HICON icon = ImageList_GetIcon(list, i, ILD_NORMAL);
        ASSERT_NE(icon, nullptr);
        ICONINFO ii{};
        ASSERT_TRUE(GetIconInfo(icon, &ii));
        EXPECT_EQ(ReadMask(ii.hbmMask, 3, 2), "x.....");
        auto px = ReadArgb(ii.hbmColor, 3, 2);
        EXPECT_EQ(px[0], 0u);  // masked pixels are blackened
        EXPECT_EQ(px[1] & 0xFFFFFF, i == 0 ? kRed : i == 1 ? kGreen : kBlue);
        DeleteObject(ii.hbmMask);
        DeleteObject(ii.hbmColor);
        DestroyIcon(icon);
    }
    // Valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(ImageList_GetIcon(list, 3, ILD_NORMAL), nullptr);
    EXPECT_EQ(ImageList_GetIcon(list, -1, ILD_NORMAL), nullptr);
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
}

TEST(ImageList, IconsAndDrawingShowTheBackgroundThroughTheMask) {
    HIMAGELIST list = ImageList_Create(3, 2, ILC_COLOR32 | ILC_MASK, 3, 1);
    HBITMAP strip = MakeStrip();
    ImageList_AddMasked(list, strip, RGB(255, 0, 255));
    DeleteObject(strip);
    // Seven columns hold the icon at 0 to 2, a gap at 3 and the drawn image at 4 to 6. The gap
    // shows that drawing stays within the frame width, and the key pixels at (0,0) and (4,0) must
    // keep the fill colour.
    MemDc dc(7, 2);
    dc.Fill(RGB(1, 2, 3));
    HICON icon = ImageList_GetIcon(list, 2, ILD_NORMAL);
    ASSERT_TRUE(DrawIcon(dc.dc(), 0, 0, icon));
    ASSERT_TRUE(ImageList_Draw(list, 0, dc.dc(), 4, 0, ILD_NORMAL));
    EXPECT_EQ(GetPixel(dc.dc(), 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc.dc(), 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc.dc(), 3, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc.dc(), 4, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(dc.dc(), 5, 1), RGB(255, 0, 0));
    DestroyIcon(icon);
    ImageList_Destroy(list);
}

TEST(ImageList, PartialFramesAndDefaultKey) {
    // A strip 8 wide holds two whole frames of 3; CLR_DEFAULT keys on the top-left pixel.
    std::vector<std::uint32_t> px(8 * 2, kGreen);
    px[0] = kBlue;
    // Column 4 is column 1 of the second frame, which starts at column 3. Its mask is ".x....",
    // because the key comes from the top-left pixel of the whole strip, not of each frame. Columns
    // 6 and 7 do not make a whole frame and add no image.
    px[4] = kBlue;
    HBITMAP strip = Bitmap32(8, 2, px);
    // Created with an initial size of 1 and a growth step of 1, yet four images go in, so the list
    // has to grow.
    HIMAGELIST list = ImageList_Create(3, 2, ILC_COLOR32 | ILC_MASK, 1, 1);
    EXPECT_EQ(ImageList_AddMasked(list, strip, CLR_DEFAULT), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    HICON icon = ImageList_GetIcon(list, 1, ILD_NORMAL);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    EXPECT_EQ(ReadMask(ii.hbmMask, 3, 2), ".x....");
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
    DestroyIcon(icon);
    // Adding a second strip appends after the first.
    EXPECT_EQ(ImageList_AddMasked(list, strip, CLR_DEFAULT), 2);
    EXPECT_EQ(ImageList_GetImageCount(list), 4);
    ImageList_Destroy(list);
    DeleteObject(strip);
}

TEST(ImageList, BadArgumentsFail) {
    EXPECT_EQ(ImageList_Create(0, 16, ILC_COLOR32, 1, 1), nullptr);
    EXPECT_EQ(ImageList_Create(16, -1, ILC_COLOR32, 1, 1), nullptr);
    // One past the largest allowed side, so the size is refused although it is positive.
    EXPECT_EQ(ImageList_Create(kMaxSurfaceSide + 1, 16, ILC_COLOR32, 1, 1), nullptr);
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    HBITMAP narrow = Bitmap32(8, 16, std::vector<std::uint32_t>(8 * 16, kRed));
    EXPECT_EQ(ImageList_AddMasked(list, narrow, RGB(255, 0, 255)), -1);  // no whole frame
    DeleteObject(narrow);
    // The variable still holds the old handle number after DeleteObject, and that number must no
    // longer find a bitmap.
    EXPECT_EQ(ImageList_AddMasked(list, narrow, RGB(255, 0, 255)), -1);  // stale bitmap
    EXPECT_EQ(ImageList_AddMasked(nullptr, narrow, RGB(255, 0, 255)), -1);
    InitCommonControls();
    ImageList_Destroy(list);
}

}  // namespace
}  // namespace ombrex::test
