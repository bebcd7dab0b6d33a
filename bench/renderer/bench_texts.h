// The benchmark texts, in our markup and, for the peer, in Pango markup with the same
// visible text.
#pragma once

#include <string>

namespace bench {

struct BenchText {
    std::string sMarkup;  // our markup
    std::string sPango;   // the peer's markup
    bool bJustify = false;
};

BenchText DemoInfoText();                   // (a)
BenchText JustifiedParagraph(int nRepeat);  // (b) once, (d) ten times
BenchText FiftyLinks();                     // (c)

constexpr int kWidth = 400;

}  // namespace bench
