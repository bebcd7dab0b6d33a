// SPDX-License-Identifier: MIT
// Hue, saturation and luminosity as the colour dialog shows them: hue 0-239 around the circle
// (red 0, green 80, blue 160), saturation and luminosity 0-240. Greys have no hue of their own
// and report 160, so a grey typed in leaves the field's cross-hair where it has always been.
#pragma once

#include <ombrex/platform/gdi/gdi.h>

namespace ombrex::colour {

inline constexpr int kHueSteps = 240;  // hues 0..239, 240 being red again
inline constexpr int kHslMax = 240;    // saturation and luminosity 0..240
inline constexpr int kGreyHue = 160;
inline constexpr int kFieldLuminosity = 120;  // the field shows every hue at full strength

struct Hsl {
    int h = kGreyHue;
    int s = 0;
    int l = 0;
    friend bool operator==(const Hsl&, const Hsl&) = default;
};

// The hue, saturation and luminosity of a COLORREF; a grey gets kGreyHue.
Hsl RgbToHsl(COLORREF rgb);
// Values out of range are clamped (hue wraps).
COLORREF HslToRgb(Hsl hsl);

}  // namespace ombrex::colour
