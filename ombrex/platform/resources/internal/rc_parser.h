// SPDX-License-Identifier: MIT
// The statement parser of resource scripts, over preprocessed tokens.
#pragma once

#include <map>
#include <optional>

#include <ombrex/platform/gdi/surface.h>
#include <ombrex/platform/resources/internal/rc_lexer.h>

namespace ombrex::rc {

class Parser {
public:
    Parser(std::vector<Token> tokens, const ScriptOptions& options,
           std::vector<std::string>& dependencies)
        : t_(std::move(tokens)), opt_(options), deps_(dependencies) {}

    std::vector<BundleEntry> Run();

private:
    // Token helpers.
    const Token& Peek() const { return t_[pos_]; }
    const Token& Take() { return t_[pos_ < t_.size() - 1 ? pos_++ : pos_]; }
    bool IsName(const char* n) const { return Peek().kind == Token::Name && Peek().text == n; }
    bool IsPunct(const char* p) const { return Peek().kind == Token::Punct && Peek().text == p; }
    [[noreturn]] void Expected(const std::string& what) const;
    void ExpectComma();
    bool SkipComma();
    std::uint32_t Value();
    int Coordinate(const char* what);
    std::uint32_t Style(std::uint32_t base);
    std::string Text();      // a string, as code page 1252 bytes
    std::string FilePath();  // a quoted file name resolved against the file naming it
    void SkipMemoryFlags();
    void ExpectBegin(const std::string& what);

    // Statements.
    void StringTable();
    void Icon(std::uint16_t id, const Token& at);
    void Bitmap(std::uint16_t id, const Token& at);
    void Raw(std::uint16_t type, std::uint16_t id, const Token& at);
    void Dialog(std::uint16_t id, const Token& at, bool extended);
    void Control(DialogTemplate& dlg, bool extended);
    std::vector<std::uint8_t> ReadResourceFile(const std::string& path, const Token& at,
                                               const char* kind);
    void Add(std::uint16_t type, std::uint16_t id, std::vector<std::uint8_t> bytes,
             const Token& at);

    std::vector<Token> t_;
    std::size_t pos_ = 0;
    const ScriptOptions& opt_;
    std::vector<std::string>& deps_;
    std::map<std::uint32_t, BundleEntry> entries_;
    std::map<std::uint32_t, std::string> where_;  // "file:line" of each entry, for duplicates
    std::uint16_t nextIconImage_ = 1;
};

// Text of a script string in code page 1252: valid UTF-8 with characters beyond ASCII is
// converted; anything else is taken as code page 1252 bytes already. Empty optional when a
// character has no code page 1252 byte (the character goes to *bad).
std::optional<std::string> ToCp1252(const std::string& s, char32_t* bad);

// A packed DIB (header, colour table, bits) of a decoded image in its own depth.
std::vector<std::uint8_t> EncodePackedDib(const gdi::Surface& s);

}  // namespace ombrex::rc
