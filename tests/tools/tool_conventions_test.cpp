// SPDX-License-Identifier: MIT
// The tools' shared conventions, run as a user runs them: --help, --version and the manual
// page, --opt=value, one exit-status convention and one message form, standard input and
// output, and lossy results that say so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
    const char* man;  // the manual page, beside the program
};
const Tool kTools[] = {
    {"markup-render", OMBREX_MARKUP_RENDER, OMBREX_MARKUP_RENDER ".1"},
    {"markup-view", OMBREX_MARKUP_VIEW, OMBREX_MARKUP_VIEW ".1"},
    {"rescomp", OMBREX_RESCOMP, OMBREX_RESCOMP ".1"},
    {"gdi-specimen", OMBREX_GDI_SPECIMEN, OMBREX_GDI_SPECIMEN ".1"},
    {"ombrex-demo", OMBREX_DEMO, OMBREX_DEMO ".1"},
};

// The entries every --help has, and the manual page made from the same file.
TEST(ToolConventions, HelpVersionAndManualPageAreTheSameEverywhere) {
    for (const Tool& t : kTools) {
        SCOPED_TRACE(t.name);
        const Result help = Shell(std::string(t.path) + " --help");
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind(std::string(t.name) + " - ", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("\nusage: " + std::string(t.name)), std::string::npos);
        EXPECT_EQ(help.err, "");
        for (const char* common :
             {"\n  -h, --help               show this help and exit\n",
              "\n  --version                show the version and exit\n", "--opt=value",
              "\nExit status:\n  0  done\n  1  the input could not be used", "\n  2  a usage error",
              "\"PROGRAM: what: why\""})
            EXPECT_NE(help.out.find(common), std::string::npos) << common << "\n" << help.out;

        const Result version = Shell(std::string(t.path) + " --version");
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, std::string(t.name) + " (Ombrex) " OMBREX_VERSION_STRING "\n");

        // Every option of --help is an entry of the manual page, in the same order.
        const std::string man = ReadAll(t.man);
        EXPECT_EQ(man.rfind(".TH ", 0), 0u) << t.man;
        std::size_t at = 0;
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("  -", 0) != 0) continue;
            std::string term = line.substr(2, line.find("  ", 2) - 2), roff;
            for (char c : term) roff += c == '-' ? std::string("\\-") : std::string(1, c);
            at = man.find(".TP\n.B " + roff + "\n", at);
            EXPECT_NE(at, std::string::npos) << term;
            if (at == std::string::npos) break;
        }
    }
}

// What a user gets wrong, and what every tool answers: the status, and one line on standard
// error of the form "PROGRAM: what: why"; a usage error prints nothing else.
TEST(ToolConventions, FailuresSayWhatAndWhyWithOneStatusConvention) {
    struct Case {
        const char* tool;
        const char* args;
        int status;
        const char* message;  // after "PROGRAM: "
    };
    const Case cases[] = {
        {"markup-render", "--frobnicate", 2, "--frobnicate: unknown option (try --help)"},
        {"markup-view", "--frobnicate=3", 2, "--frobnicate: unknown option (try --help)"},
        {"rescomp", "--frobnicate", 2, "--frobnicate: unknown option (try --help)"},
        {"gdi-specimen", "--frobnicate", 2, "--frobnicate: unknown option (try --help)"},
        {"ombrex-demo", "--frobnicate", 2, "--frobnicate: unknown option (try --help)"},
        {"ombrex-demo", "extra", 2, "extra: unexpected argument (try --help)"},
        {"ombrex-demo", "--screenshot", 2, "--screenshot: needs a value (try --help)"},
        {"ombrex-demo", "--screenshot x.png --frames many", 2, "--frames: takes 0 to 10000"},
        {"markup-render", "a b -o z.png", 2, "b: a second markup argument"},
        {"markup-render", "--width", 2, "--width: needs a number >= 0 (try --help)"},
        {"markup-render", "hello", 2, "nothing to do: give -o FILE.png"},
        {"markup-view", "a.txt b.txt", 2, "b.txt: a second FILE (try --help)"},
        {"markup-view", "", 2, "no FILE given (try --help)"},
        {"rescomp", "x.rc", 2, "no output given (-o BUNDLE) (try --help)"},
        {"markup-render", "-f /nonexistent.txt -o x.png", 1,
         "/nonexistent.txt: No such file or directory"},
        {"markup-render", "-f . -o x.png", 1, ".: Is a directory"},
        {"markup-render", "--stylesheet /nonexistent.css -o x.png hi", 1,
         "/nonexistent.css: No such file or directory"},
        {"markup-render", "--resources /nonexistent.bundle -o x.png hi", 1,
         "/nonexistent.bundle: No such file or directory"},
        {"markup-render", "--resources /dev/null -o x.png hi", 1,
         "/dev/null: not a resource bundle"},
        {"markup-render", "-o /nonexistent/x.png hi", 1,
         "/nonexistent/x.png: No such file or directory"},
        {"markup-view", "/nonexistent.txt", 1, "/nonexistent.txt: No such file or directory"},
        {"markup-view", "--screenshot /nonexistent/x.png note.txt", 1,
         "/nonexistent/x.png: No such file or directory"},
        {"rescomp", "/nonexistent.rc -o x.bundle", 1, "/nonexistent.rc: No such file or directory"},
        {"gdi-specimen", "/nonexistent/x.png", 1, "/nonexistent/x.png: No such file or directory"},
        {"ombrex-demo", "--screenshot /nonexistent/x.png", 1,
         "/nonexistent/x.png: No such file or directory"},
        {"ombrex-demo", "", 1, "no desktop to show the dialog on: "},
    };
    for (const Case& c : cases) {
        const Tool* t = std::find_if(std::begin(kTools), std::end(kTools),
                                     [&](const Tool& k) { return std::string(k.name) == c.tool; });
        ASSERT_NE(t, std::end(kTools)) << c.tool;
        const std::string line = std::string(t->path) + " " + c.args;
        SCOPED_TRACE(std::string(c.tool) + " " + c.args);
        const Result r = Shell("printf '<b>hi</b>' > note.txt && " + line);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.rfind(std::string(c.tool) + ": " + c.message, 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        if (c.status == 2) {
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

// The set-up script is a command like the others: a group it does not know is a usage error,
// said before anything is installed.
TEST(ToolConventions, InstallDepsRefusesAnUnknownGroup) {
    const std::string script = OMBREX_SOURCE_DIR "/scripts/install-deps.sh";
    for (const std::string args : {" nope", " build nope", " --list nope"}) {
        const Result r = Shell(script + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.rfind("install-deps: nope: unknown group", 0), 0u) << r.err;
        EXPECT_EQ(r.out, "") << args;
    }
    EXPECT_EQ(Shell(script + " --list desktop").status, 0);
}

TEST(ToolConventions, SpecimenWritesNoPngNamedAfterAnOption) {
    const Result specimen = Shell(std::string(OMBREX_GDI_SPECIMEN) +
                                  " --frobnicate; s=$?; test ! -e ./--frobnicate || s=99; exit $s");
    EXPECT_EQ(specimen.status, 2);
}

}  // namespace
