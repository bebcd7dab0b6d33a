// SPDX-License-Identifier: MIT
// Painting runs of glyphs: alignment, background boxes, glyph coverage blended straight into
// 32-bit rows (colour glyphs composed over them), a per-pixel path for the other depths, and
// the underline and strike-out bars.
#include <ombrex/platform/gdi/internal/coverage_blend.h>
#include <ombrex/platform/gdi/internal/text_run.h>
#include <ombrex/win32.h>

#include <algorithm>
#include <cstring>

namespace ombrex::gdi {

Justifier::Justifier(const DcState& s) {
    if (s.justifyCount > 0 && (s.justifyExtra != 0 || s.justifyError != 0)) {
        active_ = true;
        share_ = s.justifyExtra / s.justifyCount;
        owed_ = s.justifyError;
    }
}

long long RunWidth(const RealisedFont& f, const unsigned char* s, int n, Justifier* j) {
    long long w = 0;
    if (j && j->Active()) {
        for (int i = 0; i < n; ++i) w += f.advance[s[i]] + j->Next(s[i]);
        return w;
    }
    // Four sums side by side: the plain case is a table walk with no dependency chain.
    long long w1 = 0, w2 = 0, w3 = 0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        w += f.advance[s[i]];
        w1 += f.advance[s[i + 1]];
        w2 += f.advance[s[i + 2]];
        w3 += f.advance[s[i + 3]];
    }
    for (; i < n; ++i) w += f.advance[s[i]];
    return w + w1 + w2 + w3;
}

namespace {

bool Intersect(RECT& a, const RECT& b) {
    a.left = std::max(a.left, b.left);
    a.top = std::max(a.top, b.top);
    a.right = std::min(a.right, b.right);
    a.bottom = std::min(a.bottom, b.bottom);
    return a.left < a.right && a.top < a.bottom;
}

// Other depths: blended through COLORREF on 16 and 24 bits with the 32-bit blend's arithmetic
// (so a 24-bit surface gets the same pixels); palettized surfaces take the text colour where
// coverage is at least half, since a blend has no palette entry.
void BlendOther(Surface& s, const GlyphBitmap& g, int gx, int gy, const RECT& clip, COLORREF cr) {
    auto packed = [](COLORREF c) {
        return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
               (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
    };
    const std::uint32_t src = packed(cr);
    RECT r{gx, gy, gx + g.width, gy + g.height};
    if (!Intersect(r, clip)) return;
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* cov = g.coverage.data() + static_cast<std::size_t>(y - gy) * g.stride;
        for (int x = r.left; x < r.right; ++x) {
            unsigned c = cov[x - gx];
            if (c == 0) continue;
            if (s.bpp <= 8 || c == 255) {
                if (c >= 128) s.SetPixel(x, y, cr);
                continue;
            }
            const std::uint32_t v = blend_detail::BlendPixel(packed(s.GetPixel(x, y)), c, src);
            s.SetPixel(x, y, RGB(v >> 16, (v >> 8) & 0xFF, v & 0xFF));
        }
    }
}

// Coverage per colour channel on a 32-bit surface: each channel blended by its own coverage, as
// the grayscale blend does with one.
void BlendSubpixel(Surface& s, const GlyphBitmap& g, int gx, int gy, const RECT& clip,
                   const BlendColour& colour) {
    RECT r{gx, gy, gx + g.width, gy + g.height};
    if (!Intersect(r, clip)) return;
    const std::uint32_t src[3] = {colour.lanes[0], colour.lanes[1], colour.lanes[2]};
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* cov =
            g.lcd.data() + (static_cast<std::size_t>(y - gy) * g.width + (r.left - gx)) * 4;
        std::uint8_t* px = s.Row(y) + static_cast<std::ptrdiff_t>(r.left) * 4;
        for (int x = r.left; x < r.right; ++x, cov += 4, px += 4) {
            std::uint32_t c4;
            std::memcpy(&c4, cov, 4);
            if (c4 == 0) continue;
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t a = cov[k] + (cov[k] >> 7);
                px[k] = static_cast<std::uint8_t>((px[k] * (256 - a) + src[k] * a) >> 8);
            }
            px[3] = 0;
        }
    }
}

