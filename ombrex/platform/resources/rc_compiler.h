// SPDX-License-Identifier: MIT
// The resource script compiler behind tools/rescomp: a script of ICON, BITMAP, RCDATA,
// STRINGTABLE and DIALOG statements, with #define and #include, becomes bundle entries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/platform/resources/bundle.h>

namespace ombrex {
OMBREX_VISIBLE_BEGIN

// Reads a file named by the script (paths already resolved); false when it cannot.
using ScriptFileReader =
    std::function<bool(const std::string& path, std::vector<std::uint8_t>& out)>;

struct ScriptOptions {
    std::vector<std::string> includeDirs;  // searched for #include <...> and unresolved "..."
    ScriptFileReader read;                 // default: the file system, size-limited
};

struct ScriptResult {
    bool ok = false;
    std::string error;  // "file:line: what was expected"
    std::vector<BundleEntry> entries;
    std::vector<std::string> dependencies;  // every file read, the script first
};

// Compiles the script at path. Files the script names are relative to the file naming them.
ScriptResult CompileResourceScript(const std::string& path, const ScriptOptions& options = {});

// A script include depth, macro depth or expression depth past these is an error.
constexpr int kMaxScriptIncludeDepth = 16;
constexpr int kMaxScriptMacroDepth = 32;
constexpr int kMaxScriptExpressionDepth = 64;
// A script longer than this many tokens, includes and macros expanded, is an error.
constexpr std::size_t kMaxScriptTokens = std::size_t{1} << 20;
// Bounds on the whole work of preprocessing, whatever the nesting: steps (every token read or
// made and every macro name replaced, by nothing included), files included (each #include
// that is followed counts), and bytes of the script and its includes together.
constexpr std::size_t kMaxScriptSteps = std::size_t{1} << 21;
constexpr int kMaxScriptIncludes = 1024;
constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 26;

OMBREX_VISIBLE_END
}  // namespace ombrex
