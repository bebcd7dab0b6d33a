// SPDX-License-Identifier: MIT
// Scanning of runs, tags, properties, tag openings and declaration values.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace {

using Runs = std::vector<std::pair<std::string, std::string>>;  // (run, tag)

// Collects the pairs by calling GetNextRun until p reaches the end of the text. Each call has to
// move p forward, or this loop would not end. For "a<b>c" the first call returns "a" and sets sTag
// to "b"; the second returns "c" with an empty sTag.
Runs Scan(const std::string& s) {
    Runs out;
    std::string sTag;
    for (int p = 0; p < static_cast<int>(s.size());) {
        std::string sRun = CMarkupRenderer::GetNextRun(s, &p, sTag);
        out.emplace_back(sRun, sTag);
    }
    return out;
}

struct RunCase {
    const char* szText;
    Runs expected;
};

TEST(Scanning, RunsAndTags) {
    // A doubled "<" is one literal character and ends its run. A single "<" without a closing ">"
    // still splits the text but yields no tag, except as the last character, where it stays text.
    const RunCase cases[] = {
        {"a<<b", {{"a<", ""}, {"b", ""}}},
        {"a<b>c", {{"a", "b"}, {"c", ""}}},
        {"a<>b", {{"a", ""}, {">b", ""}}},
        {"a<b", {{"a", ""}, {"b", ""}}},
        {"ab<", {{"ab<", ""}}},
        {"<br=3>x", {{"", "br=3"}, {"x", ""}}},
        {"a>b", {{"a>b", ""}}},
        {"<<<table>", {{"<", ""}, {"", "table"}}},
    };
    for (const RunCase& c : cases) EXPECT_EQ(Scan(c.szText), c.expected) << c.szText;
}

using Props = std::vector<std::pair<std::string, std::string>>;  // (name, value)

Props ReadProps(const std::string& sProps) {
    Props out;
    std::string sName;
    for (int p = 0; p < static_cast<int>(sProps.size());) {
        std::string sValue = CMarkupRenderer::GetNextProperty(sProps, &p, sName);
        // Trailing blanks or equals signs can use up a call without finding a name, and such a
        // call adds no pair.
        if (!sName.empty()) out.emplace_back(sName, sValue);
    }
    return out;
}

TEST(Scanning, TagNameAndProperties) {
    std::string sTag = "font face='Times New Roman' size=12";
    // The argument is cut down to the bare name in place while the remainder is returned, so sTag
    // is checked after the call.
    const std::string sProps = CMarkupRenderer::SplitTagName(sTag);
    EXPECT_EQ(sTag, "font");
    EXPECT_EQ(ReadProps(sProps), (Props{{"face", "Times New Roman"}, {"size", "12"}}));

    std::string sBr = "br=3";
    // The equals sign ends the name but stays in the remainder.
    EXPECT_EQ(CMarkupRenderer::SplitTagName(sBr), "=3");
    EXPECT_EQ(sBr, "br");

    std::string sBare = "b";
    EXPECT_EQ(CMarkupRenderer::SplitTagName(sBare), "");
    EXPECT_EQ(sBare, "b");
}

TEST(Scanning, PropertyForms) {
    // Blanks and repeated equals signs between a name and its value count as one separator; a name
    // with nothing after it gets an empty value.
    EXPECT_EQ(ReadProps("a = = b c"), (Props{{"a", "b"}, {"c", ""}}));
    // A quote left open takes the rest of the text as the value.
    EXPECT_EQ(ReadProps("face=\"Courier New"), (Props{{"face", "Courier New"}}));
    EXPECT_EQ(ReadProps("x='1' y=\"2\" z=3"), (Props{{"x", "1"}, {"y", "2"}, {"z", "3"}}));
    // Duplicates are kept in order, leaving the choice between them to the caller.
    EXPECT_EQ(ReadProps("class=a class=b"), (Props{{"class", "a"}, {"class", "b"}}));
    EXPECT_EQ(ReadProps("  ==  "), Props{});
}

TEST(Scanning, FindTagStartSkipsEscapedOpenings) {
    int p = 0;
    EXPECT_TRUE(CMarkupRenderer::FindTagStart("x<<table>y<table>", &p, "table"));
    EXPECT_EQ(p, 10);

    // The escapes pair up as the run scan reads them: "<<" then the tag "table", so a
    // literal "<" (written "&lt;") right before a table tag leaves the tag a tag.
    p = 0;
    EXPECT_TRUE(CMarkupRenderer::FindTagStart("<<<table>", &p, "table"));
    EXPECT_EQ(p, 2);
    p = 0;
    EXPECT_FALSE(CMarkupRenderer::FindTagStart("<<<<table>", &p, "table"));
    // Two escapes use up all four openings, so nothing matches and p ends at the text length, 10.
    EXPECT_EQ(p, 10);

    p = 0;
    EXPECT_TRUE(CMarkupRenderer::FindTagStart("<tables>", &p, "table"));  // a prefix matches
    EXPECT_EQ(p, 0);
}

TEST(Scanning, CharacterSets) {
    int p = 0;
    EXPECT_EQ(CMarkupRenderer::FindAnyOf("abc=d", &p, " ="), '=');
    EXPECT_EQ(p, 3);
    p = 0;
    EXPECT_EQ(CMarkupRenderer::FindAnyOf("abc", &p, " ="), 0);
    EXPECT_EQ(p, 3);
    p = 0;
    EXPECT_EQ(CMarkupRenderer::SkipAnyOf("  =x", &p, " ="), 'x');
    EXPECT_EQ(p, 3);
    p = 1;
    // With an empty set nothing is skipped, so the character at p comes back.
    EXPECT_EQ(CMarkupRenderer::SkipAnyOf("ab", &p, ""), 'b');
    p = 0;
    EXPECT_FALSE(CMarkupRenderer::SkipToWord("  +-", &p, FALSE));
    p = 0;
    // The last argument decides whether signs count as the start of a word: here the scan stops on
    // "+" at index 2.
    EXPECT_TRUE(CMarkupRenderer::SkipToWord("  +-", &p, TRUE));
    EXPECT_EQ(p, 2);
}

struct DeclCase {
    const char* szText;
    const char* szValue;
};

TEST(Scanning, DeclarationValues) {
    const DeclCase cases[] = {
        {": 12px ;", "12px "}, {": \"Courier\"", "Courier"}, {": \"Courier", ""}, {"12px", ""},
        {":;;  ", ""},         {" :  a b;c", "a b"},
    };
    // Blanks after the colon are dropped but those before the semicolon stay, so ": 12px ;" gives
    // "12px ". A missing colon gives an empty value, and so does an open quote, unlike in a tag
    // property.
    for (const DeclCase& c : cases) {
        int p = 0;
        EXPECT_EQ(CMarkupRenderer::GetDeclarationValue(c.szText, &p, ':', ";"), c.szValue)
            << c.szText;
    }
}

}  // namespace
