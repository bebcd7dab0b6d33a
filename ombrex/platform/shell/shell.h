// SPDX-License-Identifier: MIT
// Opening documents and launching programs, without ever running a shell: the desktop's
// handler for link targets, and argument vectors for commands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/platform/base/win_types.h>

OMBREX_WIN32_BEGIN

inline constexpr auto SE_ERR_NOASSOC = 31;

// Opens target with the desktop's handler (xdg-open TARGET, detached). Only the "open" verb
// (or none) is understood. Above 32 when the handler started; 2 when there is no handler or
// nothing to open, or when the target begins with "-" (see IsOptionLikeTarget); SE_ERR_NOASSOC
// for another verb.
HINSTANCE ShellExecute(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters,
                       LPCSTR directory, int show);

// Splits the command line into words by the platform's quoting rules and starts the program
// of the first word with the rest as its arguments, detached, without a shell. Above 31 on
// success; 2 when the program cannot be found or started; 0 for an empty command.
UINT WinExec(LPCSTR commandLine, UINT show);

// A directory for the system's own files. Nothing the program looks for lives there.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);

OMBREX_WIN32_END

namespace ombrex {
OMBREX_VISIBLE_BEGIN

// The words of a command line: blanks separate; double quotes group (a doubled quote inside
// quotes is one quote); 2n backslashes before a quote are n backslashes, 2n+1 are n and a
// literal quote; other backslashes are literal.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// A target that begins with "-" would reach a handler as an option of its own (xdg-open takes
// no "--" to end its options, and a registered command may not either). No URL or path needs
// to begin with "-" ("./-name" names such a file), so such targets are refused.
bool IsOptionLikeTarget(const char* target);

// Starts argv[0] (looked up on PATH when it has no slash) with argv as its arguments,
// detached so that no child is left to reap. True when the program started.
bool LaunchDetached(const std::vector<std::string>& argv);

// Tests and dry runs watch launches instead of making them: while an observer is set, every
// launch is handed to it and nothing is started; its answer is whether the launch "started".
using LaunchObserver = std::function<bool(const std::vector<std::string>& argv)>;
// Sets the observer (an empty one goes back to real launches).
void SetLaunchObserver(LaunchObserver observer);

OMBREX_VISIBLE_END
}  // namespace ombrex
