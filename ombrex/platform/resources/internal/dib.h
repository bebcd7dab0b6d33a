// SPDX-License-Identifier: MIT
// What the DIB decoder reads from a bitmap header, shared by its uncompressed and RLE halves.
#pragma once

#include <ombrex/platform/resources/internal/codecs.h>

namespace ombrex::res {

struct DibHeader {
    std::uint32_t headerSize = 0;
    int width = 0;
    int height = 0;  // rows of the image (halved for icon images)
    bool topDown = false;
    int bpp = 0;
    std::uint32_t compression = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha (bit fields)
    bool hasMasks = false;
    std::uint64_t tableOffset = 0;
    std::uint32_t tableEntries = 0;  // entries present in the file
    int entrySize = 4;               // 3 for core headers
    std::uint64_t bitsOffset = 0;
};

bool ReadDibHeader(Bytes dib, long long bitsOffset, bool iconImage, DibHeader& h);
// A run code of two bytes paints at most 255 pixels, so an RLE image much larger than its codes
// is mostly blank and costs the decoder far more than the file: past a floor any small image
// stays under, one is refused when it has more pixels than this many per byte of codes.
constexpr long long kRleFreePixels = 1ll << 22;
constexpr long long kRlePixelsPerCodeByte = 256;
// Decodes BI_RLE4 / BI_RLE8 bits into a bottom-up palettized surface of h's size; false for an
// image over the budget above.
bool DecodeRle(Bytes bits, const DibHeader& h, gdi::Surface& out);

}  // namespace ombrex::res
