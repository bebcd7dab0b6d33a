// SPDX-License-Identifier: MIT
// Regions: combination, offsets, boxes, hit tests; clip regions, viewport origins and fills.
#include <gtest/gtest.h>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>
#include "tests/gdi/raster_fixture.h"

using ombrex::test::MemDc;
using ombrex::test::Pic;

namespace {

// The region as a picture over [0, w) x [0, h).
std::string Draw(HRGN rgn, int w, int h) {
    std::string s;
    // The trailing newline on each row, the last included, matches the picture literals and Pic(),
    // so results compare as whole strings.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) s += PtInRegion(rgn, x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

}  // namespace

// Operand a covers [0,4) x [0,4) and b covers [2,6) x [2,5), so their overlap is the 2 x 2 square
// at (2,2). The 6 x 5 pictures span the union of both. RGN_COPY takes a alone and ignores b.
TEST(Regions, CombineModes) {
    struct Case {
        int mode;
        int complexity;
        const char* pic;
    } cases[] = {
        {RGN_AND, SIMPLEREGION, "......\n......\n..##..\n..##..\n......\n"},
        {RGN_OR, COMPLEXREGION, "####..\n####..\n######\n######\n..####\n"},
        {RGN_XOR, COMPLEXREGION, "####..\n####..\n##..##\n##..##\n..####\n"},
        {RGN_DIFF, COMPLEXREGION, "####..\n####..\n##....\n##....\n......\n"},
        {RGN_COPY, SIMPLEREGION, "####..\n####..\n####..\n####..\n......\n"},
    };
    HRGN a = CreateRectRgn(0, 0, 4, 4);
    HRGN b = CreateRectRgn(2, 2, 6, 5);
    for (const Case& c : cases) {
        // CombineRgn writes into an existing region and does not create one, so an empty region is
        // made first for the result.
        HRGN d = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.complexity) << c.mode;
        EXPECT_EQ(Draw(d, 6, 5), c.pic) << c.mode;
        DeleteObject(d);
    }
    // The destination may be one of the operands.
    EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), SIMPLEREGION);
    RECT box;
    EXPECT_EQ(GetRgnBox(a, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.bottom, 4);
    EXPECT_EQ(CombineRgn(a, a, b, RGN_DIFF), NULLREGION);
    // 99 is no combine mode, so the call must report ERROR instead of a complexity.
    EXPECT_EQ(CombineRgn(a, a, b, 99), ERROR);
    DeleteObject(a);
    DeleteObject(b);
}

