// SPDX-License-Identifier: MIT
// Lighting shared by the pictures: one light from the upper left, as desktop icons have it.
#pragma once

#include <cmath>

#include "demo/art/canvas.h"

namespace art {

// A lit sphere (or an ellipsoid squashed to the box): diffuse light, a soft rim and a highlight.
inline Canvas::ShadeFn Sphere(COLORREF base, float l, float t, float r, float b,
                              float shine = 0.8f) {
    return [=](float x, float y) {
        float u = (x - (l + r) / 2) / ((r - l) / 2), v = (y - (t + b) / 2) / ((b - t) / 2);
        float z = std::sqrt(std::max(0.f, 1 - u * u - v * v));
        float lx = -0.45f, ly = -0.6f, lz = 0.66f;
        float diffuse = std::max(0.f, u * lx + v * ly + z * lz);
        COLORREF c = Scale(base, 0.5f + 0.62f * diffuse);
        // Reflected light from below keeps the dark side from going flat.
        c = Mix(c, Scale(base, 0.95f), std::max(0.f, v) * (1 - z) * 0.35f);
        float hx = u + 0.38f, hy = v + 0.45f;
        float spec = std::exp(-(hx * hx + hy * hy) * 9.f) * shine;
        return Mix(c, RGB(255, 255, 255), std::min(1.f, spec));
    };
}

// A vertical gradient between two colours over [t, b].
inline Canvas::ShadeFn VGrad(COLORREF top, COLORREF bottom, float t, float b) {
    return
        [=](float, float y) { return Mix(top, bottom, std::clamp((y - t) / (b - t), 0.f, 1.f)); };
}

// A diagonal three-colour gradient from the top-left corner of the box to its bottom-right.
inline Canvas::ShadeFn Diag3(COLORREF a, COLORREF m, COLORREF c, float l, float t, float r,
                             float b) {
    return [=](float x, float y) {
        float s = std::clamp(((x - l) / (r - l) + (y - t) / (b - t)) / 2, 0.f, 1.f);
        return s < 0.5f ? Mix(a, m, s * 2) : Mix(m, c, s * 2 - 1);
    };
}

// A gloss band for TintDrawn: white, strongest at the top of the box, fading down.
inline Canvas::ShadeFn Gloss(float t, float b, float strength) {
    return [=](float, float y) {
        float s = std::clamp(1 - (y - t) / (b - t), 0.f, 1.f) * strength;
        return static_cast<COLORREF>(RGB(255, 255, 255) | (static_cast<DWORD>(s * 255) << 24));
    };
}

}  // namespace art
