// SPDX-License-Identifier: MIT
// Actions of the style, link and layout tags: what an opening style tag changes in the current
// record, and what rules, breaks, tabs and strings place on the line.
#include <algorithm>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace layout = ombrex::layout;

void CMarkupRenderer::ApplyStyleTag(int nId, const std::string& sName, const std::string& sProps) {
    StyleState& s = styleCurrent;
    switch (nId) {
        case kTagBold:
            s.nWeightFont = static_cast<int>(std::min<long long>(2LL * s.nWeightFont, 900));
            break;
        case kTagItalic:
            s.bItalicFont = !s.bItalicFont;
            break;
        case kTagUnderline:
            s.bUnderlineFont = !s.bUnderlineFont;
            break;
        case kTagStrikeOut:
            s.bStrikeFont = !s.bStrikeFont;
            break;
        case kTagFont:
            ApplyFontTag(sProps);
            break;
        case kTagLeft:
        case kTagCenter:
        case kTagRight:
        case kTagJustify:
            s.nHorzAlign = kAlignLeft + (nId - kTagLeft);
            break;
        case kTagBaseline:
            s.nVertAlign = kAlignBaseline;
            break;
        case kTagTop:
            s.nVertAlign = kAlignTop;
            break;
        case kTagVCenter:
            s.nVertAlign = kAlignMiddle;
            break;
        case kTagBottom:
            s.nVertAlign = kAlignBottom;
            break;
        case kTagSelector:
            if (sName == "body")
                ApplyBodyStyle(&s);
            else
                ApplyStyle(sName, &s);
            break;
        case kTagSpan: {
            std::string sProp;
            for (int p = 0; p < static_cast<int>(sProps.size());) {
                const std::string sValue = GetNextProperty(sProps, &p, sProp);
                if (sProp == "class") ApplyStyle("." + sValue, &s);
            }
            break;
        }
        case kTagLink:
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
    s.nLinkType = kLinkMsg;
    std::string sTarget;
    std::string sProp;
    for (int p = 0; p < static_cast<int>(sProps.size());) {
        std::string sValue = GetNextProperty(sProps, &p, sProp);
        if (sProp == "href") {
            s.nLinkType = kLinkHref;
            sTarget = std::move(sValue);
        } else if (sProp == "msg") {
            s.nLinkType = kLinkMsg;
            sTarget = std::move(sValue);
        }
    }
    nLinkCounter = layout::Add(nLinkCounter, 1);
    s.sLinkTarget = LinkTarget(nLinkCounter, std::move(sTarget));
    ApplyStyle(nLinkCounter == nHoverLink ? "a:hover" : "a:link", &s);
}

CSharedText CMarkupRenderer::LinkTarget(int nIndex, std::string&& sTarget) {
    const size_t n = arrLinkTargets.size();
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < n && arrLinkTargets[nIndex] == sTarget)
        return arrLinkTargets[nIndex];
    CSharedText target(std::move(sTarget));
    // Past the first links of a label (markup of nothing but links) they are made anew.
    constexpr size_t kMaxKeptTargets = 1 << 16;
    if (bMeasuring && nIndex >= 0 && static_cast<size_t>(nIndex) == n && n < kMaxKeptTargets)
        arrLinkTargets.push_back(target);
    return target;
}

