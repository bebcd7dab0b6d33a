// SPDX-License-Identifier: MIT
// markup-render: the layout report and the command line's failures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/renderer/renderer_fixture.h"
#include "tools/markup-render/layout_json.h"

namespace {

TEST(MarkupRenderJson, StringsAreEscapedByteForByte) {
    EXPECT_EQ(markup_render::JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(markup_render::JsonString("\x80\xFF\xE9"), "\"\\u0080\\u00FF\\u00E9\"");
    EXPECT_EQ(markup_render::JsonString("\n\x01/"), "\"\\u000A\\u0001/\"");
}

using MarkupRenderLayout = RendererTest;

TEST_F(MarkupRenderLayout, ReportHoldsSizeLinesAndLinks) {
    const SIZE sz = MeasureDraw("<a href='t\xE9'>x</a>");
    const std::string s = markup_render::LayoutJson(r, sz);
    EXPECT_NE(s.find("{\"size\":[" + std::to_string(sz.cx) + "," + std::to_string(sz.cy) + "]"),
              std::string::npos);
    EXPECT_NE(s.find("\"width\":" + std::to_string(Extent("x").cx)), std::string::npos);
    EXPECT_NE(s.find("{\"target\":\"t\\u00E9\",\"type\":1,\"pieces\":[{\"index\":0,\"rect\":[0,0," +
                     std::to_string(Extent("x").cx) + ","),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("\"tables\":[], \"animations\":[]}"), std::string::npos);
}

TEST_F(MarkupRenderLayout, EachTargetIsWrittenOnceWithItsPieces) {
    // A long target over a link of many pieces (every word its own line), and nested links
    // after which the outer link's text goes on under new numbers.
    const std::string sTarget(50000, 'T');
    std::string sMarkup = "<a href=" + sTarget + ">";
    for (int i = 0; i < 200; ++i) sMarkup += "word ";
    for (int i = 0; i < 100; ++i) sMarkup += "<a href=inner>in</a> after ";
    sMarkup += "</a>";
    MeasureDraw(sMarkup, 40);
    const std::string s = markup_render::LayoutJson(r, {0, 0});
    size_t nTargets = 0;
    for (size_t p = s.find(sTarget); p != std::string::npos; p = s.find(sTarget, p + 1)) ++nTargets;
    EXPECT_EQ(nTargets, 1u);
    const size_t nOuter = s.find("{\"target\":\"" + sTarget + "\",\"type\":1,\"pieces\":[");
    ASSERT_NE(nOuter, std::string::npos);
    const std::string sPieces = s.substr(nOuter, s.find("]}]}", nOuter) - nOuter);
    size_t nPieces = 0, nLastIndex = 0;
    for (size_t p = sPieces.find("{\"index\":"); p != std::string::npos;
         p = sPieces.find("{\"index\":", p + 1)) {
        ++nPieces;
        nLastIndex = std::stoul(sPieces.substr(p + 9));
    }
    EXPECT_EQ(nPieces, 300u);     // every word and every "after"
    EXPECT_EQ(nLastIndex, 100u);  // the last inner link's number
    EXPECT_LT(s.size(), 2 * sMarkup.size());
}

#ifdef OMBREX_MARKUP_RENDER
int RunTool(const std::string& sArgs) {
    const std::string sCommand =
        std::string(OMBREX_MARKUP_RENDER) + " " + sArgs + " >/dev/null 2>&1";
    const int n = std::system(sCommand.c_str());
    return WIFEXITED(n) ? WEXITSTATUS(n) : -1;
}

TEST(MarkupRenderTool, UsageErrorsExitWithTwoAndUnreadableInputWithOne) {
    EXPECT_EQ(RunTool("--no-such-flag x"), 2);
    EXPECT_EQ(RunTool("--width abc x"), 2);
    EXPECT_EQ(RunTool("--width"), 2);
    EXPECT_EQ(RunTool("--font Verdana x"), 2);
    EXPECT_EQ(RunTool("--size 10 x"), 2);
    EXPECT_EQ(RunTool("--bg nosuchcolour x"), 2);
    EXPECT_EQ(RunTool("a b"), 2);
    EXPECT_EQ(RunTool("--layout -f /nonexistent/markup.txt"), 1);
    EXPECT_EQ(RunTool("--layout --stylesheet /nonexistent/sheet.css x"), 1);
}

TEST(MarkupRenderTool, MarkupNeverMakesItFail) {
    EXPECT_EQ(RunTool("--layout '<b><<table><br=99999999999><hr width=-5>&euro;'"), 0);
    EXPECT_EQ(RunTool("--layout --width 10 --hover 0 --disabled --bg '#ff0000' "
                      "--style 'a:hover=color:red' --font Arial,12 '<a href=x>link</a>'"),
              0);
    EXPECT_EQ(RunTool("--help"), 0);
    EXPECT_EQ(RunTool("--layout < /dev/null"), 0);
}
#endif

}  // namespace
