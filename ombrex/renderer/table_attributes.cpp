// SPDX-License-Identifier: MIT
// Attributes of table, row and cell tags.
#include <algorithm>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

int CMarkupRenderer::GetBkEffect(const std::string& sValue, int nDefault) {
    if (sValue.empty()) return nDefault;
    int nEffect = 0;
    if (ReadEffectName(sValue, &nEffect)) return nEffect;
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
                st.nBorderStyle = kBorderNone;
            } else if (st.nBorderStyle == kBorderNone) {
                st.nBorderStyle = kBorderSolid;
            }
        } else if (sName == "borderstyle") {
            st.nBorderStyle = GetBorderStyle(sValue, st.nBorderStyle);
            if (st.nBorderStyle != kBorderNone && st.nBorderWidth == 0) st.nBorderWidth = 1;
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
                if (st.nBkEffect < kEffectSolid) st.nBkEffect = kEffectSolid;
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
    if (st.nBorderStyle == kBorderNone || st.nBorderWidth == 0) {
        st.nBorderStyle = kBorderNone;
        st.nBorderWidth = 0;
    } else if (st.nBorderStyle != kBorderSolid) {
        st.nBorderWidth = 1;
    }
    if (!bTable && st.nBorderWidth != 0) st.nBorderWidth = 1;

    // A span of zero or less would stall or reverse the walk over the grid's slots, and one
    // wider than the grid's limit can never fit: both are brought inside [1, limit].
    if (pnColSpan) *pnColSpan = std::clamp(nColSpan, 1, kMaxTableColumns);
    if (pnRowSpan) *pnRowSpan = std::clamp(nRowSpan, 1, kMaxTableRows);
}

}  // namespace ombrex::win32
