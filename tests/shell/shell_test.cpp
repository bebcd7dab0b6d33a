// SPDX-License-Identifier: MIT
#include <ombrex/platform/shell/shell.h>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include <ombrex/platform/shell/registry.h>
#include <ombrex/win32.h>

using ombrex::SplitCommandLine;
using Words = std::vector<std::string>;

// A quote in mid-word joins the parts, so a"b c"d is one word, and "" alone is an empty word.
// Inside quotes, a doubled quote is a literal one. Backslashes count only before a quote: two give
// one backslash and the quote still works, while a single one makes the quote literal. An unclosed
// quote runs to the end.
TEST(CommandLine, SplitsByThePlatformQuotingRules) {
    struct Case {
        const char* line;
        Words words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"a b  c", {"a", "b", "c"}},
        {"\"C:\\Program Files\\b.exe\" -x", {"C:\\Program Files\\b.exe", "-x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\"\"", {""}},
        {"\"a \"\" b\"", {"a \" b"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"a\\\"b", {"a\"b"}},
        {"a\\b\\\\c", {"a\\b\\\\c"}},
        {"\tx\t\"unterminated y", {"x", "unterminated y"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

// Replaces the actual start of programs by a recorder, so these tests see the exact argument lists
// and nothing is run.
class Launches : public ::testing::Test {
protected:
    void SetUp() override {
        ombrex::SetLaunchObserver([this](const Words& argv) {
            seen.push_back(argv);
            return accept;
        });
    }
    // The observer holds a pointer to this fixture, so it must be removed before the fixture goes
    // away.
    void TearDown() override { ombrex::SetLaunchObserver(nullptr); }
    std::vector<Words> seen;
    // What the observer answers. False makes the launch count as failed.
    bool accept = true;
};

TEST_F(Launches, ShellExecuteHandsTheTargetToTheDesktopHandlerAsOneArgument) {
    // The space, the quote and the option-like tail would break the target apart if it passed
    // through a command line.
    const char* target = "http://example.org/a b\" --evil";
    auto r = reinterpret_cast<std::uintptr_t>(
        ShellExecute(nullptr, "open", target, nullptr, nullptr, SW_SHOW));
    // ShellExecute reports success by a value above 32; the 2 below means file not found.
    EXPECT_GT(r, 32u);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Words{"xdg-open", target}));

    accept = false;
    r = reinterpret_cast<std::uintptr_t>(
        ShellExecute(nullptr, "open", "x", nullptr, nullptr, SW_SHOW));
    EXPECT_EQ(r, 2u);
    r = reinterpret_cast<std::uintptr_t>(
        ShellExecute(nullptr, "print", "x", nullptr, nullptr, SW_SHOW));
    EXPECT_LE(r, 32u);
    r = reinterpret_cast<std::uintptr_t>(
        ShellExecute(nullptr, "open", "", nullptr, nullptr, SW_SHOW));
    EXPECT_LE(r, 32u);

    // A target is never an option of the handler.
    accept = true;
    seen.clear();
    // The observer would accept these, so the empty list shows that they are turned down before
    // any launch is tried.
    for (const char* option : {"--help", "-Stouch x"}) {
        r = reinterpret_cast<std::uintptr_t>(
            ShellExecute(nullptr, "open", option, nullptr, nullptr, SW_SHOW));
        EXPECT_EQ(r, 2u) << option;
    }
    EXPECT_TRUE(seen.empty());
}

TEST_F(Launches, WinExecSplitsWithoutAShell) {
    // WinExec reports success by a value above 31. The semicolon and $(x) arrive unchanged because
    // no shell interprets them.
    EXPECT_GT(WinExec("\"/opt/my browser/run\" -new \"a;b $(x)\"", SW_SHOW), 31u);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (Words{"/opt/my browser/run", "-new", "a;b $(x)"}));
    // A blank line has no program name and returns 0, unlike a refused launch, which returns 2.
    EXPECT_EQ(WinExec("   ", SW_SHOW), 0u);
    accept = false;
    EXPECT_EQ(WinExec("prog", SW_SHOW), 2u);
}

TEST(LaunchDetached, StartsRealProgramsAndLeavesNoChildBehind) {
    char dir[] = "/tmp/ombrex-launch-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string marker = std::string(dir) + "/ran";
    EXPECT_TRUE(ombrex::LaunchDetached({"touch", marker}));
    // A program that cannot be started is reported to the caller, although it would have run
    // detached.
    EXPECT_FALSE(ombrex::LaunchDetached({"/nonexistent/program"}));
    EXPECT_FALSE(ombrex::LaunchDetached({}));
    // The launcher reaped its intermediate child; the program itself belongs to init.
    errno = 0;
    // ECHILD means this process has no children at all, neither running nor waiting to be reaped.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    // The program runs on its own time, so its marker is polled for up to 200 x 10 ms, two
    // seconds.
    for (int i = 0; i < 200 && access(marker.c_str(), F_OK) != 0; ++i) usleep(10000);
    EXPECT_EQ(access(marker.c_str(), F_OK), 0);
    unlink(marker.c_str());
    rmdir(dir);
}

TEST(Registry, SeedsTheHtmHandlerFromBrowserAndReadsDefaultValues) {
    // BROWSER is a colon-separated list, of which the first entry is used. It has to be set before
    // the reset, which builds the keys from it.
    setenv("BROWSER", "/usr/bin/my-browser:/usr/bin/other", 1);
    ombrex::ResetClassesRoot();
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".htm", 0, KEY_QUERY_VALUE, &k), ERROR_SUCCESS);
    char buf[260];
    // The size is the buffer's capacity going in and the length with the terminating zero coming
    // out: "htmlfile" gives 8 + 1 = 9.
    LONG size = sizeof buf;
    ASSERT_EQ(RegQueryValue(k, nullptr, buf, &size), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "htmlfile");
    EXPECT_EQ(size, 9);
    EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(k), ERROR_INVALID_HANDLE);  // stale handle

    // The key is found although its case differs from "htmlfile" below, so names ignore case.
    ASSERT_EQ(
        RegOpenKeyEx(HKEY_CLASSES_ROOT, "HTMLFILE\\shell\\open\\command", 0, KEY_QUERY_VALUE, &k),
        ERROR_SUCCESS);
    size = sizeof buf;
    ASSERT_EQ(RegQueryValue(k, "", buf, &size), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "\"/usr/bin/my-browser\" \"%1\"");
    // Too small a buffer fails, but the size still comes back as needed: 26 characters and the
    // zero.
    size = 4;
    EXPECT_EQ(RegQueryValue(k, nullptr, buf, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 27);
    RegCloseKey(k);

    // Intermediate keys exist; unknown ones do not.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "htmlfile\\shell", 0, KEY_QUERY_VALUE, &k),
              ERROR_SUCCESS);
    RegCloseKey(k);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".xyz", 0, KEY_QUERY_VALUE, &k),
              ERROR_FILE_NOT_FOUND);
    // A failed open clears the handle, which until then held the closed key's value.
    EXPECT_EQ(k, nullptr);

    unsetenv("BROWSER");
    // With BROWSER unset the reset leaves no .htm key. Setting a value afterwards creates it.
    ombrex::ResetClassesRoot();
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".htm", 0, KEY_QUERY_VALUE, &k),
              ERROR_FILE_NOT_FOUND);
    ombrex::SetClassesRootValue(".htm", "page");
    EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, ".htm", 0, KEY_QUERY_VALUE, &k), ERROR_SUCCESS);
    RegCloseKey(k);
}

TEST(WindowsDirectory, HoldsNoHelpProgram) {
    char dir[MAX_PATH];
    // On success the result is the length without the terminating zero, so it stays below the
    // buffer size.
    UINT n = GetWindowsDirectory(dir, sizeof dir);
    ASSERT_GT(n, 0u);
    ASSERT_LT(n, sizeof dir);
    std::string path = std::string(dir) + "\\winhlp32.exe";
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    EXPECT_GT(GetWindowsDirectory(dir, 3), 3u);  // too small: the size needed
}
