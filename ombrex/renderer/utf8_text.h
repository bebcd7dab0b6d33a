// SPDX-License-Identifier: MIT
// Text runs of a label in UTF-8 mode: extents, character boundaries and case transforms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/text_boundaries.h>

namespace ombrex::utf8text {

// The extent of a UTF-8 run in the DC's font, shaped as TextOutUtf8 draws it.
SIZE Extent(HDC hDC, std::string_view s);
// n moved back to the start of the character it falls in (n itself at or past the end).
size_t CharBoundary(std::string_view s, size_t n);
// The line-break opportunities of s by Unicode's rules (UAX #14, ICU's line break iterator):
// element i says whether a line may (kBreak) or must (kMustBreak) break between byte i and byte
// i + 1; the end of the text is a mandatory break. Valid until the next call on the thread.
enum : char { kNoBreak = ombrex::kNoLineBreak, kBreak = ombrex::kLineBreak, kMustBreak = ombrex::kMustLineBreak };
const std::vector<char>& LineBreaks(std::string_view s);
// Whether each byte of s begins a grapheme cluster (UAX #29, ICU's character break iterator),
// with one element more for the end of the text; a cluster is cut after 30 non-starters in a
// row, as the shaper cuts it (the stream-safe rule of UAX #15). Valid until the next call on the
// thread.
const std::vector<std::uint8_t>& GraphemeStarts(std::string_view s);
// text-transform by Unicode case rules: 1 upper, 2 lower, 3 lower with the first letter of the
// run and of every word after a space raised.
void Transform(std::string& s, int nTransform);

}  // namespace ombrex::utf8text
