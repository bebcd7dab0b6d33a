// SPDX-License-Identifier: MIT
#include <ombrex/platform/a11y/internal/objects.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/handles.h>
#include <ombrex/win32.h>

namespace ombrex::a11y {

using namespace ombrex::win32;

namespace {

std::vector<std::pair<Ref, int>> g_actions;

bool ValidUtf8(const std::string& s) {
    return dbus_validate_utf8(s.c_str(), nullptr) && s.find('\0') == std::string::npos;
}

struct RoleRow {
    AccRole role;
    std::uint32_t number;
    const char* name;
};
// The bus's role numbers and names.
constexpr RoleRow kRoles[] = {
    {AccRole::Unknown, 67, "unknown"},
    {AccRole::Frame, 23, "frame"},
    {AccRole::Dialog, 16, "dialog"},
    {AccRole::Panel, 39, "panel"},
    {AccRole::PushButton, 43, "push button"},
    {AccRole::CheckBox, 7, "check box"},
    {AccRole::RadioButton, 44, "radio button"},
    {AccRole::ComboBox, 11, "combo box"},
    {AccRole::Entry, 79, "entry"},
    {AccRole::PageTabList, 38, "page tab list"},
    {AccRole::PageTab, 37, "page tab"},
    {AccRole::Label, 29, "label"},
    {AccRole::Image, 27, "image"},
    {AccRole::ScrollBar, 48, "scroll bar"},
    {AccRole::Menu, 33, "menu"},
    {AccRole::MenuItem, 35, "menu item"},
    {AccRole::ToolTip, 64, "tool tip"},
    {AccRole::Link, 88, "link"},
    {AccRole::Table, 55, "table"},
    {AccRole::TableCell, 56, "table cell"},
    {AccRole::List, 31, "list"},
    {AccRole::ListItem, 32, "list item"},
};

struct StateRow {
    std::uint32_t bit;
    int number;
    const char* name;
};
constexpr StateRow kStates[] = {
    {kAccEnabled, 8, "enabled"},      {kAccFocused, 12, "focused"},
    {kAccFocusable, 11, "focusable"}, {kAccChecked, 4, "checked"},
    {kAccSelected, 23, "selected"},   {kAccSelectable, 22, "selectable"},
    {kAccVisible, 30, "visible"},     {kAccShowing, 25, "showing"},
    {kAccModal, 16, "modal"},         {kAccActive, 1, "active"},
    {kAccEditable, 7, "editable"},    {kAccMultiLine, 17, "multi-line"},
    {kAccCheckable, 41, "checkable"}, {kAccDefault, 39, "is-default"},
};
constexpr int kStateSensitive = 24;
constexpr int kStateSingleLine = 26;

std::string Slice(const std::string& s, int start, int end) {
    const int count = CharCount(s);
    if (end < 0 || end > count) end = count;
    start = std::clamp(start, 0, end);
    std::size_t b = 0, e = 0;
    int n = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == start) b = i;
            if (n == end) {
                e = i;
                break;
            }
            ++n;
        }
    }
    return s.substr(b, e - b);
}

void AppendString(DBusMessageIter* it, const std::string& s) {
    const std::string t = BusText(s);
    const char* p = t.c_str();
    dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &p);
}

void AppendInt(DBusMessageIter* it, int v) {
    dbus_int32_t x = v;
    dbus_message_iter_append_basic(it, DBUS_TYPE_INT32, &x);
}

void AppendRaw(DBusMessageIter* it, const std::string& name, const char* path) {
    DBusMessageIter s;
    dbus_message_iter_open_container(it, DBUS_TYPE_STRUCT, nullptr, &s);
    const char* n = name.c_str();
    dbus_message_iter_append_basic(&s, DBUS_TYPE_STRING, &n);
    dbus_message_iter_append_basic(&s, DBUS_TYPE_OBJECT_PATH, &path);
    dbus_message_iter_close_container(it, &s);
}

