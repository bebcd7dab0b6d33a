// SPDX-License-Identifier: MIT
// Paint: placement of the content block, the background snapshot, frames and the disabled
// look, checked on the pixels of the headless screen.
#include <algorithm>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/win32.h>
#include "tests/control/control_fixture.h"

namespace ctltest {
namespace {

enum H { kLeft, kCentre, kRight };
enum V { kTop, kMiddle, kBottom };

struct PlaceCase {
    int nAlign;
    DWORD dwStyle;
    H h;
    V v;
};

const PlaceCase kPlaceCases[] = {
    {0, SS_LEFT, kLeft, kTop},
    {0, SS_CENTER, kCentre, kTop},
    {0, SS_RIGHT, kRight, kTop},
    {0, SS_ICON, kLeft, kTop},  // style 3 leaves the horizontal part 0: left
    {0, SS_LEFT | SS_CENTERIMAGE, kLeft, kMiddle},
    {1, SS_RIGHT, kLeft, kTop},
    {2, SS_LEFT, kRight, kTop},
    {3, SS_LEFT, kCentre, kTop},
    {4, SS_CENTERIMAGE, kLeft, kTop},
    {8, SS_LEFT, kLeft, kBottom},
    {0xC, SS_LEFT, kLeft, kMiddle},
    {2 | 8, SS_CENTER | SS_CENTERIMAGE, kRight, kBottom},
    {3 | 0xC, SS_RIGHT, kCentre, kMiddle},
    {0x10 | 1, SS_LEFT, kLeft, kTop},  // bits beyond the two fields are ignored
};

TEST_F(ControlTest, ContentBlockIsPlacedByAlignmentStyleAndMargins) {
    constexpr int w = 200, h = 100, mx = 7, my = 5;
    for (const char* szMarkup :
         {"x", "", "a much longer line of text than fits in two hundred pixels"}) {
        for (const PlaceCase& t : kPlaceCases) {
            SCOPED_TRACE(testing::Message() << "markup '" << szMarkup << "' align " << t.nAlign
                                            << " style " << t.dwStyle);
            ProbeStatic& c = Attach(szMarkup, 20, 20, w, h, t.dwStyle);
            c.SetMargins(mx, my);
            c.SetAlignment(t.nAlign);
            const int cw = std::min(int(c.szContent.cx), w);
            const int ch = std::min(int(c.szContent.cy), h);
            const int x = t.h == kLeft ? mx : t.h == kRight ? w - mx - cw : (w - cw) / 2;
            const int y = t.v == kTop ? my : t.v == kBottom ? h - my - ch : (h - ch) / 2;
            EXPECT_EQ(c.rcContent.left, x);
            EXPECT_EQ(c.rcContent.top, y);
            EXPECT_EQ(c.rcContent.right - c.rcContent.left, cw);
            EXPECT_EQ(c.rcContent.bottom - c.rcContent.top, ch);
            if (!*szMarkup) {
                // Only the tags of the text colour: nothing to see, at most the extra pixel.
                EXPECT_LE(c.szContent.cx, 1);
                EXPECT_LE(c.szContent.cy, 1);
            }
            c.DestroyWindow();
        }
    }
}

TEST_F(ControlTest, WrappedTextStaysInsideTheMargins) {
    ProbeStatic& c =
        Attach("several words that wrap over more than one line of the label", 20, 20, 120, 100);
    c.SetMargins(10, 0);
    // Wrapped at the width the margins leave (less one pixel); the extra pixel of the
    // measure brings it back to that width at most.
    EXPECT_LE(c.szContent.cx, 120 - 20);
    EXPECT_GT(c.szContent.cy, 2 * 10);
    c.SetWordWrap(FALSE);
    EXPECT_EQ(GetWindowLong(hCtrl, GWL_STYLE) & SS_LEFTNOWORDWRAP, SS_LEFTNOWORDWRAP);
    EXPECT_GT(c.szContent.cx, 120);  // one long line
    c.SetWordWrap(TRUE);
    EXPECT_EQ(GetWindowLong(hCtrl, GWL_STYLE) & SS_LEFTNOWORDWRAP, 0);
}

TEST_F(ControlTest, NoWrapTextSpansTheAvailableWidth) {
    ProbeStatic& c = Attach("short", 20, 20, 200, 40, SS_LEFTNOWORDWRAP);
    c.SetMargins(7, 0);
    const int nAvailable = 200 - 2 * 7 - 1;
    EXPECT_EQ(c.szContent.cx, nAvailable);
    int xs[3];
    for (int i = 0; i < 3; ++i) {
        c.SetAlignment(1 + i);  // left, right, centre
        xs[i] = c.rcContent.left;
    }
    EXPECT_LE(*std::max_element(xs, xs + 3) - *std::min_element(xs, xs + 3), 1);
    // Images are not widened.
    c.SetBitmap(1);
    EXPECT_LT(c.szContent.cx, nAvailable);
}

TEST_F(ControlTest, WideMarginsDoNotBreakThePaint) {
    ProbeStatic& c = Attach("some words to wrap", 20, 20, 60, 40);
    // No room left: the words wrap one by one instead of the block turning inside out.
    c.SetMargins(100, 100);
    EXPECT_GT(c.szContent.cx, 1);
    EXPECT_GE(c.rcContent.right, c.rcContent.left);
    EXPECT_GT(c.szContent.cy, 3 * 8);
    c.SetMargins(-10, -10);
    EXPECT_EQ(c.rcContent.left, -10);
}

// Effects without grain are exact: the control shows what the painter paints.
TEST_F(ControlTest, BackgroundIsThePaintersFill) {
    constexpr int w = 90, h = 50;
    ProbeStatic& c = Attach("", 20, 20, w, h);
    const COLORREF crStart = RGB(250, 10, 10), crMid = RGB(10, 250, 10), crEnd = RGB(10, 10, 250);
    c.SetBkColors(crStart, crMid, crEnd);
    HDC hdcScreen = GetDC(nullptr);
    HDC hdc = CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, w, h);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    CEffectPainter painter;
    for (int nEffect = -1; nEffect <= 6; ++nEffect) {
        SCOPED_TRACE(nEffect);
        c.SetBkEffect(nEffect, 5);
        const RECT rc{0, 0, w, h};
        painter.FillBackground(hdc, nEffect, &rc, crStart, crMid, crEnd, 5, 5);
        int nDiffer = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) nDiffer += (Pixel(x, y) != GetPixel(hdc, x, y));
        EXPECT_EQ(nDiffer, 0);
    }
    // Pattern effects: painted over the whole client area, not left in one colour.
    for (int nEffect = 7; nEffect <= 15; ++nEffect) {
        SCOPED_TRACE(nEffect);
        c.SetBkEffect(nEffect, 20);
        EXPECT_LT(CountColour(Client(), Pixel(w / 2, h / 2)), w * h);
    }
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
    ReleaseDC(nullptr, hdcScreen);
}

