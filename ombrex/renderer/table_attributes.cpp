// SPDX-License-Identifier: MIT
// Attributes of table, row and cell tags, and the names of background effects.
#include <algorithm>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

struct EffectName {
    const char* szName;
    int nEffect;
};

constexpr EffectName kEffectNames[] = {
    {"transparent", -1}, {"solid", 0},      {"hgradient", 1},  {"vgradient", 2}, {"hcgradient", 3},
    {"vcgradient", 4},   {"3hgradient", 5}, {"3vgradient", 6}, {"noise", 7},     {"diagshade", 8},
    {"hshade", 9},       {"vshade", 10},    {"hbump", 11},     {"vbump", 12},    {"softbump", 13},
    {"hardbump", 14},    {"metal", 15},
};

}  // namespace

int CMarkupRenderer::GetBkEffect(const std::string& sValue, int nDefault) {
    if (sValue.empty()) return nDefault;
    for (const EffectName& e : kEffectNames) {
        if (sValue == e.szName) return e.nEffect;
    }
    // A number written out selects that effect; any other word reads as 0.
    return GetSize(sValue, nDefault, FALSE);
}

void CMarkupRenderer::ReadTableAttributes(const std::string& sProps, StyleState* pStyle,
                                          BOOL bTable, int* pnColSpan, int* pnRowSpan) {
    StyleState& st = *pStyle;
    int nColSpan = 1, nRowSpan = 1;
    std::string sName;
    for (int p = 0; p < static_cast<int>(sProps.size());) {
        const int nBefore = p;
        const std::string sValue = GetNextProperty(sProps, &p, sName);
        if (sName.empty() || p <= nBefore) break;

        if (sName == "cellpadding") {
            if (bTable) st.nCellPadding = GetLength(sValue, st.nCellPadding);
        } else if (sName == "cellspacing") {
            if (bTable) st.nCellSpacing = GetLength(sValue, st.nCellSpacing);
        } else if (sName == "background") {
            if (bTable) st.sBkImage = sValue;
        } else if (sName == "rowspan") {
            nRowSpan = GetSize(sValue, nRowSpan, FALSE);
        } else if (sName == "colspan") {
            nColSpan = GetSize(sValue, nColSpan, FALSE);
        } else if (sName == "border") {
            st.nBorderWidth = GetLength(sValue, st.nBorderWidth);
            if (st.nBorderWidth == 0) {
                st.nBorderStyle = 0;
            } else if (st.nBorderStyle == 0) {
                st.nBorderStyle = 1;
            }
        } else if (sName == "borderstyle") {
            st.nBorderStyle = GetBorderStyle(sValue, st.nBorderStyle);
            if (st.nBorderStyle != 0 && st.nBorderWidth == 0) st.nBorderWidth = 1;
        } else if (sName == "bordercolor") {
            st.crBorderLight = bEnabled ? StringToColor(sValue, st.crBorderLight) : crDisabled;
            st.crBorderDark = st.crBorderLight;
        } else if (sName == "bordercolorlight") {
            st.crBorderLight = bEnabled ? StringToColor(sValue, st.crBorderLight) : crDisabled;
        } else if (sName == "bordercolordark") {
            st.crBorderDark = bEnabled ? StringToColor(sValue, st.crBorderDark) : crDisabled;
        } else if (sName == "bgcolor") {
            if (bEnabled) {
                st.crBkgnd = StringToColor(sValue, st.crBkgnd);
                if (st.nBkEffect < 0) st.nBkEffect = 0;
            }
        } else if (sName == "bgmidcolor") {
            if (bEnabled) st.crBkgndMid = StringToColor(sValue, st.crBkgndMid);
        } else if (sName == "bgendcolor") {
            if (bEnabled) st.crBkgndEnd = StringToColor(sValue, st.crBkgndEnd);
        } else if (sName == "bgeffect") {
            if (bEnabled) st.nBkEffect = GetBkEffect(sValue, st.nBkEffect);
        } else if (sName == "align") {
            st.nHorzAlign = GetHorzAlign(sValue, st.nHorzAlign);
        } else if (sName == "valign") {
            st.nVertAlign = GetVertAlign(sValue, st.nVertAlign);
        } else if (sName == "width") {
            st.nWidth = GetSize(sValue, st.nWidth, FALSE);
        } else if (sName == "height") {
            st.nHeight = GetSize(sValue, st.nHeight, FALSE);
        }
    }

    // Borders are normalised even when the tag had no attributes: dashed, dotted and double
    // borders are one unit wide, and rows and cells have one-unit borders at most.
    if (st.nBorderStyle == 0 || st.nBorderWidth == 0) {
        st.nBorderStyle = 0;
        st.nBorderWidth = 0;
    } else if (st.nBorderStyle != 1) {
        st.nBorderWidth = 1;
    }
    if (!bTable && st.nBorderWidth != 0) st.nBorderWidth = 1;

    // A span of zero or less would stall or reverse the walk over the grid's slots, and one
    // wider than the grid's limit can never fit: both are brought inside [1, limit].
    if (pnColSpan) *pnColSpan = std::clamp(nColSpan, 1, kMaxTableColumns);
    if (pnRowSpan) *pnRowSpan = std::clamp(nRowSpan, 1, kMaxTableRows);
}

}  // namespace ombrex::win32
