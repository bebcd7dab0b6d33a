// SPDX-License-Identifier: MIT
// Images page: image width and height fitted to the Demo control or in percent.
#pragma once

#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

class CPageImages : public CPropertyPage {
public:
    CPageImages();

    int nWidthMode = 1;
    int nHeightMode = 1;
    int nWidthPercent = 100;
    int nHeightPercent = 100;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnImageSize();

    DECLARE_MESSAGE_MAP()
};
