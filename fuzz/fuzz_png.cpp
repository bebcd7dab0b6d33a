// SPDX-License-Identifier: MIT
// PNG files through LoadImage, as bitmaps and as icons.
#include <cstdint>

#include "fuzz/fuzz_files.h"
#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>

// Writes the input to a .png file and loads it twice by path, as a DIB section and as a 24 x 24
// icon; a failed load is simply passed over, and each handle obtained is freed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ombrex::fuzz::WriteInput(".png", data, size);
    if (HANDLE h = LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                             LR_LOADFROMFILE | LR_CREATEDIBSECTION))
        DeleteObject(h);
    if (HANDLE h = LoadImage(nullptr, path.c_str(), IMAGE_ICON, 24, 24, LR_LOADFROMFILE))
        DestroyIcon(static_cast<HICON>(h));
    return 0;
}
