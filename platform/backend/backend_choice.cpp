// Which backend a program gets when it installs none itself.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/headless.h"

namespace ombrex::backend {
namespace {

struct Registered {
    std::string name;
    BackendOpener open;
};

// Filled by static initialisers of linked desktop backends, so built on first use.
std::vector<Registered>& Desktops() {
    static std::vector<Registered> desktops;
    return desktops;
}

const Registered* FindDesktop(const char* name) {
    for (const Registered& r : Desktops())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

void RegisterDesktopBackend(const char* name, BackendOpener open) {
    if (!name || !open || FindDesktop(name)) return;
    Desktops().push_back({name, open});
}

bool HasDesktopBackend(const char* name) {
    return name && FindDesktop(name);
}

std::unique_ptr<Backend> CreateDefaultBackend() {
    const char* choice = std::getenv("OMBREX_BACKEND");
    const bool explicitChoice = choice && *choice && std::strcmp(choice, "headless") != 0;
    bool wantDesktop = false;
    if (choice && *choice) {
        wantDesktop = explicitChoice;
    } else {
        const char* x = std::getenv("DISPLAY");
        const char* wl = std::getenv("WAYLAND_DISPLAY");
        wantDesktop = (x && *x) || (wl && *wl);
        choice = "sdl";
    }
    if (wantDesktop) {
        if (const Registered* r = FindDesktop(choice)) {
            if (auto b = r->open()) return b;
            std::fprintf(stderr,
                         "ombrex: cannot reach the desktop (%s); windows go to the "
                         "headless screen\n",
                         choice);
        } else if (explicitChoice) {
            std::fprintf(stderr,
                         "ombrex: OMBREX_BACKEND=%s, but this program was not linked "
                         "with that backend (Ombrex::%s); windows go to the headless "
                         "screen\n",
                         choice, choice);
        }
    }
    return std::make_unique<headless::HeadlessBackend>();
}

}  // namespace ombrex::backend
