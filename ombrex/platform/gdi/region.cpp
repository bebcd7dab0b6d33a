// SPDX-License-Identifier: MIT
// Banded rectangle regions: construction, boolean combination, frames and shapes.
#include <ombrex/platform/gdi/region.h>
#include <ombrex/win32.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ombrex::gdi {
namespace {

using Spans = std::vector<std::pair<int, int>>;

int Clamp(long long v) {
    if (v > kMaxCoordinate) return kMaxCoordinate;
    if (v < -kMaxCoordinate) return -kMaxCoordinate;
    return static_cast<int>(v);
}

struct Band {
    int top, bottom;
    Spans spans;
};

std::vector<Band> Bands(const std::vector<RECT>& rects) {
    std::vector<Band> out;
    for (const RECT& r : rects) {
        if (out.empty() || out.back().top != r.top || out.back().bottom != r.bottom)
            out.push_back(Band{r.top, r.bottom, {}});
        out.back().spans.emplace_back(r.left, r.right);
    }
    return out;
}

// The boolean combination of two sorted span lists.
Spans CombineSpans(const Spans& a, const Spans& b, int mode) {
    std::vector<int> xs;
    xs.reserve(2 * (a.size() + b.size()));
    for (auto& s : a) xs.insert(xs.end(), {s.first, s.second});
    for (auto& s : b) xs.insert(xs.end(), {s.first, s.second});
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    Spans out;
    std::size_t ia = 0, ib = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        int x0 = xs[i], x1 = xs[i + 1];
        while (ia < a.size() && a[ia].second <= x0) ++ia;
        while (ib < b.size() && b[ib].second <= x0) ++ib;
        bool inA = ia < a.size() && a[ia].first <= x0;
        bool inB = ib < b.size() && b[ib].first <= x0;
        bool in = false;
        switch (mode) {
            case RGN_AND:
                in = inA && inB;
                break;
            case RGN_OR:
                in = inA || inB;
                break;
            case RGN_XOR:
                in = inA != inB;
                break;
            case RGN_DIFF:
                in = inA && !inB;
                break;
        }
        if (!in) continue;
        if (!out.empty() && out.back().second == x0)
            out.back().second = x1;
        else
            out.emplace_back(x0, x1);
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

RoundShape::RoundShape(long long left, long long top, long long right, long long bottom,
                       long long ew, long long eh) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    l_ = Clamp(left);
    t_ = Clamp(top);
    r_ = Clamp(right);
    b_ = Clamp(bottom);
    long long w = static_cast<long long>(r_) - l_, h = static_cast<long long>(b_) - t_;
    ew = std::min(ew < 0 ? -ew : ew, w);
    eh = std::min(eh < 0 ? -eh : eh, h);
    if (ew >= 2 && eh >= 2) {
        a_ = static_cast<double>(ew) / 2;
        bb_ = static_cast<double>(eh) / 2;
    }
}

bool RoundShape::Span(long long y, int* x0, int* x1) const {
    if (Empty() || y < t_ || y >= b_) return false;
    const long long h = static_cast<long long>(b_) - t_;
    const long long w = static_cast<long long>(r_) - l_;
    long long i = y - t_;
    i = std::min(i, h - 1 - i);  // rows mirror about the middle, so the shape is symmetric
    long long inset = 0;
    if (a_ > 0 && i + 0.5 < bb_) {
        // Pixel centres inside the corner ellipse.
        double dy = (bb_ - (static_cast<double>(i) + 0.5)) / bb_;
        double dx = a_ * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        inset = static_cast<long long>(std::ceil(a_ - dx - 0.5 - 1e-9));
        inset = std::clamp<long long>(inset, 0, (w - 1) / 2);
    }
    *x0 = static_cast<int>(l_ + inset);
    *x1 = static_cast<int>(r_ - inset);
    return *x0 < *x1;
}

// ---------------------------------------------------------------------------------------------

void RegionBuilder::AddBand(int top, int bottom, const Spans& spans) {
    if (top >= bottom || spans.empty()) return;
    if (haveLast_ && lastBottom_ == top && lastSpans_ == spans) {
        // Same spans as the band above: grow it.
        for (std::size_t i = lastBandStart_; i < out_.rects_.size(); ++i)
            out_.rects_[i].bottom = bottom;
        lastBottom_ = bottom;
        return;
    }
    lastBandStart_ = out_.rects_.size();
    for (auto& s : spans) out_.rects_.push_back(RECT{s.first, top, s.second, bottom});
    haveLast_ = true;
    lastTop_ = top;
    lastBottom_ = bottom;
    lastSpans_ = spans;
}

Region RegionBuilder::Finish() {
    Region r = std::move(out_);
    out_ = Region();
    haveLast_ = false;
    return r;
}

// ---------------------------------------------------------------------------------------------

Region::Region(const RECT& rc) {
    RECT r{Clamp(std::min(rc.left, rc.right)), Clamp(std::min(rc.top, rc.bottom)),
           Clamp(std::max(rc.left, rc.right)), Clamp(std::max(rc.top, rc.bottom))};
    if (r.left < r.right && r.top < r.bottom) rects_.push_back(r);
}

Region Region::FromShape(const RoundShape& shape) {
    RegionBuilder b;
    RECT box = shape.Box();
    const long long lim = kRegionShapeLimit;
    for (long long y = std::max<long long>(box.top, -lim); y < std::min<long long>(box.bottom, lim);
         ++y) {
        int x0, x1;
        if (shape.Span(y, &x0, &x1))
            b.AddBand(static_cast<int>(y), static_cast<int>(y + 1), {{x0, x1}});
    }
    return b.Finish();
}

Region Region::RoundRect(int left, int top, int right, int bottom, int ew, int eh) {
    RoundShape s(left, top, right, bottom, ew, eh);
    // Straight sides need no row-by-row walk: only the corner rows differ from the box.
    RECT box = s.Box();
    long long h = static_cast<long long>(box.bottom) - box.top;
    long long corner = std::min<long long>(
        (std::min<long long>(eh < 0 ? -static_cast<long long>(eh) : eh, h) + 1) / 2, h);
    RegionBuilder b;
    const long long lim = kRegionShapeLimit;
    // Curved rows, within the shape limit.
    auto addRows = [&](long long from, long long to) {
        for (long long y = std::max(from, -lim); y < std::min(to, lim); ++y) {
            int x0, x1;
            if (s.Span(y, &x0, &x1))
                b.AddBand(static_cast<int>(y), static_cast<int>(y + 1), {{x0, x1}});
        }
    };
    if (2 * corner >= h) {
        addRows(box.top, box.bottom);
    } else {
        addRows(box.top, box.top + corner);
        int x0, x1;
        if (s.Span(box.top + corner, &x0, &x1))
            b.AddBand(static_cast<int>(box.top + corner), static_cast<int>(box.bottom - corner),
                      {{x0, x1}});
        addRows(box.bottom - corner, box.bottom);
    }
    return b.Finish();
}

Region Region::Ellipse(int left, int top, int right, int bottom) {
    long long w = static_cast<long long>(right) - left, h = static_cast<long long>(bottom) - top;
    return RoundRect(left, top, right, bottom, Clamp(w < 0 ? -w : w), Clamp(h < 0 ? -h : h));
}

RECT Region::Box() const {
    if (rects_.empty()) return RECT{0, 0, 0, 0};
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::Contains(int x, int y) const {
    for (const RECT& r : rects_) {
        if (r.top > y) break;
        if (y < r.bottom && x >= r.left && x < r.right) return true;
    }
    return false;
}

bool Region::Intersects(const RECT& rc) const {
    for (const RECT& r : rects_) {
        if (r.top >= rc.bottom) break;
        if (r.bottom > rc.top && r.left < rc.right && r.right > rc.left) return true;
    }
    return false;
}

void Region::Offset(int dx, int dy) {
    bool degenerate = false;
    for (RECT& r : rects_) {
        r.left = Clamp(static_cast<long long>(r.left) + dx);
        r.right = Clamp(static_cast<long long>(r.right) + dx);
        r.top = Clamp(static_cast<long long>(r.top) + dy);
        r.bottom = Clamp(static_cast<long long>(r.bottom) + dy);
        if (r.left >= r.right || r.top >= r.bottom) degenerate = true;
    }
    if (degenerate) {
        // Pushed against the coordinate limit. Clamping keeps the order of edges, so dropping
        // what collapsed leaves valid bands; rebuilding merges bands that became equal.
        std::vector<RECT> keep;
        for (const RECT& r : rects_)
            if (r.left < r.right && r.top < r.bottom) keep.push_back(r);
        RegionBuilder b;
        for (const Band& band : Bands(keep)) b.AddBand(band.top, band.bottom, band.spans);
        *this = b.Finish();
    }
}

int Region::Complexity() const {
    if (rects_.empty()) return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
    if (mode == RGN_COPY) return a;
    if (mode < RGN_AND || mode > RGN_DIFF) return Region();
    std::vector<Band> ba = Bands(a.rects_), bb = Bands(b.rects_);
    std::vector<int> ys;
    for (auto& x : ba) ys.insert(ys.end(), {x.top, x.bottom});
    for (auto& x : bb) ys.insert(ys.end(), {x.top, x.bottom});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    RegionBuilder builder;
    static const Spans kNone;
    std::size_t ia = 0, ib = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        int y0 = ys[i], y1 = ys[i + 1];
        while (ia < ba.size() && ba[ia].bottom <= y0) ++ia;
        while (ib < bb.size() && bb[ib].bottom <= y0) ++ib;
        const Spans& sa = (ia < ba.size() && ba[ia].top <= y0) ? ba[ia].spans : kNone;
        const Spans& sb = (ib < bb.size() && bb[ib].top <= y0) ? bb[ib].spans : kNone;
        if (sa.empty() && sb.empty()) continue;
        builder.AddBand(y0, y1, CombineSpans(sa, sb, mode));
    }
    return builder.Finish();
}

bool Region::operator==(const Region& o) const {
    return std::equal(rects_.begin(), rects_.end(), o.rects_.begin(), o.rects_.end(),
                      [](const RECT& a, const RECT& b) { return EqualRect(&a, &b); });
}

Region Region::Intersect(const RECT& rc) const {
    return Combine(*this, Region(rc), RGN_AND);
}

Region Region::Frame(int w, int h) const {
    w = std::clamp(w < 0 ? -w : w, 0, kMaxCoordinate);
    h = std::clamp(h < 0 ? -h : h, 0, kMaxCoordinate);
    Region inner = *this;
    const int offs[4][2] = {{w, 0}, {-w, 0}, {0, h}, {0, -h}};
    for (auto& o : offs) {
        Region moved = *this;
        moved.Offset(o[0], o[1]);
        inner = Combine(inner, moved, RGN_AND);
    }
    return Combine(*this, inner, RGN_DIFF);
}

}  // namespace ombrex::gdi
