// SPDX-License-Identifier: MIT
// Measuring and painting runs of glyphs in a DC's font: code page bytes (TextOut, ExtTextOut,
// DrawText) and shaped UTF-8 text go through the same alignment, clip and blend.
#pragma once

#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/internal/font_face.h>
#include <ombrex/platform/gdi/internal/glyph_blend.h>

namespace ombrex::gdi {

// Text counts past this are refused, so that widths fit comfortably in 64-bit sums and no
// caller can make the layer walk gigabytes.
constexpr int kMaxTextBytes = 1 << 24;

// SetTextJustification spreads `extra` pixels over `count` break characters (spaces): each
// break gets extra / count (truncated toward zero) and the remainder, extra % count, goes one
// pixel each to the first breaks. The DC keeps the remainder still owed in justifyError.
// Output calls pay it out and leave what they did not use to the next call, so a line drawn in
// several runs after one SetTextJustification gets exactly `extra` pixels over its `count`
// breaks. Measuring runs the same distribution from the current state without consuming it,
// so a run measured and then drawn has the same width. A further SetTextJustification with a
// non-zero count sets the new share and adds its remainder to what is still owed (the
// rounding error carried from call to call); (0, 0), or any count of 0, clears it all.
class Justifier {
public:
    explicit Justifier(const DcState& s);
    // The extra width of the next byte, advancing the distribution.
    int Next(unsigned char c) {
        if (c != ' ' || !active_) return 0;
        int w = share_;
        if (owed_ > 0) {
            ++w;
            --owed_;
        } else if (owed_ < 0) {
            --w;
            ++owed_;
        }
        return w;
    }
    bool Active() const { return active_; }
    // Stores the distribution reached back into the DC state (after output).
    void Commit(DcState& s) const { s.justifyError = owed_; }

private:
    bool active_ = false;
    int share_ = 0;
    int owed_ = 0;
};

// Whole-pixel width of a run; with justification when `j` is given (advancing it).
long long RunWidth(const RealisedFont& f, const unsigned char* s, int n, Justifier* j);

struct RunPaint {
    int left = 0;  // surface pixels: left edge and top of the text cell
    int top = 0;
    long long width = 0;           // the run's advance width (background box and lines)
    const int* dx = nullptr;       // code page bytes: per-byte advances, replacing the font's and
    Justifier* justify = nullptr;  // justification's
    const RECT* clip = nullptr;    // optional extra clip, surface pixels
    bool opaque = false;           // fill the cell box with the background colour first
    bool underline = false;
    bool strikeOut = false;
};

// Glyphs a run paints, at most this many placed at a time.
constexpr int kGlyphBatch = 64;

// A run's glyphs in drawing order, as bitmaps and the surface pixels of their top-left corners:
// the code page bytes of a font, or shaped text.
class GlyphSource {
public:
    // Places the next glyphs, up to kGlyphBatch, for a run whose pen starts at `left` on the
    // baseline `baseline`; glyphs whose pen lies outside [penMin, penMax] are passed over
    // unrendered. A glyph the caches could not keep ends its batch (it lives only until the
    // next such one is rendered). Returns how many it placed: 0 at the end of the run.
    virtual int Place(PlacedGlyph* batch, long long left, long long baseline, long long penMin,
                      long long penMax) = 0;

protected:
    ~GlyphSource() = default;
};

// The cell of a run `width` wide at (x, y) in the DC's text alignment, in surface pixels; moves
// the DC's current position past the run when the alignment says TA_UPDATECP.
POINT AlignRun(DcObject& dc, const RealisedFont& f, int x, int y, long long width);

// Paints a run's glyphs into the DC's target with the DC's text and background colours: the
// background box, the glyphs inside the DC's clip (and the extra one), underline, strike-out.
void PaintGlyphs(DcObject& dc, const RealisedFont& f, GlyphSource& glyphs, const RunPaint& p);
// The same for code page bytes in the font (p.dx and p.justify apply).
void PaintRun(DcObject& dc, RealisedFont& f, const unsigned char* s, int n, const RunPaint& p);
// Fills a surface rectangle (already in surface pixels) with a colour, inside the DC's clip
// and the optional extra clip.
void FillSurfaceRect(DcObject& dc, RECT rc, COLORREF cr, const RECT* clip);

}  // namespace ombrex::gdi
