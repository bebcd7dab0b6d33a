// SPDX-License-Identifier: MIT
// markup-view: its command line, and a headless screenshot run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/markup-view/view_options.h"

namespace {

// Puts a program name in front, as the parser gets from a real command line, then hands over
// pointers into the strings of args. The insertion has to come first, since it moves the strings
// and would leave pointers taken earlier dangling.
markup_view::ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "markup-view");
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    return markup_view::ParseOptions(int(argv.size()), argv.data());
}

TEST(MarkupViewOptions, FlagsReachTheLookSetters) {
    const auto r = Parse({"--size",
                          "300x100",
                          "--margins",
                          "4,-2",
                          "--align",
                          "right,vcenter",
                          "--nowrap",
                          "--bk-colors",
                          "red,#00ff00,0x123456",
                          "--effect",
                          "metal",
                          "--granularity",
                          "30",
                          "--frame",
                          "round=10,12",
                          "--frame-color",
                          "navy,3,1",
                          "--text-color",
                          "none",
                          "--font",
                          "Verdana,12,bold",
                          "--disabled",
                          "--utf8",
                          "label.txt"});
    // Stops here on a parse error, so that one refused flag is not reported again by each check
    // below.
    ASSERT_EQ(r.sError, "");
    const markup_view::Options& o = r.options;
    EXPECT_EQ(o.sFile, "label.txt");
    EXPECT_EQ(o.nWidth, 300);
    EXPECT_EQ(o.nHeight, 100);
    EXPECT_EQ(o.margins, (std::pair{4, -2}));
    // The two fields are or-ed together: 2 for right and 0xC for vcenter give 14.
    EXPECT_EQ(o.nAlign, 2 | 0xC);
    EXPECT_TRUE(o.bNoWrap);
    // Must be an assertion that ends the test, because the next lines dereference crBks.
    ASSERT_TRUE(o.crBks);
    EXPECT_EQ((*o.crBks)[0], RGB(255, 0, 0));
    EXPECT_EQ((*o.crBks)[1], RGB(0, 255, 0));
    // The 0x form is the COLORREF itself, red in the low byte: 0x123456 has red 0x56 and blue
    // 0x12.
    EXPECT_EQ((*o.crBks)[2], 0x123456u);
    EXPECT_EQ(o.nEffect, 15);
    EXPECT_EQ(o.nGranularity, 30);
    EXPECT_EQ(o.frame, markup_view::Options::Frame::kRound);
    EXPECT_EQ(o.nRoundWidth, 10);
    EXPECT_EQ(o.nRoundHeight, 12);
    EXPECT_EQ(o.crFrame, RGB(0, 0, 128));
    EXPECT_EQ(o.nFrameWidth, 3);
    EXPECT_EQ(o.nFrameHeight, 1);
    // No RGB() value can equal this, as RGB() leaves the top byte zero.
    EXPECT_EQ(o.crText, 0xFFFFFFFFu);
    EXPECT_EQ(o.sFontFace, "Verdana");
    EXPECT_EQ(o.nFontPoints, 12);
    EXPECT_TRUE(o.bBold);
    EXPECT_FALSE(o.bItalic);
    EXPECT_TRUE(o.bDisabled);
    EXPECT_TRUE(o.bUtf8);
    // Without the flag the option stays off, so the check above does not pass on a default.
    EXPECT_FALSE(Parse({"label.txt"}).options.bUtf8);
}

TEST(MarkupViewOptions, BadInputIsRefusedWithAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"a.txt", "b.txt"},
        {"--size", "0x10", "a.txt"},
        {"--size", "10", "a.txt"},
        {"--margins", "1", "a.txt"},
        {"--align", "middle", "a.txt"},
        {"--effect", "sparkle", "a.txt"},
        {"--granularity", "256", "a.txt"},
        {"--frame", "oval", "a.txt"},
        {"--bk-color", "notacolour", "a.txt"},
        {"--font", "Verdana,huge", "a.txt"},
        {"--unknown", "x", "a.txt"},
        {"a.txt", "--screenshot"},
    };
    for (const auto& args : cases) {
        const auto r = Parse(args);
        EXPECT_NE(r.sError, "") << (args.empty() ? "(none)" : args[0]);
    }
}

#ifdef OMBREX_MARKUP_VIEW
TEST(MarkupViewRun, ScreenshotIsWrittenHeadlessly) {
    const std::string sDir = testing::TempDir();
    const std::string sFile = sDir + "ombrex_view_label.txt";
    const std::string sPng = sDir + "ombrex_view_label.png";
    std::ofstream(sFile) << "<b>hello</b>";
    std::remove(sPng.c_str());
    const std::string sCommand = std::string(OMBREX_MARKUP_VIEW) +
                                 " --size 120x40 --effect hgradient --screenshot " + sPng + " " +
                                 sFile + " > /dev/null";
    ASSERT_EQ(std::system(sCommand.c_str()), 0);
    std::ifstream png(sPng, std::ios::binary);
    char sig[8] = {};
    png.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    // Bad flags exit with status 2.
    const std::string sBad = std::string(OMBREX_MARKUP_VIEW) + " --size 0x0 x 2> /dev/null";
    EXPECT_EQ(WEXITSTATUS(std::system(sBad.c_str())), 2);
}
#endif

}  // namespace