void AppendDict(DBusMessageIter* it, const std::vector<std::pair<std::string, std::string>>& kv) {
    DBusMessageIter a;
    dbus_message_iter_open_container(it, DBUS_TYPE_ARRAY, "{ss}", &a);
    for (const auto& [k, v] : kv) {
        DBusMessageIter e;
        dbus_message_iter_open_container(&a, DBUS_TYPE_DICT_ENTRY, nullptr, &e);
        AppendString(&e, k);
        AppendString(&e, v);
        dbus_message_iter_close_container(&a, &e);
    }
    dbus_message_iter_close_container(it, &a);
}

bool Implements(const Ref& r, const char* iface) {
    for (const char* i : InterfacesOf(r))
        if (std::strcmp(i, iface) == 0) return true;
    return false;
}

AccText TextOf(const Ref& r) {
    AccText t;
    if (!r.app && r.part == 0) GetAccessibleText(r.hwnd, t);
    t.text = BusText(t.text);
    return t;
}

// The link of a window's text that a part stands for.
const AccLink* LinkOfPart(const AccText& t, int part) {
    for (const AccLink& l : t.links)
        if (l.part == part) return &l;
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> RunAttributes(const AccTextRun& run) {
    char colour[32];
    std::snprintf(colour, sizeof colour, "%u,%u,%u", GetRValue(run.colour), GetGValue(run.colour),
                  GetBValue(run.colour));
    std::vector<std::pair<std::string, std::string>> kv = {
        {"weight", run.bold ? "700" : "400"},
        {"style", run.italic ? "italic" : "normal"},
        {"fg-color", colour},
    };
    if (run.underline) kv.push_back({"underline", "single"});
    if (!run.face.empty()) kv.push_back({"family-name", run.face});
    // Points at the layer's 96 pixels per inch.
    if (run.pixels > 0) kv.push_back({"size", std::to_string((run.pixels * 72 + 48) / 96)});
    return kv;
}

RECT Extents(const Ref& r, dbus_uint32_t coordType) {
    RECT rc = InfoOf(r).screen;
    if (coordType == 1 && !r.app) {
        // Relative to the top-level window.
        HWND top = r.hwnd;
        while (HWND p = AccessibleParent(top)) top = p;
        const RECT t = DescribeAccessible(top).screen;
        OffsetRect(&rc, -t.left, -t.top);
    }
    return rc;
}

// A reply for a call whose arguments did not read.
DBusMessage* BadArgs(DBusMessage* call) {
    return dbus_message_new_error(call, DBUS_ERROR_INVALID_ARGS, "bad arguments");
}

DBusMessage* AnswerAccessible(DBusMessage* call, const char* m, const Ref& r,
                              const std::string& bus, const Ref& desktop,
                              const std::string& desktopName) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    const std::vector<Ref> kids = ChildrenOf(r);
    if (!std::strcmp(m, "GetChildAtIndex")) {
        dbus_int32_t i = 0;
        if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &i, DBUS_TYPE_INVALID))
            return dbus_message_unref(reply), BadArgs(call);
        if (i >= 0 && i < static_cast<int>(kids.size()))
            AppendRef(&it, bus, kids[static_cast<std::size_t>(i)]);
        else
            AppendRaw(&it, "", kNullPath);
    } else if (!std::strcmp(m, "GetChildren")) {
        DBusMessageIter a;
        dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "(so)", &a);
        for (const Ref& k : kids) AppendRef(&a, bus, k);
        dbus_message_iter_close_container(&it, &a);
    } else if (!std::strcmp(m, "GetIndexInParent")) {
        int index = -1;
        if (r.app) {
            index = 0;
        } else {
            const std::vector<Ref> sibs = ChildrenOf(ParentOf(r));
            for (std::size_t i = 0; i < sibs.size(); ++i)
                if (sibs[i] == r) index = static_cast<int>(i);
        }
        AppendInt(&it, index);
    } else if (!std::strcmp(m, "GetRelationSet")) {
        DBusMessageIter a;
        dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "(ua(so))", &a);
        dbus_message_iter_close_container(&it, &a);
    } else if (!std::strcmp(m, "GetRole")) {
        dbus_uint32_t role = r.app ? 75 : RoleNumber(InfoOf(r).role);
        dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &role);
    } else if (!std::strcmp(m, "GetRoleName") || !std::strcmp(m, "GetLocalizedRoleName")) {
        AppendString(&it, r.app ? "application" : RoleName(InfoOf(r).role));
    } else if (!std::strcmp(m, "GetState")) {
        std::uint32_t words[2] = {0, 0};
        if (!r.app) {
            const AccInfo info = InfoOf(r);
            StateWords(info.states, words);
            if (info.role == AccRole::Entry && !(info.states & kAccMultiLine))
                words[0] |= 1u << kStateSingleLine;
        }
        DBusMessageIter a;
        dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "u", &a);
        for (dbus_uint32_t w : words) dbus_message_iter_append_basic(&a, DBUS_TYPE_UINT32, &w);
        dbus_message_iter_close_container(&it, &a);
    } else if (!std::strcmp(m, "GetAttributes")) {
        AppendDict(&it, {{"toolkit", "Ombrex"}});
    } else if (!std::strcmp(m, "GetApplication")) {
        AppendRef(&it, bus, Ref{nullptr, 0, true});
    } else if (!std::strcmp(m, "GetInterfaces")) {
        DBusMessageIter a;
        dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "s", &a);
        for (const char* i : InterfacesOf(r))
            dbus_message_iter_append_basic(&a, DBUS_TYPE_STRING, &i);
        dbus_message_iter_close_container(&it, &a);
    } else {
        dbus_message_unref(reply);
        return nullptr;
    }
    (void)desktop, (void)desktopName;
    return reply;
}

