// SPDX-License-Identifier: MIT
// Script strings to code page 1252, and decoded images back to packed DIBs for bundles.
#include <ombrex/platform/resources/internal/bytes.h>
#include <ombrex/platform/resources/internal/rc_parser.h>
#include <ombrex/win32.h>

namespace ombrex::rc {
namespace {

// Decodes one UTF-8 sequence at s[i]; 0 length when it is not valid UTF-8.
int Utf8At(const std::string& s, std::size_t i, char32_t& cp) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::optional<std::string> ToCp1252(const std::string& s, char32_t* bad) {
    bool multibyte = false;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        int n = Utf8At(s, i, cp);
        if (n == 0) return s;  // not UTF-8: already code page 1252
        multibyte = multibyte || n > 1;
        i += static_cast<std::size_t>(n);
    }
    if (!multibyte) return s;
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        int n = Utf8At(s, i, cp);
        i += static_cast<std::size_t>(n);
        unsigned char c = cp < 0x80 ? static_cast<unsigned char>(cp) : UnicodeToCp1252(cp);
        if (cp >= 0x80 && c == 0) {
            if (bad) *bad = cp;
            return std::nullopt;
        }
        out += static_cast<char>(c);
    }
    return out;
}

std::vector<std::uint8_t> EncodePackedDib(const gdi::Surface& s) {
    std::vector<std::uint8_t> out;
    const bool fields = s.bpp == 16 && (s.masks[0] | s.masks[1] | s.masks[2]);
    res::Put32(out, 40);
    res::Put32(out, static_cast<std::uint32_t>(s.width));
    res::Put32(out, static_cast<std::uint32_t>(s.height));  // bottom-up
    res::Put16(out, 1);
    res::Put16(out, static_cast<std::uint32_t>(s.bpp));
    res::Put32(out, fields ? BI_BITFIELDS : BI_RGB);
    res::Put32(out, static_cast<std::uint32_t>(s.stride) * static_cast<std::uint32_t>(s.height));
    res::Put32(out, 2835);
    res::Put32(out, 2835);
    res::Put32(out, s.bpp <= 8 ? static_cast<std::uint32_t>(s.palette.size()) : 0);
    res::Put32(out, 0);
    if (fields)
        for (int i = 0; i < 3; ++i) res::Put32(out, s.masks[i]);
    if (s.bpp <= 8)
        for (const RGBQUAD& q : s.palette) {
            out.push_back(q.rgbBlue);
            out.push_back(q.rgbGreen);
            out.push_back(q.rgbRed);
            out.push_back(0);
        }
    for (int y = s.height - 1; y >= 0; --y) {
        const std::uint8_t* row = s.Row(y);
        out.insert(out.end(), row, row + s.stride);
    }
    return out;
}

}  // namespace ombrex::rc
