// SPDX-License-Identifier: MIT
// The Unicode text functions: extents, clusters and drawing of shaped UTF-8 (and UTF-32) text.
#include <algorithm>
#include <cstring>

#include <ombrex/platform/gdi/internal/coverage_blend.h>
#include <ombrex/platform/gdi/internal/text_run.h>
#include <ombrex/platform/gdi/internal/text_shape.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

constexpr UINT kHorizontalMask = TA_LEFT | TA_RIGHT | TA_CENTER;
constexpr UINT kVerticalMask = TA_TOP | TA_BOTTOM | TA_BASELINE;

bool ValidRun(LPCSTR text, int count) {
    return count >= 0 && count <= kMaxTextBytes && (count == 0 || text);
}

// A run among its text (TEXTRUNUTF8): offsets inside the text, the join range around the run.
bool ValidContext(const TEXTRUNUTF8* run, int start, int count) {
    return run && run->szText && run->nLength >= 0 && run->nLength <= kMaxTextBytes &&
           start >= 0 && count >= 0 && run->nJoinBegin >= 0 && run->nJoinBegin <= start &&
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

bool Intersect(RECT& a, const RECT& b) {
    a.left = std::max(a.left, b.left);
    a.top = std::max(a.top, b.top);
    a.right = std::min(a.right, b.right);
    a.bottom = std::min(a.bottom, b.bottom);
    return a.left < a.right && a.top < a.bottom;
}

// Coverage in the text colour: 32-bit rows by their inked spans with the byte path's blend,
// other depths pixel by pixel (palettized surfaces take the colour where coverage is half).
void BlendCoverage(Surface& s, const ShapedBitmap& b, int gx, int gy, const RECT& clip, COLORREF cr,
                   const BlendColour& colour) {
    RECT r{gx, gy, gx + b.width, gy + b.height};
    if (!Intersect(r, clip)) return;
    if (s.bpp == 32) {
        const int roomRight = static_cast<int>(
            std::min<long long>(clip.right, static_cast<long long>(gx) + b.stride));
        for (int y = r.top; y < r.bottom; ++y) {
            const GlyphBitmap::Span& span = b.spans[static_cast<size_t>(y - gy)];
            const int x0 = std::max<int>(r.left, gx + span.begin);
            const int x1 = std::min<int>(r.right, gx + span.end);
            if (x0 >= x1) continue;
            const std::uint8_t* cov =
                b.pixels.data() + static_cast<size_t>(y - gy) * b.stride + (x0 - gx);
            auto* px = reinterpret_cast<std::uint32_t*>(s.Row(y)) + x0;
            BlendCoverageRow(px, cov, x1 - x0, roomRight - x0, colour);
        }
        return;
    }
    const unsigned sr = GetRValue(cr), sg = GetGValue(cr), sb = GetBValue(cr);
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* cov = b.pixels.data() + static_cast<size_t>(y - gy) * b.stride;
        for (int x = r.left; x < r.right; ++x) {
            const unsigned c = cov[x - gx];
            if (c == 0) continue;
            if (s.bpp <= 8 || c == 255) {
                if (c >= 128) s.SetPixel(x, y, cr);
            } else {
                const COLORREF d = s.GetPixel(x, y);
                auto mix = [c](unsigned a, unsigned b2) {
                    return static_cast<BYTE>((a * (255 - c) + b2 * c + 127) / 255);
                };
                s.SetPixel(
                    x, y, RGB(mix(GetRValue(d), sr), mix(GetGValue(d), sg), mix(GetBValue(d), sb)));
            }
        }
    }
}

// Premultiplied BGRA over the surface.
void BlendBgra(Surface& s, const ShapedBitmap& b, int gx, int gy, const RECT& clip) {
    RECT r{gx, gy, gx + b.width, gy + b.height};
    if (!Intersect(r, clip)) return;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const std::uint8_t* p =
                b.pixels.data() + (static_cast<size_t>(y - gy) * b.width + (x - gx)) * 4;
            const unsigned a = p[3];
            if (a == 0) continue;
            if (s.bpp == 32) {
                std::uint8_t* px = s.Row(y) + static_cast<std::ptrdiff_t>(x) * 4;
                for (int k = 0; k < 3; ++k)
                    px[k] = static_cast<std::uint8_t>(
                        std::min(255u, p[k] + (px[k] * (255 - a) + 127) / 255));
                px[3] = 0;
            } else {
                const COLORREF d = s.GetPixel(x, y);
                auto mix = [a](unsigned src, unsigned dst) {
                    return static_cast<BYTE>(std::min(255u, src + (dst * (255 - a) + 127) / 255));
                };
                s.SetPixel(
                    x, y,
                    RGB(mix(p[2], GetRValue(d)), mix(p[1], GetGValue(d)), mix(p[0], GetBValue(d))));
            }
        }
    }
}

