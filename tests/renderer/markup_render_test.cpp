// SPDX-License-Identifier: MIT
// markup-render: the layout report and the command line's failures.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/renderer/renderer_fixture.h"
#include "tools/markup-render/layout_json.h"

namespace {

// Checks the JSON string escaper and the layout report by calling them in process, then runs the
// built tool through the shell and judges it by exit status. The report case measures and draws
// markup with the fixture's renderer first, since the report is made from that renderer's state
// and the measured size. The tool cases are compiled when OMBREX_MARKUP_RENDER is defined, which
// gives the command to run.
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
int RunTool(const std::string& sArgs, const std::string& sEnvironment = {}) {
    const std::string sCommand =
        sEnvironment + std::string(OMBREX_MARKUP_RENDER) + " " + sArgs + " >/dev/null 2>&1";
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

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The memos keyed by a text only save work: with them bypassed (as benchmarks measure the work
// itself) every picture is the same, byte for byte, through wrapping, tags inside words, bidi,
// marks and emoji.
TEST(MarkupRenderTool, TextMemosOffDrawTheSamePixels) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("ombrex-memos-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(dir);
    const char* const docs[] = {
        "The qu<b>ic</b>k brown fox jumps over the <i>lazy</i> dog; 1234 and more words to wrap "
        "the line again and again.",
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 <b>\xD8\xA8\xD9\x83</b> abc "
        "\xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE5\xAD\x97 e\xCC\x81t\xC3\xA9 "
        "\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD x\r\ny",
    };
    int k = 0;
    for (const char* doc : docs) {
        const std::filesystem::path in = dir / ("doc" + std::to_string(k++) + ".txt");
        std::ofstream(in, std::ios::binary) << doc;
        for (const char* width : {"60", "150", "400"}) {
            const std::string args = std::string("--utf8 --width ") + width + " -f " + in.string();
            const std::filesystem::path on = dir / "on.png", off = dir / "off.png";
            ASSERT_EQ(RunTool(args + " -o " + on.string()), 0);
            ASSERT_EQ(RunTool(args + " -o " + off.string(), "OMBREX_TEXT_MEMOS=off "), 0);
            const std::string a = ReadFile(on), b = ReadFile(off);
            EXPECT_FALSE(a.empty());
            EXPECT_TRUE(a == b) << doc << " at width " << width;
        }
    }
    std::filesystem::remove_all(dir);
}
#endif

}  // namespace
