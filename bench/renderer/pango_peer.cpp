// SPDX-License-Identifier: MIT
// The peer: the same visible text laid out with Pango markup and drawn into a Cairo image of
// the same size, in the same run.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include "bench/renderer/bench_texts.h"

namespace {

// Lays out a text with Pango and paints it with Cairo, as a yardstick for the renderer benchmarks.
// A throwaway one-pixel surface supplies the context for a first layout, whose height sizes the
// real surface. The timed loop then repeats the full work: create a layout, set it up, parse the
// markup, measure, clear and draw. Both layouts must get the same font, width, wrapping and
// justification, or the height found first would not fit the text drawn later.
void PeerLayoutDraw(benchmark::State& state, const bench::BenchText& text) {
    PangoFontDescription* font = pango_font_description_from_string("Verdana 10");
    // A surface of the size the peer measures, as ours is of the size we measure.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* crProbe = cairo_create(probe);
    PangoLayout* measured = pango_cairo_create_layout(crProbe);
    pango_layout_set_font_description(measured, font);
    // Pango takes widths in units of 1/1024 pixel, so 400 becomes 409600.
    pango_layout_set_width(measured, bench::kWidth * PANGO_SCALE);
    pango_layout_set_wrap(measured, PANGO_WRAP_WORD);
    pango_layout_set_justify(measured, text.bJustify);
    // The length is given in bytes, as Pango expects for UTF-8, and not in characters.
    pango_layout_set_markup(measured, text.sPango.data(), static_cast<int>(text.sPango.size()));
    int nHeight = 1;
    pango_layout_get_pixel_size(measured, nullptr, &nHeight);
    g_object_unref(measured);
    cairo_destroy(crProbe);
    cairo_surface_destroy(probe);

    // One pixel is added to the kWidth columns and to the measured height.
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, bench::kWidth + 1, nHeight + 1);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        // A layout keeps its computed lines, so reusing one would time only the drawing after the
        // first pass. A new one in each pass brings parsing and line breaking into the result.
        PangoLayout* layout = pango_cairo_create_layout(cr);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_width(layout, bench::kWidth * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        pango_layout_set_justify(layout, text.bJustify);
        pango_layout_set_markup(layout, text.sPango.data(), static_cast<int>(text.sPango.size()));
        int cx = 0, cy = 0;
        // Asking for the size forces the layout to be computed, as Measure does on the renderer's
        // side.
        pango_layout_get_pixel_size(layout, &cx, &cy);
        // Cairo has one current source for painting and text. It is set to white to wipe the
        // previous pass and back to black, or the uncoloured text would be white on white.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        // The layout is drawn with its top left corner at the current point, so the point is set
        // in each pass.
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout(cr, layout);
        benchmark::DoNotOptimize(cx + cy);
        g_object_unref(layout);
    }
    state.counters["height"] = nHeight;
    pango_font_description_free(font);
    // The context holds its own reference to the surface, so releasing the context first and the
    // surface second frees both.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_Peer_a_DemoInfo(benchmark::State& s) {
    PeerLayoutDraw(s, bench::DemoInfoText());
}
void BM_Peer_b_Paragraph(benchmark::State& s) {
    PeerLayoutDraw(s, bench::JustifiedParagraph(1));
}
void BM_Peer_c_FiftyLinks(benchmark::State& s) {
    PeerLayoutDraw(s, bench::FiftyLinks());
}
void BM_Peer_d_TenParagraphs(benchmark::State& s) {
    PeerLayoutDraw(s, bench::JustifiedParagraph(10));
}
void BM_Peer_e_MixedScripts(benchmark::State& s) {
    PeerLayoutDraw(s, bench::MixedScripts());
}

}  // namespace

BENCHMARK(BM_Peer_a_DemoInfo);
BENCHMARK(BM_Peer_b_Paragraph);
BENCHMARK(BM_Peer_c_FiftyLinks);
BENCHMARK(BM_Peer_d_TenParagraphs);
BENCHMARK(BM_Peer_e_MixedScripts);
