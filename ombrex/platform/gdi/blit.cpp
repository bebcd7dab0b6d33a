// SPDX-License-Identifier: MIT
// BitBlt, StretchBlt, PatBlt and AlphaBlend between surfaces of any format.
#include <cstring>
#include <memory>

#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/objects.h>
#include <ombrex/platform/gdi/internal/raster.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

// One axis of a blit: destination pixels [d0, d0 + dn) sample source pixels [s0, s0 + sn).
struct Axis {
    long long d0 = 0, dn = 0, s0 = 0, sn = 0;
    bool flip = false;
    bool Identity() const { return dn == sn && !flip; }
    // The source pixel of destination offset i (nearest neighbour, pixel centres).
    long long Src(long long i) const {
        long long j = dn == sn ? i : (2 * i + 1) * sn / (2 * dn);
        if (flip) j = sn - 1 - j;
        return s0 + j;
    }
};

// A negative extent mirrors: the rectangle then ends at the given coordinate, inclusive.
void Normalise(long long& start, long long& extent, bool& flip) {
    if (extent < 0) {
        start = start + extent + 1;
        extent = -extent;
        flip = !flip;
    }
}

// Destination columns [c0, c1) (offsets) whose source lies inside [0, limit).
void ValidRange(const Axis& a, long long limit, long long& c0, long long& c1) {
    while (c0 < c1) {
        long long s = a.Src(c0);
        if (s >= 0 && s < limit) break;
        ++c0;
    }
    while (c1 > c0) {
        long long s = a.Src(c1 - 1);
        if (s >= 0 && s < limit) break;
        --c1;
    }
}

// A copy of the source rows and columns a blit reads, for blits within one surface.
Surface CopyArea(const Surface& s, int x0, int y0, int w, int h) {
    Surface t;
    if (!t.Allocate(w, h, s.bpp, false)) return t;
    t.palette = s.palette;
    std::memcpy(t.masks, s.masks, sizeof t.masks);
    for (int y = 0; y < h; ++y) {
        if (s.bpp >= 8) {
            std::memcpy(t.Row(y), s.Row(y0 + y) + static_cast<std::ptrdiff_t>(x0) * (s.bpp / 8),
                        static_cast<std::size_t>(w) * (s.bpp / 8));
        } else {
            for (int x = 0; x < w; ++x) t.SetRaw(x, y, s.GetRaw(x0 + x, y0 + y));
        }
    }
    return t;
}

// d = d & s, d | s or d ^ s over n bytes, eight at a time.
void BytewiseRop(unsigned idx, std::uint8_t* d, const std::uint8_t* s, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, d + i, 8);
        std::memcpy(&b, s + i, 8);
        a = idx == 0x88 ? (a & b) : idx == 0xEE ? (a | b) : (a ^ b);
        std::memcpy(d + i, &a, 8);
    }
    for (; i < n; ++i)
        d[i] = idx == 0x88 ? (d[i] & s[i]) : idx == 0xEE ? (d[i] | s[i]) : (d[i] ^ s[i]);
}

struct SourceRules {
    bool srcMono = false, destMono = false;
    std::uint32_t fore = 0, back = 0;  // mono source on colour: 0 -> text colour, 1 -> bk colour
    std::uint32_t srcBk = 0;           // colour source on mono: this colour -> 1
    std::unique_ptr<PaletteLut> lut;   // a palettized source's colours, converted once
};

// Source pixels [x0, x0 + n) of row y as working values of the destination.
void SourceRow(const Surface& s, int y, int x0, int n, const SourceRules& r, std::uint32_t* out) {
    if (r.srcMono) {
        LoadRaw(s, y, x0, n, out);
        if (r.destMono) {
            for (int i = 0; i < n; ++i) out[i] = out[i] ? ~0u : 0u;
        } else {
            for (int i = 0; i < n; ++i) out[i] = out[i] ? r.back : r.fore;
        }
        return;
    }
    if (r.lut)
        LoadArgb(s, y, x0, n, out, *r.lut);
    else
        LoadArgb(s, y, x0, n, out);
    if (r.destMono)
        for (int i = 0; i < n; ++i) out[i] = (out[i] & 0xFFFFFF) == r.srcBk ? ~0u : 0u;
}

