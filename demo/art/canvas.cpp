// SPDX-License-Identifier: MIT
#include "demo/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace art {

namespace {

// Draws with GDI on a bitmap ss times the final size, then averages it down to pixels with alpha.
// Plain shapes go straight to the colour surface; shaded ones are first drawn in white on a mask
// surface of equal size, and the covered samples are then computed singly. The value 0xFF00FF
// marks an empty sample, so computed colours are kept off it and Resolve takes the remaining
// samples as coverage. Tinting and clipping act on what has been drawn so far, which makes the
// order of calls matter. Smooth and Taper stand apart and only prepare point lists.
float Ch(COLORREF c, int shift) {
    return static_cast<float>((c >> shift) & 0xFF);
}

BYTE Clamp255(float v) {
    // Clamping comes before the rounding half is added, so the largest sum is 255.5, which
    // truncates to 255 and cannot wrap to 0.
    return static_cast<BYTE>(std::clamp(v, 0.f, 255.f) + 0.5f);
}

// Samples store 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
uint32_t ToSample(COLORREF c) {
    uint32_t s = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    // Lowering red by one step keeps a shaded magenta sample visible: stored as the key, it would
    // count as transparent in Resolve.
    return s == 0xFF00FF ? 0xFE00FF : s;  // never the key
}

// Selects a pen and a brush for one shape and puts the previous ones back when done.
class Tools {
public:
    Tools(HDC dc, COLORREF fill, COLORREF line, int width)
        : pen_(line == kNone ? nullptr : CreatePen(PS_SOLID, std::max(1, width), line)),
          brush_(fill == kNone ? nullptr : CreateSolidBrush(fill)),
          selectedPen_(dc, pen_ ? pen_.Get() : GetStockObject(NULL_PEN)),
          selectedBrush_(dc, brush_ ? brush_.Get() : GetStockObject(NULL_BRUSH)) {}

private:
    ombrex::win32::ScopedObject<HPEN> pen_;
    ombrex::win32::ScopedObject<HBRUSH> brush_;
    ombrex::win32::ScopedSelect selectedPen_, selectedBrush_;
};

}  // namespace

// Moves each channel from a (t = 0) to b (t = 1); 0 toward 200 at 0.25 gives 50. Values of t
// outside that range are clamped per channel, and the top byte of the result is zero.
COLORREF Mix(COLORREF a, COLORREF b, float t) {
    auto m = [&](int s) { return Clamp255(Ch(a, s) + (Ch(b, s) - Ch(a, s)) * t); };
    return RGB(m(0), m(8), m(16));
}

// For a channel of 100, k = 0.5 gives 50, and k = 1.25 goes a quarter of the way to white, 138.75,
// stored as 139. From k = 2 upward the result is white.
COLORREF Scale(COLORREF c, float k) {
    if (k >= 1) return Mix(c, RGB(255, 255, 255), std::min(1.f, k - 1));
    return Mix(RGB(0, 0, 0), c, std::max(0.f, k));
}

Canvas::Canvas(int w, int h, float unitsToPixels, int ss)
    : w_(w),
      h_(h),
      ss_(ss),
      k_(unitsToPixels * ss),
      sw_(w * ss),
      sh_(h * ss),
      surface_(sw_, sh_),
      maskSurface_(sw_, sh_),
      dc_(surface_.Dc()),
      maskDc_(maskSurface_.Dc()),
      bits_(surface_.Bits()),
      mask_(maskSurface_.Bits()) {
    SetBkMode(dc_, TRANSPARENT);
    SetBkMode(maskDc_, TRANSPARENT);
    Clear();
}

// At 16 pixels for 48 units there is a third of a pixel per unit, so a width of 1.2 is raised to 3
// units, one full pixel.
float Canvas::Thick(float units, float minPx) const {
    return std::max(units, minPx / PixelsPerUnit());
}

void Canvas::Clear(COLORREF c) {
    // Converted without ToSample, which would turn the key into a drawn colour and leave the
    // cleared surface opaque.
    uint32_t s = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    std::fill(bits_, bits_ + static_cast<size_t>(sw_) * sh_, s);
}

void Canvas::Ellipse(float l, float t, float r, float b, COLORREF fill, COLORREF line,
                     float lineW) {
    Tools tools(dc_, fill, line, X(lineW));
    ::Ellipse(dc_, X(l), X(t), X(r), X(b));
}

