// SPDX-License-Identifier: MIT
// markup-render with images: program resources from a bundle file, the default image list,
// animation steps and the animation records of the layout report.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/renderer/image_fixture.h"
#include "tools/markup-render/layout_json.h"

using namespace image_ids;

TEST_F(ImageTagTest, LayoutReportListsAnimations) {
    const SIZE sz = MeasureDraw("<ilst idres=201 speed=3 index=1><ilst idres=201 cx=8 speed=1>");
    r.StepAnimations();
    const std::string s = markup_render::LayoutJson(r, sz);
    EXPECT_NE(s.find("\"animations\":[\n  {\"frame\":1,\"frames\":4,\"tick\":1,\"speed\":3},\n"
                     "  {\"frame\":1,\"frames\":16,\"tick\":0,\"speed\":1}]}"),
              std::string::npos)
        << s;
}

#ifdef OMBREX_MARKUP_RENDER
namespace {

// Exit status and standard output of the tool.
std::pair<int, std::string> RunTool(const std::string& sArgs) {
    const std::string sCommand = std::string(OMBREX_MARKUP_RENDER) + " " + sArgs + " 2>/dev/null";
    std::string sOut;
    FILE* p = popen(sCommand.c_str(), "r");
    if (!p) return {-1, sOut};
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) sOut.append(buf, n);
    const int n = pclose(p);
    return {WIFEXITED(n) ? WEXITSTATUS(n) : -1, sOut};
}

}  // namespace

TEST_F(ImageTagTest, ToolTakesResourcesImageListAndTicks) {
    const std::string sBundle = image_test::WriteTemp("program.bundle", ProgramBundle());
    auto [nStatus, sOut] = RunTool("--resources " + sBundle +
                                   " --image-list 201,16,16,4,#FF00FF --ticks 5 --layout "
                                   "'<a href=x><ilst idres=201 speed=2><ilst index=3></a>'");
    EXPECT_EQ(nStatus, 0);
    // Five steps at speed 2: frame 2, one tick into it.
    EXPECT_NE(sOut.find("{\"frame\":2,\"frames\":4,\"tick\":1,\"speed\":2}"), std::string::npos)
        << sOut;
    EXPECT_NE(sOut.find("\"rect\":[16,0,32,16]"), std::string::npos) << sOut;  // list icon 3

    for (const char* sz :
         {"--resources", "--resources /nonexistent.bundle x", "--image-list 201,16,16 x",
          "--image-list 0,16,16,4,red x", "--image-list 201,16,16,4,nosuchcolour x", "--ticks -1 x",
          "--ticks many x"})
        EXPECT_EQ(RunTool(sz).first, 2) << sz;
    // A bundle whose bitmap is missing leaves the list empty; the markup still renders.
    EXPECT_EQ(
        RunTool("--resources " + sBundle + " --image-list 999,16,16,4,red --layout '<ilst index=0>'")
            .first,
        0);
}
#endif
