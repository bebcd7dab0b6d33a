// SPDX-License-Identifier: MIT
// Fonts of many styles: past the renderer's limit the font used longest ago makes room, and a
// document cycling through a few hundred styles realises each once, however often it comes
// back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <ombrex/platform/gdi/internal/font_face.h>
#include <ombrex/platform/gdi/handles.h>
#include <ombrex/renderer/style_fonts.h>
#include <ombrex/win32.h>
#include "tests/renderer/renderer_fixture.h"

namespace {

TEST(StyleFonts, PastTheLimitOnlyTheFontUsedLongestAgoGoes) {
    HDC hDC = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = GetCurrentObject(hDC, OBJ_FONT);
    auto lf = [](int n) {
        LOGFONT f{};
        f.lfHeight = -8 - n;
        std::strcpy(f.lfFaceName, "Verdana");
        return f;
    };
    {
        CStyleFonts fonts;
        fonts.BeginPass(hDC);
        TEXTMETRIC tm{};
        const int nStyles = 300;
        for (int i = 0; i < nStyles; ++i) ASSERT_TRUE(fonts.Select(hDC, lf(i), &tm));
        // The last 256 are all kept: selecting them again makes no font object.
        const std::size_t nLive = ombrex::gdi::LiveCount();
        for (int i = nStyles - 256; i < nStyles; ++i) ASSERT_TRUE(fonts.Select(hDC, lf(i), &tm));
        EXPECT_EQ(ombrex::gdi::LiveCount(), nLive);
        // One older than those makes one, in place of the one used longest ago.
        ASSERT_TRUE(fonts.Select(hDC, lf(0), &tm));
        EXPECT_EQ(ombrex::gdi::LiveCount(), nLive);
        ASSERT_TRUE(fonts.Select(hDC, lf(nStyles - 1), &tm));
        EXPECT_EQ(ombrex::gdi::LiveCount(), nLive);
        SelectObject(hDC, hOld);
    }
    DeleteDC(hDC);
}

using ManyStylesTest = RendererTest;

TEST_F(ManyStylesTest, EachStyleIsRealisedOnceHoweverOftenItComesBack) {
    for (int nSizes : {257, 400}) {
        SCOPED_TRACE(nSizes);
        std::string sMarkup;
        for (int i = 0; i < nSizes; ++i)
            sMarkup += "<font size=" + std::to_string(10 + i) + ">x</font> ";
        const std::string sCycles = sMarkup + sMarkup + sMarkup;
        MeasureDraw("x");
        const std::uint64_t nBefore = ombrex::gdi::RealisedFontCount();
        MeasureDraw(sCycles, 600);
        MeasureDraw(sCycles, 600);
        EXPECT_LE(ombrex::gdi::RealisedFontCount() - nBefore, static_cast<std::uint64_t>(nSizes));
    }
}

}  // namespace
