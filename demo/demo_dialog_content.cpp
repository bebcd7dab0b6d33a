// SPDX-License-Identifier: MIT
// The main dialog's content: the type chosen, its parameters, the call made on the Demo
// control and the info text that shows that call.
#include <cstdlib>

#include <ombrex/control/format_text.h>
#include <ombrex/win32.h>
#include "demo/demo_dialog.h"
#include "demo/resource.h"

using ombrex::control::FormatText;

namespace {

// Every info text has one frame: the signature in red, a rule, then an example.
std::string InfoText(const std::string& sSignature, const std::string& sExample) {
    // Both arguments enter the markup as they are, so callers can use tags in them, as the
    // animation texts do with <br> and <t>.
    return "<font color=red>" + sSignature +
           "</font><br><hr color=blue width=280><br><span class=cpp-comment>For "
           "example:<br><t>" +
           sExample + "</span>";
}

// The leading decimal number of a text, as atoi reads it; 0 when there is none.
int LeadingNumber(const CWnd& wnd) {
    // Reads the number back out of a list entry: "12 - Frog" gives 12, since atoi stops at the
    // space. The formats passed to FillList() must therefore begin with %d.
    return std::atoi(wnd.GetWindowText().c_str());
}

// The Mask box and crMask folded into one choice, which OnApply() turns into the mask argument:
// 0xFFFFFFFF for Off, 0xFF00FF for Default and crMask for Own.
enum class MaskChoice { Off, Default, Own };

}  // namespace

void CDemoDialog::ShowInfo(const std::string& sText) {
    // The doubled percent sign comes out as "90%". sText is an argument and not part of the
    // format, so percent signs in it are left alone.
    ctrlInfo.SetWindowText(FormatText("<font face=Verdana size=90%%>%s</font>", sText.c_str()));
}

// Labels follow the field they belong to. The frame rate pair also serves as the image index of an
// image list, so bFrameRate is set for types 2 and 3.
void CDemoDialog::ShowParameters(bool bId, bool bFrameRate, bool bLink, bool bMaskControls) {
    const int nId = bId ? SW_SHOW : SW_HIDE;
    const int nFrameRate = bFrameRate ? SW_SHOW : SW_HIDE;
    const int nLink = bLink ? SW_SHOW : SW_HIDE;
    const int nMask = bMaskControls ? SW_SHOW : SW_HIDE;
    labelId.ShowWindow(nId);
    comboId.ShowWindow(nId);
    labelFrameRate.ShowWindow(nFrameRate);
    editFrameRate.ShowWindow(nFrameRate);
    labelUrl.ShowWindow(nLink);
    editUrl.ShowWindow(nLink);
    labelCaption.ShowWindow(nLink);
    editCaption.ShowWindow(nLink);
    btnMask.ShowWindow(nMask);
    pickerMask.ShowWindow(nMask);
}

// Replaces the previous type's entries. Each format is given one int, the resource ID, and must
// hold a single %d for it.
void CDemoDialog::FillList(std::initializer_list<std::pair<const char*, int>> items) {
    comboId.ResetContent();
    for (const auto& [szFormat, nID] : items) comboId.AddString(FormatText(szFormat, nID).c_str());
    // OnApply() takes the ID from the combo's text; with nothing selected that text would be empty
    // and the ID 0. Selecting from code sends no CBN_SELENDOK, so OnType() calls OnApply() itself.
    comboId.SetCurSel(0);
}

// Adapts the controls to the chosen type, then applies it. Lists and default values have to be in
// place before OnApply(), which reads them back from the controls.
void CDemoDialog::OnType() {
    UpdateData(TRUE);
    // The custom text can be edited for type 6 alone; for the others the message passes 1,
    // read-only.
    editCustom.SendMessage(EM_SETREADONLY, nType != 6);

    switch (nType) {
        case 0:
            ShowParameters(true, false, false, false);
            FillList({{"%d - Frog", IDI_FROG},
                      {"%d - Help", IDI_HELP},
                      {"%d - Mail", IDI_MAIL},
                      {"%d - Stop", IDI_STOP}});
            break;
        case 1:
            ShowParameters(true, false, false, true);
            FillList({{"%d - Pelmora", IDB_PELMORA}, {"%d - Dragon", IDB_DRAGON}});
            break;
        case 2:
            ShowParameters(true, true, false, true);
            FillList({{"%d - Smiles", IDB_SMILES}});
            // Types 2 and 3 share this label and field, so both texts are set on every switch.
            // Otherwise the animation's 200 would be taken as an image index.
            labelFrameRate.SetWindowText("Index :");
            editFrameRate.SetWindowText("0");
            break;
        case 3:
            ShowParameters(true, true, false, true);
            FillList({{"%d - Globe", IDB_GLOBE}});
            labelFrameRate.SetWindowText("FrameRate :");
            editFrameRate.SetWindowText("200");
            break;
        case 4:
            ShowParameters(false, false, true, false);
            break;
        case 5:
            ShowParameters(true, false, false, false);
            FillList({{"%d - About", IDS_ABOUTBOX}});
            break;
        case 6:
            ShowParameters(false, false, false, false);
            break;
        // DDX_Radio gives -1 when no button is checked; the parameter controls then stay as they
        // were.
        default:
            break;
    }
    OnApply();
}

