// SPDX-License-Identifier: MIT
// Image drawing: 32 x 32 bitmaps plain, masked and with a soft shadow, an icon with alpha, and
// a label of twenty icons with shadows at width 400 (loaded from the program's resources in
// every pass, as a label does).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/platform/resources/bundle.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace {

// Builds its own test pictures in memory and times how they are drawn, first directly through
// CEffectPainter and then through the markup renderer. PixelAt defines one disc that feeds both
// the bitmaps and the icon bytes. For the renderer run, the icon is packed into a resource bundle
// and installed as the program's resources, which must happen before the first Measure and is
// undone at the end. Target gives each benchmark its own surface.
constexpr int kSide = 32;

// A 32 x 32 picture: a disc with a soft alpha edge, magenta around it.
std::uint32_t PixelAt(int x, int y, bool bAlpha) {
    // Distances are squared and taken from the point 16, 16, which avoids a square root.
    const int dx = x - kSide / 2, dy = y - kSide / 2, d2 = dx * dx + dy * dy;
    // The corner colour has to equal the key RGB(255, 0, 255) that DrawBitmap passes, or masking
    // would not remove it.
    if (d2 > 15 * 15) return bAlpha ? 0x00000000u : 0x00FF00FFu;
    // Squared distances of 170 to 225 form the half-transparent rim. The pixel 16, 2 has 14 * 14 =
    // 196 and gets 0x80, while the centre gets 0xFF.
    const std::uint32_t a = d2 > 13 * 13 ? 0x80u : 0xFFu;
    return (bAlpha ? a << 24 : 0u) |
           static_cast<std::uint32_t>((x * 8) << 16 | (y * 8) << 8 | 0x40);
}

HBITMAP MakeBitmap(bool bAlpha) {
    std::uint32_t* p = nullptr;
    HBITMAP h = CreateDibSection32(nullptr, kSide, kSide, &p);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) p[y * kSide + x] = PixelAt(x, y, bAlpha);
    return h;
}

// The RT_ICON bytes of the alpha picture: colours of doubled height and an AND mask.
std::vector<std::uint8_t> IconBytes() {
    std::vector<std::uint8_t> b;
    // Appends the low n bytes of v, lowest first, which is the little-endian order of the icon
    // format: put(40, 4) writes 28 00 00 00 in hexadecimal.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // A 40-byte bitmap header: 16 bytes here and six zero fields of 4 below. The height is 64
    // because it covers the colour rows and the mask rows together.
    put(40, 4), put(kSide, 4), put(2 * kSide, 4), put(1, 2), put(32, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    // Icon rows are stored from the bottom up, hence the loop from the last row to the first.
    for (int y = kSide - 1; y >= 0; --y)
        for (int x = 0; x < kSide; ++x) put(PixelAt(x, y, true), 4);
    // One bit per pixel makes 4 bytes a row, already a multiple of four, so no padding is needed.
    // The total is 40 + 4096 + 128 = 4264 bytes.
    for (int y = kSide - 1; y >= 0; --y)
        for (int x = 0; x < kSide / 8; ++x) put(0, 1);
    return b;
}

struct Target {
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 480, 480);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    ~Target() {
        SelectObject(hDC, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
    }
};

void DrawBitmap(benchmark::State& state, BOOL bMask, UINT nStyle) {
    Target t;
    CEffectPainter painter;
    HBITMAP hbm = MakeBitmap(false);
    for (auto _ : state)
        painter.DrawBitmap(t.hDC, 10, 10, kSide, kSide, hbm, bMask, RGB(255, 0, 255), nStyle,
                           (nStyle & kLookShadows) != 0, 4, 4, 7, 7, 0x808080);
    DeleteObject(hbm);
}

void BM_a_BitmapPlain(benchmark::State& s) {
    DrawBitmap(s, FALSE, 0);
}
void BM_b_BitmapMasked(benchmark::State& s) {
    DrawBitmap(s, TRUE, 0);
}
void BM_c_BitmapSoftShadow(benchmark::State& s) {
    DrawBitmap(s, TRUE, kLookSoftShadow);
}

void BM_d_IconAlpha(benchmark::State& state) {
    Target t;
    CEffectPainter painter;
    HBITMAP hColour = MakeBitmap(true), hMask = CreateBitmap(kSide, kSide, 1, 1, nullptr);
    ICONINFO ii{TRUE, 0, 0, hMask, hColour};
    HICON hIcon = CreateIconIndirect(&ii);
    for (auto _ : state)
        painter.DrawIconImage(t.hDC, 10, 10, kSide, kSide, hIcon, 0, FALSE, 4, 4, 7, 7, 0x808080);
    // CreateIconIndirect makes its own copies of the two bitmaps, so the icon and both originals
    // each have to be freed.
    DestroyIcon(hIcon);
    DeleteObject(hColour);
    DeleteObject(hMask);
}

void BM_e_TwentyIconsWithShadows(benchmark::State& state) {
    std::vector<ombrex::BundleEntry> entries;
    const std::vector<std::uint8_t> icon = IconBytes();
    // Type 3 is RT_ICON and 14 is RT_GROUP_ICON. The group has the id 128 that the markup asks
    // for, and its last field, 1, names the icon entry that holds the pixels.
    entries.push_back({3, 1, icon});
    entries.push_back({14, 128,
                       ombrex::EncodeIconGroup(
                           {{kSide, kSide, 32, static_cast<std::uint32_t>(icon.size()), 1}})});
    const auto bundle = ombrex::ResourceBundle::Write(std::move(entries));
    ombrex::UseResourceBundleBytes(bundle->data(), bundle->size());

    std::string sMarkup;
    for (int i = 0; i < 20; ++i) sMarkup += "<icon idres=128 style=s> ";
    CMarkupRenderer r;
    r.nMaxWidth = 400;
    Target t;
    SIZE sz{};
    const RECT rc{0, 0, 400, 480};
    for (auto _ : state) {
        r.Measure(t.hDC, sMarkup.c_str(), &sz);
        r.Draw(t.hDC, &rc);
        benchmark::DoNotOptimize(sz);
    }
    state.counters["height"] = sz.cy;
    // The resources are reset while bundle is still in scope, so the installed bytes are not freed
    // while in use.
    ombrex::ResetProgramResources();
}

}  // namespace

BENCHMARK(BM_a_BitmapPlain);
BENCHMARK(BM_b_BitmapMasked);
BENCHMARK(BM_c_BitmapSoftShadow);
BENCHMARK(BM_d_IconAlpha);
BENCHMARK(BM_e_TwentyIconsWithShadows);
