// SPDX-License-Identifier: MIT
// A private desktop for tests of the built programs: Xvfb, optionally the openbox window
// manager, programs started on it, real input through xdotool, and what the X server knows
// about the programs' windows (stacking, geometry, properties, the keyboard focus).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/desktop/xvfb.h"

namespace desktoptest {

struct XRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

// A top-level window of a program as the X server shows it.
struct XWindow {
    unsigned long id = 0;     // the program's own window
    unsigned long frame = 0;  // the child of the root that holds it (the manager's frame)
    std::string name;
    XRect rect;   // the program's window on the screen
    XRect outer;  // the frame around it (the window itself without a window manager)
    bool overrideRedirect = false;
};

// A program started on the session's display; killed when destroyed if still running.
class Program {
public:
    Program() = default;
    Program(pid_t pid, std::string errFile) : pid_(pid), errFile_(std::move(errFile)) {}
    ~Program();
    Program(Program&& o) noexcept;
    Program& operator=(Program&& o) noexcept;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return pid_; }
    bool Running();
    // Waits for the exit, killing the program after `killAfterSeconds`; the exit status, or -1
    // when it had to be killed or died of a signal.
    int Wait(int killAfterSeconds);
    std::string Stderr() const;
    // The caller takes over the process: it is no longer killed with this object.
    pid_t Release() {
        done_ = true;
        return pid_;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
    bool done_ = false;
    std::string errFile_;
};

// Starts a program with extra environment ("NAME=value"; "NAME=" removes it).
Program Launch(const std::vector<std::string>& argv, const std::vector<std::string>& env);

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the server (with the desktop's Xft.dpi when dpi > 0) and, when asked, openbox.
    // Empty when ready, else why the desktop cannot be had (the test then skips).
    std::string Start(int width, int height, bool windowManager, int dpi = 0);
    const std::string& Display() const { return server_.Display(); }

    // A program on this display through the SDL backend.
    Program Run(const std::vector<std::string>& argv, std::vector<std::string> env = {});

    // xdotool with these arguments on this display; true when it succeeded.
    bool Xdo(const std::vector<std::string>& args);
    bool Click(int x, int y);
    bool Key(const std::string& keys);

    // The program's top-level windows that are mapped, bottom to top.
    std::vector<XWindow> Windows(pid_t pid);
    // Waits until `ready` holds, for at most `seconds` (a bound on a hang, not a speed check).
    static bool WaitFor(const std::function<bool()>& ready, int seconds = 30);
    // Waits until the program shows a window whose name is `name` (any when empty) and
    // returns it.
    bool WaitForWindow(pid_t pid, const std::string& name, XWindow* out, int seconds = 30);

    bool Capture(Picture* out) { return CaptureRoot(Display(), out); }
    // A 32-bit CARDINAL property of a window, empty when it has none.
    std::vector<unsigned long> CardinalProperty(unsigned long window, const char* name);
    // The root window of the display.
    unsigned long Root() const;
    // An ATOM property of a window, by the atoms' names; empty when it has none.
    std::vector<std::string> AtomProperty(unsigned long window, const char* name);
    // The window's WM_TRANSIENT_FOR, 0 when it has none.
    unsigned long TransientFor(unsigned long window);
    // The session takes the window manager's part and maps nothing: a manager that lost the
    // programs' map requests. Only without another window manager.
    bool SwallowMapRequests();
    // A window of the program's, mapped or not (0 for none).
    unsigned long AnyWindowOf(pid_t pid);
    // Asks a window to close, as a window manager's close box does (WM_DELETE_WINDOW).
    void RequestClose(unsigned long window);
    // Ends the X server under the running programs (the session's own connection first).
    void EndServer();
    // The window holding the keyboard focus (0 for none or the root).
    unsigned long FocusWindow();
    // The frame that owns screen point (x, y): the topmost mapped child of the root there.
    unsigned long TopmostAt(int x, int y);

private:
    struct XState;
    XvfbServer server_;
    std::unique_ptr<XState> x_;
    pid_t windowManager_ = -1;
};

// Why the desktop tools are missing, or empty.
std::string MissingTools(bool windowManager);

}  // namespace desktoptest
