// SPDX-License-Identifier: MIT
// BitBlt, StretchBlt, PatBlt and AlphaBlend: raster operations, formats, monochrome rules,
// alpha bytes, clipping and overlap.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>
#include "tests/gdi/raster_fixture.h"

using ombrex::test::MemDc;

namespace {

// 136 is a grey that 4-bit and 8-bit surfaces give back unchanged, which FormatTest needs for its
// exact comparisons.
const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kGrey = RGB(136, 136, 136);

// The ternary operation by its definition: bit (p<<2 | s<<1 | d) of the index.
COLORREF Expected(unsigned idx, COLORREF p, COLORREF s, COLORREF d) {
    COLORREF r = 0;
    for (int b = 0; b < 24; ++b) {
        unsigned pb = (p >> b) & 1, sb = (s >> b) & 1, db = (d >> b) & 1;
        // For SRCCOPY the index is 0xCC, binary 11001100, set exactly at the positions where s is
        // 1. With pattern 1, source 0 and destination 1 the position is 4 + 0 + 1 = 5, so bit 5 of
        // the index is the result.
        r |= static_cast<COLORREF>((idx >> (pb << 2 | sb << 1 | db)) & 1) << b;
    }
    return r;
}

std::uint32_t* Bits32(const MemDc& m) {
    // Reaches the top byte of each pixel, which GetPixel does not return. It needs a surface made
    // as a 32-bit DIB section.
    return static_cast<std::uint32_t*>(m.bits());
}

// Keeps a solid brush selected in a DC for the length of a scope. Declare it after the MemDc it
// draws on: locals are destroyed in reverse order, so the brush is then put back while the DC
// still exists.
class BrushIn {
public:
    BrushIn(HDC dc, COLORREF cr) : dc_(dc), br_(CreateSolidBrush(cr)) {
        old_ = SelectObject(dc, br_);
    }
    ~BrushIn() {
        // The old brush goes back first, because a brush should not be deleted while a DC has it
        // selected.
        SelectObject(dc_, old_);
        DeleteObject(br_);
    }

private:
    HDC dc_;
    HBRUSH br_;
    HGDIOBJ old_;
};

}  // namespace

TEST(RasterOps, EveryTernaryOperationOnColourSurfaces) {
    const COLORREF P = RGB(0xF0, 0xCC, 0xAA), S = RGB(0x0F, 0x5A, 0xC3), D = RGB(0x33, 0x96, 0x69);
    MemDc src(2, 1), dst(2, 1);
    src.Fill(S);
    BrushIn brush(dst.dc(), P);
    for (unsigned idx = 0; idx < 256; ++idx) {
        // The previous operation has overwritten the destination, so D has to be restored for each
        // index.
        dst.Fill(D);
        // The index sits in bits 16 to 23. The low word stays 0, unlike in named codes such as
        // SRCCOPY, 0x00CC0020, so the layer has to work from the index alone.
        const DWORD rop = idx << 16;
        ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, rop));
        ASSERT_EQ(GetPixel(dst.dc(), 1, 0), Expected(idx, P, S, D)) << "rop index " << idx;
    }
}

TEST(RasterOps, NamedOperations) {
    struct Case {
        DWORD rop;
        COLORREF want;
    };
    const COLORREF P = RGB(0xF0, 0xCC, 0xAA), S = RGB(0x0F, 0x5A, 0xC3), D = RGB(0x33, 0x96, 0x69);
    // The inverted values are masked to 24 bits because ~ also sets the top byte, which a COLORREF
    // leaves at 0.
    const Case cases[] = {
        {SRCCOPY, S},
        {SRCAND, S & D},
        {SRCPAINT, S | D},
        {SRCINVERT, S ^ D},
        {NOTSRCCOPY, ~S & 0xFFFFFF},
        {WHITENESS, kWhite},
        {BLACKNESS, kBlack},
        {PATCOPY, P},
        {PATINVERT, P ^ D},
        {DSTINVERT, ~D & 0xFFFFFF},
        {MERGECOPY, P & S},
        {SRCERASE, S & ~D & 0xFFFFFF},
    };
    // The source has 24 bits and the destination is a compatible bitmap, so each operation also
    // goes through a format conversion.
    MemDc src(3, 3, 24), dst(3, 3);
    src.Fill(S);
    BrushIn brush(dst.dc(), P);
    for (const Case& c : cases) {
        dst.Fill(D);
        ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 3, 3, src.dc(), 0, 0, c.rop));
        EXPECT_EQ(GetPixel(dst.dc(), 2, 2), c.want) << std::hex << c.rop;
    }
}

