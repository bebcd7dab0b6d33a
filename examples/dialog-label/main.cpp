// SPDX-License-Identifier: MIT
// dialog-label: a dialog from the program's resource script with a CMarkupStatic attached to
// one of its static controls, as a program of the Win32 style would do it. With
// --screenshot FILE.png it lays the dialog out on the headless screen, writes it to the file
// and exits; otherwise it runs the dialog modally (a real window when the program links
// Ombrex::sdl and a desktop is there).
//
//     dialog-label [--screenshot FILE.png]
#include <cstdio>
#include <string>

#include <ombrex/control/markup_static.h>
#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>
#include "resource.h"

namespace {

class CLabelDialog : public CDialog {
public:
    CLabelDialog() : CDialog(IDD_LABEL_DIALOG) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_LABEL, m_label);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_label.SetBkColor(RGB(255, 255, 240));
        m_label.SetMargins(6, 4);
        m_label.SetWindowText(
            "<b>Ombrex</b> in a dialog: the label is a <i>CMarkupStatic</i> attached to the "
            "template's static control.<br><font color=\"#b03000\">Colours</font>, "
            "<u>styles</u> and <a href=\"https://example.org/\">links</a>.");
        return TRUE;
    }

    CMarkupStatic m_label;
};

}  // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (a == "--help") {
            std::puts("usage: dialog-label [--screenshot FILE.png]");
            return 0;
        } else {
            std::fprintf(stderr, "dialog-label: unknown argument %s; try --help\n", a.c_str());
            return 2;
        }
    }

    CLabelDialog dialog;
    if (screenshot.empty()) {
        dialog.DoModal();
        return 0;
    }
    ombrex::headless::InstallHeadless();
    if (!dialog.Create(IDD_LABEL_DIALOG)) {
        std::fprintf(stderr, "dialog-label: cannot create the dialog\n");
        return 1;
    }
    ombrex::PumpMessagesUntilIdle();
    const bool ok = ombrex::CaptureWindowPng(dialog.m_hWnd, screenshot);
    dialog.DestroyWindow();
    if (!ok) {
        std::fprintf(stderr, "dialog-label: cannot write %s\n", screenshot.c_str());
        return 1;
    }
    std::printf("%s\n", screenshot.c_str());
    return 0;
}
