// SPDX-License-Identifier: MIT
#include "tests/window/test_dialog.h"

// A dialog and a button that paints itself, built on the framework's message maps, with counters
// that record how often their handlers ran. The data exchange ties controls and values to members
// when the dialog starts. From then on a new choice in the colour list recolours the swatch, and
// scroll messages move the zoom bar.
BEGIN_MESSAGE_MAP(CSwatchButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

void CSwatchButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    ++drawCount;
    lastState = dis->itemState;
    RECT rc = dis->rcItem;
    // BF_ADJUST shrinks rc to the inside of the edge, so the colour filled below does not cover
    // it.
    DrawEdge(dis->hDC, &rc, (dis->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED,
             BF_RECT | BF_MIDDLE | BF_ADJUST);
    InflateRect(&rc, -2, -2);
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dis->hDC, &rc, b);
    DeleteObject(b);
    if (dis->itemState & ODS_FOCUS) {
        // Starts again from the full item rectangle, since rc has already been shrunk.
        RECT f = dis->rcItem;
        InflateRect(&f, -3, -3);
        DrawFocusRect(dis->hDC, &f);
    }
}

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
ON_EN_CHANGE(IDC_NAME, OnNameChange)
ON_CBN_SELCHANGE(IDC_COLOUR, OnColourChange)
ON_CBN_SELENDOK(IDC_COLOUR, OnColourOk)
ON_BN_CLICKED(IDC_CLICKME, OnClickMe)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

void CTestDialog::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_SWATCH, m_swatch);
    DDX_Control(dx, IDC_ZOOM, m_zoom);
    DDX_Control(dx, IDC_COLOUR, m_colourBox);
    DDX_Text(dx, IDC_NAME, m_name);
    DDX_Text(dx, IDC_AGE, m_age);
    DDX_Text(dx, IDC_LEVEL, m_level);
    DDX_Text(dx, IDC_NOTES, m_notes);
    DDX_Radio(dx, IDC_SMALL, m_size);
    DDX_Check(dx, IDC_BOLD, m_bold);
    DDX_Check(dx, IDC_ITALIC, m_italic);
    DDX_CBIndex(dx, IDC_COLOUR, m_colour);
}

BOOL CTestDialog::OnInitDialog() {
    // The list must be filled before the data exchange selects an entry in it.
    HWND box = ::GetDlgItem(m_hWnd, IDC_COLOUR);
    for (const char* c : {"Red", "Green", "Blue", "Yellow"})
        ::SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c));
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_READONLY, "Read only text");
    // Only after the base call is m_zoom attached to its control.
    m_zoom.SetScrollRange(0, 10, FALSE);
    m_zoom.SetScrollPos(5, FALSE);
    initialised = true;
    return TRUE;
}

void CTestDialog::OnColourChange() {
    ++colourChanges;
    static const COLORREF kColours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255),
                                        RGB(255, 255, 0)};
    int i = m_colourBox.GetCurSel();
    // GetCurSel is negative when nothing is selected; the swatch then keeps its colour. The table
    // follows the order in which OnInitDialog adds the names.
    if (i >= 0 && i < 4) {
        m_swatch.colour = kColours[i];
        m_swatch.Invalidate(FALSE);
    }
}

void CTestDialog::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (!bar || bar->m_hWnd != m_zoom.m_hWnd) return;
    ++zoomEvents;
    int p = m_zoom.GetScrollPos();
    switch (code) {
        case SB_LINELEFT:
            --p;
            break;
        case SB_LINERIGHT:
            ++p;
            break;
        case SB_PAGELEFT:
            p -= 3;
            break;
        case SB_PAGERIGHT:
            p += 3;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            p = static_cast<int>(pos);
            break;
        case SB_LEFT:
            p = 0;
            break;
        case SB_RIGHT:
            p = 10;
            break;
        default:
            // Other codes, such as SB_ENDSCROLL, leave the position alone but have already been
            // counted.
            return;
    }
    // A page step can leave the range, as 9 + 3 = 12 does; limiting it to 0 to 10 is left to the
    // scroll bar.
    m_zoom.SetScrollPos(p);
}
