// Style properties: the declaration reader that applies a property string to a style record,
// and the keyword readers that tags and table attributes call directly.
#include <algorithm>
#include <string>

#include "renderer/layout_math.h"
#include "renderer/markup_renderer.h"
#include "renderer/number_text.h"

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
constexpr Keyword kHorzAligns[] = {{"left", 0}, {"center", 1}, {"right", 2}};
constexpr Keyword kVertAligns[] = {
    {"baseline", 3}, {"middle", 1}, {"vcenter", 1}, {"top", 0}, {"bottom", 2}};
constexpr Keyword kTextTransforms[] = {
    {"none", 0}, {"uppercase", 1}, {"lowercase", 2}, {"capitalize", 3}};
constexpr Keyword kBorderStyles[] = {
    {"none", 0}, {"solid", 1}, {"dotted", 3}, {"dashed", 2}, {"double", 6}};

void LowerAscii(std::string& s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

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
    if (sValue == "thin")
        return ombrex::markup::MulDivSaturated(75, nDefault, 100, kMaxMarkupNumber);
    if (sValue == "thick")
        return ombrex::markup::MulDivSaturated(125, nDefault, 100, kMaxMarkupNumber);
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

void CMarkupRenderer::ParseProperties(const std::string& sProperties, StyleState* pStyle) {
    if (pStyle == nullptr || sProperties.empty()) return;
    // Values are lower-cased too: colour names, faces and units then match in any case.
    std::string s = sProperties;
    LowerAscii(s);

    StyleState& st = *pStyle;
    const int n = static_cast<int>(s.size());
    int p = 0;
    while (p < n) {
        if (!SkipToWord(s, &p, FALSE)) break;
        const int nStart = p;
        if (!FindAnyOf(s, &p, " :")) break;
        const std::string sName =
            s.substr(static_cast<size_t>(nStart), static_cast<size_t>(p - nStart));
        const std::string sValue = GetDeclarationValue(s, &p, ':', ";");

        if (sName == "font-size") {
            st.nSizeFont = GetSize(sValue, st.nSizeFont, TRUE);
        } else if (sName == "font-family") {
            if (!sValue.empty()) st.sFaceFont = sValue;
        } else if (sName == "font-style") {
            st.bItalicFont = GetFontStyle(sValue, st.bItalicFont);
        } else if (sName == "font-weight") {
            st.nWeightFont = GetFontWeight(sValue, st.nWeightFont);
        } else if (sName == "text-align") {
            st.nHorzAlign = GetHorzAlign(sValue, st.nHorzAlign);
        } else if (sName == "text-transform") {
            st.nTextTransform = GetTextTransform(sValue, st.nTextTransform);
        } else if (sName == "color") {
            st.crText = bEnabled ? StringToColor(sValue, st.crText) : GetNamedColor("", 0);
        } else if (sName == "background-color") {
            if (sValue.empty() || sValue == "transparent" || !bEnabled) {
                // While disabled no background is painted at all.
                st.nBkMode = TRANSPARENT;
            } else {
                st.nBkMode = OPAQUE;
                st.crBkgnd = StringToColor(sValue, st.crBkgnd);
            }
        } else if (sName == "text-decoration") {
            ParseTextDecoration(sValue, pStyle);
        } else if (sName == "vertical-align") {
            st.nVertAlign = GetVertAlign(sValue, st.nVertAlign);
        } else if (sName == "border-color") {
            const COLORREF cr =
                bEnabled ? StringToColor(sValue, st.crBorderLight) : GetNamedColor("", 0);
            st.crBorderLight = cr;
            st.crBorderDark = cr;
        } else if (sName == "border-width" || sName == "size") {
            st.nBorderWidth = GetBorderWidth(sValue, st.nBorderWidth);
            if (st.nBorderWidth == 0)
                st.nBorderStyle = 0;
            else if (st.nBorderStyle == 0)
                st.nBorderStyle = 1;
        } else if (sName == "border-style") {
            st.nBorderStyle = GetBorderStyle(sValue, st.nBorderStyle);
            if (st.nBorderStyle != 0 && st.nBorderWidth == 0) st.nBorderWidth = 1;
        } else if (sName == "margin") {
            st.nCellPadding = GetLength(sValue, st.nCellPadding);
        } else if (sName == "padding") {
            st.nCellSpacing = GetLength(sValue, st.nCellSpacing);
        }
    }
}
