// SPDX-License-Identifier: MIT
// The accessibility seam: how the standard windows describe themselves, and the hooks that
// tell a bridge what changed.
#include <ombrex/platform/window/accessible.h>

#include <strings.h>

#include <algorithm>
#include <cstring>

#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

using namespace ombrex::win;

namespace {

AccessibleBridgeFactory g_factory = nullptr;
IAccessibleSink* g_sink = nullptr;
bool g_tried = false;

std::string ClassOf(HWND h) {
    char buf[64] = {};
    GetClassName(h, buf, sizeof buf);
    return buf;
}

bool IsClass(const std::string& cls, const char* name) {
    return strcasecmp(cls.c_str(), name) == 0;
}

// The window's text through the layer's own call, so that it reads what the control shows; in
// UTF-8, as assistive technology takes it, whatever the window's encoding.
std::string TextOf(HWND h) {
    return GetWindowTextUtf8(h);
}

IAccessibleParts* PartsOf(HWND h) {
    WindowObject* w = W(h);
    if (!w || !w->created) return nullptr;
    return reinterpret_cast<IAccessibleParts*>(Call(h, WM_GETOBJECT, 0, 0));
}

// A control without a caption of its own is named by the static text before it.
std::string LabelBefore(WindowObject* w) {
    WindowObject* p = W(w->parent);
    if (!p) return {};
    // Controls shown and hidden together (the fields of one choice) keep their labels: only
    // siblings shown as the control is count.
    const DWORD shown = w->style & WS_VISIBLE;
    HWND before = nullptr;
    for (HWND c : p->children) {
        if (c == w->hwnd) break;
        if (W(c) && (W(c)->style & WS_VISIBLE) == shown) before = c;
    }
    if (!before || !IsClass(ClassOf(before), "Static")) return {};
    const DWORD type = W(before)->style & SS_TYPEMASK;
    if (type == SS_ICON || type == SS_BITMAP || (type >= SS_BLACKRECT && type <= SS_ETCHEDFRAME))
        return {};
    // A label that draws its text itself says what it shows.
    if (PartsOf(before)) return DescribeAccessible(before).name;
    return SpokenCaption(TextOf(before));
}

void DescribeButton(WindowObject* w, AccInfo& info) {
    const DWORD type = w->style & BS_TYPEMASK;
    const bool checked = Call(w->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    switch (type) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            info.role = AccRole::CheckBox;
            info.actions = {"toggle"};
            info.states |= kAccCheckable | (checked ? kAccChecked : 0);
            break;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            info.role = AccRole::RadioButton;
            info.actions = {"press"};
            info.states |= kAccCheckable | (checked ? kAccChecked : 0);
            break;
        case BS_GROUPBOX:
            info.role = AccRole::Panel;
            break;
        default:
            info.role = AccRole::PushButton;
            info.actions = {"press"};
            if (type == BS_DEFPUSHBUTTON) info.states |= kAccDefault;
    }
    info.name = SpokenCaption(TextOf(w->hwnd));
}

void DescribeStandard(WindowObject* w, const std::string& cls, AccInfo& info) {
    const bool top = IsTopLevel(w);
    if (IsClass(cls, "Button")) {
        DescribeButton(w, info);
    } else if (IsClass(cls, "Static")) {
        const DWORD type = w->style & SS_TYPEMASK;
        info.role = type == SS_ICON || type == SS_BITMAP ? AccRole::Image : AccRole::Label;
        info.name = SpokenCaption(TextOf(w->hwnd));
    } else if (IsClass(cls, "Edit")) {
        info.role = AccRole::Entry;
        info.name = LabelBefore(w);
        if (!(w->style & ES_READONLY)) info.states |= kAccEditable;
        if (w->style & ES_MULTILINE) info.states |= kAccMultiLine;
    } else if (IsClass(cls, "ComboBox")) {
        info.role = AccRole::ComboBox;
        info.name = LabelBefore(w);
        info.description = TextOf(w->hwnd);
        info.actions = {"open"};
    } else if (IsClass(cls, "ComboLBox")) {
        info.role = AccRole::List;
    } else if (IsClass(cls, "ScrollBar")) {
        info.role = AccRole::ScrollBar;
        info.name = LabelBefore(w);
    } else if (IsClass(cls, TOOLTIPS_CLASS)) {
        info.role = AccRole::ToolTip;
        info.name = TextOf(w->hwnd);
    } else if (IsClass(cls, "#32768")) {
        info.role = AccRole::Menu;
    } else if (w->dialog || IsClass(cls, "#32770")) {
        info.role = top ? AccRole::Dialog : AccRole::Panel;
        info.name = SpokenCaption(TextOf(w->hwnd));
        if (w->dialog && w->dialog->modal) info.states |= kAccModal;
    } else {
        info.role = top && (w->style & WS_CAPTION) ? AccRole::Frame : AccRole::Panel;
        info.name = SpokenCaption(TextOf(w->hwnd));
    }
}

// What the user reaches with Tab or a click can take the focus.
bool TakesFocus(WindowObject* w, const AccInfo& info) {
    switch (info.role) {
        case AccRole::PushButton:
        case AccRole::CheckBox:
        case AccRole::RadioButton:
        case AccRole::ComboBox:
        case AccRole::Entry:
        case AccRole::PageTabList:
            return true;
        default:
            return (w->style & WS_TABSTOP) != 0;
    }
}

// A list's item (a combo box's choices) by the layer's own calls.
std::string ComboItemText(HWND h, int i) {
    const LRESULT n = Call(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (n <= 0) return {};
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    Call(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
    s.resize(std::strlen(s.c_str()));
    return GetWindowTextEncoding(h) == CP_UTF8 ? SanitiseUtf8(s) : Cp1252ToUtf8(s);
}


}  // namespace

void RegisterAccessibleBridge(AccessibleBridgeFactory factory) {
    g_factory = factory;
}

void NotifyAccessible(AccEvent event, HWND hwnd, int part) {
    if (!g_sink) {
        // The bridge starts with the first window, when the program has a desktop to show it on.
        if (g_tried || !g_factory || event != AccEvent::Created) return;
        g_tried = true;
        g_sink = g_factory();
        if (!g_sink) return;
    }
    g_sink->OnAccessibleEvent(event, hwnd, part);
}

bool AccessibleActive() {
    return g_sink != nullptr;
}

void AccessiblePump() {
    if (g_sink) g_sink->Pump();
}

void WakeAccessible() {
    Backend().Wake();
}

std::vector<HWND> AccessibleChildren(HWND parent) {
    std::vector<HWND> out;
    if (!parent) {
        for (HWND t : Mgr().topLevels) {
            WindowObject* w = W(t);
            if (w && w->created && !w->destroying && t != Mgr().desktop) out.push_back(t);
        }
        return out;
    }
    if (WindowObject* w = W(parent)) {
        for (HWND c : w->children)
            if (W(c) && W(c)->created && !W(c)->destroying) out.push_back(c);
    }
    return out;
}

std::string SpokenCaption(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\t') break;
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += s[i];
    }
    return out;
}

HWND AccessibleParent(HWND hwnd) {
    WindowObject* w = W(hwnd);
    return w ? w->parent : nullptr;
}

AccInfo DescribeAccessible(HWND hwnd, int part) {
    AccInfo info;
    WindowObject* w = W(hwnd);
    if (!w) return info;
    const std::string cls = ClassOf(hwnd);
    if (part > 0) {
        if (IsClass(cls, "ComboBox")) {
            info.role = AccRole::ListItem;
            info.name = ComboItemText(hwnd, part - 1);
            info.screen = ScreenRect(w);
            info.actions = {"select"};
            info.states = kAccSelectable | (IsEnabledChain(w) ? kAccEnabled : 0);
            if (Call(hwnd, CB_GETCURSEL, 0, 0) == part - 1) info.states |= kAccSelected;
            return info;
        }
        if (IAccessibleParts* p = PartsOf(hwnd)) return p->DescribePart(part);
        return info;
    }
    DescribeStandard(w, cls, info);
    info.screen = ScreenRect(w);
    if (IsEnabledChain(w)) info.states |= kAccEnabled;
    if (w->style & WS_VISIBLE) info.states |= kAccVisible;
    if (IsShown(w)) info.states |= kAccShowing;
    if (IsTopLevel(w) && Mgr().active == hwnd) info.states |= kAccActive;
    if ((info.states & kAccEnabled) && TakesFocus(w, info)) info.states |= kAccFocusable;
    if (Mgr().focus == hwnd) info.states |= kAccFocused;
    // A control that shows no caption of its own (an owner-drawn button, a pane the user
    // works in, but not a panel that holds controls) goes by its label.
    if (info.name.empty() && w->parent && info.role != AccRole::Label &&
        info.role != AccRole::Image &&
        (info.role != AccRole::Panel ||
         ((info.states & kAccFocusable) && !w->dialog && w->children.empty())))
        info.name = LabelBefore(w);
    if (IAccessibleParts* p = PartsOf(hwnd)) p->Describe(info);
    return info;
}

int AccessiblePartCount(HWND hwnd) {
    if (!W(hwnd)) return 0;
    const std::string cls = ClassOf(hwnd);
    if (IsClass(cls, "ComboBox"))
        return std::max(0, static_cast<int>(Call(hwnd, CB_GETCOUNT, 0, 0)));
    IAccessibleParts* p = PartsOf(hwnd);
    return p ? p->PartCount() : 0;
}

int AccessiblePartParent(HWND hwnd, int part) {
    IAccessibleParts* p = part > 0 ? PartsOf(hwnd) : nullptr;
    return p ? p->PartParent(part) : 0;
}

bool DoAccessibleAction(HWND hwnd, int part, int action) {
    WindowObject* w = W(hwnd);
    if (!w || action != 0 || !IsEnabledChain(w)) return false;
    const std::string cls = ClassOf(hwnd);
    if (part == 0) {
        if (IsClass(cls, "Button")) {
            // Posted: the caller is the bus, and the click may open a modal dialog.
            PostMessage(hwnd, BM_CLICK, 0, 0);
            return true;
        }
        if (IsClass(cls, "ComboBox")) {
            PostMessage(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
            return true;
        }
    } else if (IsClass(cls, "ComboBox")) {
        // What choosing the item in the list does.
        if (Call(hwnd, CB_SETCURSEL, static_cast<WPARAM>(part - 1), 0) != part - 1) return false;
        NotifyParent(hwnd, CBN_SELCHANGE);
        return true;
    }
    IAccessibleParts* p = PartsOf(hwnd);
    return p && p->DoAction(part, action);
}

bool GetAccessibleText(HWND hwnd, AccText& out) {
    WindowObject* w = W(hwnd);
    if (!w) return false;
    if (IAccessibleParts* p = PartsOf(hwnd); p && p->GetText(out)) return true;
    const std::string cls = ClassOf(hwnd);
    if (IsClass(cls, "Edit") || IsClass(cls, "Static")) {
        out.text = IsClass(cls, "Static") ? SpokenCaption(TextOf(hwnd)) : TextOf(hwnd);
        return true;
    }
    return false;
}

}  // namespace ombrex::win32
