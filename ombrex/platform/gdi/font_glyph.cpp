// SPDX-License-Identifier: MIT
// Glyph coverage: FreeType renders a byte's glyph once per realised font; later runs reuse the
// bitmap without calling FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_LCD_FILTER_H

#include <ombrex/platform/gdi/internal/font_ft.h>
#include <ombrex/platform/gdi/internal/text_shape.h>
#include <ombrex/win32.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ombrex::gdi {
namespace {

constexpr FT_Fixed kObliqueShear = 0x0366A;  // about 12 degrees, 16.16 fixed point

// Cuts the empty rows and columns off a glyph's box and records each row's inked span.
void Trim(GlyphBitmap& g) {
    int x0 = g.width, x1 = 0, y0 = g.height, y1 = 0;
    for (int y = 0; y < g.height; ++y) {
        const std::uint8_t* row = g.coverage.data() + static_cast<std::size_t>(y) * g.width;
        int a = 0, b = g.width;
        while (a < b && row[a] == 0) ++a;
        while (b > a && row[b - 1] == 0) --b;
        if (a == b) continue;
        x0 = std::min(x0, a);
        x1 = std::max(x1, b);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (x0 >= x1) {
        g = GlyphBitmap{};
        return;
    }
    const int w = x1 - x0, h = y1 - y0, stride = w + kCoveragePadding;
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(stride) *
                                     static_cast<std::size_t>(h));
    g.spans.assign(static_cast<std::size_t>(h), GlyphBitmap::Span{});
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src =
            g.coverage.data() + static_cast<std::size_t>(y + y0) * g.width + x0;
        std::uint8_t* dst = packed.data() + static_cast<std::size_t>(y) * stride;
        std::memcpy(dst, src, static_cast<std::size_t>(w));
        int a = 0, b = w;
        while (a < b && dst[a] == 0) ++a;
        while (b > a && dst[b - 1] == 0) --b;
        g.spans[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(a),
                                                static_cast<std::uint16_t>(b)};
    }
    g.coverage = std::move(packed);
    g.left += x0;
    g.top -= y0;
    g.width = w;
    g.height = h;
    g.stride = stride;
    SetBlendBlocks(g);
}

}  // namespace

void SetBlendBlocks(GlyphBitmap& g) {
    g.blocks.clear();
    for (int y = 0; y < g.height; ++y) {
        const GlyphBitmap::Span span = g.spans[static_cast<std::size_t>(y)];
        for (int x = span.begin; x < span.end; x += 8)
            g.blocks.push_back({static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(x)});
    }
    g.weights.assign(g.blocks.size() * kBlockWeights, 0);
    for (std::size_t b = 0; b < g.blocks.size(); ++b) {
        const std::uint8_t* cov = g.coverage.data() +
                                  static_cast<std::size_t>(g.blocks[b].row) * g.stride +
                                  g.blocks[b].x;
        for (int j = 0; j < 8; ++j) {
            const std::uint16_t c = cov[j];
            std::uint16_t* w = g.weights.data() + b * kBlockWeights + kBlockLane[j];
            w[0] = w[1] = w[2] = static_cast<std::uint16_t>(c + (c >> 7));
            w[3] = c ? 256 : 0;
        }
    }
}

namespace {

void Render(FtFace& ft, unsigned char c, GlyphBitmap& out) {
    out = GlyphBitmap{};
    if (!ft.face || !LoadStyledGlyph(ft, ft.glyphIndex[c])) return;
    FT_GlyphSlot slot = ft.face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        Ft(FT_Render_Glyph, slot, CoverageRenderMode(ft.loadFlags)) != 0)
        return;
    if (!CoverageFromSlot(slot, out) || !ft.settings.Subpixel()) return;
    if (LoadStyledGlyph(ft, ft.glyphIndex[c])) RenderSubpixel(ft.face->glyph, ft.settings, out);
}

}  // namespace

