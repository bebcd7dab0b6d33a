// SPDX-License-Identifier: MIT
// The static control: text in the classic alignments, icons, rectangles, frames and etched lines.
#include <cstdlib>

#include <ombrex/platform/resources/resources.h>
#include <ombrex/platform/window/internal/controls.h>
#include <ombrex/win32.h>

namespace ombrex::win {

struct StaticState : ControlData {
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
    bool ownsIcon = false;
    ~StaticState() override {
        if (ownsIcon && icon) DestroyIcon(icon);
    }
};

void DrawControlText(HDC hdc, const std::string& text, RECT rc, UINT format, bool enabled,
                     COLORREF colour, bool utf8) {
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    auto draw = [&](RECT& r) {
        if (utf8) {
            DrawLineUtf8(hdc, text, r, format);
        } else {
            DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &r, format);
        }
    };
    if (enabled) {
        SetTextColor(hdc, colour);
        draw(rc);
    } else {
        RECT r1 = rc;
        OffsetRect(&r1, 1, 1);
        SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(r1);
        SetTextColor(hdc, GetSysColor(COLOR_BTNSHADOW));
        draw(rc);
    }
    SetBkMode(hdc, oldMode);
}

int FontHeight(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    return tm.tmHeight > 0 ? tm.tmHeight : 13;
}

