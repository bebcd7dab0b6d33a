// SPDX-License-Identifier: MIT
// Miscellaneous page: the Demo control's enabled state and its two sizes.
#pragma once

#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

class CPageMiscellaneous : public CPropertyPage {
public:
    CPageMiscellaneous();

    int bEnable = 1;
    int bLarge = 1;
    RECT rcLarge{};  // in the main dialog's client coordinates
    RECT rcSmall{};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnEnable();
    void OnToggleSizes();

    DECLARE_MESSAGE_MAP()
};
