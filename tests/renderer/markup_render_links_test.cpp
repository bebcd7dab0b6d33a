// SPDX-License-Identifier: MIT
// markup-render's pointer flags: --hover-at and --click-at with --dry-run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifdef OMBREX_MARKUP_RENDER
namespace {

std::string RunRender(const std::string& sArgs) {
    // A browser of our own so that the page-handler fallback has something to run; no
    // desktop handler can be found on this PATH.
    const std::string sCommand = "env PATH=/nonexistent BROWSER=/bin/true " +
                                 std::string(OMBREX_MARKUP_RENDER) + " " + sArgs + " 2>&1";
    std::string sOut;
    if (FILE* p = popen(sCommand.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) sOut.append(buf, n);
        pclose(p);
    }
    return sOut;
}

const char* const kTwoLinks = "'<a href=\"http://example.org/a b\">open</a> <a msg=hi>send</a>'";

TEST(MarkupRenderLinks, HoverAtReportsTheLinkUnderThePointer) {
    EXPECT_NE(RunRender(std::string("--layout --hover-at 2,2 ") + kTwoLinks).find("\"hover\":0}"),
              std::string::npos);
    EXPECT_NE(
        RunRender(std::string("--layout --hover-at 2,500 ") + kTwoLinks).find("\"hover\":-2}"),
        std::string::npos);
    EXPECT_EQ(RunRender(std::string("--layout ") + kTwoLinks).find("\"hover\""), std::string::npos);
}

// With --utf8 the report and the dry run carry the target's UTF-8 as it is; without, its bytes
// are code page 1252 and escaped one by one.
TEST(MarkupRenderLinks, Utf8TargetsStayUtf8) {
    const std::string sLink = "'<a href=\"caf\xC3\xA9\">&#x65E5;</a>'";
    EXPECT_NE(RunRender("--utf8 --layout " + sLink).find("\"target\":\"caf\xC3\xA9\""),
              std::string::npos);
    EXPECT_NE(RunRender("--layout " + sLink).find("\"target\":\"caf\\u00C3\\u00A9\""),
              std::string::npos);
    // The ideograph's line is as tall as its CJK face: the link sits lower than the font's top.
    EXPECT_EQ(RunRender("--utf8 --click-at 2,8 --dry-run " + sLink),
              "open: [\"/bin/true\",\"caf\xC3\xA9\"]\n");
}

TEST(MarkupRenderLinks, DryRunClickPrintsWhatWouldOpenOrBeSent) {
    // The fallback hands the target over as one argument, blanks and all.
    EXPECT_EQ(RunRender(std::string("--click-at 2,2 --dry-run ") + kTwoLinks),
              "open: [\"/bin/true\",\"http://example.org/a b\"]\n");
    const std::string sLayout =
        RunRender(std::string("--click-at 2,2 --dry-run --layout ") + kTwoLinks);
    // With --layout the report goes to standard error; the JSON stays whole on standard out.
    EXPECT_NE(sLayout.find("open: ["), std::string::npos);
    EXPECT_NE(sLayout.find("\"links\""), std::string::npos);
    EXPECT_EQ(RunRender("--click-at 2,500 --dry-run 'no links here'"), "none\n");
    EXPECT_NE(RunRender("--dry-run x").find("--dry-run: goes with --click-at"), std::string::npos);
    EXPECT_NE(RunRender("--click-at 1 x").find("--click-at: needs X,Y"), std::string::npos);
}

TEST(MarkupRenderLinks, DryRunReportsTheTextAMessageLinkSends) {
    const std::string sOut =
        RunRender("--click-at 2,2 --dry-run '<a msg=\"hello there\">send</a>'");
    EXPECT_EQ(sOut, "send: \"hello there\"\n");
}

}  // namespace
#endif