BOOL Blit(HDC hdst, int x, int y, int cx, int cy, HDC hsrc, int sx, int sy, int scx, int scy,
          DWORD rop) {
    DcObject* dst = Lookup<DcObject>(hdst);
    if (!dst) return FALSE;
    Surface* ds = dst->Target();
    if (!ds) return FALSE;
    const unsigned idx = (rop >> 16) & 0xFF;
    const bool usesS = RopUsesSource(idx), usesP = RopUsesPattern(idx), usesD = RopUsesDest(idx);
    DcObject* src = nullptr;
    Surface* ss = nullptr;
    if (usesS) {
        src = Lookup<DcObject>(hsrc);
        if (!src) return FALSE;
        ss = src->Target();
        if (!ss) return FALSE;
    } else {
        scx = cx;
        scy = cy;
    }
    BrushFill brush;
    if (usesP) {
        brush = ResolveBrush(*dst, dst->state.brush);
        if (!brush.valid) return TRUE;  // a hollow brush paints nothing
    }

    POINT dorg = dst->DeviceOrigin();
    Axis ax, ay;
    ax.d0 = static_cast<long long>(ClampCoord(x)) + dst->state.viewportOrigin.x + dorg.x;
    ay.d0 = static_cast<long long>(ClampCoord(y)) + dst->state.viewportOrigin.y + dorg.y;
    ax.dn = ClampCoord(cx);
    ay.dn = ClampCoord(cy);
    Normalise(ax.d0, ax.dn, ax.flip);
    Normalise(ay.d0, ay.dn, ay.flip);
    if (usesS) {
        POINT sorg = src->DeviceOrigin();
        ax.s0 = static_cast<long long>(ClampCoord(sx)) + src->state.viewportOrigin.x + sorg.x;
        ay.s0 = static_cast<long long>(ClampCoord(sy)) + src->state.viewportOrigin.y + sorg.y;
        ax.sn = ClampCoord(scx);
        ay.sn = ClampCoord(scy);
        Normalise(ax.s0, ax.sn, ax.flip);
        Normalise(ay.s0, ay.sn, ay.flip);
        if (ax.sn == 0 || ay.sn == 0) return TRUE;
    }
    if (ax.dn == 0 || ay.dn == 0) return TRUE;
    const RECT drect = ClampRect(ax.d0, ay.d0, ax.d0 + ax.dn, ay.d0 + ay.dn);

    // Reading and writing one surface: read from a copy of what the blit reads.
    Surface scratch;
    if (usesS && ss == ds) {
        long long l = std::max<long long>(0, ax.s0), t = std::max<long long>(0, ay.s0);
        long long r = std::min<long long>(ss->width, ax.s0 + ax.sn),
                  b = std::min<long long>(ss->height, ay.s0 + ay.sn);
        if (l >= r || t >= b) return TRUE;
        scratch = CopyArea(*ss, static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
                           static_cast<int>(b - t));
        if (!scratch.Valid()) return FALSE;
        ax.s0 -= l;
        ay.s0 -= t;
        ss = &scratch;
    }

    SourceRules rules;
    if (usesS) {
        rules.srcMono = ss->bpp == 1;
        rules.destMono = ds->bpp == 1;
        rules.fore = ColorToArgb(dst->state.textColour);
        rules.back = ColorToArgb(dst->state.bkColour);
        rules.srcBk = ColorToArgb(src->state.bkColour);
        if (ss->bpp > 1 && ss->bpp <= 8) rules.lut = std::make_unique<PaletteLut>(*ss);
    }
    const bool plainCopy =
        usesS && ax.Identity() && ay.Identity() && ss->bpp == ds->bpp &&
        (ss->bpp >= 24 ||
         (ss->bpp == 16 && std::memcmp(ss->masks, ds->masks, sizeof ss->masks) == 0) ||
         (ss->bpp == 8 && ss->palette.size() == ds->palette.size() &&
          std::memcmp(ss->palette.data(), ds->palette.data(),
                      ss->palette.size() * sizeof(RGBQUAD)) == 0));
    const std::uint32_t keepMask = usesS ? ~0u : DrawMask(*ds);
    std::vector<std::uint32_t> sbuf, dbuf, pbuf, rowbuf;
    std::vector<int> cols;  // source column of each destination column, from sMin

    ForClipRects(dst->ClipRects(), drect, [&](const RECT& cr) {
        long long c0 = cr.left - ax.d0, c1 = cr.right - ax.d0;
        long long r0 = cr.top - ay.d0, r1 = cr.bottom - ay.d0;
        if (usesS) {
            ValidRange(ax, ss->width, c0, c1);
            ValidRange(ay, ss->height, r0, r1);
        }
        if (c0 >= c1 || r0 >= r1) return;
        const int n = static_cast<int>(c1 - c0);
        const int dx0 = static_cast<int>(ax.d0 + c0);
        sbuf.resize(static_cast<std::size_t>(n));
        dbuf.resize(static_cast<std::size_t>(n));
        pbuf.resize(static_cast<std::size_t>(n));
        long long sMin = 0, sMax = 0;
        if (usesS && !ax.Identity()) {
            cols.resize(static_cast<std::size_t>(n));
            sMin = std::min(ax.Src(c0), ax.Src(c1 - 1));  // the mapping is monotonic
            sMax = std::max(ax.Src(c0), ax.Src(c1 - 1));
            for (int i = 0; i < n; ++i)
                cols[static_cast<std::size_t>(i)] = static_cast<int>(ax.Src(c0 + i) - sMin);
            rowbuf.resize(static_cast<std::size_t>(sMax - sMin + 1));
        }
        long long lastSy = -1;
        for (long long r = r0; r < r1; ++r) {
            const int dy = static_cast<int>(ay.d0 + r);
            const long long syy = usesS ? ay.Src(r) : 0;
            if (plainCopy && idx == 0xCC) {
                // Same format, no scaling: the bytes move as they are.
                const int bpp = ds->bpp / 8;
                std::memcpy(
                    ds->Row(dy) + static_cast<std::ptrdiff_t>(dx0) * bpp,
                    ss->Row(static_cast<int>(syy)) + static_cast<std::ptrdiff_t>(ax.s0 + c0) * bpp,
                    static_cast<std::size_t>(n) * bpp);
                continue;
            }
            if (plainCopy && ds->bpp >= 24 && (idx == 0x88 || idx == 0xEE || idx == 0x66)) {
                // The common masks are bitwise, so on 24 and 32 bits they work byte by byte.
                const int bpp = ds->bpp / 8;
                std::uint8_t* d = ds->Row(dy) + static_cast<std::ptrdiff_t>(dx0) * bpp;
                const std::uint8_t* sp =
                    ss->Row(static_cast<int>(syy)) + static_cast<std::ptrdiff_t>(ax.s0 + c0) * bpp;
                BytewiseRop(idx, d, sp, static_cast<std::size_t>(n) * bpp);
                continue;
            }
            if (usesS) {
                if (ax.Identity()) {
                    SourceRow(*ss, static_cast<int>(syy), static_cast<int>(ax.s0 + c0), n, rules,
                              sbuf.data());
                } else {
                    if (syy != lastSy) {
                        SourceRow(*ss, static_cast<int>(syy), static_cast<int>(sMin),
                                  static_cast<int>(sMax - sMin + 1), rules, rowbuf.data());
                        lastSy = syy;
                    }
                    const std::uint32_t* rb = rowbuf.data();
                    const int* cp = cols.data();
                    std::uint32_t* sb = sbuf.data();
                    for (int i = 0; i < n; ++i) sb[i] = rb[cp[i]];
                }
            }
            if (usesD) LoadWork(*ds, dy, dx0, n, dbuf.data());
            if (usesP) brush.Row(dy, dx0, n, pbuf.data());
            Rop3Row(idx, usesP ? pbuf.data() : nullptr, usesS ? sbuf.data() : nullptr, dbuf.data(),
                    n);
            if (keepMask != ~0u)
                for (int i = 0; i < n; ++i) dbuf[static_cast<std::size_t>(i)] &= keepMask;
            StoreWork(*ds, dy, dx0, n, dbuf.data());
        }
    });
    return TRUE;
}

