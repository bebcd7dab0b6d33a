// SPDX-License-Identifier: MIT
// Xvfb for tests: started with -displayfd so parallel runs never collide, pictures by xwd.
#include "tests/desktop/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace desktoptest {
namespace {

// Starts an Xvfb server and turns its root window into a picture. Start forks the server with one
// end of a pipe and reads from the other the display number it picked, and that name is what a
// caller gives to CaptureRoot. CaptureRoot has xwd write a dump into a temporary directory, waits
// for it through RunAndWait, and unpacks the bytes into 0xRRGGBB values. FindProgram supplies full
// paths because the exec calls used here do not search PATH.
bool RunAndWait(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit leaves out the exit handlers and stdio buffers
        // copied from the parent, which would otherwise run or be flushed twice.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::uint32_t Be32(const std::string& b, std::size_t at) {
    auto u = [&](std::size_t i) {
        // The step through unsigned char stops a byte of 0x80 or more from being sign-extended
        // into the others. Bytes 00 00 00 64 give 100. The caller makes sure that four bytes are
        // there.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
    };
    return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}

}  // namespace

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry means the current directory: ":/usr/bin" tries "./xwd" first.
        std::string p = (dir.empty() ? "." : dir) + "/" + name;
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

XvfbServer::~XvfbServer() {
    Stop();
}

void XvfbServer::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
}

bool XvfbServer::Start(int width, int height) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The descriptor goes to the server as a number in its arguments. It stays open across the
    // exec because pipe does not set close-on-exec.
    const std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ < 0) return false;
    if (pid_ == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy closed, a server that dies ends the pipe and read gives 0 at once,
    // instead of the loop running to its 15 second limit.
    close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fds[0], POLLIN, 0};
        // The short timeout brings the loop back to its deadline check while the server is silent.
        if (poll(&p, 1, 200) <= 0) continue;
        char c = 0;
        ssize_t got = read(fds[0], &c, 1);
        if (got <= 0) break;
        if (c == '\n') break;
        number += c;
    }
    close(fds[0]);
    // pid_ stays set here, so the destructor still ends a server that never reported. "57" and a
    // newline would give ":57".
    if (number.empty()) return false;
    display_ = ":" + number;
    return true;
}

bool CaptureRoot(const std::string& display, Picture* out) {
    const std::string xwd = FindProgram("xwd");
    if (xwd.empty()) return false;
    char dir[] = "/tmp/ombrex-xwd-XXXXXX";
    if (!mkdtemp(dir)) return false;
    const std::string file = std::string(dir) + "/root.xwd";
    bool ok = RunAndWait({xwd, "-root", "-silent", "-display", display, "-out", file});
    std::string b;
    if (ok) {
        std::ifstream in(file, std::ios::binary);
        b.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Runs whether or not xwd succeeded; the file has to go first because rmdir takes only an
    // empty directory.
    unlink(file.c_str());
    rmdir(dir);
    // 100 bytes cover the header fields read below, the last of which ends at byte 80.
    if (!ok || b.size() < 100) return false;
    // The dump's header: big-endian 32-bit fields, then the window name and the colour map.
    const std::uint32_t headerSize = Be32(b, 0);
    const std::uint32_t format = Be32(b, 8);
    const int width = static_cast<int>(Be32(b, 16));
    const int height = static_cast<int>(Be32(b, 20));
    const std::uint32_t byteOrder = Be32(b, 28);
    const std::uint32_t bpp = Be32(b, 44);
    const std::uint32_t bytesPerLine = Be32(b, 48);
    const std::uint32_t ncolors = Be32(b, 76);
    if (format != 2 || (bpp != 32 && bpp != 24) || width <= 0 || height <= 0) return false;
    // The header size includes the window name, and each colour entry takes 12 bytes: a header of
    // 108 with 256 colours puts the pixels at 3180.
    const std::size_t data = headerSize + static_cast<std::size_t>(ncolors) * 12;
    if (b.size() < data + static_cast<std::size_t>(bytesPerLine) * height) return false;
    // `out` is first written here, after the checks, so a failed capture leaves the caller's
    // picture as it was.
    out->width = width;
    out->height = height;
    out->pixels.assign(static_cast<std::size_t>(width) * height, 0);
    const std::size_t step = bpp / 8;
    for (int y = 0; y < height; ++y) {
        // Rows are bytesPerLine apart, which may be more than width * step because of padding.
        const auto* row = reinterpret_cast<const unsigned char*>(
            b.data() + data + static_cast<std::size_t>(y) * bytesPerLine);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = row + x * step;
            std::uint32_t v = 0;
            if (byteOrder == 0) {  // least significant byte first
                v = p[0] | (p[1] << 8) | (p[2] << 16);
            } else {
                // Most significant byte first, a 32-bit pixel starts with its unused byte: 00 12
                // 34 56 gives 0x123456. A 24-bit pixel has no such byte, so its colours start at
                // p[0].
                v = step == 4 ? (p[1] << 16) | (p[2] << 8) | p[3]
                              : (p[0] << 16) | (p[1] << 8) | p[2];
            }
            out->pixels[static_cast<std::size_t>(y) * width + x] = v & 0xFFFFFF;
        }
    }
    return true;
}

}  // namespace desktoptest
