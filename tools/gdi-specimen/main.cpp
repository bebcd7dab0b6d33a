// SPDX-License-Identifier: MIT
// gdi-specimen: renders every face the program names, at the sizes and styles labels use, into
// one PNG, so that the text of the drawing layer can be looked at as a user sees it, and prints
// which installed face each Windows face name is drawn with.
//
//   gdi-specimen [OUTPUT.png]     (default: gdi-specimen.png)
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/internal/face_table.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/win32.h>
#include "tools/common/tool_args.h"

namespace {

// Measures a table of text samples, then draws it at exactly that size. main runs Paint on a
// memory DC with drawing off, makes a 32-bit bitmap of the returned size, and runs Paint again
// with drawing on before the PNG is written. Both passes must take the same steps through Paint,
// or the drawing would no longer fit the bitmap. The printed table comes from DrawnWith, which
// selects a font and asks the DC which face it got. Fonts are made for each sample and deselected
// before they are deleted.
const char* const kFaces[] = {"Verdana",     "Arial",           "Courier",
                              "Courier New", "Times New Roman", "MS Sans Serif"};
const int kSizes[] = {8, 10, 13, 16, 24, 36};
// Each hex escape is followed by a space, a backslash or the closing quote, because a hex digit
// right after it would be read as part of the same escape.
const char kSample[] =
    "The quick brown fox jumps 0123 \x80 \x8a\x9a \x8c\x9c \x9f\xff \xe9\xe8\xfc\xdf";

struct Style {
    const char* label;
    int weight;
    bool italic, underline, strike;
};
// The order matters: Paint takes entry 0 as the plain style, and PrintResolution takes entries 0,
// 1 and 3 as regular, bold and italic. Add new styles at the end.
const Style kStyles[] = {
    {"Regular", FW_NORMAL, false, false, false},  {"Bold", FW_BOLD, false, false, false},
    {"Heavy", FW_HEAVY, false, false, false},     {"Italic", FW_NORMAL, true, false, false},
    {"Underline", FW_NORMAL, false, true, false}, {"Strike", FW_NORMAL, false, false, true},
};

constexpr int kMargin = 12;
constexpr int kGap = 4;

HFONT MakeFont(int px, const char* face, const Style& s) {
    // The height is negated because GDI reads a negative height as the character height and a
    // positive one as the cell height, which includes internal leading.
    return CreateFont(-px, 0, 0, 0, s.weight, s.italic, s.underline, s.strike, DEFAULT_CHARSET, 0,
                      0, 0, 0, face);
}

// The installed family a face name is drawn with, at a style.
std::string DrawnWith(HDC dc, const char* face, const Style& s) {
    ScopedObject<HFONT> font(MakeFont(13, face, s));
    ScopedSelect selected(dc, font.Get());
    char name[LF_FACESIZE] = {};
    GetTextFace(dc, LF_FACESIZE, name);
    return name;
}

// One line per face name: the family drawn for it (and for bold and italic when they differ).
void PrintResolution(HDC dc) {
    std::printf("%-22s %-18s %s\n", "face", "drawn with", "why");
    auto line = [&](const char* face, const char* why) {
        std::string regular = DrawnWith(dc, face, kStyles[0]);
        std::string bold = DrawnWith(dc, face, kStyles[1]);
        std::string italic = DrawnWith(dc, face, kStyles[3]);
        std::string also;
        // Only differences are added: if all three styles resolve to one family, the line ends
        // after the reason.
        if (bold != regular) also += "  bold: " + bold;
        if (italic != regular) also += "  italic: " + italic;
        std::printf("%-22s %-18s %s%s\n", face, regular.c_str(), why, also.c_str());
    };
    for (const auto& e : ombrex::gdi::FaceSubstitutes()) line(e.name, e.why);
    for (const char* face : {"sans-serif", "serif", "monospace"}) line(face, "fontconfig's choice");
}

}  // namespace

// Draws the whole specimen (or only measures it); returns the size used.
SIZE Paint(HDC dc, bool draw) {
    int widest = 0;
    ScopedObject<HFONT> label(CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
    ScopedObject<HFONT> heading(CreateFont(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
    int y = kMargin;
    for (const char* face : kFaces) {
        const std::string title =
            std::string(face) + "  \x97  drawn with " + DrawnWith(dc, face, kStyles[0]);
        TEXTMETRIC tm;
        {
            ScopedSelect selected(dc, heading.Get());
            SetTextColor(dc, RGB(0x30, 0x30, 0x90));
            if (draw) TextOut(dc, kMargin, y, title.c_str(), static_cast<int>(title.size()));
            GetTextMetrics(dc, &tm);
        }
        y += tm.tmHeight + kGap;
        SetTextColor(dc, RGB(0, 0, 0));
        for (int px : kSizes) {
            int x = kMargin;
            int lineHeight = 0;
            {
                ScopedSelect selected(dc, label.Get());
                std::string size = std::to_string(px) + " px";
                if (draw) TextOut(dc, x, y, size.c_str(), static_cast<int>(size.size()));
            }
            x += 48;
            for (const Style& s : kStyles) {
                ScopedObject<HFONT> f(MakeFont(px, face, s));
                ScopedSelect selected(dc, f.Get());
                GetTextMetrics(dc, &tm);
                lineHeight = std::max<int>(lineHeight, tm.tmHeight);
                SIZE sz;
                GetTextExtentPoint32(dc, s.label, static_cast<int>(std::strlen(s.label)), &sz);
                if (draw) TextOut(dc, x, y, s.label, static_cast<int>(std::strlen(s.label)));
                x += sz.cx + px / 2 + 6;
            }
            ScopedObject<HFONT> f(MakeFont(px, face, kStyles[0]));
            ScopedSelect selected(dc, f.Get());
            if (draw) TextOut(dc, x, y, kSample, static_cast<int>(std::strlen(kSample)));
            SIZE sz;
            GetTextExtentPoint32(dc, kSample, static_cast<int>(std::strlen(kSample)), &sz);
            widest = std::max<int>(widest, x + sz.cx + kMargin);
            y += lineHeight + kGap;
        }
        y += kMargin;
    }
    return SIZE{widest, y};
}

int main(int argc, char** argv) {
    ombrex::tools::HandleHelpAndVersion(argc, argv);
    std::string out = "gdi-specimen.png";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.size() > 1 && a[0] == '-') return ombrex::tools::UsageError(a + ": unknown option");
        if (i > 1) return ombrex::tools::UsageError(a + ": more than one output given");
        out = a;
    }
    const bool toStdout = out == "-";
    if (toStdout) out = "/dev/stdout";
    ScopedMemoryDc memory;
    HDC dc = memory.Get();
    if (!toStdout) PrintResolution(dc);
    SIZE size = Paint(dc, false);
    int width = size.cx, height = size.cy;
    ScopedDibSection dib(width, height, dc);
    ScopedSelect selected(dc, dib.Get());
    if (!selected.Ok())
        return ombrex::tools::Failure(std::to_string(width) + "x" + std::to_string(height),
                                      "the drawing layer gives no bitmap that large");
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    Paint(dc, true);
    errno = 0;
    const bool ok = ombrex::WriteDcPng(dc, out);
    const int error = errno;
    if (!ok)
        return ombrex::tools::Failure(
            out, error ? ombrex::tools::SystemReason(error) : "the PNG could not be written");
    return 0;
}
