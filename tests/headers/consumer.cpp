// SPDX-License-Identifier: MIT
// A program with names of its own that Win32-style code also uses, beside the facade (and, with
// OMBREX_ALL_HEADERS, beside every public header but the opt-in <ombrex/win32.h>): none of
// Ombrex's names may take them. It draws a label to show that it links and runs.
#include <cstdio>
#include <cstdint>
#include <vector>

#include <ombrex/label.h>
#ifdef OMBREX_ALL_HEADERS
#include "all_headers.h"
#endif

enum LogLevel { ERROR, WARNING };
struct Rectangle {
    int left, top, width, height;
};
struct Colour {
    unsigned char r, g, b;
};
static Colour RGB(int r, int g, int b) {
    return {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
            static_cast<unsigned char>(b)};
}
struct POINT {
    double x, y;
};
enum class BYTE : unsigned char { Low, High };

int main() {
    const Rectangle area{0, 0, 200, 40};
    const POINT origin{0.5, 0.5};
    const Colour ink = RGB(0, 0, 128);
    const LogLevel level = ERROR;
    const BYTE half = BYTE::High;

    ombrex::Label label;
    ombrex::LabelStyle style;
    style.SetTextColour({ink.r, ink.g, ink.b});
    label.SetStyle(style);
    label.SetMarkup("<b>consumer</b>");
    if (!label.Layout(area.width) || label.Width() <= 0 || label.Height() > area.height * 4) {
        std::fprintf(stderr, "consumer: no layout (%dx%d)\n", label.Width(), label.Height());
        return 1;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(label.Width()) * label.Height());
    if (!label.Draw({pixels.data(), label.Width(), label.Height(), label.Width() * 4})) {
        std::fprintf(stderr, "consumer: Draw failed\n");
        return 1;
    }
    int inked = 0;
    for (std::uint32_t p : pixels) inked += (p >> 24) != 0;
    if (inked == 0) {
        std::fprintf(stderr, "consumer: the label drew nothing\n");
        return 1;
    }
    std::printf("consumer %s: %d pixels inked (%d %g %d)\n", ombrex::Version(), inked,
                static_cast<int>(level), origin.x, static_cast<int>(half));
    return 0;
}
