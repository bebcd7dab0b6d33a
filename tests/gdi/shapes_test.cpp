// SPDX-License-Identifier: MIT
// Pens and shapes, pixel for pixel: fills, frames, rectangles, lines of every style and width,
// rounded rectangles and ellipses against their regions, polygons and binary raster operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>
#include "tests/gdi/raster_fixture.h"

using ombrex::test::MemDc;
using ombrex::test::Pic;

namespace {

// The tests compare colours exactly, so a blended edge pixel would count as neither ink nor paper.
const COLORREF kInk = RGB(0, 0, 0);
const COLORREF kPaper = RGB(255, 255, 255);

// Selects a pen and a brush for the life of the object.
class Tools {
public:
    // Takes over both handles: the caller creates them in the argument list and must not delete
    // them. What was selected before is kept for the destructor.
    Tools(HDC dc, HPEN pen, HBRUSH brush) : dc_(dc), pen_(pen), brush_(brush) {
        oldPen_ = SelectObject(dc, pen);
        oldBrush_ = SelectObject(dc, brush);
    }
    // Restores the old objects before deleting, since a pen or brush should not be deleted while a
    // DC has it selected. Stock objects also end up here, from Hollow() and NULL_PEN, so
    // DeleteObject must leave those intact.
    ~Tools() {
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        DeleteObject(pen_);
        DeleteObject(brush_);
    }

private:
    // Borrowed, not owned: the DC must outlive this object. The tests use an inner block so that
    // the tools are gone before the pixels are read.
    HDC dc_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ oldPen_, oldBrush_;
};

// This brush paints nothing, so the inside of a shape keeps the canvas colour and only the pen
// shows.
HBRUSH Hollow() {
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

}  // namespace

TEST(Fills, FillRectAndFrameRectAreRightAndBottomExclusive) {
    MemDc m(7, 5);
    m.Fill(kPaper);
    HBRUSH ink = CreateSolidBrush(kInk);
    // Covers columns 1-3 and rows 1-2. The frame below takes columns 3-6 and rows 0-4, so column 3
    // belongs to both.
    RECT rc{1, 1, 4, 3};
    FillRect(m.dc(), &rc, ink);
    RECT fr{3, 0, 7, 5};
    FrameRect(m.dc(), &fr, ink);
    RECT empty{5, 5, 2, 2};
    FillRect(m.dc(), &empty, ink);  // inverted: nothing
    DeleteObject(ink);
    EXPECT_EQ(m.Dump(kInk), Pic({"...####", ".###..#", ".###..#", "...#..#", "...####"}));
}

// Whole rows are filled end to end in memory (a tall fill in blocks): bands of them, in either
// row order, must still stop at the band's edges and at the clip.
TEST(Fills, FullWidthBandsStopAtTheirRowsInEitherRowOrder) {
    // For the 5 x 7 case the expected count of inked pixels by row is 0, 0, 5, 5, 5, 0, 3: the
    // band in rows 2-4, then three pixels from the clipped fill.
    const struct {
        int cx, cy, nBandTop, nBandBottom;
    } sizes[] = {{5, 7, 2, 5}, {64, 700, 100, 650}};
    for (const auto& z : sizes) {
        for (const bool bBottomUp : {false, true}) {
            BITMAPINFO bi{};
            bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            bi.bmiHeader.biWidth = z.cx;
            // A positive height stores the last row first in memory and a negative one the first
            // row first. Drawing coordinates are the same in both, so the expectations do not
            // depend on it.
            bi.bmiHeader.biHeight = bBottomUp ? z.cy : -z.cy;
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 32;
            void* pBits = nullptr;
            HDC dc = CreateCompatibleDC(nullptr);
            HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
            ASSERT_NE(bmp, nullptr);
            HGDIOBJ old = SelectObject(dc, bmp);
            HBRUSH ink = CreateSolidBrush(RGB(1, 2, 3));
            const RECT band{0, z.nBandTop, z.cx, z.nBandBottom};
            FillRect(dc, &band, ink);
            HRGN clip = CreateRectRgn(0, z.cy - 1, 3, z.cy);  // the last row, cut short
            SelectClipRgn(dc, clip);
            const RECT all{0, 0, z.cx, z.cy};
            // The rectangle spans the whole bitmap, so a full-row fill that ignored the clip would
            // show up as extra ink in nearly every row.
            FillRect(dc, &all, ink);
            SelectClipRgn(dc, nullptr);  // GetPixel reads only inside the clip
            // Counting by row lets a single comparison show which rows are wrong, instead of one
            // failure for each pixel.
            std::vector<int> inked(static_cast<size_t>(z.cy), 0), expected(inked.size(), 0);
            for (int y = 0; y < z.cy; ++y) {
                for (int x = 0; x < z.cx; ++x) inked[y] += GetPixel(dc, x, y) == RGB(1, 2, 3);
                expected[y] = y >= z.nBandTop && y < z.nBandBottom ? z.cx : y == z.cy - 1 ? 3 : 0;
            }
            EXPECT_EQ(inked, expected) << z.cx << "x" << z.cy << " bottom-up " << bBottomUp;
            DeleteObject(clip);
            DeleteObject(ink);
            // The bitmap is deselected before it is deleted, and the DC goes last.
            SelectObject(dc, old);
            DeleteObject(bmp);
            DeleteDC(dc);
        }
    }
}

// FillRect accepts a system colour index plus one in place of a brush handle; the added one keeps
// index 0 apart from a null handle. No object is created, so there is nothing to delete.
TEST(Fills, SystemColourIndexPlusOneIsABrush) {
    MemDc m(2, 2);
    RECT rc{0, 0, 2, 2};
    FillRect(m.dc(), &rc, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(GetPixel(m.dc(), 1, 1), GetSysColor(COLOR_BTNFACE));
}

TEST(Fills, InvertRectAndHatchBrush) {
    MemDc m(8, 8);
    m.Fill(kPaper);
    RECT rc{0, 0, 2, 8};
    // Inverting white gives black, which is kInk, over 2 * 8 = 16 pixels. The canvas is then
    // refilled so that this ink does not mix with the hatch.
    InvertRect(m.dc(), &rc);
    EXPECT_EQ(m.Count(kInk), 16);
    m.Fill(kPaper);
    HBRUSH h = CreateHatchBrush(HS_CROSS, kInk);
    RECT all{0, 0, 8, 8};
    // In transparent mode the gaps between hatch lines are not painted. One 8 x 8 tile shows the
    // whole pattern, with its lines on row 4 and column 4.
    SetBkMode(m.dc(), TRANSPARENT);
    FillRect(m.dc(), &all, h);
    DeleteObject(h);
    EXPECT_EQ(m.Dump(kInk), Pic({"....#...", "....#...", "....#...", "....#...", "########",
                                 "....#...", "....#...", "....#..."}));
}

struct RectCase {
    const char* name;
    int style, width;
    bool brush;
    const char* picture;  // 10 x 9, Rectangle(2, 2, 8, 7); '#' pen, '+' brush
};

class RectangleTest : public ::testing::TestWithParam<RectCase> {};

// Rectangle(2, 2, 8, 7) puts the outline on columns 2 and 7 and rows 2 and 6. A 3-pixel pen is
// centred there, covering columns 1-3 and 6-8, and leaves only columns 4-5 of row 4 to the brush.
// PS_INSIDEFRAME stays within the rectangle. With PS_NULL the brush also stops one column and one
// row earlier, at column 6 and row 5.
TEST_P(RectangleTest, PenOutlineAndBrushInside) {
    const RectCase& c = GetParam();
    MemDc m(10, 9);
    m.Fill(kPaper);
    const COLORREF brushColour = RGB(0, 128, 0);
    {
        // The closing brace restores the DC and deletes both tools before the pixels are examined.
        Tools t(m.dc(), CreatePen(c.style, c.width, kInk),
                c.brush ? CreateSolidBrush(brushColour) : Hollow());
        ASSERT_TRUE(Rectangle(m.dc(), 2, 2, 8, 7));
    }
    std::string got;
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 10; ++x) {
            COLORREF p = GetPixel(m.dc(), x, y);
            got += p == kInk ? '#' : p == brushColour ? '+' : '.';
        }
        got += '\n';
    }
    EXPECT_EQ(got, c.picture) << c.name;
}

