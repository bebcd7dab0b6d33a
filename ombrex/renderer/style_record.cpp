// SPDX-License-Identifier: MIT
// The style record: reset values, the save/restore stack that pairs tags, and the font and
// colours the current record puts into the device context.
#include <algorithm>
#include <cstring>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/style_fonts.h>
#include <ombrex/renderer/utf8_text.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

void CMarkupRenderer::ResetStyle() {
    StyleState& s = styleCurrent;
    s.sTag.clear();
    s.nSizeFont = 16;
    s.nWeightFont = 400;
    s.bItalicFont = 0;
    s.bUnderlineFont = 0;
    s.bStrikeFont = 0;
    s.bOverlineFont = 0;
    s.sFaceFont = "Verdana";
    s.crText = 0x000000;
    s.crBkgnd = 0xFFFFFF;
    s.crBorderLight = 0x000000;
    s.crBorderDark = 0x000000;
    s.crBkgndMid = 0xFFFFFF;
    s.crBkgndEnd = 0xFFFFFF;
    s.nBkMode = TRANSPARENT;
    s.nBkEffect = kEffectTransparent;
    s.sBkImage.clear();
    s.nHorzAlign = kAlignLeft;
    s.nVertAlign = kAlignBaseline;
    s.nBorderStyle = kBorderNone;
    s.nBorderWidth = 0;
    // nWidth and nHeight are left as they are.
    s.nTextTransform = kTransformNone;
    s.nCellPadding = 2;
    s.nCellSpacing = 0;
    s.nLinkType = kLinkNone;
    s.sLinkTarget.clear();
}

namespace {

// The record and its own tag name; the other strings are shared with the record it was
// copied from (and were made from the markup once), so they cost nothing per copy.
size_t RecordBytes(const StyleState& s) {
    return sizeof(StyleState) + s.sTag.size();
}

}  // namespace

BOOL CMarkupRenderer::PushOrPopStyle(BOOL bClosing) {
    if (arrStyleStackBytes.size() > arrStyleStack.size())
        arrStyleStackBytes.resize(arrStyleStack.size());
    while (arrStyleStackBytes.size() < arrStyleStack.size()) {
        const size_t nBelow = arrStyleStackBytes.empty() ? 0 : arrStyleStackBytes.back();
        arrStyleStackBytes.push_back(nBelow +
                                     RecordBytes(arrStyleStack[arrStyleStackBytes.size()]));
    }
    if (!bClosing) {
        const size_t nTotal = arrStyleStackBytes.empty() ? 0 : arrStyleStackBytes.back();
        const size_t nBytes = RecordBytes(styleCurrent);
        if (nTotal + nBytes > kMaxStyleStackBytes) return FALSE;
        arrStyleStack.push_back(styleCurrent);
        arrStyleStackBytes.push_back(nTotal + nBytes);
        return TRUE;
    }
    BOOL bRestored = FALSE;
    if (!arrStyleStack.empty() && arrStyleStack.back().sTag == styleCurrent.sTag) {
        arrStyleStackBytes.pop_back();
        styleCurrent = std::move(arrStyleStack.back());
        arrStyleStack.pop_back();
        bRestored = TRUE;
    }
    styleCurrent.sTag.clear();
    return bRestored;
}

void CMarkupRenderer::SelectStyleFont() {
    if (!hDC) return;
    if (!hSavedFont) hSavedFont = GetCurrentObject(hDC, OBJ_FONT);
    const StyleState& s = styleCurrent;
    const bool bUtf8 = nTextCodePage == CP_UTF8;
    CStyleFonts::StyleKey key;
    key.nHeight = s.nSizeFont;
    key.nWeight = s.nWeightFont;
    key.nItalic = static_cast<BYTE>(s.bItalicFont);
    key.nUnderline = static_cast<BYTE>(s.bUnderlineFont);
    key.nStrikeOut = static_cast<BYTE>(s.bStrikeFont);
    key.bUtf8Face = bUtf8;
    key.sFace = s.sFaceFont;
    if (pStyleFonts->SelectRecentStyle(hDC, key, &tmCurrent)) {
        SelectStyleColours();
        return;
    }
    SetFontNumbers(s, &lfCurrent);
    std::memset(lfCurrent.lfFaceName, 0, sizeof lfCurrent.lfFaceName);
    // A UTF-8 label's face names are UTF-8, cut (where they are that long) between characters.
    const std::string& sFace = s.sFaceFont;
    const size_t nFace = bUtf8 ? ombrex::utf8text::CharBoundary(sFace, LF_FACESIZE - 1)
                               : std::min<size_t>(sFace.size(), LF_FACESIZE - 1);
    sFace.copy(lfCurrent.lfFaceName, nFace);

    // Fonts are made once per pass and style (CStyleFonts); without one the pass's saved font
    // stands in.
    if (pStyleFonts->Select(hDC, lfCurrent, &tmCurrent, bUtf8)) {
        pStyleFonts->NoteStyle(key);
    } else {
        SelectObject(hDC, hSavedFont);
        GetTextMetrics(hDC, &tmCurrent);
    }
    SelectStyleColours();
}

void CMarkupRenderer::SelectStyleColours() {
    const StyleState& s = styleCurrent;
    SetBkMode(hDC, s.nBkMode);
    SetTextColor(hDC, s.crText);
    SetBkColor(hDC, s.crBkgnd);
}

}  // namespace ombrex::win32
