// SPDX-License-Identifier: MIT
// Frames and rule lines drawn with pens in the border styles.
#include <cstdint>
#include <limits>
#include <optional>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

using i64 = std::int64_t;

int PenStyleFor(int nStyle) {
    switch (nStyle) {
        case kBorderDashed:
            return PS_DASH;
        case kBorderDotted:
            return PS_DOT;
        case kBorderDashDot:
            return PS_DASHDOT;
        case kBorderDashDotDot:
            return PS_DASHDOTDOT;
        default:
            return PS_SOLID;  // solid, double and anything unknown
    }
}

int Saturate(i64 v) {
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

void Segment(HDC hDC, i64 xFrom, i64 yFrom, i64 xTo, i64 yTo) {
    MoveToEx(hDC, Saturate(xFrom), Saturate(yFrom), nullptr);
    LineTo(hDC, Saturate(xTo), Saturate(yTo));
}

// Selects a new pen into a DC for its lifetime and puts the DC's own pen and current position
// back afterwards.
class ScopedPen {
public:
    ScopedPen(HDC hDC, int nStyle, int nWidth, COLORREF cr) : hDC(hDC) {
        GetCurrentPositionEx(hDC, &ptSaved);
        Select(nStyle, nWidth, cr);
    }
    ~ScopedPen() {
        selected.reset();
        MoveToEx(hDC, ptSaved.x, ptSaved.y, nullptr);
    }
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

    bool Ok() const { return selected && selected->Ok(); }
    // Swaps in a pen of another colour; false (and no pen) when it cannot be made.
    bool Recolour(int nStyle, int nWidth, COLORREF cr) {
        Select(nStyle, nWidth, cr);
        return Ok();
    }

private:
    void Select(int nStyle, int nWidth, COLORREF cr) {
        selected.reset();
        pen.Reset(CreatePen(nStyle, nWidth, cr));
        if (pen) selected.emplace(hDC, pen.Get());
    }

    HDC hDC;
    POINT ptSaved{0, 0};
    ScopedObject<HPEN> pen;
    std::optional<ScopedSelect> selected;
};

}  // namespace

void CEffectPainter::DrawBorder(HDC hDC, const RECT* prc, COLORREF crLight, COLORREF crDark,
                                int nStyle, int nWidth) {
    if (!prc || nStyle == kBorderNone || nWidth < 1) return;
    const int nPenStyle = PenStyleFor(nStyle);
    ScopedPen pen(hDC, nPenStyle, nWidth, crLight);
    if (!pen.Ok()) return;

    // Pen centres inset by half the width, so that a thick pen stays inside the rectangle.
    const i64 h = nWidth / 2;
    const i64 x1 = i64{prc->left} + h, y1 = i64{prc->top} + h;
    const i64 x2 = i64{prc->right} - h, y2 = i64{prc->bottom} - h;
    const i64 d = 2 * i64{nWidth};
    const bool bDouble = nStyle == kBorderDouble;

    // Left edge upwards, then top edge rightwards; LineTo leaves out its end point, so each
    // corner belongs to the segment that starts there.
    Segment(hDC, x1, y2, x1, y1);
    LineTo(hDC, Saturate(x2), Saturate(y1));
    if (bDouble) {
        Segment(hDC, x1 + d, y2 - d, x1 + d, y1 + d);
        LineTo(hDC, Saturate(x2 - d), Saturate(y1 + d));
    }

    if (crDark != crLight && !pen.Recolour(nPenStyle, nWidth, crDark)) return;

    // Right edge downwards, then bottom edge leftwards.
    Segment(hDC, x2, y1, x2, y2);
    LineTo(hDC, Saturate(x1), Saturate(y2));
    if (bDouble) {
        Segment(hDC, x2 - d, y1 + d, x2 - d, y2 - d);
        LineTo(hDC, Saturate(x1 + d), Saturate(y2 - d));
    }
}

void CEffectPainter::DrawLine(HDC hDC, int x1, int y1, int x2, int y2, COLORREF cr, int nStyle,
                              int nWidth) {
    if (nStyle == kBorderNone || nWidth < 1) return;
    ScopedPen pen(hDC, PenStyleFor(nStyle), nWidth, cr);
    if (!pen.Ok()) return;
    Segment(hDC, x1, y1, x2, y2);
    if (nStyle != kBorderDouble) return;

    // The twin lies d below a line that is not vertical, d to the right of one that is not
    // horizontal: below a horizontal rule, right of a vertical one, both for a slanted one.
    const i64 d = 2 * i64{nWidth};
    i64 ax = x1, ay = y1, bx = x2, by = y2;
    if (ax != bx) {
        ay += d;
        by += d;
    }
    if (ay != by) {
        ax += d;
        bx += d;
    }
    Segment(hDC, ax, ay, bx, by);
}

}  // namespace ombrex::win32