DBusMessage* AnswerComponent(DBusMessage* call, const char* m, const Ref& r,
                             const std::string& bus) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    dbus_int32_t x = 0, y = 0;
    dbus_uint32_t coord = 0;
    if (!std::strcmp(m, "GetExtents") || !std::strcmp(m, "GetPosition") ||
        !std::strcmp(m, "GetSize")) {
        dbus_message_get_args(call, nullptr, DBUS_TYPE_UINT32, &coord, DBUS_TYPE_INVALID);
        const RECT rc = Extents(r, coord);
        DBusMessageIter s;
        dbus_message_iter_open_container(&it, DBUS_TYPE_STRUCT, nullptr, &s);
        if (std::strcmp(m, "GetSize")) AppendInt(&s, rc.left), AppendInt(&s, rc.top);
        if (std::strcmp(m, "GetPosition"))
            AppendInt(&s, rc.right - rc.left), AppendInt(&s, rc.bottom - rc.top);
        dbus_message_iter_close_container(&it, &s);
    } else if (!std::strcmp(m, "Contains") || !std::strcmp(m, "GetAccessibleAtPoint")) {
        if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y,
                                   DBUS_TYPE_UINT32, &coord, DBUS_TYPE_INVALID))
            return dbus_message_unref(reply), BadArgs(call);
        const POINT pt{x, y};
        if (!std::strcmp(m, "Contains")) {
            const RECT rc = Extents(r, coord);
            dbus_bool_t in = PtInRect(&rc, pt) ? TRUE : FALSE;
            dbus_message_iter_append_basic(&it, DBUS_TYPE_BOOLEAN, &in);
        } else {
            // The deepest showing child under the point.
            Ref hit{};
            bool found = false;
            for (Ref cur = r;;) {
                bool deeper = false;
                for (const Ref& k : ChildrenOf(cur)) {
                    const RECT rc = Extents(k, coord);
                    if ((InfoOf(k).states & kAccShowing) && PtInRect(&rc, pt)) {
                        hit = cur = k, found = deeper = true;
                        break;
                    }
                }
                if (!deeper) break;
            }
            if (found)
                AppendRef(&it, bus, hit);
            else
                AppendRaw(&it, "", kNullPath);
        }
    } else if (!std::strcmp(m, "GetLayer")) {
        dbus_uint32_t layer = !r.app && !AccessibleParent(r.hwnd) && r.part == 0 ? 7 : 3;
        dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &layer);
    } else if (!std::strcmp(m, "GetMDIZOrder")) {
        dbus_int16_t z = 0;
        dbus_message_iter_append_basic(&it, DBUS_TYPE_INT16, &z);
    } else if (!std::strcmp(m, "GrabFocus")) {
        dbus_bool_t ok = FALSE;
        if (!r.app && r.part == 0 && (InfoOf(r).states & kAccFocusable))
            ok = SetFocus(r.hwnd) != nullptr || GetFocus() == r.hwnd;
        dbus_message_iter_append_basic(&it, DBUS_TYPE_BOOLEAN, &ok);
    } else if (!std::strcmp(m, "GetAlpha")) {
        double a = 1.0;
        dbus_message_iter_append_basic(&it, DBUS_TYPE_DOUBLE, &a);
    } else {
        dbus_message_unref(reply);
        return nullptr;
    }
    return reply;
}

