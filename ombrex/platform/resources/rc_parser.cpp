// SPDX-License-Identifier: MIT
// Resource script statements: STRINGTABLE, ICON, BITMAP, RCDATA and numbered raw types.
#include <ombrex/platform/resources/internal/rc_parser.h>

#include <ombrex/platform/resources/internal/codecs.h>
#include <ombrex/win32.h>

namespace ombrex::rc {
namespace {

constexpr std::uint16_t kRtIcon = 3, kRtBitmap = 2, kRtString = 6, kRtRcData = 10,
                        kRtGroupIcon = 14;

std::uint32_t Key(std::uint16_t type, std::uint16_t id) {
    return (static_cast<std::uint32_t>(type) << 16) | id;
}

std::string TypeName(std::uint16_t type) {
    switch (type) {
        case 2:
            return "BITMAP";
        case 3:
            return "icon image";
        case 5:
            return "DIALOG";
        case 6:
            return "string";
        case 10:
            return "RCDATA";
        case 14:
            return "ICON";
    }
    return "resource type " + std::to_string(type);
}

}  // namespace

void Parser::Expected(const std::string& what) const {
    throw Error(Peek().file, Peek().line, "expected " + what + ", found " + Describe(Peek()));
}

void Parser::ExpectComma() {
    if (!IsPunct(",")) Expected("\",\"");
    ++pos_;
}

bool Parser::SkipComma() {
    if (!IsPunct(",")) return false;
    ++pos_;
    return true;
}

std::uint32_t Parser::Value() {
    Expressions e(t_, pos_, false);
    if (!e.AtValue()) Expected("a number");
    return e.Value();
}

int Parser::Coordinate(const char* what) {
    const Token at = Peek();
    std::int32_t v = static_cast<std::int32_t>(Value());
    if (v < -32768 || v > 32767)
        throw Error(at.file, at.line,
                    std::string("expected ") + what + " between -32768 and 32767, found " +
                        std::to_string(v));
    return v;
}

std::uint32_t Parser::Style(std::uint32_t base) {
    Expressions e(t_, pos_, false);
    if (!e.AtValue() && !IsName("NOT")) Expected("a style");
    return e.Style(base);
}

std::string Parser::Text() {
    if (Peek().kind != Token::String) Expected("a string in quotes");
    const Token& t = Take();
    std::string s = t.text;
    // Adjacent strings join, as in C.
    while (Peek().kind == Token::String) s += Take().text;
    char32_t bad = 0;
    auto out = ToCp1252(s, &bad);
    if (!out) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(bad));
        throw Error(t.file, t.line,
                    std::string("expected text in code page 1252; character ") + buf +
                        " has no byte there");
    }
    if (out->size() > 0xFFFF) throw Error(t.file, t.line, "string longer than 65535 bytes");
    return *out;
}

std::string Parser::FilePath() {
    if (Peek().kind != Token::String) Expected("a file name in quotes");
    const Token& t = Take();
    std::string p;
    for (std::size_t i = 0; i < t.raw.size(); ++i) {
        char c = t.raw[i];
        if (c == '\\' && i + 1 < t.raw.size() && t.raw[i + 1] == '\\') ++i;
        p += c == '\\' ? '/' : c;
    }
    if (p.empty()) throw Error(t.file, t.line, "expected a file name, found an empty string");
    return JoinPath(DirectoryOf(t.file), p);
}

void Parser::SkipMemoryFlags() {
    static const char* kFlags[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                   "PURE",    "IMPURE",     "SHARED", "NONSHARED"};
    for (;;) {
        bool any = false;
        for (const char* f : kFlags)
            if (IsName(f)) {
                ++pos_;
                any = true;
            }
        if (!any) return;
    }
}

void Parser::ExpectBegin(const std::string& what) {
    if (!IsName("BEGIN")) Expected("BEGIN or \"{\" to open " + what);
    ++pos_;
}