TEST_F(ControlTest, SnapshotIsKeptUntilTheBackgroundChanges) {
    ProbeStatic& c = Attach("text", 20, 20, 100, 40);
    struct Case {
        const char* szName;
        std::function<void()> change;
        bool bDropped;
    };
    const Case cases[] = {
        {"markup", [&] { c.SetWindowText("other"); }, false},
        {"margins", [&] { c.SetMargins(2, 2); }, false},
        {"text colour", [&] { c.SetTextColor(RGB(1, 2, 3)); }, false},
        {"hover redraw", [&] { SendMessage(hCtrl, WM_MARKUP_HOVER, WPARAM(-2), 0); }, false},
        {"background colour", [&] { c.SetBkColor(RGB(9, 9, 9)); }, true},
        {"effect", [&] { c.SetBkEffect(2, 5); }, true},
        {"same mode", [&] { c.SetBkMode(2); }, false},
        {"resize", [&] { MoveWindow(hCtrl, 20, 20, 110, 40, TRUE); }, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.szName);
        const HBITMAP hBefore = c.hBkBitmap;
        ASSERT_NE(hBefore, nullptr);
        t.change();
        Pump();
        ASSERT_NE(c.hBkBitmap, nullptr);  // repainted at once
        EXPECT_EQ(c.hBkBitmap != hBefore, t.bDropped);
        if (!t.bDropped) {
            EXPECT_EQ(GetObjectType(hBefore), DWORD(OBJ_BITMAP));
        }
    }
}

TEST_F(ControlTest, CopiedBackgroundIsWhatLiesUnderTheControl) {
    // Set before the first paint: the parent's pixels.
    ProbeStatic& c = Attach("", 20, 20, 80, 30, SS_LEFT, [](ProbeStatic& p) { p.SetBkMode(1); });
    EXPECT_EQ(CountColour(Client(), kParentColour), 80 * 30);
    // Growing keeps the snapshot and takes the newly covered part from the parent too.
    MoveWindow(hCtrl, 20, 20, 100, 45, TRUE);
    Pump();
    EXPECT_EQ(CountColour(Client(), kParentColour), 100 * 45);
    c.DestroyWindow();

    // Set after the control was shown: its own last image, here the button-face fill.
    ProbeStatic& d = Attach("", 20, 20, 80, 30);
    d.SetBkColor(RGB(200, 100, 50));
    d.SetBkMode(1);
    EXPECT_EQ(CountColour(Client(), RGB(200, 100, 50)), 80 * 30);
    // A resize keeps a copied snapshot.
    const HBITMAP hKept = d.hBkBitmap;
    MoveWindow(hCtrl, 20, 20, 70, 30, TRUE);
    Pump();
    EXPECT_EQ(d.hBkBitmap, hKept);
}