// Premultiplied BGRA over the surface.
void BlendBgra(Surface& s, const GlyphBitmap& g, int gx, int gy, const RECT& clip) {
    RECT r{gx, gy, gx + g.width, gy + g.height};
    if (!Intersect(r, clip)) return;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const std::uint8_t* p =
                g.bgra.data() + (static_cast<std::size_t>(y - gy) * g.width + (x - gx)) * 4;
            const unsigned a = p[3];
            if (a == 0) continue;
            auto over = [a](unsigned src, unsigned dst) {
                return static_cast<std::uint8_t>(
                    std::min(255u, src + (dst * (255 - a) + 127) / 255));
            };
            if (s.bpp == 32) {
                std::uint8_t* px = s.Row(y) + static_cast<std::ptrdiff_t>(x) * 4;
                for (int k = 0; k < 3; ++k) px[k] = over(p[k], px[k]);
                px[3] = 0;
            } else {
                const COLORREF d = s.GetPixel(x, y);
                s.SetPixel(x, y,
                           RGB(over(p[2], GetRValue(d)), over(p[1], GetGValue(d)),
                               over(p[0], GetBValue(d))));
            }
        }
    }
}

// The code page bytes of a run: the text, how the pen advances, and where it is.
class ByteGlyphs final : public GlyphSource {
public:
    ByteGlyphs(RealisedFont& f, const unsigned char* text, int n, const int* dx, Justifier* j)
        : f_(f), text_(text), n_(n), dx_(dx), justify_(j) {}
    int Place(PlacedGlyph* batch, long long left, long long baseline, long long penMin,
              long long penMax) override;

private:
    RealisedFont& f_;
    const unsigned char* text_;
    int n_;
    const int* dx_;
    Justifier* justify_;
    int i_ = 0;  // the next byte and its pen position from the left of the run
    long long pen_ = 0;
};

// Out of line from the batch loop, so that its loop keeps its state in registers.
[[gnu::noinline]] int ByteGlyphs::Place(PlacedGlyph* batch, long long left, long long baseline,
                                        long long penMin, long long penMax) {
    RealisedFont& f = f_;
    const unsigned char* const text = text_;
    const int* const dx = dx_;
    Justifier* const justify = justify_;
    const int n = n_;
    int i = i_, placed = 0;
    long long pen = left + pen_;
    while (i < n && placed < kGlyphBatch) {
        const unsigned char c = text[i];
        const long long adv = dx ? dx[i] : f.advance[c] + (justify ? justify->Next(c) : 0);
        ++i;
        if (pen >= penMin && pen <= penMax) {
            const bool kept = f.cached[c].load(std::memory_order_acquire);
            const GlyphBitmap& g = kept ? f.glyphs[c] : f.RenderGlyph(c);
            const long long gx = pen + g.left, gy = baseline - g.top;
            if (g.width > 0 && gx > -kMaxCoordinate && gx < kMaxCoordinate &&
                gy > -kMaxCoordinate && gy < kMaxCoordinate) {
                batch[placed++] = {&g, static_cast<int>(gx), static_cast<int>(gy)};
                if (!kept) {
                    pen += adv;
                    break;
                }
            }
        }
        pen += adv;
    }
    i_ = i;
    pen_ = pen - left;
    return placed;
}

void FillClipped(Surface& s, const RECT& rc, COLORREF cr) {
    if (s.bpp == 32) {
        std::uint32_t v = (static_cast<std::uint32_t>(GetRValue(cr)) << 16) |
                          (static_cast<std::uint32_t>(GetGValue(cr)) << 8) | GetBValue(cr);
        for (int y = rc.top; y < rc.bottom; ++y) {
            auto* p = reinterpret_cast<std::uint32_t*>(s.Row(y)) + rc.left;
            std::fill(p, p + (rc.right - rc.left), v);
        }
        return;
    }
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) s.SetPixel(x, y, cr);
}

