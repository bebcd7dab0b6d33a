// SPDX-License-Identifier: MIT
// The dialog manager: Tab and Shift+Tab over tab stops, arrows within groups, Enter, Escape
// and mnemonics, for any window that runs dialog messages through IsDialogMessage.
#include <strings.h>

#include <cctype>

#include <ombrex/platform/window/internal/dialog.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

namespace {

// Controls of a dialog in tab order; children of WS_EX_CONTROLPARENT windows take their
// parent's place, so Tab walks into them.
void Flatten(HWND parent, std::vector<HWND>* out) {
    WindowObject* p = W(parent);
    if (!p) return;
    for (HWND c : p->children) {
        WindowObject* cw = W(c);
        if (!cw) continue;
        if (cw->exStyle & WS_EX_CONTROLPARENT) {
            if (cw->style & WS_VISIBLE && !(cw->style & WS_DISABLED)) Flatten(c, out);
        } else {
            out->push_back(c);
        }
    }
}

// A control the dialog manager may move to: visible and enabled itself (the dialog may still be
// hidden while it sets its first focus).
bool Usable(HWND h) {
    WindowObject* w = W(h);
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

// The control of the dialog that holds h (h itself, or its ancestor below the dialog).
HWND ControlOf(HWND dialog, HWND h, const std::vector<HWND>& list) {
    for (HWND cur = h; cur && cur != dialog; cur = W(cur) ? W(cur)->parent : nullptr) {
        if (std::find(list.begin(), list.end(), cur) != list.end()) return cur;
    }
    return nullptr;
}

void FocusControl(HWND h) {
    SetFocus(h);
    if (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(h, EM_SETSEL, 0, -1);
}

char Mnemonic(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        }
    }
    return 0;
}

bool IsClass(HWND h, const char* name) {
    char buf[32];
    return GetClassName(h, buf, sizeof buf) && strcasecmp(buf, name) == 0;
}

bool HandleMnemonic(HWND dialog, char c) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!c) return false;
    std::vector<HWND> list;
    Flatten(dialog, &list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        HWND h = list[i];
        WindowObject* w = W(h);
        if (!w || !Usable(h) || (IsClass(h, "Static") && (w->style & SS_NOPREFIX))) continue;
        if (!IsClass(h, "Button") && !IsClass(h, "Static")) continue;
        if (Mnemonic(w->text) != c) continue;
        if (IsClass(h, "Static") || (w->style & BS_TYPEMASK) == BS_GROUPBOX) {
            // A label gives the focus to the control after it.
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                WindowObject* n = W(list[j]);
                if (n && Usable(list[j]) && (n->style & WS_TABSTOP)) {
                    FocusControl(list[j]);
                    return true;
                }
            }
            return true;
        }
        FocusControl(h);
        SendMessage(h, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> list;
    Flatten(dialog, &list);
    if (list.empty()) return nullptr;
    HWND cur = ControlOf(dialog, control, list);
    int n = static_cast<int>(list.size());
    int start = 0;
    if (cur) {
        start = static_cast<int>(std::find(list.begin(), list.end(), cur) - list.begin());
    } else {
        start = previous ? 0 : n - 1;
    }
    for (int k = 1; k <= n; ++k) {
        int i = ((previous ? start - k : start + k) % n + n) % n;
        WindowObject* w = W(list[i]);
        if (w && (w->style & WS_TABSTOP) && Usable(list[i])) return list[i];
    }
    return cur;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> list;
    Flatten(dialog, &list);
    HWND cur = ControlOf(dialog, control, list);
    if (!cur) return nullptr;
    int n = static_cast<int>(list.size());
    int at = static_cast<int>(std::find(list.begin(), list.end(), cur) - list.begin());
    // The group runs from the last WS_GROUP at or before the control to before the next one.
    int first = at;
    while (first > 0 && !(W(list[first])->style & WS_GROUP)) --first;
    int last = at;
    while (last + 1 < n && !(W(list[last + 1])->style & WS_GROUP)) ++last;
    int size = last - first + 1;
    for (int k = 1; k < size; ++k) {
        int i = first + ((at - first + (previous ? -k : k)) % size + size) % size;
        if (Usable(list[i])) return list[i];
    }
    return cur;
}

