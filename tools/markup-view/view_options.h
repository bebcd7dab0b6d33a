// SPDX-License-Identifier: MIT
// Command line of markup-view.
#pragma once

#include <array>
#include <optional>
#include <string>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>

namespace markup_view {

struct Options {
    std::string sFile;
    int nWidth = 480, nHeight = 320;  // client size of the window
    std::optional<std::pair<int, int>> margins;
    int nAlign = 0;  // SetAlignment bits
    bool bNoWrap = false;
    std::optional<COLORREF> crBk;  // --bk-color
    std::optional<std::array<COLORREF, 3>> crBks;
    std::optional<int> nEffect;
    int nGranularity = 5;
    bool bCopyBackground = false;
    enum class Frame { kNone, kRect, kRound } frame = Frame::kNone;
    int nRoundWidth = 20, nRoundHeight = 20;
    std::optional<COLORREF> crFrame;
    int nFrameWidth = 1, nFrameHeight = 1;
    std::optional<COLORREF> crText;  // 0xFFFFFFFF: no text colour
    std::optional<std::string> sFontFace;
    int nFontPoints = 0;  // 0: the face's default size
    bool bBold = false, bItalic = false;
    bool bDisabled = false;
    bool bUtf8 = false;  // the file is UTF-8 markup
    std::optional<std::string> sResources;
    std::optional<std::string> sScreenshot;
    bool bHelp = false;
};

struct ParseResult {
    Options options;
    std::string sError;  // one line; empty on success
};
ParseResult ParseOptions(int argc, char** argv);

extern const char* const kUsage;

}  // namespace markup_view
