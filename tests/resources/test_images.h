// SPDX-License-Identifier: MIT
// Writers of image files for the tests, independent of the decoders under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ombrex::test {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v);
void Put32(Bytes& b, std::uint32_t v);

// A BMP file: the 14-byte file header in front of a DIB made of header, extra bytes (masks),
// colour table and bits. bfOffBits points right after the table.
Bytes BmpFile(const Bytes& header, const Bytes& extra, const Bytes& table, const Bytes& bits);
// A 40/108/124-byte info header.
Bytes InfoHeader(int size, int width, int height, int bpp, std::uint32_t compression,
                 std::uint32_t clrUsed = 0, const std::uint32_t* masks4 = nullptr);
// Rows of packed bits (top row first in 'rows'), written bottom-up unless topDown, each padded
// to 4 bytes.
Bytes PackRows(const std::vector<std::vector<std::uint32_t>>& rows, int bpp, bool topDown);
// A colour table of 0x00RRGGBB values, 4 bytes (or 3 for core headers) per entry.
Bytes Table(const std::vector<std::uint32_t>& rgb, bool core = false);

// A PNG of straight 0xAARRGGBB pixels (alpha dropped when withAlpha is false).
Bytes Png(int width, int height, const std::vector<std::uint32_t>& argb, bool withAlpha = true);

// A BMP-style icon image: 40-byte header with doubled height, XOR bits, AND mask
// (1 = transparent). xor32 holds 0xAARRGGBB; depths 4, 8 use a palette built from the colours.
Bytes IconImage32(int w, int h, const std::vector<std::uint32_t>& argb,
                  const std::vector<std::uint8_t>& andMask, bool withMask = true);
Bytes IconImage4(int w, int h, std::uint32_t rgb);
struct IcoEntry {
    int width;
    int height;
    int bpp;
    Bytes image;
};
Bytes IcoFile(const std::vector<IcoEntry>& entries);

void WriteFile(const std::string& path, const Bytes& b);
std::string TempPath(const std::string& name);

}  // namespace ombrex::test
