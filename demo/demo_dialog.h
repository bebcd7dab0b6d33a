// SPDX-License-Identifier: MIT
// The main dialog: a Demo control showing the chosen content, an Info control showing the call
// that made it, the parameters of each type of content, and the property sheet of six pages
// that change the Demo control.
#pragma once

#include <string>

#include <ombrex/control/markup_static.h>
#include "demo/page_align.h"
#include "demo/page_border.h"
#include "demo/page_colors.h"
#include "demo/page_images.h"
#include "demo/page_miscellaneous.h"
#include "demo/page_styles.h"
#include <ombrex/picker/colour_picker.h>
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>

class CDemoDialog : public CDialog {
public:
    explicit CDemoDialog(CWnd* pParent = nullptr);

    // Shows sText, as markup in Verdana, in the Info control.
    void ShowInfo(const std::string& sText);

    // The pages and the tests reach the members directly.
    CPropertySheet sheet;
    CPageColors pageColors;
    CPageBorder pageBorder;
    CPageAlign pageAlign;
    CPageImages pageImages;
    CPageMiscellaneous pageMiscellaneous;
    CPageStyles pageStyles;
    CMarkupStatic ctrlInfo;
    CColourPicker pickerMask;
    CButton btnMask;
    CEdit editCustom;
    CStatic labelUrl;
    CMarkupStatic ctrlDemo;
    CStatic labelCaption;
    CStatic labelId;
    CStatic labelFrameRate;
    CEdit editUrl;
    CEdit editCaption;
    CEdit editFrameRate;
    CComboBox comboId;
    int nType = 0;
    std::string sCustomText;
    int bMask = 0;
    HICON hIcon = nullptr;
    COLORREF crMask = 0xFF000000;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnType();
    void OnApply();
    LRESULT OnMaskColor(WPARAM wParam, LPARAM lParam);

private:
    // Shows or hides the parameter controls of a type and fills the resource list.
    void ShowParameters(bool bId, bool bFrameRate, bool bLink, bool bMaskControls);
    void FillList(std::initializer_list<std::pair<const char*, int>> items);

    DECLARE_MESSAGE_MAP()
};
