// SPDX-License-Identifier: MIT
#include "tools/markup-view/view_options.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace markup_view {

const char* const kUsage =
    "usage: markup-view [options] FILE\n"
    "Shows the markup of FILE in a markup label filling a resizable window, and shows it\n"
    "again whenever the file changes. In the window, Tab and Shift+Tab move through the\n"
    "links and Enter or Space opens the focused one. With --screenshot, or when there is no\n"
    "display, it renders once, headlessly, to a PNG and exits: the --screenshot file, or else\n"
    "FILE's name with .png for its extension, in the current directory.\n"
    "\n"
    "  --size WxH             client size of the window (default 480x320)\n"
    "  --margins X,Y          margins between the window edge and the content\n"
    "  --align H[,V]          H: default, left, right, center; V: default, top, bottom, vcenter\n"
    "  --nowrap               no word wrapping\n"
    "  --bk-color C           background colour\n"
    "  --bk-colors S,M,E      start, middle and end colours of the background effect\n"
    "  --effect E             background effect: solid, hgradient, vgradient, hcgradient,\n"
    "                         vcgradient, 3hgradient, 3vgradient, noise, diagshade, hshade,\n"
    "                         vshade, hbump, vbump, softbump, hardbump, metal, or its number\n"
    "  --granularity N        grain of the pattern effects, 0 to 255 (default 5)\n"
    "  --bk-copy              copy what lies under the label instead of filling it\n"
    "  --frame rect|round[=W,H]  clip the label to a rectangle or a rounded rectangle\n"
    "                         (corner ellipse W x H, default 20,20)\n"
    "  --frame-color C[,W,H]  frame in colour C, strokes W wide and H high (default 1,1)\n"
    "  --text-color C|none    colour of the text (none: the markup's own colours)\n"
    "  --font FACE[,PT][,bold][,italic]  body font; PT in points\n"
    "  --disabled             show the label disabled\n"
    "  --utf8                 the file is UTF-8 markup: every script drawn and shaped, HTML\n"
    "                         entities and &#NNNN; references (default: code page 1252)\n"
    "  --resources BUNDLE     a resource bundle for idres images and strings\n"
    "  --screenshot FILE.png  render once, headlessly, to FILE.png and exit\n"
    "  --help                 this text\n"
    "  --version              the version\n"
    "Options also take their value as --opt=value.\n"
    "Colours are names (red, navy, ...), #RRGGBB, or 0xBBGGRR numbers, as in markup.\n";

namespace {

std::vector<std::string> Split(const std::string& s, char ch) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ch)) out.push_back(part);
    return out;
}

bool TakesValue(const std::string& a) {
    for (const char* sz : {"--size", "--margins", "--align", "--bk-color", "--bk-colors",
                           "--effect", "--granularity", "--frame", "--frame-color", "--text-color",
                           "--font", "--resources", "--screenshot"})
        if (a == sz) return true;
    return false;
}

bool ParseInt(const std::string& s, int* pn) {
    if (s.empty()) return false;
    char* end = nullptr;
    const long n = std::strtol(s.c_str(), &end, 10);
    if (*end || n < -100000 || n > 100000) return false;
    *pn = int(n);
    return true;
}

bool ParseColour(const std::string& s, COLORREF* pcr) {
    return ReadColourText(s, pcr);
}

bool ParseEffect(const std::string& s, int* pn) {
    return ReadEffectName(s, pn) || ParseInt(s, pn);
}

