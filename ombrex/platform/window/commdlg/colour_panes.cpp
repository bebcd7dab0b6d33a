// SPDX-License-Identifier: MIT
#include <ombrex/platform/window/commdlg/colour_panes.h>

#include <algorithm>
#include <cstdint>

#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/platform/window/commdlg/colour_dialog.h>
#include <ombrex/win32.h>

namespace ombrex::colour {
namespace {

constexpr int kFocusRing = 1;  // the dotted focus rectangle, outside the sunken edge
constexpr int kEdge = 2;
constexpr int kArrowZone = 9;  // the strip right of the luminosity bar holding its arrow

void Fill(HDC dc, const RECT& rc, COLORREF cr) {
    COLORREF old = SetBkColor(dc, cr);
    ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    SetBkColor(dc, old);
}

// A sunken edge inside rc; returns the area it encloses.
RECT Sunken(HDC dc, RECT rc) {
    DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    return rc;
}

RECT Deflated(RECT rc, int by) {
    InflateRect(&rc, -by, -by);
    return rc;
}

int Scale(int v, int from, int to) {
    return from <= 0 ? 0 : (v * to + from / 2) / from;
}

LRESULT CALLBACK PaneProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    return DefWindowProc(h, msg, wp, lp);
}

}  // namespace

void RegisterPaneClass() {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, kPaneClass, &wc)) return;
    wc.lpfnWndProc = PaneProc;
    wc.lpszClassName = kPaneClass;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClass(&wc);
}

// ---- ColourPane

RECT ColourPane::Inner() const {
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    return Deflated(rc, kFocusRing + kEdge);
}

