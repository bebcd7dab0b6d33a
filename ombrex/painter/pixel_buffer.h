// SPDX-License-Identifier: MIT
// CPixelBuffer: a device-independent bitmap held in one block (header, palette, bottom-up pixel
// rows) in exactly the layout CreateDIBSection takes, so it can be handed to the drawing layer
// as it is. The pattern fills paint 8-bit palette indexes into it and blit it once.
#pragma once

#include <cstddef>
#include <memory>

#include <ombrex/export.h>
#include <ombrex/platform/gdi/gdi.h>

OMBREX_WIN32_BEGIN

class CPixelBuffer {
public:
    CPixelBuffer() = default;
    // Frees the block and the DIB section and context BlitTo made.
    virtual ~CPixelBuffer();
    CPixelBuffer(const CPixelBuffer&) = delete;
    CPixelBuffer& operator=(const CPixelBuffer&) = delete;

    // Allocates header, palette and pixels (zeroed) for width x height at the low 16 bits of
    // nBitsPerPixel. Returns the block, or null (and an empty buffer) when it cannot be made or
    // would exceed the drawing layer's surface limits.
    BYTE* CreateBuffer(UINT nWidth, UINT nHeight, UINT nBitsPerPixel);
    // Frees the block, DIB section and context; the buffer is empty afterwards.
    void FreeBuffer();

    // First pixel row in memory (the bottom row of the picture), or null.
    BYTE* GetBits() const;
    // Bytes from one pixel row to the next (rows padded to 4 bytes); 0 without a block.
    int GetStride() const { return nStride; }
    // Header + palette + pixel bytes; 0 without a block.
    std::size_t GetImageSize() const;

    // Sets palette entry nIndex to an RGB colour; ignored past the palette or without a block.
    void SetPaletteEntry(BYTE nIndex, BYTE nRed, BYTE nGreen, BYTE nBlue);
    // Moves every palette entry nPercent (at most 100) of the way towards cr.
    void BlendPalette(COLORREF cr, UINT nPercent);
    // Sets every pixel byte to nValue (for 8 bits per pixel: every pixel to palette index nValue).
    void FillIndex(BYTE nValue);
    // y counts from the top of the picture; points outside it are ignored.
    void SetPixelIndex(int x, int y, BYTE nValue);
    // Copies the pixels to hDC at (x, y). The DIB section and memory context are made on the
    // first call after CreateBuffer and reused until the next CreateBuffer or FreeBuffer.
    void BlitTo(HDC hDC, int x, int y);

    // Read access for the painter's tools and tests.
    bool HasBlock() const { return pBlock != nullptr; }
    const BITMAPINFOHEADER& GetHeader() const { return bmih; }
    WORD GetPaletteEntries() const { return nPaletteEntries; }
    // The palette in the block (GetPaletteEntries entries, owned by the buffer); null when none.
    const RGBQUAD* GetPalette() const;
    // The palette index at (x, y), y from the top; 0 outside the picture or without a palette.
    BYTE GetPixelIndex(int x, int y) const;
    // The DIB section and memory context BlitTo made (owned by the buffer); null before the first
    // BlitTo.
    HBITMAP GetDibSection() const { return hDibSection; }
    HDC GetMemoryDC() const { return hMemDC; }

private:
    RGBQUAD* Palette() const;
    // Byte offset and bit shift of pixel (x, y) for palette depths; false outside the picture.
    bool Locate(int x, int y, std::size_t* pOffset, int* pShift) const;

    std::unique_ptr<BYTE[]> pBlock;
    BITMAPINFOHEADER bmih{};
    int nStride = 0;
    WORD nPaletteEntries = 0;
    HBITMAP hDibSection = nullptr;
    HDC hMemDC = nullptr;
    void* pDibBits = nullptr;
};

OMBREX_WIN32_END
