// SPDX-License-Identifier: MIT
// The private desktop of the program tests.
#include "tests/desktop/programs/session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

// Starts child processes with a chosen environment, and looks at an X server through one Xlib
// connection plus short xdotool runs. Run, Xdo and the start of the window manager all go through
// Launch, which hands back a Program that owns the pid and the file catching its stderr. Start has
// to succeed before the window and focus queries, since it opens the connection and records the
// root window. Those queries walk the window tree from that root and tie windows to a process by
// _NET_WM_PID. WaitFor is the polling loop under the waits for exits, for windows and for the
// manager.
extern char** environ;

namespace desktoptest {
namespace {

// "DISPLAY=:5" gives "DISPLAY"; a string without '=' comes back whole, because substr takes npos
// as "to the end".
std::string Name(const std::string& assignment) {
    return assignment.substr(0, assignment.find('='));
}

// Windows come and go while the tests look at them: a query about one that just went fails,
// and that must not end the test program as Xlib's default handler would.
int IgnoreXError(::Display*, XErrorEvent*) {
    // Xlib ignores the returned value. The failed call still reports failure to its caller, which
    // is how the queries below notice a vanished window.
    return 0;
}

void Sleep(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

// ---- programs

Program::~Program() {
    // A reaped pid may already belong to another process, so done_ keeps the kill away from it;
    // Release sets the same flag to hand the process over. SIGKILL cannot be caught, so the
    // blocking wait ends soon, and it clears the zombie.
    if (pid_ > 0 && !done_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (!errFile_.empty()) unlink(errFile_.c_str());
}

Program::Program(Program&& o) noexcept
    : pid_(o.pid_), status_(o.status_), done_(o.done_), errFile_(std::move(o.errFile_)) {
    // The source must give up both the pid and the file name, or its destructor would kill the
    // process and delete the file that now belong here.
    o.pid_ = -1;
    o.errFile_.clear();
}

Program& Program::operator=(Program&& o) noexcept {
    // The process and file held so far move into `old`, whose destructor kills and unlinks them on
    // return, after the new ones are in place.
    Program old(std::move(*this));
    pid_ = o.pid_;
    status_ = o.status_;
    done_ = o.done_;
    errFile_ = std::move(o.errFile_);
    o.pid_ = -1;
    o.errFile_.clear();
    return *this;
}

bool Program::Running() {
    if (pid_ <= 0 || done_) return false;
    int status = 0;
    // With WNOHANG the call gives 0 while the child runs and its pid once it has ended. That
    // second answer also reaps the child and can be had only once, so the status is stored: exit
    // code 3 gives 3, death by a signal gives -1.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        done_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return false;
    }
    return true;
}

int Program::Wait(int killAfterSeconds) {
    if (pid_ <= 0) return -1;
    // Running does the reaping and fills status_. A program that has already ended is reported at
    // once, and calling Wait again returns the stored status.
    if (Session::WaitFor([&] { return !Running(); }, killAfterSeconds)) return status_;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    done_ = true;
    status_ = -1;
    return -1;
}

std::string Program::Stderr() const {
    // Can be called while the program runs, giving what it has written so far. If the file cannot
    // be opened, the result is empty.
    std::ifstream in(errFile_);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Program Launch(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> envStrings;
    for (const std::string& mine : env) {
        // "NAME=" is not passed on, but it still takes part in the name check below, so the
        // inherited variable is dropped as well. Entries must not be empty, since back() needs a
        // character.
        if (mine.back() != '=') envStrings.push_back(mine);
    }
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        bool replaced = false;
        for (const std::string& mine : env) replaced = replaced || Name(s) == Name(mine);
        if (!replaced) envStrings.push_back(s);
    }
    std::vector<char*> argv, envp;
    // posix_spawn takes arrays of char*, so the pointers go into these local copies. Neither `a`
    // nor envStrings may change once the pointers are taken, and both must live until the spawn.
    std::vector<std::string> a(args);
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (std::string& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    char errName[] = "/tmp/ombrex-program-XXXXXX";
    const int errFd = mkstemp(errName);
    if (errFd < 0) return {};
    // mkstemp is used for the unique name and the file itself; the child opens it again by name
    // through the file actions.
    close(errFd);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errName, O_WRONLY | O_TRUNC, 0600);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] has to be a usable path, such as one from
    // FindProgram. On failure the caller gets an empty Program, whose pid is -1.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        unlink(errName);
        return {};
    }
    return Program(pid, errName);
}

std::string MissingTools(bool windowManager) {
    std::vector<std::string> missing;
    for (const char* tool : {"Xvfb", "xwd", "xdotool"}) {
        if (FindProgram(tool).empty()) missing.push_back(tool);
    }
    if (windowManager && FindProgram("openbox").empty()) missing.push_back("openbox");
    std::string s;
    // With xwd and openbox missing the result is "not installed: xwd, openbox".
    for (const std::string& m : missing) s += (s.empty() ? "" : ", ") + m;
    return s.empty() ? s : "not installed: " + s;
}

// ---- the session

struct Session::XState {
    ::Display* display = nullptr;
    Window root = 0;
};

Session::Session() : x_(std::make_unique<XState>()) {}

Session::~Session() {
    // The connection closes first and the manager is stopped next, both while the server still
    // runs: server_ is a member, so its destructor ends Xvfb only after this body.
    if (x_->display) XCloseDisplay(x_->display);
    if (windowManager_ > 0) {
        kill(windowManager_, SIGTERM);
        waitpid(windowManager_, nullptr, 0);
    }
}

std::string Session::Start(int width, int height, bool windowManager, int dpi) {
    if (std::string missing = MissingTools(windowManager); !missing.empty()) return missing;
    if (!server_.Start(width, height)) return "Xvfb did not start";
    x_->display = XOpenDisplay(Display().c_str());
    if (!x_->display) return "cannot connect to " + Display();
    XSetErrorHandler(IgnoreXError);
    x_->root = DefaultRootWindow(x_->display);
    if (dpi > 0) {
        // What a desktop's settings daemon leaves in the resource database.
        const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
        XChangeProperty(x_->display, x_->root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources.data()),
                        static_cast<int>(resources.size()));
        XSync(x_->display, False);
    }
    if (windowManager) {
        Program wm = Launch({FindProgram("openbox"), "--sm-disable"}, {"DISPLAY=" + Display()});
        if (wm.Pid() <= 0) return "openbox did not start";
        windowManager_ = wm.Release();  // the session ends it
        const Atom check = XInternAtom(x_->display, "_NET_SUPPORTING_WM_CHECK", False);
        if (!WaitFor([&] {
                Atom type = 0;
                int format = 0;
                unsigned long n = 0, after = 0;
                unsigned char* data = nullptr;
                const bool found =
                    XGetWindowProperty(x_->display, x_->root, check, 0, 1, False, XA_WINDOW, &type,
                                       &format, &n, &after, &data) == Success &&
                    n == 1;
                if (data) XFree(data);
                return found;
            })) {
            return "openbox did not take the screen";
        }
        // openbox announces itself before it manages new windows: a window mapped in between
        // is never mapped, and its program waits for that forever. A probe window of our own
        // shows when it is ready: it is framed (reparented) then. A map request it lost is
        // asked again.
        ::Display* d = x_->display;
        const Window probe = XCreateSimpleWindow(d, x_->root, 0, 0, 10, 10, 0, 0, 0);
        bool framed = false;
        for (int attempt = 0; attempt < 30 && !framed; ++attempt) {
            XUnmapWindow(d, probe);
            XMapWindow(d, probe);
            XSync(d, False);
            framed = WaitFor(
                [&] {
                    Window root = 0, parent = 0, *children = nullptr;
                    unsigned n = 0;
                    const bool ok = XQueryTree(d, probe, &root, &parent, &children, &n);
                    if (children) XFree(children);
                    return ok && parent != x_->root;
                },
                1);
        }
        XDestroyWindow(d, probe);
        XSync(d, False);
        if (!framed) return "openbox never framed a window";
    }
    return {};
}

