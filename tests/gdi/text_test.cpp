// SPDX-License-Identifier: MIT
// Text output and measurement: ink against extents, justification, backgrounds, underline and
// strike-out, alignment, ExtTextOut and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gdi/text_fixture.h"

namespace {

using ombrex::test::Canvas;
using ombrex::test::Extent;
using ombrex::test::Font;
using ombrex::test::Metrics;

// A glyph's anti-aliased edge may pass its advance by a pixel, as the last letter of a run
// does in any text renderer; nothing else may leave the extent box.
constexpr int kOverhang = 1;
// Without full hinting, a stroke that ends a fraction of a pixel past the font's descent (the
// bar of the bold sans, at some sizes) shades the next row faintly, as on the desktop.
constexpr int kFaint = 24;

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Str(const RECT& r) {
    std::string s = "(";
    s += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom) + ")";
    return s;
}

TEST(TextExtent, InkLiesWithinTheExtentBox) {
    const char* faces[] = {"Verdana", "Arial", "Courier New", "Times New Roman", "MS Sans Serif"};
    const std::string text = "Hello, World! gjpqy [|] 0123 \xe9\xe7 H";
    for (const char* face : faces) {
        for (int h : {-8, -11, -13, -16, -24, 20}) {
            for (int weight : {FW_NORMAL, FW_BOLD, FW_HEAVY}) {
                SCOPED_TRACE(std::string(face) + " " + std::to_string(h) + " w" +
                             std::to_string(weight));
                Canvas c(600, 80);
                Font f(h, face, weight);
                SelectObject(c.dc, f.h);
                SetBkMode(c.dc, TRANSPARENT);
                SIZE sz = Extent(c.dc, text);
                ASSERT_TRUE(TextOut(c.dc, 20, 20, text.c_str(), static_cast<int>(text.size())));
                RECT ink = c.Ink(0xFFFFFF, kFaint);
                RECT box{20, 20, 20 + sz.cx + kOverhang, 20 + sz.cy};
                EXPECT_GT(ink.right, ink.left);
                EXPECT_TRUE(Inside(ink, box)) << Str(ink) << " not in " << Str(box);
                // The run fills its box: ink starts near the left and ends near the right.
                EXPECT_LE(ink.left - box.left, 3);
                EXPECT_LE(box.right - ink.right, 4);
            }
        }
    }
}