// The dotted outline is a single path, clockwise from (2,2), with three pixels on and three off.
// Columns 2-4 of the top are on; columns 5-7 are off; rows 3-5 of the right side are on; the
// bottom right corner and the next two pixels are off; columns 4-2 of the bottom are on; the left
// side is off. The pattern is not restarted at corners. The last argument turns the name field
// into the test name suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pens, RectangleTest,
    ::testing::Values(
        RectCase{"solid1", PS_SOLID, 1, true,
                 "..........\n..........\n..######..\n..#++++#..\n..#++++#..\n..#++++#..\n"
                 "..######..\n..........\n..........\n"},
        RectCase{"nullpen", PS_NULL, 1, true,
                 "..........\n..........\n..+++++...\n..+++++...\n..+++++...\n..+++++...\n"
                 "..........\n..........\n..........\n"},
        RectCase{"solid2", PS_SOLID, 2, false,
                 "..........\n.########.\n.########.\n.##....##.\n.##....##.\n.##....##.\n"
                 ".########.\n.########.\n..........\n"},
        RectCase{"solid3", PS_SOLID, 3, true,
                 "..........\n.########.\n.########.\n.########.\n.###++###.\n.########.\n"
                 ".########.\n.########.\n..........\n"},
        RectCase{"insideframe2", PS_INSIDEFRAME, 2, true,
                 "..........\n..........\n..######..\n..######..\n..##++##..\n..######..\n"
                 "..######..\n..........\n..........\n"},
        RectCase{"dot1", PS_DOT, 1, false,
                 "..........\n..........\n..###.....\n.......#..\n.......#..\n.......#..\n"
                 "..###.....\n..........\n..........\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The default pen draws here, as none is selected. The shallow line paints (0,5), (1,5), (2,4),
// (3,4), (4,4) and (5,3). The ink at (6,3) comes from the vertical line, not from this line's end
// point.
TEST(Lines, EndPointIsLeftOut) {
    MemDc m(8, 6);
    m.Fill(kPaper);
    MoveToEx(m.dc(), 1, 1, nullptr);
    LineTo(m.dc(), 6, 1);
    LineTo(m.dc(), 6, 4);
    MoveToEx(m.dc(), 0, 5, nullptr);
    LineTo(m.dc(), 6, 3);  // shallow: one step up every three pixels
    // The current position moves to the end point even though that pixel is not painted, which is
    // what lets chained lines join without painting a pixel twice.
    POINT pos;
    GetCurrentPositionEx(m.dc(), &pos);
    EXPECT_EQ(pos.x, 6);
    EXPECT_EQ(pos.y, 3);
    EXPECT_EQ(m.Dump(kInk),
              Pic({"........", ".######.", "......#.", ".....##.", "..###...", "##......"}));
}

// The lines run outward from (4,4), and each leaves out its end point in a corner. That is why the
// outer rows and columns stay empty.
TEST(Lines, DiagonalsInEveryDirectionAreSymmetric) {
    MemDc m(9, 9);
    m.Fill(kPaper);
    const POINT ends[] = {{8, 8}, {0, 0}, {8, 0}, {0, 8}};
    for (const POINT& e : ends) {
        MoveToEx(m.dc(), 4, 4, nullptr);
        LineTo(m.dc(), e.x, e.y);
    }
    EXPECT_EQ(m.Dump(kInk), Pic({".........", ".#.....#.", "..#...#..", "...#.#...", "....#....",
                                 "...#.#...", "..#...#..", ".#.....#.", "........."}));
}

struct StyleCase {
    int style;
    const char* on;  // a 30-pixel horizontal line: '#' pen, 'o' gap painted in the bk colour
};

class PenStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(PenStyleTest, DashesAndOpaqueGaps) {
    const StyleCase& c = GetParam();
    // Grey differs from both the pen and the background colour, so an untouched pixel can be told
    // from a gap that was painted.
    const COLORREF grey = RGB(128, 128, 128), bk = RGB(255, 0, 0);
    for (int mode : {OPAQUE, TRANSPARENT}) {
        MemDc m(32, 1);
        m.Fill(grey);
        SetBkMode(m.dc(), mode);
        SetBkColor(m.dc(), bk);
        HPEN pen = CreatePen(c.style, 1, kInk);
        HGDIOBJ old = SelectObject(m.dc(), pen);
        MoveToEx(m.dc(), 1, 0, nullptr);
        LineTo(m.dc(), 31, 0);
        SelectObject(m.dc(), old);
        DeleteObject(pen);
        // The line covers columns 1-30, which leaves one untouched pixel at each end. A gap marked
        // 'o' is expected only in OPAQUE mode; in TRANSPARENT mode the canvas shows through.
        std::string want = ".";
        for (const char* p = c.on; *p; ++p) want += *p == '#' ? '#' : (mode == OPAQUE ? 'o' : '.');
        want += ".";
        std::string got;
        for (int x = 0; x < 32; ++x) {
            COLORREF px = GetPixel(m.dc(), x, 0);
            got += px == kInk ? '#' : px == bk ? 'o' : '.';
        }
        EXPECT_EQ(got, want) << "style " << c.style << " mode " << mode;
    }
}

// Run lengths in pixels, on and off in turn: dash 18, 6; dot 3, 3; dash-dot 9, 6, 3, 6;
// dash-dot-dot 9, 3, 3, 3, 3, 3. Apart from the dot, the patterns repeat after 24 pixels, so the
// last 6 of the 30 show the start of the second round.
INSTANTIATE_TEST_SUITE_P(Styles, PenStyleTest,
                         ::testing::Values(StyleCase{PS_SOLID, "##############################"},
                                           StyleCase{PS_DASH, "##################oooooo######"},
                                           StyleCase{PS_DOT, "###ooo###ooo###ooo###ooo###ooo"},
                                           StyleCase{PS_DASHDOT, "#########oooooo###oooooo######"},
                                           StyleCase{PS_DASHDOTDOT,
                                                     "#########ooo###ooo###ooo######"}));

TEST(Lines, StyleContinuesAcrossLineToAndRestartsAtMoveTo) {
    MemDc m(20, 2);
    m.Fill(kPaper);
    SetBkMode(m.dc(), TRANSPARENT);
    HPEN pen = CreatePen(PS_DOT, 1, kInk);
    HGDIOBJ old = SelectObject(m.dc(), pen);
    MoveToEx(m.dc(), 0, 0, nullptr);
    LineTo(m.dc(), 4, 0);
    // Continues in the middle of a gap: pixel 3 was off, so 4 and 5 are off too and the next dot
    // starts at 6. A restart here would have inked 4-6, as happens in the second row after
    // MoveToEx.
    LineTo(m.dc(), 12, 0);
    MoveToEx(m.dc(), 4, 1, nullptr);
    LineTo(m.dc(), 12, 1);
    SelectObject(m.dc(), old);
    DeleteObject(pen);
    EXPECT_EQ(m.Dump(kInk), Pic({"###...###...........", "....###...##........"}));
}

// Unlike a one-pixel line, a wide one includes its end point and extends past both ends by about
// half the pen. For width 3 the path from 5 to 10 covers columns 4-11 and rows 4-6. Dash and dot
// must give the same box as solid.
TEST(Lines, WidePensCentreOnThePathAndDrawStylesSolid) {
    struct Case {
        int width;
        RECT covered;  // a horizontal line (5, 5) - (10, 5)
    } cases[] = {{2, {4, 4, 11, 6}}, {3, {4, 4, 12, 7}}, {5, {3, 3, 13, 8}}};
    for (const Case& c : cases) {
        for (int style : {PS_SOLID, PS_DASH, PS_DOT}) {
            MemDc m(16, 12);
            m.Fill(kPaper);
            HPEN pen = CreatePen(style, c.width, kInk);
            HGDIOBJ old = SelectObject(m.dc(), pen);
            MoveToEx(m.dc(), 5, 5, nullptr);
            LineTo(m.dc(), 10, 5);
            SelectObject(m.dc(), old);
            DeleteObject(pen);
            // Inside the bounding box every row is one run, ends rounded for wide pens.
            RECT box{16, 12, -1, -1};
            // The box starts inside out, so the first ink pixel sets all four sides. With no ink
            // it stays that way and the comparison fails.
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 16; ++x)
                    if (GetPixel(m.dc(), x, y) == kInk) {
                        box.left = std::min<LONG>(box.left, x);
                        box.top = std::min<LONG>(box.top, y);
                        // Adding one makes the right side exclusive, as in the expected
                        // rectangles.
                        box.right = std::max<LONG>(box.right, x + 1);
                        box.bottom = std::max<LONG>(box.bottom, y + 1);
                    }
            EXPECT_TRUE(EqualRect(&box, &c.covered))
                << "width " << c.width << " style " << style << ": " << box.left << "," << box.top
                << "," << box.right << "," << box.bottom;
            // The middle row of the pen is solid from end to end.
            int mid = (c.covered.top + c.covered.bottom) / 2;
            // For the three widths mid works out to 5, the row of the path itself. A dashed or
            // dotted pen with gaps could still fill the bounding box, but not this row.
            for (int x = c.covered.left; x < c.covered.right; ++x)
                EXPECT_EQ(GetPixel(m.dc(), x, mid), kInk) << c.width << " " << x;
        }
    }
}

TEST(Lines, WideDiagonalIsAsThickAsThePen) {
    MemDc m(40, 40);
    m.Fill(kPaper);
    HPEN pen = CreatePen(PS_SOLID, 5, kInk);
    HGDIOBJ old = SelectObject(m.dc(), pen);
    MoveToEx(m.dc(), 5, 5, nullptr);
    LineTo(m.dc(), 34, 34);
    SelectObject(m.dc(), old);
    DeleteObject(pen);
    // Across the middle of a 45-degree line, a row holds about width * sqrt(2) pixels.
    int run = 0;
    for (int x = 0; x < 40; ++x) run += GetPixel(m.dc(), x, 20) == kInk;
    // 5 * 1.414 is about 7.07, so one pixel of rounding is allowed either way. Row 20 is near the
    // middle of the line, away from its rounded ends.
    EXPECT_GE(run, 6);
    EXPECT_LE(run, 8);
}

TEST(Ellipses, SmallCirclePixelTable) {
    MemDc m(10, 10);
    m.Fill(kPaper);
    {
        Tools t(m.dc(), CreatePen(PS_SOLID, 1, kInk), Hollow());
        // The right and bottom sides are exclusive, so a box of 10 touches columns and rows 0 to
        // 9. The hollow brush leaves the outline alone for the comparison.
        Ellipse(m.dc(), 0, 0, 10, 10);
    }
    EXPECT_EQ(m.Dump(kInk),
              Pic({"...####...", ".##....##.", ".#......#.", "#........#", "#........#",
                   "#........#", "#........#", ".#......#.", ".##....##.", "...####..."}));
}

// The box of the shape, right and bottom exclusive, followed by the width and height of the corner
// ellipse as RoundRect takes them.
struct RoundCase {
    int l, t, r, b, ew, eh;
};

class RoundShapeTest : public ::testing::TestWithParam<RoundCase> {};

// The region of a round rectangle is exactly what RoundRect covers, and framing that region
// one pixel wide gives exactly RoundRect's 1-pixel outline.
TEST_P(RoundShapeTest, RegionMatchesDrawnShapeAndFrameMatchesOutline) {
    const RoundCase& c = GetParam();
    // Three drawings of one shape on separate canvases: pen and brush in ink, pen only, and the
    // region framed. At 48 x 40 the canvas just holds the largest case.
    MemDc filled(48, 40), outline(48, 40), framed(48, 40);
    for (MemDc* m : {&filled, &outline, &framed}) m->Fill(kPaper);
    {
        Tools t(filled.dc(), CreatePen(PS_SOLID, 1, kInk), CreateSolidBrush(kInk));
        RoundRect(filled.dc(), c.l, c.t, c.r, c.b, c.ew, c.eh);
    }
    {
        Tools t(outline.dc(), CreatePen(PS_SOLID, 1, kInk), Hollow());
        RoundRect(outline.dc(), c.l, c.t, c.r, c.b, c.ew, c.eh);
    }
    HRGN rgn = CreateRoundRectRgn(c.l, c.t, c.r, c.b, c.ew, c.eh);
    HBRUSH ink = CreateSolidBrush(kInk);
    FrameRgn(framed.dc(), rgn, ink, 1, 1);
    DeleteObject(ink);
    int inside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            bool inRgn = PtInRegion(rgn, x, y);
            inside += inRgn;
            // ASSERT stops at the first mismatch, which keeps a wrong curve from reporting
            // hundreds of pixels.
            ASSERT_EQ(inRgn, GetPixel(filled.dc(), x, y) == kInk) << x << "," << y;
        }
    // An empty region would match a blank drawing at each pixel, so this makes sure that something
    // was compared.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(framed.Dump(kInk), outline.Dump(kInk));
    // Symmetric about both axes of the box.
    for (int y = c.t; y < c.b; ++y)
        for (int x = c.l; x < c.r; ++x) {
            // The mirror of x in [l, r) is l + r - 1 - x: for l = 2 and r = 30, column 2 pairs
            // with column 29. Rows are paired in the same way.
            ASSERT_EQ(PtInRegion(rgn, x, y), PtInRegion(rgn, c.l + c.r - 1 - x, y))
                << x << "," << y;
            ASSERT_EQ(PtInRegion(rgn, x, y), PtInRegion(rgn, x, c.t + c.b - 1 - y))
                << x << "," << y;
        }
    DeleteObject(rgn);
}

