// SPDX-License-Identifier: MIT
// Code page 1252: byte to Unicode and back, and the case rules of its letters.
#include <array>
#include <cstdint>

#include <ombrex/platform/base/text_codecs.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

// 0x80-0x9F; the five bytes the code page leaves undefined map to the C1 control of the same
// number, so every byte round-trips.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

enum : std::uint8_t { kAlpha = 1, kUpper = 2, kLower = 4 };

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<std::uint8_t, 256> flags{};
};

constexpr CaseTables MakeCaseTables() {
    CaseTables t{};
    for (int i = 0; i < 256; ++i) {
        t.upper[i] = static_cast<unsigned char>(i);
        t.lower[i] = static_cast<unsigned char>(i);
    }
    auto pair = [&t](int up, int low) {
        t.lower[up] = static_cast<unsigned char>(low);
        t.upper[low] = static_cast<unsigned char>(up);
        t.flags[up] = kAlpha | kUpper;
        t.flags[low] = kAlpha | kLower;
    };
    for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7) pair(c, c + 32);  // 0xD7 and 0xF7 are the multiplication and division signs
    pair(0x8A, 0x9A);                    // S and s with caron
    pair(0x8C, 0x9C);                    // OE ligature
    pair(0x8E, 0x9E);                    // Z and z with caron
    pair(0x9F, 0xFF);                    // Y and y with diaeresis
    // Lower-case letters whose capitals the code page lacks: f with hook, micro sign, sharp s.
    for (int c : {0x83, 0xB5, 0xDF}) t.flags[c] = kAlpha | kLower;
    // Letters without case: the ordinal indicators and the modifier circumflex.
    for (int c : {0x88, 0xAA, 0xBA}) t.flags[c] = kAlpha;
    return t;
}

constexpr CaseTables kCase = MakeCaseTables();

// CharUpper and CharLower take either a string or, with a pointer value below 0x10000, one
// character in the low word.
bool IsSingleChar(LPSTR p) {
    return reinterpret_cast<std::uintptr_t>(p) < 0x10000;
}

DWORD MapBuffer(LPSTR text, DWORD count, const std::array<unsigned char, 256>& map) {
    if (!text) return 0;
    for (DWORD i = 0; i < count; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        text[i] = static_cast<char>(map[c]);
    }
    return count;
}

LPSTR MapString(LPSTR text, const std::array<unsigned char, 256>& map) {
    if (IsSingleChar(text)) {
        auto c = static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(text) & 0xFF);
        return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(map[c]));
    }
    for (char* p = text; *p; ++p) *p = static_cast<char>(map[static_cast<unsigned char>(*p)]);
    return text;
}

}  // namespace

}  // namespace ombrex::win32

namespace ombrex {

char32_t Cp1252ToUnicode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F) return kHigh[c - 0x80];
    return c;
}

unsigned char UnicodeToCp1252(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

}  // namespace ombrex

namespace ombrex::win32 {

DWORD CharUpperBuff(LPSTR text, DWORD count) {
    return MapBuffer(text, count, kCase.upper);
}
DWORD CharLowerBuff(LPSTR text, DWORD count) {
    return MapBuffer(text, count, kCase.lower);
}
LPSTR CharUpper(LPSTR text) {
    return MapString(text, kCase.upper);
}
LPSTR CharLower(LPSTR text) {
    return MapString(text, kCase.lower);
}
BOOL IsCharAlpha(CHAR c) {
    return (kCase.flags[static_cast<unsigned char>(c)] & kAlpha) != 0;
}
BOOL IsCharUpper(CHAR c) {
    return (kCase.flags[static_cast<unsigned char>(c)] & kUpper) != 0;
}
BOOL IsCharLower(CHAR c) {
    return (kCase.flags[static_cast<unsigned char>(c)] & kLower) != 0;
}

}  // namespace ombrex::win32
