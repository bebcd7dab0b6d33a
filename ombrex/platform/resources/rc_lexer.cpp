// SPDX-License-Identifier: MIT
// Tokenizing and preprocessing resource scripts.
#include <ombrex/platform/resources/internal/rc_lexer.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>

#include <ombrex/platform/resources/internal/bytes.h>
#include <ombrex/platform/resources/internal/codecs.h>
#include <ombrex/win32.h>

namespace ombrex::rc {
namespace {

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

// Headers of the platform's own SDK that scripts in the familiar style include; their names
// are built in here, so including them does nothing.
bool IsBuiltinHeader(const std::string& name) {
    static const std::set<std::string> k = {"windows.h",  "winres.h",   "afxres.h",  "winuser.h",
                                            "commctrl.h", "richedit.h", "winresrc.h"};
    std::string lower;
    for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return k.count(lower) > 0;
}

class Scanner {
public:
    Scanner(const std::string& text, const std::string& file, int line)
        : s_(text), file_(file), line_(line) {}

    // Skips blanks and comments; true at the first character of a line (before it).
    void SkipBlanks(bool& lineStart) {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == '\n') {
                ++line_;
                ++i_;
                lineStart = true;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
                int startLine = line_;
                i_ += 2;
                while (i_ + 1 < s_.size() && !(s_[i_] == '*' && s_[i_ + 1] == '/')) {
                    if (s_[i_] == '\n') ++line_;
                    ++i_;
                }
                if (i_ + 1 >= s_.size()) throw Error(file_, startLine, "unterminated comment");
                i_ += 2;
            } else {
                return;
            }
        }
    }

    bool AtEnd() const { return i_ >= s_.size(); }
    char Cur() const { return s_[i_]; }
    int Line() const { return line_; }

    // The rest of a directive line, with backslash-newline continuations joined.
    std::string DirectiveLine() {
        std::string out;
        while (i_ < s_.size() && s_[i_] != '\n') {
            if (s_[i_] == '\\' && i_ + 1 < s_.size() && s_[i_ + 1] == '\n') {
                i_ += 2;
                ++line_;
                out += ' ';
                continue;
            }
            if (s_[i_] == '\\' && i_ + 2 < s_.size() && s_[i_ + 1] == '\r' && s_[i_ + 2] == '\n') {
                i_ += 3;
                ++line_;
                out += ' ';
                continue;
            }
            out += s_[i_++];
        }
        return out;
    }

