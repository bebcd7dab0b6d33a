// SPDX-License-Identifier: MIT
// Row conversion, raster operations and brush fills shared by every drawing operation.
#include <ombrex/platform/gdi/internal/raster.h>
#include <ombrex/win32.h>

#include <cstring>

namespace ombrex::gdi {
namespace {

// The palette as 0xAARRGGBB, entries past the table black.
void PaletteArgb(const Surface& s, std::uint32_t* lut, int count) {
    for (int i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) < s.palette.size()) {
            const RGBQUAD& q = s.palette[i];
            lut[i] = (static_cast<std::uint32_t>(q.rgbRed) << 16) | (q.rgbGreen << 8) | q.rgbBlue;
        } else {
            lut[i] = 0;
        }
    }
}

// Nearest-index lookups repeat the same few colours; a small cache keeps them cheap.
struct NearestCache {
    std::uint32_t key[64];
    std::uint8_t value[64];
    bool used[64] = {};
    int Get(const Surface& s, std::uint32_t argb) {
        argb &= 0xFFFFFF;
        unsigned h = (argb ^ (argb >> 7) ^ (argb >> 15)) & 63;
        if (used[h] && key[h] == argb) return value[h];
        int v = s.NearestIndex(ArgbToColor(argb));
        used[h] = true;
        key[h] = argb;
        value[h] = static_cast<std::uint8_t>(v);
        return v;
    }
};

}  // namespace

void LoadRaw(const Surface& s, int y, int x0, int n, std::uint32_t* out) {
    const std::uint8_t* row = s.Row(y);
    switch (s.bpp) {
        case 32:
            std::memcpy(out, row + 4 * static_cast<std::ptrdiff_t>(x0),
                        4 * static_cast<std::size_t>(n));
            return;
        case 24: {
            const std::uint8_t* p = row + 3 * static_cast<std::ptrdiff_t>(x0);
            for (int i = 0; i < n; ++i, p += 3)
                out[i] = p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
            return;
        }
        case 8: {
            const std::uint8_t* p = row + x0;
            for (int i = 0; i < n; ++i) out[i] = p[i];
            return;
        }
        case 1: {
            int i = 0, x = x0;
            for (; i < n && (x & 7); ++i, ++x) out[i] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            for (; i + 8 <= n; i += 8, x += 8) {  // whole bytes
                const unsigned b = row[x >> 3];
                for (int k = 0; k < 8; ++k) out[i + k] = (b >> (7 - k)) & 1;
            }
            for (; i < n; ++i, ++x) out[i] = (row[x >> 3] >> (7 - (x & 7))) & 1;
            return;
        }
        default:
            for (int i = 0; i < n; ++i) out[i] = s.GetRaw(x0 + i, y);
    }
}

PaletteLut::PaletteLut(const Surface& s) {
    if (s.bpp > 8) return;
    count = 1 << s.bpp;
    PaletteArgb(s, argb, count);
}

void LoadArgb(const Surface& s, int y, int x0, int n, std::uint32_t* out, const PaletteLut& lut) {
    if (lut.count == 0) return LoadArgb(s, y, x0, n, out);
    LoadRaw(s, y, x0, n, out);
    const std::uint32_t mask = static_cast<std::uint32_t>(lut.count - 1);
    for (int i = 0; i < n; ++i) out[i] = lut.argb[out[i] & mask];
}

void LoadArgb(const Surface& s, int y, int x0, int n, std::uint32_t* out) {
    LoadRaw(s, y, x0, n, out);
    switch (s.bpp) {
        case 32:
        case 24:
            return;
        case 16:
            for (int i = 0; i < n; ++i) out[i] = s.RawToArgb(out[i]);
            return;
        default: {
            std::uint32_t lut[256];
            int count = 1 << s.bpp;
            PaletteArgb(s, lut, count);
            for (int i = 0; i < n; ++i) out[i] = lut[out[i] & (count - 1)];
        }
    }
}

void StoreArgb(Surface& s, int y, int x0, int n, const std::uint32_t* in) {
    std::uint8_t* row = s.Row(y);
    switch (s.bpp) {
        case 32:
            if (n == 1) {  // a lone pixel (lines, dots): a store, not a library copy
                std::memcpy(row + 4 * static_cast<std::ptrdiff_t>(x0), in, 4);
                return;
            }
            std::memcpy(row + 4 * static_cast<std::ptrdiff_t>(x0), in,
                        4 * static_cast<std::size_t>(n));
            return;
        case 24: {
            std::uint8_t* p = row + 3 * static_cast<std::ptrdiff_t>(x0);
            for (int i = 0; i < n; ++i, p += 3) {
                p[0] = static_cast<std::uint8_t>(in[i]);
                p[1] = static_cast<std::uint8_t>(in[i] >> 8);
                p[2] = static_cast<std::uint8_t>(in[i] >> 16);
            }
            return;
        }
        case 16:
            for (int i = 0; i < n; ++i) s.SetRaw(x0 + i, y, s.ArgbToRaw(in[i]));
            return;
        default: {
            NearestCache cache;
            for (int i = 0; i < n; ++i)
                s.SetRaw(x0 + i, y, static_cast<std::uint32_t>(cache.Get(s, in[i])));
        }
    }
}

