// SPDX-License-Identifier: MIT
// Pens and shapes: lines, rectangles, rounded rectangles, ellipses, polygons and pixels.
#include <climits>
#include <cmath>
#include <numbers>

#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/objects.h>
#include <ombrex/platform/gdi/internal/raster.h>
#include <ombrex/platform/gdi/region.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

// Dash patterns of styled 1-pixel pens: on, off, on, off... in pixels.
struct DashPattern {
    int lengths[6];
    int count;
    int period;
};
const DashPattern kDash{{18, 6}, 2, 24};
const DashPattern kDot{{3, 3}, 2, 6};
const DashPattern kDashDot{{9, 6, 3, 6}, 4, 24};
const DashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};

const DashPattern* PatternOf(int style) {
    switch (style) {
        case PS_DASH:
            return &kDash;
        case PS_DOT:
            return &kDot;
        case PS_DASHDOT:
            return &kDashDot;
        case PS_DASHDOTDOT:
            return &kDashDotDot;
    }
    return nullptr;
}

bool DashOn(const DashPattern& p, long long step) {
    long long pos = ((step % p.period) + p.period) % p.period;
    for (int i = 0; i < p.count; ++i) {
        if (pos < p.lengths[i]) return (i & 1) == 0;
        pos -= p.lengths[i];
    }
    return true;
}

struct Pen {
    bool valid = false;
    int style = PS_SOLID;
    int width = 1;
    std::uint32_t work = 0;
    const DashPattern* dashes = nullptr;  // styled 1-pixel pens only
};

// Writes spans and pixels into a DC through its binary raster operation, clipped.
class Painter {
public:
    explicit Painter(DcObject& dc) : s_(dc.Target()) {
        if (!s_) return;
        clip_ = &dc.ClipRects();
        if (clip_->empty()) return;
        box_ = clip_->front();
        for (const RECT& r : *clip_) {
            box_.left = std::min(box_.left, r.left);
            box_.right = std::max(box_.right, r.right);
            box_.bottom = std::max(box_.bottom, r.bottom);
        }
        mask_ = DrawMask(*s_);
        rop2_ = dc.state.rop2;
        bkWork_ = ColourToWork(*s_, dc.state.bkColour);
        opaque_ = dc.state.bkMode == OPAQUE;
    }
    bool Ok() const { return s_ && clip_ && !clip_->empty(); }
    const RECT& Box() const { return box_; }
    const Surface& Target() const { return *s_; }
    std::uint32_t BkWork() const { return bkWork_; }
    bool Opaque() const { return opaque_; }

    Pen ResolvePen(HPEN h) const {
        Pen p;
        PenObject* o = Lookup<PenObject>(h);
        if (!o || o->style == PS_NULL || !s_) return p;
        p.valid = true;
        p.style = o->style;
        p.width = std::max(1, o->width);
        p.work = ColourToWork(*s_, o->colour);
        if (p.width == 1) p.dashes = PatternOf(o->style);
        return p;
    }

