// SPDX-License-Identifier: MIT
#include <ombrex/platform/window/commdlg/colour_hsl.h>
#include <ombrex/win32.h>

#include <algorithm>
#include <cmath>

namespace ombrex::colour {
namespace {

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// One channel of a colour from its hue (in sixths of the circle, 0..6) between the two
// levels m1 (darkest) and m2 (brightest).
double Channel(double m1, double m2, double sixths) {
    if (sixths < 0) sixths += 6;
    if (sixths >= 6) sixths -= 6;
    if (sixths < 1) return m1 + (m2 - m1) * sixths;
    if (sixths < 3) return m2;
    if (sixths < 4) return m1 + (m2 - m1) * (4 - sixths);
    return m1;
}

}  // namespace

Hsl RgbToHsl(COLORREF rgb) {
    const double r = GetRValue(rgb) / 255.0;
    const double g = GetGValue(rgb) / 255.0;
    const double b = GetBValue(rgb) / 255.0;
    const double hi = std::max({r, g, b});
    const double lo = std::min({r, g, b});
    const double l = (hi + lo) / 2;
    Hsl out;
    out.l = Round(l * kHslMax);
    if (hi == lo) return out;
    const double d = hi - lo;
    const double s = l <= 0.5 ? d / (hi + lo) : d / (2 - hi - lo);
    double sixths;
    if (hi == r)
        sixths = (g - b) / d;
    else if (hi == g)
        sixths = 2 + (b - r) / d;
    else
        sixths = 4 + (r - g) / d;
    int h = Round(sixths * kHueSteps / 6);
    h %= kHueSteps;
    if (h < 0) h += kHueSteps;
    out.h = h;
    out.s = std::clamp(Round(s * kHslMax), 0, kHslMax);
    return out;
}

COLORREF HslToRgb(Hsl hsl) {
    int hue = hsl.h % kHueSteps;
    if (hue < 0) hue += kHueSteps;
    const double s = std::clamp(hsl.s, 0, kHslMax) / double(kHslMax);
    const double l = std::clamp(hsl.l, 0, kHslMax) / double(kHslMax);
    auto byte = [](double v) { return static_cast<BYTE>(std::clamp(Round(v * 255), 0, 255)); };
    if (s == 0) return RGB(byte(l), byte(l), byte(l));
    const double m2 = l <= 0.5 ? l * (1 + s) : l + s - l * s;
    const double m1 = 2 * l - m2;
    const double sixths = hue * 6.0 / kHueSteps;
    return RGB(byte(Channel(m1, m2, sixths + 2)), byte(Channel(m1, m2, sixths)),
               byte(Channel(m1, m2, sixths - 2)));
}

}  // namespace ombrex::colour
