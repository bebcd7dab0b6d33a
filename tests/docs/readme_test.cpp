// SPDX-License-Identifier: MIT
// The README's own commands, as a new reader types them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// The example of running one test binary with a filter must run some tests.
TEST(Readme, TheOneTestExampleRunsTests) {
    std::ifstream in(OMBREX_SOURCE_DIR "/README.md");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        readme, m, std::regex(R"(build/tests/gdi/gdi_tests (--gtest_filter='[^']+'))")));
    const std::string out = Output(std::string(OMBREX_GDI_TESTS) + " " + m[1].str());
    std::smatch ran;
    ASSERT_TRUE(std::regex_search(out, ran, std::regex(R"(\[  PASSED  \] (\d+) test)"))) << out;
    EXPECT_GT(std::stoi(ran[1]), 0) << m[1];
}

}  // namespace
