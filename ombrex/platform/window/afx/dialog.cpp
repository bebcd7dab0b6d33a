// SPDX-License-Identifier: MIT
// CDialog: modal and modeless dialogs over the dialog manager; data exchange.
#include <ombrex/platform/window/afx/dialog.h>

#include <strings.h>

#include <cerrno>
#include <cstdlib>

#include <ombrex/platform/window/afx/app.h>
#include <ombrex/platform/window/internal/dialog.h>
#include <ombrex/win32.h>

namespace ombrex::win {
bool AfxPreTranslate(MSG* msg);
}

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

INT_PTR CALLBACK AfxDlgProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) return FALSE;
    auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hwnd));
    return dlg ? dlg->OnInitDialog() : TRUE;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

std::optional<DialogTemplate> CDialog::TemplateToUse() const {
    if (m_template) return m_template;
    return LoadDialogTemplate(AfxGetResourceHandle(), m_nIDHelp);
}

HWND CDialog::CreateFrom(const DialogTemplate& tmpl, HWND owner) {
    Mgr().pendingCwnd = this;
    HWND h = CreateDialogIndirectParam(AfxGetResourceHandle(), &tmpl, owner, AfxDlgProc, 0);
    Mgr().pendingCwnd = nullptr;
    return h;
}

INT_PTR CDialog::DoModal() {
    auto tmpl = TemplateToUse();
    if (!tmpl || m_hWnd) return -1;
    HWND owner = m_pParentWnd ? ::GetAncestor(m_pParentWnd->m_hWnd, GA_ROOT) : nullptr;
    if (!owner) {
        if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->m_hWnd) && main != this)
            owner = main->m_hWnd;
    }
    m_modal = true;
    m_nModalResult = -1;
    HWND h = CreateFrom(*tmpl, owner);
    if (!h) {
        m_modal = false;
        return -1;
    }
    if (DialogInfo* d = DialogOf(h); d && !d->ended) d->modal = true;
    INT_PTR r = RunModalDialog(h, owner, [](MSG* msg) { return AfxPreTranslate(msg); });
    m_modal = false;
    m_nModalResult = r;
    return r;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDHelp = templateId;
    if (parent) m_pParentWnd = parent;
    auto tmpl = TemplateToUse();
    return tmpl ? CreateIndirect(*tmpl, m_pParentWnd) : FALSE;
}

BOOL CDialog::CreateIndirect(const DialogTemplate& tmpl, CWnd* parent) {
    if (m_hWnd) return FALSE;
    if (parent) m_pParentWnd = parent;
    return CreateFrom(tmpl, m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr) != nullptr;
}

void CDialog::EndDialog(int result) {
    if (m_hWnd) ::EndDialog(m_hWnd, result);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // Keyboard input goes through the dialog manager; everything else is dispatched as usual.
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
    return ::IsDialogMessage(m_hWnd, msg);
}

// ---- Data exchange

HWND CDataExchange::PrepareCtrl(int id) {
    m_idLastControl = id;
    return ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
}

namespace {

std::string TextOf(HWND h);

// The text of the nearest label before a control, without its mnemonic and colon.
std::string FieldName(HWND control) {
    for (HWND h = ::GetWindow(control, GW_HWNDPREV); h; h = ::GetWindow(h, GW_HWNDPREV)) {
        char cls[16] = {};
        ::GetClassName(h, cls, sizeof cls);
        const bool label = !strcasecmp(cls, "Static");
        if (!label && (::GetWindowLong(h, GWL_STYLE) & WS_TABSTOP)) break;  // another's field
        std::string name = label ? TextOf(h) : std::string();
        std::erase(name, '&');
        while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
        if (!name.empty()) return name;
    }
    return "This field";
}

}  // namespace

