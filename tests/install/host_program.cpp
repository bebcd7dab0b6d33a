// SPDX-License-Identifier: MIT
// Links the host's library (its own global MulDiv) and Ombrex, in that order: each keeps its
// own. The metrics of an icon are scaled by Ombrex's MulDiv (32 at 96 dpi).
#include <cstdio>

#include <ombrex/platform/gdi/gdi.h>

int MulDiv(int, int, int);

int main() {
    const int icon = ombrex::win32::GetSystemMetrics(ombrex::win32::SM_CXICON);
    const int host = MulDiv(6, 4, 3);
    if (icon != 32 || host != -1) {
        std::fprintf(stderr, "host MulDiv: icon %d (want 32), host's MulDiv %d (want -1)\n", icon,
                     host);
        return 1;
    }
    return 0;
}