void Canvas::RoundRect(float l, float t, float r, float b, float rad, COLORREF fill, COLORREF line,
                       float lineW) {
    // GDI takes the full width and height of the corner ellipse, hence twice the radius.
    Tools tools(dc_, fill, line, X(lineW));
    ::RoundRect(dc_, X(l), X(t), X(r), X(b), X(2 * rad), X(2 * rad));
}

void Canvas::Polygon(const std::vector<Pt>& pts, COLORREF fill, COLORREF line, float lineW) {
    std::vector<POINT> p;
    for (const Pt& q : pts) p.push_back({X(q.x), X(q.y)});
    Tools tools(dc_, fill, line, X(lineW));
    ::Polygon(dc_, p.data(), static_cast<int>(p.size()));
}

void Canvas::Polyline(const std::vector<Pt>& pts, COLORREF line, float lineW) {
    // Wide GDI lines have flat ends; round them off with discs so joints stay smooth.
    std::vector<POINT> p;
    for (const Pt& q : pts) p.push_back({X(q.x), X(q.y)});
    {
        Tools tools(dc_, kNone, line, X(lineW));
        ::Polyline(dc_, p.data(), static_cast<int>(p.size()));
    }
    if (X(lineW) > 2) {
        // The radius stays in user units because Ellipse does its own conversion to samples.
        float r = lineW / 2;
        for (const Pt& q : pts) Ellipse(q.x - r, q.y - r, q.x + r, q.y + r, line);
    }
}

void Canvas::Text(const char* s, float cx, float cy, float em, COLORREF c, const char* face,
                  int weight) {
    ombrex::win32::ScopedObject<HFONT> font(
        CreateFont(-X(em), 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face));
    ombrex::win32::ScopedSelect selected(dc_, font.Get());
    SetTextColor(dc_, c);
    SIZE sz{};
    int n = static_cast<int>(std::strlen(s));
    GetTextExtentPoint32(dc_, s, n, &sz);
    TEXTMETRIC tm{};
    GetTextMetrics(dc_, &tm);
    // Centre the ink of capitals rather than the cell: the ascent holds the accents' room.
    int capTop = tm.tmAscent - static_cast<int>(tm.tmAscent * 0.72f);
    int inkH = tm.tmAscent - capTop;
    TextOut(dc_, X(cx) - sz.cx / 2, X(cy) - inkH / 2 - capTop, s, n);
}

template <class Draw>
void Canvas::Masked(const Draw& draw, const ShadeFn& fn) {
    // The mask is shared by all shaded shapes; without clearing it, the previous shape would be
    // shaded again with the new function.
    std::memset(mask_, 0, static_cast<size_t>(sw_) * sh_ * 4);
    draw(maskDc_);
    for (int y = 0; y < sh_; ++y) {
        for (int x = 0; x < sw_; ++x) {
            size_t i = static_cast<size_t>(y) * sw_ + x;
            if ((mask_[i] & 0xFFFFFF) == 0) continue;
            // The function is evaluated at the centre of the sample, converted back to user units:
            // with k_ = 8, sample 0 lies at 0.0625.
            bits_[i] = ToSample(fn((x + 0.5f) / k_, (y + 0.5f) / k_));
        }
    }
}

void Canvas::ShadeEllipse(float l, float t, float r, float b, const ShadeFn& fn) {
    Masked(
        [&](HDC dc) {
            Tools tools(dc, RGB(255, 255, 255), kNone, 0);
            ::Ellipse(dc, X(l), X(t), X(r), X(b));
        },
        fn);
}

void Canvas::ShadeRoundRect(float l, float t, float r, float b, float rad, const ShadeFn& fn) {
    Masked(
        [&](HDC dc) {
            Tools tools(dc, RGB(255, 255, 255), kNone, 0);
            ::RoundRect(dc, X(l), X(t), X(r), X(b), X(2 * rad), X(2 * rad));
        },
        fn);
}

void Canvas::ShadePolygon(const std::vector<Pt>& pts, const ShadeFn& fn) {
    std::vector<POINT> p;
    for (const Pt& q : pts) p.push_back({X(q.x), X(q.y)});
    Masked(
        [&](HDC dc) {
            Tools tools(dc, RGB(255, 255, 255), kNone, 0);
            ::Polygon(dc, p.data(), static_cast<int>(p.size()));
        },
        fn);
}

