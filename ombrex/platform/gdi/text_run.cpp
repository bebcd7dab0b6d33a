// SPDX-License-Identifier: MIT
// Painting runs of text: glyph coverage blended straight into 32-bit rows, a per-pixel path for
// the other depths, background boxes and the underline and strike-out bars.
#include <ombrex/platform/gdi/internal/text_run.h>

#include <algorithm>
#include <cstring>

#include <ombrex/platform/gdi/internal/glyph_blend.h>
#include <ombrex/win32.h>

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

inline std::uint8_t Mix(unsigned dst, unsigned src, unsigned cov) {
    unsigned v = dst * (255 - cov) + src * cov + 128;
    return static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
}

// Other depths: blended through COLORREF on 16 and 24 bits; palettized surfaces take the
// text colour where coverage is at least half, since a blend has no palette entry.
void BlendOther(Surface& s, const GlyphBitmap& g, int gx, int gy, const RECT& clip, COLORREF cr) {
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
            COLORREF d = s.GetPixel(x, y);
            s.SetPixel(x, y,
                       RGB(Mix(GetRValue(d), GetRValue(cr), c), Mix(GetGValue(d), GetGValue(cr), c),
                           Mix(GetBValue(d), GetBValue(cr), c)));
        }
    }
}

constexpr int kGlyphBatch = 64;

// A run's glyphs on their way to the surface: the text, how the pen advances, and the pens whose
// glyphs the clip may show (the rest are passed over unrendered).
struct GlyphPlacer {
    RealisedFont& f;
    const unsigned char* text;
    int n;
    const int* dx;
    Justifier* justify;
    long long baseline;
    long long penMin;
    long long penMax;
    int i;  // the next byte and its pen position
    long long pen;
};

// Places the glyphs from the next byte on, up to kGlyphBatch of them, and stops after one the
// cache could not keep: that one lives only until the next such one is rendered, so it is
// blended before another is placed. Returns how many it placed. Out of line, so that its loop
// keeps its state in registers.
[[gnu::noinline]] int PlaceBatch(GlyphPlacer& run, PlacedGlyph* batch) {
    RealisedFont& f = run.f;
    const unsigned char* const text = run.text;
    const int* const dx = run.dx;
    Justifier* const justify = run.justify;
    const long long baseline = run.baseline, penMin = run.penMin, penMax = run.penMax;
    const int n = run.n;
    int i = run.i, placed = 0;
    long long pen = run.pen;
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
    run.i = i;
    run.pen = pen;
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

void PaintRun(DcObject& dc, RealisedFont& f, const unsigned char* text, int n, const RunPaint& p) {
    Surface* s = dc.Target();
    if (!s || !s->bits || n < 0) return;
    const COLORREF fg = dc.state.textColour & 0xFFFFFF;
    const int ascent = f.tm.tmAscent;
    const long long baseline = static_cast<long long>(p.top) + ascent;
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
    if (p.clip && !Intersect(bounds, *p.clip)) return;
    if (bounds.left >= bounds.right) return;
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
    GlyphPlacer placer{f, text, n, p.dx, p.justify, baseline, penMin, bounds.right, 0, p.left};
    const bool fast = s->bpp == 32;
    const BlendColour colour(fg);
    const GlyphRunBlendFn blend32 = GlyphRunBlend32();
    PlacedGlyph batch[kGlyphBatch];
    while (placer.i < n) {
        const int placed = PlaceBatch(placer, batch);
        if (fast) {
            blend32(*s, batch, placed, clips, clipCount, colour);
            continue;
        }
        for (int i = 0; i < placed; ++i)
            for (int k = 0; k < clipCount; ++k)
                BlendOther(*s, *batch[i].glyph, batch[i].x, batch[i].y, clips[k], fg);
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
