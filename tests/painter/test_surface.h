// SPDX-License-Identifier: MIT
// A 32-bit top-down DIB section selected into a memory DC, read back through its bits.
#pragma once

#include <cstdint>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>

class TestSurface {
public:
    TestSurface(int nWidth, int nHeight, COLORREF crFill = RGB(255, 255, 255))
        : nWidth(nWidth), nHeight(nHeight) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = nWidth;
        bmi.bmiHeader.biHeight = -nHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* pv = nullptr;
        hDC = CreateCompatibleDC(nullptr);
        hBitmap = CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
        pBits = static_cast<std::uint8_t*>(pv);
        hOld = SelectObject(hDC, hBitmap);
        Fill(crFill);
    }
    ~TestSurface() {
        SelectObject(hDC, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
    }
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    bool Ok() const { return hDC && hBitmap && pBits && hOld; }
    HDC Dc() const { return hDC; }
    HBITMAP Bitmap() const { return hBitmap; }
    int Width() const { return nWidth; }
    int Height() const { return nHeight; }

    void Fill(COLORREF cr) {
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x) Set(x, y, cr);
    }
    // The pixel as a COLORREF (bytes B, G, R, A in memory); CLR_INVALID outside.
    COLORREF At(int x, int y) const {
        if (!pBits || x < 0 || y < 0 || x >= nWidth || y >= nHeight) return CLR_INVALID;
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
        int n = 0;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x) n += At(x, y) != other.At(x, y);
        return n;
    }

private:
    int nWidth, nHeight;
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
    std::uint8_t* pBits = nullptr;
};
