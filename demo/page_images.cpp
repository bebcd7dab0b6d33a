// SPDX-License-Identifier: MIT
#include "demo/page_images.h"

#include "demo/page_common.h"
#include "demo/resource.h"

// Turns the page's radio buttons and percent boxes into one image size for the Demo control: a
// click on any of the four radios reads every field, then sends both dimensions together.
BEGIN_MESSAGE_MAP(CPageImages, CPropertyPage)
ON_BN_CLICKED(IDC_WIDTH_FIT, OnImageSize)
ON_BN_CLICKED(IDC_WIDTH_PERCENT, OnImageSize)
ON_BN_CLICKED(IDC_HEIGHT_FIT, OnImageSize)
ON_BN_CLICKED(IDC_HEIGHT_PERCENT, OnImageSize)
END_MESSAGE_MAP()

CPageImages::CPageImages() : CPropertyPage(IDD_PAGE_IMAGES) {}

void CPageImages::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_WIDTH_FIT, nWidthMode);
    DDX_Radio(pDX, IDC_HEIGHT_FIT, nHeightMode);
    DDX_Text(pDX, IDC_WIDTH_VALUE, nWidthPercent);
    DDX_Text(pDX, IDC_HEIGHT_VALUE, nHeightPercent);
}

void CPageImages::OnImageSize() {
    UpdateData(TRUE);
    // 0 fits that dimension to the control.
    const int w = nWidthMode == 1 ? nWidthPercent : 0;
    // Mode 1 with 50 typed passes 50; mode 0 passes 0 and leaves the typed number in its member.
    const int h = nHeightMode == 1 ? nHeightPercent : 0;
    DemoControlOf(*this).SetImageSize(w, h);
}
