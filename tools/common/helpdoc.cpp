// SPDX-License-Identifier: MIT
// helpdoc: makes a program's --help text and its manual page from one help file, so that the
// two cannot say different things. Every program gets the same --help and --version entries
// and the same exit-status section, added here.
//
//   helpdoc HELPFILE VERSION OUT.cpp OUT.1
//
// The help file is the --help text without those common parts: a first line "NAME - summary",
// the "usage:" lines, description paragraphs, then sections, each a line "Heading:" (one word)
// followed by paragraphs and option lines ("  -o FILE    text", continued on lines indented
// deeper). The option list of every program starts its text at the same column.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Item {
    std::string term, text;  // text lines joined by '\n'
};

// A paragraph of prose or a list of items, in the order of the file.
struct Block {
    std::vector<std::string> prose;
    std::vector<Item> items;
};

struct Section {
    std::string heading;
    std::vector<Block> blocks;
};

struct HelpFile {
    std::string name, summary;
    std::vector<std::string> usage;  // without "usage: NAME "
    std::vector<Section> sections;   // the first, unnamed, is the description
};

const char* const kStatusHeading = "Exit status";

std::size_t Indent(const std::string& s) {
    return s.find_first_not_of(' ');
}

bool IsHeading(const std::string& s) {
    return !s.empty() && s[0] != ' ' && s.back() == ':' && s.find(' ', 0) == s.npos;
}

bool Parse(std::istream& in, HelpFile* ph, std::string* pError) {
    std::vector<std::string> lines;
    for (std::string s; std::getline(in, s);) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
        lines.push_back(s);
    }
    if (lines.empty() || lines[0].find(" - ") == std::string::npos) {
        *pError = "the first line must be \"NAME - summary\"";
        return false;
    }
    ph->name = lines[0].substr(0, lines[0].find(" - "));
    ph->summary = lines[0].substr(lines[0].find(" - ") + 3);
    std::size_t i = 1;
    const std::string usage = "usage: " + ph->name;
    if (i >= lines.size() || lines[i].rfind(usage, 0) != 0) {
        *pError = "the second line must start with \"" + usage + "\"";
        return false;
    }
    ph->usage.push_back(lines[i].substr(usage.size() + (lines[i].size() > usage.size())));
    for (++i; i < lines.size() && !lines[i].empty() && lines[i][0] == ' '; ++i)
        ph->usage.push_back(lines[i].substr(Indent(lines[i])));

    ph->sections.push_back({});
    Block* block = nullptr;
    std::size_t textColumn = 0;
    for (; i < lines.size(); ++i) {
        const std::string& s = lines[i];
        if (s.empty()) {
            block = nullptr;
            continue;
        }
        if (IsHeading(s)) {
            ph->sections.push_back({s.substr(0, s.size() - 1), {}});
            block = nullptr;
            continue;
        }
        if (!block) block = &ph->sections.back().blocks.emplace_back();
        const std::size_t n = Indent(s);
        if (n == 0) {
            block->prose.push_back(s);
        } else if (!block->items.empty() && n > 2 && (n >= textColumn || n > 4)) {
            Item& item = block->items.back();
            item.text += (item.text.empty() ? "" : "\n") + s.substr(n);
        } else {
            const std::size_t gap = s.find("  ", n);
            const std::size_t text = gap == s.npos ? s.npos : s.find_first_not_of(' ', gap);
            block->items.push_back({s.substr(n, gap == s.npos ? s.npos : gap - n),
                                    text == s.npos ? "" : s.substr(text)});
            if (text != s.npos) textColumn = text;
        }
    }
    return true;
}

// The entries every program has; the help file does not repeat them.
void AddCommon(HelpFile* ph) {
    Section* options = nullptr;
    for (Section& s : ph->sections)
        if (s.heading == "Options") options = &s;
    if (!options) options = &ph->sections.emplace_back(Section{"Options", {}});
    // After the program's own list, before the notes that follow it.
    auto list = options->blocks.end();
    while (list != options->blocks.begin() && std::prev(list)->items.empty()) --list;
    if (list == options->blocks.begin())
        list = options->blocks.insert(list, Block{});
    else
        --list;
    list->items.push_back({"-h, --help", "show this help and exit"});
    list->items.push_back({"--version", "show the version and exit"});
    options->blocks.insert(std::next(list),
                           Block{{"An option's value is the next argument, or follows an equals "
                                  "sign:",
                                  "--opt value or --opt=value."},
                                 {}});
    ph->sections.push_back({kStatusHeading,
                            {{{},
                              {{"0", "done"},
                               {"1",
                                "the input could not be used or the result could not be written;\n"
                                "the message says which file and why"},
                               {"2",
                                "a usage error: an unknown option, a missing or bad value, a\n"
                                "missing or extra argument"}}},
                             {{"Messages go to standard error as \"PROGRAM: what: why\"."}, {}}}});
}

