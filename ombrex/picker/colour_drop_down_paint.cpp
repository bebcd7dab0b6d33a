// SPDX-License-Identifier: MIT
// CColourDropDown painting: the default item, the cells, the custom item and the raised frame.
#include <ombrex/picker/colour_drop_down.h>

#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

void Fill(HDC hdc, const RECT& rc, COLORREF cr) {
    ScopedObject<HBRUSH> brush(CreateSolidBrush(cr));
    FillRect(hdc, &rc, brush.Get());
}

// A one-unit frame in the button shadow colour around rc, nothing inside.
void FrameShadow(HDC hdc, const RECT& rc, HBRUSH inside) {
    ScopedObject<HPEN> pen(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    ScopedSelect selectedPen(hdc, pen.Get());
    ScopedSelect selectedBrush(hdc, inside ? inside : GetStockObject(NULL_BRUSH));
    Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
}

}  // namespace

void CColourDropDown::OnPaint() {
    CPaintDC dc(this);
    if (HasDefaultItem()) DrawPopupItem(dc, kDefaultItem);
    for (int i = 0; i < nColours; ++i) DrawPopupItem(dc, i);
    if (HasCustomItem()) DrawPopupItem(dc, kCustomItem);
    RECT rc;
    GetClientRect(&rc);
    DrawEdge(dc, &rc, EDGE_RAISED, BF_RECT);
}

void CColourDropDown::DrawPopupItem(HDC hdc, int item) {
    if (!hdc || !IsItem(item)) return;
    if (item >= 0) {
        DrawCell(hdc, item);
    } else {
        DrawCaptionItem(hdc, item);
    }
}

void CColourDropDown::DrawCell(HDC hdc, int item) {
    RECT rc;
    if (!GetItemRect(item, &rc)) return;
    const bool hot = item == nHotItem, chosen = item == nChosenItem;
    // Every surface of the layer is true colour (no RC_PALETTE device), so swatches take
    // their colours directly and no palette is realised.
    Fill(hdc, rc, GetSysColor(chosen && !hot ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
    if (hot) {
        DrawEdge(hdc, &rc, BDR_RAISEDINNER, BF_RECT);
    } else if (chosen) {
        DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT);
    }
    RECT swatch = rc;
    InflateRect(&swatch, -(nInset + 1), -(nInset + 1));
    HBRUSH b = CreateSolidBrush(kPickerColours[item].crColour);
    FrameShadow(hdc, swatch, b);
    DeleteObject(b);
}

void CColourDropDown::DrawCaptionItem(HDC hdc, int item) {
    const bool custom = item == kCustomItem;
    const bool hot = item == nHotItem, chosen = item == nChosenItem;
    const int m = nInset;
    RECT rc = custom ? rcCustomBox : rcDefaultBox;
    if (custom) {
        // Room for the etched separator above the box.
        rc.top += 2 * m;
        Fill(hdc, rc, GetSysColor(COLOR_BTNFACE));
        ScopedObject<HPEN> shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
        ScopedObject<HPEN> light(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT)));
        {
            ScopedSelect selected(hdc, shadow.Get());
            MoveToEx(hdc, rcCustomBox.left + 2 * m, rcCustomBox.top, nullptr);
            LineTo(hdc, rcCustomBox.right - 2 * m, rcCustomBox.top);
        }
        ScopedSelect selected(hdc, light.Get());
        MoveToEx(hdc, rcCustomBox.left + 2 * m, rcCustomBox.top + 1, nullptr);
        LineTo(hdc, rcCustomBox.right - 2 * m, rcCustomBox.top + 1);
    } else {
        Fill(hdc, rc, GetSysColor(COLOR_BTNFACE));
    }
    RECT inner = rc;
    InflateRect(&inner, -1, -1);
    Fill(hdc, inner, GetSysColor(chosen && !hot ? COLOR_3DLIGHT : COLOR_BTNFACE));
    RECT frame = inner;
    InflateRect(&frame, -2 * m, -2 * m);
    FrameShadow(hdc, frame, nullptr);
    if (hot) {
        DrawEdge(hdc, &inner, BDR_RAISEDINNER, BF_RECT);
    } else if (chosen) {
        DrawEdge(hdc, &inner, BDR_SUNKENOUTER, BF_RECT);
    }
    const std::string& text = custom ? sCustomCaption : sDefaultCaption;
    ScopedSelect selectedFont(hdc, fontText ? fontText : GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    const COLORREF oldText = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawText(hdc, text.c_str(), static_cast<int>(text.size()), &inner,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(hdc, oldText);
    SetBkMode(hdc, oldMode);
}

}  // namespace ombrex::win32