    Token Next() {
        Token t;
        t.file = file_;
        t.line = line_;
        char c = s_[i_];
        if (c == 'L' && i_ + 1 < s_.size() && s_[i_ + 1] == '"') c = s_[++i_];
        if (c == '"') return String(t);
        if (c >= '0' && c <= '9') return Number(t);
        if (IsNameStart(c)) {
            std::size_t b = i_;
            while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
            t.kind = Token::Name;
            t.text = s_.substr(b, i_ - b);
            return t;
        }
        static const std::string kPunct = ",|()~+-&;!=<>{}#";
        if (kPunct.find(c) != std::string::npos) {
            t.kind = Token::Punct;
            t.text = std::string(1, c);
            ++i_;
            // Two-character operators of #if lines.
            if (i_ < s_.size()) {
                std::string two = t.text + s_[i_];
                if (two == "&&" || two == "||" || two == "==" || two == "!=" || two == "<=" ||
                    two == ">=") {
                    t.text = two;
                    ++i_;
                }
            }
            if (t.text == "{" || t.text == "}") {
                t.kind = Token::Name;
                t.text = t.text == "{" ? "BEGIN" : "END";
            }
            return t;
        }
        std::string shown = (c >= 32 && c < 127)
                                ? std::string(1, c)
                                : "byte " + std::to_string(static_cast<unsigned char>(c));
        throw Error(file_, line_, "unexpected character " + shown);
    }

private:
    Token Number(Token& t) {
        std::size_t b = i_;
        while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
        std::string w = s_.substr(b, i_ - b);
        t.kind = Token::Number;
        t.text = w;
        std::string digits = w;
        while (!digits.empty() && (digits.back() == 'L' || digits.back() == 'l' ||
                                   digits.back() == 'U' || digits.back() == 'u'))
            digits.pop_back();
        int base = 10;
        std::size_t at = 0;
        if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            base = 16;
            at = 2;
        }
        std::uint64_t v = 0;
        if (at >= digits.size()) throw Error(file_, t.line, "malformed number " + w);
        for (; at < digits.size(); ++at) {
            char d = digits[at];
            int dv = d >= '0' && d <= '9'   ? d - '0'
                     : d >= 'a' && d <= 'f' ? d - 'a' + 10
                     : d >= 'A' && d <= 'F' ? d - 'A' + 10
                                            : 99;
            if (dv >= base) throw Error(file_, t.line, "malformed number " + w);
            v = v * base + static_cast<std::uint64_t>(dv);
            if (v > 0xFFFFFFFFull)
                throw Error(file_, t.line, "number " + w + " does not fit in 32 bits");
        }
        t.value = static_cast<std::uint32_t>(v);
        return t;
    }

    Token String(Token& t) {
        t.kind = Token::String;
        ++i_;
        for (;;) {
            if (i_ >= s_.size() || s_[i_] == '\n')
                throw Error(file_, t.line, "unterminated string");
            char c = s_[i_++];
            if (c == '"') {
                if (i_ < s_.size() && s_[i_] == '"') {  // "" is a quote
                    t.text += '"';
                    t.raw += "\"\"";
                    ++i_;
                    continue;
                }
                return t;
            }
            t.raw += c;
            if (c != '\\' || i_ >= s_.size()) {
                t.text += c;
                continue;
            }
            char e = s_[i_++];
            t.raw += e;
            switch (e) {
                case 'n':
                    t.text += '\n';
                    break;
                case 't':
                    t.text += '\t';
                    break;
                case 'r':
                    t.text += '\r';
                    break;
                case 'a':
                    t.text += '\a';
                    break;
                case 'b':
                    t.text += '\b';
                    break;
                case 'f':
                    t.text += '\f';
                    break;
                case 'v':
                    t.text += '\v';
                    break;
                case '\\':
                    t.text += '\\';
                    break;
                case '"':
                    t.text += '"';
                    break;
                case '\'':
                    t.text += '\'';
                    break;
                case 'x': {
                    int v = 0, n = 0;
                    while (n < 2 && i_ < s_.size() &&
                           std::isxdigit(static_cast<unsigned char>(s_[i_]))) {
                        char d = s_[i_++];
                        t.raw += d;
                        v = v * 16 + (d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
                        ++n;
                    }
                    if (n == 0) throw Error(file_, t.line, "expected hex digits after \\x");
                    t.text += static_cast<char>(v);
                    break;
                }
                default:
                    if (e >= '0' && e <= '7') {
                        int v = e - '0', n = 1;
                        while (n < 3 && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '7') {
                            t.raw += s_[i_];
                            v = v * 8 + (s_[i_++] - '0');
                            ++n;
                        }
                        t.text += static_cast<char>(v & 0xFF);
                    } else if (e == '\n') {
                        throw Error(file_, t.line, "unterminated string");
                    } else {
                        t.text += '\\';
                        t.text += e;
                    }
            }
        }
    }

    const std::string& s_;
    std::string file_;
    std::size_t i_ = 0;
    int line_;
};

struct Macro {
    std::vector<Token> body;
};

class Preprocessor {
public:
    Preprocessor(const ScriptOptions& o, std::vector<std::string>& deps) : opt_(o), deps_(deps) {}

    // Preprocesses the script itself.
    void File(const std::string& path) {
        std::vector<std::uint8_t> bytes;
        if (!ReadScriptFile(opt_, path, bytes)) {
            const std::string why = UnreadableReason(opt_, path);
            throw Error(path, 0, "cannot read the script" + (why.empty() ? "" : ": " + why));
        }
        Run(path, std::move(bytes), 0, nullptr);
    }

