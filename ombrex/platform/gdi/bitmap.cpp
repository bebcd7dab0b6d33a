// SPDX-License-Identifier: MIT
// Bitmaps: device-compatible bitmaps, DIB sections, and moving pixels in and out of them.
#include <cstring>

#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/objects.h>
#include <ombrex/platform/gdi/internal/raster.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

// What a BITMAPINFO describes.
struct DibFormat {
    int width = 0;
    int height = 0;  // absolute
    bool bottomUp = true;
    int bpp = 0;
    DWORD compression = BI_RGB;
    DWORD masks[3] = {0, 0, 0};
    std::vector<RGBQUAD> palette;
    long long stride = 0;
};

bool StandardMasks32(const DWORD* m) {
    return (m[0] == 0 && m[1] == 0 && m[2] == 0) ||
           (m[0] == 0xFF0000 && m[1] == 0xFF00 && m[2] == 0xFF);
}

bool ParseDib(const BITMAPINFO* bmi, UINT usage, DibFormat* f) {
    if (!bmi) return false;
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 4096) return false;
    long long height = h.biHeight;
    if (h.biWidth <= 0 || height == 0) return false;
    f->width = h.biWidth;
    f->bottomUp = height > 0;
    long long absH = height < 0 ? -height : height;
    if (absH > kMaxSurfaceSide || h.biWidth > kMaxSurfaceSide) return false;
    f->height = static_cast<int>(absH);
    f->bpp = h.biBitCount;
    f->compression = h.biCompression;
    switch (f->bpp) {
        case 1:
        case 4:
        case 8:
        case 24:
            if (f->compression != BI_RGB) return false;
            break;
        case 16:
        case 32:
            if (f->compression != BI_RGB && f->compression != BI_BITFIELDS) return false;
            break;
        default:
            return false;
    }
    const BYTE* after = reinterpret_cast<const BYTE*>(bmi) + h.biSize;
    if (f->compression == BI_BITFIELDS) {
        // Masks follow a plain header; larger headers carry them inside.
        const BYTE* m = h.biSize >= 52 ? reinterpret_cast<const BYTE*>(bmi) + 40 : after;
        std::memcpy(f->masks, m, sizeof(f->masks));
        if (!f->masks[0] || !f->masks[1] || !f->masks[2]) return false;
    } else if (f->bpp == 16) {
        f->masks[0] = 0x7C00;
        f->masks[1] = 0x03E0;
        f->masks[2] = 0x001F;
    }
    if (f->bpp <= 8) {
        DWORD count = h.biClrUsed ? h.biClrUsed : (1u << f->bpp);
        count = std::min<DWORD>(count, 1u << f->bpp);
        if (usage == DIB_RGB_COLORS) {
            f->palette.resize(count);
            std::memcpy(f->palette.data(), after, count * sizeof(RGBQUAD));
            for (auto& q : f->palette) q.rgbReserved = 0;
        } else {
            f->palette = DefaultPalette(f->bpp);  // no logical palettes here
        }
    }
    f->stride = StrideFor(f->width, f->bpp);
    return f->stride > 0;
}

// A surface view over caller memory in a DIB's format; rows by memory order when flat.
Surface View(const DibFormat& f, void* bits, int rows) {
    Surface s;
    s.width = f.width;
    s.height = rows;
    s.bpp = f.bpp;
    s.stride = static_cast<int>(f.stride);
    s.bottomUp = false;  // callers index memory rows directly
    s.bits = static_cast<std::uint8_t*>(bits);
    s.palette = f.palette;
    if (f.bpp == 16) std::memcpy(s.masks, f.masks, sizeof(s.masks));
    return s;
}

std::uint32_t MaskChannel(std::uint32_t v, DWORD mask) {
    if (!mask) return 0;
    int shift = __builtin_ctz(mask);
    int bits = __builtin_popcount(mask);
    std::uint32_t c = (v & mask) >> shift;
    if (bits >= 8) return (c >> (bits - 8)) & 0xFF;
    std::uint32_t out = c << (8 - bits);
    for (int have = bits; have < 8; have += bits) out |= out >> bits;
    return out & 0xFF;
}

