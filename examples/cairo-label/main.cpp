// SPDX-License-Identifier: MIT
// cairo-label: draws a label straight into a Cairo image surface (CAIRO_FORMAT_ARGB32 is
// premultiplied BGRA in memory on little-endian machines), over a gradient Cairo painted, and
// writes the surface to a PNG.
//
//     cairo-label [FILE.png]
#include <cairo.h>

#include <cstdio>
#include <string_view>

#include <ombrex/label.h>

int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "cairo-label.png";
    if (argc > 1 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::puts("usage: cairo-label [FILE.png]");
        return 0;
    }

    ombrex::Label label;
    ombrex::LabelStyle style;
    style.fontFamily = "DejaVu Sans";
    style.fontSizePt = 11;
    style.textColour = {255, 255, 255};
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

    // The label goes into a surface of its own and is composed with OVER, as any picture.
    cairo_surface_t* text =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, label.Width(), label.Height());
    cairo_surface_flush(text);
    const bool drawn =
        label.Draw({cairo_image_surface_get_data(text), label.Width(), label.Height(),
                    cairo_image_surface_get_stride(text), ombrex::PixelFormat::Bgra8Premultiplied});
    cairo_surface_mark_dirty(text);
    cairo_set_source_surface(cr, text, margin, margin);
    cairo_paint(cr);
    cairo_surface_destroy(text);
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