    void Span(long long y, long long x0, long long x1, std::uint32_t work) {
        if (y < box_.top || y >= box_.bottom) return;
        x0 = std::max<long long>(x0, box_.left);
        x1 = std::min<long long>(x1, box_.right);
        if (x0 >= x1) return;
        ForClipSpans(*clip_, static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1),
                     [&](int a, int b) {
                         const int n = b - a;
                         if (rop2_ == R2_COPYPEN && s_->bpp == 32) {
                             // StoreWork's 32-bit form, filled in place.
                             auto* px = reinterpret_cast<std::uint32_t*>(
                                 s_->Row(static_cast<int>(y)) + 4 * static_cast<std::ptrdiff_t>(a));
                             std::fill_n(px, n, work & mask_);
                             return;
                         }
                         buf_.resize(static_cast<std::size_t>(n));
                         if (rop2_ == R2_COPYPEN) {
                             std::fill_n(buf_.begin(), n, work & mask_);
                         } else {
                             LoadWork(*s_, static_cast<int>(y), a, n, buf_.data());
                             for (auto& v : buf_) v = Rop2(rop2_, work, v) & mask_;
                         }
                         StoreWork(*s_, static_cast<int>(y), a, n, buf_.data());
                     });
    }

    void BrushSpan(long long y, long long x0, long long x1, const BrushFill& br) {
        if (!br.valid) return;
        if (br.solid) return Span(y, x0, x1, br.work);
        if (y < box_.top || y >= box_.bottom) return;
        x0 = std::max<long long>(x0, box_.left);
        x1 = std::min<long long>(x1, box_.right);
        if (x0 >= x1) return;
        ForClipSpans(*clip_, static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1),
                     [&](int a, int b) {
                         const int n = b - a;
                         buf_.resize(static_cast<std::size_t>(n));
                         pbuf_.resize(static_cast<std::size_t>(n));
                         br.Row(static_cast<int>(y), a, n, pbuf_.data());
                         LoadWork(*s_, static_cast<int>(y), a, n, buf_.data());
                         for (int i = 0; i < n; ++i) {
                             auto& v = buf_[static_cast<std::size_t>(i)];
                             v = Rop2(rop2_, pbuf_[static_cast<std::size_t>(i)], v) & mask_;
                         }
                         StoreWork(*s_, static_cast<int>(y), a, n, buf_.data());
                     });
    }

    // The pixels (x, y) for y in [y0, y1), as Pixel sets them one by one: each clip rectangle
    // that holds the column is walked once instead of every pixel searching the clip.
    void Column(long long x, long long y0, long long y1, std::uint32_t work) {
        if (x < box_.left || x >= box_.right) return;
        if (rop2_ != R2_COPYPEN) {
            for (long long y = y0; y < y1; ++y) Pixel(x, y, work);
            return;
        }
        const std::uint32_t v = work & mask_;
        for (const RECT& r : *clip_) {
            if (x < r.left || x >= r.right) continue;
            const long long a = std::max<long long>(y0, r.top);
            const long long b = std::min<long long>(y1, r.bottom);
            for (long long y = a; y < b; ++y)
                StoreWork(*s_, static_cast<int>(y), static_cast<int>(x), 1, &v);
        }
    }

    void Pixel(long long x, long long y, std::uint32_t work) {
        if (x < box_.left || x >= box_.right || y < box_.top || y >= box_.bottom) return;
        if (!InClip(*clip_, static_cast<int>(x), static_cast<int>(y))) return;
        std::uint32_t v = work;
        if (rop2_ != R2_COPYPEN) {  // copying needs nothing from the target
            LoadWork(*s_, static_cast<int>(y), static_cast<int>(x), 1, &v);
            v = Rop2(rop2_, work, v);
        }
        v &= mask_;
        StoreWork(*s_, static_cast<int>(y), static_cast<int>(x), 1, &v);
    }

    // A styled or solid pen pixel at dash step `step`.
    void PenPixel(long long x, long long y, const Pen& pen, long long step) {
        if (!pen.dashes || DashOn(*pen.dashes, step))
            Pixel(x, y, pen.work);
        else if (opaque_)
            Pixel(x, y, bkWork_);
    }

private:
    Surface* s_;
    const std::vector<RECT>* clip_ = nullptr;
    RECT box_{0, 0, 0, 0};
    std::uint32_t mask_ = ~0u;
    int rop2_ = R2_COPYPEN;
    std::uint32_t bkWork_ = 0;
    bool opaque_ = true;
    std::vector<std::uint32_t> buf_, pbuf_;
};

