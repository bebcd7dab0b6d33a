// SPDX-License-Identifier: MIT
// The tools' shared conventions, run as a user runs them: --help, --version, --opt=value,
// one-line usage errors with status 2, standard input and output, and lossy results that
// say so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Result {
    int status = -1;
    std::string out, err;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a shell command line headlessly in a scratch directory.
Result Shell(const std::string& command) {
    char dir[] = "/tmp/ombrex-tools-XXXXXX";
    if (!mkdtemp(dir)) return {};
    const std::string d = dir;
    const std::string line = "cd " + d + " && unset DISPLAY WAYLAND_DISPLAY && { " + command +
                             "; } >" + d + "/out 2>" + d + "/err";
    Result r;
    const int raw = std::system(line.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadAll(d + "/out");
    r.err = ReadAll(d + "/err");
    std::system(("rm -rf " + d).c_str());
    return r;
}

struct Tool {
    const char* name;
    const char* path;
};
const Tool kTools[] = {
    {"markup-render", OMBREX_MARKUP_RENDER},
    {"markup-view", OMBREX_MARKUP_VIEW},
    {"rescomp", OMBREX_RESCOMP},
    {"gdi-specimen", OMBREX_GDI_SPECIMEN},
    {"ombrex-demo", OMBREX_DEMO},
};

TEST(ToolConventions, HelpVersionAndUsageErrorsAreTheSameEverywhere) {
    for (const Tool& t : kTools) {
        SCOPED_TRACE(t.name);
        const Result help = Shell(std::string(t.path) + " --help");
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("usage"), std::string::npos) << help.out;
        EXPECT_EQ(help.err, "");

        const Result version = Shell(std::string(t.path) + " --version");
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, std::string(t.name) + " (Ombrex) " OMBREX_VERSION_STRING "\n");

        for (const char* bad : {" --frobnicate", " --frobnicate=3"}) {
            const Result r = Shell(std::string(t.path) + bad);
            EXPECT_EQ(r.status, 2) << bad;
            EXPECT_EQ(r.err.rfind(std::string(t.name) + ": ", 0), 0u) << r.err;
            EXPECT_NE(r.err.find("try --help"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
}

TEST(ToolConventions, MarkupRenderStreamsAndEqualsForms) {
    const std::string tool = OMBREX_MARKUP_RENDER;
    // --opt=value is --opt value.
    const Result a = Shell(tool + " --width=60 --layout 'one two three four five'");
    const Result b = Shell(tool + " --width 60 --layout 'one two three four five'");
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    // -f - reads standard input; -o - writes the PNG to standard output.
    const Result piped = Shell("printf 'hello' | " + tool + " -f - -o -");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.substr(0, 4), "\x89PNG");
    // Nothing asked for is a usage error, not a silent success.
    const Result idle = Shell(tool + " hello");
    EXPECT_EQ(idle.status, 2);
    EXPECT_NE(idle.err.find("try --help"), std::string::npos);
}

TEST(ToolConventions, MarkupRenderSaysWhenItLosesSomething) {
    const std::string tool = OMBREX_MARKUP_RENDER;
    // Far taller than the largest surface: written cut, with a warning and status 1.
    const Result tall = Shell(tool + " -o tall.png \"$(printf '<br>%.0s' $(seq 1 12000))x\"");
    EXPECT_EQ(tall.status, 1);
    EXPECT_NE(tall.err.find("cut"), std::string::npos) << tall.err;
    // A size that cannot be given is refused.
    const Result huge = Shell(tool + " --size 100000x100000 -o huge.png hello");
    EXPECT_NE(huge.status, 0);
    EXPECT_NE(huge.err.find("100000x100000"), std::string::npos) << huge.err;
}

TEST(ToolConventions, MarkupViewRendersHeadlesslyWithoutADisplay) {
    const Result r = Shell("printf '<b>hi</b>' > note.txt && " + std::string(OMBREX_MARKUP_VIEW) +
                           " note.txt && test -s note.png");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "note.png\n");
}

TEST(ToolConventions, RescompAndSpecimenNameThemselves) {
    const Result missing = Shell(std::string(OMBREX_RESCOMP) + " /nonexistent.rc -o x.bundle");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind("rescomp: ", 0), 0u) << missing.err;
    // Status 2, and no PNG named after the option.
    const Result specimen = Shell(std::string(OMBREX_GDI_SPECIMEN) +
                                  " --frobnicate; s=$?; test ! -e ./--frobnicate || s=99; exit $s");
    EXPECT_EQ(specimen.status, 2);
}

}  // namespace
