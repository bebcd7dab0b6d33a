// SPDX-License-Identifier: MIT
// Decoders of image files and icon resources. Every input is treated as hostile: sizes,
// offsets, counts, palette indexes and dimensions are checked before use, and nothing is read
// outside the bytes given.
#pragma once

#include <optional>
#include <vector>

#include <ombrex/platform/gdi/surface.h>
#include <ombrex/platform/resources/internal/bytes.h>

namespace ombrex::res {

// No image file or resource library is read when larger than this.
constexpr std::size_t kMaxInputFileBytes = static_cast<std::size_t>(kMaxSurfaceBytes) + (1u << 20);
// A colour table never has more entries than this (larger tables are malformed).
constexpr std::uint32_t kMaxColourTableEntries = 1u << 16;

// A device-independent bitmap: header (core, info, V4 or V5), colour table and bits.
// bitsOffset is where the bits start, counted from the header; -1 when they follow the colour
// table (a packed DIB, as in resources). The result keeps the image's own depth, palette and
// row order; RLE images become 4 or 8 bits per pixel. With iconImage the height is doubled in
// the header and an AND mask (1 = transparent) follows the bits; it goes to *mask.
bool DecodeDib(Bytes dib, long long bitsOffset, gdi::Surface& out, bool iconImage = false,
               gdi::Surface* mask = nullptr);
// A BMP file: file header then a DIB.
bool DecodeBmpFile(Bytes file, gdi::Surface& out);
bool IsBmpFile(Bytes file);

// PNG through libpng, as a 32-bit top-down image with straight alpha in the top byte.
bool IsPng(Bytes data);
bool DecodePng(Bytes data, gdi::Surface& out);

// One image of an icon file or icon group, with what is known of it before decoding.
struct IconCandidate {
    int width = 0;
    int height = 0;
    int bpp = 0;
    Bytes image;  // BMP-style (header, XOR bits, AND mask) or PNG bytes
};
// The entry to use for a requested size: nearest in size (a larger one wins a tie), then the
// deepest colour, then the first listed. cx or cy 0 means that of the first entry.
std::optional<std::size_t> ChooseIconEntry(const std::vector<IconCandidate>& entries, int cx,
                                           int cy);
// Width, height and depth from the image bytes themselves (directories may lie or say 0).
bool ProbeIconImage(Bytes image, IconCandidate& c);
// Decodes one icon image into a 32-bit colour image and its AND mask.
bool DecodeIconImage(Bytes image, gdi::Surface& colour, gdi::Surface& mask);
// The entries of an ICO or CUR file. Hot spots of cursor entries go to *hotspots.
bool ParseIcoFile(Bytes file, std::vector<IconCandidate>& entries,
                  std::vector<POINT>* hotspots = nullptr);

}  // namespace ombrex::res
