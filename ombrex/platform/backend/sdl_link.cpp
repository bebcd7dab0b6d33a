
#include <ombrex/win32.h>

namespace ombrex::win32 {

// SPDX-License-Identifier: MIT
// Compiled into every program that links the SDL backend (Ombrex::sdl adds it to its users'
// sources): the reference to the backend's anchor makes the linker keep the backend, and with it
// its registration, in static links and in shared links with --as-needed alike.
extern "C" const int ombrex_sdl_backend_anchor;

namespace {
[[gnu::used]] const int* const kKeepSdlBackend = &ombrex_sdl_backend_anchor;
}  // namespace

}  // namespace ombrex::win32
