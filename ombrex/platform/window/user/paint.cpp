// SPDX-License-Identifier: MIT
// Painting: update regions, paint and window DCs over the top-level backing surface, painting
// order (parents before children), and presenting finished surfaces to the backend.
#include <algorithm>

#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {
namespace {

RECT ClientBounds(const WindowObject* w) {
    return RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

WindowObject* SurfaceOwner(WindowObject* w) {
    WindowObject* top = TopLevelOf(w);
    if (top && (top->style & WS_VISIBLE)) EnsureSurface(top);
    return top;
}

void FindPaint(HWND hwnd, HWND* found) {
    if (*found) return;
    WindowObject* w = W(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return;
    if ((!w->update.Empty() || w->ncPaint) && w->deferEpoch != PaintEpoch()) {
        *found = hwnd;
        return;
    }
    for (HWND c : w->children) FindPaint(c, found);
}

HDC MakeWindowDc(WindowObject* w, bool wholeWindow, const gdi::Region* paintRgn) {
    WindowObject* top = SurfaceOwner(w);
    gdi::ExternalSurface ext;
    ext.surface = top && top->surface ? top->surface.get() : nullptr;
    POINT off = SurfaceOffset(w);
    gdi::Region clip = VisibleInWindow(w);
    if (!wholeWindow) {
        off.x += w->client.left;
        off.y += w->client.top;
        clip = VisibleClient(w);
    }
    if (paintRgn) clip = gdi::Region::Combine(clip, *paintRgn, RGN_AND);
    ext.deviceOrigin = off;
    ext.baseClip = clip;
    if (top && ext.surface) {
        RECT r = clip.Box();
        OffsetRect(&r, off.x, off.y);
        MarkDirty(top, r);
    }
    return gdi::CreateDcForSurface(ext);
}

}  // namespace

POINT SurfaceOffset(WindowObject* w) {
    POINT o = ScreenOrigin(w);
    WindowObject* top = TopLevelOf(w);
    if (top) {
        o.x -= top->rect.left;
        o.y -= top->rect.top;
    }
    return o;
}

gdi::Region VisibleClient(WindowObject* w) {
    gdi::Region vis = VisibleInWindow(w);
    vis.Offset(-w->client.left, -w->client.top);
    return vis.Intersect(ClientBounds(w));
}

void MarkDirty(WindowObject* top, const RECT& r) {
    if (!top || IsRectEmpty(&r)) return;
    if (IsRectEmpty(&top->dirty)) {
        top->dirty = r;
    } else {
        UnionRect(&top->dirty, &top->dirty, &r);
    }
}

void Invalidate(WindowObject* w, const gdi::Region& rgnClient, bool erase, bool children) {
    if (!w || !IsShown(w)) return;
    gdi::Region r = rgnClient.Intersect(ClientBounds(w));
    if (r.Empty()) return;
    w->update = gdi::Region::Combine(w->update, r, RGN_OR);
    w->erase = w->erase || erase;
    if (children) InvalidateChildrenUnder(w, r);
}

void InvalidateChildrenUnder(WindowObject* w, const gdi::Region& r) {
    // A parent's painting is not clipped by its children, so whatever it repaints under a child
    // must be painted again by the child.
    for (HWND c : w->children) {
        WindowObject* cw = W(c);
        if (!cw || !(cw->style & WS_VISIBLE)) continue;
        gdi::Region part = r.Intersect(cw->rect);
        if (part.Empty()) continue;
        part.Offset(-cw->rect.left, -cw->rect.top);
        RECT cr = cw->client;
        gdi::Region inClient = part.Intersect(cr);
        if (!(gdi::Region::Combine(part, inClient, RGN_DIFF).Empty())) cw->ncPaint = true;
        inClient.Offset(-cr.left, -cr.top);
        Invalidate(cw, inClient, true, true);
    }
}

void InvalidateFrame(WindowObject* w) {
    if (w) w->ncPaint = true;
}

void InvalidateAll(WindowObject* w, bool erase) {
    if (!w || !IsShown(w)) return;
    w->ncPaint = true;
    Invalidate(w, gdi::Region(ClientBounds(w)), erase, true);
    for (HWND c : w->children) {
        if (WindowObject* cw = W(c)) {
            if (cw->style & WS_VISIBLE) cw->ncPaint = true;
        }
    }
}

void ExposeUnder(WindowObject* w) {
    if (!w || !w->parent) return;
    WindowObject* p = W(w->parent);
    if (p) Invalidate(p, gdi::Region(w->rect), true, true);
}

namespace {
bool Deferred(HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return false;
    if (!w->update.Empty() && w->deferEpoch == PaintEpoch()) return true;
    for (HWND c : w->children) {
        if (Deferred(c)) return true;
    }
    return false;
}
}  // namespace

bool HasDeferredPaint() {
    for (HWND t : Mgr().topLevels) {
        if (Deferred(t)) return true;
    }
    return false;
}

HWND NextPaintWindow() {
    HWND found = nullptr;
    for (HWND t : Mgr().topLevels) {
        FindPaint(t, &found);
        if (found) break;
    }
    return found;
}

void BeforePaintDispatch(WindowObject* w) {
    if (!w) return;
    w->paintBegun = false;
    if (w->ncPaint) {
        w->ncPaint = false;
        HWND h = w->hwnd;
        Call(h, WM_NCPAINT, 1, 0);
        if (!(w = W(h))) return;
    }
}

void AfterPaintDispatch(HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!w) return;
    if (!w->paintBegun) {
        // A handler that never began painting would be asked again and again.
        w->update = gdi::Region();
        w->erase = false;
    } else if (!w->update.Empty()) {
        w->deferEpoch = PaintEpoch();
    }
}

void PaintNow(WindowObject* w, bool children) {
    if (!w || !IsShown(w)) return;
    HWND h = w->hwnd;
    if (!w->update.Empty() || w->ncPaint) {
        BeforePaintDispatch(w);
        if ((w = W(h)) && !w->update.Empty()) {
            Call(h, WM_PAINT, 0, 0);
            AfterPaintDispatch(h);
        }
    }
    if (!children || !(w = W(h))) return;
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) PaintNow(W(c), true);
}

