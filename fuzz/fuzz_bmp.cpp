// SPDX-License-Identifier: MIT
// BMP files through LoadImage, as DIB sections and as compatible bitmaps; and as packed DIBs.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_files.h"
#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ombrex::fuzz::WriteInput(".bmp", data, size);
    for (UINT flags : {UINT(LR_LOADFROMFILE | LR_CREATEDIBSECTION), UINT(LR_LOADFROMFILE)}) {
        HBITMAP bmp =
            static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, flags));
        if (bmp) DeleteObject(bmp);
    }
    return 0;
}
