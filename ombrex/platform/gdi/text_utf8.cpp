// SPDX-License-Identifier: MIT
// The Unicode text functions: extents, clusters and drawing of shaped UTF-8 (and UTF-32) text.
#include <ombrex/platform/gdi/internal/text_run.h>
#include <ombrex/platform/gdi/internal/text_shape.h>
#include <ombrex/win32.h>

#include <algorithm>
#include <cstring>

namespace ombrex::gdi {
namespace {

bool ValidRun(LPCSTR text, int count) {
    return count >= 0 && count <= kMaxTextBytes && (count == 0 || text);
}

// A run among its text (TEXTRUNUTF8): offsets inside the text, the join range around the run.
bool ValidContext(const TEXTRUNUTF8* run, int start, int count) {
    return run && run->szText && run->nLength >= 0 && run->nLength <= kMaxTextBytes && start >= 0 &&
           count >= 0 && run->nJoinBegin >= 0 && run->nJoinBegin <= start &&
           count <= run->nJoinEnd - start && run->nJoinEnd <= run->nLength;
}

// The shaped text of a run, alone (run null) or among its text.
const ShapedText& ShapeText(RealisedFont& f, const DcObject& dc, LPCSTR text, int count,
                            const TEXTRUNUTF8* run, int start) {
    const bool rtl = (dc.state.textAlign & TA_RTLREADING) != 0;
    if (!run) return ShapeUtf8(f, text, count, rtl);
    const ShapeContext x{run->szText, run->nLength, run->nJoinBegin, run->nJoinEnd,
                         run->nDirection == 1 || run->nDirection == 2 ? run->nDirection : 0};
    return ShapeUtf8Run(f, x, start, count, rtl);
}

// Whole-pixel width of shaped text, with the justification `j` adds to its spaces.
long long ShapedWidth(const ShapedText& t, Justifier& j) {
    long long w26 = 0;
    for (const ShapedGlyph& g : t.glyphs) {
        w26 += g.advance;
        if (g.space) w26 += 64LL * j.Next(' ');
    }
    return (w26 + 32) >> 6;
}

// Shaped text as a run of glyphs: positions from the shaper's 26.6 pen (and the
// justification of its spaces), rounded to whole pixels per glyph.
class ShapedGlyphs final : public GlyphSource {
public:
    ShapedGlyphs(const ShapedText& t, Justifier& j) : t_(t), justify_(j) {}
    int Place(PlacedGlyph* batch, long long left, long long baseline, long long penMin,
              long long penMax) override {
        int placed = 0;
        while (next_ < t_.glyphs.size() && placed < kGlyphBatch) {
            const ShapedGlyph& g = t_.glyphs[next_++];
            const long long gx26 = pen26_ + g.xOffset;
            pen26_ += g.advance;
            if (g.space) pen26_ += 64LL * justify_.Next(' ');
            const long long pen = left + ((gx26 + 32) >> 6);
            if (!g.face || pen < penMin || pen > penMax) continue;
            bool kept = true;
            const GlyphBitmap& b = RenderShapedGlyph(*g.face, g.glyph, &kept);
            if (b.width <= 0 || b.height <= 0) continue;
            const long long bx = pen + b.left;
            const long long by = baseline - ((g.yOffset + 32) >> 6) - b.top;
            if (bx < -kMaxCoordinate || bx > kMaxCoordinate || by < -kMaxCoordinate ||
                by > kMaxCoordinate)
                continue;
            batch[placed++] = {&b, static_cast<int>(bx), static_cast<int>(by)};
            if (!kept) break;
        }
        return placed;
    }

private:
    const ShapedText& t_;
    Justifier& justify_;
    std::size_t next_ = 0;
    long long pen26_ = 0;
};

BOOL Output(HDC hdc, int x, int y, LPCSTR text, int count, const TEXTRUNUTF8* run = nullptr,
            int start = 0) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !ValidRun(text, count)) return FALSE;
    if (count == 0) return TRUE;
    RealisedFont& f = DcFont(*dc);
    const LOGFONT& lf = DcLogFont(*dc);
    std::lock_guard<std::mutex> lock(ShapeMutex());
    const ShapedText& t = ShapeText(f, *dc, text, count, run, start);

    // As for code page text: measured first for the alignment, the justification replayed.
    Justifier preview(dc->state);
    const long long width = ShapedWidth(t, preview);
    const POINT origin = AlignRun(*dc, f, x, y, width);
    Justifier justify(dc->state);
    ShapedGlyphs glyphs(t, justify);
    RunPaint p;
    p.left = origin.x;
    p.top = origin.y;
    p.width = width;
    p.opaque = dc->state.bkMode == OPAQUE;
    p.underline = lf.lfUnderline != 0;
    p.strikeOut = lf.lfStrikeOut != 0;
    PaintGlyphs(*dc, f, glyphs, p);
    preview.Commit(dc->state);
    return TRUE;
}

