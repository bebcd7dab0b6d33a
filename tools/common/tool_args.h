// SPDX-License-Identifier: MIT
// What every Ombrex command-line program does the same way: --help and --version, --opt=value
// as well as --opt value, messages "PROGRAM: what: why", and the exit status: 0 done, 1 the
// input could not be used, 2 a usage error.
#pragma once

#include <string>
#include <vector>

namespace ombrex::tools {

// The program's name and its --help text, generated from its help file (the manual page comes
// from the same file).
extern const char* const kProgram;
extern const char* const kHelp;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The arguments with every "--name=value" split into "--name" "value" (up to a "--"), as an
// argc/argv pair for the program's own parser. argv[0] is kept.
class ToolArgs {
public:
    ToolArgs(int argc, char** argv);
    int argc() const { return static_cast<int>(ptrs_.size()) - 1; }
    char** argv() { return ptrs_.data(); }

private:
    std::vector<std::string> args_;
    std::vector<char*> ptrs_;  // into args_, then a null
};

// Handles --help (the help on standard output) and --version, wherever they stand before a
// "--": prints and exits 0. Returns normally otherwise.
void HandleHelpAndVersion(int argc, char** argv);

// Prints "PROGRAM: MESSAGE (try --help)" on standard error and returns kUsage.
int UsageError(const std::string& message);

// Prints "PROGRAM: WHAT: WHY" on standard error and returns kFailed.
int Failure(const std::string& what, const std::string& why);

// The system's reason for an error number, as strerror gives it.
std::string SystemReason(int error);

// The whole file (or standard input for "-"), or false with the system's reason in *pWhy.
bool ReadFile(const std::string& path, std::string* pBytes, std::string* pWhy);

// Prints "PROGRAM: warning: MESSAGE" on standard error.
void Warn(const std::string& message);

}  // namespace ombrex::tools
