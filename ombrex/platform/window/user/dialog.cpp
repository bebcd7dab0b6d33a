// SPDX-License-Identifier: MIT
// Dialogs from templates: dialog units from the dialog font, controls from the items, the
// default dialog procedure, and modal dialogs with their nested loop.
#include <ombrex/platform/window/internal/dialog.h>

#include <strings.h>

#include <algorithm>
#include <cstring>

#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>

namespace ombrex::win {

DialogInfo* DialogOf(HWND hwnd) {
    WindowObject* w = W(hwnd);
    return w ? w->dialog.get() : nullptr;
}

namespace {

HFONT TemplateFont(const DialogTemplate& t, bool* owned) {
    *owned = false;
    if (t.fontFace.empty()) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    int pt = std::clamp(t.pointSize, 1, 200);
    HFONT f = CreateFont(-MulDiv(pt, GetScreenDpi(), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                         DEFAULT_CHARSET, 0, 0, 0, 0, t.fontFace.c_str());
    if (!f) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    *owned = true;
    return f;
}

RECT ToPixels(const DialogFontUnits& u, int x, int y, int cx, int cy) {
    const int px = u.X(x), py = u.Y(y);
    return RECT{px, py, px + u.X(cx), py + u.Y(cy)};
}

}  // namespace

}  // namespace ombrex::win

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

}  // namespace ombrex::win32

namespace ombrex {
DialogFontUnits DialogUnitsOfFont(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE sz{0, 0};
    GetTextExtentPoint32(dc, kLetters, 52, &sz);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    DialogFontUnits u;
    if (sz.cx > 0) u.letters = sz.cx;
    if (tm.tmHeight > 0) u.height = tm.tmHeight;
    return u;
}
}  // namespace ombrex

