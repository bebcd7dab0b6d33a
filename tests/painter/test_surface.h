// SPDX-License-Identifier: MIT
// A 32-bit top-down DIB section selected into a memory DC, read back through its bits.
#pragma once

#include <cstdint>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/win32.h>

class TestSurface {
public:
    TestSurface(int nWidth, int nHeight, COLORREF crFill = RGB(255, 255, 255))
        : surface(nWidth, nHeight),
          nWidth(nWidth),
          nHeight(nHeight),
          pBits(reinterpret_cast<std::uint8_t*>(surface.Bits())) {
        Fill(crFill);
    }

    bool Ok() const { return surface.Ok(); }
    HDC Dc() const { return surface.Dc(); }
    HBITMAP Bitmap() const { return surface.Bitmap(); }
    int Width() const { return nWidth; }
    int Height() const { return nHeight; }

    void Fill(COLORREF cr) {
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x) Set(x, y, cr);
    }
    // The pixel as a COLORREF (bytes B, G, R, A in memory); CLR_INVALID outside.
    COLORREF At(int x, int y) const {
        if (!pBits || x < 0 || y < 0 || x >= nWidth || y >= nHeight) return CLR_INVALID;
        // Four bytes a pixel need no row padding: at width 8, (2, 1) is byte (8 + 2) x 4 = 40.
        const std::uint8_t* p = pBits + (static_cast<std::size_t>(y) * nWidth + x) * 4;
        return RGB(p[2], p[1], p[0]);
    }
    void Set(int x, int y, COLORREF cr) {
        if (!pBits || x < 0 || y < 0 || x >= nWidth || y >= nHeight) return;
        std::uint8_t* p = pBits + (static_cast<std::size_t>(y) * nWidth + x) * 4;
        p[0] = GetBValue(cr);
        p[1] = GetGValue(cr);
        p[2] = GetRValue(cr);
        p[3] = 0;
    }
    // Number of pixels that differ from another surface of the same size.
    int CountDifferences(const TestSurface& other) const {
        // Where the other surface is smaller, its At gives CLR_INVALID and the pixel counts as
        // different; any extra area is not visited.
        int n = 0;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x) n += At(x, y) != other.At(x, y);
        return n;
    }

private:
    ScopedDibDc surface;
    int nWidth, nHeight;
    std::uint8_t* pBits;
};
