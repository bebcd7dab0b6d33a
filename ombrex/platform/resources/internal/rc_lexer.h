// SPDX-License-Identifier: MIT
// The preprocessor and tokenizer of resource scripts: #define, #undef, #include, #if, #ifdef,
// #ifndef, #elif, #else, #endif; names defined by #define are replaced where they are used.
#pragma once

#include <ombrex/platform/resources/internal/rc_tokens.h>
#include <ombrex/platform/resources/rc_compiler.h>

namespace ombrex::rc {

// All tokens of the script with its includes, ending in one End token. Throws Error.
std::vector<Token> Preprocess(const std::string& path, const ScriptOptions& options,
                              std::vector<std::string>& dependencies);

// The directory part of a path ("" for none), and a path joined to a directory.
std::string DirectoryOf(const std::string& path);
std::string JoinPath(const std::string& dir, const std::string& path);
// Reads a file through the options' reader or the file system.
bool ReadScriptFile(const ScriptOptions& options, const std::string& path,
                    std::vector<std::uint8_t>& out);
// Why a file that exists cannot be read ("not a regular file", "larger than N bytes"), or ""
// when it does not exist, reads fine, or is read through the options' reader.
std::string UnreadableReason(const ScriptOptions& options, const std::string& path);

}  // namespace ombrex::rc
