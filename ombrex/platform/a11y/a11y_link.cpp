// SPDX-License-Identifier: MIT
// Compiled into every program that links the accessibility bridge (it comes with Ombrex::sdl):
// the reference to the bridge's anchor keeps the bridge, and with it its registration.
extern "C" const int ombrex_a11y_bridge_anchor;

namespace {
[[gnu::used]] const int* const kKeepAccessibleBridge = &ombrex_a11y_bridge_anchor;
}  // namespace
