// SPDX-License-Identifier: MIT
// Pixel storage and per-pixel access in every format the layer supports.
#include <ombrex/platform/gdi/surface.h>
#include <ombrex/win32.h>

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace ombrex::gdi {

namespace {
constexpr std::size_t kHugePage = 2u << 20;

std::size_t HugeRounded(std::size_t n) {
    return (n + kHugePage - 1) / kHugePage * kHugePage;
}

// The last large block freed, kept for the next large surface of its size: a label drawn again
// and again (a fresh DIB section for every paint) would otherwise map, fault in and have the
// kernel zero megabytes each time, only for the surface to zero them again. One block, made
// once and never destroyed, so that surfaces freed at exit still find it.
struct SpareBlock {
    std::mutex lock;
    void* p = nullptr;
    std::size_t size = 0;
};
SpareBlock& Spare() {
    static auto* spare = new SpareBlock;
    return *spare;
}
}  // namespace

template <>
std::uint8_t* PixelAllocator<std::uint8_t>::allocate(std::size_t n) {
    if (n < kHugePage) return static_cast<std::uint8_t*>(::operator new(n));
    const std::size_t rounded = HugeRounded(n);
    {
        SpareBlock& spare = Spare();
        std::lock_guard<std::mutex> hold(spare.lock);
        if (spare.p && spare.size == rounded) {
            void* p = spare.p;
            spare.p = nullptr;
            spare.size = 0;
            return static_cast<std::uint8_t*>(p);
        }
    }
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (!p) throw std::bad_alloc();
    madvise(p, rounded, MADV_HUGEPAGE);  // a hint; refusal costs nothing
    return static_cast<std::uint8_t*>(p);
}

template <>
void PixelAllocator<std::uint8_t>::deallocate(std::uint8_t* p, std::size_t n) {
    if (n < kHugePage) {
        ::operator delete(p);
        return;
    }
    void* old = nullptr;
    {
        SpareBlock& spare = Spare();
        std::lock_guard<std::mutex> hold(spare.lock);
        old = spare.p;
        spare.p = p;
        spare.size = HugeRounded(n);
    }
    std::free(old);
}

namespace {

bool ValidBpp(int bpp) {
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// A channel of a 16-bit pixel, widened to 8 bits.
std::uint32_t Expand(std::uint32_t v, DWORD mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    int bits = 0;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1)) ++bits;
    std::uint32_t c = (v & mask) >> shift;
    if (bits >= 8) return c >> (bits - 8);
    // Replicate the high bits into the low ones so that full scale stays full scale.
    std::uint32_t out = c << (8 - bits);
    for (int have = bits; have < 8; have += bits) out |= out >> bits;
    return out & 0xFF;
}

std::uint32_t Narrow(std::uint32_t c8, DWORD mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    int bits = 0;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1)) ++bits;
    std::uint32_t c = bits >= 8 ? c8 << (bits - 8) : c8 >> (8 - bits);
    return (c << shift) & mask;
}

void Masks16(const Surface& s, DWORD& r, DWORD& g, DWORD& b) {
    if (s.masks[0] | s.masks[1] | s.masks[2]) {
        r = s.masks[0];
        g = s.masks[1];
        b = s.masks[2];
    } else {
        r = 0x7C00;
        g = 0x03E0;
        b = 0x001F;
    }
}

}  // namespace

Surface::Surface(const Surface& o) {
    *this = o;
}

Surface& Surface::operator=(const Surface& o) {
    if (this == &o) return *this;
    width = o.width;
    height = o.height;
    bpp = o.bpp;
    stride = o.stride;
    bottomUp = o.bottomUp;
    palette = o.palette;
    std::memcpy(masks, o.masks, sizeof(masks));
    if (o.bits && o.bits != o.storage.data()) {
        // Borrowed memory: the copy owns a copy of it.
        storage.assign(o.bits, o.bits + static_cast<std::size_t>(o.stride) * o.height);
    } else {
        storage = o.storage;
    }
    bits = o.bits ? storage.data() : nullptr;
    return *this;
}

Surface::Surface(Surface&& o) noexcept {
    *this = std::move(o);
}

Surface& Surface::operator=(Surface&& o) noexcept {
    if (this == &o) return *this;
    width = o.width;
    height = o.height;
    bpp = o.bpp;
    stride = o.stride;
    bottomUp = o.bottomUp;
    palette = std::move(o.palette);
    std::memcpy(masks, o.masks, sizeof(masks));
    bool owned = o.bits && o.bits == o.storage.data();
    storage = std::move(o.storage);
    bits = owned ? storage.data() : o.bits;
    o.bits = nullptr;
    o.width = o.height = o.stride = 0;
    return *this;
}

long long StrideFor(int cx, int bpp) {
    if (cx < 0 || bpp <= 0 || bpp > 32) return -1;
    long long bitsPerRow = static_cast<long long>(cx) * bpp;
    return (bitsPerRow + 31) / 32 * 4;
}

