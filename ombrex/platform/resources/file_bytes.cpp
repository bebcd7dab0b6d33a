// SPDX-License-Identifier: MIT
// Reading files named by outside input.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <ombrex/platform/resources/internal/bytes.h>
#include <ombrex/win32.h>

namespace ombrex::res {

bool ReadFileBytes(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out) {
    out.clear();
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    // O_NONBLOCK so that opening a FIFO never waits for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              static_cast<unsigned long long>(st.st_size) <= maxBytes;
    if (ok) {
        try {
            out.resize(static_cast<std::size_t>(st.st_size));
        } catch (...) {
            ok = false;
        }
    }
    std::size_t got = 0;
    while (ok && got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file shrank: keep what was read
        got += static_cast<std::size_t>(n);
    }
    // Pseudo files (/proc, /sys) call themselves regular with a size of 0 and still have
    // contents; a file with more bytes than its size is refused, not cut short.
    while (ok && got == out.size()) {
        std::uint8_t extra = 0;
        ssize_t n = ::read(fd, &extra, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) ok = false;
        break;
    }
    ::close(fd);
    if (!ok) {
        out.clear();
        return false;
    }
    out.resize(got);
    return true;
}

}  // namespace ombrex::res