RECT Box(long long left, long long top, long long right, long long bottom) {
    return RECT{ClampCoord(left), ClampCoord(top), ClampCoord(right), ClampCoord(bottom)};
}

}  // namespace

void FillSurfaceRect(DcObject& dc, RECT rc, COLORREF cr, const RECT* clip) {
    Surface* s = dc.Target();
    if (!s || !s->bits) return;
    if (clip && !Intersect(rc, *clip)) return;
    for (const RECT& c : dc.ClipRects()) {
        RECT r = rc;
        if (Intersect(r, c)) FillClipped(*s, r, cr);
    }
}

namespace {

constexpr UINT kHorizontalMask = TA_LEFT | TA_RIGHT | TA_CENTER;
constexpr UINT kVerticalMask = TA_TOP | TA_BOTTOM | TA_BASELINE;

// True when the glyph at (x, y), to the end of its stride, lies inside every clip rectangle: the
// vector blend then takes its blocks and their weights whole.
bool InsideAll(const GlyphBitmap& g, int x, int y, const RECT* clips, int clipCount) {
    for (int k = 0; k < clipCount; ++k)
        if (x < clips[k].left || y < clips[k].top ||
            static_cast<long long>(x) + g.stride > clips[k].right ||
            static_cast<long long>(y) + g.height > clips[k].bottom)
            return false;
    return true;
}

// Blends a batch in order: runs of glyphs the vector blend takes together (coverage, and
// subpixel glyphs inside the clip, whose blocks carry a weight per channel), colour glyphs and
// subpixel glyphs the clip cuts between them. Subpixel bitmaps are used where `subpixel` allows.
void BlendBatch(Surface& s, PlacedGlyph* batch, int placed, const RECT* clips, int clipCount,
                COLORREF fg, const BlendColour& colour, GlyphRunBlendFn blend32, bool subpixel) {
    enum Kind : std::uint8_t { kVector, kColour, kCutSubpixel };
    Kind kinds[kGlyphBatch];
    for (int i = 0; i < placed; ++i) {
        PlacedGlyph& p = batch[i];
        kinds[i] = p.glyph->bgra.empty() ? kVector : kColour;
        if (!subpixel || !p.glyph->subpixel || s.bpp != 32) continue;
        const GlyphBitmap& sub = *p.glyph->subpixel;
        p = {&sub, p.x + sub.left - p.glyph->left, p.y + p.glyph->top - sub.top};
        if (!InsideAll(sub, p.x, p.y, clips, clipCount)) kinds[i] = kCutSubpixel;
    }
    int i = 0;
    while (i < placed) {
        const PlacedGlyph& p = batch[i];
        if (kinds[i] != kVector) {
            for (int k = 0; k < clipCount; ++k) {
                if (kinds[i] == kColour)
                    BlendBgra(s, *p.glyph, p.x, p.y, clips[k]);
                else
                    BlendSubpixel(s, *p.glyph, p.x, p.y, clips[k], colour);
            }
            ++i;
            continue;
        }
        int end = i;
        while (end < placed && kinds[end] == kVector) ++end;
        if (s.bpp == 32) {
            blend32(s, batch + i, end - i, clips, clipCount, colour);
        } else {
            for (int j = i; j < end; ++j)
                for (int k = 0; k < clipCount; ++k)
                    BlendOther(s, *batch[j].glyph, batch[j].x, batch[j].y, clips[k], fg);
        }
        i = end;
    }
}

}  // namespace