namespace {

// Moving around by keyboard shows the keyboard cues from then on; Alt shows the mnemonics too.
void ShowCues(HWND dialog, WORD flags) {
    SendMessage(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, flags), 0);
}

bool OnTab(HWND dialog) {
    if (GetKeyState(VK_CONTROL) < 0) return false;
    HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0);
    if (next) FocusControl(next);
    return true;
}

void OnArrow(HWND dialog, WPARAM vk) {
    HWND f = GetFocus();
    HWND next = GetNextDlgGroupItem(dialog, f, vk == VK_LEFT || vk == VK_UP);
    if (!next || next == f) return;
    LRESULT nc = SendMessage(next, WM_GETDLGCODE, 0, 0);
    FocusControl(next);
    // An automatic radio button is chosen by moving onto it.
    if ((nc & DLGC_RADIOBUTTON) && IsWindow(next) &&
        (GetWindowLong(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
        SendMessage(next, BM_CLICK, 0, 0);
    }
}

// Enter presses the focused push button, else the default button.
void OnEnter(HWND dialog) {
    HWND f = GetFocus();
    LRESULT fc = f ? SendMessage(f, WM_GETDLGCODE, 0, 0) : 0;
    if (f && (fc & DLGC_DEFPUSHBUTTON || fc & DLGC_UNDEFPUSHBUTTON) && IsChild(dialog, f)) {
        SendMessage(f, BM_CLICK, 0, 0);
        return;
    }
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    HWND b = GetDlgItem(dialog, id);
    if (b && !IsWindowEnabled(b)) return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                static_cast<LPARAM>(HandleToNumber(b)));
}

void OnEscape(HWND dialog) {
    HWND b = GetDlgItem(dialog, IDCANCEL);
    if (b && !IsWindowEnabled(b)) return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                static_cast<LPARAM>(HandleToNumber(b)));
}

// True when the dialog manager used the key; false leaves it to the focused control.
bool OnKeyDown(HWND dialog, MSG* msg) {
    const WPARAM vk = msg->wParam;
    const bool navigation =
        vk == VK_TAB || vk == VK_LEFT || vk == VK_UP || vk == VK_RIGHT || vk == VK_DOWN;
    if (navigation) ShowCues(dialog, UISF_HIDEFOCUS);
    if (!IsWindow(dialog)) return true;
    LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(msg));
    if (!IsWindow(dialog)) return true;
    if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    switch (vk) {
        case VK_TAB:
            return !(code & DLGC_WANTTAB) && OnTab(dialog);
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            if (code & DLGC_WANTARROWS) return false;
            OnArrow(dialog, vk);
            return true;
        case VK_RETURN:
            OnEnter(dialog);
            return true;
        case VK_ESCAPE:
            OnEscape(dialog);
            return true;
        default:
            return false;
    }
}

bool OnChar(HWND dialog, MSG* msg) {
    LRESULT code =
        SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (!IsWindow(dialog)) return true;
    if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
    if (msg->wParam == '\t' || msg->wParam == '\r' || msg->wParam == 27) return true;
    return HandleMnemonic(dialog, static_cast<char>(msg->wParam));
}

}  // namespace

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg || !W(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    bool used = false;
    switch (msg->message) {
        case WM_KEYDOWN:
            used = OnKeyDown(dialog, msg);
            break;
        case WM_CHAR:
            used = OnChar(dialog, msg);
            break;
        case WM_SYSKEYDOWN:
            if (msg->wParam == VK_MENU) ShowCues(dialog, UISF_HIDEFOCUS | UISF_HIDEACCEL);
            break;
        case WM_SYSCHAR:
            used = HandleMnemonic(dialog, static_cast<char>(msg->wParam));
            break;
        default:
            break;
    }
    if (used) return TRUE;
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}

}  // namespace ombrex::win32
