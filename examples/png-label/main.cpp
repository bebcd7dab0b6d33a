// SPDX-License-Identifier: MIT
// png-label: draws markup into a PNG file through ombrex/label.h, with no window and no
// desktop libraries.
//
//     png-label [-w WIDTH] [-o FILE.png] [MARKUP]
#include <ombrex/label.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::string out = "label.png";
    std::string markup =
        "<font size=14pt><b>Ombrex</b></font> draws <i>markup</i> in "
        "<font color=\"#b03000\">colour</font>, with <a href=\"https://example.org/\">links</a>"
        "<br><table border=1 cellpadding=3><tr><td bgcolor=#ffffcc>tables</td>"
        "<td>and cells</td></tr></table>";
    int width = 300;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-o" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "-w" && i + 1 < argc) {
            width = std::atoi(argv[++i]);
        } else if (a == "-h" || a == "--help") {
            std::puts("usage: png-label [-w WIDTH] [-o FILE.png] [MARKUP]");
            return 0;
        } else {
            markup = a;
        }
    }

    ombrex::Label label;
    ombrex::LabelStyle style;
    style.SetFontFamily("DejaVu Sans").SetFontSizePt(10);
    label.SetStyle(style);
    label.SetMarkup(markup);
    if (!label.Layout(width)) {
        std::fprintf(stderr, "png-label: cannot lay the markup out\n");
        return 1;
    }
    if (!label.Warnings().empty())
        std::fprintf(stderr, "png-label: %s\n", label.Warnings().c_str());

    // Transparent: drawn over a cleared buffer, the PNG's alpha is the label's coverage.
    const int w = label.Width(), h = label.Height();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    const ombrex::PixelTarget target{pixels.data(), w, h, w * 4,
                                     ombrex::PixelFormat::Rgba8Premultiplied};
    if (!label.Draw(target) || !ombrex::WritePng(out, target)) {
        std::fprintf(stderr, "png-label: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d x %d\n", out.c_str(), w, h);
    return 0;
}
