// SPDX-License-Identifier: MIT
// cairo-label: draws a label straight into a Cairo image surface (CAIRO_FORMAT_ARGB32 is
// premultiplied BGRA in memory on little-endian machines), composed over a gradient Cairo
// painted, and writes the surface to a PNG.
//
//     cairo-label [FILE.png]
#include <cairo.h>
#include <ombrex/label.h>

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "cairo-label.png";
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::puts("usage: cairo-label [FILE.png]");
        return 0;
    }

    ombrex::Label label;
    ombrex::LabelStyle style;
    style.SetFontFamily("DejaVu Sans").SetFontSizePt(11).SetTextColour({255, 255, 255});
    label.SetStyle(style);
    label.SetMarkup(
        "<b>Over Cairo</b><br>anti-aliased text keeps its alpha, so the gradient "
        "shows through the edges of every glyph. <a href=\"https://example.org/\">"
        "A link</a>.");
    label.SetRule("a:link", "color: #ffe070; text-decoration: underline");
    if (!label.Layout(260)) return 1;

    const int margin = 20;
    const int w = label.Width() + 2 * margin, h = label.Height() + 2 * margin;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0.10, 0.20, 0.55);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.55, 0.10, 0.40);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);

    // Draw composes over what the surface holds; Cairo is told first to finish its drawing
    // and afterwards that the pixels changed.
    cairo_surface_flush(surface);
    const bool drawn = label.Draw(
        {cairo_image_surface_get_data(surface), w, h, cairo_image_surface_get_stride(surface),
         ombrex::PixelFormat::Bgra8Premultiplied},
        margin, margin);
    cairo_surface_mark_dirty(surface);
    cairo_destroy(cr);

    const bool written = drawn && cairo_surface_write_to_png(surface, out) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) {
        std::fprintf(stderr, "cairo-label: cannot write %s\n", out);
        return 1;
    }
    std::printf("%s: %d x %d\n", out, w, h);
    return 0;
}