void CDataExchange::Fail(const std::string& need) {
    if (HWND c = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
        HWND top = ::GetAncestor(c, GA_ROOT);
        const std::string title = top ? TextOf(top) : std::string();
        const std::string text = FieldName(c) + ": " + need;
        ::MessageBox(top, text.c_str(), title.c_str(), MB_OK);
        if (!::IsWindow(c)) throw Failure{};
        ::SetFocus(c);
        if (::SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            ::SendMessage(c, EM_SETSEL, 0, -1);
    }
    throw Failure{};
}

namespace {

std::string TextOf(HWND h) {
    std::string s(static_cast<std::size_t>(::GetWindowTextLength(h)) + 1, '\0');
    s.resize(static_cast<std::size_t>(
        std::max(0, ::GetWindowText(h, s.data(), static_cast<int>(s.size())))));
    return s;
}

// Whole-text integers with optional sign and surrounding spaces.
bool ParseInteger(const std::string& s, long long* out) {
    const char* p = s.c_str();
    while (*p == ' ') ++p;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(p, &end, 10);
    if (end == p || errno == ERANGE) return false;
    while (*end == ' ') ++end;
    if (*end) return false;
    *out = v;
    return true;
}

template <class T>
void TextNumber(CDataExchange* dx, int id, T& value, long long lo, long long hi) {
    HWND h = dx->PrepareEditCtrl(id);
    if (!h) return;
    if (dx->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseInteger(TextOf(h), &v) || v < lo || v > hi) {
            // The full range of an int needs no saying.
            dx->Fail(lo == INT32_MIN && hi == INT32_MAX
                         ? std::string("enter a whole number.")
                         : "enter a whole number from " + std::to_string(lo) + " to " +
                               std::to_string(hi) + ".");
        }
        value = static_cast<T>(v);
    } else {
        ::SetWindowText(h, std::to_string(static_cast<long long>(value)).c_str());
    }
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
    HWND h = dx->PrepareEditCtrl(id);
    if (!h) return;
    if (dx->m_bSaveAndValidate) {
        value = TextOf(h);
    } else {
        ::SetWindowText(h, value.c_str());
    }
}
void DDX_Text(CDataExchange* dx, int id, int& value) {
    TextNumber(dx, id, value, INT32_MIN, INT32_MAX);
}
void DDX_Text(CDataExchange* dx, int id, UINT& value) {
    TextNumber(dx, id, value, 0, UINT32_MAX);
}
void DDX_Text(CDataExchange* dx, int id, long& value) {
    TextNumber(dx, id, value, INT32_MIN, INT32_MAX);
}
void DDX_Text(CDataExchange* dx, int id, BYTE& value) {
    TextNumber(dx, id, value, 0, 255);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
    HWND h = dx->PrepareEditCtrl(id);
    if (!h) return;
    if (dx->m_bSaveAndValidate) {
        std::string s = TextOf(h);
        char* end = nullptr;
        double v = std::strtod(s.c_str(), &end);
        while (end && *end == ' ') ++end;
        if (s.empty() || !end || *end) dx->Fail("enter a number.");
        value = v;
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", value);
        ::SetWindowText(h, buf);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND h = dx->PrepareCtrl(id);
    if (!h) return;
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
    } else {
        ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    HWND h = dx->PrepareCtrl(id);
    if (!h) return;
    if (dx->m_bSaveAndValidate) value = -1;
    int index = 0;
    // The group runs from this button to the next control with WS_GROUP.
    for (HWND c = h; c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        DWORD style = static_cast<DWORD>(::GetWindowLong(c, GWL_STYLE));
        if (c != h && (style & WS_GROUP)) break;
        if (!(::SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessage(c, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessage(c, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& value) {
    HWND h = dx->PrepareCtrl(id);
    if (!h) return;
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
    } else {
        ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
    }
}

void DDX_CBString(CDataExchange* dx, int id, std::string& value) {
    HWND h = dx->PrepareCtrl(id);
    if (!h) return;
    if (dx->m_bSaveAndValidate) {
        value = TextOf(h);
    } else if (::SendMessage(h, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(value.c_str())) == CB_ERR) {
        ::SetWindowText(h, value.c_str());
    }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (control.m_hWnd) return;
    HWND h = dx->PrepareCtrl(id);
    if (h) control.SubclassWindow(h);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
    if (dx->m_bSaveAndValidate && (value < minValue || value > maxValue)) {
        dx->Fail("enter a number from " + std::to_string(minValue) + " to " +
                 std::to_string(maxValue) + ".");
    }
}

void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxChars) {
    if (dx->m_bSaveAndValidate) {
        if (static_cast<int>(value.size()) > maxChars)
            dx->Fail("enter no more than " + std::to_string(maxChars) + " characters.");
    } else if (HWND h = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl)) {
        ::SendMessage(h, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
    }
}

}  // namespace ombrex::win32
