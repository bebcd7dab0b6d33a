// SPDX-License-Identifier: MIT
// Entities, text preparation, tag lookup and how tags pair on the style stack.
#include <gtest/gtest.h>

#include "tests/renderer/renderer_fixture.h"

namespace {

// Checks how markup becomes style, one stage at a time. Table-driven tests feed text preparation
// and tag lookup directly. For the pairing tests, After cuts markup into runs, splits each tag
// into name and properties, hands it to HandleTag and returns the style left at the end. One
// renderer serves every After call in a test, so After first resets the style, stack and link
// counter, while style rules and the hover link set by the test stay in force.
struct PrepareCase {
    const char* szText;
    BOOL bConvert;
    const char* szPrepared;
};

// A less-than sign meant as text comes out doubled, which keeps it apart from the start of a tag.
// An escaped amp followed by lt; also ends as the doubled sign, because the entity it uncovers is
// replaced in turn. Names match by case and unknown ones stay as written. With conversion off,
// line ends and tabs are dropped.
TEST(TagsEntities, PrepareText) {
    const PrepareCase cases[] = {
        {"a&lt;b&gt;c", TRUE, "a<<b>c"},
        {"&amp;lt;", TRUE, "<<"},
        {"&amp;gt;", TRUE, ">"},
        {"&amp;amp;", TRUE, "&amp;"},
        {"&AMP;", TRUE, "&AMP;"},
        {"&eacute;", TRUE, "&eacute;"},
        {"&euro;&bull;&copy;&trade;", TRUE, "\x80\x95\xA9\x99"},
        {"a&nbsp;b&quot;", TRUE, "a b\""},
        {"a\r\nb\r\n", TRUE, "a<br>b<br>"},
        {"a\tb", TRUE, "a<t>b"},
        {"a\nb\tc\r", FALSE, "abc"},
    };
    for (const PrepareCase& c : cases) {
        TestRenderer r;
        r.SetConvertNewlines(c.bConvert);
        r.sText = c.szText;
        EXPECT_EQ(r.PrepareText(), c.szPrepared) << c.szText;
    }
}

struct LookupCase {
    const char* szName;
    int nId;
    const char* szStyle;
    BOOL bClosing;
};

TEST(TagsEntities, LookupTag) {
    const LookupCase cases[] = {
        {"b", 1, "bold", FALSE},
        {"/em", 2, "italic", TRUE},
        {"strike", 4, "strikeout", FALSE},
        {"/middle", 15, "vcenter", TRUE},
        {"h3", 21, "h3", FALSE},
        {"a", 23, "link", FALSE},
        {"/br", 7, "", TRUE},
        {"B", 0, "", FALSE},
        {"strong", 0, "", FALSE},
        {"/", 0, "", TRUE},
    };
    TestRenderer r;
    for (const LookupCase& c : cases) {
        // Both outputs start with values no case expects, so a lookup that leaves one unwritten
        // fails, even for unknown names with id 0.
        std::string sStyle = "junk";
        BOOL bClosing = -1;
        EXPECT_EQ(r.LookupTag(c.szName, sStyle, bClosing), c.nId) << c.szName;
        EXPECT_EQ(sStyle, c.szStyle) << c.szName;
        EXPECT_EQ(bClosing, c.bClosing) << c.szName;
    }
}

// Runs the tags of a markup through the inline pass's tag handling and reports the style.
class TagPairingTest : public RendererTest {
protected:
    StyleState After(const std::string& sMarkup) {
        r.hDC = hDC;
        r.ResetStyle();
        r.arrStyleStack.clear();
        // Starting at -1 makes the first link number 0, the numbering the hover index uses.
        r.nLinkCounter = -1;
        r.SelectStyleFont();
        InlinePass pass;
        std::string sTag;
        // The loop ends only because GetNextRun moves p past each run it returns.
        for (int p = 0; p < static_cast<int>(sMarkup.size());) {
            CMarkupRenderer::GetNextRun(sMarkup, &p, sTag);
            const std::string sProps = CMarkupRenderer::SplitTagName(sTag);
            if (!sTag.empty()) r.HandleTag(sTag, sProps, pass);
        }
        return r.styleCurrent;
    }
};

struct PairCase {
    const char* szMarkup;
    int nWeight;
    int bItalic;
    COLORREF crText;
};

// A closing tag acts only when it matches the innermost open one: after b then i, a closing b
// leaves weight 800 and italic on. One b turns 400 into 800 and three stop at 900, whereas bold
// from the font tag is 700. A second i switches italic off again.
TEST_F(TagPairingTest, ClosingTagsRestoreOnlyTheirOwnOpening) {
    const PairCase cases[] = {
        {"<b>a</b>", 400, 0, 0},
        {"<b>a</strong>", 800, 0, 0},
        {"</b>x", 400, 0, 0},
        {"<font color=red><b>x</font>", 800, 0, 0x0000FF},
        {"<b><i>x</b>", 800, 1, 0},
        {"<b><i>x</b>y</i>", 800, 0, 0},  // "</i>" gives back the bold it saved
        {"<b><b>x</b>", 800, 0, 0},
        {"<b><b>x</b>y</b>", 400, 0, 0},
        {"<b><b><b>", 900, 0, 0},
        {"<i>x</em>", 400, 0, 0},
        {"<i><i>x", 400, 0, 0},
        {"<B>x</B>", 400, 0, 0},
        {"<font style=-b+iu>", 400, 1, 0},
        {"<font style=b>", 700, 0, 0},
        {"<font weight=bold>", 700, 0, 0},
    };
    for (const PairCase& c : cases) {
        const StyleState s = After(c.szMarkup);
        EXPECT_EQ(s.nWeightFont, c.nWeight) << c.szMarkup;
        EXPECT_EQ(s.bItalicFont, c.bItalic) << c.szMarkup;
        EXPECT_EQ(s.crText, c.crText) << c.szMarkup;
    }
}

TEST_F(TagPairingTest, FontAndLayoutTags) {
    StyleState s = After("<font style=o>");
    EXPECT_EQ(s.bOverlineFont, 1);
    s = After("<font style=-u+s>");
    EXPECT_EQ(s.bUnderlineFont, 0);
    EXPECT_EQ(s.bStrikeFont, 1);
    s = After("<font size=5>");
    EXPECT_EQ(s.nSizeFont, 18);
    s = After("<font size=20 face=Arial>");
    EXPECT_EQ(s.nSizeFont, 20);
    EXPECT_EQ(s.sFaceFont, "Arial");
    s = After("<font face=>");
    EXPECT_EQ(s.sFaceFont, "Verdana");
    s = After("<font bkgnd=yellow>");
    EXPECT_EQ(s.nBkMode, OPAQUE);
    EXPECT_EQ(s.crBkgnd, 0x00FFFFu);
    s = After("<font bkgnd=yellow><font bkgnd=transparent>");
    EXPECT_EQ(s.nBkMode, TRANSPARENT);
    s = After("<center><bottom>");
    EXPECT_EQ(s.nHorzAlign, 1);
    EXPECT_EQ(s.nVertAlign, 2);
    s = After("<justify><vcenter>x</middle>");
    EXPECT_EQ(s.nHorzAlign, 3);
    EXPECT_EQ(s.nVertAlign, 3);
}

TEST_F(TagPairingTest, SpanClassesApplyInOrder) {
    r.SetStyle(".a", "color:red; font-weight:bold");
    r.SetStyle(".b", "color:blue");
    const StyleState s = After("<span class=a class=b>");
    // The later class wins the colour (blue, as COLORREF keeps red in the low byte); the weight
    // stays because the second class sets none.
    EXPECT_EQ(s.crText, 0xFF0000u);
    EXPECT_EQ(s.nWeightFont, 700);
}

TEST_F(TagPairingTest, LinksAreNumberedAndStyledByHover) {
    r.SetStyle("a:link", "color:green");
    r.SetStyle("a:hover", "color:red");
    // Index 1 is the second link, so a lone first link stays green. Type 1 comes from href, type 2
    // from msg or a bare a.
    r.SetHoverLink(1);
    StyleState s = After("<a href=x>");
    EXPECT_EQ(s.nLinkType, 1);
    EXPECT_EQ(s.sLinkTarget, "x");
    EXPECT_EQ(s.crText, 0x008000u);
    s = After("<a href=x></a><a msg=m>");
    EXPECT_EQ(s.nLinkType, 2);
    EXPECT_EQ(s.sLinkTarget, "m");
    EXPECT_EQ(s.crText, 0x0000FFu);
    s = After("<a>");
    EXPECT_EQ(s.nLinkType, 2);
    EXPECT_EQ(s.sLinkTarget, "");
    // Closing the inner link gives back the outer one.
    s = After("<a href=outer><a href=inner></a>");
    EXPECT_EQ(s.sLinkTarget, "outer");
    s = After("<a href=outer></a>");
    EXPECT_EQ(s.nLinkType, 0);
}

TEST_F(TagPairingTest, DisabledColoursAreTheDisabledColour) {
    r.SetEnabled(FALSE);
    r.SetDisabledColor(0x123456);
    StyleState s = After("<font color=red bkgnd=yellow>");
    EXPECT_EQ(s.crText, 0x123456u);
    EXPECT_EQ(s.nBkMode, TRANSPARENT);
}

}  // namespace
