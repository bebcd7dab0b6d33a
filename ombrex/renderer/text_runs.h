// SPDX-License-Identifier: MIT
// Byte classes of text runs: the blanks that a line never begins or ends with when it is cut,
// and the characters after which a run may break.
#pragma once

#include <string_view>

namespace ombrex::markup {

// Blanks: space, tab, CR, LF. Break characters: " -.,!:;)}]?". Compares, not library calls:
// they run for bytes of every text run.
inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

inline bool IsBreakChar(char c) {
    switch (c) {
        case ' ':
        case '-':
        case '.':
        case ',':
        case '!':
        case ':':
        case ';':
        case ')':
        case '}':
        case ']':
        case '?':
            return true;
        default:
            return false;
    }
}

// Whether text holds name at pos: compared here, as names are a few bytes (a library compare
// costs more in its call than in its work).
inline bool HasAt(std::string_view text, size_t pos, std::string_view name) {
    if (pos > text.size() || text.size() - pos < name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (text[pos + i] != name[i]) return false;
    }
    return true;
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
