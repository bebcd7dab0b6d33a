// SPDX-License-Identifier: MIT
// The bridge between the window layer and the accessibility bus: it embeds the program's
// objects under the registry's desktop, answers the screen reader's questions and turns the
// layer's events into the bus's signals.
#include <algorithm>
#include <cstring>
#include <memory>

#include <ombrex/platform/a11y/internal/bus.h>
#include <ombrex/platform/a11y/internal/objects.h>
#include <ombrex/platform/backend/headless.h>
#include <ombrex/win32.h>

extern "C" {
extern const int ombrex_a11y_bridge_anchor;
const int ombrex_a11y_bridge_anchor = 1;
}

namespace ombrex::a11y {

using namespace ombrex::win32;

namespace {

class Bridge final : public IAccessibleSink {
public:
    bool Start(const std::string& address);
    void OnAccessibleEvent(AccEvent event, HWND hwnd, int part) override;
    void Pump() override {
        bus_.Pump();
        RunActions();
    }

private:
    static DBusHandlerResult Handle(DBusConnection* c, DBusMessage* m, void* self);
    // Sends an event; its data is the child, the text, or nothing.
    void Emit(const Ref& source, const char* iface, const char* member, const char* detail, int d1,
              int d2, const Ref* child, const char* text = nullptr);
    void EmitState(const Ref& r, const char* state, bool on) {
        Emit(r, "org.a11y.atspi.Event.Object", "StateChanged", state, on ? 1 : 0, 0, nullptr);
    }
    void Focus(const Ref& r);

    BusConnection bus_;
    std::string name_;  // our unique name on the bus
    Ref desktop_{nullptr, 0, true};
    std::string desktopName_ = "org.a11y.atspi.Registry";
    std::string desktopPath_ = "/org/a11y/atspi/accessible/root";
    Ref focused_{};
    // What each window last showed of the states its events name.
    std::vector<std::pair<Ref, std::uint32_t>> states_;
    // What each window's text last said, for the changes' events.
    std::vector<std::pair<Ref, std::string>> texts_;
};

DBusHandlerResult Bridge::Handle(DBusConnection* c, DBusMessage* m, void* self) {
    auto* b = static_cast<Bridge*>(self);
    if (dbus_message_get_type(m) != DBUS_MESSAGE_TYPE_METHOD_CALL)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    Ref r;
    DBusMessage* reply = nullptr;
    if (!RefOfPath(dbus_message_get_path(m), &r)) {
        reply = dbus_message_new_error(m, DBUS_ERROR_UNKNOWN_OBJECT, "no such object");
    } else {
        // The registry's desktop is the application's parent.
        reply = Answer(m, r, b->name_, b->desktop_, b->desktopName_);
        if (!reply) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    if (reply) {
        if (!dbus_message_get_no_reply(m)) dbus_connection_send(c, reply, nullptr);
        dbus_message_unref(reply);
    }
    return DBUS_HANDLER_RESULT_HANDLED;
}

bool Bridge::Start(const std::string& address) {
    if (!bus_.Open(address)) return false;
    DBusConnection* c = bus_.Get();
    name_ = dbus_bus_get_unique_name(c);
    static const DBusObjectPathVTable kTable = {nullptr, &Bridge::Handle, nullptr,
                                                nullptr, nullptr,         nullptr};
    if (!dbus_connection_register_fallback(c, "/org/a11y/atspi/accessible", &kTable, this) ||
        !dbus_connection_register_fallback(c, "/org/a11y/atspi/hyperlink", &kTable, this))
        return false;
    // Embedding the root under the registry's desktop makes the program one of its children.
    DBusMessage* call =
        dbus_message_new_method_call("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                                     "org.a11y.atspi.Socket", "Embed");
    DBusMessageIter it;
    dbus_message_iter_init_append(call, &it);
    AppendRef(&it, name_, Ref{nullptr, 0, true});
    DBusError err;
    dbus_error_init(&err);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(c, call, 2000, &err);
    dbus_message_unref(call);
    if (!reply) {
        dbus_error_free(&err);
        return false;
    }
    DBusMessageIter r, s;
    if (dbus_message_iter_init(reply, &r) &&
        dbus_message_iter_get_arg_type(&r) == DBUS_TYPE_STRUCT) {
        dbus_message_iter_recurse(&r, &s);
        const char* n = nullptr;
        dbus_message_iter_get_basic(&s, &n);
        desktopName_ = n ? n : desktopName_;
    }
    dbus_message_unref(reply);
    bus_.Flush();  // the wait for the answer may have queued questions
    return true;
}

void Bridge::Emit(const Ref& source, const char* iface, const char* member, const char* detail,
                  int d1, int d2, const Ref* child, const char* text) {
    const std::string path = PathOf(source);
    DBusMessage* sig = dbus_message_new_signal(path.c_str(), iface, member);
    if (!sig) return;
    DBusMessageIter it, v, props;
    dbus_message_iter_init_append(sig, &it);
    dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &detail);
    dbus_int32_t a = d1, b = d2;
    dbus_message_iter_append_basic(&it, DBUS_TYPE_INT32, &a);
    dbus_message_iter_append_basic(&it, DBUS_TYPE_INT32, &b);
    if (child) {
        dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "(so)", &v);
        AppendRef(&v, name_, *child);
    } else if (text) {
        const std::string t = BusText(text);
        const char* p = t.c_str();
        dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "s", &v);
        dbus_message_iter_append_basic(&v, DBUS_TYPE_STRING, &p);
    } else {
        dbus_message_iter_open_container(&it, DBUS_TYPE_VARIANT, "i", &v);
        dbus_int32_t zero = 0;
        dbus_message_iter_append_basic(&v, DBUS_TYPE_INT32, &zero);
    }
    dbus_message_iter_close_container(&it, &v);
    dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &props);
    dbus_message_iter_close_container(&it, &props);
    dbus_connection_send(bus_.Get(), sig, nullptr);
    dbus_message_unref(sig);
}