// Converts src.Row(sy) into dst.Row(dy), n pixels (views over caller memory are flat, so
// their row numbers are memory rows).
void ConvertRow(const Surface& src, const DibFormat* srcFmt, int sy, Surface& dst, int dy, int n,
                std::vector<std::uint32_t>& buf) {
    buf.resize(static_cast<std::size_t>(n));
    const bool samePalette =
        src.bpp <= 8 && src.bpp == dst.bpp && src.palette.size() == dst.palette.size() &&
        std::memcmp(src.palette.data(), dst.palette.data(), src.palette.size() * sizeof(RGBQUAD)) ==
            0;
    if (srcFmt && srcFmt->bpp == 32 && srcFmt->compression == BI_BITFIELDS &&
        !StandardMasks32(srcFmt->masks)) {
        LoadRaw(src, sy, 0, n, buf.data());
        for (auto& v : buf)
            v = (MaskChannel(v, srcFmt->masks[0]) << 16) | (MaskChannel(v, srcFmt->masks[1]) << 8) |
                MaskChannel(v, srcFmt->masks[2]);
        StoreArgb(dst, dy, 0, n, buf.data());
        return;
    }
    if ((src.bpp == dst.bpp && src.bpp >= 24) || samePalette) {
        // Same format: the bytes move as they are (all four of a 32-bit pixel).
        if (src.bpp >= 8) {
            std::memcpy(dst.Row(dy), src.Row(sy),
                        static_cast<std::size_t>((static_cast<long long>(n) * src.bpp + 7) / 8));
            return;
        }
        LoadRaw(src, sy, 0, n, buf.data());
        for (int x = 0; x < n; ++x) dst.SetRaw(x, dy, buf[static_cast<std::size_t>(x)]);
        return;
    }
    LoadArgb(src, sy, 0, n, buf.data());
    StoreArgb(dst, dy, 0, n, buf.data());
}

HBITMAP MakeBitmap(Surface&& s, bool dib) {
    auto b = std::make_unique<BitmapObject>();
    b->surface = std::move(s);
    b->isDib = dib;
    return Make<HBITMAP>(std::move(b));
}

// The DIB section selected into a DC.
BitmapObject* SelectedDib(HDC hdc) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || dc->external) return nullptr;
    BitmapObject* b = Lookup<BitmapObject>(dc->state.bitmap);
    return b && b->isDib ? b : nullptr;
}

}  // namespace
}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

HBITMAP CreateCompatibleBitmap(HDC, int cx, int cy) {
    Surface s;
    if (!s.Allocate(cx, cy, 32, false)) return nullptr;
    return MakeBitmap(std::move(s), false);
}

HBITMAP CreateBitmap(int cx, int cy, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return nullptr;
    Surface s;
    if (!s.Allocate(cx, cy, static_cast<int>(bitsPerPixel), false)) return nullptr;
    if (bits) {
        // Initial rows are word-aligned, as device-dependent bitmap bits are.
        const std::size_t srcStride =
            static_cast<std::size_t>((static_cast<long long>(cx) * bitsPerPixel + 15) / 16 * 2);
        const std::size_t rowBytes =
            static_cast<std::size_t>((static_cast<long long>(cx) * bitsPerPixel + 7) / 8);
        const auto* src = static_cast<const std::uint8_t*>(bits);
        for (int y = 0; y < cy; ++y)
            std::memcpy(s.Row(y), src + srcStride * static_cast<std::size_t>(y), rowBytes);
    }
    return MakeBitmap(std::move(s), false);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* bmi, UINT usage, void** bits, HANDLE, DWORD) {
    if (bits) *bits = nullptr;
    DibFormat f;
    if (!ParseDib(bmi, usage, &f)) return nullptr;
    if (f.bpp == 32 && !StandardMasks32(f.masks)) return nullptr;
    Surface s;
    if (!s.Allocate(f.width, f.height, f.bpp, f.bottomUp)) return nullptr;
    if (f.bpp <= 8) {
        s.palette = f.palette;
        if (s.palette.empty()) s.palette = DefaultPalette(f.bpp);
    }
    if (f.bpp == 16) std::memcpy(s.masks, f.masks, sizeof(s.masks));
    std::uint8_t* p = s.bits;
    HBITMAP h = MakeBitmap(std::move(s), true);
    if (h && bits) *bits = p;  // storage moved with the surface; its address did not change
    return h;
}