void PresentAll() {
    for (HWND t : Mgr().topLevels) {
        WindowObject* w = W(t);
        if (!w || !w->surface || !(w->style & WS_VISIBLE) || IsRectEmpty(&w->dirty)) continue;
        RECT d = w->dirty;
        w->dirty = RECT{};
        Backend().Present(HandleToNumber(t), *w->surface, d);
    }
}

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    WindowObject* w = W(hwnd);
    if (!w || !ps) return nullptr;
    *ps = PAINTSTRUCT{};
    w->paintBegun = true;
    gdi::Region rgn = w->update.Intersect(
        RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top});
    const bool erase = w->erase;
    w->update = gdi::Region();
    w->erase = false;
    // Children painted since this window was invalidated (a control that redraws itself at
    // once when its text is set) are about to be painted over: they paint again after it.
    InvalidateChildrenUnder(w, rgn);
    HDC hdc = MakeWindowDc(w, false, &rgn);
    ps->hdc = hdc;
    ps->rcPaint = rgn.Box();
    ps->fErase = erase ? TRUE : FALSE;
    if (erase && hdc) {
        ps->fErase = Call(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    }
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (!ps || !ps->hdc) return FALSE;
    DeleteDC(ps->hdc);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd) return CreateCompatibleDC(nullptr);
    WindowObject* w = W(hwnd);
    if (!w) return nullptr;
    if (hwnd == Mgr().desktop) return CreateCompatibleDC(nullptr);
    return MakeWindowDc(w, false, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!w || hwnd == Mgr().desktop) return hwnd ? nullptr : CreateCompatibleDC(nullptr);
    return MakeWindowDc(w, true, nullptr);
}

