// SPDX-License-Identifier: MIT
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <ombrex/platform/shell/shell.h>
#include <ombrex/win32.h>

extern char** environ;

namespace ombrex {
namespace {

LaunchObserver& observer() {
    static LaunchObserver o;
    return o;
}

// Starts argv in a grandchild: the child spawns it and exits at once, so the program is
// adopted by init and never left as a zombie of ours. The child's exit status tells whether
// the spawn worked.
bool SpawnOrphan(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
        pid_t grandchild;
        int rc = posix_spawnp(&grandchild, args[0], nullptr, &attr, args.data(), environ);
        _exit(rc == 0 ? 0 : 127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool IsOptionLikeTarget(const char* target) {
    return target && target[0] == '-';
}

void SetLaunchObserver(LaunchObserver o) {
    observer() = std::move(o);
}

bool LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    for (const std::string& a : argv)
        if (a.find('\0') != std::string::npos) return false;
    if (observer()) return observer()(argv);
    return SpawnOrphan(argv);
}

}  // namespace ombrex

namespace ombrex::win32 {

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR, int) {
    auto result = [](std::uintptr_t n) { return reinterpret_cast<HINSTANCE>(n); };
    if (operation && *operation && std::strcmp(operation, "open") != 0)
        return result(SE_ERR_NOASSOC);
    if (!file || !*file || ombrex::IsOptionLikeTarget(file)) return result(ERROR_FILE_NOT_FOUND);
    // The target is one argument of its own; the handler never sees it through a shell.
    if (!ombrex::LaunchDetached({"xdg-open", file})) return result(ERROR_FILE_NOT_FOUND);
    return result(42);
}

UINT WinExec(LPCSTR commandLine, UINT) {
    if (!commandLine) return 0;
    std::vector<std::string> argv = ombrex::SplitCommandLine(commandLine);
    if (argv.empty()) return 0;
    return ombrex::LaunchDetached(argv) ? 33 : ERROR_FILE_NOT_FOUND;
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size) {
    // A directory of our own that exists on no machine: nothing of the old system lives here.
    static const char kDir[] = "/usr/lib/ombrex/system";
    UINT needed = sizeof(kDir);
    if (!buffer || size < needed) return needed;
    std::memcpy(buffer, kDir, needed);
    return needed - 1;
}

}  // namespace ombrex::win32