// A 1-pixel line from (x0, y0) to (x1, y1), surface pixels, the end point left out. The minor
// coordinate of step k is round(k * dminor / dmajor), so any step can be computed directly and
// only the steps inside the clip box are walked.
void ThinLine(Painter& p, long long x0, long long y0, long long x1, long long y1, const Pen& pen,
              long long step) {
    const long long dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    const long long n = std::max(dx, dy);
    if (n == 0) return;
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const long long major0 = xMajor ? x0 : y0;
    const int smaj = xMajor ? sx : sy;
    const long long lo = xMajor ? p.Box().left : p.Box().top;
    const long long hi = xMajor ? p.Box().right : p.Box().bottom;  // exclusive
    // Steps k with major0 + smaj * k inside [lo, hi).
    long long k0 = 0, k1 = n;
    if (smaj > 0) {
        k0 = std::max(k0, lo - major0);
        k1 = std::min(k1, hi - major0);
    } else {
        k0 = std::max(k0, major0 - (hi - 1));
        k1 = std::min(k1, major0 - lo + 1);
    }
    const long long dmin = xMajor ? dy : dx;
    if (k0 >= k1) return;
    if (!pen.dashes && dy == 0) {
        // A solid horizontal line is one span: the same pixels, without a step each.
        const long long a = x0 + sx * k0, b = x0 + sx * (k1 - 1);
        p.Span(y0, std::min(a, b), std::max(a, b) + 1, pen.work);
        return;
    }
    if (!pen.dashes && dx == 0) {
        // A solid vertical line is one column.
        const long long a = y0 + sy * k0, b = y0 + sy * (k1 - 1);
        p.Column(x0, std::min(a, b), std::max(a, b) + 1, pen.work);
        return;
    }
    for (long long k = k0; k < k1; ++k) {
        long long minor = (2 * k * dmin + n) / (2 * n);
        long long x = xMajor ? x0 + sx * k : x0 + sx * minor;
        long long y = xMajor ? y0 + sy * minor : y0 + sy * k;
        p.PenPixel(x, y, pen, step + k);
    }
}

// A line of a wide pen: every pixel whose centre is within width/2 of the segment, so the ends
// and joins come out round. Odd widths centre on pixel centres, even ones on pixel corners.
void WideLine(Painter& p, long long x0, long long y0, long long x1, long long y1, const Pen& pen) {
    const double c = (pen.width & 1) ? 0.5 : 0.0;
    const double r = pen.width / 2.0;
    const double ax = static_cast<double>(x0) + c, ay = static_cast<double>(y0) + c;
    const double bx = static_cast<double>(x1) + c, by = static_cast<double>(y1) + c;
    const double len = std::hypot(bx - ax, by - ay);
    const double ux = len > 0 ? (bx - ax) / len : 0, uy = len > 0 ? (by - ay) / len : 0;
    long long yTop = static_cast<long long>(std::floor(std::min(ay, by) - r - 0.5));
    long long yBot = static_cast<long long>(std::ceil(std::max(ay, by) + r - 0.5)) + 1;
    yTop = std::max<long long>(yTop, p.Box().top);
    yBot = std::min<long long>(yBot, p.Box().bottom);
    for (long long y = yTop; y < yBot; ++y) {
        const double yc = static_cast<double>(y) + 0.5;
        double lo = INFINITY, hi = -INFINITY;
        auto disc = [&](double cx, double cy) {
            double d = yc - cy;
            if (std::fabs(d) >= r) return;
            double h = std::sqrt(r * r - d * d);
            lo = std::min(lo, cx - h);
            hi = std::max(hi, cx + h);
        };
        disc(ax, ay);
        disc(bx, by);
        if (len > 0) {
            // Points (x, yc) with 0 <= t <= len along the segment and |n| < r across it.
            double tlo = -INFINITY, thi = INFINITY;
            auto bound = [&](double coef, double base, double minV, double maxV) {
                // minV <= base + coef * (x - ax) <= maxV
                if (std::fabs(coef) < 1e-12) {
                    if (base < minV || base > maxV) {
                        tlo = INFINITY;
                        thi = -INFINITY;
                    }
                    return;
                }
                double e0 = ax + (minV - base) / coef, e1 = ax + (maxV - base) / coef;
                if (e0 > e1) std::swap(e0, e1);
                tlo = std::max(tlo, e0);
                thi = std::min(thi, e1);
            };
            bound(ux, (yc - ay) * uy, 0, len);
            bound(-uy, (yc - ay) * ux, -r, r);
            if (tlo < thi) {
                lo = std::min(lo, tlo);
                hi = std::max(hi, thi);
            }
        }
        if (!(lo < hi)) continue;
        long long xa = static_cast<long long>(std::floor(lo - 0.5)) + 1;
        long long xb = static_cast<long long>(std::ceil(hi - 0.5));
        p.Span(y, xa, xb, pen.work);
    }
}

