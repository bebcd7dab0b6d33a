// CDialog and data exchange between a dialog's controls and its members.
#pragma once

#include <optional>
#include <string>

#include "platform/resources/resources.h"
#include "platform/window/afx/wnd.h"

class CDataExchange {
public:
    // Thrown by Fail(): UpdateData catches it and reports FALSE.
    struct Failure {};
    CDataExchange(CWnd* dlg, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlg) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    // The control of id, remembered for Fail (which gives it the focus).
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    [[noreturn]] void Fail();
};

void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
void DDX_Text(CDataExchange* dx, int id, long& value);
void DDX_Text(CDataExchange* dx, int id, BYTE& value);
void DDX_Text(CDataExchange* dx, int id, double& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// id is the first radio button of its group; value is the index of the checked one, or -1.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& value);
void DDX_CBString(CDataExchange* dx, int id, std::string& value);
// Subclasses the control with the object the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxChars);

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr)
        : m_nIDHelp(templateId), m_pParentWnd(parent) {}
    // A dialog built from a template in memory instead of the resource store.
    CDialog(const ombrex::DialogTemplate& tmpl, CWnd* parent = nullptr)
        : m_template(tmpl), m_pParentWnd(parent) {}

    virtual INT_PTR DoModal();
    // Modeless: creates the dialog window (shown when the template says WS_VISIBLE).
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(const ombrex::DialogTemplate& tmpl, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* msg) override;

    void NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    void GotoDlgCtrl(CWnd* ctl) {
        ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ctl->m_hWnd), 1);
    }
    void SetDefID(UINT id) { ::SendMessage(m_hWnd, DM_SETDEFID, id, 0); }
    DWORD GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }
    void MapDialogRect(RECT* rc) const { ::MapDialogRect(m_hWnd, rc); }

    UINT m_nIDHelp = 0;

protected:
    std::optional<ombrex::DialogTemplate> m_template;
    CWnd* m_pParentWnd = nullptr;
    INT_PTR m_nModalResult = -1;
    bool m_modal = false;
    std::optional<ombrex::DialogTemplate> TemplateToUse() const;
    HWND CreateFrom(const ombrex::DialogTemplate& tmpl, HWND owner);
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
