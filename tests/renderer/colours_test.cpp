// SPDX-License-Identifier: MIT
// Colour text: the "#" form, numbers with automatic base, names and system names, and the
// disabled state carried by the name lookup.
#include <gtest/gtest.h>

#include <string>

#include "tests/renderer/styles_fixture.h"

namespace {

using styles_test::StyleRenderer;

constexpr COLORREF kDefault = 0x123456;

struct ColourCase {
    const char* szText;
    COLORREF crExpected;
};

TEST(Colours, TextForms) {
    StyleRenderer r;
    const ColourCase cases[] = {
        // "#rrggbb" comes out as 0x00BBGGRR, digits of either case; only 7 bytes are a colour.
        {"#ff9900", 0x0099FF},
        {"#FF9900", 0x0099FF},
        {"#Ff9900", 0x0099FF},
        {"#ff99", kDefault},
        {"#ff99000", kDefault},
        {"#", kDefault},
        {"#ff9900 ", kDefault},
        // Bytes are read blue pair first: a bad byte stops the number there.
        {"#ff99ag", 0x00000A},
        {"#ff99g0", 0},
        {"#zzzzzz", 0},
        // Numbers are already 0x00BBGGRR, with the base taken from the prefix.
        {"0x0099FF", 0x0099FF},
        {"0X0099ff", 0x0099FF},
        {"39423", 0x0099FF},
        {"010", 8},
        {"0377", 0x0000FF},
        {"255", 0x0000FF},
        {"0xFF0000", 0xFF0000},
        {"12abc", 12},
        {"0x", 0},
        {"099", 0},  // octal stops at the 9
        {"99999999999", 0xFFFFFFFF},
        {"0x1FFFFFFFF", 0xFFFFFFFF},
        {"4294967295", 0xFFFFFFFF},
        // Names: exact, lower-case keys, no trimming.
        {"red", 0x0000FF},
        {"blue", 0xFF0000},
        {"navy", 0x800000},
        {"orange", 0x00A5FF},
        {"gold", 0x00D7FF},
        {"white", 0xFFFFFF},
        {"black", 0x000000},
        {"Red", kDefault},
        {"RED", kDefault},
        {" red", kDefault},
        {"red ", kDefault},
        {"-1", kDefault},
        {"+255", kDefault},
        {"\x80", kDefault},
        {"nosuchcolour", kDefault},
        {"", kDefault},
        // The grey spellings: only "lightgrey" exists; every "gray" spelling does.
        {"gray", 0x808080},
        {"darkgray", 0xA9A9A9},
        {"darkslategray", 0x4F4F2F},
        {"dimgray", 0x696969},
        {"lightslategray", 0x998877},
        {"slategray", 0x908070},
        {"lightgrey", 0xD3D3D3},
        {"grey", kDefault},
        {"darkgrey", kDefault},
        {"darkslategrey", kDefault},
        {"dimgrey", kDefault},
        {"lightslategrey", kDefault},
        {"slategrey", kDefault},
        {"lightgray", kDefault},
        // darkseagreen keeps its own blue byte.
        {"darkseagreen", 0x8BBC8F},
        {"aliceblue", 0xFFF8F0},
        {"yellowgreen", 0x32CD9A},
        {"lightgoldenrodyellow", 0xD2FAFA},
        {"rebeccapurple", kDefault},
    };
    for (const ColourCase& c : cases) {
        EXPECT_EQ(r.StringToColor(c.szText, kDefault), c.crExpected) << '"' << c.szText << '"';
    }
}

TEST(Colours, TableHoldsTheFixedAndSystemNames) {
    StyleRenderer r;
    EXPECT_EQ(r.mapColors.size(), 168u);
    r.mapColors.ForEach([](const std::string& sName, COLORREF cr) {
        for (char c : sName) EXPECT_TRUE(c >= 'a' && c <= 'z') << sName;
        EXPECT_EQ(cr & 0xFF000000u, 0u) << sName;
    });
}

// The names whose system colour is not the one their spelling suggests, and the aliases.
TEST(Colours, SystemNamesTakeTheSystemColours) {
    StyleRenderer r;
    const struct {
        const char* szName;
        int nIndex;
    } cases[] = {
        {"background", COLOR_BACKGROUND},
        {"infobackground", COLOR_INFOBK},
        {"threedface", COLOR_BTNFACE},
        {"threedhighlight", COLOR_BTNHIGHLIGHT},
        {"threedshadow", COLOR_BTNSHADOW},
        {"threedlightshadow", COLOR_3DLIGHT},
        {"threeddarkshadow", COLOR_3DDKSHADOW},
        {"windowframe", COLOR_WINDOWFRAME},
        {"inactivecaptiontext", COLOR_INACTIVECAPTIONTEXT},
    };
    for (const auto& c : cases) {
        // A default no system colour has, so a missing name cannot pass.
        EXPECT_EQ(r.StringToColor(c.szName, 0xFF000000), GetSysColor(c.nIndex)) << c.szName;
    }
}

// The tools read colours without a renderer: every name and form reads the same both ways.
TEST(Colours, FreeReadersAgreeWithTheRenderer) {
    StyleRenderer r;
    int nNames = 0;
    ForEachColourName([&](const char* szName, COLORREF cr) {
        ++nNames;
        COLORREF crFree = 0;
        EXPECT_TRUE(ReadColourText(szName, &crFree)) << szName;
        EXPECT_EQ(crFree, cr) << szName;
        EXPECT_EQ(r.StringToColor(szName, 0xFF000000), cr) << szName;
    });
    EXPECT_EQ(static_cast<size_t>(nNames), r.mapColors.size());
    for (const char* sz : {"#FF9900", "0x0099ff", "255", "017", "#ff99"}) {
        COLORREF cr = 0xFF000000;
        const bool bRead = ReadColourText(sz, &cr);
        EXPECT_EQ(bRead ? cr : 0xFF000000, r.StringToColor(sz, 0xFF000000)) << sz;
    }
    COLORREF cr = 0;
    for (const char* sz : {"", "nosuch", "Red", "#ff99"})
        EXPECT_FALSE(ReadColourText(sz, &cr)) << sz;
}

TEST(Colours, SetNamedColorReplacesOrAdds) {
    StyleRenderer r;
    r.SetNamedColor("red", 0x010203);
    r.SetNamedColor("brand", 0x0A0B0C);
    EXPECT_EQ(r.StringToColor("red", kDefault), 0x010203u);
    EXPECT_EQ(r.StringToColor("brand", kDefault), 0x0A0B0Cu);
    EXPECT_EQ(r.mapColors.size(), 169u);
}

TEST(Colours, DisabledNamesGiveTheDisabledColourButNumbersPassThrough) {
    StyleRenderer r;
    r.SetDisabledColor(0x00AA55);
    r.SetEnabled(FALSE);
    const ColourCase cases[] = {
        {"red", 0x00AA55},     {"nosuchcolour", 0x00AA55},
        {"Red", 0x00AA55},     {"-1", 0x00AA55},  // any text that is not "#" or a digit is a name
        {"#ff9900", 0x0099FF}, {"255", 0x0000FF},
        {"#ff99", kDefault},   {"", kDefault},
    };
    for (const ColourCase& c : cases) {
        EXPECT_EQ(r.StringToColor(c.szText, kDefault), c.crExpected) << '"' << c.szText << '"';
    }
    // Callers fetch the disabled colour as the empty name.
    EXPECT_EQ(r.GetNamedColor("", 0), 0x00AA55u);
    EXPECT_EQ(r.GetNamedColor("red", kDefault), 0x00AA55u);

    r.SetEnabled(TRUE);
    EXPECT_EQ(r.GetNamedColor("red", kDefault), 0x0000FFu);
    EXPECT_EQ(r.GetNamedColor("", kDefault), kDefault);
}

TEST(Colours, DefaultDisabledColourIsTheButtonShadow) {
    StyleRenderer r;
    r.SetEnabled(FALSE);
    EXPECT_EQ(r.GetNamedColor("", 0), GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace
