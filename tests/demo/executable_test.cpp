// SPDX-License-Identifier: MIT
// The built program: its headless screenshots and, on a private X server, its real window.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>
#include "tests/desktop/xvfb.h"

// Runs the built demo as a child process and judges it from outside: by its exit code, by the PNG
// it writes or by the pixels of an X screen. StartDemo spawns the program with the caller's
// settings laid over the inherited environment, WaitExit reaps it and returns its code, and
// TempPng and IsPng name and check the picture. A started child has to be waited for in the same
// test, or it stays behind as a zombie.
extern char** environ;

namespace demotest {
namespace {

// Starts the demo with arguments and extra environment; the child's pid, or -1.
pid_t StartDemo(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    // The pointers in argv aim into these strings, so the list is complete before the first
    // pointer is taken; growing it later would leave them dangling.
    std::vector<std::string> all = {OMBREX_DEMO_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings(env);
    for (char** e = environ; *e; ++e) {
        std::string s = *e;
        bool replaced = false;
        // Names are compared up to the '=', so "OMBREX_BACKEND=headless" displaces an inherited
        // "OMBREX_BACKEND=sdl" and the child doesn't get both.
        for (const auto& mine : env)
            replaced = replaced || s.substr(0, s.find('=')) == mine.substr(0, mine.find('='));
        if (!replaced) envStrings.push_back(s);
    }
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // The path is used as given, without a search of PATH; failure is reported by a nonzero return
    // value.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

int WaitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal gives -1, so a crash can't pass for exit code 0 or 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string TempPng(const char* name) {
    return ::testing::TempDir() + "/" + name + ".png";
}

bool IsPng(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char sig[8] = {};
    // A file shorter than eight bytes fails on the count before the letters are compared.
    const bool ok =
        std::fread(sig, 1, 8, f) == 8 && sig[1] == 'P' && sig[2] == 'N' && sig[3] == 'G';
    std::fclose(f);
    return ok;
}

TEST(DemoExecutable, WritesHeadlessScreenshots) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"first", {}},
        {"animation", {"--type", "3", "--mask", "--frames", "2"}},
        {"custom", {"--custom", "<table border=1><tr><td>a</td><td>b</td></tr></table>"}},
        {"page", {"--page", "Styles", "--type", "4"}},
        {"metal", {"--theme", "Gold", "--effect", "METAL"}},
    };
    for (const Case& c : cases) {
        const std::string out = TempPng(c.name);
        // A picture left by an earlier run would satisfy IsPng even if this child wrote nothing.
        std::remove(out.c_str());
        std::vector<std::string> args = {"--screenshot", out};
        args.insert(args.end(), c.args.begin(), c.args.end());
        pid_t pid = StartDemo(args, {"OMBREX_BACKEND=headless"});
        ASSERT_GT(pid, 0);
        EXPECT_EQ(WaitExit(pid), 0) << c.name;
        EXPECT_TRUE(IsPng(out)) << c.name;
    }
}

TEST(DemoExecutable, RefusesBadOptions) {
    // Naming the type of the first entry fixes the element type for the bare braces after it.
    for (std::vector<std::string> args : {std::vector<std::string>{"--type", "7"},
                                          {"--page", "Nowhere"},
                                          {"--screenshot"},
                                          {"--colour", "red"},
                                          {"--screenshot", TempPng("bad"), "--theme", "Golden"}}) {
        pid_t pid = StartDemo(args, {"OMBREX_BACKEND=headless"});
        ASSERT_GT(pid, 0);
        EXPECT_EQ(WaitExit(pid), 2) << args[0];
    }
}

TEST(DemoExecutable, ShowsTheDialogOnARealDisplay) {
#ifndef OMBREX_HAVE_SDL
    GTEST_SKIP() << "built without SDL2";
#else
    using desktoptest::FindProgram;
    if (FindProgram("Xvfb").empty() || FindProgram("xwd").empty()) GTEST_SKIP() << "no Xvfb or xwd";
    desktoptest::XvfbServer server;
    ASSERT_TRUE(server.Start(1024, 768));
    pid_t pid = StartDemo({}, {"DISPLAY=" + server.Display(), "OMBREX_BACKEND=sdl"});
    ASSERT_GT(pid, 0);

    // The Info control's tooltip yellow is the dialog's most telling colour.
    const COLORREF info = GetSysColor(COLOR_INFOBK);
    // COLORREF keeps red in the low byte, the captured pixel in bits 16 to 23: RGB(255, 255, 225)
    // is 0xE1FFFF there and 0xFFFFE1 here.
    const std::uint32_t want = (GetRValue(info) << 16) | (GetGValue(info) << 8) | GetBValue(info);
    int found = 0;
    // Polls every 100 ms, so the window has about five seconds to appear.
    for (int tries = 0; tries < 50 && found < 5000; ++tries) {
        usleep(100000);
        desktoptest::Picture root;
        if (!desktoptest::CaptureRoot(server.Display(), &root)) continue;
        found = 0;
        for (std::uint32_t p : root.pixels) found += (p & 0xFFFFFF) == want ? 1 : 0;
    }
    // The child is ended before the check, so a failed expectation doesn't leave it running.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    EXPECT_GE(found, 5000);
#endif
}

}  // namespace
}  // namespace demotest
