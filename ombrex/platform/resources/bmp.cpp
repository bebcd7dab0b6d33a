// SPDX-License-Identifier: MIT
// BMP files and DIBs: core, info, V4 and V5 headers; 1 to 32 bits per pixel; bit fields.
#include <algorithm>
#include <cstring>

#include <ombrex/platform/resources/internal/dib.h>
#include <ombrex/win32.h>

namespace ombrex::res {
namespace {

bool ValidCombination(int bpp, std::uint32_t comp) {
    switch (comp) {
        case BI_RGB:
            return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
        case BI_RLE8:
            return bpp == 8;
        case BI_RLE4:
            return bpp == 4;
        case BI_BITFIELDS:
            return bpp == 16 || bpp == 32;
    }
    return false;
}

// Channel value of a pixel under a bit-field mask, widened or narrowed to 8 bits.
std::uint32_t Channel(std::uint32_t v, std::uint32_t mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    int bits = 0;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1)) ++bits;
    std::uint32_t c = (v & mask) >> shift;
    if (bits >= 8) return c >> (bits - 8);
    std::uint32_t out = c << (8 - bits);
    for (int have = bits; have < 8; have += bits) out |= out >> bits;
    return out & 0xFF;
}

bool ReadPalette(Bytes dib, const DibHeader& h, gdi::Surface& s) {
    if (h.bpp > 8) return true;
    std::size_t full = std::size_t{1} << h.bpp;
    s.palette.assign(full, RGBQUAD{0, 0, 0, 0});
    std::uint32_t n = std::min<std::uint32_t>(h.tableEntries, static_cast<std::uint32_t>(full));
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint64_t at = h.tableOffset + static_cast<std::uint64_t>(i) * h.entrySize;
        if (!dib.Has(at, static_cast<std::uint64_t>(h.entrySize))) return false;
        s.palette[i] = RGBQUAD{dib.data[at], dib.data[at + 1], dib.data[at + 2], 0};
    }
    return true;
}

}  // namespace

bool ReadDibHeader(Bytes dib, long long bitsOffset, bool iconImage, DibHeader& h) {
    h = DibHeader();
    if (!dib.U32(0, h.headerSize)) return false;
    std::int64_t w = 0, ht = 0;
    std::uint32_t clrUsed = 0;
    if (h.headerSize == 12) {
        std::uint16_t cw, ch, planes, bpp;
        if (!dib.U16(4, cw) || !dib.U16(6, ch) || !dib.U16(8, planes) || !dib.U16(10, bpp))
            return false;
        w = cw;
        ht = ch;
        h.bpp = bpp;
        h.compression = BI_RGB;
        h.entrySize = 3;
        clrUsed = bpp <= 8 ? (1u << bpp) : 0;
    } else if (h.headerSize == 40 || h.headerSize == 52 || h.headerSize == 56 ||
               h.headerSize == 108 || h.headerSize == 124) {
        std::int32_t iw, ih;
        std::uint16_t planes, bpp;
        if (!dib.I32(4, iw) || !dib.I32(8, ih) || !dib.U16(12, planes) || !dib.U16(14, bpp) ||
            !dib.U32(16, h.compression) || !dib.U32(32, clrUsed))
            return false;
        w = iw;
        ht = ih;
        h.bpp = bpp;
        if (h.bpp <= 8 && clrUsed == 0) clrUsed = 1u << h.bpp;
    } else {
        return false;
    }
    if (!ValidCombination(h.bpp, h.compression)) return false;
    if (clrUsed > kMaxColourTableEntries) return false;
    if (ht < 0) {
        h.topDown = true;
        ht = -ht;
    }
    if (iconImage) {
        if (h.topDown) return false;
        ht /= 2;
    }
    if (w <= 0 || ht <= 0 || w > kMaxSurfaceSide || ht > kMaxSurfaceSide) return false;
    if (h.topDown && (h.compression == BI_RLE4 || h.compression == BI_RLE8)) return false;
    h.width = static_cast<int>(w);
    h.height = static_cast<int>(ht);

    std::uint64_t afterHeader = h.headerSize;
    if (h.compression == BI_BITFIELDS) {
        // Info headers are followed by three masks; later headers hold them (and alpha).
        for (int i = 0; i < 3; ++i)
            if (!dib.U32(40 + 4 * i, h.masks[i])) return false;
        if (h.headerSize >= 56 && !dib.U32(52, h.masks[3])) return false;
        if (h.headerSize == 40) afterHeader += 12;
        h.hasMasks = true;
    }
    h.tableOffset = afterHeader;
    h.tableEntries = clrUsed;
    std::uint64_t tableBytes = static_cast<std::uint64_t>(clrUsed) * h.entrySize;
    if (bitsOffset < 0) {
        if (!dib.Has(h.tableOffset, tableBytes)) return false;
        h.bitsOffset = h.tableOffset + tableBytes;
    } else {
        h.bitsOffset = static_cast<std::uint64_t>(bitsOffset);
        // The table may be cut short by where the bits start; what is missing is black.
        if (h.bitsOffset > h.tableOffset) {
            std::uint64_t room = (h.bitsOffset - h.tableOffset) / h.entrySize;
            if (room < h.tableEntries) h.tableEntries = static_cast<std::uint32_t>(room);
        } else {
            h.tableEntries = 0;
        }
    }
    return true;
}

