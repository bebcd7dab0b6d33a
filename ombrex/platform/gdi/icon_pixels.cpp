// SPDX-License-Identifier: MIT
// Pixel conversions and scaling shared by icons, image lists and the image loaders.
#include <algorithm>
#include <cstring>

#include <ombrex/platform/gdi/icon.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

// A non-empty part inside a cx x cy image.
bool PartFits(const RECT& part, int cx, int cy) {
    return cx > 0 && cy > 0 && part.left >= 0 && part.top >= 0 && part.left < part.right &&
           part.top < part.bottom && part.right <= cx && part.bottom <= cy;
}

}  // namespace

bool AllocateMask(Surface& mask, int cx, int cy) {
    return mask.Allocate(cx, cy, 1, false);
}

bool HasAlpha(const Surface& s) {
    if (!s.Valid() || s.bpp != 32) return false;
    for (int y = 0; y < s.height; ++y) {
        const std::uint8_t* row = s.Row(y);
        for (int x = 0; x < s.width; ++x)
            if (row[4 * x + 3]) return true;
    }
    return false;
}

bool ToArgb32(const Surface& src, Surface& out) {
    if (!src.Valid()) return false;
    Surface dst;
    if (!dst.Allocate(src.width, src.height, 32, false)) return false;
    for (int y = 0; y < src.height; ++y) {
        std::uint8_t* row = dst.Row(y);
        if (src.bpp == 32) {
            std::memcpy(row, src.Row(y), static_cast<std::size_t>(src.width) * 4);
            continue;
        }
        for (int x = 0; x < src.width; ++x) {
            std::uint32_t v = src.RawToArgb(src.GetRaw(x, y)) & 0x00FFFFFF;
            std::memcpy(row + 4 * x, &v, 4);
        }
    }
    out = std::move(dst);
    return true;
}

bool ToMask(const Surface& src, Surface& out) {
    if (!src.Valid()) return false;
    Surface dst;
    if (!AllocateMask(dst, src.width, src.height)) return false;
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            std::uint32_t v = src.RawToArgb(src.GetRaw(x, y));
            int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
            if (r * 299 + g * 587 + b * 114 >= 128 * 1000) dst.SetRaw(x, y, 1);
        }
    }
    out = std::move(dst);
    return true;
}

bool MaskFromAlpha(const Surface& argb, Surface& out) {
    if (!argb.Valid() || argb.bpp != 32) return false;
    Surface dst;
    if (!AllocateMask(dst, argb.width, argb.height)) return false;
    for (int y = 0; y < argb.height; ++y) {
        const std::uint8_t* row = argb.Row(y);
        for (int x = 0; x < argb.width; ++x)
            if (row[4 * x + 3] == 0) dst.SetRaw(x, y, 1);
    }
    out = std::move(dst);
    return true;
}

bool ScaleNearest(const Surface& src, int cx, int cy, Surface& out) {
    return ScaleNearestPart(src, cx, cy, RECT{0, 0, cx, cy}, out);
}

bool ScaleNearestPart(const Surface& src, int cx, int cy, const RECT& part, Surface& out) {
    if (!src.Valid() || !PartFits(part, cx, cy)) return false;
    Surface dst;
    if (!dst.Allocate(part.right - part.left, part.bottom - part.top, src.bpp, false)) return false;
    dst.palette = src.palette;
    std::memcpy(dst.masks, src.masks, sizeof(dst.masks));
    for (int y = part.top; y < part.bottom; ++y) {
        int sy = static_cast<int>((static_cast<long long>(y) * 2 + 1) * src.height / (2LL * cy));
        for (int x = part.left; x < part.right; ++x) {
            int sx = static_cast<int>((static_cast<long long>(x) * 2 + 1) * src.width / (2LL * cx));
            dst.SetRaw(x - part.left, y - part.top, src.GetRaw(sx, sy));
        }
    }
    out = std::move(dst);
    return true;
}