// The cases include corners of zero size, which give a plain rectangle, odd and unequal corner
// sizes, and a 3 x 3 box that is all corner.
INSTANTIATE_TEST_SUITE_P(Shapes, RoundShapeTest,
                         ::testing::Values(RoundCase{2, 3, 30, 20, 10, 10},
                                           RoundCase{0, 0, 48, 40, 48, 40},  // an ellipse
                                           RoundCase{5, 5, 40, 35, 20, 6},
                                           RoundCase{1, 1, 12, 30, 7, 9},
                                           RoundCase{3, 4, 20, 10, 0, 0},
                                           RoundCase{10, 10, 13, 13, 3, 3}));

TEST(Ellipses, EllipseEqualsItsRegionAndWidePenGrowsOutward) {
    MemDc a(40, 30), b(40, 30);
    a.Fill(kPaper);
    {
        // Pen and brush share one colour, so the dump shows the full covered area and can be
        // compared with a plain region fill.
        Tools t(a.dc(), CreatePen(PS_SOLID, 1, kInk), CreateSolidBrush(kInk));
        Ellipse(a.dc(), 4, 3, 36, 27);
    }
    HRGN rgn = CreateEllipticRgn(4, 3, 36, 27);
    b.Fill(kPaper);
    HBRUSH ink = CreateSolidBrush(kInk);
    FillRgn(b.dc(), rgn, ink);
    DeleteObject(ink);
    EXPECT_EQ(a.Dump(kInk), b.Dump(kInk));
    DeleteObject(rgn);
    // A 3-pixel pen reaches one pixel outside the 1-pixel shape, all round.
    MemDc w(40, 30);
    w.Fill(kPaper);
    {
        Tools t(w.dc(), CreatePen(PS_SOLID, 3, kInk), Hollow());
        Ellipse(w.dc(), 4, 3, 36, 27);
    }
    // The one-pixel outline has its top at row 3 and its left side at column 4. Centred on those,
    // the 3-pixel pen covers rows 2-4 and columns 3-5, so the pixels just beyond must still be
    // paper.
    EXPECT_EQ(GetPixel(w.dc(), 20, 2), kInk);
    EXPECT_EQ(GetPixel(w.dc(), 20, 1), kPaper);
    EXPECT_EQ(GetPixel(w.dc(), 3, 15), kInk);
    EXPECT_EQ(GetPixel(w.dc(), 2, 15), kPaper);
    EXPECT_EQ(GetPixel(w.dc(), 5, 15), kInk);
    EXPECT_EQ(GetPixel(w.dc(), 6, 15), kPaper);
}