// The text column of a list: options line up alike in every program, other lists by their
// own terms.
std::size_t TextColumn(const Section& s, const Block& b) {
    constexpr std::size_t kOptions = 27;
    if (s.heading == "Options") return kOptions;
    std::size_t column = 0;
    for (const Item& it : b.items) column = std::max(column, it.term.size() + 4);
    return std::min(column, kOptions);
}

// The --help text: the file's layout, items in two columns.
std::string HelpText(const HelpFile& h) {
    std::ostringstream o;
    o << h.name << " - " << h.summary << "\n";
    o << "usage: " << h.name << " " << h.usage[0] << "\n";
    for (std::size_t i = 1; i < h.usage.size(); ++i)
        o << std::string(8 + h.name.size(), ' ') << h.usage[i] << "\n";
    for (const Section& s : h.sections) {
        if (!s.heading.empty()) o << "\n" << s.heading << ":\n";
        for (const Block& b : s.blocks) {
            if (s.heading.empty() || &b != &s.blocks.front()) o << "\n";
            for (const std::string& p : b.prose) o << p << "\n";
            const std::size_t column = TextColumn(s, b);
            for (const Item& it : b.items) {
                std::string line = "  " + it.term;
                std::istringstream text(it.text);
                std::string t;
                bool first = true;
                while (std::getline(text, t) || first) {
                    if (first && line.size() + 2 > column) {
                        o << line << "\n";
                        line.clear();
                    }
                    line.resize(column, ' ');
                    o << line << t << "\n";
                    line.clear();
                    first = false;
                }
            }
        }
    }
    return o.str();
}

std::string Roff(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string ManPage(const HelpFile& h, const std::string& version) {
    std::ostringstream o;
    o << ".TH " << Upper(h.name) << " 1 \"\" \"Ombrex " << version << "\" \"Ombrex\"\n";
    o << ".SH NAME\n" << Roff(h.name) << " \\- " << Roff(h.summary) << "\n";
    o << ".SH SYNOPSIS\n";
    for (const std::string& u : h.usage) o << ".B " << Roff(h.name) << "\n" << Roff(u) << "\n.br\n";
    for (const Section& s : h.sections) {
        o << ".SH " << Upper(s.heading.empty() ? "Description" : s.heading) << "\n";
        for (const Block& b : s.blocks) {
            if (!b.prose.empty()) {
                o << ".PP\n";
                for (const std::string& p : b.prose) o << Roff(p) << "\n";
            }
            for (const Item& it : b.items) {
                o << ".TP\n.B " << Roff(it.term) << "\n";
                std::istringstream text(it.text);
                for (std::string t; std::getline(text, t);) o << Roff(t) << "\n";
            }
        }
    }
    return o.str();
}

std::string CString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n') {
            out += "\\n\"\n    \"";
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out + "\"";
}

bool Write(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: helpdoc HELPFILE VERSION OUT.cpp OUT.1\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "helpdoc: %s: cannot read\n", argv[1]);
        return 1;
    }
    HelpFile h;
    std::string sError;
    if (!Parse(in, &h, &sError)) {
        std::fprintf(stderr, "helpdoc: %s: %s\n", argv[1], sError.c_str());
        return 1;
    }
    AddCommon(&h);
    const std::string source = "// Generated by helpdoc from " + std::string(argv[1]) +
                               "; do not edit.\n#include \"tools/common/tool_args.h\"\n\n"
                               "const char* const ombrex::tools::kProgram = " +
                               CString(h.name) +
                               ";\nconst char* const ombrex::tools::kHelp =\n    " +
                               CString(HelpText(h)) + ";\n";
    if (!Write(argv[3], source) || !Write(argv[4], ManPage(h, argv[2]))) {
        std::fprintf(stderr, "helpdoc: cannot write %s or %s\n", argv[3], argv[4]);
        return 1;
    }
    return 0;
}
