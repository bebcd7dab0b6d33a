// SPDX-License-Identifier: MIT
// painter_contact_sheet OUT.png [start mid end [granularity]]: every background effect at
// 200 x 100, by default with the "Standard" colours, granularity 5 and tint 5, then every border
// style and the lines, in one labelled picture.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace {

// Draws a catalogue of CEffectPainter's output into one memory bitmap and writes it as a PNG. The
// constants describe a grid of labelled tiles with a panel for borders and lines below it, and the
// sheet size is derived from them, so a changed tile size moves everything along. main reads the
// optional colours, paints tiles, borders and lines in that order, saves the picture and then
// releases the GDI objects. The exit code is 0 on success, 1 when the file cannot be written and 2
// for a missing file name.
constexpr int kTileW = 200, kTileH = 100, kLabelH = 18, kGap = 8, kColumns = 4;
constexpr int kEffectRows = 4, kBorderRowH = 110;
// One gap at the left, then four tiles each followed by a gap: 8 + 4 * 208 = 840. The height works
// the same way: 8 + 4 * 126 + 18 + 110 = 640.
constexpr int kSheetW = kGap + kColumns * (kTileW + kGap);
constexpr int kSheetH = kGap + kEffectRows * (kLabelH + kTileH + kGap) + kLabelH + kBorderRowH;

void Label(HDC hDC, int x, int y, const std::string& s) {
    TextOut(hDC, x, y, s.c_str(), static_cast<int>(s.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [start mid end (0xBBGGRR) [granularity]]\n",
                     argv[0]);
        return 2;
    }
    COLORREF crStart = 0xDFFFFF, crMid = 0xACC0C0, crEnd = 0x708080;
    if (argc >= 5) {
        crStart = static_cast<COLORREF>(std::strtoul(argv[2], nullptr, 0));
        crMid = static_cast<COLORREF>(std::strtoul(argv[3], nullptr, 0));
        crEnd = static_cast<COLORREF>(std::strtoul(argv[4], nullptr, 0));
    }
    const BYTE nGranularity =
        static_cast<BYTE>(argc >= 6 ? std::strtoul(argv[5], nullptr, 0) : 5);

    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, kSheetW, kSheetH);
    HGDIOBJ hOldBitmap = SelectObject(hDC, hBitmap);
    HGDIOBJ hOldFont = SelectObject(hDC, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hDC, TRANSPARENT);
    const RECT rcAll{0, 0, kSheetW, kSheetH};
    FillRect(hDC, &rcAll, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

    CEffectPainter painter;
    for (int e = 0; e <= kEffectMetal; ++e) {
        const int x = kGap + (e % kColumns) * (kTileW + kGap);
        const int y = kGap + (e / kColumns) * (kLabelH + kTileH + kGap);
        Label(hDC, x, y, std::to_string(e) + " " + EffectName(e));
        const RECT rc{x, y + kLabelH, x + kTileW, y + kLabelH + kTileH};
        painter.FillBackground(hDC, e, &rc, crStart, crMid, crEnd, nGranularity, 5);
    }

    // Border styles 1 ... 6 at widths 1 and 3, light and dark edges; then rules.
    const int y0 = kGap + kEffectRows * (kLabelH + kTileH + kGap);
    Label(hDC, kGap, y0, "borders 1-6 at widths 1 and 3; lines: solid 2, double 2, double slanted");
    const COLORREF crLight = RGB(230, 230, 230), crDark = RGB(60, 60, 60);
    const RECT rcPanel{kGap, y0 + kLabelH, kSheetW - kGap, y0 + kLabelH + kBorderRowH - kGap};
    HBRUSH hPanel = CreateSolidBrush(crMid);
    FillRect(hDC, &rcPanel, hPanel);
    DeleteObject(hPanel);
    for (int nStyle = kBorderSolid; nStyle <= kBorderDouble; ++nStyle) {
        for (int i = 0; i < 2; ++i) {
            const int x = kGap + 6 + ((nStyle - 1) * 2 + i) * 56;
            const RECT rc{x, rcPanel.top + 8, x + 48, rcPanel.top + 56};
            painter.DrawBorder(hDC, &rc, crLight, crDark, nStyle, i ? 3 : 1);
        }
    }
    const int yLine = rcPanel.top + 70;
    painter.DrawLine(hDC, kGap + 8, yLine, kGap + 250, yLine, crDark, kBorderSolid, 2);
    painter.DrawLine(hDC, kGap + 270, yLine, kGap + 510, yLine, crDark, kBorderDouble, 2);
    painter.DrawLine(hDC, kGap + 530, yLine - 6, kGap + 600, yLine + 14, crDark, kBorderDouble, 1);
    painter.DrawLine(hDC, kGap + 620, yLine - 6, kGap + 620, yLine + 18, crDark, kBorderDouble, 2);

    const bool bOk = ombrex::WriteDcPng(hDC, argv[1]);
    SelectObject(hDC, hOldFont);
    SelectObject(hDC, hOldBitmap);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
    if (!bOk) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
