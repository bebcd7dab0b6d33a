// SPDX-License-Identifier: MIT
// The two single bitmaps: a dragon sitting up, and Pelmora's coast at sunset.
#include "demo/art/pictures.h"

#include <cmath>

#include "demo/art/image_io.h"
#include "demo/art/shading.h"

namespace art {

namespace {

// Paints two pictures in code, back to front, so the order of the calls decides what hides what.
// Lump, Plate, Wing and Spike lay down a dark shape and then a lit one over it, or a filled
// outline, and Dragon builds its figure from them. Pelmora works mostly with gradients computed
// per pixel. Dragon ends in Flatten to get hard edges against the key, while Pelmora makes its
// whole rectangle opaque.
const COLORREF kScale = RGB(70, 160, 70), kScaleDark = RGB(18, 62, 30);
const COLORREF kBelly = RGB(246, 226, 150), kBone = RGB(244, 236, 210);
const COLORREF kWing = RGB(232, 96, 52), kWingDark = RGB(120, 30, 20);

// An outlined, lit blob.
void Lump(Canvas& c, float l, float t, float r, float b, COLORREF base, float shine = 0.35f) {
    // The dark ellipse is 1.2 larger on each side and must come first; the lit one then covers all
    // but a thin rim.
    c.Ellipse(l - 1.2f, t - 1.2f, r + 1.2f, b + 1.2f, kScaleDark);
    c.ShadeEllipse(l, t, r, b, Sphere(base, l, t, r, b, shine));
}

// An outlined polygon, shaded as if it were a lit body filling its bounding box.
void Plate(Canvas& c, const std::vector<Pt>& p, COLORREF base, COLORREF outline,
           float shine = 0.3f) {
    // Finds the bounding box that Sphere is fitted to. Sphere divides by half the width and
    // height, so the points must not all lie on one horizontal or vertical line.
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    for (const Pt& q : p)
        l = std::min(l, q.x), t = std::min(t, q.y), r = std::max(r, q.x), b = std::max(b, q.y);
    c.Polygon(p, outline, outline, 2.6f);
    c.ShadePolygon(p, Sphere(base, l, t, r, b, shine));
}

// The membrane runs shoulder, elbow, tip, then through the scallops and back to the shoulder, so
// the scallops must be listed from the tip toward the body. dim darkens the skin and the bone
// together, which sets the far wing (0.78) behind the near one (1.0).
void Wing(Canvas& c, Pt shoulder, Pt elbow, Pt tip, const std::vector<Pt>& scallops, float dim) {
    std::vector<Pt> membrane = {shoulder, elbow, tip};
    membrane.insert(membrane.end(), scallops.begin(), scallops.end());
    c.Polygon(membrane, kWingDark, kWingDark, 2.4f);
    // The gradient spans from the higher of tip and elbow to 30 below the shoulder. For the near
    // wing that is 8 to 106, so y = 57 is an even mix.
    float t = std::min(tip.y, elbow.y), b = shoulder.y + 30;
    c.ShadePolygon(membrane, [=](float x, float y) {
        COLORREF col = Mix(RGB(255, 170, 80), kWing, std::clamp((y - t) / (b - t), 0.f, 1.f));
        // Light shows through the thin skin near the bones.
        float vein = 0.5f + 0.5f * std::sin((x + y) * 0.35f);
        return Scale(col, dim * (0.9f + 0.1f * vein));
    });
    for (const Pt& s : scallops) c.Polyline({elbow, s}, kWingDark, 1.6f);
    // The bone goes on last and covers the ends of the struts that meet at the elbow.
    std::vector<Pt> bone = Taper(Smooth({shoulder, elbow, tip}, 6), 5, 1.5f);
    Plate(c, bone, Scale(kScale, dim), kScaleDark);
}

void Spike(Canvas& c, Pt a, Pt tip, Pt b) {
    c.Polygon({a, tip, b}, RGB(210, 110, 30), RGB(110, 40, 10), 1.4f);
}

}  // namespace

Image Dragon() {
    Canvas c(129, 180, 1.f, 6);
    // Far wing, near wing, tail: everything behind the body first.
    Wing(c, {54, 76}, {30, 40}, {6, 10}, {{3, 44}, {10, 70}, {28, 88}, {46, 92}}, 0.78f);
    Wing(c, {76, 76}, {102, 36}, {125, 8}, {{126, 46}, {119, 72}, {102, 94}, {84, 96}}, 1.0f);
    std::vector<Pt> tail = Smooth({{82, 148}, {104, 164}, {121, 152}, {122, 128}, {111, 116}}, 8);
    Plate(c, Taper(tail, 22, 4), kScale, kScaleDark);
    // Spikes along the tail: each spans three samples and the next starts six on, leaving a gap.
    // Starting at 8 keeps them off the root, and the bound keeps i + 3 inside the vector.
    for (size_t i = 8; i + 6 < tail.size(); i += 6) {
        Pt p = tail[i], q = tail[i + 3];
        float dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
        float w = 9.f - i * 0.18f;
        // (-dy, dx) / len is the unit normal. Where the tail heads right it points down the page,
        // and where it heads up it points right, which is the outer side of the curl. At i = 8, w
        // is 7.56, so the tip stands 11.56 from the centre line and the base 4.54.
        Pt m{(p.x + q.x) / 2 - dy / len * (w + 4), (p.y + q.y) / 2 + dx / len * (w + 4)};
        Pt a{p.x - dy / len * w * 0.6f, p.y + dx / len * w * 0.6f};
        Pt b{q.x - dy / len * w * 0.6f, q.y + dx / len * w * 0.6f};
        Spike(c, a, m, b);
    }
    Pt end = tail.back();
    Plate(c, {{end.x + 3, end.y + 2}, {end.x - 10, end.y - 4}, {end.x - 2, end.y - 15}},
          RGB(220, 120, 40), RGB(110, 40, 10));

    // The neck, under the body where they join.
    std::vector<Pt> neck = Smooth({{70, 96}, {72, 74}, {64, 56}}, 8);
    Plate(c, Taper(neck, 30, 20), kScale, kScaleDark);
    for (int i = 0; i < 3; ++i) {
        float y = 64 + i * 10;
        c.Polyline(Smooth({{60, y}, {66, y + 2}, {74, y}}, 4), RGB(200, 160, 90), 1.2f);
    }
    // Far leg, body, belly, near leg.
    Lump(c, 74, 126, 108, 166, Scale(kScale, 0.85f));
    Lump(c, 84, 158, 116, 173, Scale(kScale, 0.85f));
    // Spines down the back.
    for (int i = 0; i < 5; ++i) {
        // Spines step down and outward before the body is drawn, so the body can cover their
        // roots. The third has its base at x = 93, inside the body, and its tip at 108, beyond the
        // body's right edge at 102.
        float y = 70 + i * 14, x = 90 + i * 3.5f;
        Spike(c, {x - 4, y - 2}, {x + 11, y + 4}, {x - 2, y + 10});
    }
    Lump(c, 36, 80, 102, 160, kScale);
    c.Ellipse(49, 93, 87, 157, kScaleDark);
    // Inset by 1.5 to leave a dark rim. The light is fitted to a larger box than the ellipse, so
    // the belly does not darken fully at its edge.
    c.ShadeEllipse(50.5f, 94.5f, 85.5f, 155.5f, Sphere(kBelly, 44, 90, 90, 160, 0.3f));
    for (int i = 1; i < 8; ++i) {
        // The half width follows an ellipse centred on y = 125, so the creases stay within the
        // belly. For i = 7, y is 148.5 and half is about 11.4, giving a line from 57.6 to 78.4.
        float y = 96 + i * 7.5f,
              half = 17.5f * std::sqrt(std::max(0.f, 1 - std::pow((y - 125) / 31, 2.f)));
        c.Polyline(Smooth({{68 - half + 1, y}, {68, y + 2.5f}, {68 + half - 1, y}}, 6),
                   RGB(200, 160, 90), 1.2f);
    }
    Lump(c, 26, 124, 62, 166, kScale);
    Lump(c, 16, 158, 52, 173, kScale);
    for (int i = 0; i < 3; ++i) {
        float x = 19 + i * 7;
        c.Polygon({{x, 166}, {x - 4, 172}, {x + 3, 170}}, kBone, RGB(120, 100, 70), 1.2f);
    }
    // Arms, folded in front.
    for (float ox : {0.f, 20.f}) {
        std::vector<Pt> arm = Smooth({{50 + ox, 104}, {46 + ox, 116}, {56 + ox, 124}}, 6);
        Plate(c, Taper(arm, 9, 6), ox > 0 ? Scale(kScale, 0.9f) : kScale, kScaleDark);
        c.Ellipse(54 + ox, 120, 62 + ox, 128, kScale, kScaleDark, 1.6f);
        c.Polygon({{60 + ox, 126}, {64 + ox, 131}, {58 + ox, 129}}, kBone, RGB(120, 100, 70), 1);
    }
    // Horns behind the head.
    auto horn = [&](std::vector<Pt> path, float w) {
        Plate(c, Taper(Smooth(path, 8), w, 1.2f), kBone, RGB(110, 90, 60), 0.5f);
    };
    horn({{70, 30}, {82, 18}, {96, 14}}, 9);
    horn({{60, 26}, {64, 12}, {74, 3}}, 8);
    Plate(c, {{84, 36}, {98, 40}, {86, 46}}, RGB(210, 110, 30), RGB(110, 40, 10));
    Plate(c, {{82, 46}, {94, 54}, {80, 54}}, RGB(210, 110, 30), RGB(110, 40, 10));
    Lump(c, 44, 18, 88, 58, kScale, 0.45f);
    std::vector<Pt> snout = Smooth({{50, 32}, {30, 34}, {17, 41}, {18, 50}, {30, 56}, {54, 56}}, 6);
    Plate(c, snout, Mix(kScale, RGB(120, 200, 90), 0.3f), kScaleDark, 0.5f);
    // Repaints part of the head over the snout to hide the snout's outline where the two join. It
    // uses the same light box, colour and shine as the head, so no seam shows; change them
    // together.
    c.ShadeEllipse(40, 24, 78, 56, Sphere(kScale, 44, 18, 88, 58, 0.45f));
    c.Polyline(Smooth({{20, 50}, {34, 53}, {48, 50}, {54, 46}}, 6), kScaleDark, 1.6f);
    c.Ellipse(22, 40, 27, 44, kScaleDark);
    // Eye: a brow ridge, a yellow eye with a slit, a glint.
    c.Ellipse(52, 29, 68, 41, RGB(250, 210, 60), kScaleDark, 2);
    c.Ellipse(58, 30, 62, 40, RGB(30, 20, 10));
    c.Ellipse(55, 31, 58.5f, 34.5f, RGB(255, 255, 240));
    c.Polyline(Smooth({{50, 30}, {58, 25}, {70, 28}}, 6), kScaleDark, 2.4f);
    // A small flame, the dragon being pleased with itself.
    c.ShadePolygon(Smooth({{17, 45}, {9, 40}, {3, 44}, {6, 47}, {1, 52}, {9, 52}, {17, 48}}, 4),
                   [](float x, float) {
                       // Pale yellow at the mouth, x = 17, turning to orange at x = 1.
                       return Mix(RGB(255, 240, 120), RGB(255, 90, 20),
                                  std::clamp((17 - x) / 16, 0.f, 1.f));
                   });
    // A bitmap has no partial alpha here, so soft edges are resolved to either opaque or key
    // pixels.
    return Flatten(c.Resolve());
}

Image Pelmora() {
    Canvas c(48, 64, 1.f, 8);
    const float horizon = 40;
    // Sky with the sun's glow computed into it.
    c.ShadePolygon({{0, 0}, {48, 0}, {48, horizon}, {0, horizon}}, [=](float x, float y) {
        // The two blends meet in the same colour at s = 0.55, which is y = 22, so there is no
        // visible step.
        float s = std::clamp(y / horizon, 0.f, 1.f);
        COLORREF sky = s < 0.55f ? Mix(RGB(40, 44, 120), RGB(190, 90, 150), s / 0.55f)
                                 : Mix(RGB(190, 90, 150), RGB(255, 170, 80), (s - 0.55f) / 0.45f);
        float d = std::hypot(x - 33, y - 34);
        // The glow is centred on the sun drawn next. It is 0.8 at the centre and falls to about
        // 0.29 at 9.5 pixels.
        return Mix(sky, RGB(255, 230, 150), 0.8f * std::exp(-d * d / 90.f));
    });
    c.ShadeEllipse(28, 29, 38, 39, VGrad(RGB(255, 250, 210), RGB(255, 190, 90), 29, 39));
    // Stars in the dark top.
    for (Pt s : std::vector<Pt>{{6, 4}, {20, 7}, {40, 3}, {31, 11}, {13, 14}, {44, 13}})
        c.Ellipse(s.x - 0.4f, s.y - 0.4f, s.x + 0.4f, s.y + 0.4f, RGB(255, 255, 230));
    // Far mountains across the bay.
    c.ShadePolygon({{14, horizon}, {22, 31}, {27, 34}, {34, 30}, {41, 33}, {48, 29}, {48, horizon}},
                   VGrad(RGB(120, 70, 130), RGB(160, 90, 120), 29, horizon));
    // The sea, darker toward us, with the sun's path on it.
    c.ShadePolygon({{0, horizon}, {48, horizon}, {48, 64}, {0, 64}},
                   VGrad(RGB(200, 110, 110), RGB(20, 30, 80), horizon, 64));
    // Glints widen toward the viewer, from a half width of 2 at y = 41.5 to 9.2 at y = 60.7, and
    // sway left and right of the sun's x = 33.
    for (int i = 0; i < 9; ++i) {
        float y = horizon + 1.5f + i * 2.4f, w = 2 + i * 0.9f;
        float x = 33 + (i % 2 ? 1.2f : -1.0f);
        c.Polyline({{x - w, y}, {x + w, y}}, Mix(RGB(255, 220, 130), RGB(220, 120, 90), i / 9.f),
                   0.8f);
    }
    // The headland with its town and lighthouse.
    c.ShadePolygon(Smooth({{0, 30}, {8, 27}, {18, 34}, {26, 44}, {30, 52}, {0, 54}}, 6),
                   VGrad(RGB(60, 90, 60), RGB(20, 40, 36), 27, 54));
    c.Polygon({{0, 50}, {32, 50}, {36, 64}, {0, 64}}, RGB(24, 34, 40));
    c.ShadePolygon({{0, 52}, {30, 51}, {34, 64}, {0, 64}},
                   VGrad(RGB(60, 56, 60), RGB(24, 24, 34), 50, 64));
    struct House {
        float x, y, w;
        COLORREF roof;
    };
    // Listed from the top of the slope down, so nearer houses overlap those behind. y is the eaves
    // line: for the first house the walls reach down to 40.5 and the roof peaks at 35.
    for (House h : {House{14, 37, 5, RGB(190, 70, 50)}, House{20, 40, 4, RGB(170, 60, 50)},
                    House{10, 41, 6, RGB(200, 90, 60)}, House{17, 45, 5, RGB(180, 70, 60)}}) {
        c.Polygon({{h.x, h.y}, {h.x + h.w, h.y}, {h.x + h.w, h.y + 3.5f}, {h.x, h.y + 3.5f}},
                  RGB(236, 214, 190));
        c.Polygon({{h.x - 0.6f, h.y}, {h.x + h.w / 2, h.y - 2}, {h.x + h.w + 0.6f, h.y}}, h.roof);
        c.Ellipse(h.x + 1, h.y + 1.2f, h.x + 2.2f, h.y + 2.6f, RGB(255, 210, 100));
    }
    // Lighthouse: a striped tower, a lit lantern and its beam.
    c.ShadePolygon({{3, 12}, {46, 4}, {46, 13}}, [](float x, float) {
        return Mix(RGB(255, 240, 170), RGB(220, 130, 140), std::clamp((x - 3) / 43, 0.f, 1.f));
    });
    std::vector<Pt> tower = {{4.5f, 14}, {8.5f, 14}, {9.5f, 29}, {3.5f, 29}};
    c.ShadePolygon(tower, [](float x, float y) {
        // The tower is 15 high, so 3.75 makes four bands: pale from 14, red from 17.75, pale from
        // 21.5 and red from 25.25.
        bool red = static_cast<int>((y - 14) / 3.75f) % 2 == 1;
        COLORREF base = red ? RGB(200, 50, 50) : RGB(245, 240, 230);
        // Light comes from the left: brightness is 1.1 at x = 3.5 and falls to 0.75 at x = 9.5.
        return Scale(base, 0.75f + 0.35f * std::clamp((9.5f - x) / 6, 0.f, 1.f));
    });
    c.Polygon({{3.5f, 13}, {9.5f, 13}, {9.5f, 14.2f}, {3.5f, 14.2f}}, RGB(40, 40, 50));
    c.Ellipse(4.6f, 10, 8.4f, 13.6f, RGB(255, 250, 200));
    c.Polygon({{4, 10.5f}, {6.5f, 8}, {9, 10.5f}}, RGB(60, 40, 50));
    // Two gulls.
    c.Polyline({{22, 16}, {23.5f, 15}, {25, 16}, {26.5f, 15}, {28, 16}}, RGB(50, 40, 70), 0.6f);
    c.Polyline({{30, 20}, {31, 19.3f}, {32, 20}, {33, 19.3f}, {34, 20}}, RGB(60, 50, 80), 0.5f);
    Image img = c.Resolve();
    // Makes every pixel opaque, so none is taken for the key when the bitmap is written.
    for (Rgba& p : img.px) p.a = 1;
    return img;
}

}  // namespace art