bool DecodeDib(Bytes dib, long long bitsOffset, gdi::Surface& out, bool iconImage,
               gdi::Surface* mask) {
    DibHeader h;
    if (!ReadDibHeader(dib, bitsOffset, iconImage, h)) return false;
    if (iconImage && h.compression != BI_RGB && h.compression != BI_BITFIELDS) return false;
    Bytes bits = dib.Sub(h.bitsOffset, dib.size > h.bitsOffset ? dib.size - h.bitsOffset : 0);
    if (!bits.data && h.bitsOffset != dib.size) return false;

    gdi::Surface s;
    if (h.compression == BI_RLE4 || h.compression == BI_RLE8) {
        if (!DecodeRle(bits, h, s)) return false;
        if (!ReadPalette(dib, h, s)) return false;
        out = std::move(s);
        return true;
    }

    long long stride = gdi::StrideFor(h.width, h.bpp);
    std::uint64_t need = static_cast<std::uint64_t>(stride) * static_cast<std::uint64_t>(h.height);
    if (stride <= 0 || !bits.Has(0, need)) return false;

    bool standard32 =
        h.bpp == 32 &&
        (!h.hasMasks || (h.masks[0] == 0xFF0000 && h.masks[1] == 0xFF00 && h.masks[2] == 0xFF));
    if (!s.Allocate(h.width, h.height, h.bpp, !h.topDown)) return false;
    if (!ReadPalette(dib, h, s)) return false;
    if (h.bpp == 16 && h.hasMasks) {
        for (int i = 0; i < 3; ++i) s.masks[i] = h.masks[i];
    }
    // Same row order and padding in file and surface: rows copy straight across.
    std::memcpy(s.bits, bits.data, static_cast<std::size_t>(need));
    if (h.bpp == 32 && !standard32) {
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                std::uint32_t v = s.GetRaw(x, y);
                std::uint32_t argb = (Channel(v, h.masks[3]) << 24) |
                                     (Channel(v, h.masks[0]) << 16) |
                                     (Channel(v, h.masks[1]) << 8) | Channel(v, h.masks[2]);
                s.SetRaw(x, y, argb);
            }
        }
    } else if (h.bpp == 32 && h.hasMasks && h.masks[3] != 0xFF000000) {
        // Bit fields without an alpha field: the top byte means nothing.
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) s.SetRaw(x, y, s.GetRaw(x, y) & 0x00FFFFFF);
    }

    if (iconImage && mask) {
        gdi::Surface m;
        if (!m.Allocate(h.width, h.height, 1, false)) return false;
        long long mstride = gdi::StrideFor(h.width, 1);
        std::uint64_t mneed = static_cast<std::uint64_t>(mstride) * h.height;
        if (bits.Has(need, mneed)) {
            for (int y = 0; y < h.height; ++y)
                std::memcpy(
                    m.Row(y),
                    bits.data + need + static_cast<std::uint64_t>(h.height - 1 - y) * mstride,
                    static_cast<std::size_t>(mstride));
        } else if (h.bpp != 32) {
            return false;  // without alpha, an image with no mask cannot be drawn right
        } else {
            // Some 32-bit icon images leave the mask out: their alpha says it all.
            for (int y = 0; y < h.height; ++y)
                for (int x = 0; x < h.width; ++x)
                    if ((s.GetRaw(x, y) >> 24) == 0) m.SetRaw(x, y, 1);
        }
        *mask = std::move(m);
    }
    out = std::move(s);
    return true;
}

bool IsBmpFile(Bytes file) {
    return file.size >= 2 && file.data[0] == 'B' && file.data[1] == 'M';
}

bool DecodeBmpFile(Bytes file, gdi::Surface& out) {
    if (!IsBmpFile(file)) return false;
    std::uint32_t offBits = 0;
    if (!file.U32(10, offBits)) return false;
    Bytes dib = file.Sub(14, file.size > 14 ? file.size - 14 : 0);
    if (!dib.data) return false;
    // An offset that points back into the headers is ignored: the bits then follow the table.
    long long bitsOffset = offBits >= 14 + 12 ? static_cast<long long>(offBits) - 14 : -1;
    return DecodeDib(dib, bitsOffset, out);
}

}  // namespace ombrex::res
