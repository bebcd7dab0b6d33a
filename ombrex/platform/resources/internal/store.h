// SPDX-License-Identifier: MIT
// Modules of the resource store: the program's and library files opened as data.
#pragma once

#include <memory>

#include <ombrex/platform/base/handle_table.h>
#include <ombrex/platform/resources/bundle.h>

namespace ombrex::res {

struct ModuleObject : base::Object {
    static constexpr base::Kind kKind = base::Kind::Module;
    ModuleObject() : Object(kKind) {}
    std::shared_ptr<const ResourceBundle> bundle;  // null: a module with no resources
};

// The bundle of a module (NULL: the program's), or nullptr. The program's can be replaced at
// any time by another thread: a reader holds the bundle for as long as it reads it.
std::shared_ptr<const ResourceBundle> BundleOf(HINSTANCE module);
// The bytes of resource (type, id) of a module, or nullptr; *keep holds their bundle.
const std::vector<std::uint8_t>* FindEntry(HINSTANCE module, std::uint16_t type, std::uint16_t id,
                                           std::shared_ptr<const ResourceBundle>* keep);
// The number of a resource name: MAKEINTRESOURCE values and "#123"; 0 for anything else.
std::uint16_t ResourceNumber(LPCSTR name);

}  // namespace ombrex::res