Program Session::Run(const std::vector<std::string>& argv, std::vector<std::string> env) {
    std::vector<std::string> all = {"DISPLAY=" + Display(), "OMBREX_BACKEND=sdl",
                                    "OMBREX_DPI=", "GDK_SCALE=", "OMBREX_SDL_FRAMES="};
    all.insert(all.end(), env.begin(), env.end());
    // Later settings win: keep the last of each name.
    std::vector<std::string> unique;
    // Going backwards, the first entry met for a name is the last one given, so a caller's
    // "GDK_SCALE=2" beats the default "GDK_SCALE=". Defaults ending in '=' that survive tell
    // Launch to remove the inherited variable.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        bool seen = false;
        for (const std::string& u : unique) seen = seen || Name(u) == Name(*it);
        if (!seen) unique.push_back(*it);
    }
    return Launch(argv, unique);
}

bool Session::Xdo(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {FindProgram("xdotool")};
    argv.insert(argv.end(), args.begin(), args.end());
    Program p = Launch(argv, {"DISPLAY=" + Display()});
    // A failed launch, a non-zero exit and a run longer than 30 seconds all come out as false.
    return p.Wait(30) == 0;
}

bool Session::Click(int x, int y) {
    // The click lands wherever the pointer is, so the move must have finished first; if it failed,
    // no click is sent.
    return Xdo({"mousemove", std::to_string(x), std::to_string(y)}) && Xdo({"click", "1"});
}

