// SPDX-License-Identifier: MIT
#include "tools/common/tool_args.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef OMBREX_VERSION_STRING
// Shared start-up help for command-line programs: it rewrites arguments into one form, answers the
// standard options and prints messages in one style. The fallback here serves builds that define
// no version.
#define OMBREX_VERSION_STRING "unknown"
#endif

namespace ombrex::tools {

ToolArgs::ToolArgs(int argc, char** argv) {
    bool options = true;
    for (int i = 0; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") options = false;
        const std::size_t eq = a.find('=');
        // Splits at the first equals sign, so "--a=b=c" gives "--a" and "b=c". "--=x" has no name
        // and stays whole.
        if (i > 0 && options && a.size() > 2 && a.compare(0, 2, "--") == 0 &&
            eq != std::string::npos && eq > 2) {
            args_.push_back(a.substr(0, eq));
            args_.push_back(a.substr(eq + 1));
        } else {
            args_.push_back(std::move(a));
        }
    }
    // Pointers are taken only once args_ is complete, because growing it could move the strings.
    for (std::string& s : args_) ptrs_.push_back(s.data());
    ptrs_.push_back(nullptr);
}

void HandleHelpAndVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--")) return;
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kHelp, stdout);
            std::exit(0);
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("%s (Ombrex) %s\n", kProgram, OMBREX_VERSION_STRING);
            std::exit(0);
        }
    }
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "%s: %s (try --help)\n", kProgram, message.c_str());
    return kUsage;
}

int Failure(const std::string& what, const std::string& why) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, what.c_str(), why.c_str());
    return kFailed;
}

std::string SystemReason(int error) {
    return std::strerror(error);
}

bool ReadFile(const std::string& path, std::string* pBytes, std::string* pWhy) {
    const bool bStdin = path == "-";
    const int fd = bStdin ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *pWhy = SystemReason(errno);
        return false;
    }
    pBytes->clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *pWhy = SystemReason(errno);
            if (!bStdin) ::close(fd);
            return false;
        }
        if (n == 0) break;
        pBytes->append(buf, static_cast<std::size_t>(n));
    }
    if (!bStdin) ::close(fd);
    return true;
}

void Warn(const std::string& message) {
    std::fprintf(stderr, "%s: warning: %s\n", kProgram, message.c_str());
}

}  // namespace ombrex::tools
