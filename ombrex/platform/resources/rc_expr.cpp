// SPDX-License-Identifier: MIT
// Numeric and style expressions of resource scripts. Arithmetic wraps at 32 bits, as the values
// are window styles and ids.
#include <ombrex/platform/resources/internal/rc_tokens.h>
#include <ombrex/platform/resources/rc_compiler.h>
#include <ombrex/win32.h>

namespace ombrex::rc {

std::string Describe(const Token& t) {
    switch (t.kind) {
        case Token::End:
            return "the end of the file";
        case Token::Number:
            return "number " + t.text;
        case Token::String:
            return "string \"" + t.raw + "\"";
        case Token::Name:
            return "\"" + t.text + "\"";
        case Token::Punct:
            return "\"" + t.text + "\"";
    }
    return "?";
}

bool Expressions::AtValue() const {
    const Token& t = Peek();
    if (t.kind == Token::Number) return true;
    if (t.kind == Token::Name) return t.text != "NOT";
    return t.kind == Token::Punct && (t.text == "(" || t.text == "~" || t.text == "-");
}

std::uint32_t Expressions::Value() {
    return Or(0);
}

std::uint32_t Expressions::Style(std::uint32_t base) {
    std::uint32_t v = base;
    for (;;) {
        bool clear = false;
        if (Peek().kind == Token::Name && Peek().text == "NOT") {
            clear = true;
            ++pos_;
        }
        std::uint32_t term = And(0);
        v = clear ? (v & ~term) : (v | term);
        if (!IsPunct("|")) return v;
        ++pos_;
    }
}

std::uint32_t Expressions::Or(int depth) {
    std::uint32_t v = And(depth);
    while (IsPunct("|")) {
        ++pos_;
        v |= And(depth);
    }
    return v;
}

std::uint32_t Expressions::And(int depth) {
    std::uint32_t v = Add(depth);
    while (IsPunct("&")) {
        ++pos_;
        v &= Add(depth);
    }
    return v;
}

std::uint32_t Expressions::Add(int depth) {
    std::uint32_t v = Unary(depth);
    for (;;) {
        if (IsPunct("+")) {
            ++pos_;
            v += Unary(depth);
        } else if (IsPunct("-")) {
            ++pos_;
            v -= Unary(depth);
        } else {
            return v;
        }
    }
}

std::uint32_t Expressions::Unary(int depth) {
    const Token& t = Peek();
    if (depth > kMaxScriptExpressionDepth)
        throw Error(t.file, t.line, "expression nested too deeply");
    if (t.kind == Token::Number) {
        ++pos_;
        return t.value;
    }
    if (t.kind == Token::Name && t.text != "NOT") {
        std::uint32_t v = 0;
        if (!LookupConstant(t.text, v) && !unknownIsZero_)
            throw Error(
                t.file, t.line,
                "expected a number or a defined name, found undefined name \"" + t.text + "\"");
        ++pos_;
        return v;
    }
    if (t.kind == Token::Punct) {
        if (t.text == "~") {
            ++pos_;
            return ~Unary(depth + 1);
        }
        if (t.text == "-") {
            ++pos_;
            return 0u - Unary(depth + 1);
        }
        if (t.text == "(") {
            ++pos_;
            std::uint32_t v = Or(depth + 1);
            if (!IsPunct(")"))
                throw Error(Peek().file, Peek().line, "expected \")\", found " + Describe(Peek()));
            ++pos_;
            return v;
        }
    }
    throw Error(t.file, t.line, "expected a number, found " + Describe(t));
}

}  // namespace ombrex::rc