DBusMessage* AnswerAction(DBusMessage* call, const char* m, const Ref& r) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    const AccInfo info = InfoOf(r);
    dbus_int32_t i = 0;
    if (!std::strcmp(m, "GetActions")) {
        DBusMessageIter a;
        dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "(sss)", &a);
        for (const std::string& name : info.actions) {
            DBusMessageIter s;
            dbus_message_iter_open_container(&a, DBUS_TYPE_STRUCT, nullptr, &s);
            AppendString(&s, name);
            AppendString(&s, name);
            AppendString(&s, "");
            dbus_message_iter_close_container(&a, &s);
        }
        dbus_message_iter_close_container(&it, &a);
        return reply;
    }
    if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &i, DBUS_TYPE_INVALID))
        return dbus_message_unref(reply), BadArgs(call);
    const bool valid = i >= 0 && i < static_cast<int>(info.actions.size());
    if (!std::strcmp(m, "GetName") || !std::strcmp(m, "GetLocalizedName") ||
        !std::strcmp(m, "GetDescription")) {
        AppendString(&it, valid ? info.actions[static_cast<std::size_t>(i)] : "");
    } else if (!std::strcmp(m, "GetKeyBinding")) {
        AppendString(&it, "");
    } else if (!std::strcmp(m, "DoAction")) {
        // What the action does may run a loop of its own (a dialog): it runs once this call
        // is answered, outside the bus's dispatch.
        dbus_bool_t ok = valid ? TRUE : FALSE;
        if (valid) g_actions.push_back({r, i});
        dbus_message_iter_append_basic(&it, DBUS_TYPE_BOOLEAN, &ok);
    } else {
        dbus_message_unref(reply);
        return nullptr;
    }
    return reply;
}

const AccTextRun* RunAt(const AccText& t, int offset) {
    for (const AccTextRun& run : t.runs)
        if (offset >= run.start && offset < run.end) return &run;
    return nullptr;
}

