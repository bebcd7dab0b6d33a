// SPDX-License-Identifier: MIT
#include "cairo_reference.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <cstdlib>

namespace ombrex::test {
namespace {

FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) std::abort();
        return l;
    }();
    return lib;
}

FT_Int32 LoadTarget(const CairoText& t) {
    if (!t.antialias) return FT_LOAD_TARGET_MONO;
    switch (t.hintStyle) {
        case 0:
            return FT_LOAD_NO_HINTING;
        case 1:
            return FT_LOAD_TARGET_LIGHT;
        default:
            return t.rgba >= 3 ? FT_LOAD_TARGET_LCD_V
                   : t.rgba    ? FT_LOAD_TARGET_LCD
                               : FT_LOAD_TARGET_NORMAL;
    }
}

cairo_hint_style_t HintStyle(int s) {
    switch (s) {
        case 0:
            return CAIRO_HINT_STYLE_NONE;
        case 1:
            return CAIRO_HINT_STYLE_SLIGHT;
        case 2:
            return CAIRO_HINT_STYLE_MEDIUM;
        default:
            return CAIRO_HINT_STYLE_FULL;
    }
}

}  // namespace

Picture DrawWithCairo(const CairoText& t, int width, int height, int x, int y) {
    Picture out;
    out.width = width;
    out.height = height;
    out.pixels.assign(static_cast<size_t>(width) * height, 0xFFFFFF);

    // Two faces of the file: the shaper's, sized here, and the one Cairo sizes itself.
    FT_Face shapeFace = nullptr, drawFace = nullptr;
    if (FT_New_Face(Library(), t.file.c_str(), t.index, &shapeFace) != 0 ||
        FT_New_Face(Library(), t.file.c_str(), t.index, &drawFace) != 0)
        return out;
    FT_Set_Char_Size(shapeFace, t.pixels * 64, t.pixels * 64, 72, 72);
    hb_font_t* hb = hb_ft_font_create_referenced(shapeFace);
    hb_ft_font_set_load_flags(hb, FT_LOAD_DEFAULT | LoadTarget(t));
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, t.utf8.data(), static_cast<int>(t.utf8.size()), 0, -1);
    hb_buffer_guess_segment_properties(buf);
    hb_buffer_set_direction(buf, t.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_shape(hb, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, nullptr);
    std::vector<cairo_glyph_t> glyphs(n);
    long pen = 0;
    for (unsigned i = 0; i < n; ++i) {
        glyphs[i].index = info[i].codepoint;
        glyphs[i].x = x + std::floor((pen + pos[i].x_offset + 32) / 64.0);
        glyphs[i].y = y - std::floor((pos[i].y_offset + 32) / 64.0);
        pen += (pos[i].x_advance + 32) & ~63;  // metrics hinted to whole pixels
    }
    hb_buffer_destroy(buf);
    hb_font_destroy(hb);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(drawFace, 0);
    if (t.embolden) cairo_ft_font_face_set_synthesize(face, CAIRO_FT_SYNTHESIZE_BOLD);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, t.pixels);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_antialias(opt, !t.antialias ? CAIRO_ANTIALIAS_NONE
                                          : t.rgba     ? CAIRO_ANTIALIAS_SUBPIXEL
                                                       : CAIRO_ANTIALIAS_GRAY);
    static const cairo_subpixel_order_t kOrders[] = {
        CAIRO_SUBPIXEL_ORDER_DEFAULT, CAIRO_SUBPIXEL_ORDER_RGB, CAIRO_SUBPIXEL_ORDER_BGR,
        CAIRO_SUBPIXEL_ORDER_VRGB, CAIRO_SUBPIXEL_ORDER_VBGR};
    if (t.rgba > 0 && t.rgba < 5) cairo_font_options_set_subpixel_order(opt, kOrders[t.rgba]);
    cairo_font_options_set_hint_style(opt, HintStyle(t.hintStyle));
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            out.pixels[static_cast<size_t>(r) * width + c] =
                reinterpret_cast<const std::uint32_t*>(data + r * stride)[c] & 0xFFFFFF;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    cairo_font_face_destroy(face);
    // Cairo may keep the face in its caches until they are reset.
    cairo_debug_reset_static_data();
    FT_Done_Face(drawFace);
    return out;
}

Comparison Compare(const Picture& a, const Picture& b) {
    Comparison r;
    for (int ch = 0; ch < 3; ++ch) {
        const int shift = 16 - 8 * ch;
        long diff = 0, count = 0, inkA = 0, inkB = 0;
        for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
            const int da = 255 - static_cast<int>((a.pixels[i] >> shift) & 0xFF);
            const int db = 255 - static_cast<int>((b.pixels[i] >> shift) & 0xFF);
            if (da == 0 && db == 0) continue;
            ++count;
            diff += std::abs(da - db);
            inkA += da;
            inkB += db;
        }
        r.meanDifference[ch] = count ? static_cast<double>(diff) / count : 0;
        r.inkRatio[ch] = inkB ? static_cast<double>(inkA) / inkB : (inkA ? 99 : 1);
        if (ch == 1) r.inked = count;
    }
    return r;
}

}  // namespace ombrex::test