void DrawLine(Painter& p, long long x0, long long y0, long long x1, long long y1, const Pen& pen,
              long long step) {
    if (pen.width > 1)
        WideLine(p, x0, y0, x1, y1, pen);
    else
        ThinLine(p, x0, y0, x1, y1, pen, step);
}

long long LineSteps(long long x0, long long y0, long long x1, long long y1) {
    return std::max(std::llabs(x1 - x0), std::llabs(y1 - y0));
}

// A shape's rows [x0, x1) as a function of the row, for rings and fills.
struct RowSpan {
    bool has = false;
    int x0 = 0, x1 = 0;
};

RowSpan ShapeRow(const RoundShape& s, long long y) {
    RowSpan r;
    r.has = s.Span(y, &r.x0, &r.x1);
    return r;
}

// Fills a rounded shape and outlines it with the pen, as RoundRect and Ellipse do.
void DrawRoundShape(Painter& p, long long l, long long t, long long r, long long b, long long ew,
                    long long eh, const Pen& pen, const BrushFill& br) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    if (!pen.valid) {
        // Without a pen the filled shape is a pixel smaller on the right and at the bottom.
        RoundShape s(l, t, r - 1, b - 1, ew, eh);
        RECT box = s.Box();
        for (long long y = std::max<long long>(box.top, p.Box().top);
             y < std::min<long long>(box.bottom, p.Box().bottom); ++y) {
            RowSpan row = ShapeRow(s, y);
            if (row.has) p.BrushSpan(y, row.x0, row.x1, br);
        }
        return;
    }
    const int w = pen.width;
    long long out = 0, in = 1;
    if (w > 1) {
        if (pen.style == PS_INSIDEFRAME) {
            out = 0;
            in = w;
        } else {
            out = w / 2;
            in = (w - 1) / 2 + 1;
        }
    }
    RoundShape outer(l - out, t - out, r + out, b + out, ew + 2 * out, eh + 2 * out);
    RoundShape inner(l + in, t + in, r - in, b - in, std::max<long long>(0, ew - 2 * in),
                     std::max<long long>(0, eh - 2 * in));
    // Where the dash pattern is along a curved outline: by angle around the centre.
    const double cx = (static_cast<double>(l) + r) / 2, cy = (static_cast<double>(t) + b) / 2;
    const double ra = std::max(0.5, (r - l) / 2.0), rb = std::max(0.5, (b - t) / 2.0);
    const double perimeter =
        std::numbers::pi * (3 * (ra + rb) - std::sqrt((3 * ra + rb) * (ra + 3 * rb)));
    auto stepAt = [&](long long x, long long y) {
        double a = std::atan2((static_cast<double>(y) + 0.5 - cy) / rb,
                              (static_cast<double>(x) + 0.5 - cx) / ra);
        if (a < 0) a += 2 * std::numbers::pi;
        return static_cast<long long>(a / (2 * std::numbers::pi) * perimeter);
    };
    RECT box = outer.Box();
    const long long y0 = std::max<long long>(box.top, p.Box().top),
                    y1 = std::min<long long>(box.bottom, p.Box().bottom);
    for (long long y = y0; y < y1; ++y) {
        RowSpan row = ShapeRow(outer, y);
        if (!row.has) continue;
        long long ia, ib;  // the interior of this row: [ia, ib)
        if (w == 1) {
            // The outline is every pixel of the shape with a 4-neighbour outside it.
            RowSpan up = ShapeRow(outer, y - 1), down = ShapeRow(outer, y + 1);
            if (!up.has || !down.has) {
                ia = ib = row.x1;
            } else {
                ia = std::max({static_cast<long long>(row.x0) + 1, static_cast<long long>(up.x0),
                               static_cast<long long>(down.x0)});
                ib = std::min({static_cast<long long>(row.x1) - 1, static_cast<long long>(up.x1),
                               static_cast<long long>(down.x1)});
                if (ia >= ib) ia = ib = row.x1;
            }
        } else {
            RowSpan irow = ShapeRow(inner, y);
            if (irow.has) {
                ia = irow.x0;
                ib = irow.x1;
            } else {
                ia = ib = row.x1;
            }
        }
        if (ia < ib) p.BrushSpan(y, ia, ib, br);
        if (pen.dashes) {
            for (long long x = row.x0; x < std::min<long long>(ia, row.x1); ++x)
                p.PenPixel(x, y, pen, stepAt(x, y));
            for (long long x = std::max<long long>(ib, row.x0); x < row.x1; ++x)
                p.PenPixel(x, y, pen, stepAt(x, y));
            if (ia >= ib) continue;
        } else {
            if (ia >= ib) {
                p.Span(y, row.x0, row.x1, pen.work);
            } else {
                p.Span(y, row.x0, ia, pen.work);
                p.Span(y, ib, row.x1, pen.work);
            }
        }
    }
}

}  // namespace
}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

