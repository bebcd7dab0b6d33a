// SPDX-License-Identifier: MIT
#include "tools/markup-view/view_options.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace markup_view {

namespace {

// Empty parts in the middle are kept, but an empty string gives no parts and a final separator
// adds none: "1,,2" gives three parts, "1,2," gives two. Callers therefore check the size before
// they index.
std::vector<std::string> Split(const std::string& s, char ch) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ch)) out.push_back(part);
    return out;
}

// ParseOptions asks this before it reads a value, so an option that has a branch for its value but
// no entry here would be refused as unknown.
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
    // Text left over after the digits makes *end nonzero, so "12px" fails. The bounds also turn
    // away the clamped result strtol gives on overflow, and they make the cast to int lossless.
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

// Packs the horizontal index into the low two bits and the vertical one above them: right,vcenter
// gives 2 | (3 << 2) = 14, and center alone gives 3.
bool ParseAlign(const std::string& s, int* pn) {
    const auto parts = Split(s, ',');
    if (parts.empty() || parts.size() > 2) return false;
    static const char* const kH[] = {"default", "left", "right", "center"};
    static const char* const kV[] = {"default", "top", "bottom", "vcenter"};
    // h starts at -1 so that an unknown name shows. v starts at 0, the default when there is no
    // second part, and is set to -1 only when there is one to match.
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
        if (a == "--nowrap") {
            o.bNoWrap = true;
        } else if (a == "--bk-copy") {
            o.bCopyBackground = true;
        } else if (a == "--disabled") {
            o.bDisabled = true;
        } else if (a == "--utf8") {
            o.bUtf8 = true;
        } else if (a.rfind("--", 0) == 0 && !TakesValue(a)) {
            return fail(a + ": unknown option");
        } else if (a.rfind("--", 0) == 0 && !value(&v)) {
            return fail(a + ": needs a value");
        } else if (a == "--size") {
            const auto p = Split(v, 'x');
            if (p.size() != 2 || !ParseInt(p[0], &o.nWidth) || !ParseInt(p[1], &o.nHeight) ||
                o.nWidth < 1 || o.nHeight < 1 || o.nWidth > 8192 || o.nHeight > 8192)
                return fail("--size: wants WxH, each 1 to 8192");
        } else if (a == "--margins") {
            const auto p = Split(v, ',');
            int x = 0, y = 0;
            if (p.size() != 2 || !ParseInt(p[0], &x) || !ParseInt(p[1], &y))
                return fail("--margins: wants X,Y");
            o.margins = std::pair{x, y};
        } else if (a == "--align") {
            if (!ParseAlign(v, &o.nAlign)) return fail("--align: wants H[,V]");
        } else if (a == "--bk-color") {
            COLORREF cr;
            if (!ParseColour(v, &cr)) return fail("--bk-color: not a colour: " + v);
            o.crBk = cr;
        } else if (a == "--bk-colors") {
            const auto p = Split(v, ',');
            std::array<COLORREF, 3> cr{};
            if (p.size() != 3 || !ParseColour(p[0], &cr[0]) || !ParseColour(p[1], &cr[1]) ||
                !ParseColour(p[2], &cr[2]))
                return fail("--bk-colors: wants three colours S,M,E");
            o.crBks = cr;
        } else if (a == "--effect") {
            int n = 0;
            if (!ParseEffect(v, &n)) return fail("--effect: unknown effect " + v);
            o.nEffect = n;
        } else if (a == "--granularity") {
            if (!ParseInt(v, &o.nGranularity) || o.nGranularity < 0 || o.nGranularity > 255)
                return fail("--granularity: wants 0 to 255");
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
                        return fail("--frame: round=W,H wants two numbers");
                }
            } else {
                return fail("--frame: wants rect or round[=W,H]");
            }
        } else if (a == "--frame-color") {
            const auto p = Split(v, ',');
            COLORREF cr;
            if ((p.size() != 1 && p.size() != 3) || !ParseColour(p[0], &cr) ||
                (p.size() == 3 &&
                 (!ParseInt(p[1], &o.nFrameWidth) || !ParseInt(p[2], &o.nFrameHeight))))
                return fail("--frame-color: wants C or C,W,H");
            o.crFrame = cr;
        } else if (a == "--text-color") {
            COLORREF cr = 0xFFFFFFFF;
            if (v != "none" && !ParseColour(v, &cr))
                return fail("--text-color: not a colour: " + v);
            o.crText = cr;
        } else if (a == "--font") {
            const auto p = Split(v, ',');
            if (p.empty() || p[0].empty()) return fail("--font: wants FACE[,PT][,bold][,italic]");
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
            return fail(a + ": unknown option");
        } else if (o.sFile.empty()) {
            o.sFile = a;
        } else {
            return fail(a + ": a second FILE");
        }
    }
    if (o.sFile.empty()) return fail("no FILE given");
    return r;
}

}  // namespace markup_view