void CDemoDialog::OnApply() {
    UpdateData(TRUE);
    pickerMask.EnableWindow(bMask);

    if (nType != 3) ctrlDemo.SetFrameRate(0);

    int nID = 0, n = 0;
    if (nType != 4 && nType != 6) nID = LeadingNumber(comboId);
    if (nType == 2 || nType == 3) n = LeadingNumber(editFrameRate);

    MaskChoice mask = !bMask              ? MaskChoice::Off
                      : crMask > 0xFFFFFF ? MaskChoice::Default
                                          : MaskChoice::Own;
    const unsigned crOwn = static_cast<unsigned>(crMask);
    ctrlDemo.SetTextEncoding(nType == 6 ? CP_UTF8 : CP_ACP);

    switch (nType) {
        case 0:
            ShowInfo(InfoText("SetIcon(nID)", FormatText("SetIcon(%d)", nID)));
            ctrlDemo.SetIcon(nID, nullptr);
            break;
        case 1:
            if (mask == MaskChoice::Off) {
                ShowInfo(InfoText("SetBitmap(nID, -1)", FormatText("SetBitmap(%d, -1)", nID)));
                ctrlDemo.SetBitmap(nID, 0xFFFFFFFF);
            } else if (mask == MaskChoice::Default) {
                ShowInfo(InfoText("SetBitmap(nID)", FormatText("SetBitmap(%d)", nID)));
                ctrlDemo.SetBitmap(nID, 0xFF00FF);
            } else {
                ShowInfo(InfoText("SetBitmap(nID, crMaskColor)",
                                  FormatText("SetBitmap(%d, 0x%06X)", nID, crOwn)));
                ctrlDemo.SetBitmap(nID, crMask);
            }
            break;
        case 2:
            if (mask == MaskChoice::Off) {
                ShowInfo(InfoText("SetImageList(nID, nIndex, szSize, -1)",
                                  FormatText("SetImageList(%d, %d, NULL, -1)", nID, n)));
                ctrlDemo.SetImageList(nID, n, nullptr, 0xFFFFFFFF);
            } else if (mask == MaskChoice::Default) {
                ShowInfo(InfoText("SetImageList(nID, nIndex, szSize)",
                                  FormatText("SetImageList(%d, %d)", nID, n)));
                ctrlDemo.SetImageList(nID, n, nullptr, 0xFF00FF);
            } else {
                ShowInfo(InfoText("SetImageList(nID, nIndex, szSize, crMaskColor)",
                                  FormatText("SetImageList(%d, %d, NULL, 0x%06X)", nID, n, crOwn)));
                ctrlDemo.SetImageList(nID, n, nullptr, crMask);
            }
            break;
        case 3:
            if (mask == MaskChoice::Off) {
                ShowInfo(InfoText(
                    "SetAnimation(nID, szSize, -1)<br>SetFrameRate(nFrameRate)",
                    FormatText("SetAnimation(%d, NULL, -1)<br><t>SetFrameRate(%d)", nID, n)));
                ctrlDemo.SetAnimation(nID, nullptr, 0xFFFFFFFF);
            } else if (mask == MaskChoice::Default) {
                ShowInfo(InfoText("SetAnimation(nID, szSize)<br>SetFrameRate(nFrameRate)",
                                  FormatText("SetAnimation(%d)<br><t>SetFrameRate(%d)", nID, n)));
                ctrlDemo.SetAnimation(nID, nullptr, 0xFF00FF);
            } else {
                ShowInfo(
                    InfoText("SetAnimation(nID, szSize, crMaskColor)<br>SetFrameRate(nFrameRate)",
                             FormatText("SetAnimation(%d, NULL, 0x%06X)<br><t>SetFrameRate(%d)",
                                        nID, crOwn, n)));
                ctrlDemo.SetAnimation(nID, nullptr, crMask);
            }
            ctrlDemo.SetFrameRate(static_cast<UINT>(n));
            break;
        case 4: {
            const std::string sCaption = editCaption.GetWindowText();
            const std::string sURL = editUrl.GetWindowText();
            ShowInfo(InfoText(
                "SetHyperlink(sCaption, sURL)",
                FormatText("SetHyperlink(\"%s\", \"%s\")", sCaption.c_str(), sURL.c_str())));
            ctrlDemo.SetHyperlink(sCaption, sURL, FALSE);
            break;
        }
        case 5:
            ShowInfo(InfoText("SetWindowText(\"<<string idres=nID>\")",
                              FormatText("SetWindowText(\"<<string idres=%d>\")", nID)));
            ctrlDemo.SetWindowText(FormatText("<string idres=%d>", nID));
            break;
        case 6:
            ShowInfo(InfoText("SetWindowText(sHtmlString)", "SetWindowText(\"Example\")"));
            ctrlDemo.SetWindowText(editCustom.GetWindowText());
            break;
        default:
            break;
    }
}

// crMask takes no part in DoDataExchange(), so a newly picked colour is copied here, before
// OnApply() chooses the mask from it.
LRESULT CDemoDialog::OnMaskColor(WPARAM, LPARAM) {
    crMask = pickerMask.GetChosenColour();
    OnApply();
    return 0;
}
