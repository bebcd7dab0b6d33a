// SPDX-License-Identifier: MIT
// The five icons, drawn in a 48-unit square and scaled to each entry size.
#include "demo/art/icons.h"

#include <cmath>

#include "demo/art/shading.h"

namespace art {

namespace {

// Paints each icon from back to front on a Canvas of its own and returns the resolved picture. A
// body is usually a flat shape with a shaded one inset on top, so the strip left uncovered forms
// the rim. Rim widths come from Thick and therefore stay at least a pixel wide at small sizes.
// Below 32 pixels, fine details are left out, enlarged or simplified. Where a gloss is used it
// comes last, since TintDrawn changes only samples that are already drawn.
constexpr float kPi = 3.14159265f;

std::vector<Pt> Octagon(float cx, float cy, float r) {
    std::vector<Pt> p;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees gives flat sides at the top, bottom, left and right. The radius
        // reaches the corners, so the flat sides lie closer in: about 21.2 units for a radius of
        // 23.
        float a = kPi / 8 + i * kPi / 4;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

// Angles are in radians and y grows downward, so positive angles up to pi trace the lower half.
// Both ends are included, which makes n + 1 points.
std::vector<Pt> Arc(float cx, float cy, float rx, float ry, float a0, float a1, int n = 16) {
    std::vector<Pt> p;
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * i / n;
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return p;
}

}  // namespace

Image AppIcon(int size) {
    Canvas c(size, size, size / 48.f);
    const float l = 3, t = 3, r = 45, b = 45, rad = 10;
    c.RoundRect(l, t, r, b, rad, RGB(38, 30, 96));
    c.ShadeRoundRect(l + c.Thick(1.2f), t + c.Thick(1.2f), r - c.Thick(1.2f), b - c.Thick(1.2f),
                     rad - 1,
                     Diag3(RGB(255, 196, 84), RGB(236, 84, 120), RGB(86, 60, 196), l, t, r, b));
    // The mark: a ring, lit, with its shadow on the tile.
    float w = c.Thick(5.5f, 2.f);
    // The shadow is the same ring moved 1.5 units right and 2 down, drawn first so that the white
    // one covers most of it.
    c.Ellipse(13.5f, 14.5f, 36.5f, 37.5f, kNone, RGB(70, 30, 110), w);
    c.Ellipse(12, 12.5f, 35, 35.5f, kNone, RGB(255, 255, 255), w);
    if (size >= 32) c.Ellipse(20, 20.5f, 27, 27.5f, RGB(255, 240, 200));
    // The ellipse reaches well past the tile on the left, right and top, so only its lower curve,
    // ending at y = 26, shows as the edge of the gloss.
    c.TintDrawn(l - 10, t - 22, r + 10, 26, Gloss(t, 26, 0.35f));
    return c.Resolve();
}

Image MailIcon(int size) {
    Canvas c(size, size, size / 48.f);
    const bool small = size < 32;
    const float l = 3, t = 10, r = 45, b = 39;
    const COLORREF ink = RGB(60, 72, 100);
    const float line = c.Thick(1.3f);
    c.RoundRect(l, t, r, b, 2.5f, ink);
    c.ShadeRoundRect(l + line, t + line, r - line, b - line, 1.5f,
                     VGrad(RGB(255, 255, 255), RGB(206, 216, 232), t, b));
    // Airmail edging along the bottom.
    if (!small) {
        for (int i = 0; i < 8; ++i) {
            float x = l + 2 + i * 5.2f;
            c.Polygon(
                {{x, b - 3.2f}, {x + 2.6f, b - 3.2f}, {x + 1.6f, b - 1.3f}, {x - 1, b - 1.3f}},
                i % 2 ? RGB(40, 90, 200) : RGB(220, 50, 50));
        }
        // These folds end at (19, 25) and (29, 25), close to the slopes of the flap, whose ink
        // edge is drawn later and hides the line ends.
        c.Polyline({{l + 1, b - 1}, {19, 25}}, Mix(ink, RGB(255, 255, 255), 0.45f), line * 0.8f);
        c.Polyline({{r - 1, b - 1}, {29, 25}}, Mix(ink, RGB(255, 255, 255), 0.45f), line * 0.8f);
    }
    // The flap, a little darker than the paper, with its edge.
    std::vector<Pt> flap = {{l + line, t + line}, {24, 29}, {r - line, t + line}};
    c.ShadePolygon(flap, VGrad(RGB(240, 244, 252), RGB(196, 206, 226), t, 29));
    c.Polyline({{l + 0.8f, t + 0.8f}, {24, 29}, {r - 0.8f, t + 0.8f}}, ink, line);
    // A wax seal where the flap meets.
    float sr = small ? 5.5f : 5;
    c.Ellipse(24 - sr - line, 28 - sr - line, 24 + sr + line, 28 + sr + line, RGB(120, 20, 20));
    c.ShadeEllipse(24 - sr, 28 - sr, 24 + sr, 28 + sr,
                   Sphere(RGB(214, 40, 40), 24 - sr, 28 - sr, 24 + sr, 28 + sr));
    return c.Resolve();
}

Image HelpIcon(int size) {
    Canvas c(size, size, size / 48.f);
    const float line = c.Thick(1.3f);
    c.Ellipse(2.5f, 2.5f, 45.5f, 45.5f, RGB(20, 50, 130));
    c.ShadeEllipse(2.5f + line, 2.5f + line, 45.5f - line, 45.5f - line,
                   Sphere(RGB(44, 118, 232), 2.5f, 2.5f, 45.5f, 45.5f, 0.55f));
    // The larger em gives the mark more pixels where they are scarce: at 16 pixels, 40 units are
    // about 13 pixels and 36 would be 12.
    float em = size < 32 ? 40 : 36;
    c.Text("?", 25.2f, 25.8f, em, RGB(16, 50, 120), "DejaVu Sans");
    c.Text("?", 24, 24.5f, em, RGB(255, 255, 255), "DejaVu Sans");
    c.TintDrawn(6, 3, 42, 26, Gloss(3, 26, 0.3f));
    return c.Resolve();
}

Image FrogIcon(int size) {
    Canvas c(size, size, size / 48.f);
    const bool small = size < 32;
    const COLORREF skin = RGB(96, 190, 62), dark = RGB(28, 84, 24);
    const float line = c.Thick(1.2f);
    // Eye bulges first, then the head over their lower halves.
    for (float ex : {13.f, 35.f}) {
        c.Ellipse(ex - 10 - line, 3 - line, ex + 10 + line, 23 + line, dark);
        c.ShadeEllipse(ex - 10, 3, ex + 10, 23, Sphere(skin, ex - 10, 3, ex + 10, 23, 0.4f));
    }
    c.Ellipse(1.5f - line, 12 - line, 46.5f + line, 45 + line, dark);
    c.ShadeEllipse(1.5f, 12, 46.5f, 45, Sphere(skin, 1.5f, 10, 46.5f, 45, 0.35f));
    for (float ex : {13.f, 35.f}) {
        float er = small ? 7.f : 6.5f;
        c.Ellipse(ex - er, 13 - er, ex + er, 13 + er, RGB(250, 250, 240), dark, line * 0.8f);
        // Pupils move toward the middle of the face, to 14.2 and 33.8, so the two eyes mirror each
        // other about x = 24.
        float px = ex + (ex < 24 ? 1.2f : -1.2f), pr = small ? 4.f : 3.6f;
        c.Ellipse(px - pr, 14 - pr, px + pr, 14 + pr, RGB(20, 20, 24));
        // The glint is up and to the left in both eyes, not mirrored, so the light seems to come
        // from one side.
        c.Ellipse(px - pr * 0.75f, 14 - pr * 0.75f, px - pr * 0.05f, 14 - pr * 0.05f,
                  RGB(255, 255, 255));
    }
    if (!small) {
        c.Ellipse(5, 30, 14, 36, Mix(skin, RGB(255, 120, 150), 0.5f));
        c.Ellipse(34, 30, 43, 36, Mix(skin, RGB(255, 120, 150), 0.5f));
        c.Ellipse(20.5f, 24.5f, 22.5f, 26.5f, dark);
        c.Ellipse(25.5f, 24.5f, 27.5f, 26.5f, dark);
    }
    // A quarter turn centred on straight down makes the smile: it runs from about (34.6, 31.2)
    // through its lowest point (24, 35) to (13.4, 31.2).
    c.Polyline(Arc(24, 22, 15, 13, 0.25f * kPi, 0.75f * kPi), dark, c.Thick(1.8f, 1.f));
    return c.Resolve();
}

Image StopIcon(int size) {
    Canvas c(size, size, size / 48.f);
    const float line = c.Thick(1.2f);
    c.Polygon(Octagon(24, 24, 23), RGB(110, 10, 10));
    c.Polygon(Octagon(24, 24, 23 - line), RGB(250, 250, 250));
    // At 16 pixels the dark rim is 3 units wide and the white octagon shrinks to radius 20; an
    // inner radius of 20 would cover it completely, while 19.5 leaves a thin white ring.
    float inner = size < 32 ? 19.5f : 20;
    c.ShadePolygon(Octagon(24, 24, inner), Sphere(RGB(214, 28, 28), 1, 1, 47, 47, 0.25f));
    if (size < 32) {
        // A plain white bar replaces the word, whose letters would be only a few pixels high at
        // these sizes.
        c.RoundRect(10, 20, 38, 28, 1.5f, RGB(255, 255, 255));
    } else {
        c.Text("STOP", 24.6f, 25, size < 48 ? 13.5f : 12.5f, RGB(110, 10, 10),
               "DejaVu Sans Condensed");
        c.Text("STOP", 24, 24.3f, size < 48 ? 13.5f : 12.5f, RGB(255, 255, 255),
               "DejaVu Sans Condensed");
    }
    c.TintDrawn(0, -10, 48, 22, Gloss(1, 22, 0.25f));
    return c.Resolve();
}

}  // namespace art
