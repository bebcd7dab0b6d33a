// SPDX-License-Identifier: MIT
// The main dialog's construction, start-up, system menu and minimised icon.
#include "demo/demo_dialog.h"

#include "demo/about_box.h"
#include "demo/resource.h"
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

// Connects the main dialog to its controls and sets up its first state. The constructor loads
// hIcon, which start-up, painting and the drag cursor share. OnInitDialog() lets the base class
// attach the controls, places the property sheet, puts the starting values into the controls and
// ends the set-up of the Demo control with OnType(). After that the type buttons lead to OnType(),
// while the Apply button, the Mask box and the resource list go straight to OnApply().
BEGIN_MESSAGE_MAP(CDemoDialog, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_TYPE_ICON, OnType)
ON_BN_CLICKED(IDC_TYPE_BITMAP, OnType)
ON_BN_CLICKED(IDC_TYPE_IMAGELIST, OnType)
ON_BN_CLICKED(IDC_TYPE_ANIMATION, OnType)
ON_BN_CLICKED(IDC_TYPE_HYPERLINK, OnType)
ON_BN_CLICKED(IDC_TYPE_TEXT, OnType)
ON_BN_CLICKED(IDC_TYPE_CUSTOM, OnType)
ON_BN_CLICKED(IDC_APPLY, OnApply)
ON_BN_CLICKED(IDC_MASK, OnApply)
ON_CBN_SELENDOK(IDC_ID, OnApply)
ON_MESSAGE(WM_PICKER_ACCEPTED, OnMaskColor)
END_MESSAGE_MAP()

CDemoDialog::CDemoDialog(CWnd* pParent) : CDialog(IDD_DEMO_DIALOG, pParent) {
    // LoadIcon returns a shared icon, so no code here has to destroy it.
    hIcon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_MAINFRAME));
}

void CDemoDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INFO, ctrlInfo);
    DDX_Control(pDX, IDC_MASK_COLOR, pickerMask);
    DDX_Control(pDX, IDC_MASK, btnMask);
    DDX_Control(pDX, IDC_CUSTOM_TEXT, editCustom);
    DDX_Control(pDX, IDC_LABEL_URL, labelUrl);
    DDX_Control(pDX, IDC_DEMO, ctrlDemo);
    DDX_Control(pDX, IDC_LABEL_CAPTION, labelCaption);
    DDX_Control(pDX, IDC_LABEL_ID, labelId);
    DDX_Control(pDX, IDC_LABEL_FRAMERATE, labelFrameRate);
    DDX_Control(pDX, IDC_URL, editUrl);
    DDX_Control(pDX, IDC_CAPTION, editCaption);
    DDX_Control(pDX, IDC_FRAMERATE, editFrameRate);
    DDX_Control(pDX, IDC_ID, comboId);
    // nType is the position within the radio group that starts here, and the number OnType() and
    // OnApply() switch on.
    DDX_Radio(pDX, IDC_TYPE_ICON, nType);
    DDX_Text(pDX, IDC_CUSTOM_TEXT, sCustomText);
    DDX_Check(pDX, IDC_MASK, bMask);
}

BOOL CDemoDialog::OnInitDialog() {
    CDialog::OnInitDialog();

    // The About entry, below a separator, in the system menu.
    if (HMENU hSysMenu = ::GetSystemMenu(m_hWnd, FALSE)) {
        char szAbout[256] = {};
        if (::LoadString(AfxGetResourceHandle(), IDS_ABOUTBOX, szAbout, sizeof szAbout) > 0) {
            ::AppendMenu(hSysMenu, MF_SEPARATOR, 0, nullptr);
            ::AppendMenu(hSysMenu, MF_STRING, IDM_ABOUTBOX, szAbout);
        }
    }

    SetIcon(hIcon, TRUE);
    SetIcon(hIcon, FALSE);

    // The property sheet sits where the hidden placeholder is, its tabs stacked.
    sheet.EnableStackedTabs(TRUE);
    sheet.AddPage(&pageColors);
    sheet.AddPage(&pageBorder);
    sheet.AddPage(&pageAlign);
    sheet.AddPage(&pageImages);
    sheet.AddPage(&pageMiscellaneous);
    sheet.AddPage(&pageStyles);
    sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0);
    sheet.ModifyStyleEx(0, WS_EX_CONTROLPARENT);
    RECT rcPlace{};
    GetDlgItem(IDC_PROPERTIES)->GetWindowRect(&rcPlace);
    ScreenToClient(&rcPlace);
    sheet.SetWindowPos(nullptr, rcPlace.left - 7, rcPlace.top - 7, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Custom Text takes any script: the edit and, for that content, the label speak UTF-8.
    ::SetWindowTextEncoding(editCustom.m_hWnd, CP_UTF8);

    editCaption.SetWindowText("Go to Pelmora");
    editUrl.SetWindowText("https://example.org/ombrex");

    crMask = 0xFF000000;
    pickerMask.SetChosenColour(0xFF000000);
    pickerMask.SetDefaultCaption("Default");

    ctrlDemo.SetMargins(5, 5);
    ctrlDemo.GetRenderer().SetImageList(IDB_SMILES, 16, 16, 22, 0xFF00FF);

    UpdateData(FALSE);
    OnType();

    ctrlInfo.SetBkColor(GetSysColor(COLOR_INFOBK));
    ctrlInfo.SetTextColor(GetSysColor(COLOR_INFOTEXT));
    ctrlInfo.SetRoundRectFrame(20, 20);
    ctrlInfo.SetMargins(5, 5);
    ctrlInfo.SetFrameColor(GetSysColor(COLOR_INFOTEXT), 1, 1);
    return TRUE;
}

void CDemoDialog::OnSysCommand(UINT nID, LPARAM) {
    // Windows uses the low four bits of a system command itself, so they are masked off: 0xF012
    // compares as 0xF010. The About command must therefore have those bits clear.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
    } else {
        // Moving, sizing and closing arrive here too and depend on the default handling.
        Default();
    }
}

void CDemoDialog::OnPaint() {
    if (!IsIconic()) {
        Default();
        return;
    }
    // Created only for the minimised case, since the default handling above does its own painting.
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT rc{};
    GetClientRect(&rc);
    // The + 1 rounds an odd gap up: 35 pixels around a 32-pixel icon give an offset of 2.
    const int x = (rc.right - rc.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rc.bottom - rc.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc, x, y, hIcon);
}

HCURSOR CDemoDialog::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(hIcon);
}