TEST(TextExtent, ExtentIsTheSumOfCharacterWidths) {
    Canvas c;
    Font f(-13, "Verdana");
    SelectObject(c.dc, f.h);
    int widths[256];
    ASSERT_TRUE(GetCharWidth32(c.dc, 0, 255, widths));
    std::string all;
    long long sum = 0;
    for (int ch = 1; ch < 256; ++ch) {
        all.push_back(static_cast<char>(ch));
        sum += widths[ch];
    }
    EXPECT_EQ(Extent(c.dc, all).cx, sum);
    EXPECT_EQ(Extent(c.dc, "").cx, 0);
    EXPECT_EQ(Extent(c.dc, "").cy, Metrics(c.dc).tmHeight);

    // Partial extents and the fit count agree with the prefixes.
    const std::string s = "fit me in";
    std::vector<int> dx(s.size());
    int fit = -1;
    SIZE whole;
    int limit = Extent(c.dc, "fit m").cx;
    ASSERT_TRUE(GetTextExtentExPoint(c.dc, s.c_str(), static_cast<int>(s.size()), limit, &fit,
                                     dx.data(), &whole));
    EXPECT_EQ(fit, 5);
    EXPECT_EQ(whole.cx, Extent(c.dc, s).cx);
    for (std::size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(dx[i], Extent(c.dc, s.substr(0, i + 1)).cx);

    // Code-page bytes have their own glyphs: the euro sign has width, S caron is an S.
    EXPECT_NE(widths[0x80], 0);
    EXPECT_EQ(widths[0x8A], widths[int{'S'}]);  // the accent sits on the same letter
    EXPECT_FALSE(GetCharWidth32(c.dc, 10, 5, widths));
    EXPECT_FALSE(GetCharWidth32(c.dc, 0, 256, widths));
}

TEST(TextExtent, BadInputFails) {
    Canvas c;
    SIZE sz;
    EXPECT_FALSE(GetTextExtentPoint32(c.dc, "abc", -1, &sz));
    EXPECT_FALSE(GetTextExtentPoint32(c.dc, nullptr, 3, &sz));
    EXPECT_FALSE(GetTextExtentPoint32(c.dc, "abc", 3, nullptr));
    EXPECT_FALSE(TextOut(c.dc, 0, 0, "abc", -5));
    EXPECT_FALSE(TextOut(c.dc, 0, 0, nullptr, 2));
    EXPECT_TRUE(TextOut(c.dc, 0, 0, nullptr, 0));
    EXPECT_FALSE(ExtTextOut(c.dc, 0, 0, 0, nullptr, "abc", 0x80000000u, nullptr));
    // Coordinates far outside the surface draw nothing and do not overflow.
    EXPECT_TRUE(TextOut(c.dc, 2147483000, -2147483000, "abc", 3));
    EXPECT_TRUE(TextOut(c.dc, -2147483000, 2147483000, "abc", 3));
    EXPECT_EQ(c.Ink().right, 0);
}

// Justification: widths of runs after SetTextJustification, from the layer's own advances.
class Justification : public ::testing::Test {
protected:
    Canvas c{600, 60};
    Font f{-13, "Arial"};
    void SetUp() override {
        SelectObject(c.dc, f.h);
        SetBkMode(c.dc, TRANSPARENT);
    }
    int Natural(const std::string& s) {
        SetTextJustification(c.dc, 0, 0);
        return Extent(c.dc, s).cx;
    }
    // Extra width of each space in s, read from partial extents.
    std::vector<int> SpaceExtras(const std::string& s) {
        std::vector<int> dx(s.size());
        GetTextExtentExPoint(c.dc, s.c_str(), static_cast<int>(s.size()), 0, nullptr, dx.data(),
                             nullptr);
        int space = 0;
        GetCharWidth32(c.dc, ' ', ' ', &space);
        std::vector<int> out;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (s[i] == ' ') out.push_back(dx[i] - (i ? dx[i - 1] : 0) - space);
        return out;
    }
};

TEST_F(Justification, AllExtraPixelsLandSpreadOverTheSpaces) {
    const std::string s = "one two three four five";  // four breaks
    struct Case {
        int extra, count;
        std::vector<int> perSpace;
    };
    const Case cases[] = {
        {8, 4, {2, 2, 2, 2}},
        {10, 4, {3, 3, 2, 2}},  // the remainder goes one pixel each to the
                                // first breaks
        {3, 4, {1, 1, 1, 0}},
        {-6, 4, {-2, -2, -1, -1}},
        {0, 4, {0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.extra);
        int natural = Natural(s);
        ASSERT_TRUE(SetTextJustification(c.dc, k.extra, k.count));
        EXPECT_EQ(Extent(c.dc, s).cx, natural + k.extra);
        EXPECT_EQ(SpaceExtras(s), k.perSpace);
        // Measuring does not use the distribution up: the same answer twice.
        EXPECT_EQ(Extent(c.dc, s).cx, natural + k.extra);
    }
    SetTextJustification(c.dc, 0, 0);
    EXPECT_EQ(Extent(c.dc, s).cx, Natural(s));
}

TEST_F(Justification, TheErrorCarriesFromOneOutputCallToTheNext) {
    // 7 pixels over 3 breaks: 3, 2, 2; a line drawn in two runs still gets all 7.
    const std::string first = "aa bb", second = "cc dd ee";
    int n1 = Natural(first), n2 = Natural(second), n3 = Natural("x y");
    SetTextJustification(c.dc, 7, 3);
    EXPECT_EQ(Extent(c.dc, first).cx, n1 + 3);
    TextOut(c.dc, 0, 0, first.c_str(), static_cast<int>(first.size()));
    EXPECT_EQ(Extent(c.dc, second).cx, n2 + 4);
    TextOut(c.dc, 0, 20, second.c_str(), static_cast<int>(second.size()));
    // Every remainder pixel is paid: further runs get the bare share.
    EXPECT_EQ(Extent(c.dc, "x y").cx, n3 + 2);
    // A new call adds its remainder to what is still owed: a run without spaces pays
    // nothing, so the next call owes 7 % 3 twice.
    SetTextJustification(c.dc, 0, 0);
    SetTextJustification(c.dc, 7, 3);
    TextOut(c.dc, 0, 40, "xyz", 3);
    SetTextJustification(c.dc, 7, 3);
    EXPECT_EQ(SpaceExtras("a b c d"), (std::vector<int>{3, 3, 2}));
    SetTextJustification(c.dc, 0, 0);
    EXPECT_EQ(SpaceExtras("a b c d"), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(SetTextJustification(c.dc, 5, -1));
}

TEST_F(Justification, OutputMovesTheInkAsTheExtentSays) {
    const std::string s = "l l";
    TextOut(c.dc, 10, 10, s.c_str(), 3);
    RECT plain = c.Ink();
    c.Clear(0xFFFFFF);
    SetTextJustification(c.dc, 25, 1);
    TextOut(c.dc, 10, 10, s.c_str(), 3);
    RECT wide = c.Ink();
    SetTextJustification(c.dc, 0, 0);
    EXPECT_EQ(wide.left, plain.left);
    EXPECT_EQ(wide.right, plain.right + 25);
}

TEST(TextBackground, OpaqueFillsTheCellAndTransparentLeavesIt) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode);
        Canvas c(300, 60);
        c.Clear(0xFF0000FF);  // blue, with alpha set
        Font f(-16, "Verdana");
        SelectObject(c.dc, f.h);
        SetBkMode(c.dc, mode);
        SetBkColor(c.dc, RGB(255, 0, 0));
        SetTextColor(c.dc, RGB(0, 0, 0));
        const std::string s = "Ink on red";
        SIZE sz = Extent(c.dc, s);
        TextOut(c.dc, 30, 15, s.c_str(), static_cast<int>(s.size()));
        int blueInside = 0, redInside = 0, changedOutside = 0, alphaKeptOnInk = 0;
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                bool in = x >= 30 && x < 30 + sz.cx && y >= 15 && y < 15 + sz.cy;
                std::uint32_t p = c.Raw(x, y);
                if (!in) {
                    changedOutside += p != 0xFF0000FF;
                    continue;
                }
                blueInside += (p & 0xFFFFFF) == 0x0000FF;
                redInside += (p & 0xFFFFFF) == 0xFF0000;
                alphaKeptOnInk += (p & 0xFFFFFF) != 0x0000FF && (p >> 24) != 0;
            }
        }
        EXPECT_EQ(changedOutside, 0);
        EXPECT_EQ(alphaKeptOnInk, 0);  // whatever text touches gets alpha 0
        if (mode == OPAQUE) {
            EXPECT_EQ(blueInside, 0);
            EXPECT_GT(redInside, sz.cx * sz.cy / 2);
        } else {
            EXPECT_EQ(redInside, 0);
            EXPECT_GT(blueInside, sz.cx * sz.cy / 2);
        }
    }
}