TEST(RasterOps, MaskedImageIsSrcAndOfMaskThenSrcPaintOfImage) {
    // The masked-image idiom: mask white where transparent, image black there.
    MemDc mask(2, 1, 1), image(2, 1), dst(2, 1);
    SetPixel(mask.dc(), 0, 0, kBlack);
    SetPixel(mask.dc(), 1, 0, kWhite);
    SetPixel(image.dc(), 0, 0, RGB(200, 10, 10));
    SetPixel(image.dc(), 1, 0, kBlack);
    dst.Fill(RGB(0, 90, 0));
    // The 1-bit mask is widened with the destination's text and background colours, here still the
    // default black and white. Black clears pixel 0 and white leaves the green of pixel 1.
    BitBlt(dst.dc(), 0, 0, 2, 1, mask.dc(), 0, 0, SRCAND);
    // This has to come second. OR puts the image into the cleared pixel, and its black leaves
    // pixel 1 alone; in the reverse order the mask would wipe the image out again.
    BitBlt(dst.dc(), 0, 0, 2, 1, image.dc(), 0, 0, SRCPAINT);
    EXPECT_EQ(GetPixel(dst.dc(), 0, 0), RGB(200, 10, 10));
    EXPECT_EQ(GetPixel(dst.dc(), 1, 0), RGB(0, 90, 0));
}

TEST(RasterOps, EveryOperationOnMonochromeSurfaces) {
    MemDc src(4, 1, 1, true), dst(4, 1, 1, true);
    // Pattern black (0); source 0,0,1,1; destination 0,1,0,1.
    const COLORREF s[4] = {kBlack, kBlack, kWhite, kWhite}, d[4] = {kBlack, kWhite, kBlack, kWhite};
    for (int x = 0; x < 4; ++x) SetPixel(src.dc(), x, 0, s[x]);
    BrushIn brush(dst.dc(), kBlack);
    for (unsigned idx = 0; idx < 256; ++idx) {
        // The four pixels pair each source value with each destination value, and the operation
        // overwrites them, so they are set anew for each index.
        for (int x = 0; x < 4; ++x) SetPixel(dst.dc(), x, 0, d[x]);
        ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, idx << 16));
        for (int x = 0; x < 4; ++x) {
            // With a black pattern the position never exceeds 3, so the low four bits of the index
            // decide. For 0xCC those are 1100, which makes pixels 2 and 3 white.
            bool want = (idx >> ((s[x] ? 2 : 0) | (d[x] ? 1 : 0))) & 1;
            ASSERT_EQ(GetPixel(dst.dc(), x, 0), want ? kWhite : kBlack) << idx << " at " << x;
        }
    }
}

struct FormatCase {
    int src, dst;  // bits per pixel, 0 for a compatible bitmap; 1 is monochrome
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

// Copies black, white and grey between two formats and works out the expected result from the
// monochrome rules, so that one body serves all pairs.
TEST_P(FormatTest, CopiesWithTheMonochromeRules) {
    const FormatCase& c = GetParam();
    MemDc src(3, 1, c.src), dst(3, 1, c.dst);
    const COLORREF in[3] = {kBlack, kWhite, kGrey};
    for (int x = 0; x < 3; ++x) SetPixel(src.dc(), x, 0, in[x]);
    SetBkColor(src.dc(), kGrey);    // colour to mono: this colour becomes white
    SetTextColor(dst.dc(), kGrey);  // mono to colour: 0 becomes the text colour...
    SetBkColor(dst.dc(), kBlack);   // ...and 1 the background colour
    // Red is none of the expected colours, so on a colour destination a pixel that was not copied
    // stands out.
    dst.Fill(RGB(255, 0, 0));
    ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 3, 1, src.dc(), 0, 0, SRCCOPY));
    const bool srcMono = c.src == 1, dstMono = c.dst == 1;
    COLORREF want[3];
    for (int x = 0; x < 3; ++x) {
        COLORREF s = srcMono ? (in[x] == kBlack ? kBlack : kWhite) : in[x];  // grey is nearer white
        // From mono to colour, black, white and grey come out as grey, black and black. From
        // colour to mono they come out as black, black and white: the match with the background
        // colour is exact, so even white turns black.
        if (srcMono && !dstMono)
            want[x] = s == kWhite ? kBlack : kGrey;
        else if (!srcMono && dstMono)
            want[x] = s == kGrey ? kWhite : kBlack;
        else
            want[x] = s;
    }
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(GetPixel(dst.dc(), x, 0), want[x]) << c.src << " -> " << c.dst << " at " << x;
}