    // Preprocesses one file whose bytes have been read.
    void Run(const std::string& path, std::vector<std::uint8_t> bytes, int depth,
             const Token* from) {
        if (depth > kMaxScriptIncludeDepth)
            throw Error(from ? from->file : path, from ? from->line : 0,
                        "includes nested too deeply");
        if (from && ++includes_ > kMaxScriptIncludes)
            throw Error(from->file, from->line,
                        "more than " + std::to_string(kMaxScriptIncludes) + " files included");
        bytesRead_ += bytes.size();
        if (bytesRead_ > kMaxScriptBytes)
            throw Error(from ? from->file : path, from ? from->line : 0,
                        "the script and its includes hold more than " +
                            std::to_string(kMaxScriptBytes) + " bytes");
        deps_.push_back(path);
        std::string text(bytes.begin(), bytes.end());
        // A UTF-8 byte order mark is not part of the script.
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
        Scanner sc(text, path, 1);
        std::size_t condDepth = conds_.size();
        bool lineStart = true;
        for (;;) {
            sc.SkipBlanks(lineStart);
            if (sc.AtEnd()) break;
            if (lineStart && sc.Cur() == '#') {
                int line = sc.Line();
                std::string rest = sc.DirectiveLine();
                Directive(rest.substr(1), path, line, depth);
                continue;
            }
            lineStart = false;
            if (!Active()) {
                sc.DirectiveLine();  // skipped text is not tokenized
                continue;
            }
            Emit(sc.Next(), 0);
        }
        if (conds_.size() != condDepth) {
            throw Error(path, sc.Line(), "expected #endif before the end of the file");
        }
    }

    std::vector<Token> Take() {
        Token end;
        end.kind = Token::End;
        if (!out_.empty()) {
            end.file = out_.back().file;
            end.line = out_.back().line;
        }
        out_.push_back(end);
        return std::move(out_);
    }

private:
    struct Cond {
        bool active;
        bool taken;
        bool parentActive;
        bool sawElse;
    };

    bool Active() const { return conds_.empty() || conds_.back().active; }

    void Emit(const Token& t, int depth) {
        // Every token and every name replaced, even by nothing, is a step: empty macros that
        // fan out are as much work as full ones.
        if (++steps_ > kMaxScriptSteps)
            throw Error(t.file, t.line,
                        "preprocessing takes more than " + std::to_string(kMaxScriptSteps) +
                            " steps (tokens and macro replacements)");
        if (t.kind == Token::Name) {
            auto it = macros_.find(t.text);
            if (it != macros_.end() && !expanding_.count(t.text)) {
                if (depth >= kMaxScriptMacroDepth)
                    throw Error(t.file, t.line, "macros nested too deeply");
                expanding_.insert(t.text);
                // The definition cannot change while it expands: no directive runs inside.
                for (Token b : it->second.body) {
                    b.file = t.file;
                    b.line = t.line;
                    Emit(b, depth + 1);
                }
                expanding_.erase(t.text);
                return;
            }
        }
        if (out_.size() >= kMaxScriptTokens)
            throw Error(t.file, t.line, "script too long after macro expansion");
        out_.push_back(t);
    }

    std::vector<Token> LexLine(const std::string& text, const std::string& file, int line) {
        Scanner sc(text, file, line);
        std::vector<Token> v;
        bool ls = false;
        for (;;) {
            sc.SkipBlanks(ls);
            if (sc.AtEnd()) break;
            v.push_back(sc.Next());
        }
        return v;
    }

    // Expands names on an #if line, with defined(X) answered first.
    std::uint32_t Condition(std::vector<Token> toks, const std::string& file, int line) {
        std::vector<Token> ex;
        for (std::size_t i = 0; i < toks.size(); ++i) {
            if (toks[i].kind == Token::Name && toks[i].text == "defined") {
                std::size_t j = i + 1;
                bool paren = j < toks.size() && toks[j].text == "(";
                if (paren) ++j;
                if (j >= toks.size() || toks[j].kind != Token::Name)
                    throw Error(file, line, "expected a name after defined");
                Token n;
                n.kind = Token::Number;
                n.value = macros_.count(toks[j].text) ? 1 : 0;
                n.text = std::to_string(n.value);
                n.file = file;
                n.line = line;
                ex.push_back(n);
                if (paren) {
                    ++j;
                    if (j >= toks.size() || toks[j].text != ")")
                        throw Error(file, line, "expected \")\" after defined(" + toks[j - 1].text);
                }
                i = j;
                continue;
            }
            std::size_t before = out_.size();
            Emit(toks[i], 0);
            ex.insert(ex.end(), out_.begin() + static_cast<std::ptrdiff_t>(before), out_.end());
            out_.resize(before);
        }
        // Logical operators of #if lines, over the script's expression rules.
        Token end;
        end.kind = Token::End;
        end.file = file;
        end.line = line;
        ex.push_back(end);
        std::size_t pos = 0;
        std::uint32_t v = Logical(ex, pos, 0);
        if (ex[pos].kind != Token::End)
            throw Error(file, line, "expected the end of the #if line, found " + Describe(ex[pos]));
        return v;
    }

