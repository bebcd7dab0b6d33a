// SPDX-License-Identifier: MIT
// ICO and CUR files, icon images (BMP-style with AND mask, or PNG) and the choice of entry.
#include <cstdlib>

#include <ombrex/platform/gdi/icon.h>
#include <ombrex/platform/resources/internal/dib.h>
#include <ombrex/win32.h>

namespace ombrex::res {

bool ProbeIconImage(Bytes image, IconCandidate& c) {
    if (IsPng(image)) {
        // IHDR comes first: width and height at bytes 16 and 20, big-endian.
        if (!image.Has(16, 8)) return false;
        auto be = [&](std::size_t at) {
            return (static_cast<std::uint32_t>(image.data[at]) << 24) | (image.data[at + 1] << 16) |
                   (image.data[at + 2] << 8) | image.data[at + 3];
        };
        std::uint32_t w = be(16), h = be(20);
        if (w == 0 || h == 0 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) return false;
        c.width = static_cast<int>(w);
        c.height = static_cast<int>(h);
        c.bpp = 32;
        return true;
    }
    DibHeader h;
    if (!ReadDibHeader(image, -1, true, h)) return false;
    c.width = h.width;
    c.height = h.height;
    c.bpp = h.bpp;
    return true;
}

bool ParseIcoFile(Bytes file, std::vector<IconCandidate>& entries, std::vector<POINT>* hotspots) {
    entries.clear();
    if (hotspots) hotspots->clear();
    std::uint16_t reserved, type, count;
    if (!file.U16(0, reserved) || !file.U16(2, type) || !file.U16(4, count)) return false;
    if (reserved != 0 || (type != 1 && type != 2) || count == 0) return false;
    if (!file.Has(6, static_cast<std::uint64_t>(count) * 16)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t at = 6 + 16ull * i;
        std::uint16_t hx, hy;
        std::uint32_t size, offset;
        if (!file.U16(at + 4, hx) || !file.U16(at + 6, hy) || !file.U32(at + 8, size) ||
            !file.U32(at + 12, offset))
            return false;
        IconCandidate c;
        c.image = file.Sub(offset, size);
        // Entries that do not fit in the file, or whose image cannot be read, are skipped.
        if (!c.image.data || !ProbeIconImage(c.image, c)) continue;
        entries.push_back(c);
        if (hotspots) hotspots->push_back(POINT{type == 2 ? hx : 0, type == 2 ? hy : 0});
    }
    return !entries.empty();
}

std::optional<std::size_t> ChooseIconEntry(const std::vector<IconCandidate>& entries, int cx,
                                           int cy) {
    if (entries.empty()) return std::nullopt;
    if (cx <= 0) cx = entries[0].width;
    if (cy <= 0) cy = entries[0].height;
    std::size_t best = 0;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const IconCandidate& a = entries[i];
        const IconCandidate& b = entries[best];
        long long da = std::llabs(static_cast<long long>(a.width) - cx) +
                       std::llabs(static_cast<long long>(a.height) - cy);
        long long db = std::llabs(static_cast<long long>(b.width) - cx) +
                       std::llabs(static_cast<long long>(b.height) - cy);
        if (da != db) {
            if (da < db) best = i;
            continue;
        }
        bool aLarger = a.width >= cx && a.height >= cy;
        bool bLarger = b.width >= cx && b.height >= cy;
        if (aLarger != bLarger) {
            if (aLarger) best = i;
            continue;
        }
        if (a.bpp > b.bpp) best = i;
    }
    return best;
}

bool DecodeIconImage(Bytes image, gdi::Surface& colour, gdi::Surface& mask) {
    gdi::Surface raw, m;
    if (IsPng(image)) {
        if (!DecodePng(image, raw) || !gdi::MaskFromAlpha(raw, m)) return false;
        colour = std::move(raw);
        mask = std::move(m);
        return true;
    }
    if (!DecodeDib(image, -1, raw, true, &m)) return false;
    gdi::Surface argb;
    if (!gdi::ToArgb32(raw, argb)) return false;
    colour = std::move(argb);
    mask = std::move(m);
    return true;
}

}  // namespace ombrex::res