void Parser::Add(std::uint16_t type, std::uint16_t id, std::vector<std::uint8_t> bytes,
                 const Token& at) {
    std::uint32_t k = Key(type, id);
    std::string here = at.file + ":" + std::to_string(at.line);
    auto w = where_.find(k);
    if (w != where_.end())
        throw Error(at.file, at.line,
                    TypeName(type) + " " + std::to_string(id) + " is defined twice (first at " +
                        w->second + ")");
    if (bytes.size() > kMaxBundleBytes) throw Error(at.file, at.line, "resource too large");
    where_[k] = here;
    entries_[k] = BundleEntry{type, id, std::move(bytes)};
}

std::vector<std::uint8_t> Parser::ReadResourceFile(const std::string& path, const Token& at,
                                                   const char* kind) {
    std::vector<std::uint8_t> bytes;
    if (!ReadScriptFile(opt_, path, bytes)) {
        const std::string why = UnreadableReason(opt_, path);
        throw Error(at.file, at.line,
                    std::string("cannot read ") + kind + " file \"" + path + "\"" +
                        (why.empty() ? "" : ": " + why));
    }
    deps_.push_back(path);
    return bytes;
}

void Parser::StringTable() {
    ++pos_;
    SkipMemoryFlags();
    while (IsName("LANGUAGE") || IsName("CHARACTERISTICS") || IsName("VERSION")) {
        bool lang = IsName("LANGUAGE");
        ++pos_;
        Value();
        if (lang) {
            ExpectComma();
            Value();
        }
    }
    ExpectBegin("the STRINGTABLE");
    while (!IsName("END")) {
        if (Peek().kind == Token::End) Expected("END to close the STRINGTABLE");
        const Token at = Peek();
        std::uint32_t id = Value();
        if (id == 0 || id > 0xFFFF)
            throw Error(at.file, at.line,
                        "expected a string id between 1 and 65535, found " +
                            std::to_string(static_cast<std::int32_t>(id)));
        SkipComma();
        std::string s = Text();
        Add(kRtString, static_cast<std::uint16_t>(id), {s.begin(), s.end()}, at);
    }
    ++pos_;
}

void Parser::Icon(std::uint16_t id, const Token& at) {
    const Token fileTok = Peek();
    std::string path = FilePath();
    std::vector<std::uint8_t> bytes = ReadResourceFile(path, fileTok, "icon");
    res::Bytes view = res::View(bytes);
    std::vector<res::IconCandidate> images;
    if (res::IsPng(view)) {
        res::IconCandidate c;
        c.image = view;
        if (res::ProbeIconImage(view, c)) images.push_back(c);
    } else {
        res::ParseIcoFile(view, images);
    }
    if (images.empty())
        throw Error(fileTok.file, fileTok.line,
                    "expected an icon file (ICO or PNG), \"" + path + "\" is not one");
    std::vector<IconGroupEntry> group;
    for (const res::IconCandidate& c : images) {
        if (nextIconImage_ == 0) throw Error(at.file, at.line, "too many icon images");
        IconGroupEntry e;
        e.width = c.width;
        e.height = c.height;
        e.bpp = c.bpp;
        e.bytes = static_cast<std::uint32_t>(c.image.size);
        e.iconId = nextIconImage_++;
        group.push_back(e);
        Add(kRtIcon, e.iconId, {c.image.data, c.image.data + c.image.size}, at);
    }
    Add(kRtGroupIcon, id, EncodeIconGroup(group), at);
}

void Parser::Bitmap(std::uint16_t id, const Token& at) {
    const Token fileTok = Peek();
    std::string path = FilePath();
    std::vector<std::uint8_t> bytes = ReadResourceFile(path, fileTok, "bitmap");
    res::Bytes view = res::View(bytes);
    if (res::IsPng(view)) {
        gdi::Surface probe;
        if (!res::DecodePng(view, probe))
            throw Error(fileTok.file, fileTok.line, "\"" + path + "\" is not a readable PNG image");
        Add(kRtBitmap, id, std::move(bytes), at);
        return;
    }
    gdi::Surface s;
    if (!res::DecodeBmpFile(view, s))
        throw Error(fileTok.file, fileTok.line,
                    "expected a bitmap file (BMP or PNG), \"" + path + "\" is not one");
    Add(kRtBitmap, id, EncodePackedDib(s), at);
}

