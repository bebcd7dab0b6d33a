// SPDX-License-Identifier: MIT
// A renderer on a 32-bit memory surface, with the protected layout operations opened up and
// helpers that measure text in the same fonts the renderer creates.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

// Gives each test a renderer and an 800 by 800 memory surface, so that what the renderer reports
// can be compared with what GDI measures directly. SetUp builds the surface, paints it white and
// replaces the body rule. Tests then lay out markup with Measure and paint it with Draw, which is
// handed no markup and so depends on the Measure before it. Extent and Metrics make their own font
// through MakeFont, which keeps expected sizes independent of the renderer's layout. The
// republished protected members let a test set layout state or run one step alone.
class TestRenderer : public CMarkupRenderer {
public:
    using CMarkupRenderer::AdvanceTab;
    using CMarkupRenderer::arrLines;
    using CMarkupRenderer::arrStyleStack;
    using CMarkupRenderer::bMeasuring;
    using CMarkupRenderer::BreakText;
    using CMarkupRenderer::HandleTag;
    using CMarkupRenderer::hDC;
    using CMarkupRenderer::hImageList;
    using CMarkupRenderer::lfCurrent;
    using CMarkupRenderer::lNotifyParam;
    using CMarkupRenderer::nLine;
    using CMarkupRenderer::nLinkCounter;
    using CMarkupRenderer::nNotifyMsg;
    using CMarkupRenderer::PushOrPopStyle;
    using CMarkupRenderer::rcInline;
    using CMarkupRenderer::ResetStyle;
    using CMarkupRenderer::SelectStyleFont;
    using CMarkupRenderer::sText;
    using CMarkupRenderer::styleCurrent;
};

// The defaults match kBody, so a call without a FontSpec measures body text, and {16, 800} differs
// from it in weight alone.
struct FontSpec {
    int nHeight = 16;
    int nWeight = 400;
    bool bItalic = false;
    const char* szFace = "verdana";
};

class RendererTest : public ::testing::Test {
protected:
    static constexpr int kSurface = 800;
    // Body text used by every test: 16 units of Verdana, black.
    static constexpr const char* kBody = "font-size:16px; color:black; font-family:Verdana";

    void SetUp() override {
        hDC = CreateCompatibleDC(nullptr);
        hBitmap = CreateCompatibleBitmap(hDC, kSurface, kSurface);
        hOldBitmap = SelectObject(hDC, hBitmap);
        Clear();
        r.SetStyle("body", kBody);
    }
    void TearDown() override {
        // GDI will not delete a bitmap while a device context holds it, so the original goes back
        // in first.
        SelectObject(hDC, hOldBitmap);
        DeleteObject(hBitmap);
        DeleteDC(hDC);
    }

    void Clear(COLORREF cr = 0xFFFFFF) {
        RECT rc{0, 0, kSurface, kSurface};
        HBRUSH hBrush = CreateSolidBrush(cr);
        FillRect(hDC, &rc, hBrush);
        DeleteObject(hBrush);
    }

    SIZE Measure(const std::string& sMarkup, int nWidth = 0) {
        r.nMaxWidth = nWidth;
        // Starts at -1 so that a Measure that writes nothing cannot pass for an empty result of 0
        // by 0.
        SIZE sz{-1, -1};
        r.Measure(hDC, sMarkup.c_str(), &sz);
        return sz;
    }
    // Measures and draws at (0, 0) into a rectangle of the wrap width (or the surface).
    SIZE MeasureDraw(const std::string& sMarkup, int nWidth = 0) {
        const SIZE sz = Measure(sMarkup, nWidth);
        RECT rc{0, 0, nWidth ? nWidth : kSurface, kSurface};
        r.Draw(hDC, &rc);
        return sz;
    }

    // Extent of text in the font the renderer makes for a style with these fields.
    SIZE Extent(const std::string& s, FontSpec f = {}) {
        HFONT hFont = MakeFont(f);
        HGDIOBJ hOld = SelectObject(hDC, hFont);
        SIZE sz{};
        GetTextExtentPoint32(hDC, s.data(), static_cast<int>(s.size()), &sz);
        SelectObject(hDC, hOld);
        DeleteObject(hFont);
        return sz;
    }
    TEXTMETRIC Metrics(FontSpec f = {}) {
        HFONT hFont = MakeFont(f);
        HGDIOBJ hOld = SelectObject(hDC, hFont);
        TEXTMETRIC tm{};
        GetTextMetrics(hDC, &tm);
        SelectObject(hDC, hOld);
        DeleteObject(hFont);
        return tm;
    }
    static HFONT MakeFont(const FontSpec& f) {
        LOGFONT lf{};
        lf.lfHeight = f.nHeight;
        lf.lfWeight = f.nWeight;
        lf.lfItalic = f.bItalic;
        lf.lfCharSet = DEFAULT_CHARSET;
        // The structure starts zeroed and at most LF_FACESIZE - 1 bytes are copied, so the name
        // stays null-terminated.
        std::strncpy(lf.lfFaceName, f.szFace, LF_FACESIZE - 1);
        return CreateFontIndirect(&lf);
    }

    int CountPixels(const RECT& rc, COLORREF cr) {
        int n = 0;
        // Right and bottom are exclusive: a rectangle from 0 to 50 each way covers 2500 pixels.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) n += GetPixel(hDC, x, y) == cr;
        return n;
    }

    // GoogleTest builds a new fixture object for each test, so styles set in one do not reach the
    // next.
    TestRenderer r;
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOldBitmap = nullptr;
};
