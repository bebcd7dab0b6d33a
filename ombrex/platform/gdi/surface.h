// SPDX-License-Identifier: MIT
// A pixel surface in memory: the storage of bitmaps, DIB sections and window backing stores.
// 32-bit pixels are little-endian 0xAARRGGBB (bytes B, G, R, A), as in a 32-bit DIB.
#pragma once

#include <cstdint>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/platform/gdi/gdi.h>

// Exported for the backends that are libraries of their own (libombrex-sdl presents surfaces).
namespace ombrex::gdi {
OMBREX_VISIBLE_BEGIN

// Pixel memory. Large surfaces are aligned to 2 MiB and asked for huge pages: glyph blending
// walks down rows a stride apart, and with small pages a tall surface costs a TLB miss a row.
template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t n);
    template <class U>
    bool operator==(const PixelAllocator<U>&) const {
        return true;
    }
};
using PixelStorage = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

struct Surface {
    int width = 0;
    int height = 0;
    int bpp = 32;           // 1, 4, 8, 16, 24 or 32
    int stride = 0;         // bytes per row in memory, rows padded to 4 bytes
    bool bottomUp = false;  // memory row 0 is the bottom row (DIB sections with biHeight > 0)
    std::uint8_t* bits = nullptr;  // points into storage, or into memory owned by someone else
    PixelStorage storage;
    std::vector<RGBQUAD> palette;  // for bpp <= 8; monochrome bitmaps get black, white
    DWORD masks[3] = {0, 0, 0};    // 16-bit channel masks (red, green, blue); 0 means 5-5-5

    Surface() = default;
    // Copies own their pixels: bits of a copy point into the copy's storage.
    Surface(const Surface& o);
    Surface& operator=(const Surface& o);
    Surface(Surface&& o) noexcept;
    Surface& operator=(Surface&& o) noexcept;

    // Allocates storage for a surface; false (and an empty surface) past the layer's limits.
    bool Allocate(int cx, int cy, int bitsPerPixel, bool bottomUpRows);
    bool Valid() const { return bits && width > 0 && height > 0; }
    // Row y counted from the top, whatever the memory order.
    std::uint8_t* Row(int y) {
        return bits + static_cast<std::ptrdiff_t>(bottomUp ? height - 1 - y : y) * stride;
    }
    const std::uint8_t* Row(int y) const {
        return bits + static_cast<std::ptrdiff_t>(bottomUp ? height - 1 - y : y) * stride;
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    // Generic pixel access in COLORREF (0x00BBGGRR); callers check Contains first.
    COLORREF GetPixel(int x, int y) const;
    // Writes a colour, choosing the nearest palette entry on palettized surfaces. Sets alpha 0
    // on 32-bit surfaces, as drawing operations do.
    void SetPixel(int x, int y, COLORREF cr);
    // The raw pixel value (index for palettized, 0xAARRGGBB for 32-bit, packed for 16/24).
    std::uint32_t GetRaw(int x, int y) const;
    void SetRaw(int x, int y, std::uint32_t v);
    // The palette index nearest to a colour (palettized surfaces only).
    int NearestIndex(COLORREF cr) const;

    // Conversions between a raw value of this surface and 0xAARRGGBB (alpha 0 unless 32-bit).
    std::uint32_t RawToArgb(std::uint32_t raw) const;
    std::uint32_t ArgbToRaw(std::uint32_t argb) const;
};

// Stride of a row of cx pixels at bpp, padded to 4 bytes; -1 on overflow.
long long StrideFor(int cx, int bpp);

// 0x00BBGGRR and 0x00RRGGBB (the pixel order of 32-bit surfaces) swap red and blue.
inline std::uint32_t ColorToArgb(COLORREF cr) {
    return ((cr & 0xFF) << 16) | (cr & 0xFF00) | ((cr >> 16) & 0xFF);
}
inline COLORREF ArgbToColor(std::uint32_t v) {
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// The default colour table of a palettized surface: black and white at 1 bit, the 16 classic
// colours at 4 bits, a 6x6x6 cube and greys at 8 bits.
std::vector<RGBQUAD> DefaultPalette(int bpp);

OMBREX_VISIBLE_END
}  // namespace ombrex::gdi