BOOL MoveToEx(HDC hdc, int x, int y, POINT* old) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return FALSE;
    if (old) *old = dc->state.position;
    dc->state.position = POINT{ClampCoord(x), ClampCoord(y)};
    dc->state.penStyleStep = 0;
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, POINT* out) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->state.position;
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return FALSE;
    POINT from = dc->ToSurface(dc->state.position.x, dc->state.position.y);
    x = ClampCoord(x);
    y = ClampCoord(y);
    POINT to = dc->ToSurface(x, y);
    Painter p(*dc);
    Pen pen = p.ResolvePen(dc->state.pen);
    if (p.Ok() && pen.valid) DrawLine(p, from.x, from.y, to.x, to.y, pen, dc->state.penStyleStep);
    dc->state.penStyleStep =
        static_cast<int>((dc->state.penStyleStep + LineSteps(from.x, from.y, to.x, to.y)) % 24);
    dc->state.position = POINT{x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* pts, int count) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !pts || count < 2) return FALSE;
    Painter p(*dc);
    Pen pen = p.ResolvePen(dc->state.pen);
    if (!p.Ok() || !pen.valid) return TRUE;
    long long step = 0;
    for (int i = 0; i + 1 < count; ++i) {
        POINT a = dc->ToSurface(pts[i].x, pts[i].y), b = dc->ToSurface(pts[i + 1].x, pts[i + 1].y);
        DrawLine(p, a.x, a.y, b.x, b.y, pen, step);
        step += LineSteps(a.x, a.y, b.x, b.y);
    }
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return FALSE;
    Painter p(*dc);
    if (!p.Ok()) return TRUE;
    RECT s = LogicalToSurface(*dc, RECT{left, top, right, bottom});
    const long long l = s.left, t = s.top, r = s.right, b = s.bottom;
    Pen pen = p.ResolvePen(dc->state.pen);
    BrushFill br = ResolveBrush(*dc, dc->state.brush);
    auto fill = [&](long long fl, long long ft, long long fr, long long fb) {
        ft = std::max<long long>(ft, p.Box().top);
        fb = std::min<long long>(fb, p.Box().bottom);
        for (long long y = ft; y < fb; ++y) p.BrushSpan(y, fl, fr, br);
    };
    if (!pen.valid) {
        fill(l, t, r - 1, b - 1);
        return TRUE;
    }
    if (pen.dashes) {
        fill(l + 1, t + 1, r - 1, b - 1);
        if (r - l < 1 || b - t < 1) return TRUE;
        const long long pts[5][2] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}};
        long long step = 0;
        for (int i = 0; i < 4; ++i) {
            ThinLine(p, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], pen, step);
            step += LineSteps(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]);
        }
        if (r - l == 1 || b - t == 1) {
            // A one-pixel-thin rectangle has no closing step; its last pixel is drawn alone.
            p.PenPixel(l, t, pen, 0);
        }
        return TRUE;
    }
    const int w = pen.width;
    long long out = 0, in = 1;
    if (w > 1) {
        if (pen.style == PS_INSIDEFRAME)
            in = w;
        else {
            out = w / 2;
            in = (w - 1) / 2 + 1;
        }
    }
    const long long ol = l - out, ot = t - out, orr = r + out, ob = b + out;
    const long long il = l + in, it = t + in, ir = r - in, ib = b - in;
    fill(il, it, ir, ib);
    const long long y0 = std::max<long long>(ot, p.Box().top),
                    y1 = std::min<long long>(ob, p.Box().bottom);
    for (long long y = y0; y < y1; ++y) {
        if (y < it || y >= ib || il >= ir) {
            p.Span(y, ol, orr, pen.work);
        } else {
            p.Span(y, ol, il, pen.work);
            p.Span(y, ir, orr, pen.work);
        }
    }
    return TRUE;
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int ew, int eh) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return FALSE;
    Painter p(*dc);
    if (!p.Ok()) return TRUE;
    RECT s = LogicalToSurface(*dc, RECT{left, top, right, bottom});
    DrawRoundShape(p, s.left, s.top, s.right, s.bottom, std::llabs(static_cast<long long>(ew)),
                   std::llabs(static_cast<long long>(eh)), p.ResolvePen(dc->state.pen),
                   ResolveBrush(*dc, dc->state.brush));
    return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return FALSE;
    Painter p(*dc);
    if (!p.Ok()) return TRUE;
    RECT s = LogicalToSurface(*dc, RECT{left, top, right, bottom});
    const long long w = static_cast<long long>(s.right) - s.left,
                    h = static_cast<long long>(s.bottom) - s.top;
    DrawRoundShape(p, s.left, s.top, s.right, s.bottom, w, h, p.ResolvePen(dc->state.pen),
                   ResolveBrush(*dc, dc->state.brush));
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* pts, int count) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !pts || count < 2) return FALSE;
    Painter p(*dc);
    if (!p.Ok()) return TRUE;
    std::vector<POINT> v(static_cast<std::size_t>(count));
    long long minY = LLONG_MAX, maxY = LLONG_MIN;
    for (int i = 0; i < count; ++i) {
        v[static_cast<std::size_t>(i)] = dc->ToSurface(pts[i].x, pts[i].y);
        minY = std::min<long long>(minY, v[static_cast<std::size_t>(i)].y);
        maxY = std::max<long long>(maxY, v[static_cast<std::size_t>(i)].y);
    }
    BrushFill br = ResolveBrush(*dc, dc->state.brush);
    if (br.valid) {
        // Alternate filling: pixel centres between odd and even crossings of the outline.
        std::vector<double> xs;
        const long long y0 = std::max<long long>(minY, p.Box().top),
                        y1 = std::min<long long>(maxY, p.Box().bottom);
        for (long long y = y0; y < y1; ++y) {
            const double yc = static_cast<double>(y) + 0.5;
            xs.clear();
            for (int i = 0; i < count; ++i) {
                const POINT& a = v[static_cast<std::size_t>(i)];
                const POINT& b = v[static_cast<std::size_t>((i + 1) % count)];
                if (a.y == b.y) continue;
                const double ya = a.y, yb = b.y;
                if ((yc >= ya && yc < yb) || (yc >= yb && yc < ya))
                    xs.push_back(a.x + (yc - ya) * (static_cast<double>(b.x) - a.x) / (yb - ya));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                long long xa = static_cast<long long>(std::ceil(xs[i] - 0.5));
                long long xb = static_cast<long long>(std::ceil(xs[i + 1] - 0.5));
                p.BrushSpan(y, xa, xb, br);
            }
        }
    }
    Pen pen = p.ResolvePen(dc->state.pen);
    if (pen.valid) {
        long long step = 0;
        for (int i = 0; i < count; ++i) {
            const POINT& a = v[static_cast<std::size_t>(i)];
            const POINT& b = v[static_cast<std::size_t>((i + 1) % count)];
            DrawLine(p, a.x, a.y, b.x, b.y, pen, step);
            step += LineSteps(a.x, a.y, b.x, b.y);
        }
    }
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF cr) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return CLR_INVALID;
    Surface* s = dc->Target();
    if (!s) return CLR_INVALID;
    POINT pt = dc->ToSurface(x, y);
    if (!InClip(dc->ClipRects(), pt.x, pt.y)) return CLR_INVALID;
    s->SetPixel(pt.x, pt.y, cr);
    return s->GetPixel(pt.x, pt.y);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF cr) {
    return SetPixel(hdc, x, y, cr) != CLR_INVALID ? TRUE : FALSE;
}

}  // namespace ombrex::win32
