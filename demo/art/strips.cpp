// SPDX-License-Identifier: MIT
// The two image strips: a face with 22 expressions and a globe turning in six steps.
#include <cmath>

#include "demo/art/image_io.h"
#include "demo/art/pictures.h"
#include "demo/art/shading.h"

namespace art {

namespace {

// Draws small pictures from formulas and hands them to Row as strips. Smiles() feeds the entries
// of kFrames to Face() one by one, and Globe() calls GlobeFrame() with six rotations; both pass
// the results through Flatten() before Row() gets them. Face() works with flat shapes whose x goes
// through a turn function, while GlobeFrame() works out a colour point by point and asks Land()
// whether that spot is land. No state is kept between frames, so a frame depends on its arguments
// alone.
constexpr float kPi = 3.14159265f;

struct Expression {
    int mouth;          // 0 flat, 1 smile, 2 grin, 3 laughing open
    float left, right;  // eye openness, 0 closed to 1 open
    bool happyEyes;     // eyes drawn as arches
    float turn;         // -1 to 1: how far the face has turned away (features slide round)
    float bob;          // vertical offset of the whole face, in pixels
};

// Smiles, blinks, winks, laughs, then turns round and back to the start.
const Expression kFrames[22] = {
    {0, 1, 1, false, 0, 0},       {1, 1, 1, false, 0, 0},       {2, 1, 1, false, 0, 0},
    {2, 1, 1, false, 0, 0},       {2, .45f, .45f, false, 0, 0}, {2, 0, 0, false, 0, 0},
    {2, .45f, .45f, false, 0, 0}, {2, 1, 1, false, 0, 0},       {2, 1, .45f, false, 0, 0},
    {2, 1, 0, false, 0, 0},       {1, 1, 0, false, 0, 0},       {2, 1, .45f, false, 0, 0},
    {2, 1, 1, true, 0, 0},        {3, 1, 1, true, 0, -.5f},     {3, 1, 1, true, 0, .5f},
    {3, 1, 1, true, 0, -.5f},     {2, 1, 1, true, 0, 0},        {1, 1, 1, false, .35f, 0},
    {1, 1, 1, false, .75f, 0},    {0, 1, 1, false, 1.2f, 0},    {1, 1, 1, false, -.65f, 0},
    {1, 1, 1, false, -.3f, 0},
};

Image Face(const Expression& e) {
    Canvas c(16, 16, 1.f, 12);
    const COLORREF outline = RGB(122, 70, 0), ink = RGB(74, 40, 0);
    const float o = e.bob;
    // The bob shifts top and bottom together, so the height stays 14.8. With the table's offsets
    // of -0.5 and 0.5 the ellipse spans 0.1 to 15.9 at most and still fits the 16-pixel canvas.
    const float l = 0.6f, t = 0.6f + o, r = 15.4f, b = 15.4f + o;
    c.ShadeEllipse(l, t, r, b, Sphere(RGB(255, 206, 30), l, t, r, b, 0.7f));
    // Features sit on the sphere: as it turns they slide sideways and narrow.
    auto fx = [&](float x) {
        // Turns x into an angle on a sphere of radius 7 around x = 8, adds the turn and projects
        // back. With turn 0.35 the right eye at 10.6 goes from 0.38 to 0.80 radians and lands near
        // 13.0, while the left eye at 5.4 lands near 8.3. The clamp keeps asin from returning NaN
        // for x outside 1 to 15.
        float a = std::asin(std::clamp((x - 8) / 7.f, -1.f, 1.f)) + e.turn * 1.2f;
        return 8 + 7 * std::sin(a);
    };
    // The table's largest turn, 1.2, gives 1.44 radians, just inside the clamp, and a cosine of
    // 0.13. The eye code then holds the width factor at 0.3 so that an eye at the rim stays
    // visible.
    const float squeeze = std::cos(std::clamp(e.turn * 1.2f, -1.5f, 1.5f));
    auto eye = [&](float x, float open) {
        float cx = fx(x), cy = 6.2f + o, hw = 1.05f * std::max(0.3f, squeeze);
        // Arches take precedence over openness: left and right have no effect while happyEyes is
        // set.
        if (e.happyEyes) {
            c.Polyline({{cx - hw - 0.4f, cy + 0.9f}, {cx, cy - 0.5f}, {cx + hw + 0.4f, cy + 0.9f}},
                       ink, 1.1f);
        } else if (open <= 0.05f) {
            // y grows downwards, so the lower middle point makes a closed lid sag, where the happy
            // eye above arches up.
            c.Polyline({{cx - hw - 0.3f, cy + 0.4f}, {cx, cy + 1.0f}, {cx + hw + 0.3f, cy + 0.4f}},
                       ink, 1.0f);
        } else {
            float hh = 1.75f * open;
            c.Ellipse(cx - hw, cy - hh + 0.3f, cx + hw, cy + hh + 0.3f, ink);
            // Only a wide eye gets the highlight; the half-closed 0.45 of the blink and wink
            // frames goes without.
            if (open > 0.6f)
                c.Ellipse(cx - hw * 0.6f, cy - 0.9f, cx, cy - 0.1f, RGB(255, 255, 255));
        }
    };
    eye(5.4f, e.left);
    eye(10.6f, e.right);
    std::vector<Pt> smile;
    const float my = 9.4f + o;
    for (int i = 0; i <= 12; ++i) {
        float x = 4.2f + 7.6f * i / 12;
        float depth = e.mouth == 0 ? 0.5f : e.mouth == 1 ? 2.0f : 2.7f;
        // s runs from -1 to 1 across the mouth, so 1 - s * s is 0 at the corners and 1 in the
        // middle. A smile thus drops 2 pixels at its centre, and the flat mouth keeps a slight 0.5
        // curve.
        float s = (x - 8) / 3.8f;
        smile.push_back({fx(x), my + depth * (1 - s * s)});
    }
    if (e.mouth <= 1) {
        c.Polyline(smile, ink, 1.1f);
    } else {
        // An open mouth: flat top, round bottom, a tongue; wider when laughing.
        float deep = e.mouth == 3 ? 4.6f : 3.3f;
        std::vector<Pt> m;
        for (int i = 0; i <= 16; ++i) {
            float x = 3.9f + 8.2f * i / 16, s = (x - 8) / 4.1f;
            // Traces the lower half of an ellipse. Both ends lie at my - 0.3, so the edge that
            // closes the polygon is the flat top. Grin and laugh share the corners and differ in
            // depth, 3.3 against 4.6. The max stops rounding at the corners from giving sqrt a
            // negative value.
            m.push_back({fx(x), my - 0.3f + deep * std::sqrt(std::max(0.f, 1 - s * s))});
        }
        c.Polygon(m, RGB(110, 24, 16), ink, 0.9f);
        float tx = fx(8), ty = my - 0.3f + deep;
        c.Ellipse(tx - 2.2f, ty - 1.9f, tx + 2.2f, ty + 0.4f, RGB(236, 90, 90));
        c.Polygon({{fx(4.6f), my}, {fx(11.4f), my}, {fx(10.8f), my + 1.0f}, {fx(5.2f), my + 1.0f}},
                  RGB(255, 255, 250));
    }
    // Rosy cheeks while laughing.
    if (e.mouth == 3) {
        c.Ellipse(fx(2.2f), 9 + o, fx(4.6f), 10.8f + o,
                  Mix(RGB(255, 206, 30), RGB(255, 90, 60), .45f));
        c.Ellipse(fx(11.4f), 9 + o, fx(13.8f), 10.8f + o,
                  Mix(RGB(255, 206, 30), RGB(255, 90, 60), .45f));
    }
    // fx can put a feature at x = 15, where its stroke crosses the rim at 15.4. Hence the clip
    // after the features, and the outline last, on top of them.
    c.ClipToEllipse(l, t, r, b);
    c.Ellipse(l, t, r, b, kNone, outline, 1.0f);
    return c.Resolve();
}

// Continents as smooth blobs on the sphere, with a ragged coast.
float Land(float lat, float lon) {
    // Latitude, longitude and radius are angles in radians.
    struct Blob {
        float lat, lon, r;
    };
    static const Blob blobs[] = {
        {0.75f, -1.7f, 0.5f}, {0.35f, -1.6f, 0.35f},  {-0.3f, -1.0f, 0.45f}, {-0.65f, -1.05f, 0.3f},
        {0.8f, 0.4f, 0.45f},  {0.2f, 0.35f, 0.45f},   {-0.25f, 0.45f, 0.4f}, {0.85f, 1.6f, 0.6f},
        {0.4f, 1.9f, 0.45f},  {-0.45f, 2.35f, 0.35f}, {0.1f, -2.8f, 0.2f},
    };
    // Starting at 0 keeps distant sea from growing ever more negative: far from the blobs the
    // result stays between -0.38 and 0.02.
    float best = 0;
    for (const Blob& b : blobs) {
        // The angle between the two points along the sphere. Longitude enters through a cosine, so
        // it needs no wrapping. The clamp absorbs rounding that would make acos return NaN.
        float d = std::acos(std::clamp(std::sin(lat) * std::sin(b.lat) +
                                           std::cos(lat) * std::cos(b.lat) * std::cos(lon - b.lon),
                                       -1.f, 1.f));
        // 1 at a blob's centre, 0 at its radius. Taking the largest value merges overlapping blobs
        // without raising them.
        best = std::max(best, 1 - d / b.r);
    }
    // The longitude factors 4 and 11 are whole numbers, so the coast has no seam where longitude
    // wraps.
    float rough = 0.12f * std::sin(lat * 9 + lon * 4) + 0.08f * std::sin(lon * 11 - lat * 5);
    // Above 0 is land. Before the roughness, a blob's coast lies at 0.82 of its radius: 0.41 for a
    // radius of 0.5.
    return best + rough - 0.18f;
}

Image GlobeFrame(float rotation) {
    Canvas c(32, 32, 1.f, 8);
    const float l = 1.2f, t = 1.2f, r = 30.8f, b = 30.8f;
    c.Ellipse(l - 0.4f, t - 0.4f, r + 0.4f, b + 0.4f, RGB(12, 28, 72));
    c.ShadeEllipse(l + 0.5f, t + 0.5f, r - 0.5f, b - 0.5f, [&](float x, float y) {
        // 14.3 is half the width of the shaded ellipse, so u and v run from -1 to 1 across it.
        float u = (x - 16) / 14.3f, v = (y - 16) / 14.3f;
        // Height of the sphere towards the viewer: 1 in the middle, 0 at the rim. The max covers
        // points that fall just outside.
        float z = std::sqrt(std::max(0.f, 1 - u * u - v * v));
        // Tilt the axis toward the viewer a little, then turn about it.
        const float tilt = 0.4f;
        // v grows downwards, hence the minus. At the centre, y1 is sin(0.4), so the viewer faces
        // latitude 0.4.
        float y1 = -v * std::cos(tilt) + z * std::sin(tilt);
        float z1 = v * std::sin(tilt) + z * std::cos(tilt);
        float lat = std::asin(std::clamp(y1, -1.f, 1.f));
        // Rotation moves the map alone; the light below uses u, v and z, so it stays put while the
        // globe turns.
        float lon = std::atan2(u, z1) + rotation;
        float light = std::max(0.f, -0.5f * u - 0.55f * v + 0.67f * z);
        float k = 0.35f + 0.8f * light;
        float land = Land(lat, lon);
        COLORREF col;
        // Tested before land, so the ice covers both poles whatever lies beneath.
        if (std::fabs(lat) > 1.2f + 0.1f * std::sin(lon * 5)) {
            col = Scale(RGB(236, 244, 255), 0.55f + 0.5f * light);
        } else if (land > 0) {
            COLORREF low = RGB(70, 160, 56), high = RGB(170, 140, 70);
            col = Scale(Mix(low, high, std::min(1.f, land * 1.6f)), k);
        } else {
            col = Scale(Mix(RGB(30, 110, 200), RGB(16, 60, 150), std::min(1.f, -land * 2)), k);
            // A glint towards the upper left, where the light comes from, and on water only. Its
            // weight falls from 0.7 at the centre to about 0.2 at a distance of 0.3.
            float hx = u + 0.4f, hy = v + 0.45f;
            col = Mix(col, RGB(255, 255, 255), 0.7f * std::exp(-(hx * hx + hy * hy) * 14));
        }
        // A thin atmosphere at the rim.
        return Mix(col, RGB(140, 200, 255), std::pow(1 - z, 3.f) * 0.8f);
    });
    return c.Resolve();
}

}  // namespace

Image Smiles() {
    std::vector<Image> frames;
    for (const Expression& e : kFrames) frames.push_back(Flatten(Face(e)));
    return Row(frames);
}

Image Globe() {
    std::vector<Image> frames;
    // Steps of 60 degrees: the sixth frame is at -300, and one more step would repeat the first,
    // so the strip loops without a doubled frame. kPi makes the division a float one.
    for (int i = 0; i < 6; ++i) frames.push_back(Flatten(GlobeFrame(-i * kPi / 3)));
    return Row(frames);
}

}  // namespace art
