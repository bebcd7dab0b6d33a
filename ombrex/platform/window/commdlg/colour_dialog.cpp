// SPDX-License-Identifier: MIT
#include <ombrex/platform/window/commdlg/colour_dialog.h>

#include <algorithm>
#include <string>

#include <ombrex/platform/window/commdlg/colour_panes.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::colour;

namespace {

// The basic colours, column by column as the grid shows them (six rows of eight).
constexpr COLORREF kBasic[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// Dialog units: the basic part on the left, the part that defines colours on its right.
constexpr int kNarrowWidth = 148;
constexpr int kFullWidth = 298;
constexpr int kHeight = 184;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP | WS_GROUP;

DialogTemplate MakeTemplate() {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | WS_VISIBLE;
    t.cx = kFullWidth;
    t.cy = kHeight;
    t.caption = "Color";
    t.fontFace = "MS Sans Serif";
    t.pointSize = 8;
    auto add = [&](const char* cls, const char* text, int id, DWORD style, int x, int y, int cx,
                   int cy) {
        t.items.push_back({cls, text, id, style, 0, x, y, cx, cy});
    };
    const DWORD edit = kTab | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL;
    const DWORD label = kChild | SS_RIGHT;
    add("STATIC", "&Basic colors:", -1, kChild, 4, 4, 140, 9);
    add(kPaneClass, "", IDC_COLOR_BASIC, kTab, 4, 14, 140, 86);
    add("STATIC", "&Custom colors:", -1, kChild, 4, 106, 140, 9);
    add(kPaneClass, "", IDC_COLOR_CUSTOM, kTab, 4, 116, 140, 28);
    add("BUTTON", "&Define Custom Colors >>", IDC_COLOR_DEFINE, kTab | BS_PUSHBUTTON, 4, 150, 140,
        14);
    add("BUTTON", "OK", IDOK, kTab | BS_DEFPUSHBUTTON, 4, 166, 44, 14);
    add("BUTTON", "Cancel", IDCANCEL, kTab | BS_PUSHBUTTON, 52, 166, 44, 14);
    add(kPaneClass, "", IDC_COLOR_FIELD, kTab, 152, 4, 118, 116);
    add(kPaneClass, "", IDC_COLOR_LUMBAR, kTab, 274, 4, 20, 116);
    add(kPaneClass, "", IDC_COLOR_PREVIEW, kChild, 152, 124, 40, 26);
    add("STATIC", "Color|Solid", -1, kChild | SS_CENTER, 152, 152, 40, 9);
    add("STATIC", "Hu&e:", -1, label, 194, 126, 20, 9);
    add("EDIT", "", IDC_COLOR_HUE, edit, 216, 124, 18, 12);
    add("STATIC", "&Sat:", -1, label, 194, 140, 20, 9);
    add("EDIT", "", IDC_COLOR_SAT, edit, 216, 138, 18, 12);
    add("STATIC", "&Lum:", -1, label, 194, 154, 20, 9);
    add("EDIT", "", IDC_COLOR_LUM, edit, 216, 152, 18, 12);
    add("STATIC", "&Red:", -1, label, 238, 126, 30, 9);
    add("EDIT", "", IDC_COLOR_RED, edit, 270, 124, 18, 12);
    add("STATIC", "&Green:", -1, label, 238, 140, 30, 9);
    add("EDIT", "", IDC_COLOR_GREEN, edit, 270, 138, 18, 12);
    add("STATIC", "Bl&ue:", -1, label, 238, 154, 30, 9);
    add("EDIT", "", IDC_COLOR_BLUE, edit, 270, 152, 18, 12);
    add("BUTTON", "&Add to Custom Colors", IDC_COLOR_ADD, kTab | BS_PUSHBUTTON, 152, 166, 142, 14);
    return t;
}

bool IsHslEdit(int id) {
    return id == IDC_COLOR_HUE || id == IDC_COLOR_SAT || id == IDC_COLOR_LUM;
}
bool IsRgbEdit(int id) {
    return id == IDC_COLOR_RED || id == IDC_COLOR_GREEN || id == IDC_COLOR_BLUE;
}

// Horizontal dialog units of the dialog in pixels.
int DluX(HWND dlg, int dlu) {
    RECT rc{0, 0, dlu, 0};
    ::MapDialogRect(dlg, &rc);
    return rc.right;
}

}  // namespace

COLORREF* CColorDialog::GetSavedCustomColors() {
    static COLORREF saved[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return saved;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) {
    m_pParentWnd = pParentWnd;
    m_cc.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    m_cc.rgbResult = clrInit;
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.Flags = dwFlags;
    if (clrInit != 0) m_cc.Flags |= CC_RGBINIT;
}

CColorDialog::~CColorDialog() = default;

INT_PTR CColorDialog::DoModal() {
    RegisterPaneClass();
    m_template = MakeTemplate();
    if (!m_pParentWnd && m_cc.hwndOwner) m_pParentWnd = CWnd::FromHandle(m_cc.hwndOwner);
    return CDialog::DoModal();
}

BOOL CColorDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_cc.lpCustColors) std::copy_n(m_cc.lpCustColors, m_custom.size(), m_custom.begin());
    m_basicGrid = std::make_unique<ColourGrid>(this, 6, 8, kBasic);
    m_customGrid = std::make_unique<ColourGrid>(this, 2, 8, m_custom.data());
    m_field = std::make_unique<HueSatField>(this);
    m_lumBar = std::make_unique<LuminosityBar>(this);
    m_preview = std::make_unique<ColourPreview>(this);
    m_basicGrid->SubclassDlgItem(IDC_COLOR_BASIC, this);
    m_customGrid->SubclassDlgItem(IDC_COLOR_CUSTOM, this);
    m_field->SubclassDlgItem(IDC_COLOR_FIELD, this);
    m_lumBar->SubclassDlgItem(IDC_COLOR_LUMBAR, this);
    m_preview->SubclassDlgItem(IDC_COLOR_PREVIEW, this);
    for (int id : {IDC_COLOR_HUE, IDC_COLOR_SAT, IDC_COLOR_LUM, IDC_COLOR_RED, IDC_COLOR_GREEN,
                   IDC_COLOR_BLUE})
        SendDlgItemMessage(id, EM_LIMITTEXT, 3);
    m_nCustomSlot = 0;
    m_customGrid->Select(-1);