TEST_F(ControlTest, FrameBrushWithoutShapeDrawsOnePixel) {
    ProbeStatic& c = Attach("", 20, 20, 60, 40);
    const COLORREF cr = RGB(255, 0, 0);
    c.SetFrameColor(cr, 5, 5);
    const RECT rc = Client();
    EXPECT_EQ(Pixel(0, 0), cr);
    EXPECT_EQ(Pixel(rc.right - 1, rc.bottom - 1), cr);
    EXPECT_EQ(Pixel(1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(CountColour(rc, cr), 2 * 60 + 2 * 38);
    // A zero size removes the frame.
    c.SetFrameColor(cr, 0, 5);
    EXPECT_EQ(c.hFrameBrush, nullptr);
    EXPECT_EQ(CountColour(rc, cr), 0);
}

TEST_F(ControlTest, RectangularFrameHasItsStrokeWidths) {
    ProbeStatic& c = Attach("", 20, 20, 60, 40);
    const COLORREF cr = RGB(0, 0, 255);
    c.SetRectFrame();
    c.SetFrameColor(cr, 3, 1);
    EXPECT_EQ(Pixel(2, 20), cr);
    EXPECT_NE(Pixel(3, 20), cr);
    EXPECT_EQ(Pixel(57, 20), cr);
    EXPECT_EQ(Pixel(30, 0), cr);
    EXPECT_NE(Pixel(30, 1), cr);
    // Without a frame brush the shape stays.
    c.SetFrameBrush(nullptr, 1, 1);
    EXPECT_NE(c.hFrameRgn, nullptr);
    EXPECT_EQ(CountColour(Client(), cr), 0);
}

TEST_F(ControlTest, HandlesGivenBackAreKeptNotDeleted) {
    ProbeStatic& c = Attach("", 20, 20, 60, 40);
    HRGN hRgn = CreateRectRgn(0, 0, 30, 30);
    c.SetFrameRgn(hRgn);
    c.SetFrameRgn(hRgn);
    EXPECT_EQ(GetObjectType(hRgn), DWORD(OBJ_REGION));
    HBRUSH hBrush = CreateSolidBrush(RGB(1, 2, 3));
    c.SetFrameBrush(hBrush, 1, 1);
    c.SetFrameBrush(hBrush, 2, 2);
    EXPECT_EQ(GetObjectType(hBrush), DWORD(OBJ_BRUSH));
    EXPECT_EQ(c.nFrameWidth, 2);
    // Handed back without a size: no longer kept, and it was the control's to delete.
    c.SetFrameBrush(hBrush, 0, 0);
    EXPECT_EQ(c.hFrameBrush, nullptr);
    EXPECT_EQ(GetObjectType(hBrush), 0u);
    // A brush not kept stays the caller's.
    HBRUSH hMine = CreateSolidBrush(RGB(4, 5, 6));
    c.SetFrameBrush(hMine, 0, 3);
    EXPECT_EQ(GetObjectType(hMine), DWORD(OBJ_BRUSH));
    DeleteObject(hMine);
}

TEST_F(ControlTest, RoundedShapeLeavesTheCornersToTheParent) {
    ProbeStatic& c = Attach("", 20, 20, 80, 50);
    c.SetRoundRectFrame(20, 20);
    EXPECT_EQ(Pixel(0, 0), kParentColour);
    EXPECT_EQ(Pixel(79, 49), kParentColour);
    EXPECT_EQ(Pixel(40, 25), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(40, 0), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ControlTest, ResizeRemakesAutomaticShapesAndDropsGivenOnes) {
    ProbeStatic& c = Attach("", 20, 20, 80, 50);
    struct Case {
        const char* szName;
        std::function<void()> shape;
        bool bRemade;
    };
    const Case cases[] = {
        {"rectangle", [&] { c.SetRectFrame(); }, true},
        {"rounded", [&] { c.SetRoundRectFrame(16, 12); }, true},
        {"given", [&] { c.SetFrameRgn(CreateRectRgn(0, 0, 30, 30)); }, false},
    };
    int cx = 80;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.szName);
        t.shape();
        cx += 10;
        MoveWindow(hCtrl, 20, 20, cx, 50, TRUE);
        Pump();
        if (!t.bRemade) {
            EXPECT_EQ(c.hFrameRgn, nullptr);
            EXPECT_FALSE(c.bAutoFrameRgn);
            continue;
        }
        ASSERT_NE(c.hFrameRgn, nullptr);
        EXPECT_TRUE(c.bAutoFrameRgn);
        RECT rcBox{};
        GetRgnBox(c.hFrameRgn, &rcBox);
        EXPECT_EQ(rcBox.right, cx);
        EXPECT_EQ(rcBox.bottom, 50);
        EXPECT_EQ(PtInRegion(c.hFrameRgn, 0, 0) != 0, c.nRoundWidth == 0);
    }
}

TEST_F(ControlTest, DisabledContentIsEngraved) {
    ProbeStatic& c = Attach("<b>MMMM WWWW</b>", 20, 20, 160, 40);
    const COLORREF crLight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    const RECT rc = Client();
    ASSERT_EQ(CountColour(rc, crLight), 0);
    // Anti-aliased edges of the text blend through the shadow's grey now and then; the engraved
    // copy is drawn in it whole.
    const int nShadowEnabled = CountColour(rc, crShadow);
    EXPECT_GT(CountColour(rc, GetSysColor(COLOR_WINDOWTEXT)), 0);

    EnableWindow(hCtrl, FALSE);
    Pump();
    EXPECT_FALSE(c.bEnabled);
    EXPECT_GT(CountColour(rc, crLight), 0);
    EXPECT_GT(CountColour(rc, crShadow), 4 * nShadowEnabled + 10);
    EXPECT_EQ(CountColour(rc, GetSysColor(COLOR_WINDOWTEXT)), 0);
    // The light copy lies one pixel down and right of the shadow copy drawn over it: most
    // light pixels have ink up and to the left of them, few down and to the right.
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    int nLight = 0, nInkUpLeft = 0, nInkDownRight = 0;
    for (int y = 1; y + 1 < rc.bottom; ++y) {
        for (int x = 1; x + 1 < rc.right; ++x) {
            if (Pixel(x, y) != crLight) continue;
            ++nLight;
            nInkUpLeft += Pixel(x - 1, y - 1) != crFace && Pixel(x - 1, y - 1) != crLight;
            nInkDownRight += Pixel(x + 1, y + 1) != crFace && Pixel(x + 1, y + 1) != crLight;
        }
    }
    EXPECT_GT(2 * nInkUpLeft, nLight);
    EXPECT_LT(nInkDownRight, nInkUpLeft / 2);

    EnableWindow(hCtrl, TRUE);
    Pump();
    EXPECT_EQ(CountColour(rc, crLight), 0);
}

}  // namespace
}  // namespace ctltest

