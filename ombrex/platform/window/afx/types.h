// SPDX-License-Identifier: MIT
// Value classes of the framework level: points, sizes and rectangles with their helpers.
// Coordinates are pixels in whatever space the caller uses; a rectangle excludes its right and
// bottom edges. Members named after the rectangle functions of the window layer (IsRectEmpty,
// PtInRect, OffsetRect, InflateRect, IntersectRect, UnionRect, ...) call them on this; the
// rest are the one-line computations their bodies show. CPoint(LPARAM) reads the signed x and
// y of a mouse message.
#pragma once

#include <ombrex/export.h>
#include <ombrex/platform/window/user.h>

OMBREX_WIN32_BEGIN

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int x0, int y0) : POINT{x0, y0} {}
    CPoint(POINT p) : POINT(p) {}
    explicit CPoint(LPARAM lp)
        : POINT{static_cast<short>(lp & 0xffff), static_cast<short>((lp >> 16) & 0xffff)} {}
    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    bool operator!=(const POINT& o) const { return !(*this == o); }
    operator LPPOINT() { return this; }
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int cx0, int cy0) : SIZE{cx0, cy0} {}
    CSize(SIZE s) : SIZE(s) {}
    bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    BOOL IsRectEmpty() const { return win32::IsRectEmpty(this); }
    BOOL PtInRect(POINT p) const { return win32::PtInRect(this, p); }
    void SetRect(int l, int t, int r, int b) { win32::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { win32::SetRectEmpty(this); }
    void OffsetRect(int dx, int dy) { win32::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT p) { win32::OffsetRect(this, p.x, p.y); }
    void InflateRect(int dx, int dy) { win32::InflateRect(this, dx, dy); }
    void DeflateRect(int dx, int dy) { win32::InflateRect(this, -dx, -dy); }
    BOOL IntersectRect(const RECT* a, const RECT* b) { return win32::IntersectRect(this, a, b); }
    BOOL UnionRect(const RECT* a, const RECT* b) { return win32::UnionRect(this, a, b); }
    bool operator==(const RECT& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const RECT& o) const { return !(*this == o); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};

OMBREX_WIN32_END
