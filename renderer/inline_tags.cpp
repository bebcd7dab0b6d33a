// Actions of the style, link and layout tags: what an opening style tag changes in the current
// record, and what rules, breaks, tabs and strings place on the line.
#include <algorithm>

#include "painter/effect_painter.h"
#include "platform/resources/resources.h"
#include "renderer/layout_math.h"
#include "renderer/markup_renderer.h"

namespace layout = ombrex::layout;

void CMarkupRenderer::ApplyStyleTag(int nId, const std::string& sName, const std::string& sProps) {
    StyleState& s = styleCurrent;
    switch (nId) {
        case 1:
            s.nWeightFont = static_cast<int>(std::min<long long>(2LL * s.nWeightFont, 900));
            break;
        case 2:
            s.bItalicFont = !s.bItalicFont;
            break;
        case 3:
            s.bUnderlineFont = !s.bUnderlineFont;
            break;
        case 4:
            s.bStrikeFont = !s.bStrikeFont;
            break;
        case 5:
            ApplyFontTag(sProps);
            break;
        case 9:
        case 10:
        case 11:
        case 12:
            s.nHorzAlign = nId - 9;
            break;
        case 13:
            s.nVertAlign = 3;
            break;
        case 14:
            s.nVertAlign = 0;
            break;
        case 15:
            s.nVertAlign = 1;
            break;
        case 16:
            s.nVertAlign = 2;
            break;
        case 21:
            ApplyStyle(sName, &s);
            break;
        case 22: {
            std::string sProp;
            for (int p = 0; p < static_cast<int>(sProps.size());) {
                const std::string sValue = GetNextProperty(sProps, &p, sProp);
                if (sProp == "class") ApplyStyle("." + sValue, &s);
            }
            break;
        }
        case 23:
            ApplyLinkTag(sProps);
            break;
        default:
            break;
    }
}

void CMarkupRenderer::ApplyFontTag(const std::string& sProps) {
    StyleState& s = styleCurrent;
    std::string sProp;
    for (int p = 0; p < static_cast<int>(sProps.size());) {
        const std::string sValue = GetNextProperty(sProps, &p, sProp);
        if (sProp == "face") {
            if (!sValue.empty()) s.sFaceFont = sValue;
        } else if (sProp == "size") {
            s.nSizeFont = layout::Clamp(GetSize(sValue, s.nSizeFont, TRUE));
        } else if (sProp == "color") {
            s.crText = bEnabled ? StringToColor(sValue, s.crText) : crDisabled;
        } else if (sProp == "style") {
            // A switch that starts on: "-" turns it off, "+" on; each flag letter turns it
            // back on after use.
            bool bOn = true;
            for (char c : sValue) {
                switch (c) {
                    case '-':
                        bOn = false;
                        continue;
                    case '+':
                        bOn = true;
                        continue;
                    case 'b':
                        s.nWeightFont = bOn ? 700 : 400;
                        break;
                    case 'i':
                        s.bItalicFont = bOn;
                        break;
                    case 'u':
                        s.bUnderlineFont = bOn;
                        break;
                    case 's':
                        s.bStrikeFont = bOn;
                        break;
                    case 'o':
                        s.bOverlineFont = bOn;
                        break;
                    default:
                        continue;
                }
                bOn = true;
            }
        } else if (sProp == "weight") {
            s.nWeightFont = GetFontWeight(sValue, s.nWeightFont);
        } else if (sProp == "bkgnd") {
            if (sValue.empty() || sValue == "transparent" || !bEnabled) {
                s.nBkMode = TRANSPARENT;
                if (!bEnabled && !sValue.empty() && sValue != "transparent") s.crBkgnd = crDisabled;
            } else {
                s.nBkMode = OPAQUE;
                s.crBkgnd = StringToColor(sValue, s.crBkgnd);
            }
        }
    }
}

void CMarkupRenderer::ApplyLinkTag(const std::string& sProps) {
    StyleState& s = styleCurrent;
    s.nLinkType = 2;
    s.sLinkTarget.clear();
    std::string sProp;
    for (int p = 0; p < static_cast<int>(sProps.size());) {
        const std::string sValue = GetNextProperty(sProps, &p, sProp);
        if (sProp == "href") {
            s.nLinkType = 1;
            s.sLinkTarget = sValue;
        } else if (sProp == "msg") {
            s.nLinkType = 2;
            s.sLinkTarget = sValue;
        }
    }
    nLinkCounter = layout::Add(nLinkCounter, 1);
    ApplyStyle(nLinkCounter == nHoverLink ? "a:hover" : "a:link", &s);
}

