// SPDX-License-Identifier: MIT
// Test images made in code: 32-bit bitmaps of given 0xAARRGGBB pixels and icons built from
// them, plus a surface that reads pixels back as 0xAARRGGBB.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/win32.h>

namespace image_test {

// A top-down 32-bit DIB section of the pixels (row by row, top first); owned by the caller.
inline HBITMAP ArgbBitmap(int w, int h, const std::vector<std::uint32_t>& px) {
    std::uint32_t* pBits = nullptr;
    HBITMAP hbm = CreateDibSection32(nullptr, w, h, &pBits);
    if (hbm) std::memcpy(pBits, px.data(), px.size() * 4);
    return hbm;
}

inline HBITMAP SolidBitmap(int w, int h, std::uint32_t argb) {
    return ArgbBitmap(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb));
}

// An icon of the colour pixels whose mask makes the pixels where bVisible(x, y) is false
// transparent.
template <class F>
HICON MakeIcon(int w, int h, const std::vector<std::uint32_t>& colour, F bVisible) {
    std::vector<std::uint32_t> mask(colour.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[y * w + x] = bVisible(x, y) ? 0u : 0x00FFFFFFu;
    ICONINFO ii{};
    ii.fIcon = TRUE;
    ii.hbmColor = ArgbBitmap(w, h, colour);
    ii.hbmMask = ArgbBitmap(w, h, mask);
    HICON hIcon = CreateIconIndirect(&ii);
    DeleteObject(ii.hbmColor);
    DeleteObject(ii.hbmMask);
    return hIcon;
}

// A 32-bit top-down surface in a memory DC, filled with one colour.
class ArgbSurface {
public:
    ArgbSurface(int w, int h, std::uint32_t fill = 0x00FFFFFF) : nWidth(w), nHeight(h) {
        hDC = CreateCompatibleDC(nullptr);
        hBitmap = SolidBitmap(w, h, fill);
        BITMAP bm{};
        GetObject(hBitmap, sizeof bm, &bm);
        pBits = static_cast<std::uint32_t*>(bm.bmBits);
        hOld = SelectObject(hDC, hBitmap);
    }
    ~ArgbSurface() {
        SelectObject(hDC, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
    }
    ArgbSurface(const ArgbSurface&) = delete;
    ArgbSurface& operator=(const ArgbSurface&) = delete;

    bool Ok() const { return hDC && hBitmap && pBits && hOld; }
    HDC Dc() const { return hDC; }
    // The colour bytes as 0x00RRGGBB; 0xFFFFFFFF outside.
    std::uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= nWidth || y >= nHeight) return 0xFFFFFFFFu;
        return pBits[static_cast<std::size_t>(y) * nWidth + x] & 0x00FFFFFFu;
    }
    void Set(int x, int y, std::uint32_t v) { pBits[static_cast<std::size_t>(y) * nWidth + x] = v; }
    int Width() const { return nWidth; }
    int Height() const { return nHeight; }

private:
    int nWidth, nHeight;
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
    std::uint32_t* pBits = nullptr;
};

}  // namespace image_test
