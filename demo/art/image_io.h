// SPDX-License-Identifier: MIT
// Writers for the demo's picture files: ICO with 32-bit alpha entries, BMP at 4, 8 and 24 bits
// per pixel on the magenta mask colour, and enlarged PNG previews for looking at them.
#pragma once

#include <string>
#include <vector>

#include "demo/art/canvas.h"

namespace art {

// Several sizes of one icon, in the order given.
bool WriteIco(const std::string& path, const std::vector<Image>& sizes);

// Flattens onto the mask colour: mostly covered pixels keep their colour (blended toward
// the button face the demo shows them on), the rest become magenta.
Image Flatten(const Image& img);

// bits: 4, 8 or 24. Palettes are chosen from the picture (median cut) and always hold the
// magenta mask colour exactly.
bool WriteBmp(const std::string& path, const Image& img, int bits, bool dither = false);

// An enlarged preview: every pixel becomes zoom x zoom, over a checkerboard where transparent.
bool WritePreview(const std::string& path, const std::vector<Image>& imgs, int zoom);

// Places images side by side (a strip of frames).
Image Row(const std::vector<Image>& frames);

}  // namespace art
