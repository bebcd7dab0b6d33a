// SPDX-License-Identifier: MIT
// The button control: push buttons (default and not), check boxes, radio buttons, group boxes
// and owner-drawn buttons, by mouse and keyboard.
#include <ombrex/platform/window/internal/controls.h>
#include <ombrex/win32.h>

namespace ombrex::win {

namespace {

struct ButtonState : ControlData {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focus = false;
    bool tracking = false;  // the left button went down on it and the capture is held
    bool spaceDown = false;
};

DWORD TypeOf(const WindowObject* w) {
    return w->style & BS_TYPEMASK;
}
bool IsPush(DWORD t) {
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_USERBUTTON || t == BS_PUSHBOX;
}
bool IsCheck(DWORD t) {
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}
bool IsRadio(DWORD t) {
    return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}

void SetPushed(HWND hwnd, ButtonState* s, bool pushed) {
    if (s->pushed == pushed) return;
    s->pushed = pushed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

// The radio buttons of hwnd's group: from the last WS_GROUP sibling at or before it to the next.
std::vector<HWND> RadioGroup(HWND hwnd) {
    std::vector<HWND> out;
    WindowObject* w = W(hwnd);
    WindowObject* p = w ? W(w->parent) : nullptr;
    if (!p) return out;
    const auto& kids = p->children;
    auto at = std::find(kids.begin(), kids.end(), hwnd);
    if (at == kids.end()) return out;
    auto first = at;
    while (first != kids.begin() && !(W(*first)->style & WS_GROUP)) --first;
    for (auto it = first; it != kids.end(); ++it) {
        WindowObject* c = W(*it);
        if (it != first && (c->style & WS_GROUP)) break;
        char cls[16];
        if (GetClassName(*it, cls, sizeof cls) && IsRadio(TypeOf(c)) && c->cls &&
            c->cls->proc == ButtonProc) {
            out.push_back(*it);
        }
    }
    return out;
}

void SetCheck(HWND hwnd, UINT check) {
    ButtonState* s = StateOf<ButtonState>(hwnd);
    WindowObject* w = W(hwnd);
    if (!s || !w) return;
    DWORD t = TypeOf(w);
    if (!IsCheck(t) && !IsRadio(t)) return;
    if (check > BST_INDETERMINATE ||
        (check == BST_INDETERMINATE && t != BS_3STATE && t != BS_AUTO3STATE)) {
        check = check ? BST_CHECKED : BST_UNCHECKED;
    }
    // The checked button of an automatic radio group is the group's tab stop.
    if (t == BS_AUTORADIOBUTTON && check == BST_CHECKED) {
        for (HWND r : RadioGroup(hwnd)) {
            if (WindowObject* rw = W(r))
                rw->style = r == hwnd ? (rw->style | WS_TABSTOP) : (rw->style & ~WS_TABSTOP);
        }
    }
    if (s->check != check) {
        s->check = check;
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyAccessible(AccEvent::StateChanged, hwnd);
    }
}

void Click(HWND hwnd) {
    WindowObject* w = W(hwnd);
    ButtonState* s = StateOf<ButtonState>(hwnd);
    if (!w || !s) return;
    switch (TypeOf(w)) {
        case BS_AUTOCHECKBOX:
            SetCheck(hwnd, s->check ? BST_UNCHECKED : BST_CHECKED);
            break;
        case BS_AUTO3STATE:
            SetCheck(hwnd, (s->check + 1) % 3);
            break;
        case BS_AUTORADIOBUTTON:
            for (HWND r : RadioGroup(hwnd)) {
                if (r != hwnd && (W(r)->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                    SetCheck(r, BST_UNCHECKED);
            }
            SetCheck(hwnd, BST_CHECKED);
            break;
        default:
            break;
    }
    NotifyParent(hwnd, BN_CLICKED);
}

// A push button shows the default frame when it is the dialog's default and the focus is on no
// other push button, or when it has the focus itself.
bool ShowsDefault(const WindowObject* w, const ButtonState* s) {
    DWORD t = TypeOf(w);
    if (!IsPush(t)) return false;
    if (s->focus) return true;
    if (t != BS_DEFPUSHBUTTON) return false;
    HWND f = GetFocus();
    WindowObject* fw = W(f);
    if (fw && fw != w && fw->parent == w->parent && fw->cls && fw->cls->proc == ButtonProc &&
        IsPush(TypeOf(fw))) {
        return false;
    }
    return true;
}

void PaintPush(HWND hwnd, HDC hdc, WindowObject* w, ButtonState* s, RECT rc) {
    HBRUSH bg = ControlColour(hwnd, hdc, WM_CTLCOLORBTN);
    FillRect(hdc, &rc, bg ? bg : GetSysColorBrush(COLOR_BTNFACE));
    const bool def = ShowsDefault(w, s);
    if (def) {
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&rc, -1, -1);
    }
    RECT face = rc;
    if (s->pushed || (s->check & BST_CHECKED && (w->style & BS_PUSHLIKE))) {
        if (def || !(w->style & BS_PUSHLIKE)) {
            FrameRect(hdc, &face, GetSysColorBrush(COLOR_BTNSHADOW));
            InflateRect(&face, -1, -1);
            FillRect(hdc, &face, GetSysColorBrush(COLOR_BTNFACE));
        } else {
            DrawEdge(hdc, &face, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST);
        }
    } else {
        DrawEdge(hdc, &face, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE | BF_ADJUST);
    }
    RECT text = rc;
    InflateRect(&text, -2, -2);
    if (s->pushed) OffsetRect(&text, 1, 1);
    HGDIOBJ old = SelectObject(hdc, FontOf(hwnd));
    UINT fmt = DT_CENTER | DT_VCENTER | ((w->style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
    DrawControlText(hdc, w->text, text, fmt, IsWindowEnabled(hwnd), GetSysColor(COLOR_BTNTEXT));
    SelectObject(hdc, old);
    if (s->focus) {
        RECT f = rc;
        InflateRect(&f, -3, -3);
        DrawFocusRect(hdc, &f);
    }
}

void PaintCheckOrRadio(HWND hwnd, HDC hdc, WindowObject* w, ButtonState* s, RECT rc) {
    HBRUSH bg = ControlColour(hwnd, hdc, WM_CTLCOLORSTATIC);
    COLORREF fg = GetTextColor(hdc);
    FillRect(hdc, &rc, bg);
    const int box = GetSystemMetrics(SM_CXMENUCHECK);  // grows with the screen's resolution
    const bool leftText = (w->style & BS_LEFTTEXT) != 0;
    RECT b{leftText ? rc.right - box : rc.left, rc.top + (rc.bottom - rc.top - box) / 2, 0, 0};
    b.right = b.left + box;
    b.bottom = b.top + box;
    UINT state = IsRadio(TypeOf(w)) ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (s->check) state |= DFCS_CHECKED;
    if (s->pushed) state |= DFCS_PUSHED;
    const bool enabled = IsWindowEnabled(hwnd);
    if (!enabled) state |= DFCS_INACTIVE;
    DrawFrameControl(hdc, &b, DFC_BUTTON, state);
    if (s->check == BST_INDETERMINATE) {
        // Indeterminate: a grey tick.
        RECT in = b;
        InflateRect(&in, -2, -2);
        FillRect(hdc, &in, GetSysColorBrush(COLOR_BTNFACE));
        DrawFrameControl(hdc, &b, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
    }
    RECT text = rc;
    if (leftText) {
        text.right = b.left - 4;
    } else {
        text.left = b.right + 4;
    }
    HGDIOBJ old = SelectObject(hdc, FontOf(hwnd));
    UINT fmt = DT_VCENTER | ((w->style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE);
    DrawControlText(hdc, w->text, text, fmt, enabled, fg);
    if (s->focus && !w->text.empty()) {
        RECT calc = text;
        DrawText(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &calc, fmt | DT_CALCRECT);
        int h = calc.bottom - calc.top;
        RECT f{text.left - 1, text.top + (text.bottom - text.top - h) / 2 - 1, calc.right + 1, 0};
        f.bottom = f.top + h + 2;
        IntersectRect(&f, &f, &rc);
        DrawFocusRect(hdc, &f);
    }
    SelectObject(hdc, old);
}

void PaintGroup(HWND hwnd, HDC hdc, WindowObject* w, RECT rc) {
    HBRUSH bg = ControlColour(hwnd, hdc, WM_CTLCOLORSTATIC);
    COLORREF fg = GetTextColor(hdc);
    HGDIOBJ old = SelectObject(hdc, FontOf(hwnd));
    int th = FontHeight(FontOf(hwnd));
    RECT frame = rc;
    frame.top += th / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    if (!w->text.empty()) {
        RECT calc{0, 0, 0, 0};
        DrawText(hdc, w->text.c_str(), static_cast<int>(w->text.size()), &calc,
                 DT_SINGLELINE | DT_CALCRECT);
        RECT text{rc.left + 8, rc.top, rc.left + 8 + (calc.right - calc.left) + 4, rc.top + th};
        if (text.right > rc.right - 2) text.right = rc.right - 2;
        FillRect(hdc, &text, bg);
        text.left += 2;
        DrawControlText(hdc, w->text, text, DT_SINGLELINE | DT_LEFT | DT_TOP, IsWindowEnabled(hwnd),
                        fg);
    }
    SelectObject(hdc, old);
}

void Paint(HWND hwnd, HDC hdc) {
    WindowObject* w = W(hwnd);
    ButtonState* s = StateOf<ButtonState>(hwnd);
    if (!w || !s) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    DWORD t = TypeOf(w);
    if (t == BS_OWNERDRAW) {
        UINT state = 0;
        if (s->pushed) state |= ODS_SELECTED;
        if (s->focus) state |= ODS_FOCUS;
        if (!IsWindowEnabled(hwnd)) state |= ODS_DISABLED;
        DRAWITEMSTRUCT dis{
            ODT_BUTTON, static_cast<UINT>(w->id), 0, ODA_DRAWENTIRE, state, hwnd, hdc, rc, 0};
        if (w->parent)
            Call(w->parent, WM_DRAWITEM, static_cast<WPARAM>(w->id),
                 reinterpret_cast<LPARAM>(&dis));
        return;
    }
    if (t == BS_GROUPBOX) {
        PaintGroup(hwnd, hdc, w, rc);
    } else if (IsCheck(t) || IsRadio(t)) {
        if (w->style & BS_PUSHLIKE) {
            PaintPush(hwnd, hdc, w, s, rc);
        } else {
            PaintCheckOrRadio(hwnd, hdc, w, s, rc);
        }
    } else {
        PaintPush(hwnd, hdc, w, s, rc);
    }
}

void EndTracking(HWND hwnd, ButtonState* s) {
    s->tracking = false;
    SetPushed(hwnd, s, false);
}

// Each handler gets the message with the window, the control's state and its type resolved.
struct ButtonMsg {
    HWND hwnd;
    WindowObject* w;
    ButtonState* s;
    DWORD type;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

bool Inside(HWND hwnd, LPARAM lp) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return PtInRect(&rc, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
}

LRESULT OnGetDlgCode(const ButtonMsg& m) {
    const DWORD t = m.type;
    if (t == BS_GROUPBOX) return DLGC_STATIC;
    if (IsRadio(t)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (IsPush(t) || t == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
}

LRESULT OnPaint(const ButtonMsg& m) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m.hwnd, &ps);
    Paint(m.hwnd, hdc);
    EndPaint(m.hwnd, &ps);
    return 0;
}

LRESULT OnFocus(const ButtonMsg& m) {
    ButtonState* s = m.s;
    const bool gained = m.msg == WM_SETFOCUS;
    s->focus = gained;
    if (!gained) {
        s->spaceDown = false;
        if (s->tracking && GetCapture() == m.hwnd) ReleaseCapture();
        EndTracking(m.hwnd, s);
    }
    InvalidateRect(m.hwnd, nullptr, FALSE);
    // The default button's frame moves to the focused push button.
    if (m.w->parent) InvalidateRect(m.w->parent, nullptr, FALSE);
    if (m.w->style & BS_NOTIFY) NotifyParent(m.hwnd, gained ? BN_SETFOCUS : BN_KILLFOCUS);
    return 0;
}

// A press pushes the button and tracks the pointer until the release.
LRESULT OnButtonDown(const ButtonMsg& m) {
    const DWORD t = m.type;
    if (t == BS_GROUPBOX) return 0;
    if (m.msg == WM_LBUTTONDBLCLK && (t == BS_OWNERDRAW || IsRadio(t)) &&
        (m.w->style & BS_NOTIFY)) {
        NotifyParent(m.hwnd, BN_DOUBLECLICKED);
        return 0;
    }
    if (GetFocus() != m.hwnd) SetFocus(m.hwnd);
    if (!W(m.hwnd)) return 0;
    SetCapture(m.hwnd);
    m.s->tracking = true;
    SetPushed(m.hwnd, m.s, true);
    return 0;
}

// While tracking: pushed while the pointer is inside; a release inside clicks.
LRESULT OnTrack(const ButtonMsg& m) {
    ButtonState* s = m.s;
    if (!s->tracking) return 0;
    switch (m.msg) {
        case WM_MOUSEMOVE:
            SetPushed(m.hwnd, s, Inside(m.hwnd, m.lp));
            return 0;
        case WM_LBUTTONUP: {
            bool inside = Inside(m.hwnd, m.lp);
            ReleaseCapture();
            if (!(s = StateOf<ButtonState>(m.hwnd))) return 0;
            EndTracking(m.hwnd, s);
            if (inside) Click(m.hwnd);
            return 0;
        }
        default:  // WM_CAPTURECHANGED
            EndTracking(m.hwnd, s);
            return 0;
    }
}

// Space pushes the button while held and clicks at its release.
LRESULT OnSpace(const ButtonMsg& m) {
    ButtonState* s = m.s;
    if (m.wp != VK_SPACE) return 0;
    if (m.msg == WM_KEYDOWN && m.type != BS_GROUPBOX && !s->spaceDown) {
        s->spaceDown = true;
        SetPushed(m.hwnd, s, true);
    } else if (m.msg == WM_KEYUP && s->spaceDown) {
        s->spaceDown = false;
        SetPushed(m.hwnd, s, false);
        Click(m.hwnd);
    }
    return 0;
}

// The button messages: click, check and push state, the style.
LRESULT OnButtonMessage(const ButtonMsg& m) {
    ButtonState* s = m.s;
    switch (m.msg) {
        case BM_CLICK:
            if (IsWindowEnabled(m.hwnd) && m.type != BS_GROUPBOX) Click(m.hwnd);
            return 0;
        case BM_GETCHECK:
            return s->check;
        case BM_SETCHECK:
            SetCheck(m.hwnd, static_cast<UINT>(m.wp));
            return 0;
        case BM_GETSTATE:
            return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focus ? BST_FOCUS : 0);
        case BM_SETSTATE:
            SetPushed(m.hwnd, s, m.wp != 0);
            return 0;
        default:  // BM_SETSTYLE
            m.w->style = (m.w->style & ~BS_TYPEMASK) | (static_cast<DWORD>(m.wp) & BS_TYPEMASK);
            if (LOWORD(m.lp)) InvalidateRect(m.hwnd, nullptr, TRUE);
            return 0;
    }
}

LRESULT OnLookChanged(const ButtonMsg& m) {
    LRESULT r = DefWindowProc(m.hwnd, m.msg, m.wp, m.lp);
    if (m.msg == WM_ENABLE && !m.wp && m.s->tracking) EndTracking(m.hwnd, m.s);
    InvalidateRect(m.hwnd, nullptr, TRUE);
    return r;
}

LRESULT OnSetFont(const ButtonMsg& m) {
    m.w->font = reinterpret_cast<HFONT>(m.wp);
    if (LOWORD(m.lp)) InvalidateRect(m.hwnd, nullptr, TRUE);
    return 0;
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowObject* w = W(hwnd);
    if (!w) return 0;
    ButtonState* s = StateOf<ButtonState>(hwnd);
    const ButtonMsg m{hwnd, w, s, TypeOf(w), msg, wp, lp};
    switch (msg) {
        case WM_GETDLGCODE:
            return OnGetDlgCode(m);
        case WM_NCHITTEST: {
            LRESULT hit = DefWindowProc(hwnd, msg, wp, lp);
            return (m.type == BS_GROUPBOX && hit == HTCLIENT) ? HTTRANSPARENT : hit;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            return OnPaint(m);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return OnFocus(m);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            return OnButtonDown(m);
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            return OnTrack(m);
        case WM_KEYDOWN:
        case WM_KEYUP:
            return OnSpace(m);
        case WM_CHAR:
            return 0;
        case BM_CLICK:
        case BM_GETCHECK:
        case BM_SETCHECK:
        case BM_GETSTATE:
        case BM_SETSTATE:
        case BM_SETSTYLE:
            return OnButtonMessage(m);
        case WM_SETTEXT:
        case WM_ENABLE:
            return OnLookChanged(m);
        case WM_SETFONT:
            return OnSetFont(m);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace ombrex::win
