// SPDX-License-Identifier: MIT
// What every Ombrex command-line program does the same way: --help and --version, --opt=value
// as well as --opt value, and one-line usage errors that name the program and exit 2.
#pragma once

#include <string>
#include <vector>

namespace ombrex::tools {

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

// Handles --help (usage on standard output) and --version, wherever they stand before a
// "--": prints and exits 0. Returns normally otherwise.
void HandleHelpAndVersion(const char* program, int argc, char** argv, const char* usage);

// Prints "PROGRAM: MESSAGE (try --help)" on standard error and returns 2, the exit status of
// a usage error.
int UsageError(const char* program, const std::string& message);

// Prints "PROGRAM: warning: MESSAGE" on standard error.
void Warn(const char* program, const std::string& message);

}  // namespace ombrex::tools