int ReleaseDC(HWND, HDC hdc) {
    return DeleteDC(hdc) ? 1 : 0;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
    if (!hwnd) {
        for (HWND t : Mgr().topLevels) InvalidateAll(W(t), erase != FALSE);
        return TRUE;
    }
    WindowObject* w = W(hwnd);
    if (!w) return FALSE;
    RECT all{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    Invalidate(w, gdi::Region(rc ? *rc : all), erase != FALSE, true);
    return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    WindowObject* w = W(hwnd);
    if (!w) return FALSE;
    if (!rgn) return InvalidateRect(hwnd, nullptr, erase);
    auto* r = base::Lookup<gdi::RegionObject>(rgn);
    if (!r) return FALSE;
    Invalidate(w, r->region, erase != FALSE, true);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rc) {
    WindowObject* w = W(hwnd);
    if (!w) return FALSE;
    if (!rc) {
        w->update = gdi::Region();
        w->erase = false;
    } else {
        w->update = gdi::Region::Combine(w->update, gdi::Region(*rc), RGN_DIFF);
    }
    return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
    WindowObject* w = W(hwnd);
    if (!w) return FALSE;
    if (!rgn) return ValidateRect(hwnd, nullptr);
    auto* r = base::Lookup<gdi::RegionObject>(rgn);
    if (!r) return FALSE;
    w->update = gdi::Region::Combine(w->update, r->region, RGN_DIFF);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rc, BOOL) {
    WindowObject* w = W(hwnd);
    if (!w) return FALSE;
    RECT box = w->update.Empty() ? RECT{} : w->update.Box();
    if (rc) *rc = box;
    return w->update.Empty() ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL) {
    WindowObject* w = W(hwnd);
    auto* r = base::Lookup<gdi::RegionObject>(rgn);
    if (!w || !r) return ERROR;
    r->region = w->update;
    return r->region.Complexity();
}

BOOL UpdateWindow(HWND hwnd) {
    WindowObject* w = W(hwnd);
    if (!w) return FALSE;
    PaintNow(w, true);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rc, HRGN rgn, UINT flags) {
    if (!hwnd) {
        for (HWND t : std::vector<HWND>(Mgr().topLevels)) RedrawWindow(t, nullptr, nullptr, flags);
        return TRUE;
    }
    WindowObject* w = W(hwnd);
    if (!w) return FALSE;
    RECT all{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    gdi::Region region(rc ? *rc : all);
    if (!rc && rgn) {
        auto* r = base::Lookup<gdi::RegionObject>(rgn);
        if (!r) return FALSE;
        region = r->region;
    }
    if (flags & RDW_INVALIDATE) {
        if (flags & RDW_FRAME) w->ncPaint = true;
        Invalidate(w, region, (flags & RDW_ERASE) != 0, true);
        if (flags & RDW_ALLCHILDREN) {
            for (HWND c : w->children) {
                if (WindowObject* cw = W(c); cw && (cw->style & WS_VISIBLE))
                    cw->ncPaint |= (flags & RDW_FRAME) != 0;
            }
        }
    } else if (flags & RDW_VALIDATE) {
        w->update = gdi::Region::Combine(w->update, region, RGN_DIFF);
        if (flags & RDW_NOERASE) w->erase = false;
        if (flags & RDW_NOFRAME) w->ncPaint = false;
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(W(hwnd), true);
    return TRUE;
}

}  // namespace ombrex::win32

namespace ombrex {

bool CaptureWindowPng(HWND hwnd, const std::string& path) {
    WindowObject* w = W(hwnd);
    if (!w) return false;
    WindowObject* top = TopLevelOf(w);
    if (!top || !top->surface || !top->surface->Valid()) return false;
    POINT off = SurfaceOffset(w);
    RECT r{off.x, off.y, off.x + (w->rect.right - w->rect.left),
           off.y + (w->rect.bottom - w->rect.top)};
    RECT bounds{0, 0, top->surface->width, top->surface->height};
    IntersectRect(&r, &r, &bounds);
    if (IsRectEmpty(&r)) return false;
    gdi::Surface crop;
    if (!crop.Allocate(r.right - r.left, r.bottom - r.top, 32, false)) return false;
    for (int y = 0; y < crop.height; ++y) {
        std::copy_n(top->surface->Row(r.top + y) + r.left * 4, crop.width * 4, crop.Row(y));
    }
    return headless::WriteSurfacePng(crop, path);
}

COLORREF GetWindowPixel(HWND hwnd, int x, int y) {
    WindowObject* w = W(hwnd);
    if (!w) return CLR_INVALID;
    WindowObject* top = TopLevelOf(w);
    if (!top || !top->surface) return CLR_INVALID;
    POINT off = SurfaceOffset(w);
    if (!top->surface->Contains(off.x + x, off.y + y)) return CLR_INVALID;
    return top->surface->GetPixel(off.x + x, off.y + y);
}

}  // namespace ombrex