LRESULT ColourPane::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(m_hWnd, &ps);
            RECT rc;
            ::GetClientRect(m_hWnd, &rc);
            Paint(dc, rc);
            EndPaint(m_hWnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // Paint covers the whole client area
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
            if (!(GetStyle() & WS_TABSTOP)) break;
            ::SetFocus(m_hWnd);
            ::SetCapture(m_hWnd);
            tracking_ = true;
            Track(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            return 0;
        case WM_MOUSEMOVE:
            if (tracking_) Track(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
            return 0;
        case WM_LBUTTONUP:
            if (tracking_) ::ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            tracking_ = false;
            return 0;
        case WM_KEYDOWN:
            if (Key(static_cast<UINT>(wp))) return 0;
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Invalidate(FALSE);
            break;
        default:
            break;
    }
    return CWnd::WindowProc(msg, wp, lp);
}

// ---- ColourGrid

RECT ColourGrid::CellRect(int index) const {
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    const int c = index % cols_, r = index / cols_;
    return RECT{c * rc.right / cols_, r * rc.bottom / rows_, (c + 1) * rc.right / cols_,
                (r + 1) * rc.bottom / rows_};
}

void ColourGrid::Select(int index) {
    if (index < -1 || index >= Count()) index = -1;
    if (index >= 0) current_ = index;
    if (selected_ == index) return;
    selected_ = index;
    if (m_hWnd) Invalidate(FALSE);
}

void ColourGrid::Pick(int index) {
    current_ = index;
    owner_->OnGridPick(GetDlgCtrlID(), index);
    Invalidate(FALSE);
}

void ColourGrid::Paint(HDC dc, const RECT& client) {
    Fill(dc, client, GetSysColor(COLOR_BTNFACE));
    const bool focused = ::GetFocus() == m_hWnd;
    for (int i = 0; i < Count(); ++i) {
        const RECT cell = CellRect(i);
        if (i == selected_) {
            HBRUSH frame = GetSysColorBrush(COLOR_WINDOWTEXT);
            RECT outer = Deflated(cell, 1);
            FrameRect(dc, &outer, frame);
            RECT inner = Deflated(cell, 2);
            FrameRect(dc, &inner, frame);
        }
        Fill(dc, Sunken(dc, Deflated(cell, 3)), colours_[i]);
        if (focused && i == current_) DrawFocusRect(dc, &cell);
    }
}

void ColourGrid::Track(POINT pt) {
    for (int i = 0; i < Count(); ++i) {
        RECT cell = CellRect(i);
        if (PtInRect(&cell, pt)) {
            if (i != selected_ || i != current_) Pick(i);
            return;
        }
    }
}

bool ColourGrid::Key(UINT vk) {
    int next = current_;
    switch (vk) {
        case VK_LEFT:
            next = current_ > 0 ? current_ - 1 : current_;
            break;
        case VK_RIGHT:
            next = current_ + 1 < Count() ? current_ + 1 : current_;
            break;
        case VK_UP:
            next = current_ >= cols_ ? current_ - cols_ : current_;
            break;
        case VK_DOWN:
            next = current_ + cols_ < Count() ? current_ + cols_ : current_;
            break;
        case VK_SPACE:
            break;
        default:
            return false;
    }
    Pick(next);
    return true;
}

// ---- HueSatField

HueSatField::~HueSatField() {
    if (field_) DeleteObject(field_);
}

POINT HueSatField::PointOf(Hsl hsl) const {
    const RECT in = Inner();
    const int w = in.right - in.left, h = in.bottom - in.top;
    return POINT{in.left + Scale(std::clamp(hsl.h, 0, kHueSteps - 1), kHueSteps - 1, w - 1),
                 in.top + Scale(kHslMax - std::clamp(hsl.s, 0, kHslMax), kHslMax, h - 1)};
}

void HueSatField::Paint(HDC dc, const RECT& client) {
    Fill(dc, client, GetSysColor(COLOR_BTNFACE));
    if (::GetFocus() == m_hWnd) DrawFocusRect(dc, &client);
    const RECT in = Sunken(dc, Deflated(client, kFocusRing));
    const int w = in.right - in.left, h = in.bottom - in.top;
    if (w <= 1 || h <= 1) return;
    if (!field_ || fieldSize_.cx != w || fieldSize_.cy != h) {
        if (field_) DeleteObject(field_);
        std::uint32_t* px = nullptr;
        field_ = CreateDibSection32(dc, w, h, &px);
        fieldSize_ = SIZE{w, h};
        if (!field_) return;
        for (int y = 0; y < h; ++y) {
            const int sat = kHslMax - Scale(y, h - 1, kHslMax);
            for (int x = 0; x < w; ++x) {
                const COLORREF c =
                    HslToRgb(Hsl{Scale(x, w - 1, kHueSteps - 1), sat, kFieldLuminosity});
                px[y * w + x] = (std::uint32_t{GetRValue(c)} << 16) |
                                (std::uint32_t{GetGValue(c)} << 8) | GetBValue(c);
            }
        }
    }
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, field_);
    BitBlt(dc, in.left, in.top, w, h, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);

    // The cross-hair: four black arms around a gap, so the colour under it stays visible.
    const POINT c = PointOf(owner_->GetCurrentHsl());
    constexpr int kGap = 3, kArm = 6, kThick = 2;
    const COLORREF ink = RGB(0, 0, 0);
    const RECT arms[] = {
        {c.x - kGap - kArm, c.y - kThick / 2, c.x - kGap, c.y + kThick - kThick / 2},
        {c.x + kGap + 1, c.y - kThick / 2, c.x + kGap + 1 + kArm, c.y + kThick - kThick / 2},
        {c.x - kThick / 2, c.y - kGap - kArm, c.x + kThick - kThick / 2, c.y - kGap},
        {c.x - kThick / 2, c.y + kGap + 1, c.x + kThick - kThick / 2, c.y + kGap + 1 + kArm},
    };
    for (const RECT& arm : arms) {
        RECT clipped;
        if (IntersectRect(&clipped, &arm, &in)) Fill(dc, clipped, ink);
    }
}

void HueSatField::Track(POINT pt) {
    const RECT in = Inner();
    const int w = in.right - in.left, h = in.bottom - in.top;
    const int x = std::clamp(static_cast<int>(pt.x - in.left), 0, w - 1);
    const int y = std::clamp(static_cast<int>(pt.y - in.top), 0, h - 1);
    owner_->OnFieldPick(Scale(x, w - 1, kHueSteps - 1), kHslMax - Scale(y, h - 1, kHslMax));
}

