// SPDX-License-Identifier: MIT
// The benchmark texts, in our markup and, for the peer, in Pango markup with the same
// visible text.
#pragma once

#include <string>

namespace bench {

struct BenchText {
    std::string sMarkup;  // our markup
    std::string sPango;   // the peer's markup
    bool bJustify = false;
    bool bUtf8 = false;  // our markup is UTF-8 (the renderer in UTF-8 mode)
};

BenchText DemoInfoText();                   // (a)
BenchText JustifiedParagraph(int nRepeat);  // (b) once, (d) ten times
BenchText FiftyLinks();                     // (c)
// (e): about 2,000 characters of Latin, CJK, Arabic and emoji with style tags, UTF-8.
BenchText MixedScripts();

constexpr int kWidth = 400;

}  // namespace bench