std::vector<FormatCase> AllPairs() {
    std::vector<FormatCase> v;
    // Six formats each way make 36 pairs. 16 bits is left to its own test, since five bits a
    // channel would turn 136 into 140 and the comparison here is exact.
    for (int s : {0, 1, 4, 8, 24, 32})
        for (int d : {0, 1, 4, 8, 24, 32}) v.push_back({s, d});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Pairs, FormatTest, ::testing::ValuesIn(AllPairs()), [](const auto& info) {
    // The names must be unique and made of letters, digits or underscores, for example from0to24.
    return "from" + std::to_string(info.param.src) + "to" + std::to_string(info.param.dst);
});

TEST(RasterOps, SixteenBitSurfacesRoundTrip) {
    MemDc src(2, 1, 16), dst(2, 1);
    // 248 is 31 in five bits and widens to 31 << 3 | 31 >> 2 = 255. 8 is 1 in five bits and comes
    // back as 8, since 1 >> 2 adds nothing.
    SetPixel(src.dc(), 0, 0, RGB(248, 0, 8));
    SetPixel(src.dc(), 1, 0, kWhite);
    BitBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(dst.dc(), 0, 0), RGB(255, 0, 8));  // 5 bits widened with replication
    EXPECT_EQ(GetPixel(dst.dc(), 1, 0), kWhite);
}

TEST(Alpha, CopiesKeepAllFourBytesAndDrawingWritesZero) {
    MemDc src(2, 1, 32), dst(2, 1, 32);
    Bits32(src)[0] = 0x80112233u;
    Bits32(src)[1] = 0xFF445566u;
    // A top byte of 0xF0 differs from both source pixels and from 0, so the checks can tell a
    // copied byte, a cleared one and one left as it was.
    Bits32(dst)[0] = Bits32(dst)[1] = 0xF0FFFFFFu;
    BitBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(Bits32(dst)[0], 0x80112233u);
    EXPECT_EQ(Bits32(dst)[1], 0xFF445566u);
    Bits32(dst)[0] = 0xF0FFFFFFu;
    BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, SRCAND);
    // The operation covers the top byte too: 0xF0 & 0x80 is 0x80, while the 0xFF colour bytes let
    // the source through.
    EXPECT_EQ(Bits32(dst)[0], 0x80112233u);
    dst.Fill(RGB(1, 2, 3));
    EXPECT_EQ(Bits32(dst)[0], 0x00010203u);
    Bits32(dst)[1] = 0xFF000000u;
    PatBlt(dst.dc(), 0, 0, 2, 1, WHITENESS);
    // WHITENESS sets the three colour bytes but clears the fourth, so the result is not
    // 0xFFFFFFFF.
    EXPECT_EQ(Bits32(dst)[1], 0x00FFFFFFu);
    SetPixel(dst.dc(), 0, 0, RGB(9, 8, 7));
    EXPECT_EQ(Bits32(dst)[0], 0x00090807u);
}

TEST(Alpha, AlphaBlendPremultipliedAndConstant) {
    MemDc src(1, 1, 32), dst(2, 1);
    Bits32(src)[0] = 0x80800000u;  // red at half coverage, premultiplied
    dst.Fill(kWhite);
    BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, perPixel));
    // The source is already multiplied by its alpha, so it is added as it stands: red is 128 + 255
    // * 127 / 255 = 255, and the other channels are 0 + 127.
    EXPECT_EQ(GetPixel(dst.dc(), 0, 0), RGB(255, 127, 127));
    BLENDFUNCTION constant{AC_SRC_OVER, 0, 51, 0};  // 20 %
    ASSERT_TRUE(AlphaBlend(dst.dc(), 1, 0, 1, 1, src.dc(), 0, 0, 1, 1, constant));
    // Without AC_SRC_ALPHA the pixel's own alpha is ignored and 51 / 255 weighs both sides. Red is
    // 128 * 0.2 + 255 * 0.8 = 229.6, rounded to 230; green and blue are 204.
    EXPECT_EQ(GetPixel(dst.dc(), 1, 0), RGB(230, 204, 204));
    // A negative width is an error here, whereas StretchBlt takes it as a request to mirror.
    EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, -1, 1, src.dc(), 0, 0, 1, 1, perPixel));
}

