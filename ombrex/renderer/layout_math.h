// SPDX-License-Identifier: MIT
// Saturating layout arithmetic: numbers from markup can be anything, so every sum or product
// that moves the pen is taken in 64 bits and clamped to the drawing layer's coordinate range.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include <ombrex/renderer/markup_renderer.h>

namespace ombrex::layout {

inline int Clamp(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -kMaxMarkupNumber, kMaxMarkupNumber));
}

inline int Add(std::int64_t a, std::int64_t b) {
    return Clamp(a + b);
}

inline int Mul(std::int64_t a, std::int64_t b) {
    a = std::clamp<std::int64_t>(a, -kMaxMarkupNumber, kMaxMarkupNumber);
    b = std::clamp<std::int64_t>(b, -kMaxMarkupNumber, kMaxMarkupNumber);
    return Clamp(a * b);
}

// a * b / c rounded half away from zero, as the layer's MulDiv, but saturated to the layout
// range instead of failing. Factors beyond int are taken as int's limits, so the product
// always fits in 64 bits.
inline int MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c == 0) return 0;
    a = std::clamp<std::int64_t>(a, INT_MIN + 1, INT_MAX);
    b = std::clamp<std::int64_t>(b, INT_MIN + 1, INT_MAX);
    c = std::clamp<std::int64_t>(c, INT_MIN + 1, INT_MAX);
    std::int64_t p = a * b;
    const bool bNegative = (p < 0) != (c < 0);
    std::int64_t q = (std::abs(p) + std::abs(c) / 2) / std::abs(c);
    return Clamp(bNegative ? -q : q);
}

}  // namespace ombrex::layout
