// SPDX-License-Identifier: MIT
// printf-style formatting into a std::string, for the markup and style text the control writes.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace ombrex::control {

[[gnu::format(printf, 1, 2)]] inline std::string FormatText(const char* szFormat, ...) {
    va_list args;
    va_start(args, szFormat);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, szFormat, copy);
    va_end(copy);
    std::string s;
    if (n > 0) {
        s.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(s.data(), s.size(), szFormat, args);
        s.resize(static_cast<size_t>(n));
    }
    va_end(args);
    return s;
}

}  // namespace ombrex::control
