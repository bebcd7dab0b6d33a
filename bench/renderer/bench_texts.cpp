// SPDX-License-Identifier: MIT
#include "bench/renderer/bench_texts.h"

namespace bench {

// Builds the input texts for the renderer and for Pango side by side. Each function appends the
// same words to both strings and changes only the markup around them, so the two engines get
// comparable work. The texts are generated from fixed word lists with plain counters, without
// randomness, which makes them the same in every run.
BenchText DemoInfoText() {
    BenchText t;
    t.sMarkup =
        "<font face=Verdana size=90%><font color=red>SetIcon(nID)</font><br><hr color=blue "
        "width=280><br><span class=cpp-comment>For example:<br><t>SetIcon(131)</span></font>";
    // Pango counts font sizes in 1024ths of a point, so 9000 is about 8.8 points. The rule has no
    // counterpart here; the peer gets only the two line breaks around it.
    t.sPango =
        "<span font_family='Verdana' size='9000'><span foreground='red'>SetIcon(nID)</span>\n\n"
        "<span foreground='green' style='italic'>For example:\n\tSetIcon(131)</span></span>";
    return t;
}

namespace {

// About 2,000 characters of words with a style tag every ~200 characters.
void Paragraph(std::string& sMarkup, std::string& sPango) {
    static const char* const kWords[] = {"layout", "of",   "markup", "text",  "wraps",
                                         "at",     "the",  "width",  "given", "and",
                                         "spaces", "grow", "evenly", "so",    "lines"};
    static const char* const kOpen[] = {"<b>", "<i>", "<u>", "<font color=red>"};
    static const char* const kClose[] = {"</b>", "</i>", "</u>", "</font>"};
    static const char* const kPangoOpen[] = {"<b>", "<i>", "<u>", "<span foreground='red'>"};
    static const char* const kPangoClose[] = {"</b>", "</i>", "</u>", "</span>"};
    // nChars counts visible characters with their spaces, not the tags. nWord runs on through
    // plain and tagged words alike, so tagging does not disturb the word order.
    int nChars = 0, nNextTag = 200, nTag = 0, nWord = 0;
    while (nChars < 2000) {
        if (nChars >= nNextTag) {
            const int k = nTag++ % 4;
            std::string sWords;
            // The styled words are collected once and appended to both strings, which keeps the
            // visible text equal. k selects matching opening and closing tags from the four
            // tables.
            for (int i = 0; i < 3; ++i) sWords += std::string(kWords[nWord++ % 15]) + " ";
            sMarkup += kOpen[k] + sWords + kClose[k];
            sPango += kPangoOpen[k] + sWords + kPangoClose[k];
            nChars += static_cast<int>(sWords.size());
            // The threshold moves by a fixed 200 and not from the current count, so a late tag
            // does not push back the next ones. Thresholds 200 to 1800 give nine styled groups.
            nNextTag += 200;
            continue;
        }
        const std::string sWord = std::string(kWords[nWord++ % 15]) + " ";
        sMarkup += sWord;
        sPango += sWord;
        nChars += static_cast<int>(sWord.size());
    }
}

}  // namespace

BenchText JustifiedParagraph(int nRepeat) {
    BenchText t;
    t.bJustify = true;
    t.sMarkup = "<justify>";
    for (int i = 0; i < nRepeat; ++i) {
        // Paragraph appends and starts again at its first word, so the repeated paragraphs are
        // identical.
        Paragraph(t.sMarkup, t.sPango);
        // The break goes between paragraphs only; one after the last would add an empty line.
        if (i + 1 < nRepeat) {
            t.sMarkup += "<br>";
            t.sPango += "\n";
        }
    }
    t.sMarkup += "</justify>";
    return t;
}

BenchText FiftyLinks() {
    BenchText t;
    for (int i = 0; i < 50; ++i) {
        const std::string sLabel = "link number " + std::to_string(i);
        t.sMarkup += "<a href=http://example.org/" + std::to_string(i) + ">" + sLabel + "</a> ";
        // Pango markup has no links, so the label is only coloured blue.
        t.sPango += "<span foreground='blue'>" + sLabel + "</span> ";
    }
    return t;
}

BenchText MixedScripts() {
    static const char* const kPhrases[] = {
        "Labels speak every script ",
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\xE3\x81\xAF"
        "\xE8\x87\xAA\xE7\x94\xB1\xE3\x81\xAB\xE6\x94\xB9\xE8\xA1\x8C\xE3\x81\x99\xE3\x82\x8B ",
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 "
        "\xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85 ",
        "\xF0\x9F\x98\x80 \xF0\x9F\x91\x8D ",
        "and wrap where readers expect ",
    };
    static const char* const kOpen[] = {"<b>", "<i>", "<u>", "<font color=red>"};
    static const char* const kClose[] = {"</b>", "</i>", "</u>", "</font>"};
    static const char* const kPangoOpen[] = {"<b>", "<i>", "<u>", "<span foreground='red'>"};
    static const char* const kPangoClose[] = {"</b>", "</i>", "</u>", "</span>"};
    BenchText t;
    t.bUtf8 = true;
    int nPhrase = 0, nTag = 0;
    // The length is measured in bytes of the Pango string, tags included. A Japanese character
    // takes three bytes and an emoji four, so the visible characters are fewer.
    while (t.sPango.size() < 2000) {
        const std::string sPhrase = kPhrases[nPhrase++ % 5];
        // nPhrase has already been advanced, so the 7th, 14th, 21st phrase and so on are styled.
        // As 7 and 5 share no factor, the styles move through the scripts: the 7th phrase is the
        // Japanese one, the 14th the emoji, the 21st the first Latin one.
        if (nPhrase % 7 == 0) {
            const int k = nTag++ % 4;
            t.sMarkup += kOpen[k] + sPhrase + kClose[k];
            t.sPango += kPangoOpen[k] + sPhrase + kPangoClose[k];
        } else {
            t.sMarkup += sPhrase;
            t.sPango += sPhrase;
        }
    }
    return t;
}

}  // namespace bench
