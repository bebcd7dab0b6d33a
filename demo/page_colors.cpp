// SPDX-License-Identifier: MIT
#include "demo/page_colors.h"

#include "demo/page_common.h"
#include "demo/resource.h"

namespace {

// Offers colour themes and background effects and applies them to the Demo control. The two tables
// fill the lists at start-up, and a list index later leads back into them. A theme just loads its
// three colours into the pickers; OnColor() then reads the pickers, so themes and hand-picked
// colours take the same path. bFilling keeps OnEffect() from reading the page while
// DoDataExchange() is writing it.
struct Theme {
    const char* szName;
    // COLORREF values, blue in the high byte: Gold's end colour 0x00CFFF is red 255, green 207,
    // blue 0.
    COLORREF crStart, crMid, crEnd;
};

const Theme kThemes[] = {
    {"Standard", 0xDFFFFF, 0xACC0C0, 0x708080}, {"Silver", 0xFFFFFF, 0xFFF7F0, 0xD0C0C0},
    {"Button", 0xDFDFDF, 0xBFBFBF, 0x7F7F7F},   {"Exotic", 0xFFFF00, 0x00FFFF, 0x00FF00},
    {"Aqua", 0xC69E7B, 0xF7CFAD, 0xFFEFC6},     {"Chrome", 0xFFFBE7, 0xD6D3D6, 0xADA2A5},
    {"Gold", 0x94FFFF, 0x84E7FF, 0x00CFFF},     {"Sunny", 0xE5F8FF, 0x73D1FF, 0x009CFF},
    {"Jungle", 0xB7FAD6, 0x68EC94, 0x00CA04},   {"Sky", 0xFEE9CB, 0xF1AF58, 0xCA4300},
    {"Fire", 0x00FFFF, 0x2068FF, 0x0003C2},
};

// In the order of the background effect numbers.
const char* const kEffects[] = {"SOLID",      "HGRADIENT",  "VGRADIENT",  "HCGRADIENT",
                                "HVGRADIENT", "3HGRADIENT", "3VGRADIENT", "NOISE",
                                "DIAGSHADE",  "HSHADE",     "VSHADE",     "HBUMP",
                                "VBUMP",      "SOFTBUMP",   "HARDBUMP",   "METAL"};

}  // namespace

BEGIN_MESSAGE_MAP(CPageColors, CPropertyPage)
ON_CBN_SELENDOK(IDC_THEME, OnTheme)
ON_CBN_SELENDOK(IDC_EFFECT, OnEffect)
ON_EN_CHANGE(IDC_GRANULARITY, OnEffect)
ON_MESSAGE(WM_PICKER_ACCEPTED, OnColor)
END_MESSAGE_MAP()

CPageColors::CPageColors() : CPropertyPage(IDD_PAGE_COLORS) {}

void CPageColors::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    // Filling an edit sends EN_CHANGE; reading the half-filled page then would take the
    // controls not yet filled (an empty list index, an empty edit) as the user's choice.
    bFilling = !pDX->m_bSaveAndValidate;
    DDX_Control(pDX, IDC_COLOR_TEXT, pickerText);
    DDX_Control(pDX, IDC_COLOR_END, pickerEnd);
    DDX_Control(pDX, IDC_COLOR_MID, pickerMid);
    DDX_Control(pDX, IDC_COLOR_START, pickerStart);
    DDX_Text(pDX, IDC_GRANULARITY, nGranularity);
    // The index goes to SetBkEffect() as the effect number, so an entry moved within kEffects
    // would select a different effect.
    DDX_CBIndex(pDX, IDC_EFFECT, nEffect);
    DDX_CBIndex(pDX, IDC_THEME, nTheme);
    bFilling = false;
}

BOOL CPageColors::OnInitDialog() {
    // Resource scripts carry no list items, so the two lists are filled here, before the base
    // class exchanges their indexes.
    for (const Theme& t : kThemes)
        SendDlgItemMessage(IDC_THEME, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.szName));
    for (const char* szEffect : kEffects)
        SendDlgItemMessage(IDC_EFFECT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szEffect));
    return CPropertyPage::OnInitDialog();
}

void CPageColors::OnTheme() {
    UpdateData(TRUE);
    // The index is -1 while no theme is selected. The pickers then keep their colours, which are
    // applied again below.
    if (nTheme >= 0 && nTheme < static_cast<int>(std::size(kThemes))) {
        pickerStart.SetChosenColour(kThemes[nTheme].crStart);
        pickerMid.SetChosenColour(kThemes[nTheme].crMid);
        pickerEnd.SetChosenColour(kThemes[nTheme].crEnd);
    }
    // An lParam of 0 names no picker and so takes the background branch.
    OnColor(0, 0);
}

// The low word of lParam tells which picker sent the message. The text colour is set by itself; a
// change to any background picker sends start, middle and end together, as SetBkColors() takes all
// three.
LRESULT CPageColors::OnColor(WPARAM, LPARAM lParam) {
    CMarkupStatic& ctrlDemo = DemoControlOf(*this);
    if (LOWORD(lParam) == IDC_COLOR_TEXT) {
        ctrlDemo.SetTextColor(pickerText.GetChosenColour());
    } else {
        ctrlDemo.SetBkColors(pickerStart.GetChosenColour(), pickerMid.GetChosenColour(),
                             pickerEnd.GetChosenColour());
    }
    return 0;
}

void CPageColors::OnEffect() {
    // Writing the granularity field triggers this handler before the effect and theme lists have
    // received their indexes.
    if (bFilling) return;
    UpdateData(TRUE);
    // Effect and granularity travel together, so a change to either one applies both.
    DemoControlOf(*this).SetBkEffect(nEffect, nGranularity);
}
