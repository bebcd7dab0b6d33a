// SPDX-License-Identifier: MIT
// Byte classes of text runs: the blanks that a line never begins or ends with when it is cut,
// and the characters after which a run may break.
#pragma once

#include <cstring>
#include <string_view>

namespace ombrex::markup {

inline constexpr const char* kBlanks = " \t\r\n";
inline constexpr const char* kBreakChars = " -.,!:;)}]?";

inline bool IsBlank(char c) {
    return c != 0 && std::strchr(kBlanks, c) != nullptr;
}

inline bool IsBreakChar(char c) {
    return c != 0 && std::strchr(kBreakChars, c) != nullptr;
}

// The run without the blanks it ends with.
inline std::string_view TrimTrailingBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

inline bool IsAllBlanks(std::string_view s) {
    return TrimTrailingBlanks(s).empty();
}

}  // namespace ombrex::markup
