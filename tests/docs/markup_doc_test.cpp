// SPDX-License-Identifier: MIT
// docs/markup.md is the test's input: its "draws as" tables, its entity table, its colour name
// lists and its default sheet are checked against what markup-render draws, as a reader would
// try them. A row added to the document is a case added here.
#include <gtest/gtest.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string s; std::getline(in, s);) lines.push_back(s);
    return lines;
}

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

class MarkupDoc : public testing::Test {
protected:
    static void SetUpTestSuite() {
        char dir[] = "/tmp/ombrex-docs-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        work_ = dir;
        bundle_ = work_ + "/demo.bundle";
        const std::string rc =
            std::string(OMBREX_RESCOMP) + " " OMBREX_SOURCE_DIR "/demo/demo.rc -o " + bundle_;
        ASSERT_EQ(std::system(rc.c_str()), 0);
        doc_ = Lines(ReadAll(OMBREX_SOURCE_DIR "/docs/markup.md"));
        ASSERT_FALSE(doc_.empty());
    }
    static void TearDownTestSuite() { std::system(("rm -rf " + work_).c_str()); }

    // The PNG markup-render writes for a snippet, drawn as the document's pictures are (320
    // pixels wide, the demo's resources, file names from the source folder).
    static std::string Draw(const std::string& markup, const std::string& options = "") {
        const std::string line = "cd " OMBREX_SOURCE_DIR " && " +
                                 std::string(OMBREX_MARKUP_RENDER) + " --width 320 --resources " +
                                 bundle_ + " " + options + " -o - " + Quote(markup);
        std::string png;
        if (FILE* p = popen(line.c_str(), "r")) {
            char buf[65536];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) png.append(buf, n);
            if (pclose(p) != 0) png.clear();
        }
        return png;
    }

    // The text between the first and the last backtick of a table cell.
    static std::string Code(const std::string& cell) {
        const std::size_t a = cell.find('`'), b = cell.rfind('`');
        return a == std::string::npos || b <= a ? cell : cell.substr(a + 1, b - a - 1);
    }

    // A row of a table headed "| markup | KIND |", or "| markup (OPTIONS) | KIND |" for
    // markup-render options of its own: the two snippets, or a snippet and a size.
    struct Claim {
        std::string kind, options, markup, other;
    };
    static std::vector<Claim> Claims(const std::string& kind) {
        static const std::regex header(
            R"(^\| markup(?: \(([^)]*)\))? \| (draws as|does not draw as|measures) \|$)");
        std::vector<Claim> claims;
        for (std::size_t i = 0; i + 2 < doc_.size(); ++i) {
            std::smatch m;
            if (!std::regex_match(doc_[i], m, header) || m[2] != kind) continue;
            for (std::size_t k = i + 2; k < doc_.size() && doc_[k].rfind("| ", 0) == 0; ++k) {
                const std::string& row = doc_[k];
                const std::size_t mid = row.find("` | `");
                if (mid == std::string::npos) continue;
                claims.push_back(
                    {kind, m[1], Code(row.substr(0, mid + 1)), Code(row.substr(mid + 4))});
            }
        }
        return claims;
    }

    // The lines of the fenced block after the line that starts with `start`.
    static std::string Block(const std::string& start) {
        std::size_t i = 0;
        while (i < doc_.size() && doc_[i].rfind(start, 0) != 0) ++i;
        while (i < doc_.size() && doc_[i].rfind("```", 0) != 0) ++i;
        std::string text;
        for (++i; i < doc_.size() && doc_[i].rfind("```", 0) != 0; ++i) text += doc_[i] + "\n";
        return text;
    }

    // The words of the paragraph that starts with `start`, up to its final period.
    static std::vector<std::string> Words(const std::string& start) {
        std::size_t i = 0;
        while (i < doc_.size() && doc_[i].rfind(start, 0) != 0) ++i;
        std::string text;
        for (; i < doc_.size() && !doc_[i].empty(); ++i) text += doc_[i] + " ";
        text = text.substr(std::min(text.size(), text.find(':') + 1));
        if (text.rfind("** ", 0) == 0) text.erase(0, 3);
        std::vector<std::string> words;
        std::istringstream in(text);
        for (std::string w; in >> w;) {
            if (w.back() == '.') w.pop_back();
            words.push_back(w);
        }
        return words;
    }

    static inline std::string work_, bundle_;
    static inline std::vector<std::string> doc_;
};

