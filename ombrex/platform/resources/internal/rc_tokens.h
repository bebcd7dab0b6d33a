// SPDX-License-Identifier: MIT
// Tokens of resource scripts after preprocessing, and the shared error and expression code.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ombrex::rc {

struct Token {
    enum Kind { End, Number, String, Name, Punct };
    Kind kind = End;
    std::string text;  // names and punctuation as written; strings unescaped
    std::string raw;   // strings as written between the quotes (file names use this)
    std::uint32_t value = 0;
    std::string file;
    int line = 0;
};

// A compile error at a place in a file; caught once at the top.
struct Error : std::runtime_error {
    Error(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};

// How a token reads in an error message.
std::string Describe(const Token& t);

// The named constants every script knows (WS_*, SS_*, BS_*, ES_*, CBS_*, DS_*, IDOK, ...).
bool LookupConstant(const std::string& name, std::uint32_t& value);

// Evaluates expressions over tokens: numbers, names, ~ - ( ) + - & |, and NOT terms in styles.
class Expressions {
public:
    Expressions(const std::vector<Token>& tokens, std::size_t& pos, bool unknownIsZero)
        : t_(tokens), pos_(pos), unknownIsZero_(unknownIsZero) {}
    std::uint32_t Value();
    // A style: starts from base; "| X" sets the bits of X, "| NOT X" clears them.
    std::uint32_t Style(std::uint32_t base);
    // True when the next token can start an expression.
    bool AtValue() const;

private:
    std::uint32_t Or(int depth);
    std::uint32_t And(int depth);
    std::uint32_t Add(int depth);
    std::uint32_t Unary(int depth);
    const Token& Peek() const { return t_[pos_]; }
    bool IsPunct(const char* p) const { return Peek().kind == Token::Punct && Peek().text == p; }
    const std::vector<Token>& t_;
    std::size_t& pos_;
    bool unknownIsZero_;
};

}  // namespace ombrex::rc
