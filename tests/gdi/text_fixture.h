// SPDX-License-Identifier: MIT
// A white 32-bit canvas in a memory DC and a few helpers for the text tests.
#pragma once

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/win32.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ombrex::test {

struct Canvas {
    ScopedDibDc surface;
    HDC dc;
    HBITMAP bmp;
    std::uint32_t* bits;
    int w, h;

    Canvas(int width = 400, int height = 120)
        : surface(width, height),
          dc(surface.Dc()),
          bmp(surface.Bitmap()),
          bits(surface.Bits()),
          w(width),
          h(height) {
        Clear(0xFFFFFF);
    }

    // Raw 0xAARRGGBB pixels.
    void Clear(std::uint32_t raw) {
        for (int i = 0; i < w * h; ++i) bits[i] = raw;
    }
    std::uint32_t Raw(int x, int y) const { return bits[y * w + x]; }
    std::uint32_t Rgb(int x, int y) const { return Raw(x, y) & 0xFFFFFF; }

    // Bounding box of pixels whose colour differs from bg (in green by more than `faint`);
    // empty (0,0,0,0) when none.
    RECT Ink(std::uint32_t bg = 0xFFFFFF, int faint = 0) const {
        RECT r{w, h, 0, 0};
        const int bgGreen = (bg >> 8) & 0xFF;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (Rgb(x, y) != bg &&
                    (faint == 0 ||
                     std::abs(static_cast<int>((Rgb(x, y) >> 8) & 0xFF) - bgGreen) > faint)) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        if (r.right == 0) return RECT{0, 0, 0, 0};
        return r;
    }
    // Sum of darkness (255 - green) over a rectangle: how much ink it holds.
    long Darkness(RECT r) const {
        long sum = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) sum += 255 - ((Rgb(x, y) >> 8) & 0xFF);
        return sum;
    }
    long Darkness() const { return Darkness(RECT{0, 0, w, h}); }
    // True when every column of [x0, x1) has a dark pixel in row y.
    bool SolidRow(int y, int x0, int x1) const {
        for (int x = x0; x < x1; ++x)
            if (((Rgb(x, y) >> 8) & 0xFF) > 128) return false;
        return true;
    }
};

// A font created from a few LOGFONT fields and deleted at the end of the scope.
struct Font {
    HFONT h = nullptr;
    explicit Font(int height, const char* face = "Arial", int weight = FW_NORMAL,
                  bool italic = false, bool underline = false, bool strike = false) {
        h = CreateFont(height, 0, 0, 0, weight, italic, underline, strike, DEFAULT_CHARSET, 0, 0, 0,
                       0, face);
    }
    ~Font() { DeleteObject(h); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
};

inline SIZE Extent(HDC dc, const std::string& s) {
    SIZE sz{0, 0};
    GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &sz);
    return sz;
}

inline TEXTMETRIC Metrics(HDC dc) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    return tm;
}

}  // namespace ombrex::test
