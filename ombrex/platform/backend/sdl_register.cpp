// SPDX-License-Identifier: MIT
// Links the SDL backend into the program's choice of backends. The anchor is the symbol that
// linking Ombrex::sdl or ombrex-sdl.pc asks the linker for (--undefined), so that this
// registration survives where nothing else names the backend.
#include <ombrex/platform/backend/sdl_backend.h>
#include <ombrex/win32.h>

extern "C" {
[[gnu::visibility("default")]] extern const int ombrex_sdl_backend_anchor;
const int ombrex_sdl_backend_anchor = 1;
}

namespace ombrex::win32 {

namespace {

std::unique_ptr<ombrex::backend::Backend> OpenSdl(std::string* why) {
    return ombrex::sdl::SdlBackend::Open(why);
}

const bool kRegistered = (ombrex::backend::RegisterDesktopBackend("sdl", &OpenSdl), true);

}  // namespace

}  // namespace ombrex::win32
