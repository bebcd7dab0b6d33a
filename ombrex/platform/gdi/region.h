// SPDX-License-Identifier: MIT
// Regions as y-x banded lists of non-overlapping rectangles, in device coordinates.
#pragma once

#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/handles.h>

namespace ombrex::gdi {

// Curved regions (round rectangles, ellipses) hold their rows only within this distance of the
// origin: a region has one rectangle per curved row, and nothing draws further out than a
// surface reaches. Straight parts are exact at any size.
constexpr int kRegionShapeLimit = 4 * kMaxSurfaceSide;

// The pixels of a rounded rectangle [left, right) x [top, bottom) whose corners are quarters of
// an ew x eh ellipse (an ellipse when they cover the box). RoundRect and Ellipse fill exactly
// these pixels, and CreateRoundRectRgn / CreateEllipticRgn hold exactly them. Rows are given in
// closed form, so huge shapes cost only the rows asked for.
class RoundShape {
public:
    RoundShape(long long left, long long top, long long right, long long bottom, long long ew,
               long long eh);
    // The span [x0, x1) of row y; false when the row has no pixels.
    bool Span(long long y, int* x0, int* x1) const;
    bool Empty() const { return r_ <= l_ || b_ <= t_; }
    RECT Box() const { return RECT{l_, t_, r_, b_}; }

private:
    int l_, t_, r_, b_;
    double a_ = 0, bb_ = 0;  // corner ellipse radii
};

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rc);
    static Region RoundRect(int left, int top, int right, int bottom, int ew, int eh);
    static Region Ellipse(int left, int top, int right, int bottom);
    static Region FromShape(const RoundShape& shape);

    bool Empty() const { return rects_.empty(); }
    const std::vector<RECT>& Rects() const { return rects_; }
    RECT Box() const;
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rc) const;
    void Offset(int dx, int dy);
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Complexity() const;

    static Region Combine(const Region& a, const Region& b, int mode);
    Region Intersect(const RECT& rc) const;
    // The band of width w inside the boundary (FrameRgn's shape).
    Region Frame(int w, int h) const;
    bool operator==(const Region& o) const;

private:
    std::vector<RECT> rects_;  // sorted by top, then left; banded
    friend class RegionBuilder;
};

// Builds a region band by band, top to bottom, merging equal neighbouring bands.
class RegionBuilder {
public:
    // Spans are [x0, x1) pairs, sorted and disjoint; bands come in increasing order.
    void AddBand(int top, int bottom, const std::vector<std::pair<int, int>>& spans);
    Region Finish();

private:
    Region out_;
    std::size_t lastBandStart_ = 0;
    int lastTop_ = 0, lastBottom_ = 0;
    bool haveLast_ = false;
    std::vector<std::pair<int, int>> lastSpans_;
};

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct RegionObject : Object {
    static constexpr Kind kKind = Kind::Region;
    RegionObject() : Object(kKind) {}
    Region region;
};

}  // namespace ombrex::gdi
