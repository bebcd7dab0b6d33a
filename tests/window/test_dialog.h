// SPDX-License-Identifier: MIT
// The test dialog with every control kind, as a program would write it with the framework.
#pragma once

#include <string>

#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>
#include "tests/window/data/test_dialog_ids.h"

// An owner-drawn colour swatch: draws itself from the reflected WM_DRAWITEM and handles its
// own reflected click.
class CSwatchButton : public CButton {
public:
    COLORREF colour = RGB(255, 0, 0);
    int drawCount = 0;
    int clicks = 0;
    UINT lastState = 0;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
    void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

class CTestDialog : public CDialog {
public:
    explicit CTestDialog(CWnd* parent = nullptr) : CDialog(IDD_TEST, parent) {}

    std::string m_name = "Ada";
    int m_age = 36;
    BYTE m_level = 7;
    std::string m_notes;
    int m_size = 1;
    int m_bold = 0;
    int m_italic = 1;
    int m_colour = 0;
    CSwatchButton m_swatch;
    CScrollBar m_zoom;
    CComboBox m_colourBox;

    int nameChanges = 0;
    int colourChanges = 0;
    int colourOks = 0;
    int clickMe = 0;
    int zoomEvents = 0;
    bool initialised = false;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnNameChange() { ++nameChanges; }
    void OnColourChange();
    void OnColourOk() { ++colourOks; }
    void OnClickMe() { ++clickMe; }
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()
};