DBusMessage* AnswerText(DBusMessage* call, const char* m, const Ref& r) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    const AccText t = TextOf(r);
    const int count = CharCount(t.text);
    dbus_int32_t a = 0, b = 0;
    dbus_bool_t flag = FALSE;
    if (!std::strcmp(m, "GetText")) {
        if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_INT32, &b,
                                   DBUS_TYPE_INVALID))
            return dbus_message_unref(reply), BadArgs(call);
        AppendString(&it, Slice(t.text, a, b));
    } else if (!std::strcmp(m, "GetCharacterAtOffset")) {
        dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_INVALID);
        int ch = 0;
        if (a >= 0 && a < count) {
            const std::string one = Slice(t.text, a, a + 1);
            const auto* p = reinterpret_cast<const unsigned char*>(one.data());
            ch = one.size() == 1   ? p[0]
                 : one.size() == 2 ? ((p[0] & 0x1F) << 6) | (p[1] & 0x3F)
                 : one.size() == 3 ? ((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)
                                   : ((p[0] & 0x07) << 18) | ((p[1] & 0x3F) << 12) |
                                         ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
        }
        AppendInt(&it, ch);
    } else if (!std::strcmp(m, "GetAttributeRun") || !std::strcmp(m, "GetAttributes")) {
        dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_BOOLEAN, &flag,
                              DBUS_TYPE_INVALID);
        const AccTextRun* run = RunAt(t, a);
        AppendDict(&it,
                   run ? RunAttributes(*run) : std::vector<std::pair<std::string, std::string>>{});
        AppendInt(&it, run ? run->start : std::clamp(a, 0, count));
        AppendInt(&it, run ? run->end : std::clamp(a, 0, count));
    } else if (!std::strcmp(m, "GetDefaultAttributes") ||
               !std::strcmp(m, "GetDefaultAttributeSet")) {
        AppendDict(&it, t.runs.empty() ? std::vector<std::pair<std::string, std::string>>{}
                                       : RunAttributes(t.runs.front()));
    } else if (!std::strcmp(m, "GetNSelections")) {
        AppendInt(&it, 0);
    } else if (!std::strcmp(m, "GetStringAtOffset") || !std::strcmp(m, "GetTextAtOffset")) {
        // The line (or the whole text) around the offset; finer units read as lines too.
        dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &a, DBUS_TYPE_INVALID);
        int start = 0, end = count, n = 0;
        for (std::size_t i = 0; i < t.text.size(); ++i) {
            if ((static_cast<unsigned char>(t.text[i]) & 0xC0) == 0x80) continue;
            if (t.text[i] == '\n') {
                if (n < a)
                    start = n + 1;
                else if (end == count)
                    end = n + 1;
            }
            ++n;
        }
        AppendString(&it, Slice(t.text, start, end));
        AppendInt(&it, start);
        AppendInt(&it, end);
    } else {
        dbus_message_unref(reply);
        return nullptr;
    }
    return reply;
}

DBusMessage* AnswerHypertext(DBusMessage* call, const char* m, const Ref& r,
                             const std::string& bus) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    const AccText t = TextOf(r);
    dbus_int32_t i = 0;
    if (!std::strcmp(m, "GetNLinks")) {
        AppendInt(&it, static_cast<int>(t.links.size()));
    } else if (!std::strcmp(m, "GetLink")) {
        dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &i, DBUS_TYPE_INVALID);
        if (i >= 0 && i < static_cast<int>(t.links.size()))
            AppendRef(&it, bus,
                      Ref{r.hwnd, t.links[static_cast<std::size_t>(i)].part, false, true});
        else
            AppendRaw(&it, "", kNullPath);
    } else if (!std::strcmp(m, "GetLinkIndex")) {
        dbus_message_get_args(call, nullptr, DBUS_TYPE_INT32, &i, DBUS_TYPE_INVALID);
        int index = -1;
        for (std::size_t k = 0; k < t.links.size(); ++k)
            if (i >= t.links[k].start && i < t.links[k].end) index = static_cast<int>(k);
        AppendInt(&it, index);
    } else {
        dbus_message_unref(reply);
        return nullptr;
    }
    return reply;
}

DBusMessage* AnswerHyperlink(DBusMessage* call, const char* m, const Ref& r,
                             const std::string& bus) {
    DBusMessage* reply = dbus_message_new_method_return(call);
    DBusMessageIter it;
    dbus_message_iter_init_append(reply, &it);
    const AccText t = TextOf(Ref{r.hwnd, 0, false});
    const AccLink* link = LinkOfPart(t, r.part);
    if (!std::strcmp(m, "GetObject")) {
        AppendRef(&it, bus, Ref{r.hwnd, r.part, false, false});
    } else if (!std::strcmp(m, "GetURI")) {
        AppendString(&it, link ? link->target : "");
    } else if (!std::strcmp(m, "IsValid")) {
        dbus_bool_t ok = link ? TRUE : FALSE;
        dbus_message_iter_append_basic(&it, DBUS_TYPE_BOOLEAN, &ok);
    } else {
        dbus_message_unref(reply);
        return nullptr;
    }
    return reply;
}

