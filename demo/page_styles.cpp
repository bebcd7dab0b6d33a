// SPDX-License-Identifier: MIT
#include "demo/page_styles.h"

#include "demo/page_common.h"
#include "demo/resource.h"

// Keeps the Demo control's border and edge styles equal to four check boxes: one handler serves
// the whole id range, reads all the boxes and sets or clears every style bit, whichever box was
// clicked.
BEGIN_MESSAGE_MAP(CPageStyles, CPropertyPage)
ON_CONTROL_RANGE(BN_CLICKED, IDC_STYLES_FIRST, IDC_STYLE_MODALFRAME, OnStyles)
END_MESSAGE_MAP()

CPageStyles::CPageStyles() : CPropertyPage(IDD_PAGE_STYLES) {}

void CPageStyles::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_STYLE_BORDER, bBorder);
    DDX_Check(pDX, IDC_STYLE_CLIENTEDGE, bClientEdge);
    DDX_Check(pDX, IDC_STYLE_STATICEDGE, bStaticEdge);
    DDX_Check(pDX, IDC_STYLE_MODALFRAME, bModalFrame);
}

void CPageStyles::OnStyles(UINT) {
    UpdateData(TRUE);
    CMarkupStatic& ctrlDemo = DemoControlOf(*this);
    // Each change recomputes the frame, so the control gets its new client size.
    const UINT nFlags = SWP_FRAMECHANGED;
    // The first argument holds the bits to remove and the second the bits to add, so a ticked box
    // passes 0 and WS_BORDER, a cleared one the reverse.
    if (bBorder)
        ctrlDemo.ModifyStyle(0, WS_BORDER, nFlags);
    else
        ctrlDemo.ModifyStyle(WS_BORDER, 0, nFlags);
    // The edges are extended styles and need ModifyStyleEx; each has its own bit, so they can be
    // combined.
    if (bClientEdge)
        ctrlDemo.ModifyStyleEx(0, WS_EX_CLIENTEDGE, nFlags);
    else
        ctrlDemo.ModifyStyleEx(WS_EX_CLIENTEDGE, 0, nFlags);
    if (bModalFrame)
        ctrlDemo.ModifyStyleEx(0, WS_EX_DLGMODALFRAME, nFlags);
    else
        ctrlDemo.ModifyStyleEx(WS_EX_DLGMODALFRAME, 0, nFlags);
    if (bStaticEdge)
        ctrlDemo.ModifyStyleEx(0, WS_EX_STATICEDGE, nFlags);
    else
        ctrlDemo.ModifyStyleEx(WS_EX_STATICEDGE, 0, nFlags);
}