bool ParseAlign(const std::string& s, int* pn) {
    const auto parts = Split(s, ',');
    if (parts.empty() || parts.size() > 2) return false;
    static const char* const kH[] = {"default", "left", "right", "center"};
    static const char* const kV[] = {"default", "top", "bottom", "vcenter"};
    int h = -1, v = 0;
    for (int i = 0; i < 4; ++i)
        if (parts[0] == kH[i]) h = i;
    if (h < 0) return false;
    if (parts.size() == 2) {
        v = -1;
        for (int i = 0; i < 4; ++i)
            if (parts[1] == kV[i]) v = i;
        if (v < 0) return false;
    }
    *pn = h | (v << 2);
    return true;
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
    ParseResult r;
    Options& o = r.options;
    auto fail = [&r](const std::string& s) {
        r.sError = s;
        return r;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Flags with a value take it from the next argument.
        auto value = [&](std::string* ps) {
            if (i + 1 >= argc) return false;
            *ps = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.bHelp = true;
        } else if (a == "--nowrap") {
            o.bNoWrap = true;
        } else if (a == "--bk-copy") {
            o.bCopyBackground = true;
        } else if (a == "--disabled") {
            o.bDisabled = true;
        } else if (a == "--utf8") {
            o.bUtf8 = true;
        } else if (a.rfind("--", 0) == 0 && !TakesValue(a)) {
            return fail("unknown option " + a);
        } else if (a.rfind("--", 0) == 0 && !value(&v)) {
            return fail(a + " needs a value");
        } else if (a == "--size") {
            const auto p = Split(v, 'x');
            if (p.size() != 2 || !ParseInt(p[0], &o.nWidth) || !ParseInt(p[1], &o.nHeight) ||
                o.nWidth < 1 || o.nHeight < 1 || o.nWidth > 8192 || o.nHeight > 8192)
                return fail("--size wants WxH, each 1 to 8192");
        } else if (a == "--margins") {
            const auto p = Split(v, ',');
            int x = 0, y = 0;
            if (p.size() != 2 || !ParseInt(p[0], &x) || !ParseInt(p[1], &y))
                return fail("--margins wants X,Y");
            o.margins = std::pair{x, y};
        } else if (a == "--align") {
            if (!ParseAlign(v, &o.nAlign)) return fail("--align wants H[,V], see --help");
        } else if (a == "--bk-color") {
            COLORREF cr;
            if (!ParseColour(v, &cr)) return fail("--bk-color: not a colour: " + v);
            o.crBk = cr;
        } else if (a == "--bk-colors") {
            const auto p = Split(v, ',');
            std::array<COLORREF, 3> cr{};
            if (p.size() != 3 || !ParseColour(p[0], &cr[0]) || !ParseColour(p[1], &cr[1]) ||
                !ParseColour(p[2], &cr[2]))
                return fail("--bk-colors wants three colours S,M,E");
            o.crBks = cr;
        } else if (a == "--effect") {
            int n = 0;
            if (!ParseEffect(v, &n)) return fail("--effect: unknown effect " + v);
            o.nEffect = n;
        } else if (a == "--granularity") {
            if (!ParseInt(v, &o.nGranularity) || o.nGranularity < 0 || o.nGranularity > 255)
                return fail("--granularity wants 0 to 255");
        } else if (a == "--frame") {
            const auto eq = v.find('=');
            const std::string kind = v.substr(0, eq);
            if (kind == "rect" && eq == std::string::npos) {
                o.frame = Options::Frame::kRect;
            } else if (kind == "round") {
                o.frame = Options::Frame::kRound;
                if (eq != std::string::npos) {
                    const auto p = Split(v.substr(eq + 1), ',');
                    if (p.size() != 2 || !ParseInt(p[0], &o.nRoundWidth) ||
                        !ParseInt(p[1], &o.nRoundHeight))
                        return fail("--frame round=W,H wants two numbers");
                }
            } else {
                return fail("--frame wants rect or round[=W,H]");
            }
        } else if (a == "--frame-color") {
            const auto p = Split(v, ',');
            COLORREF cr;
            if ((p.size() != 1 && p.size() != 3) || !ParseColour(p[0], &cr) ||
                (p.size() == 3 &&
                 (!ParseInt(p[1], &o.nFrameWidth) || !ParseInt(p[2], &o.nFrameHeight))))
                return fail("--frame-color wants C or C,W,H");
            o.crFrame = cr;
        } else if (a == "--text-color") {
            COLORREF cr = 0xFFFFFFFF;
            if (v != "none" && !ParseColour(v, &cr))
                return fail("--text-color: not a colour: " + v);
            o.crText = cr;
        } else if (a == "--font") {
            const auto p = Split(v, ',');
            if (p.empty() || p[0].empty()) return fail("--font wants FACE[,PT][,bold][,italic]");
            o.sFontFace = p[0];
            for (size_t k = 1; k < p.size(); ++k) {
                if (p[k] == "bold")
                    o.bBold = true;
                else if (p[k] == "italic")
                    o.bItalic = true;
                else if (!ParseInt(p[k], &o.nFontPoints) || o.nFontPoints < 1 ||
                         o.nFontPoints > 500)
                    return fail("--font: not a size, bold or italic: " + p[k]);
            }
        } else if (a == "--resources") {
            o.sResources = v;
        } else if (a == "--screenshot") {
            o.sScreenshot = v;
        } else if (a.rfind("--", 0) == 0) {
            return fail("unknown option " + a);
        } else if (o.sFile.empty()) {
            o.sFile = a;
        } else {
            return fail("only one FILE, please");
        }
    }
    if (!o.bHelp && o.sFile.empty()) return fail("no FILE given");
    return r;
}

}  // namespace markup_view
