// SPDX-License-Identifier: MIT
// The drawing layer's objects live in the platform's handle table; its names read as the
// layer's own.
#pragma once

#include <ombrex/platform/base/handle_table.h>

namespace ombrex::gdi {

using base::Find;
using base::Kind;
using base::LiveCount;
using base::Lookup;
using base::Make;
using base::Object;
using base::Register;
using base::Remove;

}  // namespace ombrex::gdi
