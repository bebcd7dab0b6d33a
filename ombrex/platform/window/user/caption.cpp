// SPDX-License-Identifier: MIT
// The layer's own caption: the small icon that opens the system menu, the title, the minimise,
// maximise and close boxes, and the sizing border of resizable windows.
#include <algorithm>

#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {
namespace {

HFONT CaptionFont() {
    static HFONT font = [] {
        LOGFONT lf{};
        GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        lf.lfWeight = FW_BOLD;
        return CreateFontIndirect(&lf);
    }();
    return font;
}

bool HasBoxes(const WindowObject* w) {
    return (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) && !(w->exStyle & WS_EX_TOOLWINDOW);
}

}  // namespace

CaptionLayout LayoutCaption(WindowObject* w) {
    CaptionLayout l;
    const int ch = CaptionHeight(w);
    if (!ch) return l;
    const int f = FrameWidth(w->style, w->exStyle, IsTopLevel(w));
    const int wd = w->rect.right - w->rect.left;
    l.caption = RECT{f, f, wd - f, f + ch - 1};
    if (!(w->style & WS_SYSMENU)) return l;
    const RECT& cap = l.caption;
    const int h = cap.bottom - cap.top - 4;
    const int bw = h + 2;
    l.closeBox = RECT{cap.right - 2 - bw, cap.top + 2, cap.right - 2, cap.top + 2 + h};
    if (HasBoxes(w)) {
        // Both boxes stand together; the one the style lacks is drawn disabled.
        l.maxBox =
            RECT{l.closeBox.left - 2 - bw, l.closeBox.top, l.closeBox.left - 2, l.closeBox.bottom};
        l.minBox = RECT{l.maxBox.left - bw, l.maxBox.top, l.maxBox.left, l.maxBox.bottom};
    }
    if (!(w->exStyle & WS_EX_TOOLWINDOW)) {
        const HWND hwnd = w->hwnd;
        l.iconHandle = reinterpret_cast<HICON>(Call(hwnd, WM_GETICON, ICON_SMALL2, 0));
        if (l.iconHandle) {
            const int s = std::min(GetSystemMetrics(SM_CXSMICON), cap.bottom - cap.top - 2);
            const int top = cap.top + (cap.bottom - cap.top - s) / 2;
            l.icon = RECT{cap.left + 2, top, cap.left + 2 + s, top + s};
        }
    }
    return l;
}

LRESULT CaptionHitTest(WindowObject* w, POINT pt) {
    const HWND hwnd = w->hwnd;
    const CaptionLayout l = LayoutCaption(w);
    if (!W(hwnd) || !PtInRect(&l.caption, pt)) return HTNOWHERE;
    if (PtInRect(&l.closeBox, pt)) return HTCLOSE;
    if (PtInRect(&l.maxBox, pt)) return HTMAXBUTTON;
    if (PtInRect(&l.minBox, pt)) return HTMINBUTTON;
    // The icon's place answers even without an icon, where the system menu opens.
    RECT menu = l.caption;
    menu.right = menu.left + GetSystemMetrics(SM_CXSMICON) + 4;
    if ((w->style & WS_SYSMENU) && PtInRect(&menu, pt)) return HTSYSMENU;
    return HTCAPTION;
}

LRESULT FrameHitTest(WindowObject* w, POINT pt) {
    if (!(w->style & WS_THICKFRAME) || (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) || !IsTopLevel(w))
        return HTNOWHERE;
    const int f = FrameWidth(w->style, w->exStyle, true);
    if (!f) return HTNOWHERE;
    const int wd = w->rect.right - w->rect.left, ht = w->rect.bottom - w->rect.top;
    if (pt.x >= f && pt.y >= f && pt.x < wd - f && pt.y < ht - f) return HTNOWHERE;
    // Along each edge a corner reaches as far as a caption box is wide.
    const int corner = f + GetSystemMetrics(SM_CXSIZE);
    const bool left = pt.x < corner, right = pt.x >= wd - corner;
    const bool top = pt.y < corner, bottom = pt.y >= ht - corner;
    if (pt.y < f) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (pt.y >= ht - f) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (pt.x < f) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
}

void PaintCaption(WindowObject* w, HDC hdc, const RECT& bar) {
    const HWND hwnd = w->hwnd;
    const CaptionLayout l = LayoutCaption(w);
    if (!(w = W(hwnd))) return;
    WindowObject* top = TopLevelOf(w);
    const bool active = top && top->captionActive;
    const COLORREF a = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const COLORREF b =
        GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
    const int bands = 64;
    const int wd = bar.right - bar.left;
    for (int i = 0; i < bands && wd > 0; ++i) {
        RECT band{bar.left + wd * i / bands, bar.top, bar.left + wd * (i + 1) / bands, bar.bottom};
        auto mix = [&](int sh) {
            int x = (a >> sh) & 0xFF, y = (b >> sh) & 0xFF;
            return static_cast<COLORREF>((x + (y - x) * i / (bands - 1)) & 0xFF) << sh;
        };
        HBRUSH br = CreateSolidBrush(mix(0) | mix(8) | mix(16));
        FillRect(hdc, &band, br);
        DeleteObject(br);
    }
    RECT text = bar;
    text.left += 4;
    if (l.iconHandle) {
        DrawIconEx(hdc, l.icon.left, l.icon.top, l.iconHandle, l.icon.right - l.icon.left,
                   l.icon.bottom - l.icon.top, 0, nullptr, DI_NORMAL);
        text.left = l.icon.right + 4;
    }
    const RECT& leftmost = !IsRectEmpty(&l.minBox) ? l.minBox : l.closeBox;
    if (!IsRectEmpty(&leftmost)) text.right = leftmost.left - 2;
    HGDIOBJ old = SelectObject(hdc, CaptionFont());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    if (w->utf8) {
        DrawLineUtf8(hdc, w->text, text, DT_LEFT | DT_VCENTER | DT_END_ELLIPSIS);
    } else {
        DrawText(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &text,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    SelectObject(hdc, old);
    const Manager& m = Mgr();
    auto box = [&](RECT rc, int hit, UINT glyph, bool enabled) {
        if (IsRectEmpty(&rc)) return;
        const bool pushed = m.captionBoxDown == hwnd && m.captionBox == hit;
        DrawFrameControl(hdc, &rc, DFC_CAPTION,
                         glyph | (pushed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));
    };
    box(l.minBox, HTMINBUTTON, DFCS_CAPTIONMIN, (w->style & WS_MINIMIZEBOX) != 0);
    box(l.maxBox, HTMAXBUTTON, (w->style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX,
        (w->style & WS_MAXIMIZEBOX) != 0);
    box(l.closeBox, HTCLOSE, DFCS_CAPTIONCLOSE, true);
}

}  // namespace ombrex::win
