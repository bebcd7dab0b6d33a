// SPDX-License-Identifier: MIT
// PNG output of bitmaps and DC surfaces, for tests and tools.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/objects.h>
#include <ombrex/platform/gdi/internal/raster.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The libpng part, kept free of objects with destructors because errors arrive by longjmp.
bool Encode(std::FILE* f, const Surface& s, const RECT& area, bool alpha, std::uint32_t* argb,
            png_byte* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const int w = area.right - area.left, h = area.bottom - area.top;
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = area.top; y < area.bottom; ++y) {
        LoadArgb(s, y, area.left, w, argb);
        png_byte* o = row;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = argb[x];
            *o++ = static_cast<png_byte>(v >> 16);
            *o++ = static_cast<png_byte>(v >> 8);
            *o++ = static_cast<png_byte>(v);
            if (alpha) *o++ = static_cast<png_byte>(v >> 24);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WriteArea(const Surface& s, const RECT& area, const std::string& path, bool withAlpha) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (!s.Valid() || w <= 0 || h <= 0) return false;
    const bool alpha = withAlpha && s.bpp == 32;
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(w));
    std::vector<png_byte> row(static_cast<std::size_t>(w) * (alpha ? 4 : 3));
    if (!Encode(f.get(), s, area, alpha, argb.data(), row.data())) return false;
    return std::fflush(f.get()) == 0;
}

}  // namespace
}  // namespace ombrex::gdi

namespace ombrex {

bool WriteBitmapPng(HBITMAP bmp, const std::string& path, bool withAlpha) {
    gdi::BitmapObject* b = gdi::Lookup<gdi::BitmapObject>(bmp);
    if (!b) return false;
    const gdi::Surface& s = b->surface;
    return gdi::WriteArea(s, RECT{0, 0, s.width, s.height}, path, withAlpha);
}

bool WriteDcPng(HDC hdc, const std::string& path, bool withAlpha) {
    gdi::DcObject* dc = gdi::Lookup<gdi::DcObject>(hdc);
    if (!dc) return false;
    gdi::Surface* s = dc->Target();
    if (!s) return false;
    RECT area{0, 0, s->width, s->height};
    if (dc->external) {
        RECT box = dc->external->baseClip.Box();
        POINT org = dc->DeviceOrigin();
        RECT moved{box.left + org.x, box.top + org.y, box.right + org.x, box.bottom + org.y};
        if (!IntersectRect(&area, &area, &moved)) return false;
    }
    return gdi::WriteArea(*s, area, path, withAlpha);
}

}  // namespace ombrex
