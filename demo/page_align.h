// SPDX-License-Identifier: MIT
// Align page: where the content block sits in the Demo control, and word wrapping.
#pragma once

#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

class CPageAlign : public CPropertyPage {
public:
    CPageAlign();

    int nHorzAlign = 0;
    int nVertAlign = 0;
    int bWordWrap = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnAlign();
    void OnAlignRange(UINT nID);
    void OnWordWrap();

    DECLARE_MESSAGE_MAP()
};
