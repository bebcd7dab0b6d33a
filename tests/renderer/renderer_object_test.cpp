// SPDX-License-Identifier: MIT
// The renderer object: setters, the entry points' contracts and the document pass.
#include <gtest/gtest.h>

#include "tests/renderer/renderer_fixture.h"

namespace {

using RendererObjectTest = RendererTest;

TEST_F(RendererObjectTest, NotifyWindowWithoutWindowStoresNoMessage) {
    r.SetNotifyWindow(nullptr, 5, 7);
    EXPECT_EQ(r.nNotifyMsg, 0u);
    EXPECT_EQ(r.lNotifyParam, 0);
}

TEST_F(RendererObjectTest, ImageListFromAMissingBitmapLeavesNone) {
    r.SetImageList(0x7FF3, 16, 16, 4, 0xFF00FF);
    EXPECT_EQ(r.hImageList, nullptr);
}

TEST_F(RendererObjectTest, DrawWithoutMeasureTouchesNothing) {
    RECT rc{0, 0, 50, 50};
    SetTextColor(hDC, 0x123456);
    r.Draw(hDC, &rc);
    EXPECT_EQ(CountPixels(rc, 0xFFFFFF), 50 * 50);
    EXPECT_EQ(GetTextColor(hDC), 0x123456u);

    SIZE sz{5, 5};
    r.Measure(hDC, nullptr, &sz);
    EXPECT_EQ(sz.cx, 0);
    EXPECT_EQ(sz.cy, 0);
}

TEST_F(RendererObjectTest, WidthIsClampedToTheWrapWidthBeforeTheExtraUnit) {
    // A rule never wraps, so its line is wider than the wrap width.
    EXPECT_EQ(Measure("<hr width=300>", 200).cx, 201);
    EXPECT_EQ(Measure("<hr width=300>", 0).cx, 301);
}

TEST_F(RendererObjectTest, DrawingTwiceGivesTheSamePicture) {
    const SIZE sz = MeasureDraw("<a href=x>one</a> <b>two</b> <a href=y>three</a>");
    const RECT rc{0, 0, sz.cx, sz.cy};
    std::vector<COLORREF> first;
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x) first.push_back(GetPixel(hDC, x, y));
    const size_t nLinks = r.GetLinkAreas().size();
    Clear();
    r.Draw(hDC, &rc);
    std::vector<COLORREF> second;
    for (int y = 0; y < sz.cy; ++y)
        for (int x = 0; x < sz.cx; ++x) second.push_back(GetPixel(hDC, x, y));
    EXPECT_EQ(first, second);
    EXPECT_EQ(r.GetLinkAreas().size(), nLinks);
}

TEST_F(RendererObjectTest, StyleLeftOpenCarriesIntoThePieceAfterATable) {
    const SIZE sz = Measure("<b>x<table><tr><td>c</td></tr></table>yy");
    EXPECT_EQ(sz.cx, Extent("yy", {16, 800}).cx + 1);
}

TEST_F(RendererObjectTest, LongFaceNamesAreCutTo31Bytes) {
    const std::string sFace(40, 'f');
    r.hDC = hDC;
    r.ResetStyle();
    r.styleCurrent.sFaceFont = sFace;
    r.SelectStyleFont();
    EXPECT_EQ(std::string(r.lfCurrent.lfFaceName), sFace.substr(0, 31));
}

// Numbers far beyond any label neither overflow nor make the passes do more work: each case
// asks for a handful of text extents, as a plain short text does.
TEST_F(RendererObjectTest, HostileNumbersStayBounded) {
    const char* cases[] = {
        "<font size=99999999999>x</font>y",
        "<hr width=4294967295 size=4294967295>x<hr width=99999999999%>",
        "<br=0xFFFFFFFF><br=0xFFFFFFFF><br=0xFFFFFFFF>x",
        "<t=99999999999><t=99999999999><t=99999999999>x",
        "<b><b><b><b><font weight=2147483647><b>x",
    };
    for (const char* sz : cases) {
        const PassWork before = r.GetPassWork();
        const SIZE size = MeasureDraw(sz, 300);
        EXPECT_GE(size.cx, 1) << sz;
        EXPECT_GE(size.cy, 1) << sz;
        EXPECT_LE(size.cy, kMaxMarkupNumber + 1) << sz;
        EXPECT_LE(r.GetPassWork().nExtents - before.nExtents, 40) << sz;
        EXPECT_LE(r.GetPassWork().nExtentBytes - before.nExtentBytes, 200) << sz;
    }
}

// Wrapping a long run measures about as many bytes as it holds for each line it fills, not
// one prefix per break candidate: the bytes measured grow with the run, not its square.
TEST_F(RendererObjectTest, LongRunsWrapWithWorkInProportionToTheirLength) {
    auto bytesMeasured = [&](const std::string& s) {
        const PassWork before = r.GetPassWork();
        EXPECT_GT(MeasureDraw(s, 200).cy, 1);
        return r.GetPassWork().nExtentBytes - before.nExtentBytes;
    };
    for (const char* szUnit : {"m", "word "}) {
        std::string sShort, sLong;
        for (int i = 0; i < 20000; ++i) sShort += szUnit;
        sLong = sShort + sShort + sShort + sShort;
        const long long nShort = bytesMeasured(sShort), nLong = bytesMeasured(sLong);
        // Four times the text: about four times the work (a quadratic path gives sixteen).
        EXPECT_LT(nLong, 6 * nShort) << szUnit;
        EXPECT_LT(nLong, 200 * static_cast<long long>(sLong.size())) << szUnit;
    }
}

// A long link target is shared by every record and hot area instead of copied into each, so
// it costs its length once however many tags and runs follow; the stack still stops at its
// byte limit, counted in records.
TEST_F(RendererObjectTest, LongStringsAreSharedByRecordsAndHotAreas) {
    const std::string sTarget(1 << 20, 't');
    std::string sMarkup = "<a href=" + sTarget + ">";
    for (int i = 0; i < 100; ++i) sMarkup += "<b>";
    for (int i = 0; i < 100; ++i) sMarkup += "x<i></i>";
    MeasureDraw(sMarkup, 300);
    const auto& areas = r.GetLinkAreas();
    ASSERT_EQ(areas.size(), 100u);
    for (const LinkArea& a : areas) {
        EXPECT_EQ(a.sLinkTarget, sTarget);
        EXPECT_EQ(a.sLinkTarget.c_str(), areas[0].sLinkTarget.c_str());
    }

    r.styleCurrent.sLinkTarget = sTarget;
    const size_t nLimit = kMaxStyleStackBytes / sizeof(StyleState);
    size_t nPushed = 0;
    while (nPushed <= nLimit && r.PushOrPopStyle(FALSE)) ++nPushed;
    EXPECT_GT(nPushed, nLimit / 2);
    EXPECT_LE(nPushed, nLimit);
    EXPECT_EQ(r.arrStyleStack.back().sLinkTarget.c_str(), r.styleCurrent.sLinkTarget.c_str());
    // Popping makes room again.
    r.styleCurrent.sTag = r.arrStyleStack.back().sTag;
    EXPECT_TRUE(r.PushOrPopStyle(TRUE));
    EXPECT_TRUE(r.PushOrPopStyle(FALSE));
}

}  // namespace
