// SPDX-License-Identifier: MIT
// CColourPicker: sizing, drawing, the click that opens the popup and the popup's reports.
#include <ombrex/picker/colour_picker.h>

#include <algorithm>

#include <ombrex/picker/colour_drop_down.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

BEGIN_MESSAGE_MAP(CColourPicker, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_PICKER_ACCEPTED, OnPickerAccepted)
ON_MESSAGE(WM_PICKER_CANCELLED, OnPickerCancelled)
ON_MESSAGE(WM_PICKER_CHANGED, OnPickerChanged)
END_MESSAGE_MAP()

CColourPicker::CColourPicker()
    : crChosen(GetSysColor(COLOR_BTNFACE)), crCaption(GetSysColor(COLOR_BTNTEXT)) {}

CColourPicker::~CColourPicker() {
    ClosePopupSilently();
}

CColourDropDown* CColourPicker::GetPopup() const {
    if (!::IsWindow(hPopup)) return nullptr;
    return static_cast<CColourDropDown*>(CWnd::FromHandlePermanent(hPopup));
}

void CColourPicker::ClosePopupSilently() {
    if (CColourDropDown* popup = GetPopup()) {
        // The picker is going away: the popup must not report to it any more.
        popup->DetachPicker();
        hPopup = nullptr;
        popup->DestroyWindow();
    }
    hPopup = nullptr;
    bPopupOpen = FALSE;
}

void CColourPicker::SetChosenColour(COLORREF cr) {
    crChosen = cr;
    if (::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColourPicker::SetDefaultCaption(const char* text) {
    sDefaultCaption = text ? text : "";
}

void CColourPicker::SetCustomCaption(const char* text) {
    sCustomCaption = text ? text : "";
}

void CColourPicker::AdjustSize() {
    if (!::IsWindow(m_hWnd)) return;
    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
    const int aw = std::max(5 * ex, GetSystemMetrics(SM_CXHTHUMB));
    const int ah = std::max(5 * ey, GetSystemMetrics(SM_CYVTHUMB));
    const int a = std::max(aw, ah);

    RECT rc;
    GetWindowRect(&rc);
    if (HWND parent = ::GetParent(m_hWnd)) {
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    }
    const int cx = std::max<int>(rc.right - rc.left, 2 * (ex + a));
    const int cy = a + 2 * ey;
    MoveWindow(rc.left, rc.top, cx, cy);

    RECT client;
    GetClientRect(&client);
    rcDropArrow =
        RECT{client.right - a - ex, client.top + ey, client.right - ex, client.bottom - ey};
}

BOOL CColourPicker::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style = static_cast<LONG>((static_cast<DWORD>(cs.style) & ~BS_TYPEMASK) | BS_OWNERDRAW);
    bCreating = true;
    return CButton::PreCreateWindow(cs);
}

void CColourPicker::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    // A window being created is sized from WM_CREATE, once it is complete.
    if (!bCreating) AdjustSize();
}

int CColourPicker::OnCreate(LPCREATESTRUCT cs) {
    bCreating = false;
    if (CButton::OnCreate(cs) == -1) return -1;
    AdjustSize();
    return 0;
}

void CColourPicker::OnDestroy() {
    ClosePopupSilently();
    CButton::OnDestroy();
}

void CColourPicker::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis || !dis->hDC) return;
    HDC dc = dis->hDC;
    const int saved = SaveDC(dc);
    const bool disabled = (dis->itemState & ODS_DISABLED) != 0;
    const bool selected = bPopupOpen || (dis->itemState & ODS_SELECTED);
    const int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);

    RECT arrow = rcDropArrow;
    DrawFrameControl(
        dc, &arrow, DFC_SCROLL,
        DFCS_SCROLLDOWN | (selected ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));

    RECT rc = dis->rcItem;
    DrawEdge(dc, &rc, EDGE_SUNKEN, BF_RECT);
    InflateRect(&rc, -ex, -ey);
    rc.right -= rcDropArrow.right - rcDropArrow.left;

    const COLORREF field =
        disabled || crChosen == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : crChosen;
    HBRUSH brush = CreateSolidBrush(field);
    SelectObject(dc, brush);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, rc.left, rc.top, rc.right, rc.bottom);

    const std::string text = GetWindowText();
    if (!text.empty()) {
        HFONT font = GetFont();
        SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (disabled) {
            // Engraved: a highlight one unit down and right under the shadow.
            RECT lit = rc;
            OffsetRect(&lit, 1, 1);
            SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &lit, fmt);
            SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        } else {
            SetTextColor(dc, crCaption == CLR_DEFAULT ? RGB(0, 0, 0) : crCaption);
        }
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rc, fmt);
    }

    if (dis->itemState & ODS_FOCUS) {
        InflateRect(&rc, -1, -1);
        DrawFocusRect(dc, &rc);
    }
    RestoreDC(dc, saved);
    DeleteObject(brush);
}

BOOL CColourPicker::OnClicked() {
    if (GetPopup()) return TRUE;  // already open
    bPopupOpen = TRUE;
    RECT rc;
    GetWindowRect(&rc);
    CColourDropDown* popup = CColourDropDown::Open(rc.left, rc.bottom, GetChosenColour(), this,
                                                   sDefaultCaption.c_str(), sCustomCaption.c_str());
    if (!popup) {
        bPopupOpen = FALSE;
        return TRUE;
    }
    hPopup = popup->GetSafeHwnd();
    NotifyParent(WM_PICKER_OPENED, GetChosenColour());
    return TRUE;  // the parent never sees the button's own click
}

void CColourPicker::NotifyParent(UINT msg, COLORREF cr) {
    if (!m_hWnd) return;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    ::SendMessage(parent, msg, cr, static_cast<LPARAM>(GetDlgCtrlID()));
}

LRESULT CColourPicker::OnPickerAccepted(WPARAM wp, LPARAM) {
    const COLORREF cr = static_cast<COLORREF>(wp);
    const COLORREF old = GetChosenColour();
    bPopupOpen = FALSE;
    hPopup = nullptr;
    SetChosenColour(cr);
    NotifyParent(WM_PICKER_CLOSED, cr);
    NotifyParent(WM_PICKER_ACCEPTED, cr);
    if (cr != old) NotifyParent(WM_PICKER_CHANGED, cr);
    return TRUE;
}

LRESULT CColourPicker::OnPickerCancelled(WPARAM wp, LPARAM) {
    const COLORREF cr = static_cast<COLORREF>(wp);
    bPopupOpen = FALSE;
    hPopup = nullptr;
    SetChosenColour(cr);
    NotifyParent(WM_PICKER_CLOSED, cr);
    NotifyParent(WM_PICKER_CANCELLED, cr);
    return TRUE;
}

LRESULT CColourPicker::OnPickerChanged(WPARAM wp, LPARAM) {
    NotifyParent(WM_PICKER_CHANGED, static_cast<COLORREF>(wp));
    return TRUE;
}

}  // namespace ombrex::win32