std::string StripMnemonic(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

namespace {

void LoadIconFromText(HWND hwnd) {
    WindowObject* w = W(hwnd);
    StaticState* s = StateOf<StaticState>(hwnd);
    if (!w || !s || (w->style & SS_TYPEMASK) != SS_ICON) return;
    const std::string& t = w->text;
    int id = t.size() > 1 && t[0] == '#' ? std::atoi(t.c_str() + 1) : std::atoi(t.c_str());
    if (id <= 0) return;
    // A copy of its own, released with the control.
    HICON icon =
        static_cast<HICON>(LoadImage(w->instance ? w->instance : AfxGetResourceHandle(),
                                     MAKEINTRESOURCE(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    if (!icon) return;
    if (s->ownsIcon && s->icon) DestroyIcon(s->icon);
    s->icon = icon;
    s->ownsIcon = true;
    if (!(w->style & SS_CENTERIMAGE)) {
        ICONINFO ii{};
        BITMAP bm{};
        if (GetIconInfo(icon, &ii)) {
            GetObject(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
            if (ii.hbmColor) DeleteObject(ii.hbmColor);
            if (ii.hbmMask) DeleteObject(ii.hbmMask);
        }
        int cx = bm.bmWidth > 0 ? bm.bmWidth : GetSystemMetrics(SM_CXICON);
        int cy = bm.bmHeight > 0 ? (ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2)
                                 : GetSystemMetrics(SM_CYICON);
        SetWindowPos(hwnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The rectangles, frames and etched lines: true when the type is one of them.
bool PaintShape(HDC hdc, const RECT& rc, DWORD type, HBRUSH bg) {
    RECT r = rc;
    switch (type) {
        case SS_BLACKRECT:
            FillRect(hdc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
            return true;
        case SS_GRAYRECT:
            FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
            return true;
        case SS_WHITERECT:
            FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
            return true;
        case SS_BLACKFRAME:
            FrameRect(hdc, &r, GetSysColorBrush(COLOR_3DDKSHADOW));
            return true;
        case SS_GRAYFRAME:
            FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
            return true;
        case SS_WHITEFRAME:
            FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
            return true;
        case SS_ETCHEDHORZ: {
            FillRect(hdc, &r, bg);
            RECT line{r.left, r.top, r.right, r.top + 2};
            DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
            return true;
        }
        case SS_ETCHEDVERT: {
            FillRect(hdc, &r, bg);
            RECT line{r.left, r.top, r.left + 2, r.bottom};
            DrawEdge(hdc, &line, EDGE_ETCHED, BF_LEFT);
            return true;
        }
        case SS_ETCHEDFRAME:
            DrawEdge(hdc, &r, EDGE_ETCHED, BF_RECT);
            return true;
        default:
            return false;
    }
}

void PaintOwnerDrawn(HWND hwnd, WindowObject* w, HDC hdc, const RECT& rc) {
    DRAWITEMSTRUCT dis{ODT_STATIC,
                       static_cast<UINT>(w->id),
                       0,
                       ODA_DRAWENTIRE,
                       IsWindowEnabled(hwnd) ? 0u : static_cast<UINT>(ODS_DISABLED),
                       hwnd,
                       hdc,
                       rc,
                       0};
    if (w->parent)
        Call(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&dis));
}

void PaintIcon(WindowObject* w, const StaticState* s, HDC hdc, const RECT& rc) {
    if (!s->icon) return;
    int x = 0, y = 0;
    if (w->style & SS_CENTERIMAGE) {
        x = (rc.right - GetSystemMetrics(SM_CXICON)) / 2;
        y = (rc.bottom - GetSystemMetrics(SM_CYICON)) / 2;
    }
    DrawIcon(hdc, x, y, s->icon);
}

void PaintBitmap(const StaticState* s, HDC hdc) {
    if (!s->bitmap) return;
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, s->bitmap);
    BITMAP bm{};
    GetObject(s->bitmap, sizeof bm, &bm);
    BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

// The text types: aligned and wrapped as the style says.
void PaintText(HWND hwnd, WindowObject* w, HDC hdc, RECT rc, DWORD type, COLORREF fg) {
    UINT fmt = DT_EXPANDTABS;
    switch (type) {
        case SS_CENTER:
            fmt |= DT_CENTER | DT_WORDBREAK;
            break;
        case SS_RIGHT:
            fmt |= DT_RIGHT | DT_WORDBREAK;
            break;
        case SS_SIMPLE:
            fmt |= DT_SINGLELINE;
            break;
        case SS_LEFTNOWORDWRAP:
            break;
        default:
            fmt |= DT_WORDBREAK;
            break;
    }
    if (w->style & SS_NOPREFIX) fmt |= DT_NOPREFIX;
    if (w->style & SS_CENTERIMAGE) fmt = (fmt & ~DT_WORDBREAK) | DT_VCENTER | DT_SINGLELINE;
    HGDIOBJ old = SelectObject(hdc, FontOf(hwnd));
    DrawControlText(hdc, w->text, rc, fmt, IsWindowEnabled(hwnd) != FALSE, fg);
    SelectObject(hdc, old);
    if (w->style & SS_SUNKEN) DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT);
}

void Paint(HWND hwnd, HDC hdc) {
    WindowObject* w = W(hwnd);
    StaticState* s = StateOf<StaticState>(hwnd);
    if (!w || !s) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    const DWORD type = w->style & SS_TYPEMASK;
    HBRUSH bg = ControlColour(hwnd, hdc, WM_CTLCOLORSTATIC);
    const COLORREF fg = GetTextColor(hdc);
    if (PaintShape(hdc, rc, type, bg)) return;
    if (type == SS_OWNERDRAW) {
        PaintOwnerDrawn(hwnd, w, hdc, rc);
        return;
    }
    FillRect(hdc, &rc, bg);
    if (type == SS_ICON)
        PaintIcon(w, s, hdc, rc);
    else if (type == SS_BITMAP)
        PaintBitmap(s, hdc);
    else
        PaintText(hwnd, w, hdc, rc, type, fg);
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowObject* w = W(hwnd);
    if (!w) return 0;
    switch (msg) {
        case WM_CREATE:
            LoadIconFromText(hwnd);
            return 0;
        case WM_NCHITTEST: {
            LRESULT hit = DefWindowProc(hwnd, msg, wp, lp);
            // Labels let the mouse through unless they report clicks.
            if (hit == HTCLIENT && !(w->style & SS_NOTIFY)) return HTTRANSPARENT;
            return hit;
        }
        case WM_LBUTTONDOWN:
            if (w->style & SS_NOTIFY) NotifyParent(hwnd, STN_CLICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (w->style & SS_NOTIFY) NotifyParent(hwnd, STN_DBLCLK);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            Paint(hwnd, hdc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_SETTEXT: {
            LRESULT r = DefWindowProc(hwnd, msg, wp, lp);
            LoadIconFromText(hwnd);
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_ENABLE:
            if (w->style & SS_NOTIFY) NotifyParent(hwnd, wp ? STN_ENABLE : STN_DISABLE);
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case STM_SETICON:
        case STM_SETIMAGE: {
            StaticState* s = StateOf<StaticState>(hwnd);
            LRESULT old;
            if (msg == STM_SETIMAGE && wp == IMAGE_BITMAP) {
                old = reinterpret_cast<LRESULT>(s->bitmap);
                s->bitmap = reinterpret_cast<HBITMAP>(lp);
            } else {
                old = reinterpret_cast<LRESULT>(s->icon);
                if (s->ownsIcon && s->icon) {
                    DestroyIcon(s->icon);
                    old = 0;
                }
                s->icon =
                    reinterpret_cast<HICON>(msg == STM_SETICON ? wp : static_cast<WPARAM>(lp));
                s->ownsIcon = false;
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return old;
        }
        case STM_GETICON:
            return reinterpret_cast<LRESULT>(StateOf<StaticState>(hwnd)->icon);
        case STM_GETIMAGE:
            return wp == IMAGE_BITMAP
                       ? reinterpret_cast<LRESULT>(StateOf<StaticState>(hwnd)->bitmap)
                       : reinterpret_cast<LRESULT>(StateOf<StaticState>(hwnd)->icon);
        case WM_SETFONT:
            w->font = reinterpret_cast<HFONT>(wp);
            if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace ombrex::win