    std::uint32_t Logical(const std::vector<Token>& ex, std::size_t& pos, int depth) {
        std::uint32_t v = Compare(ex, pos, depth);
        while (ex[pos].kind == Token::Punct && (ex[pos].text == "&&" || ex[pos].text == "||")) {
            bool isAnd = ex[pos].text == "&&";
            ++pos;
            std::uint32_t r = Compare(ex, pos, depth);
            v = isAnd ? (v && r) : (v || r);
        }
        return v;
    }

    std::uint32_t Compare(const std::vector<Token>& ex, std::size_t& pos, int depth) {
        if (depth > kMaxScriptExpressionDepth)
            throw Error(ex[pos].file, ex[pos].line, "expression nested too deeply");
        if (ex[pos].kind == Token::Punct && ex[pos].text == "!") {
            ++pos;
            return !Compare(ex, pos, depth + 1);
        }
        Expressions e(ex, pos, true);
        std::uint32_t v = e.Value();
        if (ex[pos].kind == Token::Punct) {
            const std::string op = ex[pos].text;
            if (op == "==" || op == "!=" || op == "<" || op == ">" || op == "<=" || op == ">=") {
                ++pos;
                std::uint32_t r = Expressions(ex, pos, true).Value();
                std::int32_t a = static_cast<std::int32_t>(v), b = static_cast<std::int32_t>(r);
                if (op == "==") return a == b;
                if (op == "!=") return a != b;
                if (op == "<") return a < b;
                if (op == ">") return a > b;
                if (op == "<=") return a <= b;
                return a >= b;
            }
        }
        return v;
    }

    void Directive(const std::string& text, const std::string& file, int line, int depth) {
        // The directive's name is read by hand: the rest of the line is only tokenized when the
        // directive is live and takes tokens (#include <file> and skipped text may not lex).
        std::size_t b = text.find_first_not_of(" \t\r");
        if (b == std::string::npos) return;  // a lone "#"
        std::size_t e = b;
        while (e < text.size() && IsNameChar(text[e])) ++e;
        const std::string name = text.substr(b, e - b);
        const std::string rest = text.substr(e);
        const bool needsTokens = name != "include" && name != "pragma" && name != "line" &&
                                 name != "error" && name != "else" && name != "endif";
        std::vector<Token> toks;
        toks.push_back(Token{Token::Name, name, "", 0, file, line});
        if (needsTokens && (Active() || name == "elif")) {
            // An #elif of a block already decided is not evaluated, but must still lex.
            if (Active() ||
                (!conds_.empty() && conds_.back().parentActive && !conds_.back().taken)) {
                std::vector<Token> more = LexLine(rest, file, line);
                toks.insert(toks.end(), more.begin(), more.end());
            }
        }
        if (name == "ifdef" || name == "ifndef" || name == "if") {
            bool parent = Active();
            bool v = false;
            if (parent) {
                if (name == "if") {
                    v = Condition({toks.begin() + 1, toks.end()}, file, line) != 0;
                } else {
                    if (toks.size() < 2 || toks[1].kind != Token::Name)
                        throw Error(file, line, "expected a name after #" + name);
                    v = macros_.count(toks[1].text) > 0;
                    if (name == "ifndef") v = !v;
                }
            }
            conds_.push_back(Cond{parent && v, parent && v, parent, false});
            return;
        }
        if (name == "elif" || name == "else" || name == "endif") {
            if (conds_.empty()) throw Error(file, line, "#" + name + " without #if");
            Cond& c = conds_.back();
            if (name == "endif") {
                conds_.pop_back();
                return;
            }
            if (c.sawElse) throw Error(file, line, "#" + name + " after #else");
            if (name == "else") {
                c.sawElse = true;
                c.active = c.parentActive && !c.taken;
            } else {
                bool v = c.parentActive && !c.taken &&
                         Condition({toks.begin() + 1, toks.end()}, file, line) != 0;
                c.active = v;
            }
            c.taken = c.taken || c.active;
            return;
        }
        if (!Active()) return;
        if (name == "define") {
            if (toks.size() < 2 || toks[1].kind != Token::Name)
                throw Error(file, line, "expected a name after #define");
            // A "(" right after the name makes a function-like macro, which scripts do not use.
            std::size_t after = text.find(toks[1].text) + toks[1].text.size();
            if (after < text.size() && text[after] == '(')
                throw Error(file, line,
                            "expected a plain #define (macros with arguments are not supported)");
            macros_[toks[1].text] = Macro{{toks.begin() + 2, toks.end()}};
        } else if (name == "undef") {
            if (toks.size() < 2 || toks[1].kind != Token::Name)
                throw Error(file, line, "expected a name after #undef");
            macros_.erase(toks[1].text);
        } else if (name == "include") {
            Include(rest, file, line, depth);
        } else if (name == "pragma" || name == "line") {
            // Nothing for a resource script.
        } else if (name == "error") {
            throw Error(file, line, "#error" + rest);
        } else {
            throw Error(file, line, "expected a preprocessor directive, found #" + name);
        }
    }

