// SPDX-License-Identifier: MIT
// The objects the bridge publishes: the application, each window and each part of a window,
// named by object paths, and how their descriptions read on the bus.
#pragma once

#include <dbus/dbus.h>

#include <cstdint>
#include <string>
#include <vector>

#include <ombrex/platform/window/accessible.h>

namespace ombrex::a11y {

inline constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr const char* kObjectPrefix = "/org/a11y/atspi/accessible/";
inline constexpr const char* kNullPath = "/org/a11y/atspi/null";
// A link's hyperlink object (its target and span) lives apart from the link's accessible.
inline constexpr const char* kHyperlinkPrefix = "/org/a11y/atspi/hyperlink/";

// One published object: the application (no window), a window (part 0) or a part of it.
struct Ref {
    win32::HWND hwnd = nullptr;
    int part = 0;
    bool app = false;
    bool hyperlink = false;  // the hyperlink object of the link part
    bool operator==(const Ref& o) const {
        return hwnd == o.hwnd && part == o.part && app == o.app && hyperlink == o.hyperlink;
    }
};

std::string PathOf(const Ref& r);
bool RefOfPath(const char* path, Ref* out);  // false for a path that names nothing (any more)

// Text for the bus, which takes only UTF-8: window text that is not UTF-8 is code page 1252.
std::string BusText(const std::string& s);
// Characters (code points) of UTF-8 text.
int CharCount(const std::string& s);

std::uint32_t RoleNumber(win32::AccRole role);
const char* RoleName(win32::AccRole role);
// The description's states as the two words of the bus's state set.
void StateWords(std::uint32_t states, std::uint32_t words[2]);
// The bus's name of the state a state-changed event names for the bit.
const char* StateName(std::uint32_t bit);

// The object's parent and children as the bus sees them.
Ref ParentOf(const Ref& r);
std::vector<Ref> ChildrenOf(const Ref& r);
win32::AccInfo InfoOf(const Ref& r);
// The interfaces the object implements.
std::vector<const char*> InterfacesOf(const Ref& r);

// Answers a method call or property read on an object; the bridge sends the reply.
DBusMessage* Answer(DBusMessage* call, const Ref& r, const std::string& busName, const Ref& desktop,
                    const std::string& desktopName);

// Runs the actions asked for since the last call.
void RunActions();

// Appends a reference to an object: (so).
void AppendRef(DBusMessageIter* it, const std::string& busName, const Ref& r);

}  // namespace ombrex::a11y
