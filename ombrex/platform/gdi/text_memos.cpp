// SPDX-License-Identifier: MIT
// The switch that bypasses every memo keyed by a text, for measuring the work without them.
#include <cstdlib>
#include <cstring>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>

namespace ombrex {

bool TextMemosOff() {
    static const bool off = [] {
        const char* v = std::getenv("OMBREX_TEXT_MEMOS");
        return v && (std::strcmp(v, "off") == 0 || std::strcmp(v, "0") == 0);
    }();
    return off;
}

}  // namespace ombrex
