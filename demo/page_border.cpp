// SPDX-License-Identifier: MIT
#include "demo/page_border.h"

#include "demo/page_common.h"
#include "demo/resource.h"

// Keeps the Demo control's frame in step with the page. A new shape goes through OnBorderType(),
// while a new colour or stroke size needs UpdateFrame() alone. bFilling holds UpdateFrame() back
// while DoDataExchange() writes to the controls.
BEGIN_MESSAGE_MAP(CPageBorder, CPropertyPage)
ON_BN_CLICKED(IDC_BORDER_NONE, OnBorderType)
ON_BN_CLICKED(IDC_BORDER_RECT, OnBorderType)
ON_BN_CLICKED(IDC_BORDER_ROUND, OnBorderType)
ON_MESSAGE(WM_PICKER_ACCEPTED, OnFrameColor)
ON_EN_CHANGE(IDC_BORDER_WIDTH, UpdateFrame)
ON_EN_CHANGE(IDC_BORDER_HEIGHT, UpdateFrame)
END_MESSAGE_MAP()

CPageBorder::CPageBorder() : CPropertyPage(IDD_PAGE_BORDER) {}

void CPageBorder::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    // Filling an edit sends EN_CHANGE; reading the half-filled page then would take the
    // controls not yet filled (an empty list index, an empty edit) as the user's choice.
    bFilling = !pDX->m_bSaveAndValidate;
    DDX_Control(pDX, IDC_BORDER_COLOR, pickerColor);
    DDX_Radio(pDX, IDC_BORDER_NONE, nBorderType);
    DDX_Text(pDX, IDC_BORDER_WIDTH, nWidth);
    DDX_Text(pDX, IDC_BORDER_HEIGHT, nHeight);
    bFilling = false;
}

BOOL CPageBorder::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // The colour has to be set before UpdateFrame() below reads it from the picker.
    pickerColor.SetChosenColour(0);
    UpdateData(FALSE);
    UpdateFrame();
    return TRUE;
}

void CPageBorder::OnBorderType() {
    UpdateData(TRUE);
    CMarkupStatic& ctrlDemo = DemoControlOf(*this);
    // Drops the old shape first, so that going from round to none or rectangle leaves no rounded
    // region behind. UpdateFrame() then sets the colour, and the new shape follows.
    ctrlDemo.SetFrameRgn(nullptr);
    UpdateFrame();
    if (nBorderType == 1) {
        ctrlDemo.SetRectFrame();
    } else if (nBorderType == 2) {
        ctrlDemo.SetRoundRectFrame(20, 20);
    }
}

void CPageBorder::UpdateFrame() {
    if (bFilling) return;
    UpdateData(TRUE);
    CMarkupStatic& ctrlDemo = DemoControlOf(*this);
    if (nBorderType != 0) {
        ctrlDemo.SetFrameColor(pickerColor.GetChosenColour(), nWidth, nHeight);
    } else {
        // No border: the brush is cleared, and the width and height fields are ignored.
        ctrlDemo.SetFrameBrush(nullptr, 1, 1);
    }
}

LRESULT CPageBorder::OnFrameColor(WPARAM, LPARAM) {
    UpdateFrame();
    return 0;
}
