// SPDX-License-Identifier: MIT
// Command line of markup-render.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace markup_render {

struct Options {
    std::optional<std::string> sMarkup;  // from the argument
    std::optional<std::string> sFile;    // -f
    int nWidth = 0;
    std::optional<int> nDpi;
    std::optional<std::pair<std::string, int>> font;  // face, size in points
    std::optional<std::string> sStyleSheetFile;
    std::vector<std::pair<std::string, std::string>> arrStyles;  // selector, properties
    bool bDisabled = false;
    std::optional<int> nHover;
    std::string sBackground = "white";
    std::optional<std::string> sOutput;  // -o
    std::optional<std::pair<int, int>> size;
    std::optional<std::string> sResources;  // bundle file of the program's resources
    struct ImageList {
        int nId = 0, cx = 0, cy = 0, nCount = 0;
        std::string sMask;
    };
    std::optional<ImageList> imageList;
    int nTicks = 0;                              // animation steps between Measure and Draw
    std::optional<std::pair<int, int>> hoverAt;  // HoverAt before the final Draw
    std::optional<std::pair<int, int>> clickAt;  // ClickAt after the final Draw
    bool bDryRun = false;  // report what a click would open or send instead of doing it
    bool bLayout = false;
    bool bCheck = false;  // fail when the drawing pass disagrees with the measuring pass
    bool bUtf8 = false;   // markup, style sheet and link targets in UTF-8
};

// The options, or an error message of one line.
struct ParseResult {
    Options options;
    std::string sError;
};
ParseResult ParseOptions(int argc, char** argv);

}  // namespace markup_render
