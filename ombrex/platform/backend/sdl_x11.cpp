// SPDX-License-Identifier: MIT
// X desktop specifics of the SDL backend, through the X connection SDL opened.
#include <ombrex/platform/backend/sdl_x11.h>
#include <ombrex/win32.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <errno.h>
#include <unistd.h>

#include <algorithm>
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

int (*chainedError)(Display*, XErrorEvent*) = nullptr;

// The window layer destroys windows while the desktop may still be acting on them (a focus
// change, a stacking request, a reply to the window manager): a request that names a window
// the server no longer has is late, not wrong.
int DropGoneWindowErrors(Display* d, XErrorEvent* e) {
    if (e->error_code == BadWindow || e->error_code == BadDrawable) return 0;
    return chainedError ? chainedError(d, e) : 0;
}

// Any later Xlib call would fail the same way, and exit() would run destructors that wait on
// the connection, so the process ends here, with async-signal-safe calls only.
int EndOnLostConnection(Display* d) {
    static const char head[] = ": the connection to the display ";
    static const char tail[] = " was lost\n";
    const char* name = d ? DisplayString(d) : nullptr;
    if (!name) name = "";
    const char* program = program_invocation_short_name;
    ssize_t ignored = write(STDERR_FILENO, program, std::strlen(program));
    ignored = write(STDERR_FILENO, head, sizeof head - 1);
    ignored = write(STDERR_FILENO, name, std::strlen(name));
    ignored = write(STDERR_FILENO, tail, sizeof tail - 1);
    (void)ignored;
    _exit(kDisplayLostStatus);
}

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

std::string ResourceDatabase() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return {};
    const char* s = XResourceManagerString(d);
    std::string text = s ? s : "";
    XCloseDisplay(d);
    return text;
}

int XftDpi() {
    return ParseXftDpi(ResourceDatabase().c_str());
}

void GuardConnection() {
    static bool done = false;
    if (done) return;
    done = true;
    chainedError = XSetErrorHandler(DropGoneWindowErrors);
    XSetIOErrorHandler(EndOnLostConnection);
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

bool MapWithin(SDL_Window* window, int timeoutMs) {
    Handle h = HandleOf(window);
    if (!h.display) return true;
    XMapRaised(h.display, h.window);
    XFlush(h.display);
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, timeoutMs));
    for (;;) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(h.display, h.window, &a) && a.map_state != IsUnmapped)
            return true;
        if (SDL_GetTicks64() >= until) return false;
        SDL_Delay(5);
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

void MarkDialog(SDL_Window* window, SDL_Window* owner, bool modal) {
    Handle h = HandleOf(window), o = HandleOf(owner);
    if (!h.display || !o.window) {
        if (window && owner) SDL_SetWindowModalFor(window, owner);
        return;
    }
    Display* d = h.display;
    Tolerant guard(d);
    XSetTransientForHint(d, h.window, o.window);
    const Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(d, h.window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom modalAtom = XInternAtom(d, "_NET_WM_STATE_MODAL", False);
    XWindowAttributes attrs{};
    const bool mapped = XGetWindowAttributes(d, h.window, &attrs) && attrs.map_state != IsUnmapped;
    if (!mapped) {
        // Before mapping the window owns its state; the manager reads it when it maps it.
        std::vector<Atom> atoms;
        Atom actual = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, h.window, state, 0, 64, False, XA_ATOM, &actual, &format, &n,
                               &after, &data) == Success &&
            data) {
            const Atom* have = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < n; ++i)
                if (have[i] != modalAtom) atoms.push_back(have[i]);
            XFree(data);
        }
        if (modal) atoms.push_back(modalAtom);
        XChangeProperty(d, h.window, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms.data()),
                        static_cast<int>(atoms.size()));
        return;
    }
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = h.window;
    e.xclient.message_type = state;
    e.xclient.format = 32;
    e.xclient.data.l[0] = modal ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
    e.xclient.data.l[1] = static_cast<long>(modalAtom);
    e.xclient.data.l[3] = 1;  // a normal application
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
}

void SetMaximizedState(SDL_Window* window, bool maximized) {
    Handle h = HandleOf(window);
    if (!h.display) return;
    Display* d = h.display;
    Tolerant guard(d);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = h.window;
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = maximized ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 1;  // a normal application
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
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
std::string ResourceDatabase() {
    return {};
}
void GuardConnection() {}
bool MapWithin(SDL_Window*, int) {
    return true;
}
void StackAboveOwners(const std::vector<Stacking>&) {}
void RaiseWithoutFocus(SDL_Window* window) {
    SDL_RaiseWindow(window);
}
void MarkDialog(SDL_Window* window, SDL_Window* owner, bool) {
    SDL_SetWindowModalFor(window, owner);
}
void SetMaximizedState(SDL_Window*, bool) {}
void SetIcons(SDL_Window*, const std::vector<const gdi::Surface*>&) {}

#endif

}  // namespace ombrex::sdl::x11
