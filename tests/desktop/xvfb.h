// SPDX-License-Identifier: MIT
// A private X server for tests that need real native windows, and pictures of its screen.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace desktoptest {

// The path of an executable found on PATH, or empty.
std::string FindProgram(const std::string& name);

// Starts Xvfb on a display number it picks itself (-displayfd) and stops it when destroyed.
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    bool Start(int width, int height);
    // Ends the server, as a crash or a closed session would.
    void Stop();
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The pixels of a screen picture as 0x00RRGGBB, row by row.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Takes a picture of the root window of `display` with xwd; false when that fails.
bool CaptureRoot(const std::string& display, Picture* out);

}  // namespace desktoptest