namespace {

// Weights of source cells [0, n) covering destination cell i of m, in 1/65536 of a cell.
struct Span {
    int first = 0;
    std::vector<std::uint32_t> weights;
};

// Spans of destination cells [from, to).
std::vector<Span> Spans(int n, int m, int from, int to) {
    std::vector<Span> spans(static_cast<std::size_t>(to - from));
    for (int i = from; i < to; ++i) {
        // Destination cell i covers [i*n/m, (i+1)*n/m) of the source, in units of 1/m.
        long long a = static_cast<long long>(i) * n, b = static_cast<long long>(i + 1) * n;
        int s0 = static_cast<int>(a / m), s1 = static_cast<int>((b + m - 1) / m);
        Span& sp = spans[static_cast<std::size_t>(i - from)];
        sp.first = s0;
        for (int s = s0; s < s1 && s < n; ++s) {
            long long lo = std::max<long long>(a, static_cast<long long>(s) * m);
            long long hi = std::min<long long>(b, static_cast<long long>(s + 1) * m);
            sp.weights.push_back(static_cast<std::uint32_t>((hi - lo) * 65536 / n));
        }
    }
    return spans;
}

// Enlarging: bilinear between the four nearest pixels, weighted by alpha.
bool ScaleBilinear(const Surface& src, int cx, int cy, const RECT& part, Surface& out) {
    Surface dst;
    if (!dst.Allocate(part.right - part.left, part.bottom - part.top, 32, false)) return false;
    auto coord = [](int i, int dn, int sn, int& i0, int& i1, double& f) {
        double p = (i + 0.5) * sn / dn - 0.5;
        if (p < 0) p = 0;
        i0 = static_cast<int>(p);
        if (i0 > sn - 1) i0 = sn - 1;
        i1 = i0 + 1 < sn ? i0 + 1 : i0;
        f = p - i0;
    };
    // The columns' sample positions are the same on every row: worked out once.
    struct Column {
        int x0, x1;
        double fx;
    };
    const int nWidth = part.right - part.left;
    std::vector<Column> cols(static_cast<std::size_t>(nWidth));
    for (int x = 0; x < nWidth; ++x) {
        Column& c = cols[static_cast<std::size_t>(x)];
        coord(part.left + x, cx, src.width, c.x0, c.x1, c.fx);
    }
    for (int y = part.top; y < part.bottom; ++y) {
        int y0, y1;
        double fy;
        coord(y, cy, src.height, y0, y1, fy);
        const std::uint8_t* r0 = src.Row(y0);
        const std::uint8_t* r1 = src.Row(y1);
        std::uint8_t* drow = dst.Row(y - part.top);
        for (int x = 0; x < nWidth; ++x) {
            const int x0 = cols[static_cast<std::size_t>(x)].x0;
            const int x1 = cols[static_cast<std::size_t>(x)].x1;
            const double fx = cols[static_cast<std::size_t>(x)].fx;
            const std::uint8_t* p[4] = {r0 + 4 * x0, r0 + 4 * x1, r1 + 4 * x0, r1 + 4 * x1};
            const double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            double a = 0, c[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                double pa = p[k][3] * w[k];
                a += pa;
                for (int ch = 0; ch < 3; ++ch) c[ch] += p[k][ch] * pa;
            }
            if (a <= 0) {
                std::memset(drow + 4 * x, 0, 4);
                continue;
            }
            for (int ch = 0; ch < 3; ++ch)
                drow[4 * x + ch] = static_cast<std::uint8_t>(std::min(255.0, c[ch] / a + 0.5));
            drow[4 * x + 3] = static_cast<std::uint8_t>(std::min(255.0, a + 0.5));
        }
    }
    out = std::move(dst);
    return true;
}

}  // namespace

bool ScaleSmooth(const Surface& src, int cx, int cy, Surface& out) {
    if (!src.Valid() || src.bpp != 32) return false;
    if (cx == src.width && cy == src.height) {
        out = src;
        return true;
    }
    return ScaleSmoothPart(src, cx, cy, RECT{0, 0, cx, cy}, out);
}