bool Session::Key(const std::string& keys) {
    return Xdo({"key", keys});
}

bool Session::WaitFor(const std::function<bool()>& ready, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        // The condition is tested before the clock, so even 0 seconds gives it a chance, and one
        // more test may come after the deadline. `ready` runs about every 50 ms and must bear
        // being repeated.
        if (ready()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        Sleep(50);
    }
}

namespace {

long PidOf(::Display* d, Window w) {
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after,
                           &data) == Success &&
        data && n == 1 && format == 32) {
        // Xlib hands out format-32 items as C longs, 8 bytes each on 64-bit Linux, hence the cast
        // to unsigned long and not to a 32-bit type. A window without the property gives -1.
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return pid;
}

// The program's window at or below `w` (a frame holds it a level or two down).
Window ClientOf(::Display* d, Window w, long pid, int depth) {
    if (PidOf(d, w) == pid) return w;
    // With depth 3 the search covers `w` and three levels below it.
    if (depth == 0) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    // Depth first, ending at the first match. A child that vanishes meanwhile gives no match and
    // the search goes on with its siblings.
    for (unsigned i = 0; i < n && !found; ++i) found = ClientOf(d, children[i], pid, depth - 1);
    if (children) XFree(children);
    return found;
}

std::string NameOf(::Display* d, Window w) {
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    std::string name;
    // The length counts 32-bit units, so up to 4096 bytes are read. Only _NET_WM_NAME of type
    // UTF8_STRING counts; a window that sets just the older WM_NAME has an empty name here.
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &n, &after,
                           &data) == Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), n);
    }
    if (data) XFree(data);
    return name;
}

}  // namespace

std::vector<XWindow> Session::Windows(pid_t pid) {
    std::vector<XWindow> out;
    ::Display* d = x_->display;
    if (!d) return out;
    XSync(d, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, x_->root, &root, &parent, &children, &n)) return out;
    // XQueryTree lists children from bottom to top, and the output keeps that order, which
    // WaitForWindow relies on to pick the highest match.
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes fa{};
        if (!XGetWindowAttributes(d, children[i], &fa) || fa.map_state != IsViewable) continue;
        const Window client = ClientOf(d, children[i], pid, 3);
        if (!client) continue;
        XWindowAttributes ca{};
        // The frame may be on the screen while the program's own window inside it is not, so both
        // are checked.
        if (!XGetWindowAttributes(d, client, &ca) || ca.map_state != IsViewable) continue;
        XWindow w;
        w.id = client;
        w.frame = children[i];
        w.name = NameOf(d, client);
        w.overrideRedirect = ca.override_redirect;
        // X gives width and height without the border, while x and y are already the border's
        // outer corner: 100 wide with a border of 1 covers 102.
        w.outer =
            XRect{fa.x, fa.y, fa.width + 2 * fa.border_width, fa.height + 2 * fa.border_width};
        Window child = 0;
        // The client's own x and y are relative to its parent, which may be a frame, so its origin
        // is translated to the root: at (4, 24) inside a borderless frame at (100, 80) it is at
        // (104, 104).
        XTranslateCoordinates(d, client, x_->root, 0, 0, &w.rect.x, &w.rect.y, &child);
        w.rect.width = ca.width;
        w.rect.height = ca.height;
        out.push_back(w);
    }
    if (children) XFree(children);
    return out;
}

