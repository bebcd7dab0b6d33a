// SPDX-License-Identifier: MIT
// Helpers for icon and image-list tests: bitmaps from pixel lists and pixel read-back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>

namespace ombrex::test {

// A 32-bit bitmap of 0xAARRGGBB pixels, rows top first.
inline HBITMAP Bitmap32(int w, int h, const std::vector<std::uint32_t>& argb) {
    return CreateBitmap(w, h, 1, 32, argb.data());
}

// A monochrome mask: 'x' is 1 (transparent), anything else 0; rows of the string top first.
inline HBITMAP MaskBitmap(int w, int h, const std::string& pattern) {
    const int stride = (w + 15) / 16 * 2;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pattern[static_cast<std::size_t>(y * w + x)] == 'x')
                bits[static_cast<std::size_t>(y * stride + x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
    return CreateBitmap(w, h, 1, 1, bits.data());
}

// Every pixel of a bitmap as 0xAARRGGBB, top row first.
inline std::vector<std::uint32_t> ReadArgb(HBITMAP bmp, int w, int h) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w * h), 0xDEADBEEF);
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, bmp, 0, static_cast<UINT>(h), out.data(), &bmi, DIB_RGB_COLORS);
    DeleteDC(dc);
    return out;
}

// A mask bitmap read back as 'x' (1) and '.' (0).
inline std::string ReadMask(HBITMAP bmp, int w, int h) {
    std::string s;
    for (std::uint32_t v : ReadArgb(bmp, w, h)) s += (v & 0xFFFFFF) ? 'x' : '.';
    return s;
}

}  // namespace ombrex::test
