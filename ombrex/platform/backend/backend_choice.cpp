// SPDX-License-Identifier: MIT
// Which backend a program gets when it installs none itself.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <ombrex/platform/backend/backend.h>
#include <ombrex/platform/backend/headless.h>
#include <ombrex/win32.h>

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

std::string& Refusal() {
    static std::string why;
    return why;
}

const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace

void RegisterDesktopBackend(const char* name, BackendOpener open) {
    if (!name || !open || FindDesktop(name)) return;
    Desktops().push_back({name, open});
}

bool HasDesktopBackend(const char* name) {
    return name && FindDesktop(name);
}

const std::string& DesktopRefusal() {
    return Refusal();
}

int ConfiguredDpi() {
    if (const char* v = Env("OMBREX_DPI")) {
        char* end = nullptr;
        const long dpi = std::strtol(v, &end, 10);
        if (*end == '\0' && dpi >= 24 && dpi <= 2400) return static_cast<int>(dpi);
    }
    if (const char* v = Env("GDK_SCALE")) {
        char* end = nullptr;
        const long scale = std::strtol(v, &end, 10);
        if (*end == '\0' && scale >= 1 && scale <= 8) return static_cast<int>(scale * 96);
    }
    return 0;
}

std::unique_ptr<Backend> CreateDefaultBackend() {
    Refusal().clear();
    const char* choice = Env("OMBREX_BACKEND");
    const bool explicitChoice = choice && std::strcmp(choice, "headless") != 0;
    bool wantDesktop = false;
    if (choice) {
        wantDesktop = explicitChoice;
    } else {
        wantDesktop = Env("DISPLAY") || Env("WAYLAND_DISPLAY");
        choice = "sdl";
    }
    if (wantDesktop) {
        if (const Registered* r = FindDesktop(choice)) {
            if (auto b = r->open(&Refusal())) return b;
            // Programs that show windows say so to their user, with this reason.
            if (Refusal().empty()) Refusal() = std::string("the ") + choice + " backend failed";
        } else if (explicitChoice) {
            std::fprintf(stderr,
                         "ombrex: OMBREX_BACKEND=%s, but this program was not linked "
                         "with that backend (Ombrex::%s); windows go to the headless "
                         "screen\n",
                         choice, choice);
            Refusal() = std::string("this program has no ") + choice + " backend";
        } else {
            Refusal() = "this program has no desktop backend";
        }
    }
    return std::make_unique<headless::HeadlessBackend>();
}

}  // namespace ombrex::backend
