// SPDX-License-Identifier: MIT
// BI_RLE8 and BI_RLE4 bits. The write position is checked before every pixel, so no code can
// move it outside the image; pixels no code reaches stay at index 0.
#include <ombrex/platform/resources/internal/dib.h>
#include <ombrex/win32.h>

namespace ombrex::res {

bool DecodeRle(Bytes bits, const DibHeader& h, gdi::Surface& out) {
    const long long nPixels = static_cast<long long>(h.width) * h.height;
    if (nPixels > kRleFreePixels &&
        nPixels / kRlePixelsPerCodeByte > static_cast<long long>(bits.size))
        return false;
    gdi::Surface s;
    if (!s.Allocate(h.width, h.height, h.bpp, true)) return false;
    const bool four = h.bpp == 4;
    long long x = 0, y = 0;  // y counts rows from the bottom, as the codes do
    auto put = [&](std::uint32_t index) {
        if (x >= 0 && x < h.width && y >= 0 && y < h.height)
            s.SetRaw(static_cast<int>(x), static_cast<int>(h.height - 1 - y), index);
        ++x;
    };
    std::size_t p = 0;
    while (p + 1 < bits.size && y < h.height) {
        std::uint8_t count = bits.data[p], value = bits.data[p + 1];
        p += 2;
        if (count > 0) {
            // Past the end of the row the run only moves x on: skip the rest at once.
            for (int i = 0; i < count && x < h.width; ++i)
                put(four ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta
            if (p + 1 >= bits.size) break;
            x += bits.data[p];
            y += bits.data[p + 1];
            p += 2;
        } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
            std::size_t bytes = four ? (value + 1u) / 2 : value;
            if (bytes > bits.size - p) break;
            for (int i = 0; i < value; ++i) {
                std::uint8_t b = bits.data[p + (four ? i / 2 : i)];
                put(four ? ((i & 1) ? (b & 0x0F) : (b >> 4)) : b);
            }
            p += bytes + (bytes & 1);
        }
    }
    out = std::move(s);
    return true;
}

}  // namespace ombrex::res