TEST_F(MarkupDoc, EveryDrawsAsRowDrawsTheSamePixels) {
    const auto same = Claims("draws as");
    const auto different = Claims("does not draw as");
    EXPECT_GE(same.size(), 20u) << "the tables were not found";
    EXPECT_GE(different.size(), 5u) << "the tables were not found";
    for (const Claim& c : same) {
        const std::string pa = Draw(c.markup, c.options);
        EXPECT_FALSE(pa.empty()) << c.markup;
        EXPECT_TRUE(pa == Draw(c.other, c.options)) << c.markup << "\n  should draw as\n"
                                                    << c.other << "\n  with " << c.options;
    }
    for (const Claim& c : different) {
        const std::string pa = Draw(c.markup, c.options);
        EXPECT_FALSE(pa.empty()) << c.markup;
        EXPECT_FALSE(pa == Draw(c.other, c.options)) << c.markup << "\n  should not draw as\n"
                                                     << c.other << "\n  with " << c.options;
    }
}

// "measures W x H": the size markup-render's layout reports.
TEST_F(MarkupDoc, EveryMeasuresRowIsTheMeasuredSize) {
    const auto rows = Claims("measures");
    EXPECT_GE(rows.size(), 1u) << "the table was not found";
    for (const auto& [kind, options, markup, size] : rows) {
        const std::string line = std::string(OMBREX_MARKUP_RENDER) + " --width 320 " + options +
                                 " --layout " + Quote(markup);
        std::string json;
        if (FILE* p = popen(line.c_str(), "r")) {
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) json.append(buf, n);
            pclose(p);
        }
        std::string expected = size;
        expected.replace(expected.find(" x "), 3, ",");
        EXPECT_EQ(json.rfind("{\"size\":[" + expected + "],", 0), 0u) << markup << "\n" << json;
    }
}

// The entity table: each entity draws its character (in UTF-8 mode, where the document's
// characters are the markup's too).
TEST_F(MarkupDoc, EveryEntityOfTheTableDrawsItsCharacter) {
    int n = 0;
    for (std::size_t i = 0; i < doc_.size(); ++i) {
        if (doc_[i] != "| entity | character | entity | character |") continue;
        for (std::size_t k = i + 2; k < doc_.size() && doc_[k].rfind("| ", 0) == 0; ++k) {
            std::vector<std::string> cells;
            std::istringstream row(doc_[k].substr(2));
            for (std::string c; std::getline(row, c, '|');) {
                while (!c.empty() && c.back() == ' ') c.pop_back();
                while (!c.empty() && c.front() == ' ') c.erase(0, 1);
                cells.push_back(c);
            }
            for (std::size_t c = 0; c + 1 < cells.size(); c += 2) {
                if (cells[c].empty()) continue;
                const std::string entity = Code(cells[c]);
                // A character, or a description that starts with the one it stands for.
                std::string ch = cells[c + 1];
                if (ch.rfind("an ordinary space", 0) == 0) ch = " ";
                if (ch == "<") ch = "<<";  // a lone "<" would open a tag
                ++n;
                EXPECT_TRUE(Draw("x" + entity + "x", "--utf8") == Draw("x" + ch + "x", "--utf8"))
                    << entity << " should draw as \"" << ch << "\"";
            }
        }
    }
    EXPECT_EQ(n, 13);
}

TEST_F(MarkupDoc, TheColourNamesListedAreTheNamesRead) {
    const CMarkupRenderer r;
    constexpr COLORREF kUnknown = 0x01020304;
    const auto web = Words("**Web colour names (140):**");
    const auto system = Words("**System colour names (28),**");
    EXPECT_EQ(web.size(), 140u);
    EXPECT_EQ(system.size(), 28u);
    for (const auto& list : {web, system})
        for (const std::string& name : list)
            EXPECT_NE(r.StringToColor(name, kUnknown), kUnknown) << name;
    EXPECT_EQ(r.StringToColor("notacolour", kUnknown), kUnknown);
}

// The sheet the document prints is the one in force: set as the sheet it changes nothing.
TEST_F(MarkupDoc, TheDefaultSheetShownIsTheDefaultSheet) {
    const std::string sheet = work_ + "/default.css";
    std::ofstream(sheet) << Block("The default sheet:");
    const std::string sample =
        "x<h1>1</h1><h2>2</h2><h3>3</h3><h4>4</h4><h5>5</h5><h6>6</h6><pre>pre</pre>"
        "<code>code</code> <a href=\"x\">a</a> <a href=\"y\">b</a> x<sub>2</sub>x<sup>2</sup>"
        "<big>big</big><small>small</small><span class=cpp-comment>c</span>";
    EXPECT_TRUE(Draw(sample, "--hover 1") == Draw(sample, "--hover 1 --stylesheet " + sheet));
    EXPECT_FALSE(Draw(sample) == Draw(sample, "--stylesheet /dev/null"));
}

}  // namespace
