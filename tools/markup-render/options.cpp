// SPDX-License-Identifier: MIT
#include "tools/markup-render/options.h"

#include <charconv>
#include <climits>

namespace markup_render {

const char* const kUsage =
    "usage: markup-render [options] [MARKUP]\n"
    "Renders label markup headlessly. The markup is the MARKUP argument, the file given with\n"
    "-f, or standard input when neither is given.\n"
    "\n"
    "  -f FILE                  read the markup from FILE (- for standard input)\n"
    "  --width N                wrap width in pixels; 0 (the default) never wraps\n"
    "  --dpi N                  pixels per inch of the surface (default 96)\n"
    "  --font FACE,SIZE         body font, as a control's font would set it (SIZE in points)\n"
    "  --stylesheet FILE        replace the style sheet with the rules in FILE\n"
    "  --style SELECTOR=PROPS   set one style-sheet rule (repeatable; applied after\n"
    "                           --stylesheet and --font, in order)\n"
    "  --disabled               draw as a disabled control\n"
    "  --hover N                draw link number N (0 is the first) as hovered\n"
    "  --bg COLOUR              fill of the surface before drawing (default white); any colour\n"
    "                           the markup accepts: a name, #RRGGBB or a number 0x00BBGGRR\n"
    "  -o FILE.png              write the drawing as PNG (- for standard output)\n"
    "  --size WxH               size of the surface (default: the measured size); a size\n"
    "                           past the drawing layer's limits is an error\n"
    "  --resources BUNDLE       use the resource bundle file (made by rescomp) as the\n"
    "                           program's resources: images by idres, strings\n"
    "  --image-list ID,CX,CY,COUNT,MASK\n"
    "                           default image list from bitmap resource ID, frames CX x CY,\n"
    "                           COUNT initial images, MASK colour as --bg takes it\n"
    "  --ticks N                run N animation steps between measuring and drawing\n"
    "  --hover-at X,Y           move the pointer to X,Y over the drawing (as a control does\n"
    "                           on WM_SETCURSOR) and draw again; --layout then reports the\n"
    "                           hovered link as \"hover\"\n"
    "  --click-at X,Y           click at X,Y after drawing: opens an href link with the\n"
    "                           desktop's handler\n"
    "  --dry-run                with --click-at: print what the click would open\n"
    "                           (open: [program, arguments...]) or send (send: \"target\"),\n"
    "                           or none, instead of doing it; on standard error with --layout\n"
    "  --utf8                   the markup, style sheet and link targets are UTF-8: every\n"
    "                           script drawn and shaped, HTML entities and &#NNNN; references\n"
    "                           (the default is code page 1252)\n"
    "  --layout                 print the recorded layout as JSON on standard output:\n"
    "                           size, lines, links (each target once, with the number\n"
    "                           and area of every piece drawn for it), tables and\n"
    "                           animations as drawn\n"
    "  --check                  check that the drawing pass drew the lines the measuring pass\n"
    "                           made, within the measured size; say what differs on standard\n"
    "                           error and exit with status 1 when it does not\n"
    "  --help                   show this help\n"
    "  --version                show the version\n"
    "\n"
    "Options also take their value as --opt=value. Give -o, --layout or both. Bad options,\n"
    "missing files and unreadable input exit with status 2; a drawing cut to the drawing\n"
    "layer's largest surface is written, with a warning, and exits with status 1.\n";

namespace {

// The whole text must be one decimal number of at least nMin. "12px" stops before the end and
// fails, as do an empty text, a leading space or plus sign, and a value too large for int. *pn is
// written only on success, so defaults survive a failure.
bool ReadInt(const std::string& s, int nMin, int* pn) {
    int n = 0;
    const char* pEnd = s.data() + s.size();
    const auto [p, ec] = std::from_chars(s.data(), pEnd, n);
    if (ec != std::errc() || p != pEnd || n < nMin) return false;
    *pn = n;
    return true;
}

}  // namespace

// A repeated option overwrites the earlier value, except that --style adds to a list and a second
// markup argument is refused.
ParseResult ParseOptions(int argc, char** argv) {
    ParseResult result;
    Options& o = result.options;
    // Returns a copy of the result as filled so far, with the message set, so each check can leave
    // with a single return.
    auto fail = [&](std::string s) {
        result.sError = std::move(s);
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string sArg = argv[i];
        // Moves i past the value, so the loop does not see it again. The next argument is taken
        // whatever it looks like: after -f, "--layout" is a file name. Names are compared whole,
        // so --opt=value must arrive already split in two.
        auto value = [&](std::string* ps) {
            if (i + 1 >= argc) return false;
            *ps = argv[++i];
            return true;
        };
        std::string v;
        if (sArg == "--help" || sArg == "-h") {
            o.bHelp = true;
        } else if (sArg == "--layout") {
            o.bLayout = true;
        } else if (sArg == "--check") {
            o.bCheck = true;
        } else if (sArg == "--utf8") {
            o.bUtf8 = true;
        } else if (sArg == "--disabled") {
            o.bDisabled = true;
        } else if (sArg == "-f") {
            if (!value(&v)) return fail("-f needs a file name");
            o.sFile = v;
        } else if (sArg == "--width") {
            if (!value(&v) || !ReadInt(v, 0, &o.nWidth)) return fail("--width needs a number >= 0");
        } else if (sArg == "--dpi") {
            int n = 0;
            // The value is fetched first, then read, then held against the upper limit; || stops
            // at the first failure, so n is tested only after a successful read.
            if (!value(&v) || !ReadInt(v, 1, &n) || n > 10000)
                return fail("--dpi needs a number from 1 to 10000");
            o.nDpi = n;
        } else if (sArg == "--font") {
            // Searches from the end, so the face part may itself hold commas: "Arial,Helvetica,10"
            // gives the face "Arial,Helvetica" and size 10. A missing value is treated like a
            // missing comma.
            const size_t k = value(&v) ? v.rfind(',') : std::string::npos;
            int n = 0;
            if (k == std::string::npos || k == 0 || !ReadInt(v.substr(k + 1), 1, &n))
                return fail("--font needs FACE,SIZE");
            o.font = std::make_pair(v.substr(0, k), n);
        } else if (sArg == "--stylesheet") {
            if (!value(&v)) return fail("--stylesheet needs a file name");
            o.sStyleSheetFile = v;
        } else if (sArg == "--style") {
            // Splits at the first =, so later ones stay in the properties: "a=b=c" gives "a" and
            // "b=c". An empty selector is refused, but empty properties are accepted.
            const size_t k = value(&v) ? v.find('=') : std::string::npos;
            if (k == std::string::npos || k == 0) return fail("--style needs SELECTOR=PROPERTIES");
            o.arrStyles.emplace_back(v.substr(0, k), v.substr(k + 1));
        } else if (sArg == "--hover") {
            int n = 0;
            // The lower limit is -2, the number that the layout report uses for no link, so that
            // state can be asked for too.
            if (!value(&v) || !ReadInt(v, -2, &n)) return fail("--hover needs a link number");
            o.nHover = n;
        } else if (sArg == "--bg") {
            if (!value(&v) || v.empty()) return fail("--bg needs a colour");
            o.sBackground = v;
        } else if (sArg == "--resources") {
            if (!value(&v) || v.empty()) return fail("--resources needs a bundle file");
            o.sResources = v;
        } else if (sArg == "--image-list") {
            Options::ImageList il;
            std::vector<std::string> parts;
            if (value(&v)) {
                size_t k = 0;
                // Cuts at no more than four commas; what is left is the mask, whatever it
                // contains. "5,16,16,3,white" gives 5, 16, 16, 3 and "white". If the text runs out
                // early, k becomes npos, no mask is added, and the count below is not 5.
                for (int n = 0; n < 4 && k != std::string::npos; ++n) {
                    const size_t e = v.find(',', k);
                    parts.push_back(v.substr(k, e == std::string::npos ? e : e - k));
                    k = e == std::string::npos ? e : e + 1;
                }
                if (k != std::string::npos) parts.push_back(v.substr(k));
            }
            // The count is tested first, which makes the indexing that follows valid. The ID must
            // fit in 16 bits and the frame sizes must be at least 1, while COUNT may be 0. A text
            // ending in its fourth comma has five parts, but its empty mask is refused.
            if (parts.size() != 5 || !ReadInt(parts[0], 1, &il.nId) || il.nId > 0xFFFF ||
                !ReadInt(parts[1], 1, &il.cx) || !ReadInt(parts[2], 1, &il.cy) ||
                !ReadInt(parts[3], 0, &il.nCount) || parts[4].empty())
                return fail("--image-list needs ID,CX,CY,COUNT,MASK");
            il.sMask = parts[4];
            o.imageList = il;
        } else if (sArg == "--ticks") {
            if (!value(&v) || !ReadInt(v, 0, &o.nTicks) || o.nTicks > 1000000)
                return fail("--ticks needs a number from 0 to 1000000");
        } else if (sArg == "-o") {
            if (!value(&v) || v.empty()) return fail("-o needs a file name");
            o.sOutput = v;
        } else if (sArg == "--hover-at" || sArg == "--click-at") {
            // Both options share one parser and differ only in the field they fill. INT_MIN as the
            // minimum switches the lower limit off, so points left of or above the drawing are
            // accepted: "-5,10" gives x = -5 and y = 10. A second comma makes the y part
            // unreadable.
            const size_t k = value(&v) ? v.find(',') : std::string::npos;
            int x = 0, y = 0;
            if (k == std::string::npos || !ReadInt(v.substr(0, k), INT_MIN, &x) ||
                !ReadInt(v.substr(k + 1), INT_MIN, &y))
                return fail(sArg + " needs X,Y");
            (sArg == "--hover-at" ? o.hoverAt : o.clickAt) = std::make_pair(x, y);
        } else if (sArg == "--dry-run") {
            o.bDryRun = true;
        } else if (sArg == "--size") {
            // "640x480" gives 640 and 480. Both sides must be at least 1, and only a small x
            // separates them.
            const size_t k = value(&v) ? v.find('x') : std::string::npos;
            int cx = 0, cy = 0;
            if (k == std::string::npos || !ReadInt(v.substr(0, k), 1, &cx) ||
                !ReadInt(v.substr(k + 1), 1, &cy))
                return fail("--size needs WxH");
            o.size = std::make_pair(cx, cy);
        } else if (sArg.size() > 1 && sArg[0] == '-') {
            // A lone - does not get here, having size 1; outside -f and -o it is taken as the
            // markup text.
            return fail("unknown option " + sArg + " (see --help)");
        } else {
            // Tests whether markup was given, not whether it has text, so an empty argument counts
            // and a second one is still refused.
            if (o.sMarkup) return fail("give the markup once (see --help)");
            o.sMarkup = sArg;
        }
    }
    if (o.sMarkup && o.sFile) return fail("give the markup either as an argument or with -f");
    // --dry-run may stand before --click-at, so this can be decided only once all arguments are
    // read.
    if (o.bDryRun && !o.clickAt) return fail("--dry-run goes with --click-at");
    return result;
}

}  // namespace markup_render