void LoadWork(const Surface& s, int y, int x0, int n, std::uint32_t* out) {
    if (s.bpp != 1) {
        LoadArgb(s, y, x0, n, out);
        return;
    }
    LoadRaw(s, y, x0, n, out);
    for (int i = 0; i < n; ++i) out[i] = out[i] ? ~0u : 0u;
}

void StoreWork(Surface& s, int y, int x0, int n, const std::uint32_t* in) {
    if (s.bpp != 1) {
        StoreArgb(s, y, x0, n, in);
        return;
    }
    std::uint8_t* row = s.Row(y);
    for (int i = 0; i < n; ++i) {
        int x = x0 + i;
        std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
        if (in[i] & 1)
            row[x >> 3] |= bit;
        else
            row[x >> 3] &= static_cast<std::uint8_t>(~bit);
    }
}

std::uint32_t ColourToWork(const Surface& s, COLORREF cr) {
    if (s.bpp == 1) return s.NearestIndex(cr & 0xFFFFFF) ? ~0u : 0u;
    return ColorToArgb(cr & 0xFFFFFF);
}

std::uint32_t Rop3(unsigned idx, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t r = 0;
    for (unsigned m = 0; m < 8; ++m) {
        if (!((idx >> m) & 1)) continue;
        r |= ((m & 4) ? p : ~p) & ((m & 2) ? s : ~s) & ((m & 1) ? d : ~d);
    }
    return r;
}

void Rop3Row(unsigned idx, const std::uint32_t* p, const std::uint32_t* s, std::uint32_t* d,
             int n) {
    switch (idx & 0xFF) {
        case 0x00:
            std::fill_n(d, n, 0u);
            return;
        case 0xFF:
            std::fill_n(d, n, ~0u);
            return;
        case 0xAA:
            return;
        case 0xCC:
            std::memcpy(d, s, 4 * static_cast<std::size_t>(n));
            return;
        case 0xF0:
            std::memcpy(d, p, 4 * static_cast<std::size_t>(n));
            return;
        case 0x33:
            for (int i = 0; i < n; ++i) d[i] = ~s[i];
            return;
        case 0x0F:
            for (int i = 0; i < n; ++i) d[i] = ~p[i];
            return;
        case 0x55:
            for (int i = 0; i < n; ++i) d[i] = ~d[i];
            return;
        case 0x88:
            for (int i = 0; i < n; ++i) d[i] &= s[i];
            return;
        case 0xEE:
            for (int i = 0; i < n; ++i) d[i] |= s[i];
            return;
        case 0x66:
            for (int i = 0; i < n; ++i) d[i] ^= s[i];
            return;
        case 0x44:
            for (int i = 0; i < n; ++i) d[i] = s[i] & ~d[i];
            return;
        case 0x11:
            for (int i = 0; i < n; ++i) d[i] = ~(s[i] | d[i]);
            return;
        case 0xBB:
            for (int i = 0; i < n; ++i) d[i] |= ~s[i];
            return;
        case 0x22:
            for (int i = 0; i < n; ++i) d[i] &= ~s[i];
            return;
        case 0xC0:
            for (int i = 0; i < n; ++i) d[i] = p[i] & s[i];
            return;
        case 0x5A:
            for (int i = 0; i < n; ++i) d[i] ^= p[i];
            return;
        case 0xA0:
            for (int i = 0; i < n; ++i) d[i] &= p[i];
            return;
        case 0xFA:
            for (int i = 0; i < n; ++i) d[i] |= p[i];
            return;
        case 0xFB:
            for (int i = 0; i < n; ++i) d[i] |= p[i] | ~s[i];
            return;
        case 0xB8:
            for (int i = 0; i < n; ++i) d[i] = ((d[i] ^ p[i]) & s[i]) ^ p[i];
            return;
        case 0xE2:
            for (int i = 0; i < n; ++i) d[i] = ((p[i] ^ d[i]) & s[i]) ^ d[i];
            return;
    }
    static const std::uint32_t kZero = 0;
    for (int i = 0; i < n; ++i) d[i] = Rop3(idx, p ? p[i] : kZero, s ? s[i] : kZero, d[i]);
}

