// SPDX-License-Identifier: MIT
// The HRGN calls, region fills and frames, and the clip region of a DC.
#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/objects.h>
#include <ombrex/platform/gdi/internal/raster.h>
#include <ombrex/platform/gdi/region.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

HRGN MakeRegion(Region&& r) {
    auto obj = std::make_unique<RegionObject>();
    obj->region = std::move(r);
    return Make<HRGN>(std::move(obj));
}

int ComplexityOf(std::size_t rects) {
    return rects == 0 ? NULLREGION : rects == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The clip a DC has now, in device coordinates: the selected one, or everything it can draw.
Region CurrentClip(DcObject& dc) {
    if (dc.state.clip) return *dc.state.clip;
    if (dc.external) return dc.external->baseClip;
    Surface* s = dc.Target();
    return s ? Region(RECT{0, 0, s->width, s->height}) : Region();
}

int SetClip(DcObject& dc, std::optional<Region> clip) {
    dc.state.clip = std::move(clip);
    dc.InvalidateClip();
    return ComplexityOf(dc.ClipRects().size());
}

// A logical region moved to surface pixels.
Region ToSurface(const DcObject& dc, const Region& r) {
    POINT org = dc.DeviceOrigin();
    Region out = r;
    out.Offset(ClampCoord(static_cast<long long>(dc.state.viewportOrigin.x) + org.x),
               ClampCoord(static_cast<long long>(dc.state.viewportOrigin.y) + org.y));
    return out;
}

RECT LogicalToDevice(const DcObject& dc, int l, int t, int r, int b) {
    long long vx = dc.state.viewportOrigin.x, vy = dc.state.viewportOrigin.y;
    return ClampRect(l + vx, t + vy, r + vx, b + vy);
}

}  // namespace
}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return MakeRegion(Region(RECT{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* rc) {
    return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ew, int eh) {
    return MakeRegion(Region::RoundRect(left, top, right, bottom, ew, eh));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return MakeRegion(Region::Ellipse(left, top, right, bottom));
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
    RegionObject* d = Lookup<RegionObject>(dst);
    RegionObject* ra = Lookup<RegionObject>(a);
    if (!d || !ra || mode < RGN_AND || mode > RGN_COPY) return ERROR;
    if (mode == RGN_COPY) {
        d->region = ra->region;
        return d->region.Complexity();
    }
    RegionObject* rb = Lookup<RegionObject>(b);
    if (!rb) return ERROR;
    d->region = Region::Combine(ra->region, rb->region, mode);
    return d->region.Complexity();
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
    RegionObject* r = Lookup<RegionObject>(rgn);
    if (!r) return ERROR;
    r->region.Offset(ClampCoord(dx), ClampCoord(dy));
    return r->region.Complexity();
}

BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    RegionObject* r = Lookup<RegionObject>(rgn);
    if (!r) return FALSE;
    r->region = Region(RECT{left, top, right, bottom});
    return TRUE;
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
    RegionObject* r = Lookup<RegionObject>(rgn);
    return r && r->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rc) {
    RegionObject* r = Lookup<RegionObject>(rgn);
    if (!r || !rc) return FALSE;
    RECT n{std::min(rc->left, rc->right), std::min(rc->top, rc->bottom),
           std::max(rc->left, rc->right), std::max(rc->top, rc->bottom)};
    return r->region.Intersects(n) ? TRUE : FALSE;
}

int GetRgnBox(HRGN rgn, RECT* rc) {
    RegionObject* r = Lookup<RegionObject>(rgn);
    if (!r || !rc) return ERROR;
    *rc = r->region.Box();
    return r->region.Complexity();
}

BOOL EqualRgn(HRGN a, HRGN b) {
    RegionObject* ra = Lookup<RegionObject>(a);
    RegionObject* rb = Lookup<RegionObject>(b);
    return ra && rb && ra->region == rb->region ? TRUE : FALSE;
}

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH br) {
    DcObject* dc = Lookup<DcObject>(hdc);
    RegionObject* r = Lookup<RegionObject>(rgn);
    if (!dc || !r) return FALSE;
    BrushFill f = ResolveBrush(*dc, BrushArg(br));
    if (!f.valid) return Lookup<BrushObject>(BrushArg(br)) ? TRUE : FALSE;
    PatRegion(*dc, ToSurface(*dc, r->region), f, PATCOPY);
    return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
    DcObject* dc = Lookup<DcObject>(hdc);
    return dc ? FillRgn(hdc, rgn, dc->state.brush) : FALSE;
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH br, int w, int h) {
    DcObject* dc = Lookup<DcObject>(hdc);
    RegionObject* r = Lookup<RegionObject>(rgn);
    if (!dc || !r) return FALSE;
    BrushFill f = ResolveBrush(*dc, BrushArg(br));
    if (!f.valid) return Lookup<BrushObject>(BrushArg(br)) ? TRUE : FALSE;
    PatRegion(*dc, ToSurface(*dc, r->region.Frame(w, h)), f, PATCOPY);
    return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN rgn) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return ERROR;
    if (!rgn) return SetClip(*dc, std::nullopt);
    RegionObject* r = Lookup<RegionObject>(rgn);
    if (!r) return ERROR;
    return SetClip(*dc, r->region);  // a copy: the caller may change or delete rgn
}

int ExtSelectClipRgn(HDC hdc, HRGN rgn, int mode) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return ERROR;
    if (mode == RGN_COPY) return SelectClipRgn(hdc, rgn);
    RegionObject* r = Lookup<RegionObject>(rgn);
    if (!r || mode < RGN_AND || mode > RGN_DIFF) return ERROR;
    return SetClip(*dc, Region::Combine(CurrentClip(*dc), r->region, mode));
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return ERROR;
    Region rc(LogicalToDevice(*dc, left, top, right, bottom));
    return SetClip(*dc, Region::Combine(CurrentClip(*dc), rc, RGN_AND));
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc) return ERROR;
    Region rc(LogicalToDevice(*dc, left, top, right, bottom));
    return SetClip(*dc, Region::Combine(CurrentClip(*dc), rc, RGN_DIFF));
}

int GetClipRgn(HDC hdc, HRGN rgn) {
    DcObject* dc = Lookup<DcObject>(hdc);
    RegionObject* r = Lookup<RegionObject>(rgn);
    if (!dc || !r) return -1;
    if (!dc->state.clip) return 0;
    r->region = *dc->state.clip;
    return 1;
}

int GetClipBox(HDC hdc, RECT* rc) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !rc) return ERROR;
    const auto& rects = dc->ClipRects();
    if (rects.empty()) {
        *rc = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    RECT b = rects.front();
    for (const RECT& r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    POINT org = dc->DeviceOrigin();
    const int dx = org.x + dc->state.viewportOrigin.x, dy = org.y + dc->state.viewportOrigin.y;
    *rc = RECT{b.left - dx, b.top - dy, b.right - dx, b.bottom - dy};
    return ComplexityOf(rects.size());
}

}  // namespace ombrex::win32
