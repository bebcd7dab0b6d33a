// SPDX-License-Identifier: MIT
// Colors page: background colour themes, the background effect and its granularity, and the
// text colour of the Demo control.
#pragma once

#include <ombrex/picker/colour_picker.h>
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

class CPageColors : public CPropertyPage {
public:
    CPageColors();

    CColourPicker pickerText;
    CColourPicker pickerEnd;
    CColourPicker pickerMid;
    CColourPicker pickerStart;
    BYTE nGranularity = 5;
    int nEffect = 0;
    int nTheme = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTheme();
    void OnEffect();
    LRESULT OnColor(WPARAM wParam, LPARAM lParam);

private:
    bool bFilling = false;

    DECLARE_MESSAGE_MAP()
};
