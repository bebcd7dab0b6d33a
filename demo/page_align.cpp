// SPDX-License-Identifier: MIT
#include "demo/page_align.h"

#include "demo/page_common.h"
#include "demo/resource.h"

// Passes the alignment and wrapping choices on to the Demo control as soon as they are clicked.
// One range entry covers both radio groups, so their IDs must be consecutive from IDC_HORZ_DEFAULT
// to IDC_VERT_VCENTER. The handlers read the page into its members first and then use those.
BEGIN_MESSAGE_MAP(CPageAlign, CPropertyPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_HORZ_DEFAULT, IDC_VERT_VCENTER, OnAlignRange)
ON_BN_CLICKED(IDC_WORDWRAP, OnWordWrap)
END_MESSAGE_MAP()

CPageAlign::CPageAlign() : CPropertyPage(IDD_PAGE_ALIGN) {}

void CPageAlign::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_HORZ_DEFAULT, nHorzAlign);
    DDX_Radio(pDX, IDC_VERT_DEFAULT, nVertAlign);
    DDX_Check(pDX, IDC_WORDWRAP, bWordWrap);
}

BOOL CPageAlign::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // SS_LEFTNOWORDWRAP sets both bits; either one stops wrapping.
    bWordWrap = (DemoControlOf(*this).GetStyle() & 0xC) == 0 ? 1 : 0;
    UpdateData(FALSE);
    return TRUE;
}

void CPageAlign::OnAlignRange(UINT) {
    OnAlign();
}

void CPageAlign::OnAlign() {
    UpdateData(TRUE);
    // Horizontal choice in bits 0 and 1, vertical in bits 2 and 3: 2 and 1 give 2 | 4 = 6.
    DemoControlOf(*this).SetAlignment((nHorzAlign & 3) | ((nVertAlign & 3) << 2));
}

void CPageAlign::OnWordWrap() {
    UpdateData(TRUE);
    CMarkupStatic& ctrlDemo = DemoControlOf(*this);
    ctrlDemo.SetWordWrap(bWordWrap);
    ctrlDemo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