void CMarkupRenderer::RenderRule(const std::string& sProps, InlinePass& pass) {
    StyleState work = styleCurrent;
    work.nBorderWidth = 1;
    ApplyStyle("hr", &work);

    int nWidth = 100;
    bool bPercent = true;
    std::string sProp;
    for (int p = 0; p < static_cast<int>(sProps.size());) {
        const std::string sValue = GetNextProperty(sProps, &p, sProp);
        if (sProp == "width") {
            nWidth = GetSize(sValue, 100, FALSE);
            bPercent = !sValue.empty() && sValue.back() == '%';
        } else if (sProp == "size") {
            work.nBorderWidth = GetSize(sValue, work.nBorderWidth, FALSE);
        } else if (sProp == "color") {
            work.crText = bEnabled ? StringToColor(sValue, work.crText) : crDisabled;
        }
    }
    // A negative width would move the pen backwards over what is already on the line.
    nWidth = std::clamp(nWidth, 0, kMaxMarkupNumber);
    work.nBorderWidth = layout::Clamp(work.nBorderWidth);

    int nPlaced = nWidth;
    if (bPercent) {
        if (bMeasuring) {
            infoLine.nPercent = layout::Add(infoLine.nPercent, nWidth);
            nPlaced = 1;
        } else {
            nPlaced = layout::MulDiv(rcInline.right - rcInline.left, nWidth, 100);
        }
    }

    if (bMeasuring) {
        infoLine.nHeight = std::max(infoLine.nHeight, layout::Add(work.nBorderWidth, 8));
        infoLine.nHorzAlign = styleCurrent.nHorzAlign;
    } else if (work.nBorderWidth > 0) {
        const int m = layout::Add(pass.pt.y, infoLine.nHeight / 2);
        pPainter->DrawLine(hDC, pass.pt.x, m, layout::Add(pass.pt.x, nPlaced), m, work.crText, 1,
                           work.nBorderWidth);
    }
    pass.pt.x = layout::Add(pass.pt.x, nPlaced);
}

// The count of "br=3" and "t=2": the first byte (the "=") is dropped and the rest read as a
// size, so "br 3" loses its space and gives 1.
int CMarkupRenderer::ReadCount(const std::string& sProps) {
    if (sProps.empty()) return 1;
    return std::clamp(GetSize(sProps.substr(1), 1, FALSE), -kMaxMarkupNumber, kMaxMarkupNumber);
}

void CMarkupRenderer::RenderBreak(const std::string& sProps, InlinePass& pass) {
    infoLine.bJustify = 0;
    NewLine(pass.pt, ReadCount(sProps), &pass.nWidest);
    TakeLineState(pass);
}

void CMarkupRenderer::RenderTab(const std::string& sProps, InlinePass& pass) {
    // A negative count would move the pen back before the line's start.
    const int nCount = std::max(ReadCount(sProps), 0);
    int x = pass.pt.x;
    AdvanceTab(&x, nCount);
    pass.pt.x = x;
}

void CMarkupRenderer::RenderString(const std::string& sProps, InlinePass& pass) {
    int nNumber = 0;
    std::string sProp;
    for (int p = 0; p < static_cast<int>(sProps.size());) {
        const std::string sValue = GetNextProperty(sProps, &p, sProp);
        if (sProp == "idres")
            nNumber = GetSize(sValue, nNumber, FALSE);
        else if (sProp == "iddll")
            nNumber = GetSize(sValue, 0, FALSE);
    }
    if (nNumber == 0) return;
    const std::optional<std::string> sLoaded =
        ombrex::LoadResourceString(AfxGetResourceHandle(), static_cast<UINT>(nNumber));
    if (!sLoaded || sLoaded->empty()) return;

    // Strings of the string table are code page 1252.
    const bool bUtf8 = nTextCodePage == CP_UTF8;
    const std::string s = bUtf8 ? ombrex::Cp1252ToUtf8(*sLoaded) : *sLoaded;
    SIZE sz{};
    if (bUtf8)
        GetTextExtentPointUtf8(hDC, s.data(), static_cast<int>(s.size()), &sz);
    else
        GetTextExtentPoint32(hDC, s.data(), static_cast<int>(s.size()), &sz);
    if (bMeasuring) infoLine.nHorzAlign = styleCurrent.nHorzAlign;
    const int y = AlignTextY(pass.pt.y, sz.cy);
    if (!bMeasuring) {
        AddLinkArea(pass.pt.x, y, layout::Add(pass.pt.x, sz.cx), layout::Add(y, sz.cy));
        if (bUtf8)
            TextOutUtf8(hDC, pass.pt.x, y, s.data(), static_cast<int>(s.size()));
        else
            TextOut(hDC, pass.pt.x, y, s.data(), static_cast<int>(s.size()));
    }
    pass.pt.x = layout::Add(pass.pt.x, sz.cx);
}