namespace ombrex::win32 {

LONG GetDialogBaseUnits() {
    SIZE s = DialogUnitsOfFont(nullptr).BaseUnits();
    return MAKELONG(s.cx, s.cy);
}

BOOL MapDialogRect(HWND dialog, RECT* rc) {
    DialogInfo* d = DialogOf(dialog);
    if (!d || !rc) return FALSE;
    *rc = ToPixels(d->baseUnits, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top);
    return TRUE;
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const void* tmplPtr, HWND owner, DLGPROC proc,
                               LPARAM param) {
    const auto* tmpl = static_cast<const DialogTemplate*>(tmplPtr);
    if (!tmpl) return nullptr;
    bool owned = false;
    HFONT font = TemplateFont(*tmpl, &owned);
    const DialogFontUnits base = DialogUnitsOfFont(font);
    DWORD style = tmpl->style & ~WS_VISIBLE;
    if (style & DS_CONTROL) {
        style = (style & ~(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
    }
    const bool child = (style & WS_CHILD) != 0;
    DWORD exStyle = tmpl->exStyle | ((style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0);
    if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    RECT rc = ToPixels(base, tmpl->x, tmpl->y, tmpl->cx, tmpl->cy);
    RECT frame{0, 0, rc.right - rc.left, rc.bottom - rc.top};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int cx = frame.right - frame.left, cy = frame.bottom - frame.top;
    int x = rc.left, y = rc.top;
    if (!child) {
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        if (owner && IsWindow(owner)) {
            GetWindowRect(GetAncestor(owner, GA_ROOT), &area);
            POINT o{0, 0};
            ClientToScreen(GetAncestor(owner, GA_ROOT), &o);
            x += o.x;
            y += o.y;
        }
        if ((style & DS_CENTER) || (tmpl->x == 0 && tmpl->y == 0)) {
            x = area.left + (area.right - area.left - cx) / 2;
            y = area.top + (area.bottom - area.top - cy) / 2;
        }
        SIZE scr = Backend().ScreenSize();
        x = std::clamp(x, 0, std::max(0, static_cast<int>(scr.cx) - cx));
        y = std::clamp(y, 0, std::max(0, static_cast<int>(scr.cy) - cy));
    }
    HWND dlg = CreateWindowEx(exStyle, "#32770", tmpl->caption.c_str(), style, x, y, cx, cy, owner,
                              nullptr, instance, nullptr);
    if (!dlg) {
        if (owned) DeleteObject(font);
        return nullptr;
    }
    WindowObject* w = W(dlg);
    w->dialog = std::make_unique<DialogInfo>();
    DialogInfo* d = w->dialog.get();
    d->proc = proc;
    d->font = font;
    d->ownsFont = owned;
    d->baseUnits = base;
    w->font = font;
    SendMessage(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const DialogItemTemplate& it : tmpl->items) {
        if (!IsWindow(dlg)) return nullptr;
        RECT r = ToPixels(base, it.x, it.y, it.cx, it.cy);
        DWORD itemStyle = (it.style | WS_CHILD) & ~WS_POPUP;
        DWORD itemEx = it.exStyle | WS_EX_NOPARENTNOTIFY;
        if ((itemStyle & WS_BORDER) && strcasecmp(it.className.c_str(), "EDIT") == 0) {
            // Dialogs give bordered edits the sunken 3D edge of the classic look.
            itemStyle &= ~WS_BORDER;
            itemEx |= WS_EX_CLIENTEDGE;
        }
        HWND c = CreateWindowEx(
            itemEx, it.className.c_str(), it.text.c_str(), itemStyle, r.left, r.top,
            r.right - r.left, r.bottom - r.top, dlg,
            reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(static_cast<WORD>(it.id))),
            instance, nullptr);
        if (c) SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (c && strcasecmp(it.className.c_str(), "BUTTON") == 0 &&
            (it.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            if ((d = DialogOf(dlg))) d->defId = it.id;
        }
    }
    if (!IsWindow(dlg)) return nullptr;
    // A dialog opened from the keyboard shows its keyboard cues at once; one opened by the
    // mouse shows them once the keyboard is used in it. Child dialogs follow their parent.
    if (!child)
        SendMessage(dlg, WM_CHANGEUISTATE,
                    MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    if (!IsWindow(dlg)) return nullptr;
    HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    if (SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && IsWindow(dlg)) {
        first = GetNextDlgTabItem(dlg, nullptr, FALSE);
        if (first) {
            if (!child || GetFocus() == nullptr || IsChild(GetAncestor(dlg, GA_ROOT), GetFocus())) {
                SetFocus(first);
                if (SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                    SendMessage(first, EM_SETSEL, 0, -1);
            }
        }
        if ((d = DialogOf(dlg))) d->savedFocus = first;
    }
    if (!IsWindow(dlg)) return nullptr;
    if (tmpl->style & WS_VISIBLE) ShowWindow(dlg, SW_SHOW);
    return IsWindow(dlg) ? dlg : nullptr;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    auto t =
        LoadDialogTemplate(instance, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)));
    return t ? CreateDialogIndirectParam(instance, &*t, owner, proc, param) : nullptr;
}

}  // namespace ombrex::win32

namespace ombrex::win {

INT_PTR RunModalDialog(HWND dlg, HWND owner, bool (*preTranslate)(MSG*)) {
    DialogInfo* d = DialogOf(dlg);
    if (!d) return -1;
    d->modal = true;
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled) EnableWindow(owner, FALSE);
    // An owner that is itself owned (a popup, as the picker's palette) leaves the window the
    // user works in clickable: that top-level window is disabled too.
    HWND top = owner ? GetAncestor(owner, GA_ROOTOWNER) : nullptr;
    bool topWasEnabled = top && top != owner && top != dlg && IsWindowEnabled(top);
    if (topWasEnabled) EnableWindow(top, FALSE);
    if (owner) Backend().SetNativeModal(HandleToNumber(dlg), true);
    if (IsWindow(dlg) && !(DialogOf(dlg) && DialogOf(dlg)->ended)) ShowWindow(dlg, SW_SHOW);
    INT_PTR result = -1;
    MSG msg;
    for (;;) {
        d = DialogOf(dlg);
        if (!d) break;
        if (d->ended) {
            result = d->result;
            break;
        }
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            if (!Mgr().starved) PostQuitMessage(static_cast<int>(msg.wParam));
            Mgr().starved = false;
            break;
        }
        if (preTranslate && preTranslate(&msg)) continue;
        if (!IsDialogMessage(dlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    // The owner comes back before the dialog goes, so activation returns to it.
    if (topWasEnabled && IsWindow(top)) EnableWindow(top, TRUE);
    if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(dlg)) DestroyWindow(dlg);
    return result;
}

}  // namespace ombrex::win

namespace ombrex::win32 {

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const void* tmpl, HWND owner, DLGPROC proc,
                               LPARAM param) {
    HWND top = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    HWND dlg = CreateDialogIndirectParam(instance, tmpl, top, proc, param);
    if (!dlg) return -1;
    // Framework windows inside (popups with PreTranslateMessage) see their messages first.
    return RunModalDialog(dlg, top, FrameworkPreTranslate);
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
    if (!IS_INTRESOURCE(name)) return -1;
    auto t =
        LoadDialogTemplate(instance, static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)));
    return t ? DialogBoxIndirectParam(instance, &*t, owner, proc, param) : -1;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogInfo* d = DialogOf(dialog);
    if (!d) return FALSE;
    d->ended = true;
    d->result = result;
    if (!d->modal) ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

namespace {
// Focus goes back to the control that had it, or to the first tab stop with its text selected.
void RestoreDialogFocus(HWND hwnd, DialogInfo* d) {
    HWND f = d->savedFocus;
    if (f && IsWindow(f) && IsChild(hwnd, f) && IsWindowEnabled(f) && IsWindowVisible(f)) {
        SetFocus(f);
        return;
    }
    f = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    if (!f) {
        if (GetFocus() != hwnd && !IsChild(hwnd, GetFocus())) SetFocus(hwnd);
        return;
    }
    SetFocus(f);
    if (SendMessage(f, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(f, EM_SETSEL, 0, -1);
}

// What the dialog procedure's TRUE means: for these messages its result is the answer itself;
// for the others the answer is the one it left with SetWindowLong(DWLP_MSGRESULT).
bool ResultIsTheAnswer(UINT msg) {
    switch (msg) {
        case WM_INITDIALOG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_QUERYDRAGICON:
            return true;
        default:
            return false;
    }
}

LRESULT OnEraseBackground(HWND hwnd, WPARAM wp) {
    HDC hdc = reinterpret_cast<HDC>(wp);
    HBRUSH b = reinterpret_cast<HBRUSH>(
        SendMessage(hwnd, WM_CTLCOLORDLG, wp, static_cast<LPARAM>(HandleToNumber(hwnd))));
    if (!b || !base::Find(HandleToNumber(b))) b = GetSysColorBrush(COLOR_BTNFACE);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, b);
    return 1;
}

// Closing a dialog is pressing its Cancel button, unless that button is disabled.
LRESULT OnClose(HWND hwnd) {
    HWND cancel = GetDlgItem(hwnd, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) return 0;
    PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                static_cast<LPARAM>(HandleToNumber(cancel)));
    return 0;
}

void SaveFocus(HWND hwnd, DialogInfo* d) {
    HWND f = GetFocus();
    if (f && IsChild(hwnd, f)) d->savedFocus = f;
}

LRESULT OnActivate(HWND hwnd, DialogInfo* d, WPARAM wp) {
    if (LOWORD(wp) == WA_INACTIVE) {
        SaveFocus(hwnd, d);
    } else {
        RestoreDialogFocus(hwnd, d);
    }
    return 0;
}

LRESULT OnNextDlgCtl(HWND hwnd, WPARAM wp, LPARAM lp) {
    HWND next =
        LOWORD(lp) ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(hwnd, GetFocus(), wp != 0);
    if (next && IsWindow(next)) {
        SetFocus(next);
        if (SendMessage(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            SendMessage(next, EM_SETSEL, 0, -1);
    }
    return 0;
}

// The default button's look moves from the old default to the new one.
LRESULT OnSetDefId(HWND hwnd, DialogInfo* d, WPARAM wp) {
    HWND old = GetDlgItem(hwnd, d->defId);
    d->defId = static_cast<int>(wp);
    if (old && (SendMessage(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) {
        SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    HWND now = GetDlgItem(hwnd, d->defId);
    if (now && (SendMessage(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON)) {
        SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
    return TRUE;
}

}  // namespace

LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    DialogInfo* d = DialogOf(hwnd);
    if (!d) return DefWindowProc(hwnd, msg, wp, lp);
    if (d->proc) {
        d->msgResult = 0;
        INT_PTR r = d->proc(hwnd, msg, wp, lp);
        if (!(d = DialogOf(hwnd))) return r;
        if (r) return ResultIsTheAnswer(msg) ? r : d->msgResult;
    }
    switch (msg) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_ERASEBKGND:
            return OnEraseBackground(hwnd, wp);
        case WM_CLOSE:
            return OnClose(hwnd);
        case WM_ACTIVATE:
            return OnActivate(hwnd, d, wp);
        case WM_SETFOCUS:
            RestoreDialogFocus(hwnd, d);
            return 0;
        case WM_SHOWWINDOW:
            if (!wp) SaveFocus(hwnd, d);
            return DefWindowProc(hwnd, msg, wp, lp);
        case WM_NEXTDLGCTL:
            return OnNextDlgCtl(hwnd, wp, lp);
        case DM_GETDEFID:
            return MAKELONG(d->defId, DC_HASDEFID);
        case DM_SETDEFID:
            return OnSetDefId(hwnd, d, wp);
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(d->font);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace ombrex::win32

namespace ombrex::win {
LRESULT CALLBACK DialogClassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefDlgProc(h, m, w, l);
}
}  // namespace ombrex::win