TEST(TextLines, UnderlineAndStrikeOutAppearWhereAsked) {
    // Letters without descenders or bars, so that only the lines can fill a whole row.
    const std::string s = "ace ace";
    struct Case {
        bool underline, strike;
    };
    for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
        for (int h : {-11, -16, -30}) {
            for (Case k : {Case{false, false}, Case{true, false}, Case{false, true}}) {
                SCOPED_TRACE(std::string(face) + std::to_string(h) + (k.underline ? " u" : "") +
                             (k.strike ? " s" : ""));
                Canvas c(400, 80);
                Font f(h, face, FW_NORMAL, false, k.underline, k.strike);
                SelectObject(c.dc, f.h);
                SetBkMode(c.dc, TRANSPARENT);
                TEXTMETRIC tm = Metrics(c.dc);
                SIZE sz = Extent(c.dc, s);
                TextOut(c.dc, 10, 10, s.c_str(), static_cast<int>(s.size()));
                int baseline = 10 + tm.tmAscent;
                bool below = false, above = false;
                for (int y = baseline; y < 10 + tm.tmHeight; ++y)
                    below |= c.SolidRow(y, 10, 10 + sz.cx);
                for (int y = 10; y < baseline; ++y) above |= c.SolidRow(y, 10, 10 + sz.cx);
                EXPECT_EQ(below, k.underline);
                EXPECT_EQ(above, k.strike);
                EXPECT_TRUE(Inside(c.Ink(), RECT{10, 10, 10 + sz.cx, 10 + sz.cy}));
            }
        }
    }
}