POINT AlignRun(DcObject& dc, const RealisedFont& f, int x, int y, long long width) {
    const UINT align = dc.state.textAlign;
    const bool updateCp = (align & TA_UPDATECP) != 0;
    const long long px = updateCp ? dc.state.position.x : x;
    const long long py = updateCp ? dc.state.position.y : y;
    long long left = px, top = py;
    if ((align & kHorizontalMask) == TA_RIGHT) left = px - width;
    if ((align & kHorizontalMask) == TA_CENTER) left = px - width / 2;
    if ((align & kVerticalMask) == TA_BOTTOM) top = py - f.tm.tmHeight;
    if ((align & kVerticalMask) == TA_BASELINE) top = py - f.tm.tmAscent;
    if (updateCp && (align & kHorizontalMask) != TA_CENTER)
        dc.state.position.x =
            ClampCoord((align & kHorizontalMask) == TA_RIGHT ? px - width : px + width);
    return dc.ToSurface(ClampCoord(left), ClampCoord(top));
}

void PaintRun(DcObject& dc, RealisedFont& f, const unsigned char* text, int n, const RunPaint& p) {
    if (n <= 0) return;
    ByteGlyphs glyphs(f, text, n, p.dx, p.justify);
    PaintGlyphs(dc, f, glyphs, p);
}

void PaintGlyphs(DcObject& dc, const RealisedFont& f, GlyphSource& glyphs, const RunPaint& p) {
    Surface* s = dc.Target();
    if (!s || !s->bits) return;
    const COLORREF fg = dc.state.textColour & 0xFFFFFF;
    const long long baseline = static_cast<long long>(p.top) + f.tm.tmAscent;
    RECT cell = Box(p.left, p.top, static_cast<long long>(p.left) + std::max(0LL, p.width),
                    static_cast<long long>(p.top) + f.tm.tmHeight);
    if (p.opaque) FillSurfaceRect(dc, cell, dc.state.bkColour & 0xFFFFFF, p.clip);

    // The clip of this run: the DC's rectangles, narrowed by the caller's. `bounds` (the DC's
    // clip box narrowed by the caller's) culls glyphs far outside it.
    const std::vector<RECT>& dcClips = dc.ClipRects();
    RECT bounds{kMaxCoordinate, kMaxCoordinate, -kMaxCoordinate, -kMaxCoordinate};
    for (const RECT& c : dcClips) {
        bounds.left = std::min(bounds.left, c.left);
        bounds.top = std::min(bounds.top, c.top);
        bounds.right = std::max(bounds.right, c.right);
        bounds.bottom = std::max(bounds.bottom, c.bottom);
    }
    const bool visible = (!p.clip || Intersect(bounds, *p.clip)) && bounds.left < bounds.right;
    if (visible) {
        RECT oneClip;
        std::vector<RECT> manyClips;
        const RECT* clips = &oneClip;
        int clipCount = 0;
        if (dcClips.size() == 1) {
            oneClip = dcClips[0];
            clipCount = !p.clip || Intersect(oneClip, *p.clip) ? 1 : 0;
        } else {
            for (RECT r : dcClips)
                if (!p.clip || Intersect(r, *p.clip)) manyClips.push_back(r);
            clips = manyClips.data();
            clipCount = static_cast<int>(manyClips.size());
        }
        // The glyphs are placed a batch at a time and each batch blended, in order.
        const long long penMin = bounds.left - f.tm.tmMaxCharWidth * 2LL;
        const BlendColour colour(fg);
        const GlyphRunBlendFn blend32 = GlyphRunBlend32();
        PlacedGlyph batch[kGlyphBatch];
        const bool subpixel = s->bpp == 32 && !dc.state.grayscaleText;
        while (const int placed = glyphs.Place(batch, p.left, baseline, penMin, bounds.right))
            BlendBatch(*s, batch, placed, clips, clipCount, fg, colour, blend32, subpixel);
    }

    if (p.underline) {
        long long y = baseline + f.underlineOffset;
        FillSurfaceRect(dc, Box(cell.left, y, cell.right, y + f.underlineThickness), fg, p.clip);
    }
    if (p.strikeOut) {
        long long y = baseline + f.strikeOffset;
        FillSurfaceRect(dc, Box(cell.left, y, cell.right, y + f.strikeThickness), fg, p.clip);
    }
}

}  // namespace ombrex::gdi