std::string FromUtf32(const wchar_t* text, int count) {
    std::string s;
    s.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) AppendUtf8(s, static_cast<char32_t>(text[i]));
    return s;
}

}  // namespace
}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

namespace {

BOOL Extent(HDC hdc, LPCSTR text, int count, SIZE* size, const TEXTRUNUTF8* run, int start) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !size || !ValidRun(text, count)) return FALSE;
    RealisedFont& f = DcFont(*dc);
    long long w = 0;
    if (count > 0) {
        std::lock_guard<std::mutex> lock(ShapeMutex());
        const ShapedText& t = ShapeText(f, *dc, text, count, run, start);
        Justifier j(dc->state);
        w = ShapedWidth(t, j);
    }
    size->cx = ClampCoord(w);
    size->cy = f.tm.tmHeight;
    return TRUE;
}

int Clusters(HDC hdc, LPCSTR text, int count, int* pnEnds, int* pnExtents, int nMax,
             const TEXTRUNUTF8* run, int start) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !ValidRun(text, count) || nMax <= 0 || count == 0) return 0;
    RealisedFont& f = DcFont(*dc);
    std::lock_guard<std::mutex> lock(ShapeMutex());
    const ShapedText& t = ShapeText(f, *dc, text, count, run, start);
    Justifier j(dc->state);
    const int n = std::min(nMax, static_cast<int>(t.clusterEnd.size()));
    long long x26 = 0;
    for (int i = 0; i < n; ++i) {
        x26 += t.clusterAdvance[static_cast<size_t>(i)];
        if (t.clusterSpace[static_cast<size_t>(i)]) x26 += 64LL * j.Next(' ');
        if (pnEnds) pnEnds[i] = t.clusterEnd[static_cast<size_t>(i)];
        if (pnExtents) pnExtents[i] = ClampCoord((x26 + 32) >> 6);
    }
    return n;
}

}  // namespace

BOOL GetTextExtentPointUtf8(HDC hdc, LPCSTR text, int count, SIZE* size) {
    return Extent(hdc, text, count, size, nullptr, 0);
}

BOOL TextOutUtf8(HDC hdc, int x, int y, LPCSTR text, int count) {
    return Output(hdc, x, y, text, count);
}

int GetTextClustersUtf8(HDC hdc, LPCSTR text, int count, int* pnEnds, int* pnExtents, int nMax) {
    return Clusters(hdc, text, count, pnEnds, pnExtents, nMax, nullptr, 0);
}

BOOL GetTextFaceExtentsUtf8(HDC hdc, LPCSTR text, int count, int* pnAscent, int* pnDescent) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !pnAscent || !pnDescent || !ValidRun(text, count)) return FALSE;
    RealisedFont& f = DcFont(*dc);
    int ascent = f.tm.tmAscent, descent = f.tm.tmDescent;
    if (count > 0) {
        std::lock_guard<std::mutex> lock(ShapeMutex());
        FaceExtents(ShapeText(f, *dc, text, count, nullptr, 0), &ascent, &descent);
    }
    *pnAscent = ascent;
    *pnDescent = descent;
    return TRUE;
}

BOOL GetTextExtentPointRunUtf8(HDC hdc, const TEXTRUNUTF8* run, int nStart, int nCount,
                               SIZE* size) {
    if (!ValidContext(run, nStart, nCount)) return FALSE;
    return Extent(hdc, run->szText + nStart, nCount, size, run, nStart);
}

BOOL TextOutRunUtf8(HDC hdc, int x, int y, const TEXTRUNUTF8* run, int nStart, int nCount) {
    if (!ValidContext(run, nStart, nCount)) return FALSE;
    return Output(hdc, x, y, run->szText + nStart, nCount, run, nStart);
}

int GetTextClustersRunUtf8(HDC hdc, const TEXTRUNUTF8* run, int nStart, int nCount, int* pnEnds,
                           int* pnExtents, int nMax) {
    if (!ValidContext(run, nStart, nCount)) return 0;
    return Clusters(hdc, run->szText + nStart, nCount, pnEnds, pnExtents, nMax, run, nStart);
}

BOOL GetTextExtentPoint32W(HDC hdc, const wchar_t* text, int count, SIZE* size) {
    if (count < 0 || count > kMaxTextBytes / 4 || (count > 0 && !text)) return FALSE;
    const std::string s = FromUtf32(text, count);
    return GetTextExtentPointUtf8(hdc, s.data(), static_cast<int>(s.size()), size);
}

BOOL TextOutW(HDC hdc, int x, int y, const wchar_t* text, int count) {
    if (count < 0 || count > kMaxTextBytes / 4 || (count > 0 && !text)) return FALSE;
    const std::string s = FromUtf32(text, count);
    return TextOutUtf8(hdc, x, y, s.data(), static_cast<int>(s.size()));
}

}  // namespace ombrex::win32