namespace ctltest {
namespace {

TEST_F(ControlTest, ContentLargerThanTheClientIsClippedAndPlacedTheSameWay) {
    ProbeStatic& c =
        Attach("a line far wider than the little control", 20, 20, 60, 12, SS_LEFTNOWORDWRAP);
    c.SetMargins(4, 3);
    c.SetAlignment(2 | 8);
    EXPECT_GT(c.szContent.cx, 60);
    EXPECT_GT(c.szContent.cy, 12);
    EXPECT_EQ(c.rcContent.left, 60 - 4 - 60);
    EXPECT_EQ(c.rcContent.right, 60 - 4);
    EXPECT_EQ(c.rcContent.top, 12 - 3 - 12);
}

}  // namespace
}  // namespace ctltest

namespace ctltest {
namespace {

// The parent repaints what a move or resize uncovers (its class brush erases it); the control
// must paint after that, not before, or its text is gone until something repaints it.
TEST(ControlResize, TextStaysAfterTheControlIsResized) {
    ombrex::headless::InstallHeadless();
    ombrex::ResetWindowManager();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ResizeParent";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClass(&wc);
    HWND parent = CreateWindowEx(0, "ResizeParent", "p", WS_OVERLAPPEDWINDOW, 40, 40, 320, 240,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND hCtrl = CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, parent,
                                nullptr, nullptr, nullptr);
    CMarkupStatic label;
    ASSERT_TRUE(label.SubclassWindow(hCtrl));
    label.SetWindowText("several words that wrap over more than one line of the label");
    ShowWindow(parent, SW_SHOW);
    ombrex::PumpMessagesUntilIdle();
    auto darkPixels = [&] {
        RECT rc{};
        GetClientRect(hCtrl, &rc);
        int n = 0;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x) {
                const COLORREF c = ombrex::GetWindowPixel(hCtrl, x, y);
                n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
            }
        return n;
    };
    ASSERT_GT(darkPixels(), 0);
    for (const SIZE size : {SIZE{200, 150}, SIZE{300, 200}}) {
        SCOPED_TRACE(size.cx);
        label.MoveWindow(0, 0, size.cx, size.cy);
        ombrex::PumpMessagesUntilIdle();
        EXPECT_GT(darkPixels(), 0);
    }
    label.DestroyWindow();
    DestroyWindow(parent);
    ombrex::ResetWindowManager();
}

}  // namespace
}  // namespace ctltest