int GetDIBits(HDC, HBITMAP bmp, UINT start, UINT lines, void* bits, BITMAPINFO* bmi, UINT usage) {
    BitmapObject* b = Lookup<BitmapObject>(bmp);
    if (!b || !bmi || bmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    const Surface& s = b->surface;
    BITMAPINFOHEADER& h = bmi->bmiHeader;
    if (h.biBitCount == 0) {
        // Asked for the bitmap's own format.
        h.biWidth = s.width;
        h.biHeight = s.height;
        h.biPlanes = 1;
        h.biBitCount = static_cast<WORD>(s.bpp);
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(StrideFor(s.width, s.bpp) * s.height);
        h.biClrUsed = 0;
        h.biClrImportant = 0;
        if (!bits) return s.height;
    }
    if (h.biWidth <= 0 || h.biHeight == 0) {
        h.biWidth = s.width;
        h.biHeight = s.height;
    }
    const int outBpp = h.biBitCount;
    if (outBpp != 1 && outBpp != 4 && outBpp != 8 && outBpp != 16 && outBpp != 24 && outBpp != 32)
        return 0;
    if (h.biCompression != BI_RGB &&
        !(h.biCompression == BI_BITFIELDS && (outBpp == 16 || outBpp == 32)))
        return 0;
    long long absH = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    if (h.biWidth > kMaxSurfaceSide || absH > kMaxSurfaceSide) return 0;
    DibFormat f;
    f.width = h.biWidth;
    f.height = static_cast<int>(absH);
    f.bottomUp = h.biHeight > 0;
    f.bpp = outBpp;
    f.compression = h.biCompression;
    f.stride = StrideFor(f.width, f.bpp);
    if (outBpp == 16) {
        f.masks[0] = 0x7C00;
        f.masks[1] = 0x03E0;
        f.masks[2] = 0x001F;
    }
    if (outBpp <= 8) {
        f.palette = (s.bpp == outBpp && !s.palette.empty()) ? s.palette : DefaultPalette(outBpp);
        f.palette.resize(1u << outBpp);
        std::memcpy(bmi->bmiColors, f.palette.data(), f.palette.size() * sizeof(RGBQUAD));
        h.biClrUsed = 0;
    } else if (h.biCompression == BI_BITFIELDS) {
        DWORD m[3] = {0xFF0000, 0xFF00, 0xFF};
        if (outBpp == 16) std::memcpy(m, f.masks, sizeof m);
        std::memcpy(bmi->bmiColors, m, sizeof m);
        if (outBpp == 32) std::memcpy(f.masks, m, sizeof m);
    }
    h.biSizeImage = static_cast<DWORD>(f.stride * f.height);
    if (!bits) return f.height;
    if (start >= static_cast<UINT>(f.height)) return 0;
    UINT count = std::min<UINT>(lines, static_cast<UINT>(f.height) - start);
    Surface out = View(f, bits, static_cast<int>(count));
    const int n = std::min(f.width, s.width);
    std::vector<std::uint32_t> buf;
    int done = 0;
    for (UINT k = start; k < start + count; ++k) {
        long long y = f.bottomUp ? absH - 1 - k : k;  // row of the bitmap, from the top
        if (y < 0 || y >= s.height) continue;
        ConvertRow(s, nullptr, static_cast<int>(y), out, static_cast<int>(k - start), n, buf);
        ++done;
    }
    (void)usage;
    return done;
}

int SetDIBits(HDC, HBITMAP bmp, UINT start, UINT lines, const void* bits, const BITMAPINFO* bmi,
              UINT usage) {
    BitmapObject* b = Lookup<BitmapObject>(bmp);
    DibFormat f;
    if (!b || !bits || !ParseDib(bmi, usage, &f)) return 0;
    Surface& s = b->surface;
    if (start >= static_cast<UINT>(f.height)) return 0;
    UINT count = std::min<UINT>(lines, static_cast<UINT>(f.height) - start);
    Surface in = View(f, const_cast<void*>(bits), static_cast<int>(count));
    const int n = std::min(f.width, s.width);
    std::vector<std::uint32_t> buf;
    int done = 0;
    for (UINT k = start; k < start + count; ++k) {
        long long y = f.bottomUp ? static_cast<long long>(f.height) - 1 - k : k;
        if (y < 0 || y >= s.height) continue;
        // ConvertRow addresses the target by top-down row and the view by memory row.
        ConvertRow(in, &f, static_cast<int>(k - start), s, static_cast<int>(y), n, buf);
        ++done;
    }
    return done;
}

UINT GetDIBColorTable(HDC hdc, UINT start, UINT count, RGBQUAD* colours) {
    BitmapObject* b = SelectedDib(hdc);
    if (!b || !colours || b->surface.bpp > 8) return 0;
    const auto& p = b->surface.palette;
    if (start >= p.size()) return 0;
    UINT n = std::min<UINT>(count, static_cast<UINT>(p.size()) - start);
    std::memcpy(colours, p.data() + start, n * sizeof(RGBQUAD));
    return n;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colours) {
    BitmapObject* b = SelectedDib(hdc);
    if (!b || !colours || b->surface.bpp > 8) return 0;
    auto& p = b->surface.palette;
    UINT size = 1u << b->surface.bpp;
    if (start >= size) return 0;
    UINT n = std::min<UINT>(count, size - start);
    if (p.size() < start + n) p.resize(start + n, RGBQUAD{0, 0, 0, 0});
    std::memcpy(p.data() + start, colours, n * sizeof(RGBQUAD));
    return n;
}

}  // namespace ombrex::win32