std::vector<RGBQUAD> DefaultPalette(int bpp) {
    std::vector<RGBQUAD> p;
    auto add = [&p](int r, int g, int b) {
        p.push_back(RGBQUAD{static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0});
    };
    if (bpp == 1) {
        add(0, 0, 0);
        add(255, 255, 255);
    } else if (bpp == 4) {
        static const int k16[16][3] = {
            {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
            {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
            {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
            {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (const auto& c : k16) add(c[0], c[1], c[2]);
    } else if (bpp == 8) {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
        // 40 greys between the cube's steps.
        for (int i = 0; i < 40; ++i) {
            int v = (i + 1) * 255 / 41;
            add(v, v, v);
        }
    }
    return p;
}

bool Surface::Allocate(int cx, int cy, int bitsPerPixel, bool bottomUpRows) {
    *this = Surface();
    if (cx <= 0 || cy <= 0 || cx > kMaxSurfaceSide || cy > kMaxSurfaceSide) return false;
    if (!ValidBpp(bitsPerPixel)) return false;
    long long s = StrideFor(cx, bitsPerPixel);
    if (s <= 0 || s * cy > kMaxSurfaceBytes) return false;
    try {
        storage.assign(static_cast<std::size_t>(s * cy), 0);
    } catch (const std::bad_alloc&) {
        storage.clear();
        return false;
    }
    width = cx;
    height = cy;
    bpp = bitsPerPixel;
    stride = static_cast<int>(s);
    bottomUp = bottomUpRows;
    bits = storage.data();
    if (bpp <= 8) palette = DefaultPalette(bpp);
    return true;
}

std::uint32_t Surface::GetRaw(int x, int y) const {
    const std::uint8_t* r = Row(y);
    switch (bpp) {
        case 1:
            return (r[x >> 3] >> (7 - (x & 7))) & 1;
        case 4:
            return (x & 1) ? (r[x >> 1] & 0x0F) : (r[x >> 1] >> 4);
        case 8:
            return r[x];
        case 16:
            return r[2 * x] | (r[2 * x + 1] << 8);
        case 24:
            return r[3 * x] | (r[3 * x + 1] << 8) |
                   (static_cast<std::uint32_t>(r[3 * x + 2]) << 16);
        case 32: {
            std::uint32_t v;
            std::memcpy(&v, r + 4 * x, 4);
            return v;
        }
    }
    return 0;
}

void Surface::SetRaw(int x, int y, std::uint32_t v) {
    std::uint8_t* r = Row(y);
    switch (bpp) {
        case 1: {
            std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
            if (v & 1)
                r[x >> 3] |= bit;
            else
                r[x >> 3] &= static_cast<std::uint8_t>(~bit);
            break;
        }
        case 4: {
            std::uint8_t& b = r[x >> 1];
            if (x & 1)
                b = static_cast<std::uint8_t>((b & 0xF0) | (v & 0x0F));
            else
                b = static_cast<std::uint8_t>((b & 0x0F) | ((v & 0x0F) << 4));
            break;
        }
        case 8:
            r[x] = static_cast<std::uint8_t>(v);
            break;
        case 16:
            r[2 * x] = static_cast<std::uint8_t>(v);
            r[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            break;
        case 24:
            r[3 * x] = static_cast<std::uint8_t>(v);
            r[3 * x + 1] = static_cast<std::uint8_t>(v >> 8);
            r[3 * x + 2] = static_cast<std::uint8_t>(v >> 16);
            break;
        case 32:
            std::memcpy(r + 4 * x, &v, 4);
            break;
    }
}

std::uint32_t Surface::RawToArgb(std::uint32_t raw) const {
    switch (bpp) {
        case 1:
        case 4:
        case 8: {
            if (raw >= palette.size()) return 0;
            const RGBQUAD& q = palette[raw];
            return (static_cast<std::uint32_t>(q.rgbRed) << 16) | (q.rgbGreen << 8) | q.rgbBlue;
        }
        case 16: {
            DWORD rm, gm, bm;
            Masks16(*this, rm, gm, bm);
            return (Expand(raw, rm) << 16) | (Expand(raw, gm) << 8) | Expand(raw, bm);
        }
        case 24:
            return raw & 0xFFFFFF;
        case 32:
            return raw;
    }
    return 0;
}

std::uint32_t Surface::ArgbToRaw(std::uint32_t argb) const {
    switch (bpp) {
        case 1:
        case 4:
        case 8:
            return static_cast<std::uint32_t>(NearestIndex(ArgbToColor(argb)));
        case 16: {
            DWORD rm, gm, bm;
            Masks16(*this, rm, gm, bm);
            return Narrow((argb >> 16) & 0xFF, rm) | Narrow((argb >> 8) & 0xFF, gm) |
                   Narrow(argb & 0xFF, bm);
        }
        case 24:
            return argb & 0xFFFFFF;
        case 32:
            return argb;
    }
    return 0;
}

COLORREF Surface::GetPixel(int x, int y) const {
    return ArgbToColor(RawToArgb(GetRaw(x, y)) & 0xFFFFFF);
}

void Surface::SetPixel(int x, int y, COLORREF cr) {
    SetRaw(x, y, ArgbToRaw(ColorToArgb(cr & 0xFFFFFF)));
}

int Surface::NearestIndex(COLORREF cr) const {
    int best = 0;
    long best2 = -1;
    int r = GetRValue(cr), g = GetGValue(cr), b = GetBValue(cr);
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const RGBQUAD& q = palette[i];
        long dr = q.rgbRed - r, dg = q.rgbGreen - g, db = q.rgbBlue - b;
        long d2 = dr * dr + dg * dg + db * db;
        if (best2 < 0 || d2 < best2) {
            best2 = d2;
            best = static_cast<int>(i);
            if (d2 == 0) break;
        }
    }
    return best;
}

}  // namespace ombrex::gdi
