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

// The bundle of a module (NULL: the program's), or nullptr.
const ResourceBundle* BundleOf(HINSTANCE module);
// The bytes of resource (type, id) of a module, or nullptr.
const std::vector<std::uint8_t>* FindEntry(HINSTANCE module, std::uint16_t type, std::uint16_t id);
// The number of a resource name: MAKEINTRESOURCE values and "#123"; 0 for anything else.
std::uint16_t ResourceNumber(LPCSTR name);

}  // namespace ombrex::res
