// SPDX-License-Identifier: MIT
// Markup in UTF-8 mode with a wrap width, written in an alphabet of the characters that break,
// join and reorder: flags, emoji sequences, marks, vowel signs, joiners, bidi controls, every
// mandatory break, kana and CJK punctuation. The passes must agree and a second Measure must
// give the same; nothing may abort (a flag once did, in the line breaker).
// Input: two bytes of wrap width (0 to 600), one of flags, then the markup, in which each byte
// 0x80-0xBF stands for a character of kAlphabet (0xC0-0xFF and ASCII are kept as they are).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/pass_check.h>
#include <ombrex/win32.h>

namespace {

constexpr char32_t kAlphabet[64] = {
    0x1F1E6, 0x1F1EB, 0x1F1F7, 0x1F1FA, 0x1F1F8, 0x200D, 0x200C, 0xFE0F,   // flags, joiners
    0xFE0E,  0x20E3,  0x1F3FB, 0x1F3FD, 0x1F468, 0x1F469, 0x1F467, 0x1F44D,  // emoji
    0xE0067, 0xE007F, 0x1F3F4, 0x0301,  0x0308,  0x0323,  0x034F,  0x0915,   // tags, marks
    0x093F,  0x094D,  0x0937,  0x0924,  0x093E,  0x0645,  0x0631,  0x062D,   // Devanagari, Arabic
    0x0628,  0x0627,  0x064E,  0x05E9,  0x05C1,  0x0E01,  0x0E33,  0x65E5,   // Hebrew, Thai, Han
    0x30E9,  0x30FC,  0x3041,  0x3002,  0x300C,  0x3000,  0x2028,  0x2029,   // kana, breaks
    0x0085,  0x000B,  0x000C,  0x000D,  0x00AD,  0x00A0,  0x2060,  0x200B,   // breaks, spaces
    0x202E,  0x202D,  0x202C,  0x2067,  0x2069,  0x200F,  0xFFFC,  0xFFFF,   // bidi, objects
};

struct Surface {
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 256, 256);
    Surface() { SelectObject(hDC, hBitmap); }
};

void Check(const CMarkupRenderer& r, const std::string& sMarkup) {
    const std::string sWhy = ombrex::PassDisagreement(r.GetPassReport());
    if (sWhy.empty()) return;
    std::fprintf(stderr, "the passes disagree: %s\nmarkup: %s\n", sWhy.c_str(), sMarkup.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Surface surface;
    if (size < 3) return 0;
    const int nWidth = (data[0] | (data[1] << 8)) % 601;
    const std::uint8_t nFlags = data[2];
    std::string sMarkup;
    for (std::size_t i = 3; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b >= 0x80 && b < 0xC0)
            ombrex::AppendUtf8(sMarkup, kAlphabet[b - 0x80]);
        else
            sMarkup += static_cast<char>(b);
    }
    CMarkupRenderer r;
    r.SetTextEncoding(CP_UTF8);
    if (nFlags & 1) r.SetConvertNewlines(FALSE);
    if (nFlags & 2) r.SetStyle("body", "font-size:24px; font-family:DejaVu Sans");
    if (nFlags & 4) r.SetStyle("body", "font-size:9px; text-transform:uppercase");
    r.nMaxWidth = nWidth;

    SIZE sz{};
    r.Measure(surface.hDC, sMarkup.c_str(), &sz);
    const RECT rcBlock{3, 5, 3 + sz.cx, 5 + sz.cy};
    r.Draw(surface.hDC, &rcBlock);
    Check(r, sMarkup);

    const int nLines = r.GetPassReport().nLinesMeasured;
    SIZE szAgain{};
    r.Measure(surface.hDC, sMarkup.c_str(), &szAgain);
    if (szAgain.cx != sz.cx || szAgain.cy != sz.cy || r.GetPassReport().nLinesMeasured != nLines) {
        std::fprintf(stderr, "measured %dx%d with %d lines, then %dx%d with %d\n", sz.cx, sz.cy,
                     nLines, szAgain.cx, szAgain.cy, r.GetPassReport().nLinesMeasured);
        std::abort();
    }
    const RECT rc{0, 0, nWidth ? nWidth : 256, 256};
    r.Draw(surface.hDC, &rc);
    Check(r, sMarkup);
    return 0;
}
