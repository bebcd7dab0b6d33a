// SPDX-License-Identifier: MIT
// Helpers for the raster tests: memory DCs over bitmaps of a chosen format, pixel dumps.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>

namespace ombrex::test {

// A memory DC with a bitmap selected; both deleted at the end.
class MemDc {
public:
    // bpp 0 makes a compatible bitmap; other depths make a top-down DIB section (palettes of
    // greys, so 1-bit ones are black, white) or, with ddb, CreateBitmap.
    explicit MemDc(int cx, int cy, int bpp = 0, bool ddb = false) : cx_(cx), cy_(cy) {
        dc_ = CreateCompatibleDC(nullptr);
        if (bpp == 0) {
            bmp_ = CreateCompatibleBitmap(dc_, cx, cy);
        } else if (ddb) {
            bmp_ = CreateBitmap(cx, cy, 1, static_cast<UINT>(bpp), nullptr);
        } else {
            std::vector<unsigned char> buf(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
            auto* bmi = reinterpret_cast<BITMAPINFO*>(buf.data());
            bmi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            bmi->bmiHeader.biWidth = cx;
            bmi->bmiHeader.biHeight = -cy;
            bmi->bmiHeader.biPlanes = 1;
            bmi->bmiHeader.biBitCount = static_cast<WORD>(bpp);
            if (bpp <= 8) {
                int n = 1 << bpp;
                for (int i = 0; i < n; ++i) {
                    // Greys, so that index order follows brightness; 1-bit: black, white.
                    BYTE v = static_cast<BYTE>(i * 255 / (n - 1));
                    bmi->bmiColors[i] = RGBQUAD{v, v, v, 0};
                }
            }
            bmp_ = CreateDIBSection(dc_, bmi, DIB_RGB_COLORS, &bits_, nullptr, 0);
        }
        old_ = SelectObject(dc_, bmp_);
    }
    ~MemDc() {
        SelectObject(dc_, old_);
        DeleteObject(bmp_);
        DeleteDC(dc_);
    }
    MemDc(const MemDc&) = delete;
    MemDc& operator=(const MemDc&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP bmp() const { return bmp_; }
    void* bits() const { return bits_; }
    int cx() const { return cx_; }
    int cy() const { return cy_; }

    void Fill(COLORREF cr) {
        HBRUSH b = CreateSolidBrush(cr);
        RECT rc{0, 0, cx_, cy_};
        FillRect(dc_, &rc, b);
        DeleteObject(b);
    }
    // One character per pixel: '#' where the pixel equals ink, '.' elsewhere; rows joined by '\n'.
    std::string Dump(COLORREF ink, RECT rc) const {
        std::string s;
        for (int y = rc.top; y < rc.bottom; ++y) {
            for (int x = rc.left; x < rc.right; ++x) s += GetPixel(dc_, x, y) == ink ? '#' : '.';
            s += '\n';
        }
        return s;
    }
    std::string Dump(COLORREF ink) const { return Dump(ink, RECT{0, 0, cx_, cy_}); }
    int Count(COLORREF cr) const {
        int n = 0;
        for (int y = 0; y < cy_; ++y)
            for (int x = 0; x < cx_; ++x) n += GetPixel(dc_, x, y) == cr;
        return n;
    }

private:
    int cx_, cy_;
    HDC dc_ = nullptr;
    HBITMAP bmp_ = nullptr;
    HGDIOBJ old_ = nullptr;
    void* bits_ = nullptr;
};

// Joins picture rows given one per argument, for readable expectations.
inline std::string Pic(std::initializer_list<const char*> rows) {
    std::string s;
    for (const char* r : rows) {
        s += r;
        s += '\n';
    }
    return s;
}

// Where tests may write pictures for a person to look at.
inline std::string OutputPath(const std::string& name) {
    return ::testing::TempDir() + name;
}

}  // namespace ombrex::test