void Bridge::Focus(const Ref& r) {
    if (focused_ == r) return;
    if (focused_.hwnd && IsWindow(focused_.hwnd)) EmitState(focused_, "focused", false);
    focused_ = r;
    if (!r.hwnd) return;
    EmitState(r, "focused", true);
    Emit(r, "org.a11y.atspi.Event.Focus", "Focus", "", 0, 0, nullptr);
}

void Bridge::OnAccessibleEvent(AccEvent event, HWND hwnd, int part) {
    const Ref r{hwnd, part, false};
    const Ref parent = ParentOf(r);
    constexpr std::uint32_t kWatched = kAccEnabled | kAccChecked | kAccSelected | kAccShowing;
    switch (event) {
        case AccEvent::Created: {
            const std::vector<Ref> sibs = ChildrenOf(parent);
            int index = static_cast<int>(sibs.size()) - 1;
            for (std::size_t i = 0; i < sibs.size(); ++i)
                if (sibs[i] == r) index = static_cast<int>(i);
            Emit(parent, "org.a11y.atspi.Event.Object", "ChildrenChanged", "add", index, 0, &r);
            states_.push_back({r, DescribeAccessible(hwnd).states & kWatched});
            if (parent.app) Emit(r, "org.a11y.atspi.Event.Window", "Create", "", 0, 0, nullptr);
            break;
        }
        case AccEvent::Destroyed:
            if (parent.app) Emit(r, "org.a11y.atspi.Event.Window", "Destroy", "", 0, 0, nullptr);
            Emit(parent, "org.a11y.atspi.Event.Object", "ChildrenChanged", "remove", 0, 0, &r);
            std::erase_if(states_, [hwnd](const auto& e) { return e.first.hwnd == hwnd; });
            std::erase_if(texts_, [hwnd](const auto& e) { return e.first.hwnd == hwnd; });
            if (focused_.hwnd == hwnd) focused_ = {};
            break;
        case AccEvent::Focus: {
            // A window whose focus is on a part inside it (a link) hands it to that part.
            Ref target = r;
            if (part == 0 && (DescribeAccessible(hwnd).states & kAccFocusedPart)) {
                for (int p = 1, n = AccessiblePartCount(hwnd); p <= n; ++p)
                    if (DescribeAccessible(hwnd, p).states & kAccFocused) target.part = p;
            }
            Focus(target);
            break;
        }
        case AccEvent::Activated:
        case AccEvent::Deactivated:
            Emit(r, "org.a11y.atspi.Event.Window",
                 event == AccEvent::Activated ? "Activate" : "Deactivate", "", 0, 0, nullptr);
            EmitState(r, "active", event == AccEvent::Activated);
            break;
        case AccEvent::Shown:
        case AccEvent::Hidden:
        case AccEvent::StateChanged: {
            // Only the states that changed since the object last told; an object not heard
            // of before tells the states it can change as they are now.
            const AccInfo info = DescribeAccessible(hwnd, part);
            const std::uint32_t now = info.states & kWatched;
            auto it = std::find_if(states_.begin(), states_.end(),
                                   [&](const auto& e) { return e.first == r; });
            std::uint32_t told = kAccShowing;
            if (event == AccEvent::StateChanged) {
                told = kAccEnabled;
                if (info.states & kAccCheckable) told |= kAccChecked;
                if (info.states & kAccSelectable) told |= kAccSelected;
            }
            const std::uint32_t before = it != states_.end() ? it->second : now ^ told;
            if (it == states_.end())
                states_.push_back({r, now});
            else
                it->second = now;
            for (std::uint32_t bit : {kAccEnabled, kAccChecked, kAccSelected, kAccShowing}) {
                if ((before ^ now) & bit) {
                    EmitState(r, StateName(bit), (now & bit) != 0);
                    if (bit == kAccEnabled) EmitState(r, "sensitive", (now & bit) != 0);
                }
            }
            break;
        }
        case AccEvent::NameChanged: {
            const std::string name = DescribeAccessible(hwnd, part).name;
            Emit(r, "org.a11y.atspi.Event.Object", "PropertyChange", "accessible-name", 0, 0,
                 nullptr, name.c_str());
            break;
        }
        case AccEvent::TextChanged:
        case AccEvent::PartsChanged: {
            // The whole text goes and the new one comes: readers announce what it says now.
            AccText now;
            if (!GetAccessibleText(hwnd, now)) break;
            auto it = std::find_if(texts_.begin(), texts_.end(),
                                   [&](const auto& e) { return e.first == r; });
            if (it == texts_.end()) it = texts_.insert(texts_.end(), {r, std::string()});
            if (it->second == now.text) break;
            // Only the stretch between what stayed at both ends changed (a typed character
            // is one character inserted).
            const std::string& was = it->second;
            const std::string text = BusText(now.text);
            std::size_t head = 0, tail = 0;
            while (head < was.size() && head < text.size() && was[head] == text[head]) ++head;
            while (head > 0 && (static_cast<unsigned char>(text[head]) & 0xC0) == 0x80) --head;
            while (tail < was.size() - head && tail < text.size() - head &&
                   was[was.size() - 1 - tail] == text[text.size() - 1 - tail])
                ++tail;
            while (tail > 0 &&
                   (static_cast<unsigned char>(text[text.size() - tail]) & 0xC0) == 0x80)
                --tail;
            const int at = CharCount(text.substr(0, head));
            const std::string gone = was.substr(head, was.size() - head - tail);
            const std::string came = text.substr(head, text.size() - head - tail);
            if (!gone.empty())
                Emit(r, "org.a11y.atspi.Event.Object", "TextChanged", "delete", at, CharCount(gone),
                     nullptr, gone.c_str());
            if (!came.empty())
                Emit(r, "org.a11y.atspi.Event.Object", "TextChanged", "insert", at, CharCount(came),
                     nullptr, came.c_str());
            it->second = text;
            if (event == AccEvent::PartsChanged)
                Emit(r, "org.a11y.atspi.Event.Object", "PropertyChange", "accessible-name", 0, 0,
                     nullptr, DescribeAccessible(hwnd).name.c_str());
            break;
        }
    }
    bus_.Flush();
}

IAccessibleSink* StartBridge() {
    // Pictures drawn in memory have nobody to read them.
    backend::Current();
    if (headless::CurrentHeadless()) return nullptr;
    const std::string address = FindBusAddress();
    if (address.empty()) return nullptr;
    static std::unique_ptr<Bridge> bridge;
    bridge = std::make_unique<Bridge>();
    if (!bridge->Start(address)) {
        bridge.reset();
        return nullptr;
    }
    return bridge.get();
}

const bool kRegistered = (RegisterAccessibleBridge(&StartBridge), true);

}  // namespace

}  // namespace ombrex::a11y
