// SPDX-License-Identifier: MIT
// CColourDropDown: creation, layout, item geometry, highlight and the end of the popup.
#include <ombrex/picker/colour_drop_down.h>

#include <algorithm>
#include <memory>

#include <ombrex/picker/colour_dialog_call.h>
#include <ombrex/picker/colour_picker.h>
#include <ombrex/picker/palette_accessible.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

bool IsCell(int item) {
    return item >= 0 && item < kPickerColourCount;
}

// The layer's message font is its GUI font; the popup keeps its own copy of it.
HFONT CreateMessageFont() {
    LOGFONT lf{};
    if (!GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf)) return nullptr;
    return CreateFontIndirect(&lf);
}

}  // namespace

class CColourDropDown::BusyScope {
public:
    explicit BusyScope(CColourDropDown* p) : p_(p) { ++p_->nBusy; }
    ~BusyScope() {
        if (--p_->nBusy == 0 && p_->bWindowGone) delete p_;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CColourDropDown* p_;
};

BEGIN_MESSAGE_MAP(CColourDropDown, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_QUERYNEWPALETTE()
ON_WM_PALETTECHANGED()
ON_WM_KILLFOCUS()
ON_WM_ACTIVATEAPP()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CColourDropDown::CColourDropDown(COLORREF crOpening, CColourPicker* picker,
                                 const char* defaultCaption, const char* customCaption)
    : nInset(GetSystemMetrics(SM_CXEDGE)),
      sDefaultCaption(defaultCaption ? defaultCaption : ""),
      sCustomCaption(customCaption ? customCaption : ""),
      fontText(CreateMessageFont()),
      crInitial(crOpening),
      crSelected(crOpening),
      pPicker(picker),
      hPicker(picker ? picker->GetSafeHwnd() : nullptr) {
    // The swatches follow the resolution, as the popup's text and insets do.
    nCellSize = MulDiv(nCellSize, ombrex::GetScreenDpi(), 96);
    // Cells keep room for a swatch of at least 5 units inside their insets.
    if (nCellSize - (2 * nInset + 2) < 5) nCellSize = 2 * nInset + 7;
}

CColourDropDown::~CColourDropDown() {
    if (fontText) DeleteObject(fontText);
}

CColourDropDown* CColourDropDown::Open(int x, int y, COLORREF crOpening, CColourPicker* picker,
                                       const char* defaultCaption, const char* customCaption) {
    std::unique_ptr<CColourDropDown> popup(
        new CColourDropDown(crOpening, picker, defaultCaption, customCaption));
    if (!popup->Create(x, y)) return nullptr;  // nothing shown, nothing reported
    // From here the window owns the object: PostNcDestroy deletes it.
    return popup.release();
}

bool CColourDropDown::Create(int x, int y) {
    // Registered on every open: the class table can be reset between uses.
    LPCSTR className =
        AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, nullptr,
                            NumberToHandle<HBRUSH>(COLOR_BTNFACE + 1), nullptr);
    if (!CreateEx(0, className, "", WS_POPUP | WS_VISIBLE, x, y, 100, 100, hPicker, nullptr))
        return false;
    LayoutPopup();
    AddCellTips();
    FindColourItem(crInitial);
    SetCapture();
    return true;
}

int CColourDropDown::DefaultBoxHeight() const {
    return HasDefaultItem() ? rcDefaultBox.bottom - rcDefaultBox.top : 0;
}

void CColourDropDown::LayoutPopup() {
    const int m = nInset, c = nCellSize;
    int tw = 0, th = 0;
    if (HasDefaultItem() || HasCustomItem()) {
        HDC dc = ::GetDC(m_hWnd);
        HGDIOBJ old = SelectObject(dc, fontText);
        SIZE a{}, b{};
        GetTextExtentPoint32(dc, sDefaultCaption.c_str(), static_cast<int>(sDefaultCaption.size()),
                             &a);
        GetTextExtentPoint32(dc, sCustomCaption.c_str(), static_cast<int>(sCustomCaption.size()),
                             &b);
        SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
        tw = std::max(a.cx, b.cx) + 2 * m;
        th = std::max(a.cy, b.cy) + 4 * m + 2;
    }

    nColumns = kPickerColumns;
    nRows = (nColours + nColumns - 1) / nColumns;
    RECT rc;
    GetWindowRect(&rc);
    rcPopup = RECT{rc.left, rc.top, rc.left + 2 * m + nColumns * c, rc.top + nRows * c + 2 * m};
    auto width = [this] { return rcPopup.right - rcPopup.left; };
    rcDefaultBox = RECT{};
    rcCustomBox = RECT{};

    if (HasDefaultItem()) {
        rcPopup.right = rcPopup.left + std::max(width(), tw);
        rcDefaultBox = RECT{m, m, m + (width() - 2 * m), th + 2 * m};
        rcPopup.bottom += 2 * m + (rcDefaultBox.bottom - rcDefaultBox.top);
    }
    if (HasCustomItem()) {
        rcPopup.right = rcPopup.left + std::max(width(), tw);
        const int t = rcPopup.bottom - rcPopup.top;
        rcCustomBox = RECT{m, t, width() - m, t + m + th};
        rcPopup.bottom += 2 * m + (rcCustomBox.bottom - rcCustomBox.top);
        // The default box spans the final width too.
        if (HasDefaultItem()) rcDefaultBox.right = width() - m;
    }

    // Keep it on the primary screen; too low, it opens above the picker instead.
    const int sx = GetSystemMetrics(SM_CXSCREEN), sy = GetSystemMetrics(SM_CYSCREEN);
    if (rcPopup.right > sx) OffsetRect(&rcPopup, sx - rcPopup.right, 0);
    if (rcPopup.left < 0) OffsetRect(&rcPopup, -rcPopup.left, 0);
    if (rcPopup.bottom > sy) {
        int pickerHeight = 0;
        if (::IsWindow(hPicker)) {
            RECT pr;
            ::GetWindowRect(hPicker, &pr);
            pickerHeight = pr.bottom - pr.top;
        }
        OffsetRect(&rcPopup, 0, -((rcPopup.bottom - rcPopup.top) + pickerHeight));
    }
    MoveWindow(&rcPopup);
}

void CColourDropDown::AddCellTips() {
    if (!tipNames.Create(this)) return;
    for (int i = 0; i < nColours; ++i) {
        RECT rc;
        GetItemRect(i, &rc);
        // One id per cell: the tooltip tells tools apart by window and id.
        tipNames.AddTool(this, kPickerColours[i].sName, &rc, static_cast<UINT_PTR>(i + 1));
    }
}

void CColourDropDown::FindColourItem(COLORREF cr) {
    nChosenItem = kNoItem;
    if (cr == CLR_DEFAULT && HasDefaultItem()) {
        nChosenItem = kDefaultItem;
        return;
    }
    for (int i = 0; i < nColours; ++i) {
        if (kPickerColours[i].crColour == cr) {
            nChosenItem = i;
            return;
        }
    }
    if (HasCustomItem()) nChosenItem = kCustomItem;
}

bool CColourDropDown::IsItem(int item) const {
    if (item == kDefaultItem) return HasDefaultItem();
    if (item == kCustomItem) return HasCustomItem();
    return item >= 0 && item < nColours;
}

int CColourDropDown::ItemAt(int row, int column) const {
    if ((row == kCustomItem || column == kCustomItem) && HasCustomItem()) return kCustomItem;
    if ((row == kDefaultItem || column == kDefaultItem) && HasDefaultItem()) return kDefaultItem;
    if (row < 0 || row >= nRows || column < 0 || column >= nColumns) return kNoItem;
    const int item = row * nColumns + column;
    return item < nColours ? item : kNoItem;
}

int CColourDropDown::RowOf(int item) const {
    if (!IsItem(item)) return kNoItem;
    return item < 0 ? item : item / nColumns;
}

int CColourDropDown::ColumnOf(int item) const {
    if (!IsItem(item)) return kNoItem;
    return item < 0 ? item : item % nColumns;
}

BOOL CColourDropDown::GetItemRect(int item, RECT* rc) const {
    if (!rc) return FALSE;
    if (item == kDefaultItem) {
        *rc = rcDefaultBox;
        return TRUE;
    }
    if (item == kCustomItem) {
        *rc = rcCustomBox;
        return TRUE;
    }
    if (item < 0 || item >= nColours) return FALSE;
    const int m = nInset, c = nCellSize;
    const int left = ColumnOf(item) * c + m;
    int top = RowOf(item) * c + m;
    if (HasDefaultItem()) top += DefaultBoxHeight() + m;
    *rc = RECT{left, top, left + c, top + c};
    return TRUE;
}

int CColourDropDown::HitTest(POINT pt) const {
    // The item drawn under the point: boxes and cells as GetItemRect places them.
    if (HasCustomItem() && PtInRect(&rcCustomBox, pt)) return kCustomItem;
    if (HasDefaultItem() && PtInRect(&rcDefaultBox, pt)) return kDefaultItem;
    RECT first;
    GetItemRect(0, &first);
    const int dx = pt.x - first.left, dy = pt.y - first.top;
    if (dx < 0 || dy < 0) return kNoItem;
    return ItemAt(dy / nCellSize, dx / nCellSize);
}

void CColourDropDown::RedrawItem(int item) {
    if (!IsItem(item) || !m_hWnd) return;
    HDC dc = ::GetDC(m_hWnd);
    DrawPopupItem(dc, item);
    ::ReleaseDC(m_hWnd, dc);
}

void CColourDropDown::ReportToPicker(UINT msg, COLORREF cr) {
    if (::IsWindow(hPicker)) ::SendMessage(hPicker, msg, cr, 0);
}

void CColourDropDown::SetHotItem(int item) {
    BusyScope busy(this);
    if (IsItem(nHotItem)) {
        const int old = nHotItem;
        nHotItem = kNoItem;
        RedrawItem(old);
    }
    nHotItem = item;
    RedrawItem(item);
    if (const int part = PartOfItem(item)) ::NotifyAccessible(AccEvent::Focus, m_hWnd, part);
    if (item == kCustomItem && HasCustomItem()) {
        ReportToPicker(WM_PICKER_CHANGED, crInitial);
    } else if (item == kDefaultItem && HasDefaultItem()) {
        crSelected = CLR_DEFAULT;
        ReportToPicker(WM_PICKER_CHANGED, crSelected);
    } else if (IsCell(item)) {
        crSelected = kPickerColours[item].crColour;
        ReportToPicker(WM_PICKER_CHANGED, crSelected);
    }
}

int CColourDropDown::ItemAfterLastCell() const {
    return HasCustomItem() ? kCustomItem : HasDefaultItem() ? kDefaultItem : 0;
}

int CColourDropDown::ItemBeforeFirstCell() const {
    return HasDefaultItem() ? kDefaultItem : HasCustomItem() ? kCustomItem : nColours - 1;
}

int CColourDropDown::KeyTarget(UINT vk) const {
    const int n = nHotItem, last = nColours - 1;
    const int r = RowOf(n);
    const bool cell = IsCell(n);
    switch (vk) {
        case VK_LEFT:
            if (n == kCustomItem) return last;
            if (n == kDefaultItem) return HasCustomItem() ? kCustomItem : last;
            if (cell && n > 0) return n - 1;  // k > 0, or the end of the row above
            return ItemBeforeFirstCell();
        case VK_UP:
            if (n == kCustomItem) return last;
            if (n == kDefaultItem) return HasCustomItem() ? kCustomItem : last;
            if (cell && r > 0) return n - nColumns;
            return ItemBeforeFirstCell();
        case VK_RIGHT:
            if (n == kDefaultItem) return 0;
            if (n == kCustomItem) return HasDefaultItem() ? kDefaultItem : 0;
            if (cell && n + 1 <= last) return n + 1;  // k < 7, or column 0 of the next row
            return ItemAfterLastCell();
        case VK_DOWN:
            if (n == kDefaultItem) return 0;
            if (n == kCustomItem) return HasDefaultItem() ? kDefaultItem : 0;
            if (cell && n + nColumns <= last) return n + nColumns;
            return ItemAfterLastCell();
        default:
            return n;
    }
}

void CColourDropDown::EndPopup(UINT msg) {
    // One end only; while the colour dialog runs, its own end decides.
    if (bEnded || bDialogOpen) return;
    BusyScope busy(this);
    bEnded = true;
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    if (msg != WM_PICKER_ACCEPTED) {
        msg = WM_PICKER_CANCELLED;
        crSelected = crInitial;
    } else if (nHotItem == kCustomItem && HasCustomItem()) {
        bDialogOpen = TRUE;
        COLORREF cr = crInitial;
        if (ombrex::picker::RunColourDialog(this, crInitial, &cr)) {
            crSelected = cr;
        } else {
            msg = WM_PICKER_CANCELLED;
            crSelected = crInitial;
        }
        bDialogOpen = FALSE;
    }
    ReportToPicker(msg, crSelected);
    if (!bWindowGone) DestroyWindow();  // the object goes when the outermost call returns
}

void CColourDropDown::DetachPicker() {
    pPicker = nullptr;
    hPicker = nullptr;
}

BOOL CColourDropDown::PreTranslateMessage(MSG* msg) {
    if (tipNames.GetSafeHwnd()) tipNames.RelayEvent(msg);
    // The popup keeps the mouse while it is open, but not from the colour dialog.
    if (!bEnded && !bDialogOpen && m_hWnd) {
        HWND capture = ::GetCapture();
        if (capture && capture != m_hWnd) SetCapture();
    }
    return CWnd::PreTranslateMessage(msg);
}

void CColourDropDown::OnMouseMove(UINT, CPoint pt) {
    const int item = HitTest(pt);
    if (item != kNoItem && item != nHotItem) SetHotItem(item);
    if (!bWindowGone) Default();
}

void CColourDropDown::OnLButtonUp(UINT, CPoint) {
    Default();
    const DWORD pos = GetMessagePos();
    const POINT pt{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
    EndPopup(PtInRect(&rcPopup, pt) ? WM_PICKER_ACCEPTED : WM_PICKER_CANCELLED);
}

void CColourDropDown::OnKeyDown(UINT vk, UINT, UINT) {
    switch (vk) {
        case VK_RETURN:
        case VK_SPACE:
            EndPopup(WM_PICKER_ACCEPTED);
            return;
        case VK_ESCAPE:
            crSelected = crInitial;
            EndPopup(WM_PICKER_CANCELLED);
            return;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            SetHotItem(KeyTarget(vk));
            break;
        default:
            break;
    }
    if (!bWindowGone) Default();
}

BOOL CColourDropDown::OnQueryNewPalette() {
    Invalidate();
    return CWnd::OnQueryNewPalette();
}

void CColourDropDown::OnPaletteChanged(CWnd* changer) {
    CWnd::OnPaletteChanged(changer);
    if (!changer || changer->GetSafeHwnd() != m_hWnd) Invalidate();
}

void CColourDropDown::OnKillFocus(CWnd* next) {
    CWnd::OnKillFocus(next);
    if (::GetCapture() == m_hWnd) ReleaseCapture();
}

void CColourDropDown::OnActivateApp(BOOL active, DWORD thread) {
    CWnd::OnActivateApp(active, thread);
    if (!active && !bWindowGone) EndPopup(WM_PICKER_CANCELLED);
}

void CColourDropDown::OnDestroy() {
    // Destroyed from outside (its owner closing): the picker still hears one end.
    if (!bEnded) {
        bEnded = true;
        ReportToPicker(WM_PICKER_CANCELLED, crInitial);
    }
    if (pPicker && pPicker->hPopup == m_hWnd) pPicker->hPopup = nullptr;
    Default();
}

LRESULT CColourDropDown::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    BusyScope busy(this);
    if (msg == WM_GETOBJECT) return AccessibleObject();
    return CWnd::WindowProc(msg, wp, lp);
}

void CColourDropDown::PostNcDestroy() {
    // Always inside WindowProc (WM_NCDESTROY), so BusyScope deletes the object on the way out.
    bWindowGone = true;
}

}  // namespace ombrex::win32
