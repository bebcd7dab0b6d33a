// SPDX-License-Identifier: MIT
// ICO files through LoadImage at several sizes, drawn once.
#include <cstdint>

#include "fuzz/fuzz_files.h"
#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>

// Loads each input as an icon at four requested sizes and draws whatever loads.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ombrex::fuzz::WriteInput(".ico", data, size);
    // Built on the first input and reused by later ones, so repeated runs do not pile up drawing
    // contexts.
    static HDC dc = [] {
        HDC d = CreateCompatibleDC(nullptr);
        SelectObject(d, CreateCompatibleBitmap(d, 64, 64));
        return d;
    }();
    for (int s : {0, 16, 32, 48}) {
        HICON icon =
            static_cast<HICON>(LoadImage(nullptr, path.c_str(), IMAGE_ICON, s, s, LR_LOADFROMFILE));
        // Random bytes often make no icon, which is a normal result.
        if (!icon) continue;
        DrawIcon(dc, 0, 0, icon);
        DestroyIcon(icon);
    }
    return 0;
}