void Parser::Raw(std::uint16_t type, std::uint16_t id, const Token& at) {
    if (Peek().kind == Token::String) {
        const Token fileTok = Peek();
        std::string path = FilePath();
        Add(type, id, ReadResourceFile(path, fileTok, "data"), at);
        return;
    }
    // Inline data: numbers are 16-bit words (32-bit with an L suffix), strings their bytes.
    ExpectBegin("the data");
    std::vector<std::uint8_t> bytes;
    while (!IsName("END")) {
        if (Peek().kind == Token::End) Expected("END to close the data");
        if (Peek().kind == Token::String) {
            std::string s = Text();
            bytes.insert(bytes.end(), s.begin(), s.end());
        } else {
            bool wide = Peek().kind == Token::Number && !Peek().text.empty() &&
                        (Peek().text.back() == 'L' || Peek().text.back() == 'l');
            std::uint32_t v = Value();
            res::Put16(bytes, v & 0xFFFF);
            if (wide) res::Put16(bytes, v >> 16);
        }
        SkipComma();
        if (bytes.size() > kMaxBundleBytes) throw Error(at.file, at.line, "data too large");
    }
    ++pos_;
    Add(type, id, std::move(bytes), at);
}

std::vector<BundleEntry> Parser::Run() {
    while (Peek().kind != Token::End) {
        if (IsName("STRINGTABLE")) {
            StringTable();
            continue;
        }
        if (IsName("LANGUAGE")) {
            ++pos_;
            Value();
            ExpectComma();
            Value();
            continue;
        }
        const Token at = Peek();
        Expressions e(t_, pos_, false);
        if (!e.AtValue()) Expected("a resource number or STRINGTABLE");
        std::uint32_t id = e.Value();
        if (id == 0 || id > 0xFFFF)
            throw Error(at.file, at.line,
                        "expected a resource number between 1 and 65535, found " +
                            std::to_string(static_cast<std::int32_t>(id)));
        const auto rid = static_cast<std::uint16_t>(id);
        const Token type = Peek();
        if (type.kind == Token::Number) {
            std::uint32_t n = Value();
            if (n == 0 || n > 0xFFFF)
                throw Error(type.file, type.line, "expected a resource type between 1 and 65535");
            SkipMemoryFlags();
            Raw(static_cast<std::uint16_t>(n), rid, at);
            continue;
        }
        if (type.kind == Token::Name) {
            std::string k = type.text;
            if (k == "ICON" || k == "BITMAP" || k == "RCDATA" || k == "DIALOG" || k == "DIALOGEX") {
                ++pos_;
                SkipMemoryFlags();
                if (k == "ICON")
                    Icon(rid, at);
                else if (k == "BITMAP")
                    Bitmap(rid, at);
                else if (k == "RCDATA")
                    Raw(kRtRcData, rid, at);
                else
                    Dialog(rid, at, k == "DIALOGEX");
                continue;
            }
        }
        Expected("a resource type (ICON, BITMAP, RCDATA, DIALOG or DIALOGEX) after " +
                 std::to_string(id));
    }
    std::vector<BundleEntry> out;
    for (auto& [k, e] : entries_) out.push_back(std::move(e));
    return out;
}

}  // namespace ombrex::rc

namespace ombrex {

ScriptResult CompileResourceScript(const std::string& path, const ScriptOptions& options) {
    ScriptResult r;
    try {
        std::vector<rc::Token> tokens = rc::Preprocess(path, options, r.dependencies);
        rc::Parser p(std::move(tokens), options, r.dependencies);
        r.entries = p.Run();
        r.ok = true;
    } catch (const rc::Error& e) {
        r.error = e.what();
        r.entries.clear();
    } catch (const std::bad_alloc&) {
        r.error = path + ": out of memory";
        r.entries.clear();
    }
    return r;
}

}  // namespace ombrex