TEST(TextAlign, ReferencePointFollowsTheAlignment) {
    Canvas c(400, 100);
    Font f(-20, "Arial");
    SelectObject(c.dc, f.h);
    SetBkMode(c.dc, TRANSPARENT);
    TEXTMETRIC tm = Metrics(c.dc);
    const std::string s = "HHH";
    SIZE sz = Extent(c.dc, s);
    struct Case {
        UINT align;
        RECT box;  // where the cell must lie for a reference point of (200, 50)
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, {200, 50, 200 + sz.cx, 50 + sz.cy}},
        {TA_RIGHT | TA_TOP, {200 - sz.cx, 50, 200, 50 + sz.cy}},
        {TA_CENTER | TA_TOP, {200 - sz.cx / 2, 50, 200 - sz.cx / 2 + sz.cx, 50 + sz.cy}},
        {TA_LEFT | TA_BOTTOM, {200, 50 - sz.cy, 200 + sz.cx, 50}},
        {TA_LEFT | TA_BASELINE, {200, 50 - tm.tmAscent, 200 + sz.cx, 50 + tm.tmDescent}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.align);
        c.Clear(0xFFFFFF);
        EXPECT_EQ(SetTextAlign(c.dc, k.align), GetTextAlign(c.dc));
        TextOut(c.dc, 200, 50, s.c_str(), 3);
        RECT ink = c.Ink();
        EXPECT_TRUE(Inside(ink, k.box)) << Str(ink) << " not in " << Str(k.box);
        if ((k.align & TA_BASELINE) == TA_BASELINE) {
            EXPECT_EQ(ink.bottom, 50);  // H sits on the baseline
        }
    }
    SetTextAlign(c.dc, TA_LEFT | TA_TOP);
}

TEST(TextAlign, UpdateCurrentPositionContinuesTheRun) {
    Canvas c(400, 60);
    Font f(-14, "Verdana");
    SelectObject(c.dc, f.h);
    SetBkMode(c.dc, TRANSPARENT);
    for (UINT vertical : {TA_TOP, TA_BASELINE}) {
        SetTextAlign(c.dc, TA_UPDATECP | vertical);
        MoveToEx(c.dc, 10, 30, nullptr);
        TextOut(c.dc, 999, 999, "abc", 3);  // x and y are ignored
        TextOut(c.dc, 999, 999, "def", 3);
        POINT p;
        GetCurrentPositionEx(c.dc, &p);
        EXPECT_EQ(p.x, 10 + Extent(c.dc, "abcdef").cx);
        EXPECT_EQ(p.y, 30);
    }
    SetTextAlign(c.dc, TA_LEFT | TA_TOP);
    RECT ink = c.Ink();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + Extent(c.dc, "abcdef").cx + kOverhang);
}

