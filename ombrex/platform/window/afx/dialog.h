// SPDX-License-Identifier: MIT
// CDialog and data exchange between a dialog's controls and its members.
#pragma once

#include <optional>
#include <string>

#include <ombrex/export.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/platform/window/afx/wnd.h>

OMBREX_WIN32_BEGIN

class CDataExchange {
public:
    // Thrown by Fail(): UpdateData catches it and reports FALSE.
    struct Failure {};
    // Exchanges with dlg's controls: controls to members when saveAndValidate, else the reverse.
    CDataExchange(CWnd* dlg, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlg) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    // The control of id, remembered for Fail (which gives it the focus).
    HWND PrepareCtrl(int id);
    // PrepareCtrl of an edit control.
    HWND PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // Tells the user what the last prepared control needs ("Age: enter a whole number."), in a
    // message box over the dialog, then gives that control the focus with its text selected and
    // throws Failure. The control is named by the label before it.
    [[noreturn]] void Fail(const std::string& need);
};

// Code page 1252 text of control id to value and back; nothing when there is no such control.
void DDX_Text(CDataExchange* dx, int id, std::string& value);
// The decimal number of control id to value and back; saving fails (Fail) on a text that is no
// number or one out of the type's range. The same for UINT, long and BYTE below.
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, BYTE& value);
// A floating-point number to and from control id (%.15g); saving fails on a text that is none.
void DDX_Text(CDataExchange* dx, int id, double& value);
// The BST_* check state of button id to value and back.
void DDX_Check(CDataExchange* dx, int id, int& value);
// id is the first radio button of its group; value is the index of the checked one, or -1.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// The index of a combo box's selection (CB_ERR for none) to value and back.
void DDX_CBIndex(CDataExchange* dx, int id, int& value);
// A combo box's text to value; back, the first item starting with value is selected, or the text
// set when none does.
void DDX_CBString(CDataExchange* dx, int id, std::string& value);
// Subclasses the control with the object the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// Saving fails (Fail) when value lies outside minValue..maxValue.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
// Saving fails when value holds more than maxChars bytes; loading limits the last control's text
// to maxChars.
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxChars);

class CDialog : public CWnd {
public:
    // A dialog to be given a template by Create or CreateIndirect.
    CDialog() = default;
    // A dialog from the template with resource id templateId; parent owns it (its top-level
    // window).
    explicit CDialog(UINT templateId, CWnd* parent = nullptr)
        : m_nIDHelp(templateId), m_pParentWnd(parent) {}
    // A dialog built from a template in memory instead of the resource store.
    CDialog(const ombrex::DialogTemplate& tmpl, CWnd* parent = nullptr)
        : m_template(tmpl), m_pParentWnd(parent) {}

    // Runs the dialog modally, its owner (parent, or the main window) disabled meanwhile; returns
    // the result of EndDialog (IDOK, IDCANCEL, ...), -1 when there is no template or creation
    // failed.
    virtual INT_PTR DoModal();
    // Modeless: creates the dialog window (shown when the template says WS_VISIBLE).
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    // Creates the modeless dialog from a template in memory; FALSE when it has a window already or
    // creation failed.
    BOOL CreateIndirect(const ombrex::DialogTemplate& tmpl, CWnd* parent = nullptr);
    // Ends the dialog with result: DoModal returns it; a modeless dialog is hidden.
    void EndDialog(int result);

    // Called before the dialog shows: loads the controls (UpdateData(FALSE)); TRUE gives the first
    // control the focus.
    virtual BOOL OnInitDialog();
    // IDOK: saves and validates (UpdateData(TRUE)) and ends the dialog with IDOK when that
    // succeeds.
    virtual void OnOK();
    // IDCANCEL and Esc: ends the dialog with IDCANCEL, members untouched.
    virtual void OnCancel();
    // Keyboard input of the dialog's windows goes to IsDialogMessage (Tab, Enter, Esc, mnemonics).
    BOOL PreTranslateMessage(MSG* msg) override;

    // Moves the focus to the next (previous) tab stop, and GotoDlgCtrl to ctl (WM_NEXTDLGCTL).
    void NextDlgCtrl() const { win32::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { win32::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* ctl) {
        win32::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ctl->m_hWnd), 1);
    }
    // Sets the id of the default push button (DM_SETDEFID).
    void SetDefID(UINT id) { win32::SendMessage(m_hWnd, DM_SETDEFID, id, 0); }
    // MAKELONG(id of the default push button, DC_HASDEFID), 0 when there is none (DM_GETDEFID).
    DWORD GetDefID() const { return static_cast<DWORD>(win32::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }
    // Converts a rectangle from this dialog's dialog units to pixels.
    void MapDialogRect(RECT* rc) const { win32::MapDialogRect(m_hWnd, rc); }

    UINT m_nIDHelp = 0;

protected:
    std::optional<ombrex::DialogTemplate> m_template;
    CWnd* m_pParentWnd = nullptr;
    INT_PTR m_nModalResult = -1;
    bool m_modal = false;
    // The template given at construction, else the one of resource id m_nIDHelp; nullopt for none.
    std::optional<ombrex::DialogTemplate> TemplateToUse() const;
    // Creates the dialog window for this object from tmpl; NULL on failure.
    HWND CreateFrom(const ombrex::DialogTemplate& tmpl, HWND owner);
    friend INT_PTR AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    OMBREX_DECLARE_MESSAGE_MAP()
};

OMBREX_WIN32_END
