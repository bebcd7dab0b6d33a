// Regions as y-x banded lists of non-overlapping rectangles, in device coordinates.
#pragma once

#include <vector>

#include "platform/gdi/internal/handles.h"
#include "platform/gdi/gdi.h"

namespace ombrex::gdi {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rc);
    static Region RoundRect(int left, int top, int right, int bottom, int ew, int eh);
    static Region Ellipse(int left, int top, int right, int bottom);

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
    bool operator==(const Region& o) const { return rects_ == o.rects_; }

private:
    std::vector<RECT> rects_;  // sorted by top, then left; banded
    friend class RegionBuilder;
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