TEST(ExtTextOutTest, OpaqueRectClippingAndAdvances) {
    Canvas c(300, 80);
    Font f(-24, "Verdana");
    SelectObject(c.dc, f.h);
    SetBkMode(c.dc, TRANSPARENT);
    SetBkColor(c.dc, RGB(0, 255, 0));

    // ETO_OPAQUE with no text fills the rectangle, the usual quick fill.
    RECT rc{5, 6, 25, 16};
    ASSERT_TRUE(ExtTextOut(c.dc, 0, 0, ETO_OPAQUE, &rc, "", 0, nullptr));
    EXPECT_EQ(c.Ink().left, 5);
    EXPECT_EQ(c.Ink().bottom, 16);
    EXPECT_EQ(c.Rgb(5, 6), 0x00FF00u);
    EXPECT_EQ(c.Raw(24, 15) >> 24, 0u);

    // ETO_CLIPPED keeps the ink inside the rectangle.
    c.Clear(0xFFFFFF);
    RECT clip{40, 20, 70, 40};
    ExtTextOut(c.dc, 30, 10, ETO_CLIPPED, &clip, "WWWW", 4, nullptr);
    RECT ink = c.Ink();
    EXPECT_GT(ink.right, ink.left);
    EXPECT_TRUE(Inside(ink, clip)) << Str(ink);

    // Explicit advances place each glyph.
    c.Clear(0xFFFFFF);
    const int dx[] = {60, 60, 60};
    ExtTextOut(c.dc, 10, 10, 0, nullptr, "lll", 3, dx);
    int columnsWithInk = 0, lastInk = -100, gaps = 0;
    for (int x = 0; x < c.w; ++x) {
        bool any = false;
        for (int y = 0; y < c.h; ++y) any |= c.Rgb(x, y) != 0xFFFFFF;
        if (any) {
            if (x - lastInk > 30) ++gaps;
            lastInk = x;
            ++columnsWithInk;
        }
    }
    EXPECT_EQ(gaps, 3);
    EXPECT_GE(c.Ink().right, 130);
}

TEST(TextOther, BottomUpSurfacesAndViewportOriginsPlaceTextAlike) {
    auto inkOf = [](bool bottomUp, POINT origin) {
        HDC dc = CreateCompatibleDC(nullptr);
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = 120;
        bi.bmiHeader.biHeight = bottomUp ? 50 : -50;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bmp);
        RECT all{0, 0, 120, 50};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
        Font f(-16, "Verdana");
        SelectObject(dc, f.h);
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 10, 5, "Top", 3);
        RECT ink{120, 50, 0, 0};
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 120; ++x)
                if (GetPixel(dc, x - origin.x, y - origin.y) != RGB(255, 255, 255)) {
                    ink.left = std::min<LONG>(ink.left, x);
                    ink.top = std::min<LONG>(ink.top, y);
                    ink.right = std::max<LONG>(ink.right, x + 1);
                    ink.bottom = std::max<LONG>(ink.bottom, y + 1);
                }
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
        return ink;
    };
    RECT topDown = inkOf(false, {0, 0});
    RECT bottomUp = inkOf(true, {0, 0});
    RECT shifted = inkOf(false, {20, 7});
    EXPECT_EQ(Str(topDown), Str(bottomUp));
    EXPECT_EQ(shifted.left, topDown.left + 20);
    EXPECT_EQ(shifted.top, topDown.top + 7);
}

TEST(TextOther, OtherSurfaceDepthsGetText) {
    for (int bpp : {1, 8, 24}) {
        SCOPED_TRACE(bpp);
        HDC dc = CreateCompatibleDC(nullptr);
        struct {
            BITMAPINFOHEADER h;
            RGBQUAD colours[256];
        } bi{};
        bi.h.biSize = sizeof(BITMAPINFOHEADER);
        bi.h.biWidth = 80;
        bi.h.biHeight = -30;
        bi.h.biPlanes = 1;
        bi.h.biBitCount = static_cast<WORD>(bpp);
        for (int i = 0; i < 256; ++i)
            bi.colours[i] =
                RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        bi.colours[1] = RGBQUAD{255, 255, 255, 0};
        if (bpp == 1) bi.colours[0] = RGBQUAD{0, 0, 0, 0};
        bi.h.biClrUsed = bpp == 1 ? 2 : (bpp == 8 ? 256 : 0);
        void* bits = nullptr;
        HBITMAP bmp = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS,
                                       &bits, nullptr, 0);
        ASSERT_NE(bmp, nullptr);
        HGDIOBJ old = SelectObject(dc, bmp);
        RECT all{0, 0, 80, 30};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        Font f(-20, "Arial", FW_BOLD);
        SelectObject(dc, f.h);
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 2, 2, "Hi", 2);
        TextOutUtf8(dc, 40, 2, "H\xC3\xA9", 3);
        int dark = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x) dark += GetPixel(dc, x, y) == RGB(0, 0, 0);
        EXPECT_GT(dark, 20);
        if (bpp == 24) {
            // Blended with the 32-bit surface's arithmetic: the same pixels.
            Canvas c32(80, 30);
            SelectObject(c32.dc, f.h);
            SetBkMode(c32.dc, TRANSPARENT);
            TextOut(c32.dc, 2, 2, "Hi", 2);
            TextOutUtf8(c32.dc, 40, 2, "H\xC3\xA9", 3);
            int differ = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 80; ++x) {
                    const COLORREF p = GetPixel(dc, x, y);
                    const std::uint32_t q = c32.Rgb(x, y);
                    differ += p != RGB(q >> 16, (q >> 8) & 0xFF, q & 0xFF);
                }
            EXPECT_EQ(differ, 0);
        }
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
}

}  // namespace