    void Include(const std::string& text, const std::string& file, int line, int depth) {
        std::string target;
        bool angle = false;
        std::size_t q = text.find('"');
        if (q != std::string::npos && text.find_first_not_of(" \t") == q) {
            std::size_t q2 = text.find('"', q + 1);
            if (q2 == std::string::npos) throw Error(file, line, "unterminated string");
            target = text.substr(q + 1, q2 - q - 1);
        } else {
            std::size_t a = text.find('<'), b = text.find('>');
            if (a == std::string::npos || b == std::string::npos || b < a)
                throw Error(file, line, "expected \"file\" or <file> after #include");
            target = text.substr(a + 1, b - a - 1);
            angle = true;
        }
        for (char& c : target)
            if (c == '\\') c = '/';
        std::string base = target.substr(
            target.find_last_of('/') == std::string::npos ? 0 : target.find_last_of('/') + 1);
        std::vector<std::string> candidates;
        if (!angle) candidates.push_back(JoinPath(DirectoryOf(file), target));
        for (const std::string& d : opt_.includeDirs) candidates.push_back(JoinPath(d, target));
        for (const std::string& c : candidates) {
            std::vector<std::uint8_t> bytes;
            if (ReadScriptFile(opt_, c, bytes)) {
                Token from;
                from.file = file;
                from.line = line;
                Run(c, std::move(bytes), depth + 1, &from);
                return;
            }
            // A file that is there but cannot be read is named as what it is, not as missing.
            const std::string why = UnreadableReason(opt_, c);
            if (!why.empty())
                throw Error(file, line, "cannot read included file \"" + c + "\": " + why);
        }
        if (IsBuiltinHeader(base)) return;
        throw Error(file, line, "cannot find included file \"" + target + "\"");
    }

    const ScriptOptions& opt_;
    std::vector<std::string>& deps_;
    std::vector<Token> out_;
    std::map<std::string, Macro> macros_;
    std::set<std::string> expanding_;
    std::vector<Cond> conds_;
    std::size_t steps_ = 0;
    int includes_ = 0;
    std::size_t bytesRead_ = 0;
};

}  // namespace

std::string DirectoryOf(const std::string& path) {
    std::size_t p = path.find_last_of('/');
    return p == std::string::npos ? std::string() : path.substr(0, p);
}

std::string JoinPath(const std::string& dir, const std::string& path) {
    if (path.empty() || path[0] == '/' || dir.empty()) return path;
    return dir + "/" + path;
}

bool ReadScriptFile(const ScriptOptions& options, const std::string& path,
                    std::vector<std::uint8_t>& out) {
    if (options.read) return options.read(path, out);
    return res::ReadFileBytes(path, res::kMaxInputFileBytes, out);
}

std::string UnreadableReason(const ScriptOptions& options, const std::string& path) {
    if (options.read) return {};
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    if (static_cast<unsigned long long>(st.st_size) > res::kMaxInputFileBytes)
        return "larger than " + std::to_string(res::kMaxInputFileBytes) + " bytes";
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    // Readable and regular by its status, yet refused: more bytes than its size (/proc, /sys).
    return "not a regular file";
}

std::vector<Token> Preprocess(const std::string& path, const ScriptOptions& options,
                              std::vector<std::string>& dependencies) {
    Preprocessor p(options, dependencies);
    p.File(path);
    return p.Take();
}

}  // namespace ombrex::rc
