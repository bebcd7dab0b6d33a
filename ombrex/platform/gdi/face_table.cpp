// SPDX-License-Identifier: MIT
// The Windows face names that markup and dialog templates use in practice, each with the family
// of the program's own font set (scripts/install-deps.sh, group "fonts") that it is drawn in.
// Where a metric-compatible family exists it is used, so text breaks where it did; otherwise
// the family nearest in width, so that text laid out for the original font still fits its
// box. Names not listed here go through fontconfig's own substitution.
#include <ombrex/platform/gdi/internal/face_table.h>
#include <ombrex/win32.h>

#include <strings.h>

namespace ombrex::gdi {
namespace {

constexpr const char* kSans = "sans-serif";
constexpr const char* kSerif = "serif";
constexpr const char* kMono = "monospace";

constexpr FaceSubstitute kTable[] = {
    // Dialog faces. Templates are laid out in dialog units of an 8-point face whose base units
    // are 6 x 13 pixels at 96 dpi; Liberation Sans at 8 points has exactly those (Noto Sans is
    // as wide but 16 pixels tall, DejaVu Sans 7 pixels wide).
    {"MS Sans Serif", "Liberation Sans", kSans,
     "dialog face: base units 6 x 13 at 8 pt, the same as the original's"},
    {"Microsoft Sans Serif", "Liberation Sans", kSans,
     "outline version of MS Sans Serif, same widths"},
    {"MS Shell Dlg", "Liberation Sans", kSans, "dialog alias of MS Sans Serif"},
    {"MS Shell Dlg 2", "Liberation Sans", kSans,
     "dialog alias of Tahoma, which has the same 8-point base units"},
    {"Tahoma", "Liberation Sans", kSans,
     "nearest in width: Tahoma is about as wide as Arial, and as tall at 8 pt (13 pixels)"},
    {"Segoe UI", "Noto Sans", kSans,
     "nearest in width, and the only face as tall (a 16 to 17 pixel cell at 9 pt)"},
    {"Verdana", "DejaVu Sans", kSans,
     "nearest in width: drawn to Verdana's wide proportions, 7 % wider than Liberation Sans"},
    // Metric-compatible faces: every advance equals the original's.
    {"Arial", "Liberation Sans", kSans, "metric-compatible with Arial"},
    {"Helvetica", "Liberation Sans", kSans, "metric-compatible with Arial, Helvetica's widths"},
    {"Times New Roman", "Liberation Serif", kSerif, "metric-compatible with Times New Roman"},
    {"Times", "Liberation Serif", kSerif, "metric-compatible with Times New Roman, Times' widths"},
    {"Courier New", "Liberation Mono", kMono, "metric-compatible with Courier New"},
    {"Courier", "Liberation Mono", kMono,
     "metric-compatible with Courier New, whose cells Courier shares (0.6 em)"},
    // The raster faces.
    {"System", "Noto Sans", kSans,
     "nearest in width: bold at the 16-pixel cell, average 7 and widest 15 pixels, as the "
     "original's"},
    {"Fixedsys", "Liberation Mono", kMono, "fixed pitch, 8-pixel cells at its 15-pixel height"},
    {"Terminal", "Liberation Mono", kMono,
     "fixed pitch, the widest cells (7 pixels) of the mono faces at its 12-pixel height"},
    // Symbol-encoded faces: no face of the set places symbols at the code-page bytes, so their
    // bytes draw as letters; DejaVu Sans holds the most symbols for text that names them.
    {"Symbol", "DejaVu Sans", kSans, "no symbol-encoded face; the widest symbol coverage"},
    {"Wingdings", "DejaVu Sans", kSans, "no dingbat-encoded face; the widest symbol coverage"},
};

}  // namespace

std::span<const FaceSubstitute> FaceSubstitutes() {
    return kTable;
}

const FaceSubstitute* FindFaceSubstitute(std::string_view name) {
    for (const FaceSubstitute& e : kTable) {
        std::string_view n(e.name);
        if (n.size() == name.size() && strncasecmp(n.data(), name.data(), n.size()) == 0) return &e;
    }
    return nullptr;
}

}  // namespace ombrex::gdi
