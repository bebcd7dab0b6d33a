// SPDX-License-Identifier: MIT
// Text codecs every layer uses: code page 1252 (the code point of a byte, case conversion of
// bytes in place) and UTF-8 (decoding, encoding, repair, conversion from and to code page 1252).
#pragma once

#include <cstddef>
#include <string>

#include <ombrex/export.h>
#include <ombrex/platform/base/win_types.h>

// Code page 1252: the Unicode code point of a byte.
namespace ombrex {
OMBREX_VISIBLE_BEGIN
// The code point of a byte; bytes the code page leaves undefined map to themselves.
char32_t Cp1252ToUnicode(unsigned char c);
// The byte for a code point, or 0 when the code page has none.
unsigned char UnicodeToCp1252(char32_t u);
OMBREX_VISIBLE_END
}  // namespace ombrex

// Case conversion of code page 1252 bytes in place.
OMBREX_WIN32_BEGIN

// Converts count code page 1252 bytes in place to upper case; returns count, 0 for null text.
DWORD CharUpperBuff(LPSTR text, DWORD count);
// Converts count code page 1252 bytes in place to lower case; returns count, 0 for null text.
DWORD CharLowerBuff(LPSTR text, DWORD count);
// Converts a NUL-terminated code page 1252 string in place to upper case and returns it.
LPSTR CharUpper(LPSTR text);
// Converts a NUL-terminated code page 1252 string in place to lower case and returns it.
LPSTR CharLower(LPSTR text);
// Whether a code page 1252 byte is a letter.
BOOL IsCharAlpha(CHAR c);
// Whether a code page 1252 byte is an upper-case letter.
BOOL IsCharUpper(CHAR c);
// Whether a code page 1252 byte is a lower-case letter.
BOOL IsCharLower(CHAR c);

// The code pages the layer's calls know: byte text is code page 1252, or UTF-8.
inline constexpr auto CP_ACP = 0;
inline constexpr auto CP_UTF8 = 65001;

OMBREX_WIN32_END

// UTF-8.
namespace ombrex {
OMBREX_VISIBLE_BEGIN
// Decodes the character at s (n bytes left, n > 0) and sets *pnUsed to its length. An invalid or
// overlong sequence, a surrogate or a value past U+10FFFF gives U+FFFD and uses the bytes of its
// longest ill-formed start (at least one), so no valid sequence after it is ever swallowed.
char32_t DecodeUtf8(const char* s, size_t n, size_t* pnUsed);
// Appends the UTF-8 form of c (U+FFFD for a surrogate or a value past U+10FFFF).
void AppendUtf8(std::string& s, char32_t c);
// The text with every ill-formed sequence replaced by U+FFFD, as DecodeUtf8 reads it.
std::string SanitiseUtf8(const std::string& s);
// Code page 1252 bytes as UTF-8, and back: `missing` stands for a character the code page
// lacks (dropped when 0).
std::string Cp1252ToUtf8(const std::string& s);
std::string Cp1252FromUtf8(const std::string& s, char missing = '?');
OMBREX_VISIBLE_END
}  // namespace ombrex
