// SPDX-License-Identifier: MIT
// A renderer with the table operations opened up, on a 32-bit memory surface, and a helper
// that runs one table through a measuring or drawing pass set up as the document pass does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/style_fonts.h>
#include <ombrex/win32.h>

class TableRenderer : public CMarkupRenderer {
public:
    using CMarkupRenderer::arrStyleStack;
    using CMarkupRenderer::arrTables;
    using CMarkupRenderer::bMeasuring;
    using CMarkupRenderer::CountTableGrid;
    using CMarkupRenderer::crDisabled;
    using CMarkupRenderer::FindCellEnd;
    using CMarkupRenderer::FindRowEnd;
    using CMarkupRenderer::FindTableEnd;
    using CMarkupRenderer::GetBkEffect;
    using CMarkupRenderer::hDC;
    using CMarkupRenderer::kMaxTableColumns;
    using CMarkupRenderer::kMaxTableDepth;
    using CMarkupRenderer::kMaxTableRows;
    using CMarkupRenderer::kMaxTableSlots;
    using CMarkupRenderer::ReadTableAttributes;
    using CMarkupRenderer::ResetStyle;
    using CMarkupRenderer::SizeTableGrid;
    using CMarkupRenderer::styleCurrent;

    // The first table of sMarkup, cut as the document pass cuts it, through one pass at rc.
    SIZE Pass(HDC hdc, const std::string& sMarkup, bool bMeasure, RECT rc = {}) {
        int p = 0;
        FindTagStart(sMarkup, &p, "table");
        int q = p;
        FindTableEnd(sMarkup, &q);
        const std::string sTable = sMarkup.substr(p, q - p);

        hDC = hdc;
        bMeasuring = bMeasure;
        if (bMeasure) {
            arrTables.clear();
            arrLines.clear();
        }
        nLine = 0;
        nTable = -1;
        nLinkCounter = -1;
        arrStyleStack.clear();
        ResetStyle();
        ApplyStyle("body", &styleCurrent);
        lfCurrent = LOGFONT{};
        lfCurrent.lfCharSet = DEFAULT_CHARSET;
        SelectStyleFont();
        const SIZE sz = RenderTable(sTable, rc);
        SelectObject(hDC, hSavedFont);
        pStyleFonts->Clear();
        hSavedFont = nullptr;
        return sz;
    }
};

class TableTest : public ::testing::Test {
protected:
    static constexpr int kSurface = 600;
    static constexpr COLORREF kWhite = 0xFFFFFF;

    void SetUp() override {
        hDC = CreateCompatibleDC(nullptr);
        hBitmap = CreateCompatibleBitmap(hDC, kSurface, kSurface);
        hOldBitmap = SelectObject(hDC, hBitmap);
        Clear();
        r.SetStyle("body", "font-size:16px; color:black; font-family:Verdana");
    }
    void TearDown() override {
        SelectObject(hDC, hOldBitmap);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
    }
    void Clear() {
        RECT rc{0, 0, kSurface, kSurface};
        HBRUSH hBrush = CreateSolidBrush(kWhite);
        FillRect(hDC, &rc, hBrush);
        DeleteObject(hBrush);
    }

    SIZE Measure(const std::string& sMarkup) { return r.Pass(hDC, sMarkup, true); }
    // Measures, then draws into (x, y, x + nWidth, surface bottom).
    SIZE Draw(const std::string& sMarkup, int nWidth, int x = 0, int y = 0) {
        r.Pass(hDC, sMarkup, true);
        return r.Pass(hDC, sMarkup, false, RECT{x, y, x + nWidth, kSurface});
    }
    const TableLayout& Table(size_t n = 0) { return r.arrTables.at(n); }
    COLORREF Pixel(int x, int y) { return GetPixel(hDC, x, y); }
    // First x at or after x0 on row y whose pixel is cr, or -1.
    int FindX(int y, COLORREF cr, int x0 = 0) {
        for (int x = x0; x < kSurface; ++x)
            if (Pixel(x, y) == cr) return x;
        return -1;
    }
    // Topmost row in the column band [x0, x1) holding a pixel that is not white, or -1.
    int FirstInkRow(int x0, int x1, int y0 = 0) {
        for (int y = y0; y < kSurface; ++y)
            for (int x = x0; x < x1; ++x)
                if (Pixel(x, y) != kWhite) return y;
        return -1;
    }
    int CountPixels(const RECT& rc, COLORREF cr) {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) n += Pixel(x, y) == cr;
        return n;
    }
    SIZE Extent(const std::string& s) {
        HFONT hFont = MakeBodyFont();
        HGDIOBJ hOld = SelectObject(hDC, hFont);
        SIZE sz{};
        GetTextExtentPoint32(hDC, s.data(), static_cast<int>(s.size()), &sz);
        SelectObject(hDC, hOld);
        DeleteObject(hFont);
        return sz;
    }
    static HFONT MakeBodyFont() {
        LOGFONT lf{};
        lf.lfHeight = 16;
        lf.lfWeight = 400;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::string("verdana").copy(lf.lfFaceName, LF_FACESIZE - 1);
        return CreateFontIndirect(&lf);
    }

    TableRenderer r;
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOldBitmap = nullptr;
};
