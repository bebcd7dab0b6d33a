// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include <ombrex/platform/shell/shell.h>
#include <ombrex/win32.h>

namespace ombrex {

std::vector<std::string> SplitCommandLine(const std::string& s) {
    std::vector<std::string> words;
    std::size_t i = 0, n = s.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (true) {
        while (i < n && blank(s[i])) ++i;
        if (i >= n) break;
        std::string word;
        bool quoted = false;
        while (i < n && (quoted || !blank(s[i]))) {
            char c = s[i];
            if (c == '\\') {
                std::size_t slashes = 0;
                while (i < n && s[i] == '\\') ++slashes, ++i;
                if (i < n && s[i] == '"') {
                    word.append(slashes / 2, '\\');
                    if (slashes % 2) {
                        word += '"';
                        ++i;
                    }
                } else {
                    word.append(slashes, '\\');
                }
            } else if (c == '"') {
                if (quoted && i + 1 < n && s[i + 1] == '"') {
                    word += '"';
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                word += c;
                ++i;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace ombrex
