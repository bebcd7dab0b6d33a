// SPDX-License-Identifier: MIT
// Styles page: border and edge styles of the Demo control's window.
#pragma once

#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

class CPageStyles : public CPropertyPage {
public:
    CPageStyles();

    int bBorder = 0;
    int bClientEdge = 0;
    int bStaticEdge = 0;
    int bModalFrame = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnStyles(UINT nID);

    DECLARE_MESSAGE_MAP()
};