TEST(Stretch, NearestNeighbourGrowShrinkAndMirror) {
    MemDc src(4, 1), dst(8, 2);
    const COLORREF c[4] = {RGB(10, 0, 0), RGB(20, 0, 0), RGB(30, 0, 0), RGB(40, 0, 0)};
    for (int x = 0; x < 4; ++x) SetPixel(src.dc(), x, 0, c[x]);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 8, 2, src.dc(), 0, 0, 4, 1, SRCCOPY));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixel(dst.dc(), x, y), c[x / 2]) << x << "," << y;
    dst.Fill(kWhite);
    StretchBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 4, 1, SRCCOPY);  // pixel centres: 1 and 3
    EXPECT_EQ(GetPixel(dst.dc(), 0, 0), c[1]);
    EXPECT_EQ(GetPixel(dst.dc(), 1, 0), c[3]);
    // A negative width mirrors; the rectangle then ends at x inclusive.
    StretchBlt(dst.dc(), 3, 1, -4, 1, src.dc(), 0, 0, 4, 1, SRCCOPY);
    // The rectangle starts at x = 3 and runs left to 0, so the first source pixel lands at 3 and
    // the last at 0.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(dst.dc(), x, 1), c[3 - x]) << x;
}

TEST(Clipping, DestinationAndSourceOutsideTheirSurfaces) {
    MemDc src(4, 4), dst(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) SetPixel(src.dc(), x, y, RGB(x * 10, y * 10, 1));
    dst.Fill(kWhite);
    // Only the part whose source exists and whose destination is on the surface is drawn.
    ASSERT_TRUE(BitBlt(dst.dc(), -1, 2, 10, 10, src.dc(), 0, -1, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Destination (-1, 2) pairs with source (0, -1), so the source is one to the right and
            // three up. Just row 3, columns 0 to 2, has a source: (0, 3) takes source (1, 0).
            int sx = x + 1, sy = y - 3;
            COLORREF want = (sy >= 0 && sx < 4) ? RGB(sx * 10, sy * 10, 1) : kWhite;
            EXPECT_EQ(GetPixel(dst.dc(), x, y), want) << x << "," << y;
        }
}

TEST(Clipping, ClipRegionAndViewportOriginApplyToTheDestination) {
    MemDc src(6, 6), dst(6, 6);
    src.Fill(kBlack);
    dst.Fill(kWhite);
    HRGN r = CreateRectRgn(2, 2, 4, 6);
    SelectClipRgn(dst.dc(), r);
    DeleteObject(r);
    // The origin moves the copy but not the clip region, which is in device pixels. Were the
    // region moved as well, columns 3 and 4 would turn black instead of 2 and 3.
    SetViewportOrgEx(dst.dc(), 1, 1, nullptr);
    BitBlt(dst.dc(), 0, 0, 6, 6, src.dc(), 0, 0, SRCCOPY);
    SetViewportOrgEx(dst.dc(), 0, 0, nullptr);
    SelectClipRgn(dst.dc(), nullptr);
    EXPECT_EQ(dst.Dump(kBlack),
              ombrex::test::Pic({"......", "......", "..##..", "..##..", "..##..", "..##.."}));
}

TEST(Clipping, OverlappingCopiesOnOneSurface) {
    MemDc m(1, 6);
    for (int y = 0; y < 6; ++y) SetPixel(m.dc(), 0, y, RGB(y, 0, 0));
    // Copying rows in place from the top down would spread row 0 over the whole column, so the
    // layer has to go bottom up or through a copy.
    BitBlt(m.dc(), 0, 1, 1, 5, m.dc(), 0, 0, SRCCOPY);  // down one row
    for (int y = 1; y < 6; ++y) EXPECT_EQ(GetPixel(m.dc(), 0, y), RGB(y - 1, 0, 0)) << y;
    // The opposite direction needs the opposite order. Row 5 is not written and keeps the 4 it got
    // from the first copy, which is why the check stops at row 4.
    BitBlt(m.dc(), 0, 0, 1, 5, m.dc(), 0, 1, SRCCOPY);  // and back up
    for (int y = 0; y < 5; ++y) EXPECT_EQ(GetPixel(m.dc(), 0, y), RGB(y, 0, 0)) << y;
    MemDc w(6, 1);
    for (int x = 0; x < 6; ++x) SetPixel(w.dc(), x, 0, RGB(0, x, 0));
    // Source pixels 1 to 3 are each doubled. Written in place from the left, pixel 3 would already
    // hold 2 when it is read for x = 4.
    StretchBlt(w.dc(), 0, 0, 6, 1, w.dc(), 1, 0, 3, 1, SRCCOPY);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(GetPixel(w.dc(), x, 0), RGB(0, 1 + x / 2, 0)) << x;
}

TEST(PatBlt, UsesTheSelectedBrushAndRefusesSourceOperations) {
    MemDc m(4, 2);
    m.Fill(RGB(0x0F, 0x0F, 0x0F));
    BrushIn brush(m.dc(), RGB(0xF0, 0x00, 0x0F));
    EXPECT_TRUE(PatBlt(m.dc(), 0, 0, 2, 1, PATCOPY));
    // Negative extents end at the given pixel, inclusive, as for the other blits.
    EXPECT_TRUE(PatBlt(m.dc(), 3, 1, -2, -1, PATINVERT));
    // PatBlt has no source surface, so a code that needs one is refused, and the checks below show
    // that nothing was drawn.
    EXPECT_FALSE(PatBlt(m.dc(), 0, 0, 4, 2, SRCCOPY));
    EXPECT_EQ(GetPixel(m.dc(), 1, 0), RGB(0xF0, 0x00, 0x0F));
    // Each channel is brush XOR background: F0 ^ 0F = FF, 00 ^ 0F = 0F and 0F ^ 0F = 00.
    EXPECT_EQ(GetPixel(m.dc(), 2, 1), RGB(0xFF, 0x0F, 0x00));
    EXPECT_EQ(GetPixel(m.dc(), 3, 1), RGB(0xFF, 0x0F, 0x00));
    EXPECT_EQ(GetPixel(m.dc(), 1, 1), RGB(0x0F, 0x0F, 0x0F));
    HGDIOBJ old = SelectObject(m.dc(), GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(PatBlt(m.dc(), 0, 1, 4, 1, PATCOPY));  // a hollow brush paints nothing
    EXPECT_EQ(GetPixel(m.dc(), 0, 1), RGB(0x0F, 0x0F, 0x0F));
    EXPECT_EQ(GetPixel(m.dc(), 3, 1), RGB(0xFF, 0x0F, 0x00));
    SelectObject(m.dc(), old);
}

TEST(PatBlt, PatternBrushTilesFromTheBrushOrigin) {
    MemDc pat(2, 1, 1, true);
    SetPixel(pat.dc(), 0, 0, kBlack);
    SetPixel(pat.dc(), 1, 0, kWhite);
    HBRUSH br = CreatePatternBrush(pat.bmp());
    MemDc m(5, 1);
    SetTextColor(m.dc(), RGB(255, 0, 0));  // a monochrome pattern takes the DC's colours
    SetBkColor(m.dc(), RGB(0, 0, 255));
    // Pixel x takes pattern column x - 1, modulo 2. So x = 0 gets column 1, white, shown as the
    // blue background colour, and x = 1 gets column 0, black, shown as the red text colour.
    SetBrushOrgEx(m.dc(), 1, 0, nullptr);
    RECT rc{0, 0, 5, 1};
    FillRect(m.dc(), &rc, br);
    const COLORREF want[5] = {RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0),
                              RGB(0, 0, 255)};
    for (int x = 0; x < 5; ++x) EXPECT_EQ(GetPixel(m.dc(), x, 0), want[x]) << x;
    DeleteObject(br);
}