TEST(Polygons, AlternateFillAndOutline) {
    MemDc m(8, 6);
    m.Fill(kPaper);
    const COLORREF fill = RGB(0, 0, 255);
    {
        Tools t(m.dc(), static_cast<HPEN>(GetStockObject(NULL_PEN)), CreateSolidBrush(fill));
        // A pixel is filled when its centre is inside. In row 0 the slanted side is at x = 8 * (1
        // - 0.5 / 6), about 7.33, so the centres 0.5 to 6.5 give seven pixels. In row 3 it is at
        // about 3.33, which gives three. The null pen adds no outline to these counts.
        POINT tri[3] = {{0, 0}, {8, 0}, {0, 6}};
        Polygon(m.dc(), tri, 3);
    }
    EXPECT_EQ(m.Dump(fill),
              Pic({"#######.", "######..", "#####...", "###.....", "##......", "#......."}));
    m.Fill(kPaper);
    {
        Tools t(m.dc(), CreatePen(PS_SOLID, 1, kInk), Hollow());
        // Polygon draws the closing side from the last point to the first by itself. With a pen
        // the corner points are painted, so the outline reaches column 6 and row 4.
        POINT sq[4] = {{1, 1}, {6, 1}, {6, 4}, {1, 4}};
        Polygon(m.dc(), sq, 4);
    }
    EXPECT_EQ(m.Dump(kInk),
              Pic({"........", ".######.", ".#....#.", ".#....#.", ".######.", "........"}));
}

