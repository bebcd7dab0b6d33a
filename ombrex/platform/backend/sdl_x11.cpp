// SPDX-License-Identifier: MIT
// X desktop specifics of the SDL backend, through the X connection SDL opened.
#include <ombrex/platform/backend/sdl_x11.h>
#include <ombrex/win32.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <string>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(OMBREX_NO_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#define OMBREX_SDL_X11 1
#endif

namespace ombrex::sdl::x11 {

#ifdef OMBREX_SDL_X11
namespace {

struct Handle {
    Display* display = nullptr;
    Window window = 0;
};

Handle HandleOf(SDL_Window* w) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

// The window's ancestor that is a child of the root: the window manager's frame, or the
// window itself without one.
Window FrameOf(Display* d, Window w) {
    for (int depth = 0; depth < 16; ++depth) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
        if (children) XFree(children);
        if (parent == root || !parent) return w;
        w = parent;
    }
    return w;
}

// Requests about windows the desktop may be destroying at this moment can fail; such a
// failure must not end the program, as Xlib's default handler would.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

class Tolerant {
public:
    explicit Tolerant(Display* d) : d_(d) {
        XSync(d_, False);
        old_ = XSetErrorHandler(IgnoreError);
    }
    ~Tolerant() {
        XSync(d_, False);
        XSetErrorHandler(old_);
    }
    Tolerant(const Tolerant&) = delete;
    Tolerant& operator=(const Tolerant&) = delete;

private:
    Display* d_;
    int (*old_)(Display*, XErrorEvent*) = nullptr;
};

int ParseXftDpi(const char* resources) {
    // Lines of "name:\tvalue"; the last setting of Xft.dpi wins, as in the resource database.
    int dpi = 0;
    const char* p = resources;
    while (p && *p) {
        const char* end = std::strchr(p, '\n');
        std::string line(p, end ? end - p : std::strlen(p));
        p = end ? end + 1 : nullptr;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
        if (name != "Xft.dpi" && name != "*dpi") continue;
        const double v = std::atof(line.c_str() + colon + 1);
        if (v >= 24 && v <= 2400) dpi = static_cast<int>(v + 0.5);
    }
    return dpi;
}

}  // namespace

int XftDpi() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 0;
    const int dpi = ParseXftDpi(XResourceManagerString(d));
    XCloseDisplay(d);
    return dpi;
}

void StackAboveOwners(const std::vector<Stacking>& popups) {
    if (popups.empty()) return;
    Handle first = HandleOf(popups.front().popup);
    if (!first.display) return;
    Tolerant guard(first.display);
    for (const Stacking& s : popups) {
        Handle p = HandleOf(s.popup), o = HandleOf(s.owner);
        if (!p.window || !o.window) continue;
        const Window frame = FrameOf(o.display, o.window);
        if (!frame || frame == p.window) continue;
        XWindowChanges ch{};
        ch.sibling = frame;
        ch.stack_mode = Above;
        XConfigureWindow(p.display, p.window, CWSibling | CWStackMode, &ch);
    }
}

void RaiseWithoutFocus(SDL_Window* window) {
    Handle h = HandleOf(window);
    if (!h.display) {
        SDL_RaiseWindow(window);
        return;
    }
    XRaiseWindow(h.display, h.window);
    XFlush(h.display);
}

void SetIcons(SDL_Window* window, const std::vector<const gdi::Surface*>& icons) {
    Handle h = HandleOf(window);
    if (!h.display) return;
    // Each icon: width, height, then rows of 0xAARRGGBB, every value in a long.
    std::vector<unsigned long> data;
    for (const gdi::Surface* s : icons) {
        if (!s || !s->Valid() || s->bpp != 32) continue;
        data.push_back(static_cast<unsigned long>(s->width));
        data.push_back(static_cast<unsigned long>(s->height));
        for (int y = 0; y < s->height; ++y) {
            const std::uint8_t* row = s->Row(y);
            for (int x = 0; x < s->width; ++x) {
                const std::uint8_t* px = row + x * 4;
                data.push_back((static_cast<unsigned long>(px[3]) << 24) |
                               (static_cast<unsigned long>(px[2]) << 16) |
                               (static_cast<unsigned long>(px[1]) << 8) | px[0]);
            }
        }
    }
    if (data.empty()) return;
    const Atom icon = XInternAtom(h.display, "_NET_WM_ICON", False);
    XChangeProperty(h.display, h.window, icon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XFlush(h.display);
}

#else

int XftDpi() {
    return 0;
}
void StackAboveOwners(const std::vector<Stacking>&) {}
void RaiseWithoutFocus(SDL_Window* window) {
    SDL_RaiseWindow(window);
}
void SetIcons(SDL_Window*, const std::vector<const gdi::Surface*>&) {}

#endif

}  // namespace ombrex::sdl::x11
