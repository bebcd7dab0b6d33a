// SPDX-License-Identifier: MIT
// Working bitmaps of the image effects: a 32-bit top-down DIB section in its own memory
// context, within the drawing layer's surface limits.
#pragma once

#include <cstdint>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/scoped.h>

namespace ombrex::painter {

class ArgbImage {
public:
    // Fails (Ok() false) when the size is outside the surface limits or creation fails.
    ArgbImage(int nWidth, int nHeight);
    ArgbImage(const ArgbImage&) = delete;
    ArgbImage& operator=(const ArgbImage&) = delete;

    // Whether the image was made. Its pixels are 0xAARRGGBB, Width() x Height(), row y counted from
    // the top (Row(y)), owned by the image; Dc() has the section selected.
    bool Ok() const { return pBits != nullptr; }
    HDC Dc() const { return image.Dc(); }
    int Width() const { return nWidth; }
    int Height() const { return nHeight; }
    std::uint32_t* Pixels() const { return pBits; }
    std::uint32_t* Row(int y) const { return pBits + static_cast<std::size_t>(y) * nWidth; }
    std::size_t Count() const { return static_cast<std::size_t>(nWidth) * nHeight; }
    // Hands the section to the caller: deselected, no longer deleted here.
    HBITMAP Detach();

private:
    ScopedDibDc image;
    int nWidth = 0;
    int nHeight = 0;
    std::uint32_t* pBits = nullptr;
};

// COLORREF 0x00BBGGRR to pixel order 0x00RRGGBB, and back.
inline std::uint32_t ToPixel(COLORREF cr) {
    return ((cr & 0xFFu) << 16) | (cr & 0xFF00u) | ((cr >> 16) & 0xFFu);
}

}  // namespace ombrex::painter

namespace ombrex::painter {

// a + b within the drawing layer's coordinate range.
inline int AddCoord(long long a, long long b) {
    const long long v = a + b;
    return static_cast<int>(v < -kMaxCoordinate ? -kMaxCoordinate
                                                : (v > kMaxCoordinate ? kMaxCoordinate : v));
}

// The look bits applied to n pixels of src into dst (same size); true when a source pixel
// carries alpha. Pixels of crMask (pixel order, whole 32 bits) become black before inversion.
bool ApplyLook(const std::uint32_t* pSrc, std::uint32_t* pDst, std::size_t n, unsigned nStyle,
               bool bUseMask, std::uint32_t nMask, std::uint32_t nFill);

}  // namespace ombrex::painter