BOOL Output(HDC hdc, int x, int y, LPCSTR text, int count, const TEXTRUNUTF8* run = nullptr,
            int start = 0) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !ValidRun(text, count)) return FALSE;
    if (count == 0) return TRUE;
    RealisedFont& f = DcFont(*dc);
    const LOGFONT& lf = DcLogFont(*dc);
    std::lock_guard<std::mutex> lock(ShapeMutex());
    const ShapedText& t = ShapeText(f, *dc, text, count, run, start);

    Justifier preview(dc->state);
    const long long width = ShapedWidth(t, preview);
    const UINT align = dc->state.textAlign;
    const bool updateCp = (align & TA_UPDATECP) != 0;
    const long long px = updateCp ? dc->state.position.x : x;
    const long long py = updateCp ? dc->state.position.y : y;
    long long left = px, top = py;
    if ((align & kHorizontalMask) == TA_RIGHT) left = px - width;
    if ((align & kHorizontalMask) == TA_CENTER) left = px - width / 2;
    if ((align & kVerticalMask) == TA_BOTTOM) top = py - f.tm.tmHeight;
    if ((align & kVerticalMask) == TA_BASELINE) top = py - f.tm.tmAscent;
    const POINT origin = dc->ToSurface(ClampCoord(left), ClampCoord(top));

    const COLORREF fg = dc->state.textColour & 0xFFFFFF;
    const BlendColour colour(fg);
    RECT cell{origin.x, origin.y, ClampCoord(origin.x + width),
              ClampCoord(static_cast<long long>(origin.y) + f.tm.tmHeight)};
    if (dc->state.bkMode == OPAQUE)
        FillSurfaceRect(*dc, cell, dc->state.bkColour & 0xFFFFFF, nullptr);

    Surface* s = dc->Target();
    Justifier justify(dc->state);
    if (s && s->bits) {
        const std::vector<RECT>& clips = dc->ClipRects();
        const long long baseline = static_cast<long long>(origin.y) + f.tm.tmAscent;
        long long pen26 = 0;
        for (const ShapedGlyph& g : t.glyphs) {
            const long long gx26 = pen26 + g.xOffset;
            pen26 += g.advance;
            if (g.space) pen26 += 64LL * justify.Next(' ');
            if (!g.face) continue;
            const ShapedBitmap& b = RenderShapedGlyph(*g.face, g.glyph);
            if (b.width <= 0) continue;
            const long long bx = origin.x + ((gx26 + 32) >> 6) + b.left;
            const long long by = baseline - ((g.yOffset + 32) >> 6) - b.top;
            if (bx < -kMaxCoordinate || bx > kMaxCoordinate || by < -kMaxCoordinate ||
                by > kMaxCoordinate)
                continue;
            for (const RECT& c : clips) {
                if (b.colour)
                    BlendBgra(*s, b, static_cast<int>(bx), static_cast<int>(by), c);
                else
                    BlendCoverage(*s, b, static_cast<int>(bx), static_cast<int>(by), c, fg, colour);
            }
        }
        if (lf.lfUnderline) {
            const long long uy = baseline + f.underlineOffset;
            FillSurfaceRect(
                *dc,
                RECT{cell.left, ClampCoord(uy), cell.right, ClampCoord(uy + f.underlineThickness)},
                fg, nullptr);
        }
        if (lf.lfStrikeOut) {
            const long long sy = baseline + f.strikeOffset;
            FillSurfaceRect(
                *dc,
                RECT{cell.left, ClampCoord(sy), cell.right, ClampCoord(sy + f.strikeThickness)}, fg,
                nullptr);
        }
    } else {
        ShapedWidth(t, justify);
    }
    justify.Commit(dc->state);
    if (updateCp && (align & kHorizontalMask) != TA_CENTER)
        dc->state.position.x =
            ClampCoord((align & kHorizontalMask) == TA_RIGHT ? px - width : px + width);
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
