// Which backend a program gets when it installs none itself.
#include <cstdlib>
#include <cstring>

#include "platform/backend/backend.h"
#include "platform/backend/headless.h"
#ifdef OMBREX_HAVE_SDL
#include "platform/backend/sdl_backend.h"
#endif

namespace ombrex::backend {
namespace {

std::string& Refusal() {
    static std::string why;
    return why;
}

// An empty variable counts as unset, so callers need to test for null alone.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace

const std::string& DesktopRefusal() {
    return Refusal();
}

int ConfiguredDpi() {
    if (const char* v = Env("OMBREX_DPI")) {
        char* end = nullptr;
        const long dpi = std::strtol(v, &end, 10);
        // The whole text must be a number in range: 144 is taken, while 144x or 10 falls through
        // to GDK_SCALE.
        if (*end == '\0' && dpi >= 24 && dpi <= 2400) return static_cast<int>(dpi);
    }
    if (const char* v = Env("GDK_SCALE")) {
        char* end = nullptr;
        const long scale = std::strtol(v, &end, 10);
        // A scale of 2 gives 192. A value such as 1.5 stops the parse at the dot and is refused,
        // leaving 0 for no setting.
        if (*end == '\0' && scale >= 1 && scale <= 8) return static_cast<int>(scale * 96);
    }
    return 0;
}

std::unique_ptr<Backend> CreateDefaultBackend() {
    Refusal().clear();
    const char* choice = Env("OMBREX_BACKEND");
    const bool wantSdl =
        choice ? !std::strcmp(choice, "sdl") : Env("DISPLAY") || Env("WAYLAND_DISPLAY");
#ifdef OMBREX_HAVE_SDL
    if (wantSdl) {
        if (auto sdl = sdl::SdlBackend::Open(&Refusal())) return sdl;
    }
#else
    if (wantSdl) Refusal() = "this build has no desktop backend (SDL2 was not found)";
#endif
    return std::make_unique<headless::HeadlessBackend>();
}

}  // namespace ombrex::backend