    const COLORREF init = (m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult & 0xFFFFFF : RGB(0, 0, 0);
    SetColour(init, RgbToHsl(init), From::Outside);

    m_bFullOpen = false;
    m_bNarrow = false;
    if (m_cc.Flags & CC_FULLOPEN) {
        OpenFully();
    } else {
        // Only the basic part shows until the user asks for more.
        const int divider = DluX(m_hWnd, kNarrowWidth);
        for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            RECT rc;
            ::GetWindowRect(c, &rc);
            ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rc));
            if (rc.left >= divider) ::ShowWindow(c, SW_HIDE);
        }
        RECT wr;
        GetWindowRect(&wr);
        const int narrower = DluX(m_hWnd, kFullWidth) - divider;
        SetWindowPos(nullptr, 0, 0, wr.right - wr.left - narrower, wr.bottom - wr.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_bNarrow = true;
        if (m_cc.Flags & CC_PREVENTFULLOPEN)
            ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COLOR_DEFINE), FALSE);
    }
    return TRUE;
}

void CColorDialog::OpenFully() {
    if (m_bFullOpen) return;
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        ::ShowWindow(c, SW_SHOWNA);
    if (m_bNarrow) {
        m_bNarrow = false;
        RECT wr;
        GetWindowRect(&wr);
        const int wider = DluX(m_hWnd, kFullWidth) - DluX(m_hWnd, kNarrowWidth);
        SetWindowPos(nullptr, 0, 0, wr.right - wr.left + wider, wr.bottom - wr.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HWND define = ::GetDlgItem(m_hWnd, IDC_COLOR_DEFINE);
    if (::GetFocus() == define) ::SetFocus(::GetDlgItem(m_hWnd, IDC_COLOR_HUE));
    ::EnableWindow(define, FALSE);
    m_bFullOpen = true;
}

BOOL CColorDialog::OnCommand(WPARAM wp, LPARAM lp) {
    const int id = LOWORD(wp);
    const UINT code = HIWORD(wp);
    if (code == BN_CLICKED && id == IDC_COLOR_DEFINE) {
        OpenFully();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_COLOR_ADD) {
        OnAddCustom();
        return TRUE;
    }
    if (code == EN_CHANGE && (IsHslEdit(id) || IsRgbEdit(id))) {
        OnEditChanged(id);
        return TRUE;
    }
    return CDialog::OnCommand(wp, lp);
}

void CColorDialog::OnOK() {
    m_cc.rgbResult = m_clrCurrent;
    if (m_cc.lpCustColors) std::copy(m_custom.begin(), m_custom.end(), m_cc.lpCustColors);
    EndDialog(IDOK);
}

void CColorDialog::SetCurrentColor(COLORREF clr) {
    clr &= 0xFFFFFF;
    if (m_hWnd)
        SetColour(clr, RgbToHsl(clr), From::Outside);
    else
        m_cc.rgbResult = clr;
}

void CColorDialog::OnGridPick(int gridId, int index) {
    ColourGrid* grid = gridId == IDC_COLOR_BASIC ? m_basicGrid.get() : m_customGrid.get();
    if (!grid || index < 0 || index >= grid->Count()) return;
    const COLORREF cr = grid->ColourAt(index);
    SetColour(cr, RgbToHsl(cr), From::Outside);
    grid->Select(index);
    if (grid == m_customGrid.get()) m_nCustomSlot = index;
}

void CColorDialog::OnFieldPick(int hue, int sat) {
    Hsl hsl{hue, sat, m_hsl.l};
    // At full black or white every hue looks the same: a pick in the field should show.
    if (hsl.l == 0 || hsl.l == kHslMax) hsl.l = kFieldLuminosity;
    if (hsl == m_hsl) return;
    SetColour(HslToRgb(hsl), hsl, From::Outside);
}

void CColorDialog::OnLumPick(int lum) {
    Hsl hsl{m_hsl.h, m_hsl.s, std::clamp(lum, 0, kHslMax)};
    if (hsl == m_hsl) return;
    SetColour(HslToRgb(hsl), hsl, From::Outside);
}

void CColorDialog::OnAddCustom() {
    const int slot = m_nCustomSlot % static_cast<int>(m_custom.size());
    m_custom[slot] = m_clrCurrent;
    m_customGrid->Select(slot);
    m_customGrid->Invalidate(FALSE);
    m_nCustomSlot = (slot + 1) % static_cast<int>(m_custom.size());
}

void CColorDialog::OnEditChanged(int id) {
    if (m_bUpdating) return;
    if (IsHslEdit(id)) {
        const Hsl hsl{ReadNumber(IDC_COLOR_HUE, kHueSteps - 1), ReadNumber(IDC_COLOR_SAT, kHslMax),
                      ReadNumber(IDC_COLOR_LUM, kHslMax)};
        SetColour(HslToRgb(hsl), hsl, From::Hsl);
    } else {
        const COLORREF rgb = RGB(ReadNumber(IDC_COLOR_RED, 255), ReadNumber(IDC_COLOR_GREEN, 255),
                                 ReadNumber(IDC_COLOR_BLUE, 255));
        SetColour(rgb, RgbToHsl(rgb), From::Rgb);
    }
}

int CColorDialog::ReadNumber(int id, int max) {
    char buf[16] = {};
    ::GetDlgItemText(m_hWnd, id, buf, sizeof buf);
    int v = 0;
    for (const char* p = buf; *p >= '0' && *p <= '9'; ++p) v = std::min(v * 10 + (*p - '0'), 9999);
    if (v > max) {
        // Too large: the edit shows the largest value instead, the caret after it.
        v = max;
        m_bUpdating = true;
        ShowNumber(id, v);
        m_bUpdating = false;
        HWND e = ::GetDlgItem(m_hWnd, id);
        ::SendMessage(e, EM_SETSEL, 3, 3);
    }
    return v;
}

void CColorDialog::ShowNumber(int id, int value) {
    const std::string text = std::to_string(value);
    char buf[16] = {};
    ::GetDlgItemText(m_hWnd, id, buf, sizeof buf);
    if (text != buf) ::SetDlgItemText(m_hWnd, id, text.c_str());
}

void CColorDialog::SetColour(COLORREF rgb, Hsl hsl, From from) {
    m_clrCurrent = rgb;
    m_hsl = hsl;
    m_bUpdating = true;
    if (from != From::Hsl) {
        ShowNumber(IDC_COLOR_HUE, hsl.h);
        ShowNumber(IDC_COLOR_SAT, hsl.s);
        ShowNumber(IDC_COLOR_LUM, hsl.l);
    }
    if (from != From::Rgb) {
        ShowNumber(IDC_COLOR_RED, GetRValue(rgb));
        ShowNumber(IDC_COLOR_GREEN, GetGValue(rgb));
        ShowNumber(IDC_COLOR_BLUE, GetBValue(rgb));
    }
    m_bUpdating = false;
    if (m_basicGrid) {
        const auto* hit = std::find(std::begin(kBasic), std::end(kBasic), rgb);
        m_basicGrid->Select(hit == std::end(kBasic) ? -1 : static_cast<int>(hit - kBasic));
    }
    RefreshPanes();
}

void CColorDialog::RefreshPanes() {
    for (CWnd* pane : std::initializer_list<CWnd*>{m_field.get(), m_lumBar.get(), m_preview.get()})
        if (pane && pane->m_hWnd) pane->Invalidate(FALSE);
}

}  // namespace ombrex::win32
