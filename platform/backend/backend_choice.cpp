// Which backend a program gets when it installs none itself.
#include <cstdlib>
#include <cstring>

#include "platform/backend/backend.h"
#include "platform/backend/headless.h"
#ifdef OMBREX_HAVE_SDL
#include "platform/backend/sdl_backend.h"
#endif

namespace ombrex::backend {

std::unique_ptr<Backend> CreateDefaultBackend() {
    const char* choice = std::getenv("OMBREX_BACKEND");
    bool wantSdl = false;
    if (choice && *choice) {
        wantSdl = !std::strcmp(choice, "sdl");
    } else {
        const char* x = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        wantSdl = (x && *x) || (wl && *wl);
    }
#ifdef OMBREX_HAVE_SDL
    if (wantSdl) {
        if (auto sdl = sdl::SdlBackend::Open()) return sdl;
    }
#else
    (void)wantSdl;
#endif
    return std::make_unique<headless::HeadlessBackend>();
}

}  // namespace ombrex::backend