void Canvas::TintDrawn(float l, float t, float r, float b, const ShadeFn& fn) {
    std::memset(mask_, 0, static_cast<size_t>(sw_) * sh_ * 4);
    {
        Tools tools(maskDc_, RGB(255, 255, 255), kNone, 0);
        ::Ellipse(maskDc_, X(l), X(t), X(r), X(b));
    }
    for (size_t i = 0; i < static_cast<size_t>(sw_) * sh_; ++i) {
        // Skipping key samples stops a highlight from adding coverage beyond the body it lies on.
        if ((mask_[i] & 0xFFFFFF) == 0 || (bits_[i] & 0xFFFFFF) == 0xFF00FF) continue;
        size_t x = i % sw_, y = i / sw_;
        COLORREF under = RGB((bits_[i] >> 16) & 0xFF, (bits_[i] >> 8) & 0xFF, bits_[i] & 0xFF);
        COLORREF over = fn((x + 0.5f) / k_, (y + 0.5f) / k_);
        // The shading function gives the tint in its colour and the strength in its top byte.
        float strength = static_cast<float>((over >> 24) & 0xFF) / 255.f;
        bits_[i] = ToSample(Mix(under, over & 0xFFFFFF, strength));
    }
}

void Canvas::ClipToEllipse(float l, float t, float r, float b) {
    std::memset(mask_, 0, static_cast<size_t>(sw_) * sh_ * 4);
    {
        Tools tools(maskDc_, RGB(255, 255, 255), kNone, 0);
        ::Ellipse(maskDc_, X(l), X(t), X(r), X(b));
    }
    // The key is written directly, since ToSample would change it to a visible colour.
    for (size_t i = 0; i < static_cast<size_t>(sw_) * sh_; ++i)
        if ((mask_[i] & 0xFFFFFF) == 0) bits_[i] = 0xFF00FF;
}

Image Canvas::Resolve() const {
    Image img;
    img.w = w_;
    img.h = h_;
    img.px.resize(static_cast<size_t>(w_) * h_);
    const float n = static_cast<float>(ss_ * ss_);
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            float r = 0, g = 0, b = 0, count = 0;
            for (int sy = 0; sy < ss_; ++sy) {
                const uint32_t* row = bits_ + static_cast<size_t>(y * ss_ + sy) * sw_ + x * ss_;
                for (int sx = 0; sx < ss_; ++sx) {
                    uint32_t s = row[sx] & 0xFFFFFF;
                    if (s == 0xFF00FF) continue;
                    r += (s >> 16) & 0xFF;
                    g += (s >> 8) & 0xFF;
                    b += s & 0xFF;
                    ++count;
                }
            }
            Rgba& o = img.at(x, y);
            // Colour is divided by the covered samples and alpha by all of them, so the key never
            // bleeds into an edge. With ss = 8, 16 red samples out of 64 give pure red at alpha
            // 0.25. A pixel with none keeps its zero default, which also avoids a division by
            // zero.
            if (count > 0) {
                o.r = r / count / 255.f;
                o.g = g / count / 255.f;
                o.b = b / count / 255.f;
            }
            o.a = count / n;
        }
    }
    return img;
}

std::vector<Pt> Smooth(const std::vector<Pt>& p, int perSegment) {
    std::vector<Pt> out;
    if (p.size() < 3) return p;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // The curve needs a neighbour on either side of the segment, so the first and last points
        // stand in for the missing ones.
        Pt p0 = p[i ? i - 1 : 0], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, p.size() - 1)];
        for (int s = 0; s < perSegment; ++s) {
            float t = static_cast<float>(s) / perSegment, t2 = t * t, t3 = t2 * t;
            auto f = [&](float a, float b, float c, float d) {
                return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                               (-a + 3 * b - 3 * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    // Segments leave out their end point, which the next one emits at t = 0, so the final point is
    // added here. Five points at 8 per segment give 4 * 8 + 1 = 33.
    out.push_back(p.back());
    return out;
}

std::vector<Pt> Taper(const std::vector<Pt>& path, float w0, float w1) {
    std::vector<Pt> left, right;
    size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
        Pt a = path[i ? i - 1 : 0], b = path[std::min(i + 1, n - 1)];
        float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Coinciding neighbours have no direction; with dx and dy both 0, a length of 1 puts both
        // sides on the point itself instead of dividing by zero.
        if (len == 0) len = 1;
        float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0;
        float hw = (w0 + (w1 - w0) * t) / 2;
        left.push_back({path[i].x - dy / len * hw, path[i].y + dx / len * hw});
        right.push_back({path[i].x + dy / len * hw, path[i].y - dx / len * hw});
    }
    std::vector<Pt> out = left;
    // The right side is appended backwards, so the outline runs out along one side and returns
    // along the other without crossing itself.
    out.insert(out.end(), right.rbegin(), right.rend());
    return out;
}

}  // namespace art
