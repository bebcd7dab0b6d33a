// SPDX-License-Identifier: MIT
// Icon tags keep the chosen icon image at its own size and scale only the part that is seen.
// These check that the pixels are those of the icon as the loader scales it whole.
#include <gtest/gtest.h>

#include <cstdlib>

#include <ombrex/platform/gdi/scoped.h>
#include "tests/renderer/image_fixture.h"

using namespace image_test;

namespace {

constexpr COLORREF kShadow = RGB(128, 128, 128);

// A 32-bit surface in a memory DC filled with one colour, read back as 0x00RRGGBB.
class Surface {
public:
    Surface(int w, int h)
        : bitmap(CreateCompatibleBitmap(dc.Get(), w, h)), selected(dc.Get(), bitmap.Get()) {
        RECT rc{0, 0, w, h};
        ScopedObject<HBRUSH> brush(CreateSolidBrush(RGB(51, 102, 153)));
        FillRect(dc.Get(), &rc, brush.Get());
    }
    HDC Dc() const { return dc.Get(); }
    std::uint32_t At(int x, int y) const { return GetPixel(dc.Get(), x, y); }

private:
    ScopedMemoryDc dc;
    ScopedObject<HBITMAP> bitmap;
    ScopedSelect selected;
};

// An icon file of a 16 x 16 and a 48 x 48 image of the pixels pixel(x, y, size), visible
// where visible(x, y) holds.
std::string IconFile(const std::string& sName,
                     const std::function<std::uint32_t(int, int, int)>& pixel,
                     const std::function<bool(int, int)>& visible) {
    std::vector<IconEntry> entries;
    for (int n : {16, 48}) {
        Pixels px(static_cast<size_t>(n) * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) px[static_cast<size_t>(y) * n + x] = pixel(x, y, n);
        entries.push_back({n, IconImage(n, n, px, visible)});
    }
    return WriteTemp(sName, IcoFile(entries));
}

std::uint32_t Colour(int x, int y) {
    return (static_cast<std::uint32_t>(x * 5 % 256) << 16) |
           (static_cast<std::uint32_t>(y * 7 % 256) << 8) | 0x40u;
}

}  // namespace

