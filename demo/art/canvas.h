// SPDX-License-Identifier: MIT
// A supersampled drawing surface for the demo's pictures: shapes are drawn with the drawing
// layer at several times the final size on a key colour, then averaged down, so that edges get
// coverage (alpha) and shading stays smooth at 16 pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/win32.h>

namespace art {

struct Pt {
    float x, y;
};

// A colour with straight alpha, channels 0 to 1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// A finished picture: straight-alpha pixels, top row first.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Rgba& at(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
    const Rgba& at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

constexpr COLORREF kKey = RGB(255, 0, 255);  // "nothing drawn here"
constexpr COLORREF kNone = 0xFFFFFFFF;

COLORREF Mix(COLORREF a, COLORREF b, float t);
COLORREF Scale(COLORREF c, float k);  // k > 1 lightens toward white, < 1 darkens

// Coordinates are in user units: unit * scale final pixels, times the supersampling factor.
class Canvas {
public:
    Canvas(int w, int h, float unitsToPixels = 1.f, int ss = 8);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    float PixelsPerUnit() const { return k_ / ss_; }  // final pixels per user unit
    // A stroke width in user units that is never thinner than minPx final pixels.
    float Thick(float units, float minPx = 1.f) const;

    void Clear(COLORREF c = kKey);
    void Ellipse(float l, float t, float r, float b, COLORREF fill, COLORREF line = kNone,
                 float lineW = 0);
    void Polygon(const std::vector<Pt>& pts, COLORREF fill, COLORREF line = kNone, float lineW = 0);
    void Polyline(const std::vector<Pt>& pts, COLORREF line, float lineW);
    void RoundRect(float l, float t, float r, float b, float rad, COLORREF fill,
                   COLORREF line = kNone, float lineW = 0);
    // Centred text in the box; face, weight and em height in user units.
    void Text(const char* s, float cx, float cy, float em, COLORREF c, const char* face = "Arial",
              int weight = FW_BOLD);

    // Shading: the shape is drawn into a mask and every covered sample gets fn(x, y) in user
    // units. This is how the gradients, sphere lighting and the globe are computed.
    using ShadeFn = std::function<COLORREF(float x, float y)>;
    void ShadeEllipse(float l, float t, float r, float b, const ShadeFn& fn);
    void ShadePolygon(const std::vector<Pt>& pts, const ShadeFn& fn);
    void ShadeRoundRect(float l, float t, float r, float b, float rad, const ShadeFn& fn);
    // Shades every sample already drawn (not the key) inside the ellipse, keeping the mask of
    // what is there: used for highlights clipped to a body.
    void TintDrawn(float l, float t, float r, float b, const ShadeFn& fn);

    // Turns every sample outside the ellipse back into the key (clips what was drawn).
    void ClipToEllipse(float l, float t, float r, float b);

    // Averages the samples down; key samples are transparent.
    Image Resolve() const;

private:
    int X(float v) const { return static_cast<int>(v * k_ + 0.5f); }
    template <class Draw>
    void Masked(const Draw& draw, const ShadeFn& fn);

    int w_, h_, ss_;
    float k_;  // samples per user unit
    int sw_, sh_;
    ombrex::win32::ScopedDibDc surface_, maskSurface_;
    HDC dc_, maskDc_;
    uint32_t* bits_;
    uint32_t* mask_;
};

// Points along a smooth curve through the given points (Catmull-Rom).
std::vector<Pt> Smooth(const std::vector<Pt>& pts, int perSegment = 8);
// The outline of a stroke along a polyline whose width goes from w0 to w1.
std::vector<Pt> Taper(const std::vector<Pt>& path, float w0, float w1);

}  // namespace art