bool Session::WaitForWindow(pid_t pid, const std::string& name, XWindow* out, int seconds) {
    return WaitFor(
        [&] {
            // The topmost of the matching windows.
            bool found = false;
            for (const XWindow& w : Windows(pid)) {
                // Without a name, menus and tips are passed over because they are
                // override-redirect; with a name they can match too. The loop does not stop at a
                // match, so a higher window overwrites a lower one.
                if (name.empty() ? !w.overrideRedirect : w.name == name) {
                    if (out) *out = w;
                    found = true;
                }
            }
            return found;
        },
        seconds);
}

std::vector<unsigned long> Session::CardinalProperty(unsigned long window, const char* name) {
    std::vector<unsigned long> values;
    ::Display* d = x_->display;
    const Atom atom = XInternAtom(d, name, False);
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is in 32-bit units, so one call reads up to 4 MiB. A property of another type
    // yields no items and the result stays empty.
    if (XGetWindowProperty(d, window, atom, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &n,
                           &after, &data) == Success &&
        data && format == 32) {
        const auto* v = reinterpret_cast<const unsigned long*>(data);
        values.assign(v, v + n);
    }
    if (data) XFree(data);
    return values;
}

unsigned long Session::Root() const {
    return x_->root;
}

std::vector<std::string> Session::AtomProperty(unsigned long window, const char* name) {
    std::vector<std::string> names;
    ::Display* d = x_->display;
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 1024, False, XA_ATOM, &type,
                           &format, &n, &after, &data) == Success &&
        data && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < n; ++i) {
            if (char* s = XGetAtomName(d, atoms[i])) {
                names.emplace_back(s);
                XFree(s);
            }
        }
    }
    if (data) XFree(data);
    return names;
}

unsigned long Session::TransientFor(unsigned long window) {
    Window owner = 0;
    return XGetTransientForHint(x_->display, window, &owner) ? owner : 0;
}

bool Session::SwallowMapRequests() {
    XSelectInput(x_->display, x_->root, SubstructureRedirectMask);
    XSync(x_->display, False);
    XWindowAttributes a{};
    return XGetWindowAttributes(x_->display, x_->root, &a) &&
           (a.your_event_mask & SubstructureRedirectMask);
}

unsigned long Session::AnyWindowOf(pid_t pid) {
    XSync(x_->display, False);
    return ClientOf(x_->display, x_->root, pid, 1);
}

void Session::RequestClose(unsigned long window) {
    ::Display* d = x_->display;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &e);
    XSync(d, False);
}

void Session::EndServer() {
    if (x_->display) XCloseDisplay(x_->display);
    x_->display = nullptr;
    server_.Stop();
}

unsigned long Session::FocusWindow() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(x_->display, &focus, &revert);
    // PointerRoot is a special value and no window id. A focus of None is 0 already.
    return focus == PointerRoot || focus == x_->root ? 0 : focus;
}

unsigned long Session::TopmostAt(int x, int y) {
    ::Display* d = x_->display;
    XSync(d, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, x_->root, &root, &parent, &children, &n)) return 0;
    unsigned long found = 0;
    // Counts down from the top of the stack: with n = 3 it looks at 2, 1, 0, and with n = 0 it
    // ends at once without the unsigned index wrapping into use.
    for (unsigned i = n; i-- > 0 && !found;) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (XRect{a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width}.Contains(
                x, y))
            found = children[i];
    }
    if (children) XFree(children);
    return found;
}

}  // namespace desktoptest
