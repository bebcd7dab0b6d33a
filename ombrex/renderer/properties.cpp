// SPDX-License-Identifier: MIT
// Style properties: the declaration reader that applies a property string to a style record,
// and the keyword readers that tags and table attributes call directly.
#include <algorithm>
#include <string>

#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/number_text.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

struct Keyword {
    const char* szWord;
    int nValue;
};

// The first keyword of each list also stands for the empty value.
template <size_t N>
int ReadKeyword(const std::string& sValue, const Keyword (&keywords)[N], int nDefault) {
    if (sValue.empty()) return keywords[0].nValue;
    for (const Keyword& k : keywords) {
        if (sValue == k.szWord) return k.nValue;
    }
    return nDefault;
}

constexpr Keyword kFontStyles[] = {{"normal", 0}, {"italic", 1}, {"oblique", 1}};
constexpr Keyword kFontWeights[] = {
    {"normal", 400}, {"bold", 700}, {"bolder", 900}, {"lighter", 100}};
constexpr Keyword kHorzAligns[] = {
    {"left", kAlignLeft}, {"center", kAlignCenter}, {"right", kAlignRight}};
constexpr Keyword kVertAligns[] = {{"baseline", kAlignBaseline},
                                   {"middle", kAlignMiddle},
                                   {"vcenter", kAlignMiddle},
                                   {"top", kAlignTop},
                                   {"bottom", kAlignBottom}};
constexpr Keyword kTextTransforms[] = {{"none", kTransformNone},
                                       {"uppercase", kTransformUpper},
                                       {"lowercase", kTransformLower},
                                       {"capitalize", kTransformCapitalize}};
constexpr Keyword kBorderStyles[] = {{"none", kBorderNone},
                                     {"solid", kBorderSolid},
                                     {"dotted", kBorderDotted},
                                     {"dashed", kBorderDashed},
                                     {"double", kBorderDouble}};

// The properties a style record takes, by their index in a declaration.
enum Property {
    kFontSize,
    kFontFamily,
    kFontStyle,
    kFontWeight,
    kTextAlign,
    kTextTransform,
    kColor,
    kBackgroundColor,
    kTextDecoration,
    kVerticalAlign,
    kBorderColor,
    kBorderWidth,
    kBorderStyle,
    kMargin,
    kPadding,
};

struct PropertyName {
    const char* szName;
    Property nProperty;
};

// "size" is a second name for "border-width" (a rule's thickness).
constexpr PropertyName kPropertyNames[] = {
    {"font-size", kFontSize},
    {"font-family", kFontFamily},
    {"font-style", kFontStyle},
    {"font-weight", kFontWeight},
    {"text-align", kTextAlign},
    {"text-transform", kTextTransform},
    {"color", kColor},
    {"background-color", kBackgroundColor},
    {"text-decoration", kTextDecoration},
    {"vertical-align", kVerticalAlign},
    {"border-color", kBorderColor},
    {"border-width", kBorderWidth},
    {"size", kBorderWidth},
    {"border-style", kBorderStyle},
    {"margin", kMargin},
    {"padding", kPadding},
};

}  // namespace

int CMarkupRenderer::GetFontStyle(const std::string& sValue, int bDefault) {
    return ReadKeyword(sValue, kFontStyles, bDefault);
}

int CMarkupRenderer::GetFontWeight(const std::string& sValue, [[maybe_unused]] int nDefault) {
    // Every text gives a weight: one that is no keyword reads as its leading number, a word as 0.
    if (sValue.empty()) return kFontWeights[0].nValue;
    for (const Keyword& k : kFontWeights) {
        if (sValue == k.szWord) return k.nValue;
    }
    return ombrex::layout::Clamp(ombrex::markup::ReadDecimal(sValue));
}

int CMarkupRenderer::GetHorzAlign(const std::string& sValue, int nDefault) {
    return ReadKeyword(sValue, kHorzAligns, nDefault);
}

int CMarkupRenderer::GetVertAlign(const std::string& sValue, int nDefault) {
    return ReadKeyword(sValue, kVertAligns, nDefault);
}

int CMarkupRenderer::GetTextTransform(const std::string& sValue, int nDefault) {
    return ReadKeyword(sValue, kTextTransforms, nDefault);
}

int CMarkupRenderer::GetBorderStyle(const std::string& sValue, int nDefault) {
    return ReadKeyword(sValue, kBorderStyles, nDefault);
}

int CMarkupRenderer::GetBorderWidth(const std::string& sValue, int nDefault) {
    // The keywords scale the present width.
    if (sValue == "thin") return ombrex::layout::MulDiv(75, nDefault, 100);
    if (sValue == "thick") return ombrex::layout::MulDiv(125, nDefault, 100);
    if (sValue == "medium") return nDefault;
    return GetLength(sValue, nDefault);
}

int CMarkupRenderer::GetLength(const std::string& sValue, int nDefault) {
    // Spacing, padding and border widths below zero would make a box smaller than its
    // content, down to a negative size: they count as 0.
    return std::max(0, GetSize(sValue, nDefault, FALSE));
}

void CMarkupRenderer::ParseTextDecoration(const std::string& sValue, StyleState* pStyle) {
    const std::string sList = sValue.empty() ? std::string("none") : sValue;
    const int n = static_cast<int>(sList.size());
    int p = 0;
    while (p < n && SkipToWord(sList, &p, FALSE)) {
        const int nStart = p;
        FindAnyOf(sList, &p, " ,");
        const std::string sWord =
            sList.substr(static_cast<size_t>(nStart), static_cast<size_t>(p - nStart));
        // A flag that no word names keeps its value.
        if (sWord == "none") {
            pStyle->bUnderlineFont = 0;
            pStyle->bStrikeFont = 0;
            pStyle->bOverlineFont = 0;
        } else if (sWord == "underline") {
            pStyle->bUnderlineFont = 1;
        } else if (sWord == "line-through") {
            pStyle->bStrikeFont = 1;
        } else if (sWord == "overline") {
            pStyle->bOverlineFont = 1;
        }
    }
}