bool HueSatField::Key(UINT vk) {
    Hsl c = owner_->GetCurrentHsl();
    switch (vk) {
        case VK_LEFT:
            c.h = std::max(0, c.h - 1);
            break;
        case VK_RIGHT:
            c.h = std::min(kHueSteps - 1, c.h + 1);
            break;
        case VK_UP:
            c.s = std::min(kHslMax, c.s + 1);
            break;
        case VK_DOWN:
            c.s = std::max(0, c.s - 1);
            break;
        default:
            return false;
    }
    owner_->OnFieldPick(c.h, c.s);
    return true;
}

// ---- LuminosityBar

RECT LuminosityBar::BarRect() const {
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    rc.right = std::max(rc.left, rc.right - kArrowZone);
    return Deflated(rc, kFocusRing + kEdge);
}

int LuminosityBar::YOf(int lum) const {
    const RECT bar = BarRect();
    return bar.top +
           Scale(kHslMax - std::clamp(lum, 0, kHslMax), kHslMax, bar.bottom - bar.top - 1);
}

void LuminosityBar::Paint(HDC dc, const RECT& client) {
    Fill(dc, client, GetSysColor(COLOR_BTNFACE));
    RECT outer = client;
    outer.right = std::max(outer.left, outer.right - kArrowZone);
    if (::GetFocus() == m_hWnd) DrawFocusRect(dc, &outer);
    const RECT bar = Sunken(dc, Deflated(outer, kFocusRing));
    const Hsl cur = owner_->GetCurrentHsl();
    const int h = bar.bottom - bar.top;
    for (int y = 0; y < h; ++y) {
        const int lum = kHslMax - Scale(y, h - 1, kHslMax);
        Fill(dc, RECT{bar.left, bar.top + y, bar.right, bar.top + y + 1},
             HslToRgb(Hsl{cur.h, cur.s, lum}));
    }
    // The arrow points left at the current luminosity.
    const int y = YOf(cur.l);
    const int tip = outer.right + 1, size = kArrowZone - 2;
    const POINT pts[] = {{tip, y}, {tip + size, y - size}, {tip + size, y + size}};
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_WINDOWTEXT));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, pts, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void LuminosityBar::Track(POINT pt) {
    const RECT bar = BarRect();
    const int h = bar.bottom - bar.top;
    const int y = std::clamp(static_cast<int>(pt.y - bar.top), 0, h - 1);
    owner_->OnLumPick(kHslMax - Scale(y, h - 1, kHslMax));
}

bool LuminosityBar::Key(UINT vk) {
    int lum = owner_->GetCurrentHsl().l;
    switch (vk) {
        case VK_UP:
            lum = std::min(kHslMax, lum + 1);
            break;
        case VK_DOWN:
            lum = std::max(0, lum - 1);
            break;
        case VK_PRIOR:
            lum = std::min(kHslMax, lum + 10);
            break;
        case VK_NEXT:
            lum = std::max(0, lum - 10);
            break;
        case VK_HOME:
            lum = kHslMax;
            break;
        case VK_END:
            lum = 0;
            break;
        default:
            return false;
    }
    owner_->OnLumPick(lum);
    return true;
}

// ---- ColourPreview

void ColourPreview::Paint(HDC dc, const RECT& client) {
    Fill(dc, client, GetSysColor(COLOR_BTNFACE));
    const RECT in = Sunken(dc, client);
    const int mid = (in.left + in.right) / 2;
    // Every colour is solid on a true-colour surface, so both halves agree.
    const COLORREF cr = owner_->GetCurrentColor();
    Fill(dc, RECT{in.left, in.top, mid, in.bottom}, cr);
    Fill(dc, RECT{mid, in.top, in.right, in.bottom}, cr);
}

}  // namespace ombrex::colour
