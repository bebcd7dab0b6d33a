// SPDX-License-Identifier: MIT
// Shared pieces of the colour, style-sheet and property tests: a renderer with its tables and
// pass state opened up, a memory DC at a chosen pixel density, and whole-record comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace styles_test {

class StyleRenderer : public CMarkupRenderer {
public:
    using CMarkupRenderer::hDC;
    using CMarkupRenderer::mapColors;
    using CMarkupRenderer::mapStyles;
    using CMarkupRenderer::tmCurrent;
};

// Every field of the record, so a test sees both what changed and what must not have.
inline auto Fields(const StyleState& s) {
    return std::make_tuple(s.sTag, s.nSizeFont, s.nWeightFont, s.bItalicFont, s.bUnderlineFont,
                           s.bStrikeFont, s.bOverlineFont, s.sFaceFont, s.crText, s.crBkgnd,
                           s.crBorderLight, s.crBorderDark, s.crBkgndMid, s.crBkgndEnd, s.nBkMode,
                           s.nBkEffect, s.sBkImage, s.nHorzAlign, s.nVertAlign, s.nBorderStyle,
                           s.nBorderWidth, s.nWidth, s.nHeight, s.nTextTransform, s.nCellPadding,
                           s.nCellSpacing, s.nLinkType, s.sLinkTarget);
}

// A record whose fields differ from every keyword's first value, so that a reader which
// wrongly falls back to its first keyword shows up.
inline StyleState DistinctRecord() {
    StyleState s;
    s.sTag = "tag";
    s.nSizeFont = 16;
    s.nWeightFont = 555;
    s.bStrikeFont = 1;
    s.sFaceFont = "verdana";
    s.crText = 0x010101;
    s.crBkgnd = 0x020202;
    s.crBorderLight = 0x111111;
    s.crBorderDark = 0x222222;
    s.crBkgndMid = 0x333333;
    s.crBkgndEnd = 0x444444;
    s.nBkMode = OPAQUE;
    s.nBkEffect = kEffectTransparent;
    s.sBkImage = "image";
    s.nHorzAlign = kAlignRight;
    s.nVertAlign = kAlignBaseline;
    s.nWidth = 77;
    s.nHeight = 88;
    s.nTextTransform = kTransformUpper;
    s.nCellPadding = 2;
    s.nCellSpacing = 4;
    s.nLinkType = kLinkHref;
    s.sLinkTarget = "target";
    return s;
}

// A renderer whose pass device context is a memory DC with a 16-unit Verdana selected, at the
// pixel density the test asks for.
class StylesTest : public ::testing::Test {
protected:
    void SetUp() override { UseDpi(96); }
    void TearDown() override {
        Release();
        ombrex::SetScreenDpi(96);
    }

    void UseDpi(int nDpi) {
        Release();
        ombrex::SetScreenDpi(nDpi);
        hDC = CreateCompatibleDC(nullptr);
        LOGFONT lf{};
        lf.lfHeight = 16;
        lf.lfWeight = 400;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::strncpy(lf.lfFaceName, "Verdana", LF_FACESIZE - 1);
        hFont = CreateFontIndirect(&lf);
        hOldFont = SelectObject(hDC, hFont);
        GetTextMetrics(hDC, &r.tmCurrent);
        r.hDC = hDC;
    }
    void Release() {
        if (!hDC) return;
        SelectObject(hDC, hOldFont);
        DeleteObject(hFont);
        DeleteDC(hDC);
        hDC = nullptr;
        r.hDC = nullptr;
    }

    StyleRenderer r;
    HDC hDC = nullptr;
    HFONT hFont = nullptr;
    HGDIOBJ hOldFont = nullptr;
};

}  // namespace styles_test