// Drawn from its own image with only the part seen scaled, an icon puts on a small surface
// exactly the pixels that the icon LoadImage scales whole, drawn whole on a large surface,
// puts there; the choice between blending and masking follows alpha anywhere in the whole
// scaled icon.
TEST(FittedIcon, ThePartSeenIsTheIconAsLoadedWhole) {
    const std::string sAlpha = IconFile(
        "alpha.ico",
        [](int x, int y, int) {
            return (static_cast<std::uint32_t>((x * 37 + y * 11) % 256) << 24) | Colour(x, y);
        },
        [](int, int) { return true; });
    const std::string sOpaque = IconFile(
        "opaque.ico", [](int x, int y, int) { return Colour(x, y); },
        [](int x, int y) { return (x * y) % 5 != 0; });
    // Alpha only near the bottom right, which stays off the small surface.
    const std::string sAlphaOff = IconFile(
        "alpha_off.ico",
        [](int x, int y, int n) {
            return (x >= n - 4 && y >= n - 4 ? 0xC0000000u : 0u) | Colour(x, y);
        },
        [](int, int) { return true; });
    // Alpha of 1, which scaled up may round away.
    const std::string sFaint = IconFile(
        "faint.ico",
        [](int x, int y, int) { return ((x + y) % 2 ? 0x01000000u : 0u) | Colour(x, y); },
        [](int, int) { return true; });
    struct Case {
        const char* name;
        const std::string& sFile;
        int w, h;
        UINT nStyle;
        BOOL bShadow;
    } cases[] = {
        {"own size", sAlpha, 48, 48, 0, FALSE},
        {"alpha, enlarged a lot", sAlpha, 1500, 1400, 0, FALSE},
        {"alpha, enlarged, hard shadow", sAlpha, 300, 200, kLookHardShadow, TRUE},
        {"alpha, enlarged, soft shadow", sAlpha, 300, 200, kLookSoftShadow, TRUE},
        {"alpha, sunk into its shadow", sAlpha, 90, 90, kLookGrey, TRUE},
        {"alpha, shrunk", sAlpha, 21, 13, kLookDarker, FALSE},
        {"alpha, one way up, one down", sAlpha, 200, 30, 0, FALSE},
        {"alpha, filled (disabled)", sAlpha, 400, 400, kLookFilled | kLookHardShadow, TRUE},
        {"opaque, enlarged, masked", sOpaque, 333, 97, kLookLighter, FALSE},
        {"opaque, shrunk, filled", sOpaque, 30, 20, kLookFilled, FALSE},
        {"alpha off the surface, enlarged", sAlphaOff, 500, 500, 0, FALSE},
        {"alpha off the surface, one way down", sAlphaOff, 700, 40, kLookHardShadow, TRUE},
        {"faint alpha, enlarged", sFaint, 160, 160, 0, FALSE},
        {"faint alpha, shrunk", sFaint, 20, 20, 0, FALSE},
    };
    CEffectPainter painter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HICON hLoaded = static_cast<HICON>(
            LoadImage(nullptr, c.sFile.c_str(), IMAGE_ICON, c.w, c.h, LR_LOADFROMFILE));
        HICON hOwn = ombrex::LoadIconEntry(nullptr, c.sFile.c_str(), c.w, c.h, LR_LOADFROMFILE);
        ASSERT_TRUE(hLoaded && hOwn);
        SIZE szOwn{};
        painter.GetIconSize(hOwn, &szOwn);
        // The image nearest to the size asked, kept at its own size.
        EXPECT_EQ(szOwn.cx,
                  std::abs(16 - c.w) + std::abs(16 - c.h) < std::abs(48 - c.w) + std::abs(48 - c.h)
                      ? 16
                      : 48);
        for (POINT at : {POINT{-13, -9}, POINT{20, 25}, POINT{0, 0}}) {
            Surface small(40, 35), large(1600, 1500);
            painter.DrawFittedIcon(small.Dc(), at.x, at.y, c.w, c.h, hOwn, c.nStyle, c.bShadow, 4,
                                   4, 7, 7, kShadow);
            const BOOL bSmallAlpha = painter.bHasAlpha;
            painter.DrawIconImage(large.Dc(), at.x + 100, at.y + 100, c.w, c.h, hLoaded, c.nStyle,
                                  c.bShadow, 4, 4, 7, 7, kShadow);
            EXPECT_EQ(bSmallAlpha, painter.bHasAlpha) << at.x << "," << at.y;
            int nDiffer = 0;
            for (int y = 0; y < 35; ++y)
                for (int x = 0; x < 40; ++x)
                    nDiffer += small.At(x, y) != large.At(x + 100, y + 100);
            EXPECT_EQ(nDiffer, 0) << at.x << "," << at.y;
        }
        DestroyIcon(hLoaded);
        DestroyIcon(hOwn);
    }
}

// A huge icon tag on a small surface: the corner seen is the corner of the same tag drawn on
// a surface large enough for all of it, and the huge image is never made.
TEST(FittedIcon, AHugeIconTagDrawsTheCornerOfTheWholeIcon) {
    const std::string sFile = IconFile(
        "tag.ico",
        [](int x, int y, int) {
            return (static_cast<std::uint32_t>((x * 37 + y * 11) % 256) << 24) | Colour(x, y);
        },
        [](int, int) { return true; });
    for (const char* pszLook : {"", " style=s", " style=g hotstyle=d"}) {
        SCOPED_TRACE(pszLook);
        const std::string sMarkup =
            "<icon file=" + sFile + " width=1200 height=1100" + pszLook + ">";
        auto draw = [&](const Surface& s, int w, int h) {
            CMarkupRenderer r;
            SIZE sz{};
            r.Measure(s.Dc(), sMarkup.c_str(), &sz);
            const RECT rc{0, 0, w, h};
            r.Draw(s.Dc(), &rc);
            return sz;
        };
        Surface small(100, 100), large(1300, 1200);
        const SIZE szSmall = draw(small, 100, 100);
        const SIZE szLarge = draw(large, 1300, 1200);
        EXPECT_EQ(szSmall.cx, szLarge.cx);
        EXPECT_EQ(szSmall.cy, szLarge.cy);
        int nDiffer = 0, nIcon = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                nDiffer += small.At(x, y) != large.At(x, y);
                nIcon += small.At(x, y) != RGB(51, 102, 153);
            }
        EXPECT_EQ(nDiffer, 0);
        EXPECT_GT(nIcon, 5000);  // the icon covers the corner
    }
}
