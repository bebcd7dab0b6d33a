// SPDX-License-Identifier: MIT
// Menu objects behind HMENU, and what DefWindowProc does for the system menu.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <ombrex/platform/base/handle_table.h>
#include <ombrex/platform/window/user/menu.h>

namespace ombrex::win {

struct MenuItem {
    UINT flags = 0;  // MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED
    UINT_PTR id = 0;
    std::string text;  // "&Label\tAccelerator"
};

struct MenuObject : base::Object {
    static constexpr base::Kind kKind = base::Kind::Menu;
    MenuObject() : Object(kKind) {}
    std::vector<MenuItem> items;
};

inline MenuObject* M(HMENU h) {
    return base::Lookup<MenuObject>(h);
}

// System-menu handling in DefWindowProc: Alt+Space, a right click on the caption, and the
// commands of the menu. True when the message was handled (*result holds the answer).
bool SystemMenuDefault(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);
// Runs a menu at a screen point; the chosen id or 0.
// A double click outside the menu dismisses it and, when `doubleClickAt` is given, leaves its
// screen point there (the system menu closes its window on one over the caption's icon).
UINT_PTR RunMenu(MenuObject* menu, HMENU handle, UINT flags, POINT at, HWND owner,
                 std::optional<POINT>* doubleClickAt = nullptr);

}  // namespace ombrex::win
