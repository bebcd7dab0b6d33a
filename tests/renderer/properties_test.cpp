// SPDX-License-Identifier: MIT
// Style properties and units: every property on a whole record, the keyword readers, and
// GetSize with every unit at 96 and 120 pixels per inch.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/renderer/styles_fixture.h"

namespace {

using styles_test::DistinctRecord;
using styles_test::Fields;
using styles_test::StylesTest;

// Feeds tables of values to the renderer's style readers and compares the results with fixed
// numbers. Single sizes go through GetSize and keywords through readers that share one signature,
// while whole declaration strings go through ParseProperties, which changes a StyleState in place.
// For those, an expected copy of the record is edited by hand and compared field by field, so a
// stray change to another field fails too. Density, device context, metrics and the enabled flag
// live in the renderer and its context, so a test sets them before the calls that depend on them.
class PropertiesTest : public StylesTest {};

// nBase is what a percentage is taken of and what an empty value returns. bHtml turns on the
// mapping of bare numbers 1 to 7 to HTML font sizes.
struct SizeCase {
    const char* szValue;
    int nBase;
    BOOL bHtml;
    int n96;
    int n120;
};

TEST_F(PropertiesTest, SizesAt96And120PixelsPerInch) {
    // Physical units scale with density and are cut, not rounded: 10pt is 10 * 96 / 72 = 13.33,
    // giving 13, and at 120 it is 16.67, giving 16. Percentages come from nBase, so 65% of 16 is
    // 10.4 and gives 10 at both densities. A bare 3 is 12 with bHtml and 3 without, while 8 lies
    // outside the HTML range and stays 8.
    const SizeCase cases[] = {
        {"", 7, FALSE, 7, 7},
        {"12px", 0, FALSE, 12, 12},
        {"-2px", 0, FALSE, 2, 2},  // a leading sign is dropped, not applied
        {"+2px", 0, FALSE, 2, 2},
        {"1.5px", 0, FALSE, 1, 1},
        {"10pt", 16, TRUE, 13, 16},
        {"14pt", 0, FALSE, 18, 23},
        {"10 pt", 0, FALSE, 13, 16},
        {"pt", 0, FALSE, 0, 0},
        {"1in", 0, FALSE, 96, 120},
        {"2.54cm", 0, FALSE, 75, 94},  // the fraction is cut before multiplying
        {"25mm", 0, FALSE, 94, 118},
        {"1pc", 0, FALSE, 16, 20},
        {"3pc", 0, FALSE, 48, 60},
        {"65%", 16, FALSE, 10, 10},
        {"125%", 13, FALSE, 16, 16},
        {"-50%", 16, FALSE, -8, -8},  // a percentage keeps its sign
        {"%", 16, FALSE, 0, 0},
        {"3", 0, TRUE, 12, 12},  // HTML sizes 1 to 7
        {"1", 0, TRUE, 8, 8},
        {"7", 0, TRUE, 36, 36},
        {"8", 0, TRUE, 8, 8},
        {"0", 5, TRUE, 0, 0},
        {"12", 0, TRUE, 12, 12},
        {"3", 0, FALSE, 3, 3},
        {"0x10", 0, FALSE, 16, 16},  // automatic base
        {"010", 0, FALSE, 8, 8},
        {"0x3", 0, TRUE, 12, 12},
        {"20abc", 0, FALSE, 20, 20},  // unknown ending: the leading number
        {"abc", 9, FALSE, 0, 0},
        {"10PT", 0, FALSE, 10, 10},  // units match byte for byte
        // Numbers from markup saturate instead of overflowing.
        {"99999999999px", 0, FALSE, kMaxMarkupNumber, kMaxMarkupNumber},
        {"99999999999", 0, FALSE, kMaxMarkupNumber, kMaxMarkupNumber},
        {"4294967296", 0, FALSE, kMaxMarkupNumber, kMaxMarkupNumber},
        {"3000000000", 0, FALSE, kMaxMarkupNumber, kMaxMarkupNumber},
        {"2147483647in", 0, FALSE, kMaxMarkupNumber, kMaxMarkupNumber},
        {"99999999999cm", 0, FALSE, kMaxMarkupNumber, kMaxMarkupNumber},
        {"99999999999%", 2000000000, FALSE, kMaxMarkupNumber, kMaxMarkupNumber},
        {"-99999999999%", 16, FALSE, -kMaxMarkupNumber, -kMaxMarkupNumber},
        {"99999999999em", 0, FALSE, kMaxMarkupNumber, kMaxMarkupNumber},
    };
    // Running one table at both densities also proves the opposite case: rows with equal columns,
    // such as px and percentages, must not react to the density.
    for (int nDpi : {96, 120}) {
        UseDpi(nDpi);
        for (const SizeCase& c : cases) {
            EXPECT_EQ(r.GetSize(c.szValue, c.nBase, c.bHtml), nDpi == 96 ? c.n96 : c.n120)
                << '"' << c.szValue << "\" at " << nDpi;
        }
    }
}

TEST_F(PropertiesTest, FontRelativeUnits) {
    SIZE szX{};
    // The ex unit is checked against a measurement made here, so the test holds for whatever font
    // the context has selected.
    ASSERT_TRUE(GetTextExtentPoint32(hDC, "x", 1, &szX));
    ASSERT_GT(szX.cy, 0);
    // Without these two checks a height of 0 would let the comparisons below pass as 0 == 0.
    ASSERT_GT(r.tmCurrent.tmHeight, 0);
    // ex is the cell height of "x" in the selected font; em the current metrics' height.
    EXPECT_EQ(r.GetSize("2ex", 0, FALSE), 2 * szX.cy);
    EXPECT_EQ(r.GetSize("2em", 0, FALSE), 2 * r.tmCurrent.tmHeight);
    // The fraction is dropped before the multiplication, so 1.5em counts as 1em.
    EXPECT_EQ(r.GetSize("1.5em", 0, FALSE), r.tmCurrent.tmHeight);
    // The stored metrics are overwritten without selecting another font. The result of 3 * 21 = 63
    // shows that em reads this field and does not measure the font again.
    r.tmCurrent.tmHeight = 21;
    EXPECT_EQ(r.GetSize("3em", 0, FALSE), 63);
}

TEST_F(PropertiesTest, AbsoluteUnitsWithoutADeviceContextGiveZero) {
    // The renderer's own handle is cleared, so units that need a density or a font have nothing to
    // ask. They give 0 and not the base of 16, while px needs no context and still works.
    r.hDC = nullptr;
    EXPECT_EQ(r.GetSize("10pt", 16, TRUE), 0);
    EXPECT_EQ(r.GetSize("2ex", 16, TRUE), 0);
    EXPECT_EQ(r.GetSize("12px", 16, TRUE), 12);
}

using Reader = int (CMarkupRenderer::*)(const std::string&, int);

// nDefault is the value the reader is handed: for most readers the result when the word is
// unknown, for border widths the present width that keywords and percentages scale.
struct KeywordCase {
    Reader reader;
    const char* szValue;
    int nDefault;
    int nExpected;
};

// Unknown words are handled in two ways. Most readers hand the default back, so "slanted" with 5
// gives 5, but the weight reader falls through to reading a number, so "heavy" gives 0 and "600x"
// gives 600. An empty value means the property's normal value, except for border width, which
// keeps the present one. Case matters here because lower-casing is done by ParseProperties before
// the readers are called.
TEST_F(PropertiesTest, KeywordReaders) {
    const auto Style = &CMarkupRenderer::GetFontStyle;
    const auto Weight = &CMarkupRenderer::GetFontWeight;
    const auto Horz = &CMarkupRenderer::GetHorzAlign;
    const auto Vert = &CMarkupRenderer::GetVertAlign;
    const auto Transform = &CMarkupRenderer::GetTextTransform;
    const auto Border = &CMarkupRenderer::GetBorderStyle;
    const auto Width = &CMarkupRenderer::GetBorderWidth;
    // Width percentages round to nearest, unlike the cut physical units: 50% of 9 is 4.5 and gives
    // 5. Scaling also means that "thick" takes 4 to 5 but leaves 0 at 0, so a keyword cannot bring
    // up a border where there is none.
    const KeywordCase cases[] = {
        {Style, "normal", 1, 0},
        {Style, "italic", 0, 1},
        {Style, "oblique", 0, 1},
        {Style, "", 1, 0},
        {Style, "Italic", 5, 5},
        {Style, "slanted", 5, 5},
        {Weight, "normal", 1, 400},
        {Weight, "bold", 1, 700},
        {Weight, "bolder", 700, 900},  // absolute, not relative to the inherited weight
        {Weight, "lighter", 700, 100},
        {Weight, "", 1, 400},
        {Weight, "600", 1, 600},
        {Weight, "600x", 1, 600},
        {Weight, "heavy", 555, 0},
        {Weight, "Bold", 555, 0},
        {Weight, "99999999999", 1, kMaxMarkupNumber},
        {Horz, "left", 2, 0},
        {Horz, "center", 0, 1},
        {Horz, "right", 0, 2},
        {Horz, "", 2, 0},
        {Horz, "justify", 2, 2},
        {Horz, "Center", 2, 2},
        {Vert, "baseline", 0, 3},
        {Vert, "middle", 0, 1},
        {Vert, "vcenter", 0, 1},
        {Vert, "top", 3, 0},
        {Vert, "bottom", 0, 2},
        {Vert, "", 0, 3},
        {Vert, "sub", 1, 1},
        {Transform, "none", 2, 0},
        {Transform, "uppercase", 0, 1},
        {Transform, "lowercase", 0, 2},
        {Transform, "capitalize", 0, 3},
        {Transform, "", 2, 0},
        {Transform, "small-caps", 2, 2},
        {Border, "none", 1, 0},
        {Border, "solid", 0, 1},
        {Border, "dotted", 0, 3},
        {Border, "dashed", 0, 2},
        {Border, "double", 0, 6},
        {Border, "", 1, 0},
        {Border, "groove", 2, 2},
        // Border width keywords scale the present width.
        {Width, "thin", 4, 3},
        {Width, "medium", 4, 4},
        {Width, "thick", 4, 5},
        {Width, "thin", 0, 0},
        {Width, "thick", 0, 0},
        {Width, "3px", 9, 3},
        {Width, "", 9, 9},
        {Width, "50%", 9, 5},
        {Width, "3", 9, 3},  // no HTML sizes
        {Width, "thick", kMaxMarkupNumber, kMaxMarkupNumber},
    };
    for (const KeywordCase& c : cases) {
        // The parentheses around the member access are needed, since a call binds tighter than the
        // pointer-to-member operator.
        EXPECT_EQ((r.*c.reader)(c.szValue, c.nDefault), c.nExpected)
            << '"' << c.szValue << "\" default " << c.nDefault;
    }
}

// A declaration string with the edit it should make to the record. An empty expect function states
// that nothing may change.
struct PropertyCase {
    const char* szProperties;
    std::function<void(StyleState&)> expect;
    // Runs before the expected copy is taken, so its values belong to the starting record and not
    // to the expected change.
    std::function<void(StyleState&)> setup = nullptr;
};

// Each case starts from DistinctRecord (size 16, weight 555, strike on, colours 0x010101 text,
// 0x020202 background, border light 0x111111 and dark 0x222222, opaque, right-aligned,
// baseline, no border, upper case, padding 2, spacing 4) and checks the whole record.
TEST_F(PropertiesTest, EveryPropertyChangesOnlyItsFields) {
    const PropertyCase cases[] = {
        {"", [](StyleState&) {}},
        {"font-size: 10pt", [](StyleState& s) { s.nSizeFont = 13; }},
        {"font-size: 65%", [](StyleState& s) { s.nSizeFont = 10; }},
        {"font-size:3", [](StyleState& s) { s.nSizeFont = 12; }},
        {"font-size:12", [](StyleState& s) { s.nSizeFont = 12; }},
        {"font-size:10PT", [](StyleState& s) { s.nSizeFont = 13; }},  // lower-cased first
        {"font-family:Courier New", [](StyleState& s) { s.sFaceFont = "courier new"; }},
        {"font-family:\"Courier\"", [](StyleState& s) { s.sFaceFont = "courier"; }},
        {"font-family:\"Courier", [](StyleState&) {}},  // unclosed quote: empty value
        {"font-family:", [](StyleState&) {}},
        {"font-style:italic", [](StyleState& s) { s.bItalicFont = 1; }},
        {"font-style:italic; font-style:normal", [](StyleState&) {}},  // the last one wins
        {"font-style:slanted", [](StyleState&) {}},
        {"font-weight:bold", [](StyleState& s) { s.nWeightFont = 700; }},
        {"font-weight:600", [](StyleState& s) { s.nWeightFont = 600; }},
        {"font-weight:heavy", [](StyleState& s) { s.nWeightFont = 0; }},
        // A name followed by a space but no ":" gets an empty value; at the very end of the
        // string a name without ":" is not a declaration.
        {"font-weight ", [](StyleState& s) { s.nWeightFont = 400; }},
        {"font-weight", [](StyleState&) {}},
        {"font-weight bold", [](StyleState& s) { s.nWeightFont = 400; }},
        {"text-align:center", [](StyleState& s) { s.nHorzAlign = kAlignCenter; }},
        {"text-align:justify", [](StyleState&) {}},
        {"text-transform:capitalize",
         [](StyleState& s) { s.nTextTransform = kTransformCapitalize; }},
        {"text-transform:none", [](StyleState& s) { s.nTextTransform = kTransformNone; }},
        {"color:Red", [](StyleState& s) { s.crText = 0x0000FF; }},
        {"COLOR:RED", [](StyleState& s) { s.crText = 0x0000FF; }},
        {"color: #FF9900", [](StyleState& s) { s.crText = 0x0099FF; }},
        {"color:0x0099ff", [](StyleState& s) { s.crText = 0x0099FF; }},
        {"color:red ;", [](StyleState&) {}},      // the value keeps its trailing space
        {"color:#ff9900 ;", [](StyleState&) {}},  // 8 bytes: no colour
        {"color:nosuch", [](StyleState&) {}},
        {"background-color:transparent", [](StyleState& s) { s.nBkMode = TRANSPARENT; }},
        {"background-color:", [](StyleState& s) { s.nBkMode = TRANSPARENT; }},
        {"background-color:#fbedbb",
         [](StyleState& s) {
             s.nBkMode = OPAQUE;
             s.crBkgnd = 0xBBEDFB;
         },
         [](StyleState& s) { s.nBkMode = TRANSPARENT; }},
        {"background-color:nosuch", [](StyleState& s) { s.nBkMode = OPAQUE; },
         [](StyleState& s) { s.nBkMode = TRANSPARENT; }},
        {"text-decoration:underline, overline",
         [](StyleState& s) {
             s.bUnderlineFont = 1;
             s.bOverlineFont = 1;
         }},
        {"text-decoration:underline", [](StyleState& s) { s.bUnderlineFont = 1; }},
        {"text-decoration:line-through", [](StyleState&) {}},
        {"text-decoration:none", [](StyleState& s) { s.bStrikeFont = 0; }},
        {"text-decoration ;color:red",
         [](StyleState& s) {
             s.bStrikeFont = 0;
             s.crText = 0x0000FF;
         }},
        {"text-decoration:none overline",
         [](StyleState& s) {
             s.bStrikeFont = 0;
             s.bOverlineFont = 1;
         }},
        {"text-decoration:blink", [](StyleState&) {}},
        {"vertical-align:middle", [](StyleState& s) { s.nVertAlign = kAlignMiddle; }},
        {"vertical-align:top", [](StyleState& s) { s.nVertAlign = kAlignTop; }},
        {"border-color:blue",
         [](StyleState& s) {
             s.crBorderLight = 0xFF0000;
             s.crBorderDark = 0xFF0000;
         }},
        // No colour: both take the present light colour.
        {"border-color:nosuch", [](StyleState& s) { s.crBorderDark = 0x111111; }},
        {"border-style:dashed",
         [](StyleState& s) {
             s.nBorderStyle = kBorderDashed;
             s.nBorderWidth = 1;
         }},
        {"border-style:double", [](StyleState& s) { s.nBorderStyle = kBorderDouble; },
         [](StyleState& s) { s.nBorderWidth = 3; }},
        {"border-style:none", [](StyleState& s) { s.nBorderStyle = kBorderNone; },
         [](StyleState& s) {
             s.nBorderStyle = kBorderSolid;
             s.nBorderWidth = 3;
         }},
        {"border-width:3px",
         [](StyleState& s) {
             s.nBorderWidth = 3;
             s.nBorderStyle = kBorderSolid;
         }},
        {"border-width:0",
         [](StyleState& s) {
             s.nBorderWidth = 0;
             s.nBorderStyle = kBorderNone;
         },
         [](StyleState& s) {
             s.nBorderStyle = kBorderDotted;
             s.nBorderWidth = 2;
         }},
        {"border-width:2", [](StyleState& s) { s.nBorderWidth = 2; },
         [](StyleState& s) { s.nBorderStyle = kBorderDotted; }},
        {"border-width:thick", [](StyleState& s) { s.nBorderWidth = 5; },
         [](StyleState& s) {
             s.nBorderStyle = kBorderSolid;
             s.nBorderWidth = 4;
         }},
        {"border-width:thin", [](StyleState&) {}},  // 75% of 0 stays 0
        {"size:2",
         [](StyleState& s) {
             s.nBorderWidth = 2;
             s.nBorderStyle = kBorderSolid;
         }},
        {"margin:3", [](StyleState& s) { s.nCellPadding = 3; }},  // no HTML sizes here
        {"margin:50%", [](StyleState& s) { s.nCellPadding = 1; }},
        {"padding:5px", [](StyleState& s) { s.nCellSpacing = 5; }},
        {"padding:", [](StyleState&) {}},
        // Scanning: separators, unknown names, several declarations.
        {";;; color : red;;", [](StyleState& s) { s.crText = 0x0000FF; }},
        {"unknown:1; color:red", [](StyleState& s) { s.crText = 0x0000FF; }},
        {"color:red; font-weight:bold; text-align:right; margin:0",
         [](StyleState& s) {
             s.crText = 0x0000FF;
             s.nWeightFont = 700;
             s.nCellPadding = 0;
         }},
        {"color", [](StyleState&) {}},
        {":::", [](StyleState&) {}},
        {"Font-Size:3;FONT-WEIGHT:Bold",
         [](StyleState& s) {
             s.nSizeFont = 12;
             s.nWeightFont = 700;
         }},
    };
    for (const PropertyCase& c : cases) {
        StyleState s = DistinctRecord();
        if (c.setup) c.setup(s);
        StyleState expected = s;
        c.expect(expected);
        r.ParseProperties(c.szProperties, &s);
        EXPECT_EQ(Fields(s), Fields(expected)) << '"' << c.szProperties << '"';
    }
}

TEST_F(PropertiesTest, SizesFollowTheDeviceContextDensity) {
    UseDpi(120);
    StyleState s = DistinctRecord();
    // The inch follows the context's 120 pixels, so the margin becomes 120 and not 96.
    r.ParseProperties("font-size: 10pt; margin: 1in", &s);
    EXPECT_EQ(s.nSizeFont, 16);
    EXPECT_EQ(s.nCellPadding, 120);
}

TEST_F(PropertiesTest, DisabledColoursAndBackgrounds) {
    // The colour and the flag are set before parsing because the replacement is made while
    // declarations are read. Even "nosuch" then gives the disabled colour, whereas an enabled
    // renderer would leave the text colour as it was.
    r.SetDisabledColor(0x445566);
    r.SetEnabled(FALSE);
    const PropertyCase cases[] = {
        {"color:red", [](StyleState& s) { s.crText = 0x445566; }},
        {"color:#ff9900", [](StyleState& s) { s.crText = 0x445566; }},
        {"color:nosuch", [](StyleState& s) { s.crText = 0x445566; }},
        {"border-color:0xFF",
         [](StyleState& s) {
             s.crBorderLight = 0x445566;
             s.crBorderDark = 0x445566;
         }},
        // No background is painted while disabled, and the colour is kept.
        {"background-color:yellow", [](StyleState& s) { s.nBkMode = TRANSPARENT; }},
        {"background-color:#fbedbb", [](StyleState& s) { s.nBkMode = TRANSPARENT; }},
        {"font-weight:bold", [](StyleState& s) { s.nWeightFont = 700; }},
    };
    // No setup step is run here, as none of these cases has one.
    for (const PropertyCase& c : cases) {
        StyleState s = DistinctRecord();
        StyleState expected = s;
        c.expect(expected);
        r.ParseProperties(c.szProperties, &s);
        EXPECT_EQ(Fields(s), Fields(expected)) << '"' << c.szProperties << '"';
    }
}

TEST_F(PropertiesTest, LongStringsScanInOnePass) {
    // An unclosed quote ends the scan: nothing after it is applied.
    std::string s = "font-family:\"";
    // The 200000 bytes that follow the open quote all belong to the unfinished value. The face
    // therefore gets an empty value and keeps its name, and the text colour is untouched.
    for (int i = 0; i < 20000; ++i) s += "color:red;";
    StyleState st = DistinctRecord();
    r.ParseProperties(s, &st);
    EXPECT_EQ(Fields(st), Fields(DistinctRecord()));

    std::string t;
    for (int i = 0; i < 20000; ++i) t += "border-width:99999999999in;";
    // The record is reused as the first parse left it, which was just shown to be unchanged. Each
    // declaration saturates to the same width, so the result does not depend on how many of them
    // are read.
    r.ParseProperties(t, &st);
    EXPECT_EQ(st.nBorderWidth, kMaxMarkupNumber);
    // The style comes along from the width, as the record started with no border.
    EXPECT_EQ(st.nBorderStyle, 1);
}

// A property string is read up to its kMaxRuleDeclarations-th known declaration; unknown
// names do not count.
TEST_F(PropertiesTest, DeclarationsPastTheLimitAreIgnored) {
    std::string sFill;
    // Unknown names stand in front so that they would use up places before the known ones if they
    // were counted.
    for (int i = 0; i < 1000; ++i) sFill += "x-unknown:1;";
    // Adds one declaration fewer than the limit: with a limit of 4, i runs over 0, 1 and 2. That
    // leaves room for exactly one more known declaration.
    for (size_t i = 0; i + 1 < kMaxRuleDeclarations; ++i) sFill += "font-weight:bold;";
    StyleState st = DistinctRecord();
    // The colour takes the last place and the font style is one too many, so the pair pins the
    // limit from both sides.
    r.ParseProperties(sFill + "color:red; font-style:italic", &st);
    EXPECT_EQ(st.crText, 0x0000FFu);  // the last one read
    EXPECT_EQ(st.bItalicFont, 0);     // past the limit
    EXPECT_EQ(st.nWeightFont, 700);
}

// A rule is read when it is set; every application of a long face shares the one string.
TEST_F(PropertiesTest, AppliedFacesShareTheRulesString) {
    const std::string sFace(100000, 'f');
    r.SetStyle("h1", ("font-family:" + sFace).c_str());
    // Both records must be alive together, since the test compares where their strings are stored.
    StyleState a = DistinctRecord(), b = DistinctRecord();
    r.ApplyStyle("h1", &a);
    // The selector is found whatever its case, so this reaches the rule set as "h1".
    r.ApplyStyle("H1", &b);
    EXPECT_EQ(a.sFaceFont, sFace);
    // Compares addresses, not text. Separate copies of the face would pass the check above and
    // fail here.
    EXPECT_EQ(a.sFaceFont.c_str(), b.sFaceFont.c_str());
}

}  // namespace