void RenderSubpixel(FT_GlyphSlot slot, const TextSettings& s, GlyphBitmap& out) {
    if (!s.Subpixel() || slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    const bool vertical = s.rgba == SubpixelOrder::Vrgb || s.rgba == SubpixelOrder::Vbgr;
    static constexpr FT_LcdFilter kFilters[] = {FT_LCD_FILTER_NONE, FT_LCD_FILTER_DEFAULT,
                                                FT_LCD_FILTER_LIGHT, FT_LCD_FILTER_LEGACY};
    // The filter belongs to the library; glyphs render one at a time (ShapeMutex).
    Ft(FT_Library_SetLcdFilter, FreeTypeLibrary(), kFilters[static_cast<int>(s.lcdFilter)]);
    if (Ft(FT_Render_Glyph, slot, vertical ? FT_RENDER_MODE_LCD_V : FT_RENDER_MODE_LCD) != 0)
        return;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != (vertical ? FT_PIXEL_MODE_LCD_V : FT_PIXEL_MODE_LCD) || !bm.buffer) return;
    auto g = std::make_shared<GlyphBitmap>();
    g->left = slot->bitmap_left;
    g->top = slot->bitmap_top;
    g->width = static_cast<int>(vertical ? bm.width : bm.width / 3);
    g->height = static_cast<int>(vertical ? bm.rows / 3 : bm.rows);
    if (g->width <= 0 || g->height <= 0) return;
    g->lcd.assign(static_cast<std::size_t>(g->width) * g->height * 4, 0);
    // FreeType renders red first (left, or top); BGR screens have blue there.
    const bool swap = s.rgba == SubpixelOrder::Bgr || s.rgba == SubpixelOrder::Vbgr;
    for (int y = 0; y < g->height; ++y) {
        for (int x = 0; x < g->width; ++x) {
            std::uint8_t sub[3];
            for (int k = 0; k < 3; ++k) {
                const int row = vertical ? 3 * y + k : y, col = vertical ? x : 3 * x + k;
                sub[k] = bm.buffer[static_cast<std::ptrdiff_t>(row) * bm.pitch + col];
            }
            std::uint8_t* d = g->lcd.data() + (static_cast<std::size_t>(y) * g->width + x) * 4;
            d[0] = swap ? sub[0] : sub[2];  // blue
            d[1] = sub[1];
            d[2] = swap ? sub[2] : sub[0];  // red
        }
    }
    // The blend's blocks and spans from the strongest channel; the weights per channel, so that
    // a glyph inside the clip goes through the same vector blocks as grayscale ones.
    g->stride = g->width + kCoveragePadding;
    g->coverage.assign(static_cast<std::size_t>(g->stride) * g->height, 0);
    g->spans.assign(static_cast<std::size_t>(g->height), GlyphBitmap::Span{});
    for (int y = 0; y < g->height; ++y) {
        std::uint8_t* row = g->coverage.data() + static_cast<std::size_t>(y) * g->stride;
        const std::uint8_t* sub = g->lcd.data() + static_cast<std::size_t>(y) * g->width * 4;
        for (int x = 0; x < g->width; ++x)
            row[x] = std::max({sub[4 * x], sub[4 * x + 1], sub[4 * x + 2]});
        int a = 0, b = g->width;
        while (a < b && row[a] == 0) ++a;
        while (b > a && row[b - 1] == 0) --b;
        g->spans[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(a),
                                                 static_cast<std::uint16_t>(b)};
    }
    SetBlendBlocks(*g);
    for (std::size_t b = 0; b < g->blocks.size(); ++b) {
        const GlyphBitmap::Block& k = g->blocks[b];
        for (int j = 0; j < 8 && k.x + j < g->width; ++j) {
            const std::uint8_t* c =
                g->lcd.data() + (static_cast<std::size_t>(k.row) * g->width + k.x + j) * 4;
            std::uint16_t* w = g->weights.data() + b * kBlockWeights + kBlockLane[j];
            for (int ch = 0; ch < 3; ++ch) w[ch] = static_cast<std::uint16_t>(c[ch] + (c[ch] >> 7));
        }
    }
    out.subpixel = std::move(g);
}

bool CoverageFromSlot(const FT_GlyphSlotRec_* slot, GlyphBitmap& out) {
    out = GlyphBitmap{};
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    if (bm.width == 0 || bm.rows == 0 || !bm.buffer) return true;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    // Coverage is kept as rendered and blended linearly, as the desktop's toolkits do.
    int levels = bm.num_grays > 1 ? bm.num_grays - 1 : 255;
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::uint8_t* dst = out.coverage.data() + static_cast<std::size_t>(y) * out.width;
        if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < out.width; ++x)
                dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else {
            for (int x = 0; x < out.width; ++x)
                dst[x] = static_cast<std::uint8_t>(levels == 255 ? src[x] : src[x] * 255 / levels);
        }
    }
    Trim(out);
    return true;
}

std::size_t GlyphBytes(const GlyphBitmap& g) {
    return g.coverage.size() + g.bgra.size() + g.weights.size() * sizeof(std::uint16_t) +
           g.blocks.size() * sizeof(GlyphBitmap::Block) +
           g.spans.size() * sizeof(GlyphBitmap::Span) + g.lcd.size() +
           (g.subpixel ? GlyphBytes(*g.subpixel) : 0);
}

bool LoadStyledGlyph(FtFace& ft, FT_UInt index) {
    if (Ft(FT_Load_Glyph, ft.face, index, ft.loadFlags) != 0) return false;
    FT_GlyphSlot slot = ft.face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return true;
    if (ft.embolden > 0) Ft(FT_Outline_EmboldenXY, &slot->outline, ft.embolden, FT_Pos{0});
    if (ft.oblique) {
        FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
        Ft(FT_Outline_Transform, static_cast<const FT_Outline*>(&slot->outline), &shear);
    }
    return true;
}

const GlyphBitmap& RealisedFont::RenderGlyph(unsigned char c) {
    // The face is shared with the Unicode shaper, which drives it under the same lock.
    std::lock_guard lock(ShapeMutex());
    if (cached[c].load(std::memory_order_relaxed)) return glyphs[c];  // another thread made it
    GlyphBitmap g;
    if (ft) Render(*ft, c, g);
    const std::size_t bytes = GlyphBytes(g);
    if (cacheBytes + bytes > kMaxGlyphCacheBytes) {
        // An uncached glyph, when the cache is full: one per thread.
        thread_local GlyphBitmap scratch;
        scratch = std::move(g);
        return scratch;
    }
    cacheBytes += bytes;
    glyphs[c] = std::move(g);
    cached[c].store(true, std::memory_order_release);
    return glyphs[c];
}

}  // namespace ombrex::gdi