std::uint32_t Rop2(int rop2, std::uint32_t p, std::uint32_t d) {
    switch (rop2) {
        case R2_COPYPEN:
            return p;
        case R2_XORPEN:
            return p ^ d;
        case R2_NOT:
            return ~d;
        case R2_BLACK:
            return 0;
        case R2_WHITE:
            return ~0u;
    }
    if (rop2 < 1 || rop2 > 16) return p;
    unsigned table = static_cast<unsigned>(rop2 - 1);
    std::uint32_t r = 0;
    for (unsigned m = 0; m < 4; ++m) {
        if (!((table >> m) & 1)) continue;
        r |= ((m & 2) ? p : ~p) & ((m & 1) ? d : ~d);
    }
    return r;
}

// Hatch patterns, 8x8, one byte per row, bit 7 leftmost; set bits take the brush colour.
static const std::uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

void BrushFill::Row(int y, int x0, int n, std::uint32_t* out) const {
    if (solid) {
        std::fill_n(out, n, work);
        return;
    }
    if (hatched) {
        const std::uint8_t bitsRow = kHatch[hatch][(((y - origin.y) % 8) + 8) % 8];
        for (int i = 0; i < n; ++i) {
            int px = (((x0 + i - origin.x) % 8) + 8) % 8;
            out[i] = ((bitsRow >> (7 - px)) & 1) ? work : hatchBack;
        }
        return;
    }
    const Surface& p = *pattern;
    long long py = ((static_cast<long long>(y) - origin.y) % p.height + p.height) % p.height;
    long long px = ((static_cast<long long>(x0) - origin.x) % p.width + p.width) % p.width;
    // One pattern row, converted once, then repeated.
    std::vector<std::uint32_t> prow(static_cast<std::size_t>(p.width));
    const bool destMono = dest && dest->bpp == 1;
    if (p.bpp == 1) {
        LoadRaw(p, static_cast<int>(py), 0, p.width, prow.data());
        for (auto& v : prow) v = destMono ? (v ? ~0u : 0u) : (v ? back : fore);
    } else {
        LoadArgb(p, static_cast<int>(py), 0, p.width, prow.data());
        if (destMono)
            for (auto& v : prow) v = dest->NearestIndex(ArgbToColor(v)) ? ~0u : 0u;
        else
            for (auto& v : prow) v &= 0xFFFFFF;
    }
    for (int i = 0; i < n; ++i) {
        out[i] = prow[static_cast<std::size_t>(px)];
        if (++px == p.width) px = 0;
    }
}

BrushFill ResolveBrush(DcObject& dc, HBRUSH h) {
    BrushFill f;
    BrushObject* b = Lookup<BrushObject>(h);
    Surface* dst = dc.Target();
    if (!b || !dst) return f;
    f.dest = dst;
    POINT org = dc.DeviceOrigin();
    f.origin = POINT{dc.state.brushOrigin.x + org.x, dc.state.brushOrigin.y + org.y};
    switch (b->style) {
        case BS_NULL:
            return f;
        case BS_SOLID:
            f.valid = true;
            f.work = ColourToWork(*dst, b->colour);
            return f;
        case BS_HATCHED:
            if (b->hatch < 0 || b->hatch > 5) return f;
            f.valid = true;
            f.solid = false;
            f.hatched = true;
            f.hatch = b->hatch;
            f.work = ColourToWork(*dst, b->colour);
            f.hatchOpaque = dc.state.bkMode == OPAQUE;
            f.hatchBack = ColourToWork(*dst, dc.state.bkColour);
            return f;
        case BS_PATTERN:
            if (!b->pattern || !b->pattern->Valid()) return f;
            f.valid = true;
            f.solid = false;
            f.pattern = b->pattern.get();
            f.fore = ColorToArgb(dc.state.textColour & 0xFFFFFF);
            f.back = ColorToArgb(dc.state.bkColour & 0xFFFFFF);
            return f;
    }
    return f;
}

RECT LogicalToSurface(const DcObject& dc, const RECT& rc) {
    POINT org = dc.DeviceOrigin();
    long long dx = static_cast<long long>(dc.state.viewportOrigin.x) + org.x;
    long long dy = static_cast<long long>(dc.state.viewportOrigin.y) + org.y;
    long long l = rc.left, r = rc.right, t = rc.top, b = rc.bottom;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return ClampRect(l + dx, t + dy, r + dx, b + dy);
}