// Both regions are 20 x 10 with 8 x 8 corner ellipses and differ only in position. EqualRgn
// compares position as well as shape, so they become equal only after r moves by (5,7).
TEST(Regions, OffsetBoxHitTestsAndEquality) {
    HRGN r = CreateRoundRectRgn(0, 0, 20, 10, 8, 8);
    HRGN s = CreateRoundRectRgn(5, 7, 25, 17, 8, 8);
    EXPECT_FALSE(EqualRgn(r, s));
    EXPECT_EQ(OffsetRgn(r, 5, 7), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(r, s));
    RECT box;
    EXPECT_EQ(GetRgnBox(r, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 7);
    EXPECT_EQ(box.right, 25);
    EXPECT_EQ(box.bottom, 17);
    EXPECT_FALSE(PtInRegion(r, 5, 7));  // a rounded corner
    EXPECT_TRUE(PtInRegion(r, 15, 12));
    EXPECT_FALSE(PtInRegion(r, 25, 12));  // right edge is outside
    // The first rectangle reaches column 5 and row 12, a pixel on the straight part of the left
    // side. The second ends before column 5 and row 7, where the region's box begins, so it shares
    // no pixel with it.
    RECT in{0, 0, 6, 13}, out{0, 0, 5, 7};
    EXPECT_TRUE(RectInRegion(r, &in));
    EXPECT_FALSE(RectInRegion(r, &out));
    // The swapped corners are sorted into [1,4) x [1,4), which makes (1,1) the first pixel inside.
    EXPECT_TRUE(SetRectRgn(r, 4, 4, 1, 1));  // normalised
    EXPECT_TRUE(PtInRegion(r, 1, 1));
    EXPECT_EQ(GetRgnBox(CreateRectRgn(3, 3, 3, 9), &box), NULLREGION);
    DeleteObject(r);
    DeleteObject(s);
}

TEST(Regions, FrameRgnOfWidthAndHeight) {
    MemDc m(8, 7);
    m.Fill(RGB(255, 255, 255));
    HRGN r = CreateRectRgn(1, 1, 7, 6);
    HBRUSH ink = CreateSolidBrush(0);
    // The frame lies inside the region: 2 is the thickness of the vertical sides (columns 1-2 and
    // 5-6) and 1 that of the top and bottom (rows 1 and 5).
    FrameRgn(m.dc(), r, ink, 2, 1);
    EXPECT_EQ(m.Dump(0), Pic({"........", ".######.", ".##..##.", ".##..##.", ".##..##.",
                              ".######.", "........"}));
    DeleteObject(ink);
    DeleteObject(r);
}

TEST(Clip, SelectClipRgnTakesACopyAndNullRemovesIt) {
    MemDc m(6, 4);
    m.Fill(RGB(255, 255, 255));
    HRGN r = CreateRectRgn(1, 1, 3, 3);
    EXPECT_EQ(SelectClipRgn(m.dc(), r), SIMPLEREGION);
    SetRectRgn(r, 0, 0, 6, 4);  // changing it afterwards does not change the clip
    DeleteObject(r);
    HBRUSH ink = CreateSolidBrush(0);
    // The rectangle reaches far past the bitmap on all sides, so only the clip can shape the
    // result.
    RECT all{-100, -100, 100, 100};
    FillRect(m.dc(), &all, ink);
    EXPECT_EQ(m.Dump(0), Pic({"......", ".##...", ".##...", "......"}));
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn answers 1 when a clip region is selected and 0 when there is none. It copies into
    // a region that must already exist, hence the empty one above.
    EXPECT_EQ(GetClipRgn(m.dc(), got), 1);
    RECT box;
    GetRgnBox(got, &box);
    EXPECT_EQ(box.right, 3);
    // Without a clip the drawable area is the whole bitmap, one rectangle, so the result is
    // SIMPLEREGION. The next fill then reaches all 6 * 4 = 24 pixels.
    EXPECT_EQ(SelectClipRgn(m.dc(), nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(m.dc(), got), 0);
    FillRect(m.dc(), &all, ink);
    EXPECT_EQ(m.Count(0), 24);
    DeleteObject(got);
    DeleteObject(ink);
}

TEST(Clip, IntersectExcludeAndClipBoxWithViewportOrigin) {
    MemDc m(10, 6);
    m.Fill(RGB(255, 255, 255));
    SetViewportOrgEx(m.dc(), 2, 1, nullptr);
    // Logical rectangles move with the origin; the selected clip stays in device pixels.
    EXPECT_EQ(IntersectClipRect(m.dc(), 0, 0, 6, 4), SIMPLEREGION);
    // With the origin at (2,1), the clip is device (2,1)-(8,5) and the hole is device (4,2)-(6,4).
    // GetClipBox converts back to logical units, so the box reads (0,0)-(6,4).
    EXPECT_EQ(ExcludeClipRect(m.dc(), 2, 1, 4, 3), COMPLEXREGION);
    RECT box;
    EXPECT_EQ(GetClipBox(m.dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(box.bottom, 4);
    HBRUSH ink = CreateSolidBrush(0);
    RECT all{-50, -50, 50, 50};
    FillRect(m.dc(), &all, ink);
    // Dump reads through GetPixel, which takes logical coordinates, so the origin has to be reset
    // first. The clip goes too: a pixel outside it reads as CLR_INVALID and would show as '.',
    // hiding stray ink.
    SetViewportOrgEx(m.dc(), 0, 0, nullptr);
    SelectClipRgn(m.dc(), nullptr);
    EXPECT_EQ(m.Dump(0), Pic({"..........", "..######..", "..##..##..", "..##..##..", "..######..",
                              ".........."}));
    // Region fills take logical coordinates too.
    m.Fill(RGB(255, 255, 255));
    SetViewportOrgEx(m.dc(), 2, 1, nullptr);
    HRGN r = CreateRectRgn(0, 0, 1, 1);
    FillRgn(m.dc(), r, ink);
    EXPECT_EQ(GetPixel(m.dc(), 0, 0), RGB(0, 0, 0));  // logical (0,0) is device (2,1)
    SetViewportOrgEx(m.dc(), 0, 0, nullptr);
    EXPECT_EQ(GetPixel(m.dc(), 2, 1), RGB(0, 0, 0));
    EXPECT_EQ(m.Count(0), 1);
    DeleteObject(r);
    DeleteObject(ink);
}

TEST(Clip, ExtSelectClipRgnModesAndSelectObjectOfARegion) {
    MemDc m(8, 2);
    m.Fill(RGB(255, 255, 255));
    HRGN a = CreateRectRgn(0, 0, 4, 2), b = CreateRectRgn(2, 0, 6, 2);
    // For a region, SelectObject returns the complexity of the new clip instead of the previous
    // object, hence the cast to an integer.
    EXPECT_EQ(reinterpret_cast<intptr_t>(SelectObject(m.dc(), a)), SIMPLEREGION);
    // Columns [0,4) XOR [2,6) leave [0,2) and [4,6), the two bars in the picture.
    EXPECT_EQ(ExtSelectClipRgn(m.dc(), b, RGN_XOR), COMPLEXREGION);
    HBRUSH ink = CreateSolidBrush(0);
    RECT all{0, 0, 8, 2};
    FillRect(m.dc(), &all, ink);
    EXPECT_EQ(m.Dump(0), Pic({"##..##..", "##..##.."}));
    // A null region has a meaning only with RGN_COPY, where it removes the clip. Combined with
    // another mode it is an error.
    EXPECT_EQ(ExtSelectClipRgn(m.dc(), nullptr, RGN_AND), ERROR);
    EXPECT_EQ(ExtSelectClipRgn(m.dc(), nullptr, RGN_COPY), SIMPLEREGION);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(ink);
}

TEST(Clip, RoundClipThenFrameDrawsARoundedPanel) {
    // The way a control paints a rounded frame: clip to the shape, fill, frame the region.
    MemDc m(40, 30);
    m.Fill(RGB(255, 255, 255));
    HRGN r = CreateRoundRectRgn(2, 2, 38, 28, 12, 12);
    SelectClipRgn(m.dc(), r);
    HBRUSH fill = CreateSolidBrush(RGB(200, 220, 255)), ink = CreateSolidBrush(RGB(0, 0, 128));
    RECT all{0, 0, 40, 30};
    FillRect(m.dc(), &all, fill);
    // The clip held its own copy, so r is still valid for FrameRgn and the hit tests below.
    SelectClipRgn(m.dc(), nullptr);
    FrameRgn(m.dc(), r, ink, 1, 1);
    ombrex::WriteDcPng(m.dc(), ombrex::test::OutputPath("rounded_panel.png"));
    // Outside the region the canvas must still be white, and inside it each pixel must be fill or
    // frame, so a gap between the two would fail as surely as a spill.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            COLORREF p = GetPixel(m.dc(), x, y);
            if (!PtInRegion(r, x, y))
                ASSERT_EQ(p, RGB(255, 255, 255)) << x << "," << y;
            else
                ASSERT_NE(p, RGB(255, 255, 255)) << x << "," << y;
        }
    // Column 20 lies on the straight part of the top edge: row 2 is the one-pixel frame and row 3
    // is already fill.
    EXPECT_EQ(GetPixel(m.dc(), 20, 2), RGB(0, 0, 128));
    EXPECT_EQ(GetPixel(m.dc(), 20, 3), RGB(200, 220, 255));
    DeleteObject(r);
    DeleteObject(fill);
    DeleteObject(ink);
}

TEST(Regions, OffsetAgainstTheCoordinateLimitKeepsWhatFits) {
    HRGN r = CreateEllipticRgn(0, 0, 4000, 4000);
    // The shifted box would run from kMaxCoordinate - 2000 to kMaxCoordinate + 2000. Its right
    // half is cut off at the limit, which leaves the left half of the circle.
    EXPECT_EQ(OffsetRgn(r, kMaxCoordinate - 2000, 0), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(r, kMaxCoordinate - 1, 2000));
    EXPECT_TRUE(PtInRegion(r, kMaxCoordinate - 2000, 2000));
    // Only near the middle row does the circle reach its leftmost column, so ten rows below the
    // top this point is outside.
    EXPECT_FALSE(PtInRegion(r, kMaxCoordinate - 2000, 10));
    RECT box;
    GetRgnBox(r, &box);
    EXPECT_EQ(box.right, kMaxCoordinate);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(OffsetRgn(r, kMaxCoordinate, 0), NULLREGION);  // everything collapsed
    DeleteObject(r);
}
