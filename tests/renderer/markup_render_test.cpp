// SPDX-License-Identifier: MIT
// markup-render: the layout report and the command line's failures.
#include <gtest/gtest.h>
#include <sys/wait.h>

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
    EXPECT_NE(s.find("\"type\":1,\"index\":0,\"target\":\"t\\u00E9\""), std::string::npos);
    EXPECT_NE(s.find("\"tables\":[], \"animations\":[]}"), std::string::npos);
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
