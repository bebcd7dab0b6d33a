// SPDX-License-Identifier: MIT
#include "tools/markup-render/options.h"

#include <charconv>
#include <climits>

namespace markup_render {

namespace {

bool ReadInt(const std::string& s, int nMin, int* pn) {
    int n = 0;
    const char* pEnd = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), pEnd, n);
    if (ec != std::errc() || p != pEnd || n < nMin) return false;
    *pn = n;
    return true;
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](std::string s) {
        result.sError = std::move(s);
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string sArg = argv[i];
        auto value = [&](std::string* ps) {
            if (i + 1 >= argc) return false;
            *ps = argv[++i];
            return true;
        };
        std::string v;
        if (sArg == "--layout") {
            o.bLayout = true;
        } else if (sArg == "--check") {
            o.bCheck = true;
        } else if (sArg == "--utf8") {
            o.bUtf8 = true;
        } else if (sArg == "--disabled") {
            o.bDisabled = true;
        } else if (sArg == "-f") {
            if (!value(&v)) return fail("-f: needs a file name");
            o.sFile = v;
        } else if (sArg == "--width") {
            if (!value(&v) || !ReadInt(v, 0, &o.nWidth))
                return fail("--width: needs a number >= 0");
        } else if (sArg == "--dpi") {
            int n = 0;
            if (!value(&v) || !ReadInt(v, 1, &n) || n > 10000)
                return fail("--dpi: needs a number from 1 to 10000");
            o.nDpi = n;
        } else if (sArg == "--font") {
            const size_t k = value(&v) ? v.rfind(',') : std::string::npos;
            int n = 0;
            if (k == std::string::npos || k == 0 || !ReadInt(v.substr(k + 1), 1, &n))
                return fail("--font: needs FACE,SIZE");
            o.font = std::make_pair(v.substr(0, k), n);
        } else if (sArg == "--stylesheet") {
            if (!value(&v)) return fail("--stylesheet: needs a file name");
            o.sStyleSheetFile = v;
        } else if (sArg == "--style") {
            const size_t k = value(&v) ? v.find('=') : std::string::npos;
            if (k == std::string::npos || k == 0) return fail("--style: needs SELECTOR=PROPERTIES");
            o.arrStyles.emplace_back(v.substr(0, k), v.substr(k + 1));
        } else if (sArg == "--hover") {
            int n = 0;
            if (!value(&v) || !ReadInt(v, -2, &n)) return fail("--hover: needs a link number");
            o.nHover = n;
        } else if (sArg == "--bg") {
            if (!value(&v) || v.empty()) return fail("--bg: needs a colour");
            o.sBackground = v;
        } else if (sArg == "--resources") {
            if (!value(&v) || v.empty()) return fail("--resources: needs a bundle file");
            o.sResources = v;
        } else if (sArg == "--image-list") {
            Options::ImageList il;
            std::vector<std::string> parts;
            if (value(&v)) {
                size_t k = 0;
                for (int n = 0; n < 4 && k != std::string::npos; ++n) {
                    const size_t e = v.find(',', k);
                    parts.push_back(v.substr(k, e == std::string::npos ? e : e - k));
                    k = e == std::string::npos ? e : e + 1;
                }
                if (k != std::string::npos) parts.push_back(v.substr(k));
            }
            if (parts.size() != 5 || !ReadInt(parts[0], 1, &il.nId) || il.nId > 0xFFFF ||
                !ReadInt(parts[1], 1, &il.cx) || !ReadInt(parts[2], 1, &il.cy) ||
                !ReadInt(parts[3], 0, &il.nCount) || parts[4].empty())
                return fail("--image-list: needs ID,CX,CY,COUNT,MASK");
            il.sMask = parts[4];
            o.imageList = il;
        } else if (sArg == "--ticks") {
            if (!value(&v) || !ReadInt(v, 0, &o.nTicks) || o.nTicks > 1000000)
                return fail("--ticks: needs a number from 0 to 1000000");
        } else if (sArg == "-o") {
            if (!value(&v) || v.empty()) return fail("-o: needs a file name");
            o.sOutput = v;
        } else if (sArg == "--hover-at" || sArg == "--click-at") {
            const size_t k = value(&v) ? v.find(',') : std::string::npos;
            int x = 0, y = 0;
            if (k == std::string::npos || !ReadInt(v.substr(0, k), INT_MIN, &x) ||
                !ReadInt(v.substr(k + 1), INT_MIN, &y))
                return fail(sArg + ": needs X,Y");
            (sArg == "--hover-at" ? o.hoverAt : o.clickAt) = std::make_pair(x, y);
        } else if (sArg == "--dry-run") {
            o.bDryRun = true;
        } else if (sArg == "--size") {
            const size_t k = value(&v) ? v.find('x') : std::string::npos;
            int cx = 0, cy = 0;
            if (k == std::string::npos || !ReadInt(v.substr(0, k), 1, &cx) ||
                !ReadInt(v.substr(k + 1), 1, &cy))
                return fail("--size: needs WxH");
            o.size = std::make_pair(cx, cy);
        } else if (sArg.size() > 1 && sArg[0] == '-') {
            return fail(sArg + ": unknown option");
        } else {
            if (o.sMarkup)
                return fail(sArg + ": a second markup argument (quote markup that has spaces)");
            o.sMarkup = sArg;
        }
    }
    if (o.sMarkup && o.sFile) return fail("-f: the markup is given as an argument already");
    if (o.bDryRun && !o.clickAt) return fail("--dry-run: goes with --click-at");
    return result;
}

}  // namespace markup_render