namespace {

void PatSpan(Surface& s, int y, int a, int b, const BrushFill& br, unsigned idx,
             std::vector<std::uint32_t>& pbuf, std::vector<std::uint32_t>& dbuf) {
    const int n = b - a;
    const bool usesP = RopUsesPattern(idx), usesD = RopUsesDest(idx);
    if (pbuf.size() < static_cast<std::size_t>(n)) pbuf.resize(static_cast<std::size_t>(n));
    if (dbuf.size() < static_cast<std::size_t>(n)) dbuf.resize(static_cast<std::size_t>(n));
    if (usesP) br.Row(y, a, n, pbuf.data());
    if (usesD || (br.hatched && !br.hatchOpaque)) LoadWork(s, y, a, n, dbuf.data());
    std::vector<std::uint32_t> keep;
    if (br.hatched && !br.hatchOpaque) keep.assign(dbuf.begin(), dbuf.begin() + n);
    Rop3Row(idx, usesP ? pbuf.data() : nullptr, nullptr, dbuf.data(), n);
    const std::uint32_t mask = DrawMask(s);
    for (int i = 0; i < n; ++i) dbuf[static_cast<std::size_t>(i)] &= mask;
    if (!keep.empty()) {
        // A transparent hatch leaves the pixels between its lines alone.
        std::vector<std::uint32_t> fg(static_cast<std::size_t>(n));
        BrushFill probe = br;
        probe.hatchBack = ~br.work;
        probe.Row(y, a, n, fg.data());
        for (int i = 0; i < n; ++i)
            if (fg[static_cast<std::size_t>(i)] != br.work)
                dbuf[static_cast<std::size_t>(i)] = keep[static_cast<std::size_t>(i)];
    }
    StoreWork(s, y, a, n, dbuf.data());
}

// A solid fill of a 32-bit surface: the first row by value, the others copied from rows already
// filled. Whole rows of a surface without padding lie end to end: the filled part doubles by
// large library copies up to a block that stays in the cache, which is then copied down the
// rest (the copies only write memory, as a byte fill would).
void Fill32(Surface& s, const RECT& r, std::uint32_t v) {
    const int n = r.right - r.left, h = r.bottom - r.top;
    if (n <= 0 || h <= 0) return;
    if (r.left == 0 && r.right == s.width && s.stride == 4 * s.width) {
        std::uint8_t* base = std::min(s.Row(r.top), s.Row(r.bottom - 1));  // either row order
        const auto nRow = static_cast<std::size_t>(s.stride);
        const std::size_t nTotal = static_cast<std::size_t>(h) * nRow;
        constexpr std::size_t kBlock = 32 * 1024;
        const std::size_t nBlock = std::min(nTotal, std::max<std::size_t>(1, kBlock / nRow) * nRow);
        std::fill_n(reinterpret_cast<std::uint32_t*>(base), n, v);
        std::size_t nDone = nRow;
        for (; nDone < nBlock; nDone += std::min(nDone, nBlock - nDone))
            std::memcpy(base + nDone, base, std::min(nDone, nBlock - nDone));
        for (; nDone < nTotal; nDone += std::min(nBlock, nTotal - nDone))
            std::memcpy(base + nDone, base, std::min(nBlock, nTotal - nDone));
        return;
    }
    auto* first = reinterpret_cast<std::uint32_t*>(s.Row(r.top) + 4 * static_cast<std::ptrdiff_t>(r.left));
    std::fill_n(first, n, v);
    for (int y = r.top + 1; y < r.bottom; ++y)
        std::memcpy(s.Row(y) + 4 * static_cast<std::ptrdiff_t>(r.left), first,
                    4 * static_cast<std::size_t>(n));
}

}  // namespace

void PatRect(DcObject& dc, const RECT& rc, const BrushFill& br, DWORD rop) {
    Surface* s = dc.Target();
    if (!s) return;
    const unsigned idx = (rop >> 16) & 0xFF;
    if (RopUsesPattern(idx) && !br.valid) return;
    std::vector<std::uint32_t> pbuf, dbuf;
    const bool fastFill = idx == 0xF0 && br.valid && br.solid && s->bpp == 32;
    ForClipRects(dc.ClipRects(), rc, [&](const RECT& r) {
        if (fastFill) {
            Fill32(*s, r, br.work & 0x00FFFFFFu);
            return;
        }
        for (int y = r.top; y < r.bottom; ++y) PatSpan(*s, y, r.left, r.right, br, idx, pbuf, dbuf);
    });
}

void PatRegion(DcObject& dc, const Region& rgn, const BrushFill& br, DWORD rop) {
    for (const RECT& r : rgn.Rects()) PatRect(dc, r, br, rop);
}

void FillSolid(DcObject& dc, const RECT& logical, COLORREF cr) {
    Surface* s = dc.Target();
    if (!s) return;
    BrushFill f;
    f.valid = true;
    f.dest = s;
    f.work = ColourToWork(*s, cr);
    PatRect(dc, LogicalToSurface(dc, logical), f, PATCOPY);
}

}  // namespace ombrex::gdi