bool Property(DBusMessageIter* out, const Ref& r, const std::string& iface, const std::string& prop,
              const std::string& bus, const Ref& desktop, const std::string& desktopName) {
    DBusMessageIter v;
    auto open = [&](const char* sig) {
        dbus_message_iter_open_container(out, DBUS_TYPE_VARIANT, sig, &v);
    };
    auto close = [&] { dbus_message_iter_close_container(out, &v); };
    if (iface == "org.a11y.atspi.Accessible") {
        if (prop == "Name" || prop == "Description" || prop == "Locale" || prop == "AccessibleId" ||
            prop == "HelpText") {
            std::string s;
            if (prop == "Name")
                s = r.app ? std::string(program_invocation_short_name) : InfoOf(r).name;
            if (prop == "Description" && !r.app) s = InfoOf(r).description;
            if (prop == "Locale") s = "en_US";
            open("s"), AppendString(&v, s), close();
        } else if (prop == "Parent") {
            open("(so)");
            if (r.app)
                AppendRaw(&v, desktopName, PathOf(desktop).c_str());
            else
                AppendRef(&v, bus, ParentOf(r));
            close();
        } else if (prop == "ChildCount") {
            open("i"), AppendInt(&v, static_cast<int>(ChildrenOf(r).size())), close();
        } else {
            return false;
        }
    } else if (iface == "org.a11y.atspi.Application") {
        if (prop == "ToolkitName") {
            open("s"), AppendString(&v, "Ombrex"), close();
        } else if (prop == "Version") {
            open("s"), AppendString(&v, "1"), close();
        } else if (prop == "AtspiVersion") {
            open("s"), AppendString(&v, "2.1"), close();
        } else if (prop == "Id") {
            open("i"), AppendInt(&v, 0), close();
        } else {
            return false;
        }
    } else if (iface == "org.a11y.atspi.Action" && prop == "NActions") {
        open("i"), AppendInt(&v, static_cast<int>(InfoOf(r).actions.size())), close();
    } else if (iface == "org.a11y.atspi.Text" && prop == "CharacterCount") {
        open("i"), AppendInt(&v, CharCount(TextOf(r).text)), close();
    } else if (iface == "org.a11y.atspi.Text" && prop == "CaretOffset") {
        open("i"), AppendInt(&v, -1), close();
    } else if (iface == "org.a11y.atspi.Hyperlink") {
        const AccLink* link = nullptr;
        const AccText t = TextOf(Ref{r.hwnd, 0, false});
        link = LinkOfPart(t, r.part);
        if (prop == "NAnchors") {
            dbus_int16_t n = 1;
            open("n"), dbus_message_iter_append_basic(&v, DBUS_TYPE_INT16, &n), close();
        } else if (prop == "StartIndex" || prop == "EndIndex") {
            open("i"), AppendInt(&v, link ? (prop == "StartIndex" ? link->start : link->end) : -1),
                close();
        } else {
            return false;
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace

void RunActions() {
    std::vector<std::pair<Ref, int>> todo;
    todo.swap(g_actions);
    for (const auto& [r, action] : todo)
        if (IsWindow(r.hwnd)) DoAccessibleAction(r.hwnd, r.part, action);
}

std::string PathOf(const Ref& r) {
    if (r.app) return kRootPath;
    if (!r.hwnd) return kNullPath;
    return std::string(r.hyperlink ? kHyperlinkPrefix : kObjectPrefix) + "w" +
           std::to_string(HandleToNumber(r.hwnd)) + "_" + std::to_string(r.part);
}

bool RefOfPath(const char* path, Ref* out) {
    if (!std::strcmp(path, kRootPath)) {
        *out = Ref{nullptr, 0, true};
        return true;
    }
    const bool hyperlink = !std::strncmp(path, kHyperlinkPrefix, std::strlen(kHyperlinkPrefix));
    const char* prefix = hyperlink ? kHyperlinkPrefix : kObjectPrefix;
    const std::size_t n = std::strlen(prefix);
    if (std::strncmp(path, prefix, n) || path[n] != 'w') return false;
    char* end = nullptr;
    const unsigned long h = std::strtoul(path + n + 1, &end, 10);
    if (*end != '_') return false;
    const long part = std::strtol(end + 1, &end, 10);
    if (*end) return false;
    Ref r{NumberToHandle<HWND>(static_cast<std::uint32_t>(h)), static_cast<int>(part), false,
          hyperlink};
    if (!IsWindow(r.hwnd) || part < 0 || part > AccessiblePartCount(r.hwnd)) return false;
    *out = r;
    return true;
}

std::string BusText(const std::string& s) {
    if (ValidUtf8(s)) return s;
    std::string t = Cp1252ToUtf8(s);
    std::erase(t, '\0');
    return t;
}

int CharCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::uint32_t RoleNumber(AccRole role) {
    for (const RoleRow& row : kRoles)
        if (row.role == role) return row.number;
    return 67;
}

const char* RoleName(AccRole role) {
    for (const RoleRow& row : kRoles)
        if (row.role == role) return row.name;
    return "unknown";
}

void StateWords(std::uint32_t states, std::uint32_t words[2]) {
    for (const StateRow& row : kStates) {
        if (!(states & row.bit)) continue;
        words[row.number / 32] |= 1u << (row.number % 32);
    }
    if (states & kAccEnabled) words[0] |= 1u << kStateSensitive;
}

const char* StateName(std::uint32_t bit) {
    for (const StateRow& row : kStates)
        if (row.bit == bit) return row.name;
    return "";
}

Ref ParentOf(const Ref& r) {
    if (r.app) return {};
    if (r.part > 0) {
        const int p = AccessiblePartParent(r.hwnd, r.part);
        return Ref{r.hwnd, p, false};
    }
    HWND parent = AccessibleParent(r.hwnd);
    return parent ? Ref{parent, 0, false} : Ref{nullptr, 0, true};
}

std::vector<Ref> ChildrenOf(const Ref& r) {
    std::vector<Ref> out;
    if (r.app) {
        for (HWND h : AccessibleChildren(nullptr)) out.push_back(Ref{h, 0, false});
        return out;
    }
    // A window's parts come first (they are drawn on it), then its child windows.
    const int parts = AccessiblePartCount(r.hwnd);
    for (int p = 1; p <= parts; ++p)
        if (AccessiblePartParent(r.hwnd, p) == r.part) out.push_back(Ref{r.hwnd, p, false});
    if (r.part == 0)
        for (HWND h : AccessibleChildren(r.hwnd)) out.push_back(Ref{h, 0, false});
    return out;
}

AccInfo InfoOf(const Ref& r) {
    if (r.app) return {};
    return DescribeAccessible(r.hwnd, r.part);
}

std::vector<const char*> InterfacesOf(const Ref& r) {
    if (r.hyperlink) return {"org.a11y.atspi.Hyperlink"};
    std::vector<const char*> out = {"org.a11y.atspi.Accessible"};
    if (r.app) {
        out.push_back("org.a11y.atspi.Application");
        return out;
    }
    out.push_back("org.a11y.atspi.Component");
    const AccInfo info = InfoOf(r);
    if (!info.actions.empty()) out.push_back("org.a11y.atspi.Action");
    if (r.part == 0) {
        AccText t;
        if (GetAccessibleText(r.hwnd, t)) {
            out.push_back("org.a11y.atspi.Text");
            if (!t.links.empty()) out.push_back("org.a11y.atspi.Hypertext");
        }
    }
    return out;
}

void AppendRef(DBusMessageIter* it, const std::string& busName, const Ref& r) {
    if (!r.app && !r.hwnd) return AppendRaw(it, "", kNullPath);
    AppendRaw(it, busName, PathOf(r).c_str());
}

DBusMessage* Answer(DBusMessage* call, const Ref& r, const std::string& busName, const Ref& desktop,
                    const std::string& desktopName) {
    const char* iface = dbus_message_get_interface(call);
    const char* m = dbus_message_get_member(call);
    if (!iface || !m) return nullptr;
    if (!std::strcmp(iface, "org.freedesktop.DBus.Properties")) {
        const char* pIface = nullptr;
        const char* pName = nullptr;
        if (!std::strcmp(m, "Set")) return dbus_message_new_method_return(call);  // the Id
        if (!std::strcmp(m, "Get")) {
            if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &pIface, DBUS_TYPE_STRING,
                                       &pName, DBUS_TYPE_INVALID))
                return BadArgs(call);
            DBusMessage* reply = dbus_message_new_method_return(call);
            DBusMessageIter it;
            dbus_message_iter_init_append(reply, &it);
            if (!Property(&it, r, pIface, pName, busName, desktop, desktopName)) {
                dbus_message_unref(reply);
                return dbus_message_new_error(call, DBUS_ERROR_UNKNOWN_PROPERTY, pName);
            }
            return reply;
        }
        if (!std::strcmp(m, "GetAll")) {
            if (!dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &pIface, DBUS_TYPE_INVALID))
                return BadArgs(call);
            static const char* const kProps[] = {
                "Name",         "Description",  "Parent",      "ChildCount",
                "Locale",       "AccessibleId", "ToolkitName", "Version",
                "AtspiVersion", "Id",           "NActions",    "CharacterCount",
                "CaretOffset",  "NAnchors",     "StartIndex",  "EndIndex"};
            DBusMessage* reply = dbus_message_new_method_return(call);
            DBusMessageIter it, a;
            dbus_message_iter_init_append(reply, &it);
            dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &a);
            if (Implements(r, pIface)) {
                for (const char* p : kProps) {
                    // Each property is tried in a scratch message, kept when it belongs here.
                    DBusMessage* scratch = dbus_message_new_method_return(call);
                    DBusMessageIter s;
                    dbus_message_iter_init_append(scratch, &s);
                    const bool has = Property(&s, r, pIface, p, busName, desktop, desktopName);
                    dbus_message_unref(scratch);
                    if (!has) continue;
                    DBusMessageIter e;
                    dbus_message_iter_open_container(&a, DBUS_TYPE_DICT_ENTRY, nullptr, &e);
                    dbus_message_iter_append_basic(&e, DBUS_TYPE_STRING, &p);
                    Property(&e, r, pIface, p, busName, desktop, desktopName);
                    dbus_message_iter_close_container(&a, &e);
                }
            }
            dbus_message_iter_close_container(&it, &a);
            return reply;
        }
        return nullptr;
    }
    if (!Implements(r, iface)) return nullptr;
    if (!std::strcmp(iface, "org.a11y.atspi.Accessible"))
        return AnswerAccessible(call, m, r, busName, desktop, desktopName);
    if (!std::strcmp(iface, "org.a11y.atspi.Component"))
        return AnswerComponent(call, m, r, busName);
    if (!std::strcmp(iface, "org.a11y.atspi.Action")) return AnswerAction(call, m, r);
    if (!std::strcmp(iface, "org.a11y.atspi.Text")) return AnswerText(call, m, r);
    if (!std::strcmp(iface, "org.a11y.atspi.Hypertext"))
        return AnswerHypertext(call, m, r, busName);
    if (!std::strcmp(iface, "org.a11y.atspi.Hyperlink"))
        return AnswerHyperlink(call, m, r, busName);
    if (!std::strcmp(iface, "org.a11y.atspi.Application") && !std::strcmp(m, "GetLocale")) {
        DBusMessage* reply = dbus_message_new_method_return(call);
        DBusMessageIter it;
        dbus_message_iter_init_append(reply, &it);
        AppendString(&it, "en_US");
        return reply;
    }
    return nullptr;
}

}  // namespace ombrex::a11y