namespace {

// A run is painted as a whole (glyphs that stand side by side share one pass per row); it must
// give exactly the pixels of its letters drawn one call each at their advances, in upright and
// slanted faces (whose glyph boxes overlap), over a coloured surface and through a clip of
// several rectangles.
TEST(TextRuns, ARunPaintsAsItsLettersOneByOne) {
    const std::string text = "Wavy fjord quilts, AVA ffi T.j";
    for (bool italic : {false, true}) {
        Canvas whole(400, 60), single(400, 60);
        Font font(22, "DejaVu Sans", FW_NORMAL, italic);
        HRGN rgn = CreateRectRgn(0, 0, 150, 60);
        HRGN part = CreateRectRgn(170, 10, 400, 33);
        CombineRgn(rgn, rgn, part, RGN_OR);
        for (Canvas* c : {&whole, &single}) {
            c->Clear(0x00336699);
            SelectObject(c->dc, font.h);
            SetBkMode(c->dc, TRANSPARENT);
            SetTextColor(c->dc, RGB(250, 240, 10));
            SelectClipRgn(c->dc, rgn);
        }
        TextOut(whole.dc, 5, 12, text.c_str(), static_cast<int>(text.size()));
        int x = 5;
        for (char ch : text) {
            TextOut(single.dc, x, 12, &ch, 1);
            x += Extent(single.dc, std::string(1, ch)).cx;
        }
        for (int y = 0; y < whole.h; ++y)
            for (int xx = 0; xx < whole.w; ++xx)
                ASSERT_EQ(whole.Raw(xx, y), single.Raw(xx, y))
                    << (italic ? "italic" : "upright") << " at " << xx << "," << y;
        for (Canvas* c : {&whole, &single}) SelectObject(c->dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(part);
        DeleteObject(rgn);
    }
}

}  // namespace

namespace {

// Glyphs this large overflow a font's glyph cache after a few letters; the rest are rendered
// afresh each time into storage the next such glyph reuses. A run of them must still paint
// exactly its letters drawn one call each.
TEST(TextRuns, GlyphsTheCacheCannotKeepPaintAsTheirLetters) {
    const std::string text = "QWERTYUIOPASDF";
    Canvas whole(3600, 480), single(3600, 480);
    Font font(420, "DejaVu Sans", FW_NORMAL, false);
    for (Canvas* c : {&whole, &single}) {
        c->Clear(0x00FFFFFF);
        SelectObject(c->dc, font.h);
        SetBkMode(c->dc, TRANSPARENT);
        SetTextColor(c->dc, RGB(10, 20, 200));
    }
    TextOut(whole.dc, 4, 4, text.c_str(), static_cast<int>(text.size()));
    int x = 4;
    for (char ch : text) {
        TextOut(single.dc, x, 4, &ch, 1);
        x += Extent(single.dc, std::string(1, ch)).cx;
    }
    ASSERT_LT(x, whole.w);
    for (int y = 0; y < whole.h; ++y)
        for (int xx = 0; xx < whole.w; ++xx)
            ASSERT_EQ(whole.Raw(xx, y), single.Raw(xx, y)) << "at " << xx << "," << y;
    for (Canvas* c : {&whole, &single}) SelectObject(c->dc, GetStockObject(SYSTEM_FONT));
}

}  // namespace