namespace {

int DecorationBits(const StyleState& s) {
    return (s.bUnderlineFont ? 1 : 0) | (s.bStrikeFont ? 2 : 0) | (s.bOverlineFont ? 4 : 0);
}

}  // namespace

CMarkupRenderer::StyleRule CMarkupRenderer::ParseDeclarations(const std::string& sProperties) {
    StyleRule rule;
    // Values are lower-cased too: colour names, faces and units then match in any case.
    const std::string s = LowerAscii(sProperties);
    const int n = static_cast<int>(s.size());
    std::string sName, sValue;
    for (int p = 0;
         p < n && rule.size() < kMaxRuleDeclarations && GetNextDeclaration(s, &p, sName, sValue);) {
        for (const PropertyName& k : kPropertyNames) {
            if (sName == k.szName) {
                StyleDeclaration d{k.nProperty, std::move(sValue)};
                if (k.nProperty == kTextDecoration) {
                    // Every word sets or clears a flag whatever the others hold, so the list
                    // applied to all-clear and to all-set flags tells what it does to each.
                    StyleState off, on;
                    on.bUnderlineFont = on.bStrikeFont = on.bOverlineFont = 1;
                    ParseTextDecoration(d.sValue, &off);
                    ParseTextDecoration(d.sValue, &on);
                    const int nOff = DecorationBits(off), nOn = DecorationBits(on);
                    d.nKeep = nOff ^ nOn;
                    d.nSet = nOff & ~d.nKeep;
                }
                rule.push_back(std::move(d));
                break;
            }
        }
    }
    return rule;
}

void CMarkupRenderer::ParseProperties(const std::string& sProperties, StyleState* pStyle) {
    if (pStyle == nullptr || sProperties.empty()) return;
    ApplyDeclarations(ParseDeclarations(sProperties), pStyle);
}

COLORREF CMarkupRenderer::DeclaredColor(const StyleDeclaration& d, COLORREF crDefault) const {
    if (d.nColorsSeen != nColorTableVersion + 1) {
        // A text that is a colour gives it whatever the default; one that is not gives the
        // default back.
        const COLORREF a = StringToColor(d.sValue, 0), b = StringToColor(d.sValue, 0xFFFFFFFF);
        d.bColorValid = a == b;
        d.crColor = a;
        d.nColorsSeen = nColorTableVersion + 1;
    }
    return d.bColorValid ? d.crColor : crDefault;
}

void CMarkupRenderer::ApplyDeclarations(const StyleRule& rule, StyleState* pStyle) {
    if (pStyle == nullptr) return;
    StyleState& st = *pStyle;
    for (const StyleDeclaration& d : rule) {
        const std::string& sValue = d.sValue;
        switch (d.nProperty) {
            case kFontSize:
                st.nSizeFont = GetSize(sValue, FontSizeBase(st.nSizeFont), TRUE);
                break;
            case kFontFamily:
                if (!sValue.empty()) st.sFaceFont = d.sValue;
                break;
            case kFontStyle:
                st.bItalicFont = GetFontStyle(sValue, st.bItalicFont);
                break;
            case kFontWeight:
                st.nWeightFont = GetFontWeight(sValue, st.nWeightFont);
                break;
            case kTextAlign:
                st.nHorzAlign = GetHorzAlign(sValue, st.nHorzAlign);
                break;
            case kTextTransform:
                st.nTextTransform = GetTextTransform(sValue, st.nTextTransform);
                break;
            case kColor:
                st.crText = bEnabled ? DeclaredColor(d, st.crText) : GetNamedColor("", 0);
                break;
            case kBackgroundColor:
                if (sValue.empty() || sValue == "transparent" || !bEnabled) {
                    // While disabled no background is painted at all.
                    st.nBkMode = TRANSPARENT;
                } else {
                    st.nBkMode = OPAQUE;
                    st.crBkgnd = DeclaredColor(d, st.crBkgnd);
                }
                break;
            case kTextDecoration: {
                const int nBits = (DecorationBits(st) & d.nKeep) | d.nSet;
                st.bUnderlineFont = (nBits & 1) != 0;
                st.bStrikeFont = (nBits & 2) != 0;
                st.bOverlineFont = (nBits & 4) != 0;
                break;
            }
            case kVerticalAlign:
                st.nVertAlign = GetVertAlign(sValue, st.nVertAlign);
                break;
            case kBorderColor: {
                const COLORREF cr =
                    bEnabled ? DeclaredColor(d, st.crBorderLight) : GetNamedColor("", 0);
                st.crBorderLight = cr;
                st.crBorderDark = cr;
                break;
            }
            case kBorderWidth:
                st.nBorderWidth = GetBorderWidth(sValue, st.nBorderWidth);
                if (st.nBorderWidth == 0)
                    st.nBorderStyle = kBorderNone;
                else if (st.nBorderStyle == kBorderNone)
                    st.nBorderStyle = kBorderSolid;
                break;
            case kBorderStyle:
                st.nBorderStyle = GetBorderStyle(sValue, st.nBorderStyle);
                if (st.nBorderStyle != kBorderNone && st.nBorderWidth == 0) st.nBorderWidth = 1;
                break;
            case kMargin:
                st.nCellPadding = GetLength(sValue, st.nCellPadding);
                break;
            case kPadding:
                st.nCellSpacing = GetLength(sValue, st.nCellSpacing);
                break;
            default:
                break;
        }
    }
}

}  // namespace ombrex::win32
