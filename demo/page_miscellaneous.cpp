// SPDX-License-Identifier: MIT
#include "demo/page_miscellaneous.h"

#include "demo/page_common.h"
#include "demo/resource.h"

// Enables, disables and resizes the Demo control; OnInitDialog records its rectangle once, and
// each size click then moves it between that and a smaller copy.
BEGIN_MESSAGE_MAP(CPageMiscellaneous, CPropertyPage)
ON_BN_CLICKED(IDC_ENABLE, OnEnable)
ON_BN_CLICKED(IDC_TOGGLE_SIZES, OnToggleSizes)
END_MESSAGE_MAP()

CPageMiscellaneous::CPageMiscellaneous() : CPropertyPage(IDD_PAGE_MISCELLANEOUS) {}

void CPageMiscellaneous::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ENABLE, bEnable);
}

BOOL CPageMiscellaneous::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    DemoControlOf(*this).GetWindowRect(&rcLarge);
    // GetWindowRect answers in screen coordinates, but MoveWindow places a child in its parent's
    // client area.
    MainDialogOf(*this).ScreenToClient(&rcLarge);
    rcSmall = rcLarge;
    rcSmall.right -= 50;
    rcSmall.bottom -= 50;
    return TRUE;
}

void CPageMiscellaneous::OnEnable() {
    UpdateData(TRUE);
    DemoControlOf(*this).EnableWindow(bEnable);
}

void CPageMiscellaneous::OnToggleSizes() {
    // bLarge starts at 1, so the first click selects rcSmall.
    bLarge = !bLarge;
    DemoControlOf(*this).MoveWindow(bLarge ? &rcLarge : &rcSmall, TRUE);
}
