// SPDX-License-Identifier: MIT
// GetSize: the one reader of sizes with units. Results are device units of the pass's device
// context; numbers from markup are read saturated and every product is taken in 64 bits, so a
// size is never more than kMaxMarkupNumber either way.
#include <cstdint>
#include <string>

#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/number_text.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

using ombrex::layout::Clamp;

namespace {

// The HTML font sizes 1 to 7, in device units.
constexpr int kHtmlFontSizes[] = {8, 10, 12, 14, 18, 24, 36};

}  // namespace

int CMarkupRenderer::GetSize(const std::string& sValue, int nBase, BOOL bHtmlSize) {
    using ombrex::markup::ReadDecimal;
    if (sValue.empty()) return nBase;

    // A percentage keeps its sign.
    if (sValue.back() == '%') {
        const int n = ReadDecimal(sValue.substr(0, sValue.size() - 1));
        return ombrex::layout::MulDiv(nBase, n, 100);
    }

    // Any other size drops one leading sign without applying it.
    std::string s = sValue;
    if (s[0] == '+' || s[0] == '-') s.erase(0, 1);
    const std::int64_t n = ReadDecimal(s);
    const std::string sUnit = s.size() >= 2 ? s.substr(s.size() - 2) : std::string();

    if (sUnit == "px") return Clamp(n);
    // Both of the selected font, or of the root font while the body rule is applied.
    if (sUnit == "ex") {
        // The cell height of "x", not its x-height.
        return Clamp(n * (bRootRelative ? nRootEx : TextExtent("x").cy));
    }
    if (sUnit == "em") return Clamp(n * (bRootRelative ? nRootEm : tmCurrent.tmHeight));

    if (sUnit == "in" || sUnit == "cm" || sUnit == "mm" || sUnit == "pt" || sUnit == "pc") {
        const std::int64_t t = n * GetDeviceCaps(hDC, LOGPIXELSY);
        if (sUnit == "in") return Clamp(t);
        // Truncated toward zero.
        if (sUnit == "cm")
            return Clamp(static_cast<std::int64_t>(static_cast<double>(t) * 0.39370078740157477));
        if (sUnit == "mm")
            return Clamp(static_cast<std::int64_t>(static_cast<double>(t) * 0.03937007874015748));
        if (sUnit == "pt") return Clamp(t / 72);
        return Clamp(t / 6);
    }

    // No unit: a number in device units with automatic base, or an HTML size step. A second
    // sign ("--5") is read as a sign, and large numbers saturate instead of wrapping.
    const std::int64_t v = ombrex::markup::ReadAutoBase(s);
    if (bHtmlSize && v >= 1 && v <= 7) return kHtmlFontSizes[v - 1];
    return Clamp(v);
}

}  // namespace ombrex::win32
