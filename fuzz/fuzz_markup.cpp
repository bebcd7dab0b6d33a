// SPDX-License-Identifier: MIT
// Feeds random markup, style sheets, rules and wrap widths to Measure and Draw, in code page 1252
// or UTF-8 mode, and stops when the passes disagree (renderer/pass_check.h) or a second Measure
// differs. Image tags run against a small bundle of program resources (ids 1 to 3) and the same
// bundle as a library file (srcdll=/tmp/ombrex-fuzz-images.bundle).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/resources/bundle.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/pass_check.h>
#include <ombrex/win32.h>

namespace {

void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 32-bit DIB of w x h (h2 rows of colours; an icon image doubles its height and adds a mask).
std::vector<std::uint8_t> Dib(int w, int h, bool bIcon) {
    std::vector<std::uint8_t> b;
    Put(b, 40, 4), Put(b, w, 4), Put(b, bIcon ? 2 * h : h, 4), Put(b, 1, 2), Put(b, 32, 2);
    for (int i = 0; i < 6; ++i) Put(b, 0, 4);
    for (int i = 0; i < w * h; ++i) Put(b, (i % 7 == 0) ? 0x00FF00FFu : 0x80000000u + i * 977u, 4);
    if (bIcon)
        for (int i = 0; i < (w + 31) / 32 * 4 * h; ++i) Put(b, i % 3 ? 0x00 : 0x5A, 1);
    return b;
}

struct Resources {
    Resources() {
        std::vector<ombrex::BundleEntry> v;
        v.push_back({2, 1, Dib(24, 12, false)});
        v.push_back({2, 3, Dib(64, 16, false)});
        v.push_back({3, 1, Dib(32, 32, true)});
        v.push_back({3, 2, Dib(16, 16, true)});
        v.push_back(
            {14, 2, ombrex::EncodeIconGroup({{32, 32, 32, 4264, 1}, {16, 16, 32, 1128, 2}})});
        const auto bundle = ombrex::ResourceBundle::Write(std::move(v));
        if (!bundle) return;
        ombrex::UseResourceBundleBytes(bundle->data(), bundle->size());
        if (std::FILE* f = std::fopen("/tmp/ombrex-fuzz-images.bundle", "wb")) {
            std::fwrite(bundle->data(), 1, bundle->size(), f);
            std::fclose(f);
        }
    }
};

struct Surface {
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 256, 256);
    Surface() { SelectObject(hDC, hBitmap); }
};

// Stops the run when the last drawing pass disagrees with its measuring pass.
void Check(const CMarkupRenderer& r, const std::string& sMarkup) {
    const std::string sWhy = ombrex::PassDisagreement(r.GetPassReport());
    if (sWhy.empty()) return;
    std::fprintf(stderr, "the passes disagree: %s\nmarkup: %s\n", sWhy.c_str(), sMarkup.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Resources resources;
    static Surface surface;
    FuzzedDataProvider fdp(data, size);
    const int nWidth = fdp.ConsumeIntegralInRange<int>(0, 600);
    const std::uint8_t nFlags = fdp.ConsumeIntegral<std::uint8_t>();
    const int nHover = fdp.ConsumeIntegralInRange<int>(-2, 8);
    const int nTicks = fdp.ConsumeIntegralInRange<int>(0, 9);
    const std::uint8_t nShadow = fdp.ConsumeIntegral<std::uint8_t>();
    const std::string sSheet = fdp.ConsumeRandomLengthString(512);
    const std::string sStyle = fdp.ConsumeRandomLengthString(256);
    const std::string sMarkup = fdp.ConsumeRemainingBytesAsString();

    CMarkupRenderer r;
    if (nFlags & 1) r.SetStyleSheet(sSheet.c_str());
    if (nFlags & 2) r.SetStyle("body", sStyle.c_str());
    if (nFlags & 4) r.SetStyle(".x", sStyle.c_str());
    if (nFlags & 8) r.SetEnabled(FALSE);
    if (nFlags & 16) r.SetConvertNewlines(FALSE);
    if (nFlags & 32) r.SetImageList(3, 16, 16, 4, RGB(255, 0, 255));
    if (nFlags & 64)
        r.SetImageShadow((nShadow & 15) - 4, (nShadow >> 4) - 4, nShadow, nShadow & 1, nShadow >> 2,
                         nShadow >> 3);
    if (nFlags & 128) r.SetTextEncoding(CP_UTF8);
    r.nMaxWidth = nWidth;
    // The hovered link is set first: a control measures and draws with the same one.
    r.SetHoverLink(nHover);

    // As a control paints: measured, then drawn into a rectangle of the measured size (here
    // away from the corner). The drawing pass must end the lines the measuring pass made, each
    // as wide as measured, and draw nothing outside the measured size.
    SIZE sz{};
    r.Measure(surface.hDC, sMarkup.c_str(), &sz);
    const RECT rcBlock{3, 5, 3 + sz.cx, 5 + sz.cy};
    r.Draw(surface.hDC, &rcBlock);
    Check(r, sMarkup);

    // Measuring again gives the same size and lines, whatever the last pass left selected.
    const int nLines = r.GetPassReport().nLinesMeasured;
    SIZE szAgain{};
    r.Measure(surface.hDC, sMarkup.c_str(), &szAgain);
    if (szAgain.cx != sz.cx || szAgain.cy != sz.cy || r.GetPassReport().nLinesMeasured != nLines) {
        std::fprintf(stderr, "measured %dx%d with %d lines, then %dx%d with %d\n", sz.cx, sz.cy,
                     nLines, szAgain.cx, szAgain.cy, r.GetPassReport().nLinesMeasured);
        std::abort();
    }

    // Drawn into the wrap width, after animation steps, twice (the second pass reads the column
    // widths the first stretched).
    const RECT rc{0, 0, nWidth ? nWidth : 256, 256};
    for (int i = 0; i < nTicks; ++i) r.StepAnimations();
    r.Draw(surface.hDC, &rc);
    Check(r, sMarkup);
    r.Draw(surface.hDC, &rc);
    Check(r, sMarkup);
    return 0;
}