bool ScaleSmoothPart(const Surface& src, int cx, int cy, const RECT& part, Surface& out) {
    if (!src.Valid() || src.bpp != 32 || !PartFits(part, cx, cy)) return false;
    if (cx == src.width && cy == src.height) return ScaleNearestPart(src, cx, cy, part, out);
    if (cx >= src.width && cy >= src.height) return ScaleBilinear(src, cx, cy, part, out);
    Surface dst;
    if (!dst.Allocate(part.right - part.left, part.bottom - part.top, 32, false)) return false;
    std::vector<Span> xs = Spans(src.width, cx, part.left, part.right),
                      ys = Spans(src.height, cy, part.top, part.bottom);
    for (int y = 0; y < part.bottom - part.top; ++y) {
        const Span& sy = ys[static_cast<std::size_t>(y)];
        std::uint8_t* drow = dst.Row(y);
        for (int x = 0; x < part.right - part.left; ++x) {
            const Span& sx = xs[static_cast<std::size_t>(x)];
            double a = 0, r = 0, g = 0, b = 0, w = 0;
            for (std::size_t j = 0; j < sy.weights.size(); ++j) {
                const std::uint8_t* srow = src.Row(sy.first + static_cast<int>(j));
                for (std::size_t i = 0; i < sx.weights.size(); ++i) {
                    const std::uint8_t* p = srow + 4 * (sx.first + static_cast<int>(i));
                    double wt = static_cast<double>(sx.weights[i]) * sy.weights[j];
                    double pa = p[3];
                    a += pa * wt;
                    b += p[0] * pa * wt;
                    g += p[1] * pa * wt;
                    r += p[2] * pa * wt;
                    w += wt;
                }
            }
            if (w <= 0 || a <= 0) {
                std::memset(drow + 4 * x, 0, 4);
                continue;
            }
            drow[4 * x + 0] = static_cast<std::uint8_t>(std::min(255.0, b / a + 0.5));
            drow[4 * x + 1] = static_cast<std::uint8_t>(std::min(255.0, g / a + 0.5));
            drow[4 * x + 2] = static_cast<std::uint8_t>(std::min(255.0, r / a + 0.5));
            drow[4 * x + 3] = static_cast<std::uint8_t>(std::min(255.0, a / w + 0.5));
        }
    }
    out = std::move(dst);
    return true;
}

bool FitIcon(Surface& colour, Surface& mask, int cx, int cy) {
    if (cx <= 0 || cy <= 0) return false;
    if (colour.width == cx && colour.height == cy) return true;
    Surface c, m;
    if (!FitIconPart(colour, mask, HasAlpha(colour), cx, cy, RECT{0, 0, cx, cy}, c, m))
        return false;
    colour = std::move(c);
    mask = std::move(m);
    return true;
}

bool FitIconPart(const Surface& colour, const Surface& mask, bool hasAlpha, int cx, int cy,
                 const RECT& part, Surface& outColour, Surface& outMask) {
    Surface c, m;
    if (colour.width == cx && colour.height == cy) {
        // Kept as it is: the part is cut out of the image and its own mask.
        if (!ScaleNearestPart(colour, cx, cy, part, c) || !ScaleNearestPart(mask, cx, cy, part, m))
            return false;
    } else if (hasAlpha) {
        if (!ScaleSmoothPart(colour, cx, cy, part, c) || !MaskFromAlpha(c, m)) return false;
    } else if (!ScaleNearestPart(colour, cx, cy, part, c) ||
               !ScaleNearestPart(mask, cx, cy, part, m)) {
        return false;
    }
    outColour = std::move(c);
    outMask = std::move(m);
    return true;
}

bool FittedHasAlpha(const Surface& colour, bool hasAlpha, int cx, int cy) {
    if (!hasAlpha || !colour.Valid() || cx <= 0 || cy <= 0) return false;
    if (colour.width == cx && colour.height == cy) return true;
    if (cx >= colour.width && cy >= colour.height) {
        // Enlarging, every source pixel lies within half a pixel of some sample point and
        // weighs at least a quarter there: an alpha of 3 or more leaves alpha in the result.
        for (int y = 0; y < colour.height; ++y) {
            const std::uint8_t* row = colour.Row(y);
            for (int x = 0; x < colour.width; ++x)
                if (row[4 * x + 3] >= 3) return true;
        }
    }
    // Otherwise the scaled image is looked at a band of rows at a time.
    constexpr int kBand = 64;
    for (int y = 0; y < cy; y += kBand) {
        Surface c;
        if (!ScaleSmoothPart(colour, cx, cy, RECT{0, y, cx, std::min(cy, y + kBand)}, c))
            return false;
        if (HasAlpha(c)) return true;
    }
    return false;
}

}  // namespace ombrex::gdi
