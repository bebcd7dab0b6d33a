// SPDX-License-Identifier: MIT
// A caller's pixel buffer for the label tests, with a padding after each row.
#pragma once

#include <cstdint>
#include <vector>

#include <ombrex/label.h>

namespace label_test {

struct Buffer {
    int width, height, stride;
    std::vector<std::uint8_t> bytes;
    Buffer(int w, int h, int padding = 0, std::uint8_t fill = 0)
        : width(w),
          height(h),
          stride(w * 4 + padding),
          bytes(static_cast<std::size_t>(stride) * h, fill) {}
    ombrex::PixelTarget Target(ombrex::PixelFormat f = ombrex::PixelFormat::Bgra8Premultiplied) {
        return {bytes.data(), width, height, stride, f};
    }
    const std::uint8_t* At(int x, int y) const {
        return bytes.data() + static_cast<std::size_t>(y) * stride +
               static_cast<std::size_t>(x) * 4;
    }
    // Opaque pixels of one colour (0xRRGGBB) in BGRA.
    int Count(std::uint32_t rgb) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = At(x, y);
                n += p[3] == 255 && p[2] == (rgb >> 16 & 0xFF) && p[1] == (rgb >> 8 & 0xFF) &&
                     p[0] == (rgb & 0xFF);
            }
        return n;
    }
};

}  // namespace label_test
