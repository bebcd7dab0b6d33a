// SPDX-License-Identifier: MIT
// Border page: the shape of the Demo control's frame, its colour and stroke sizes.
#pragma once

#include <ombrex/picker/colour_picker.h>
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

class CPageBorder : public CPropertyPage {
public:
    CPageBorder();

    CColourPicker pickerColor;
    int nBorderType = 0;
    int nWidth = 1;
    int nHeight = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnBorderType();
    void UpdateFrame();
    LRESULT OnFrameColor(WPARAM wParam, LPARAM lParam);

private:
    bool bFilling = false;

    DECLARE_MESSAGE_MAP()
};
