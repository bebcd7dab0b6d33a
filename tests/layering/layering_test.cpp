// SPDX-License-Identifier: MIT
// The house's include rules, read from the sources: each library folder includes only the
// folders below it, the window layer's parts keep their order, and no folder reaches into
// another folder's internal/. A rule broken names the file and the include.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
    std::string sFile;    // relative to the source root
    std::string sTarget;  // the path inside <...>
};

// Every <ombrex/...> include of the library's sources.
const std::vector<Include>& Includes() {
    static const std::vector<Include> includes = [] {
        std::vector<Include> out;
        const fs::path root(OMBREX_SOURCE_DIR);
        const std::regex include(R"(^\s*#\s*include\s*<(ombrex/[^>]+)>)");
        for (const auto& e : fs::recursive_directory_iterator(root / "ombrex")) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inc")) continue;
            std::ifstream in(e.path());
            std::string sLine;
            while (std::getline(in, sLine)) {
                std::smatch m;
                if (std::regex_search(sLine, m, include))
                    out.push_back({fs::relative(e.path(), root).generic_string(), m[1]});
            }
        }
        return out;
    }();
    return includes;
}

// The library folder of a path below ombrex/: "platform/gdi", "renderer", or "" for the files
// at the root (the facade and the shared headers).
std::string FolderOf(const std::string& sPath) {
    static const std::regex folder(R"(^ombrex/(platform/[^/]+|[^/]+)/)");
    std::smatch m;
    return std::regex_search(sPath, m, folder) ? m[1].str() : "";
}

std::string Describe(const std::vector<std::string>& broken) {
    std::string s;
    for (const std::string& b : broken) s += "\n  " + b;
    return s;
}

// The folders each folder may include besides itself; the root's export.h and win32.h are
// everybody's.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"platform/base", {}},
    {"platform/gdi", {"platform/base"}},
    {"platform/resources", {"platform/base", "platform/gdi"}},
    {"platform/shell", {"platform/base"}},
    {"platform/backend", {"platform/base", "platform/gdi"}},
    {"platform/window",
     {"platform/base", "platform/gdi", "platform/resources", "platform/backend"}},
    // The accessibility bridge stands beside the backend, on the window layer's seam.
    {"platform/a11y", {"platform/base", "platform/gdi", "platform/backend", "platform/window"}},
    {"painter", {"platform/base", "platform/gdi"}},
    {"renderer",
     {"platform/base", "platform/gdi", "platform/resources", "platform/shell", "painter"}},
    {"control",
     {"platform/base", "platform/gdi", "platform/resources", "platform/window", "painter",
      "renderer"}},
    {"picker", {"platform/base", "platform/gdi", "platform/resources", "platform/window"}},
};

TEST(Layering, TheScanSeesTheSources) {
    std::set<std::string> files;
    for (const Include& i : Includes()) files.insert(i.sFile);
    EXPECT_GT(files.size(), 200u);
    EXPECT_TRUE(files.count("ombrex/renderer/inline_pass.cpp"));
    for (const Include& i : Includes()) {
        const std::string f = FolderOf(i.sFile);
        if (!f.empty()) {
            EXPECT_TRUE(kAllowed.count(f)) << "a folder without rules: " << f;
        }
    }
}

TEST(Layering, FoldersIncludeOnlyTheFoldersBelowThem) {
    std::vector<std::string> broken;
    for (const Include& i : Includes()) {
        const std::string from = FolderOf(i.sFile), to = FolderOf(i.sTarget);
        if (from.empty() || to.empty() || from == to) continue;
        const auto rule = kAllowed.find(from);
        if (rule == kAllowed.end() || !rule->second.count(to))
            broken.push_back(i.sFile + " includes " + i.sTarget);
    }
    EXPECT_TRUE(broken.empty()) << Describe(broken);
}

TEST(Layering, TheFacadeDrawsWithoutTheWindowLayer) {
    std::vector<std::string> broken;
    for (const Include& i : Includes()) {
        if (i.sFile.rfind("ombrex/label.", 0) != 0) continue;
        const std::string to = FolderOf(i.sTarget);
        if (to == "platform/window" || to == "platform/backend" || to == "control" ||
            to == "picker")
            broken.push_back(i.sFile + " includes " + i.sTarget);
    }
    EXPECT_TRUE(broken.empty()) << Describe(broken);
}

TEST(Layering, NoFolderReachesIntoAnothersInternals) {
    static const std::regex internal(R"(^(ombrex/(platform/[^/]+|[^/]+))/(.*/)?internal/)");
    std::vector<std::string> broken;
    for (const Include& i : Includes()) {
        std::smatch m;
        if (!std::regex_search(i.sTarget, m, internal)) continue;
        if (i.sFile.rfind(m[1].str() + "/", 0) != 0)
            broken.push_back(i.sFile + " includes " + i.sTarget);
    }
    EXPECT_TRUE(broken.empty()) << Describe(broken);
}

// The window layer's parts, lowest first: the core (user/, internal/, user.h) includes no
// control, common control, dialog or framework; the controls and common controls include no
// framework and no common dialog.
TEST(Layering, TheWindowLayersPartsPointDown) {
    struct Rule {
        std::regex from;
        std::regex forbidden;
    };
    const Rule rules[] = {
        {std::regex(R"(^ombrex/platform/window/(user/|internal/|user\.h$))"),
         std::regex(R"(^ombrex/platform/window/(controls|comctl|commdlg|afx)/)")},
        {std::regex(R"(^ombrex/platform/window/(controls|comctl)/)"),
         std::regex(R"(^ombrex/platform/window/(afx|commdlg)/)")},
    };
    std::vector<std::string> broken;
    for (const Include& i : Includes()) {
        for (const Rule& r : rules) {
            if (std::regex_search(i.sFile, r.from) && std::regex_search(i.sTarget, r.forbidden))
                broken.push_back(i.sFile + " includes " + i.sTarget);
        }
    }
    EXPECT_TRUE(broken.empty()) << Describe(broken);
}

}  // namespace