// Each byte of v times f / 255, rounded, two bytes at a time in 16-bit lanes.
inline std::uint32_t Scale(std::uint32_t v, std::uint32_t f) {
    auto lanes = [f](std::uint32_t x) {
        std::uint32_t t = (x & 0x00FF00FFu) * f + 0x00800080u;
        return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    return lanes(v) | (lanes(v >> 8) << 8);
}

// Bytewise a + b, each byte at most 255.
inline std::uint32_t AddSaturate(std::uint32_t a, std::uint32_t b) {
    auto lanes = [](std::uint32_t x, std::uint32_t y) {
        std::uint32_t t = (x & 0x00FF00FFu) + (y & 0x00FF00FFu);
        t |= (t & 0x01000100u) - ((t & 0x01000100u) >> 8);  // a carried lane becomes 0xFF
        return t & 0x00FF00FFu;
    };
    return lanes(a, b) | (lanes(a >> 8, b >> 8) << 8);
}

}  // namespace
}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop) {
    return Blit(dst, x, y, cx, cy, src, sx, sy, cx, cy, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy,
                DWORD rop) {
    return Blit(dst, x, y, cx, cy, src, sx, sy, scx, scy, rop);
}

BOOL PatBlt(HDC hdc, int x, int y, int cx, int cy, DWORD rop) {
    if (RopUsesSource((rop >> 16) & 0xFF)) return FALSE;
    return Blit(hdc, x, y, cx, cy, nullptr, 0, 0, cx, cy, rop);
}

BOOL AlphaBlend(HDC hdst, int x, int y, int cx, int cy, HDC hsrc, int sx, int sy, int scx, int scy,
                BLENDFUNCTION fn) {
    DcObject* dst = Lookup<DcObject>(hdst);
    DcObject* src = Lookup<DcObject>(hsrc);
    if (!dst || !src || fn.BlendOp != AC_SRC_OVER) return FALSE;
    if (cx < 0 || cy < 0 || scx < 0 || scy < 0) return FALSE;
    Surface* ds = dst->Target();
    Surface* ss = src->Target();
    if (!ds || !ss) return FALSE;
    if (cx == 0 || cy == 0 || scx == 0 || scy == 0) return TRUE;
    POINT dorg = dst->DeviceOrigin(), sorg = src->DeviceOrigin();
    Axis ax, ay;
    ax.d0 = static_cast<long long>(ClampCoord(x)) + dst->state.viewportOrigin.x + dorg.x;
    ay.d0 = static_cast<long long>(ClampCoord(y)) + dst->state.viewportOrigin.y + dorg.y;
    ax.dn = ClampCoord(cx);
    ay.dn = ClampCoord(cy);
    ax.s0 = static_cast<long long>(ClampCoord(sx)) + src->state.viewportOrigin.x + sorg.x;
    ay.s0 = static_cast<long long>(ClampCoord(sy)) + src->state.viewportOrigin.y + sorg.y;
    ax.sn = ClampCoord(scx);
    ay.sn = ClampCoord(scy);
    Surface scratch;
    if (ss == ds) {
        scratch = *ss;
        ss = &scratch;
    }
    const bool perPixel = (fn.AlphaFormat & AC_SRC_ALPHA) && ss->bpp == 32;
    const std::uint32_t ca = fn.SourceConstantAlpha;
    const RECT drect = ClampRect(ax.d0, ay.d0, ax.d0 + ax.dn, ay.d0 + ay.dn);
    std::vector<std::uint32_t> sbuf, dbuf, rowbuf;
    ForClipRects(dst->ClipRects(), drect, [&](const RECT& cr) {
        long long c0 = cr.left - ax.d0, c1 = cr.right - ax.d0;
        long long r0 = cr.top - ay.d0, r1 = cr.bottom - ay.d0;
        ValidRange(ax, ss->width, c0, c1);
        ValidRange(ay, ss->height, r0, r1);
        if (c0 >= c1 || r0 >= r1) return;
        const int n = static_cast<int>(c1 - c0);
        const int dx0 = static_cast<int>(ax.d0 + c0);
        sbuf.resize(static_cast<std::size_t>(n));
        dbuf.resize(static_cast<std::size_t>(n));
        // Only the source columns this part reads, loaded once per source row.
        const long long sMin = ax.Src(c0), sMax = ax.Src(c1 - 1);
        std::vector<int> cols(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            cols[static_cast<std::size_t>(i)] = static_cast<int>(ax.Src(c0 + i) - sMin);
        rowbuf.resize(static_cast<std::size_t>(sMax - sMin + 1));
        long long lastSy = -1;
        for (long long r = r0; r < r1; ++r) {
            const int dy = static_cast<int>(ay.d0 + r);
            const long long sy = ay.Src(r);
            if (sy != lastSy) {
                LoadArgb(*ss, static_cast<int>(sy), static_cast<int>(sMin),
                         static_cast<int>(sMax - sMin + 1), rowbuf.data());
                lastSy = sy;
            }
            for (int i = 0; i < n; ++i)
                sbuf[static_cast<std::size_t>(i)] =
                    rowbuf[static_cast<std::size_t>(cols[static_cast<std::size_t>(i)])];
            LoadArgb(*ds, dy, dx0, n, dbuf.data());
            for (int i = 0; i < n; ++i) {
                const std::uint32_t sp = sbuf[static_cast<std::size_t>(i)];
                std::uint32_t& d = dbuf[static_cast<std::size_t>(i)];
                if (perPixel) {
                    // Premultiplied source, scaled by the constant alpha, over d.
                    const std::uint32_t sc = ca == 255 ? sp : Scale(sp, ca);
                    const std::uint32_t a = sc >> 24;
                    if (a == 255)
                        d = sc;
                    else if (sc != 0)
                        d = AddSaturate(sc, Scale(d, 255 - a));
                } else {
                    // Opaque source mixed in by the constant alpha (its alpha taken as full).
                    d = AddSaturate(Scale(sp | 0xFF000000u, ca), Scale(d, 255 - ca));
                }
            }
            StoreArgb(*ds, dy, dx0, n, dbuf.data());
        }
    });
    return TRUE;
}

}  // namespace ombrex::win32
