// SPDX-License-Identifier: MIT
// The reference for text pixels: the same string in the same font file, size and rendering
// settings drawn through Cairo's FreeType backend (shaped with HarfBuzz, as desktop toolkits do),
// and the two pictures compared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ombrex::test {

struct CairoText {
    std::string file;  // font file and face index
    int index = 0;
    int pixels = 16;  // em size in pixels
    std::string utf8;
    bool rtl = false;
    // FreeType hinting as fontconfig names it: 0 none, 1 slight, 2 medium, 3 full.
    int hintStyle = 1;
    bool antialias = true;
    // Subpixel order: 0 none (grayscale), 1 rgb, 2 bgr, 3 vrgb, 4 vbgr.
    int rgba = 0;
    bool embolden = false;
};

// An RGB picture, 0x00RRGGBB per pixel, black text on white.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

// Draws the text black on white with its baseline at (x, y).
Picture DrawWithCairo(const CairoText& t, int width, int height, int x, int y);

// Per channel (0 red, 1 green, 2 blue): the mean absolute difference over the pixels either
// picture inks in that channel, and the ratio of their total ink (a over b).
struct Comparison {
    double meanDifference[3] = {0, 0, 0};
    double inkRatio[3] = {1, 1, 1};
    long inked = 0;
};
Comparison Compare(const Picture& a, const Picture& b);

}  // namespace ombrex::test