void CMarkupRenderer::RenderRule(const std::string& sProps, InlinePass& pass) {
    StyleState rule = styleCurrent;
    rule.nBorderWidth = 1;
    ApplyStyle("hr", &rule);

    int nWidth = 100;
    bool bPercent = true;
    std::string sProp;
    for (int p = 0; p < static_cast<int>(sProps.size());) {
        const std::string sValue = GetNextProperty(sProps, &p, sProp);
        if (sProp == "width") {
            nWidth = GetSize(sValue, 100, FALSE);
            bPercent = !sValue.empty() && sValue.back() == '%';
        } else if (sProp == "size") {
            rule.nBorderWidth = GetSize(sValue, rule.nBorderWidth, FALSE);
        } else if (sProp == "color") {
            rule.crText = bEnabled ? StringToColor(sValue, rule.crText) : crDisabled;
        }
    }
    // A negative width would move the pen backwards over what is already on the line.
    nWidth = std::clamp(nWidth, 0, kMaxMarkupNumber);
    rule.nBorderWidth = layout::Clamp(rule.nBorderWidth);

    // A percentage rule takes 1 unit while measuring and its share of the line when drawn.
    const int nNatural = bPercent ? 1 : nWidth;
    int nPlaced = nNatural;
    if (bPercent && bMeasuring) infoLine.nPercent = layout::Add(infoLine.nPercent, nWidth);
    int nShare = 0;
    if (bPercent && !bMeasuring) {
        // Its share of the rectangle, as the line's alignment counted it, but no more than the
        // line leaves it: what follows it on the line keeps its measured room.
        const int nAvail = rcInline.right - rcInline.left;
        nShare = layout::MulDiv(nAvail, nWidth, 100);
        // What follows the rule on the line: the measured width of the line past it (the
        // rules after it fit themselves into what is left).
        const bool bRecorded = nLine >= 0 && nLine < static_cast<int>(arrLines.size());
        const long long nAfter =
            bRecorded ? static_cast<long long>(arrLines[nLine].nWidth) - pass.nLineX - nNatural : 0;
        const long long nRoom =
            static_cast<long long>(rcInline.left) + nAvail - pass.pt.x - std::max(0LL, nAfter);
        nPlaced = static_cast<int>(std::clamp<long long>(nShare, 0, std::max<long long>(0, nRoom)));
    }

    if (bMeasuring) {
        infoLine.nHeight = std::max(infoLine.nHeight, layout::Add(rule.nBorderWidth, 8));
        infoLine.nHorzAlign = styleCurrent.nHorzAlign;
    } else if (rule.nBorderWidth > 0) {
        const int m = layout::Add(pass.pt.y, infoLine.nHeight / 2);
        const int x = DrawX(pass, nNatural);
        const int x2 = layout::Add(x, nPlaced);
        pPainter->DrawLine(hDC, x, m, x2, m, rule.crText, 1, rule.nBorderWidth);
        const int nTop = layout::Add(m, -static_cast<long long>(rule.nBorderWidth / 2));
        AddInk(x, nTop, x2, layout::Add(nTop, rule.nBorderWidth));
    }
    Advance(pass, nNatural, nPlaced);
    pass.nRemainWidth = layout::Add(pass.nRemainWidth, -static_cast<long long>(nShare));
}

// The count of "br=3" and "t=2": the first byte (the "=") is dropped and the rest read as a
// size, so "br 3" loses its space and gives 1.
int CMarkupRenderer::ReadCount(const std::string& sProps) {
    if (sProps.empty()) return 1;
    return std::clamp(GetSize(sProps.substr(1), 1, FALSE), -kMaxMarkupNumber, kMaxMarkupNumber);
}

void CMarkupRenderer::RenderBreak(const std::string& sProps, InlinePass& pass) {
    EndLine(pass, ReadCount(sProps), FALSE);
    pass.bParagraphStart = true;
}

void CMarkupRenderer::RenderTab(const std::string& sProps, InlinePass& pass) {
    // A negative count would move the pen back before the line's start. Stops are counted from
    // the line's natural start, so an aligned or justified line keeps the gaps it measured.
    const int nCount = std::max(ReadCount(sProps), 0);
    const int nGap = layout::Clamp(TabStopAfter(pass.nLineX, nCount, nTabSize) - pass.nLineX);
    Advance(pass, nGap, nGap, U'\t');
}

std::string CMarkupRenderer::StringTagText(const std::string& sProps) {
    int nNumber = 0;
    std::string sProp;
    for (int p = 0; p < static_cast<int>(sProps.size());) {
        const std::string sValue = GetNextProperty(sProps, &p, sProp);
        if (sProp == "idres")
            nNumber = GetSize(sValue, nNumber, FALSE);
        else if (sProp == "iddll")
            nNumber = GetSize(sValue, 0, FALSE);
    }
    if (nNumber == 0) return {};
    const std::optional<std::string> sLoaded =
        ombrex::LoadResourceString(ResourceModule(nNumber, RT_STRING), static_cast<UINT>(nNumber));
    if (!sLoaded) return {};
    // Strings of the string table are code page 1252.
    return nTextCodePage == CP_UTF8 ? ombrex::Cp1252ToUtf8(*sLoaded) : *sLoaded;
}

void CMarkupRenderer::RenderString(const std::string& sProps, InlinePass& pass) {
    // Placed as the literal text would be: it wraps, justifies and takes its place in the
    // line's order.
    const std::string s = StringTagText(sProps);
    if (s.empty()) return;
    pass.nCarry = 0;
    PlaceTextRun(s, pass);
}

}  // namespace ombrex::win32
