// SPDX-License-Identifier: MIT
// Number readers for markup values. They read like the C library's strtoul (base 0) and atoi in
// the "C" locale, but never overflow: every result is saturated, so markup cannot reach
// undefined behaviour or a platform-dependent width of unsigned long.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

namespace ombrex::markup {

inline bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

struct AutoBaseNumber {
    std::uint64_t nMagnitude = 0;  // at most 0xFFFFFFFF
    bool bNegative = false;
    bool bOverflow = false;  // more than 32 bits of digits
};

// The reading of strtoul(s, nullptr, 0): leading spaces, an optional sign, "0x" for
// hexadecimal, a leading "0" for octal; stops at the first byte outside the base.
inline AutoBaseNumber ParseAutoBase(const std::string& s) {
    AutoBaseNumber r;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && IsCSpace(s[i])) ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) r.bNegative = s[i++] == '-';
    int nBase = 10;
    if (i < n && s[i] == '0') {
        if (i + 2 < n && (s[i + 1] == 'x' || s[i + 1] == 'X') && DigitValue(s[i + 2]) < 16) {
            nBase = 16;
            i += 2;
        } else {
            nBase = 8;
        }
    }
    for (; i < n && DigitValue(s[i]) < nBase; ++i) {
        r.nMagnitude =
            r.nMagnitude * static_cast<unsigned>(nBase) + static_cast<unsigned>(DigitValue(s[i]));
        if (r.nMagnitude > 0xFFFFFFFFull) {
            r.bOverflow = true;
            r.nMagnitude = 0xFFFFFFFFull;
        }
    }
    return r;
}

// strtoul(s, nullptr, 0) of a 32-bit unsigned long: beyond 32 bits the result is 0xFFFFFFFF; a
// minus sign negates modulo 2^32.
inline std::uint32_t ReadUnsigned32(const std::string& s) {
    const AutoBaseNumber r = ParseAutoBase(s);
    if (r.bOverflow) return 0xFFFFFFFFu;
    const auto v = static_cast<std::uint32_t>(r.nMagnitude);
    return r.bNegative ? static_cast<std::uint32_t>(0u - v) : v;
}

// The same reading with its sign applied instead of wrapped: -0xFFFFFFFF to 0xFFFFFFFF.
inline std::int64_t ReadAutoBase(const std::string& s) {
    const AutoBaseNumber r = ParseAutoBase(s);
    const auto v = static_cast<std::int64_t>(r.nMagnitude);
    return r.bNegative ? -v : v;
}

// atoi(s): leading spaces, an optional sign, decimal digits; saturated to the range of int.
inline int ReadDecimal(const std::string& s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n && IsCSpace(s[i])) ++i;
    bool bNegative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) bNegative = s[i++] == '-';
    std::int64_t v = 0;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
        v = v * 10 + (s[i] - '0');
        if (v > INT_MAX) v = static_cast<std::int64_t>(INT_MAX) + 1;
    }
    if (bNegative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

}  // namespace ombrex::markup
