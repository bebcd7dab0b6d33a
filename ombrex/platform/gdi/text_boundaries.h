// SPDX-License-Identifier: MIT
// Where UTF-8 text may be cut, by Unicode's rules through ICU (root locale): line-break
// opportunities (UAX #14) and grapheme clusters (UAX #29). The shaper and the renderer's line
// layout both cut text here, so a cluster the one keeps whole the other keeps whole too.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ombrex {

enum : char { kNoLineBreak = 0, kLineBreak = 1, kMustLineBreak = 2 };

// brks gets s.size() elements: element i says whether a line may (kLineBreak) or must
// (kMustLineBreak) break between byte i and byte i + 1; the end of the text is a mandatory break.
void FindLineBreaksUtf8(std::string_view s, std::vector<char>& brks);

// Non-starters in a row after which a cluster is cut (UAX #15's stream-safe format assumes a CGJ
// there): HarfBuzz's work on one cluster grows with the square of its marks.
inline constexpr int kMaxNonStarters = 30;

// starts gets s.size() + 1 elements, 1 where a grapheme cluster begins and at the end of the
// text; a cluster is cut after kMaxNonStarters non-starters in a row. Where ICU cannot be used,
// every code point begins one.
void FindGraphemeStartsUtf8(std::string_view s, std::vector<std::uint8_t>& starts);

}  // namespace ombrex
