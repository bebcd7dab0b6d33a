// SPDX-License-Identifier: MIT
// UTF-8 decoding and encoding that never loses text: every ill-formed sequence reads as one
// U+FFFD and no valid character after it is consumed.
#include <ombrex/platform/base/text_codecs.h>
#include <ombrex/win32.h>

namespace ombrex {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

}  // namespace

char32_t DecodeUtf8(const char* text, size_t n, size_t* pnUsed) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    *pnUsed = 1;
    if (n == 0) return kReplacement;
    const unsigned char b0 = s[0];
    if (b0 < 0x80) return b0;
    int nLen = 0;
    char32_t c = 0;
    // The allowed range of the second byte rules out overlong forms and surrogates at once,
    // so the ill-formed start is exactly the bytes read before the first one that does not fit.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        nLen = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        nLen = 3;
        c = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        nLen = 4;
        c = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return kReplacement;
    }
    for (int i = 1; i < nLen; ++i) {
        if (static_cast<size_t>(i) >= n) {
            *pnUsed = static_cast<size_t>(i);
            return kReplacement;
        }
        const unsigned char b = s[i];
        const bool ok = i == 1 ? (b >= lo && b <= hi) : Continuation(b);
        if (!ok) {
            *pnUsed = static_cast<size_t>(i);
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3F);
    }
    *pnUsed = static_cast<size_t>(nLen);
    return c;
}

void AppendUtf8(std::string& s, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string SanitiseUtf8(const std::string& s) {
    // Most text is already well formed: check first, copy only when something must change.
    size_t i = 0;
    for (; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t n = 0;
        if (DecodeUtf8(s.data() + i, s.size() - i, &n) == kReplacement &&
            s.compare(i, 3, "\xEF\xBF\xBD") != 0)
            break;
        i += n;
    }
    if (i == s.size()) return s;
    std::string out(s, 0, i);
    out.reserve(s.size() + 16);
    while (i < s.size()) {
        size_t n = 0;
        const char32_t c = DecodeUtf8(s.data() + i, s.size() - i, &n);
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else if (c == kReplacement)
            out += "\xEF\xBF\xBD";
        else
            out.append(s, i, n);
        i += n;
    }
    return out;
}

std::string Cp1252ToUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char b : s) AppendUtf8(out, Cp1252ToUnicode(b));
    return out;
}

std::string Cp1252FromUtf8(const std::string& s, char missing) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        const char32_t c = DecodeUtf8(s.data() + i, s.size() - i, &n);
        i += n;
        const unsigned char b = c < 0x80 ? static_cast<unsigned char>(c) : UnicodeToCp1252(c);
        if (b != 0 || c == 0)
            out.push_back(static_cast<char>(b));
        else if (missing)
            out.push_back(missing);
    }
    return out;
}

}  // namespace ombrex
