// SPDX-License-Identifier: MIT
#include "tools/common/tool_args.h"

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

void HandleHelpAndVersion(const char* program, int argc, char** argv, const char* usage) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--")) return;
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(usage, stdout);
            std::exit(0);
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("%s (Ombrex) %s\n", program, OMBREX_VERSION_STRING);
            std::exit(0);
        }
    }
}

int UsageError(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s (try --help)\n", program, message.c_str());
    return 2;
}

void Warn(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: warning: %s\n", program, message.c_str());
}

}  // namespace ombrex::tools
