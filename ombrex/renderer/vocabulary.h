// SPDX-License-Identifier: MIT
// The markup's vocabulary, named once: tag ids, alignments, link types and text transforms as
// the style record stores them, and the names markup (and the tools) give to colours and
// background effects. Border styles and background effects are the painter's, which draws them.
#pragma once

#include <functional>
#include <string_view>

#include <ombrex/export.h>
#include <ombrex/painter/effect_painter.h>
#include <ombrex/platform/gdi/gdi.h>

OMBREX_WIN32_BEGIN

// Tag ids of the tag table. Style tags (bold to bottom, selectors, span, link) save the style
// record; object tags (rule, break, tab, images, string) place something on the line.
enum MarkupTag : int {
    kTagNone = 0,  // not a tag of the table
    kTagBold = 1,
    kTagItalic = 2,
    kTagUnderline = 3,
    kTagStrikeOut = 4,
    kTagFont = 5,
    kTagRule = 6,
    kTagBreak = 7,
    kTagTab = 8,
    kTagLeft = 9,  // the four horizontal alignment tags, in HorzAlign's order
    kTagCenter = 10,
    kTagRight = 11,
    kTagJustify = 12,
    kTagBaseline = 13,
    kTagTop = 14,
    kTagVCenter = 15,
    kTagBottom = 16,
    kTagBitmap = 17,
    kTagIcon = 18,
    kTagImageList = 19,
    kTagString = 20,
    kTagSelector = 21,  // a style-sheet selector used as a tag name
    kTagSpan = 22,
    kTagLink = 23,
};

enum HorzAlign : int {
    kAlignLeft = 0,
    kAlignCenter = 1,
    kAlignRight = 2,
    kAlignJustify = 3,
};

enum VertAlign : int {
    kAlignTop = 0,
    kAlignMiddle = 1,
    kAlignBottom = 2,
    kAlignBaseline = 3,
};

enum LinkType : int {
    kLinkNone = 0,  // outside links
    kLinkHref = 1,  // opens its target with the desktop's handler
    kLinkMsg = 2,   // sends its target to the parent window
};

enum TextTransform : int {
    kTransformNone = 0,
    kTransformUpper = 1,
    kTransformLower = 2,
    kTransformCapitalize = 3,
};

// The background effect a name stands for ("hgradient", "transparent", ...); false for any
// other text.
bool ReadEffectName(std::string_view sName, int* pnEffect);
// The name of an effect, or nullptr for a number that names none.
const char* EffectName(int nEffect);

// The colour a fixed colour name ("red", "aliceblue") or a system colour name ("buttonface",
// as the system colours are now) stands for, as 0x00BBGGRR; false for any other name.
bool ReadColourName(std::string_view sName, COLORREF* pcr);
// Calls fn(name, colour) for every colour name, fixed names first, in table order.
void ForEachColourName(const std::function<void(const char*, COLORREF)>& fn);
// A colour written as a number: "#rrggbb", or a number in 0x00BBGGRR order (decimal, 0x hex or
// 0 octal); false for text of another form or a "#" not followed by six characters.
bool ReadColourNumber(std::string_view sText, COLORREF* pcr);
// Colour text as markup writes it: a number as ReadColourNumber reads it, or a colour name;
// false when the text is none of them. A renderer's own names (SetNamedColor) are not known.
bool ReadColourText(std::string_view sText, COLORREF* pcr);

OMBREX_WIN32_END
