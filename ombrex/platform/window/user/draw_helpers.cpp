// SPDX-License-Identifier: MIT
// The drawing helpers of the classic look: edges, frame controls and focus rectangles.
#include <algorithm>
#include <cmath>

#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

void Line(HDC hdc, int x0, int y0, int x1, int y1, COLORREF cr) {
    if (x1 <= x0 || y1 <= y0) return;
    HBRUSH b = CreateSolidBrush(cr);
    RECT r{x0, y0, x1, y1};
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

void Fill(HDC hdc, const RECT& r, int sysColour) {
    FillRect(hdc, &r, GetSysColorBrush(sysColour));
}

// One ring of an edge: top and left in one colour, bottom and right in the other.
void Ring(HDC hdc, const RECT& rc, UINT flags, COLORREF tl, COLORREF br) {
    if (flags & BF_TOP) Line(hdc, rc.left, rc.top, rc.right - 1, rc.top + 1, tl);
    if (flags & BF_LEFT) Line(hdc, rc.left, rc.top, rc.left + 1, rc.bottom - 1, tl);
    if (flags & BF_RIGHT) Line(hdc, rc.right - 1, rc.top, rc.right, rc.bottom, br);
    if (flags & BF_BOTTOM) Line(hdc, rc.left, rc.bottom - 1, rc.right, rc.bottom, br);
}

void Arrow(HDC hdc, const RECT& rc, int dir, COLORREF cr, int dx, int dy) {
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int n = std::max(2, (std::min(w, h) + 1) / 4);  // rows of the triangle
    int cx = rc.left + w / 2 + dx, cy = rc.top + h / 2 + dy;
    for (int i = 0; i < n; ++i) {
        int half = (dir == 0 || dir == 1) ? i : i;
        switch (dir) {
            case 0:  // up: tip on top
                Line(hdc, cx - half, cy - n / 2 + i, cx + half + 1, cy - n / 2 + i + 1, cr);
                break;
            case 1:  // down
                Line(hdc, cx - (n - 1 - i), cy - n / 2 + i, cx + (n - 1 - i) + 1,
                     cy - n / 2 + i + 1, cr);
                break;
            case 2:  // left: tip on the left
                Line(hdc, cx - n / 2 + i, cy - half, cx - n / 2 + i + 1, cy + half + 1, cr);
                break;
            default:  // right
                Line(hdc, cx - n / 2 + i, cy - (n - 1 - i), cx - n / 2 + i + 1,
                     cy + (n - 1 - i) + 1, cr);
                break;
        }
    }
}

void Check(HDC hdc, const RECT& box, COLORREF cr) {
    // A seven-pixel tick, three pixels thick, centred in the box; boxes of a finer screen get it
    // in whole multiples.
    const int k = std::max(1, (static_cast<int>(box.right - box.left) + 6) / 13);
    int x = box.left + (box.right - box.left - 7 * k) / 2,
        y = box.top + (box.bottom - box.top - 7 * k) / 2;
    static const int kRise[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int i = 0; i < 7 * k; ++i) {
        const int rise = kRise[i / k] * k;
        Line(hdc, x + i, y + rise, x + i + 1, y + rise + 3 * k, cr);
    }
}

void Radio(HDC hdc, const RECT& rc, UINT state) {
    int size = std::min(rc.right - rc.left, rc.bottom - rc.top);
    size = std::min(size, GetSystemMetrics(SM_CXMENUCHECK) - 1);
    int x0 = rc.left + (rc.right - rc.left - size) / 2,
        y0 = rc.top + (rc.bottom - rc.top - size) / 2;
    double c = (size - 1) / 2.0, r = size / 2.0;
    COLORREF inside =
        GetSysColor((state & (DFCS_INACTIVE | DFCS_PUSHED)) ? COLOR_BTNFACE : COLOR_WINDOW);
    COLORREF dot = GetSysColor((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x - c, y - c);
            bool tl = x + y < size - 1;
            COLORREF cr;
            if (d > r) continue;
            if (d > r - 1) {
                cr = GetSysColor(tl ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
            } else if (d > r - 2) {
                cr = GetSysColor(tl ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
            } else if ((state & DFCS_CHECKED) && d <= r / 3.0 + 0.1) {
                cr = dot;
            } else {
                cr = inside;
            }
            SetPixelV(hdc, x0 + x, y0 + y, cr);
        }
    }
}

}  // namespace

BOOL DrawEdge(HDC hdc, RECT* rc, UINT edge, UINT flags) {
    if (!rc) return FALSE;
    RECT r = *rc;
    UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    const bool soft = (flags & BF_SOFT) != 0;
    auto col = [](int i) { return GetSysColor(i); };
    int adjust = 0;
    if (flags & (BF_FLAT | BF_MONO)) {
        COLORREF o = col((flags & BF_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW);
        COLORREF in = col((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
        if (outer) {
            Ring(hdc, r, flags, o, o);
            ++adjust;
        }
        if (inner) {
            RECT ri = r;
            InflateRect(&ri, -adjust, -adjust);
            Ring(hdc, ri, flags, in, in);
            ++adjust;
        }
    } else {
        if (outer) {
            COLORREF tl, br;
            if (outer & BDR_RAISEDOUTER) {
                tl = col(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT);
                br = col(COLOR_3DDKSHADOW);
            } else {
                tl = col(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW);
                br = col(COLOR_BTNHIGHLIGHT);
            }
            Ring(hdc, r, flags, tl, br);
            ++adjust;
        }
        if (inner) {
            RECT ri = r;
            if (flags & BF_LEFT) ri.left += adjust;
            if (flags & BF_TOP) ri.top += adjust;
            if (flags & BF_RIGHT) ri.right -= adjust;
            if (flags & BF_BOTTOM) ri.bottom -= adjust;
            COLORREF tl, br;
            if (inner & BDR_RAISEDINNER) {
                tl = col(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT);
                br = col(COLOR_BTNSHADOW);
            } else {
                tl = col(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW);
                br = col(COLOR_3DLIGHT);
            }
            Ring(hdc, ri, flags, tl, br);
            ++adjust;
        }
    }
    RECT in = r;
    if (flags & BF_LEFT) in.left += adjust;
    if (flags & BF_TOP) in.top += adjust;
    if (flags & BF_RIGHT) in.right -= adjust;
    if (flags & BF_BOTTOM) in.bottom -= adjust;
    if (flags & BF_MIDDLE) Fill(hdc, in, (flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE);
    if (flags & BF_ADJUST) *rc = in;
    return TRUE;
}

BOOL DrawFrameControl(HDC hdc, RECT* rc, UINT type, UINT state) {
    if (!rc) return FALSE;
    RECT r = *rc;
    const bool pushed = (state & DFCS_PUSHED) != 0;
    const bool inactive = (state & DFCS_INACTIVE) != 0;
    switch (type) {
        case DFC_SCROLL:
        case DFC_CAPTION: {
            if (pushed) {
                DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_FLAT | BF_MIDDLE | BF_ADJUST);
            } else {
                DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
            }
            int d = pushed ? 1 : 0;
            if (type == DFC_CAPTION) {
                int n = std::max(4, std::min(r.right - r.left, r.bottom - r.top) - 4);
                int x = r.left + (r.right - r.left - n) / 2 + d,
                    y = r.top + (r.bottom - r.top - n) / 2 + d;
                COLORREF cr = GetSysColor(inactive ? COLOR_BTNSHADOW : COLOR_BTNTEXT);
                // A disabled glyph keeps its highlight offset below it, as grey text does.
                auto glyph = [&](int ox, int oy, COLORREF c) {
                    const int t = std::max(2, n / 6);  // thick line
                    // Thin lines grow with the box, so a large caption's glyphs are no hairlines.
                    const int w = std::max(1, n / 10);
                    switch (state & 0xFF) {
                        case DFCS_CAPTIONMIN:  // a bar at the bottom
                            Line(hdc, x + ox + 1, y + oy + n - t, x + ox + n - 2, y + oy + n, c);
                            break;
                        case DFCS_CAPTIONMAX: {  // a window with a thick top
                            const RECT box{x + ox, y + oy, x + ox + n, y + oy + n};
                            Line(hdc, box.left, box.top, box.right, box.top + t, c);
                            Line(hdc, box.left, box.top, box.left + w, box.bottom, c);
                            Line(hdc, box.right - w, box.top, box.right, box.bottom, c);
                            Line(hdc, box.left, box.bottom - w, box.right, box.bottom, c);
                            break;
                        }
                        case DFCS_CAPTIONRESTORE: {  // two windows, one behind the other
                            const int s = n * 2 / 3;
                            for (const POINT at : {POINT{n - s, 0}, POINT{0, n - s}}) {
                                const RECT box{x + ox + at.x, y + oy + at.y, x + ox + at.x + s,
                                               y + oy + at.y + s};
                                Line(hdc, box.left, box.top, box.right, box.top + t, c);
                                Line(hdc, box.left, box.top, box.left + w, box.bottom, c);
                                Line(hdc, box.right - w, box.top, box.right, box.bottom, c);
                                Line(hdc, box.left, box.bottom - w, box.right, box.bottom, c);
                            }
                            break;
                        }
                        default:  // the close cross: two diagonals, two thin lines thick
                            for (int i = 0; i < n; ++i) {
                                Line(hdc, x + ox + i, y + oy + i, x + ox + i + 2 * w,
                                     y + oy + i + 1, c);
                                Line(hdc, x + ox + n - 2 * w - i, y + oy + i, x + ox + n - i,
                                     y + oy + i + 1, c);
                            }
                            break;
                    }
                };
                if (inactive) glyph(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
                glyph(0, 0, cr);
                return TRUE;
            }
            int dir = 0;
            switch (state & 0xFF) {
                case DFCS_SCROLLUP:
                    dir = 0;
                    break;
                case DFCS_SCROLLDOWN:
                case DFCS_SCROLLCOMBOBOX:
                    dir = 1;
                    break;
                case DFCS_SCROLLLEFT:
                    dir = 2;
                    break;
                case DFCS_SCROLLRIGHT:
                    dir = 3;
                    break;
                default:
                    break;
            }
            if (inactive) {
                // Engraved: highlight one pixel down-right, shadow in place.
                Arrow(hdc, r, dir, GetSysColor(COLOR_BTNHIGHLIGHT), 1, 1);
                Arrow(hdc, r, dir, GetSysColor(COLOR_BTNSHADOW), 0, 0);
            } else {
                Arrow(hdc, r, dir, GetSysColor(COLOR_BTNTEXT), d, d);
            }
            return TRUE;
        }
        case DFC_BUTTON: {
            UINT kind = state & 0x1F;
            if (kind & DFCS_BUTTONPUSH) {
                DrawEdge(hdc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
                return TRUE;
            }
            if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
                Radio(hdc, r, state);
                return TRUE;
            }
            // Check box (and three-state): a sunken square with a tick.
            int size =
                std::min({static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top),
                          GetSystemMetrics(SM_CXMENUCHECK)});
            RECT box{r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2,
                     0, 0};
            box.right = box.left + size;
            box.bottom = box.top + size;
            DrawEdge(hdc, &box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            Fill(hdc, box, (inactive || pushed) ? COLOR_BTNFACE : COLOR_WINDOW);
            if (state & DFCS_CHECKED) {
                Check(hdc, box, GetSysColor(inactive ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT));
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

BOOL DrawFocusRect(HDC hdc, const RECT* rc) {
    if (!rc || rc->right <= rc->left || rc->bottom <= rc->top) return FALSE;
    // Only the visible part of the outline costs anything, however large the rectangle.
    RECT clip;
    if (GetClipBox(hdc, &clip) == ERROR) return FALSE;
    InflateRect(&clip, 1, 1);
    RECT visible;
    if (!IntersectRect(&visible, rc, &clip)) return TRUE;
    // Every other pixel of the outline is inverted, so drawing it twice removes it.
    auto invert = [hdc](int x, int y) {
        COLORREF c = GetPixel(hdc, x, y);
        if (c != CLR_INVALID) SetPixelV(hdc, x, y, c ^ 0x00FFFFFF);
    };
    // Pixels of the outline where x + y is even (from the corner) are inverted.
    auto on = [rc](int x, int y) { return ((x - rc->left) + (y - rc->top)) % 2 == 0; };
    const int x0 = std::max(rc->left, visible.left), x1 = std::min(rc->right, visible.right);
    const int y0 = std::max(rc->top + 1, visible.top);
    const int y1 = std::min(rc->bottom - 1, visible.bottom);
    for (int x = x0; x < x1; ++x) {
        if (on(x, rc->top)) invert(x, rc->top);
        if (rc->bottom - 1 > rc->top && on(x, rc->bottom - 1)) invert(x, rc->bottom - 1);
    }
    for (int y = y0; y < y1; ++y) {
        if (on(rc->left, y)) invert(rc->left, y);
        if (rc->right - 1 > rc->left && on(rc->right - 1, y)) invert(rc->right - 1, y);
    }
    return TRUE;
}

}  // namespace ombrex::win32
