// SPDX-License-Identifier: MIT
// TextOut, ExtTextOut and the text alignment of a DC.
#include <ombrex/platform/gdi/internal/text_run.h>
#include <ombrex/win32.h>

#include <algorithm>

namespace ombrex::gdi {
namespace {

RECT Normalised(const RECT& rc) {
    return RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom),
                std::max(rc.left, rc.right), std::max(rc.top, rc.bottom)};
}

RECT ToSurfaceRect(const DcObject& dc, const RECT& logical) {
    RECT r = Normalised(logical);
    POINT a = dc.ToSurface(ClampCoord(r.left), ClampCoord(r.top));
    POINT b = dc.ToSurface(ClampCoord(r.right), ClampCoord(r.bottom));
    return RECT{a.x, a.y, b.x, b.y};
}

BOOL Output(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR text, long long count,
            const int* dx) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || count < 0 || count > kMaxTextBytes || (count > 0 && !text)) return FALSE;
    int n = static_cast<int>(count);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    RealisedFont& f = DcFont(*dc);
    const LOGFONT& lf = DcLogFont(*dc);

    RECT clip{};
    const RECT* extraClip = nullptr;
    if (rc) {
        RECT box = ToSurfaceRect(*dc, *rc);
        if (options & ETO_OPAQUE) FillSurfaceRect(*dc, box, dc->state.bkColour & 0xFFFFFF, nullptr);
        if (options & ETO_CLIPPED) {
            clip = box;
            extraClip = &clip;
        }
    }
    if (n == 0) return TRUE;

    // The width decides the alignment, so it is measured before anything is drawn; the
    // justification used for it is then replayed (and consumed) while painting.
    long long width = 0;
    Justifier preview(dc->state);
    if (dx) {
        for (int i = 0; i < n; ++i) width += dx[i];
    } else {
        width = RunWidth(f, s, n, &preview);
    }

    const POINT origin = AlignRun(*dc, f, x, y, width);
    Justifier justify(dc->state);
    RunPaint p;
    p.left = origin.x;
    p.top = origin.y;
    p.width = width;
    p.dx = dx;
    p.justify = dx ? nullptr : &justify;
    p.clip = extraClip;
    p.opaque = dc->state.bkMode == OPAQUE;
    p.underline = lf.lfUnderline != 0;
    p.strikeOut = lf.lfStrikeOut != 0;
    PaintRun(*dc, f, s, n, p);
    if (!dx) preview.Commit(dc->state);
    return TRUE;
}

}  // namespace
}  // namespace ombrex::gdi

namespace ombrex::win32 {

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    return ombrex::gdi::Output(hdc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT count,
                const int* dx) {
    return ombrex::gdi::Output(hdc, x, y, options, rc, text, count, dx);
}

UINT SetTextAlign(HDC hdc, UINT align) {
    auto* dc = ombrex::gdi::Lookup<ombrex::gdi::DcObject>(hdc);
    if (!dc) return 0xFFFFFFFF;  // GDI_ERROR
    UINT old = dc->state.textAlign;
    dc->state.textAlign = align;
    return old;
}

BOOL SetTextGrayscale(HDC hdc, BOOL grayscale) {
    auto* dc = ombrex::gdi::Lookup<ombrex::gdi::DcObject>(hdc);
    if (!dc) return FALSE;
    const BOOL old = dc->state.grayscaleText ? TRUE : FALSE;
    dc->state.grayscaleText = grayscale != FALSE;
    return old;
}

UINT GetTextAlign(HDC hdc) {
    auto* dc = ombrex::gdi::Lookup<ombrex::gdi::DcObject>(hdc);
    return dc ? dc->state.textAlign : 0xFFFFFFFF;
}

}  // namespace ombrex::win32