TEST(Rop2, XorTwiceRestoresAndNotInverts) {
    MemDc m(10, 10);
    const COLORREF base = RGB(10, 200, 30);
    m.Fill(base);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 255));
    HGDIOBJ old = SelectObject(m.dc(), pen);
    // XOR acts on each channel: 10 ^ 255 = 245, 200 ^ 0 = 200 and 30 ^ 255 = 225. Drawing the same
    // line again gives back the base colour, provided each pass touches a pixel exactly once.
    SetROP2(m.dc(), R2_XORPEN);
    MoveToEx(m.dc(), 0, 5, nullptr);
    LineTo(m.dc(), 10, 5);
    EXPECT_EQ(GetPixel(m.dc(), 3, 5), RGB(10 ^ 255, 200, 30 ^ 255));
    MoveToEx(m.dc(), 0, 5, nullptr);
    LineTo(m.dc(), 10, 5);
    EXPECT_EQ(m.Count(base), 100);
    // R2_NOT ignores the pen and brush colours and inverts what is there: 255 - 10, 255 - 200 and
    // 255 - 30 give (245, 55, 225). A pixel inverted twice would be back at the base colour and
    // fail the checks.
    SetROP2(m.dc(), R2_NOT);
    Rectangle(m.dc(), 0, 0, 2, 2);  // pen and brush both invert
    EXPECT_EQ(GetPixel(m.dc(), 0, 0), RGB(245, 55, 225));
    EXPECT_EQ(GetPixel(m.dc(), 1, 1), RGB(245, 55, 225));
    EXPECT_EQ(GetROP2(m.dc()), R2_NOT);
    SelectObject(m.dc(), old);
    DeleteObject(pen);
}

TEST(Pixels, SetPixelReturnsTheColourSetAndRespectsClip) {
    MemDc m(4, 4, 1);  // a 1-bit DIB section
    // The palette holds only black and white, so 250 grey is stored as white. The return value is
    // the colour really stored, not the one asked for.
    EXPECT_EQ(SetPixel(m.dc(), 1, 1, RGB(250, 250, 250)), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(m.dc(), 1, 1), RGB(255, 255, 255));
    // Column 4 is just past the last one, so the write is refused, and so is the read at column -1
    // below.
    EXPECT_EQ(SetPixel(m.dc(), 4, 0, kInk), CLR_INVALID);
    EXPECT_EQ(GetPixel(m.dc(), -1, 0), CLR_INVALID);
    // The clip now holds only pixel (0,0). A write to (2,2) fails although it is within the
    // bitmap, while (0,0) can still be set.
    IntersectClipRect(m.dc(), 0, 0, 1, 1);
    EXPECT_FALSE(SetPixelV(m.dc(), 2, 2, kInk));
    EXPECT_TRUE(SetPixelV(m.dc(), 0, 0, RGB(255, 255, 255)));
}
