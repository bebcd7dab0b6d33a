// SPDX-License-Identifier: MIT
// Construction, attachment and the text, font, enable and destroy messages.
#include <cstring>

#include "tests/control/control_fixture.h"

namespace ctltest {
namespace {

// Follows a CMarkupStatic from construction through attachment to the end of its window. The tests
// read the members that ProbeStatic lets them see and send window messages directly, so they can
// compare what the control stores with what the platform says about the same window. Setters
// called without a window store their values and start no timer. The last tests cover both orders
// of teardown: the object going before its window, and the window before the object.
TEST_F(ControlTest, ConstructionLeavesTheDocumentedState) {
    ProbeStatic c;
    EXPECT_EQ(c.hBkBitmap, nullptr);
    EXPECT_EQ(c.hFrameRgn, nullptr);
    EXPECT_FALSE(c.bAutoFrameRgn);
    EXPECT_EQ(c.hFrameBrush, nullptr);
    EXPECT_EQ(c.nMarginX, 0);
    EXPECT_EQ(c.nMarginY, 0);
    EXPECT_TRUE(::IsRectEmpty(&c.rcContent));
    EXPECT_EQ(c.nAlign, 0);
    EXPECT_EQ(c.sMarkup, "");
    EXPECT_EQ(c.nImageWidthPercent, 100);
    EXPECT_EQ(c.nImageHeightPercent, 100);
    EXPECT_EQ(c.nTimerId, 0u);
    EXPECT_EQ(c.nFrameRate, 0u);
    EXPECT_FALSE(c.bImageMode);
    EXPECT_EQ(c.hFont, nullptr);
    EXPECT_EQ(c.crText, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(c.crBkStart, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(c.crBkMid, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(c.crBkEnd, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(c.nBkMode, 2);
    EXPECT_EQ(c.nBkEffect, 0);
    EXPECT_EQ(c.nGranularity, 5);
    // Setters before a window exists only store.
    c.SetMargins(3, 4);
    c.SetFrameRate(50);
    EXPECT_EQ(c.nMarginX, 3);
    EXPECT_EQ(c.nFrameRate, 50u);
    EXPECT_EQ(c.nTimerId, 0u);
}

TEST_F(ControlTest, AttachmentTakesStylesStateFontAndText) {
    struct Case {
        DWORD dwStyle;
        BOOL bEnabled;
    };
    // The first case brings scroll bar styles that must be gone after attachment. The second
    // brings WS_DISABLED, which must show up in bEnabled. Neither asks for SS_NOTIFY, yet both
    // must end up with it.
    for (const Case t : {Case{SS_LEFT | WS_HSCROLL | WS_VSCROLL, TRUE}, Case{WS_DISABLED, FALSE}}) {
        ProbeStatic& c = Attach("<b>first</b> markup", 20, 20, 200, 60, t.dwStyle);
        const DWORD dwStyle = DWORD(GetWindowLong(hCtrl, GWL_STYLE));
        EXPECT_EQ(dwStyle & (WS_HSCROLL | WS_VSCROLL), 0u);
        EXPECT_TRUE(dwStyle & SS_NOTIFY);
        EXPECT_EQ(c.bEnabled, t.bEnabled);
        EXPECT_EQ(c.GetMarkup(), "<b>first</b> markup");
        EXPECT_EQ(c.hFont, GetStockObject(DEFAULT_GUI_FONT));
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(hCtrl, WM_GETFONT, 0, 0)), c.hFont);
        // An assertion that ends the test, because strstr on the next line would read through a
        // null pointer.
        ASSERT_NE(c.GetRenderer().GetStyle("body"), nullptr);
        EXPECT_TRUE(std::strstr(c.GetRenderer().GetStyle("body"), "font-size:"));
        // Painted by the control itself: something was measured and placed.
        EXPECT_GT(c.nPaints, 0);
        EXPECT_GT(c.szContent.cx, 1);
        // Ends this round's window before the next round attaches a new one.
        c.DestroyWindow();
    }
}

TEST_F(ControlTest, GetTextCopiesAtMostTheBufferLessOne) {
    Attach("");
    SetWindowText(hCtrl, "abcdef");
    struct Case {
        WPARAM nBuffer;
        LRESULT nCopied;
        const char* szText;
    };
    // A buffer of 6 holds five characters and the zero, so "abcdef" comes back as "abcde" with
    // result 5. From 7 on the whole text fits and the result stays 6.
    const Case cases[] = {{0, 0, ""},      {1, 0, ""},       {2, 1, "a"},
                          {6, 5, "abcde"}, {7, 6, "abcdef"}, {100, 6, "abcdef"}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.nBuffer);
        char szBuffer[128];
        // The filler makes every byte the message did not write recognisable.
        std::memset(szBuffer, '#', sizeof szBuffer);
        EXPECT_EQ(SendMessage(hCtrl, WM_GETTEXT, t.nBuffer, reinterpret_cast<LPARAM>(szBuffer)),
                  t.nCopied);
        if (t.nBuffer == 0) {
            EXPECT_EQ(szBuffer[0], '#');  // no room even for the zero
            continue;
        }
        EXPECT_STREQ(szBuffer, t.szText);
        // The zero stands at nCopied, so the byte after it must be untouched: for a buffer of 6
        // the zero is at index 5 and index 6 is still '#'.
        EXPECT_EQ(szBuffer[t.nCopied + 1], '#');
    }
    // A null buffer copies nothing and answers 0, even with a size that claims room.
    EXPECT_EQ(SendMessage(hCtrl, WM_GETTEXT, 10, 0), 0);
}

TEST_F(ControlTest, SetTextReplacesTheMarkupButNotTheWindowText) {
    ProbeStatic& c = Attach("start");
    // Puts the control into image mode first, so that the switch back to text by WM_SETTEXT can be
    // seen.
    c.SetIcon(3);
    EXPECT_EQ(SendMessage(hCtrl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("<i>new</i>")), TRUE);
    EXPECT_EQ(c.GetMarkup(), "<i>new</i>");
    EXPECT_FALSE(c.bImageMode);
    // The platform answers the length from the window's own text.
    EXPECT_EQ(GetWindowTextLength(hCtrl), 5);
    // A null text pointer counts as empty text and still answers TRUE.
    EXPECT_EQ(SendMessage(hCtrl, WM_SETTEXT, 0, 0), TRUE);
    EXPECT_EQ(c.GetMarkup(), "");
}

TEST_F(ControlTest, SetFontRepaintsWhateverTheRedrawFlag) {
    ProbeStatic& c = Attach("text");
    LOGFONT lf{};
    lf.lfHeight = -20;
    lf.lfWeight = 400;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    HFONT hf = CreateFontIndirect(&lf);
    const int nBefore = c.nPaints;
    const LONG cyBefore = c.szContent.cy;
    // FALSE in the last argument asks for no redraw. The paint count must rise all the same, and
    // before any pump, so the paint happens inside the message.
    EXPECT_EQ(SendMessage(hCtrl, WM_SETFONT, reinterpret_cast<WPARAM>(hf), FALSE), 0);
    EXPECT_GT(c.nPaints, nBefore);
    EXPECT_GT(c.szContent.cy, cyBefore);  // measured with the larger body font
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(hCtrl, WM_GETFONT, 0, 0)), hf);
    // The control still holds the font handle, so its window goes first and the font is deleted
    // after it.
    c.DestroyWindow();
    DeleteObject(hf);
}

TEST_F(ControlTest, MessageResults) {
    ProbeStatic& c = Attach("x");
    HDC hdc = GetDC(hCtrl);
    // TRUE tells the system that the background has been dealt with.
    EXPECT_EQ(SendMessage(hCtrl, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0), TRUE);
    ReleaseDC(hCtrl, hdc);
    EXPECT_EQ(SendMessage(hCtrl, WM_MARKUP_HOVER, WPARAM(-2), 0), 1);
    // Sent by hand, WM_ENABLE is only a notice and does not change the window's own state. That
    // lets the two checks below tell the control's flag from the platform's.
    EXPECT_EQ(SendMessage(hCtrl, WM_ENABLE, FALSE, 0), 0);
    EXPECT_FALSE(c.bEnabled);  // taken from the message, not from the window
    EXPECT_TRUE(IsWindowEnabled(hCtrl));
}

TEST_F(ControlTest, ObjectGoneBeforeItsWindowStopsTheTimer) {
    Attach("x");
    ctrl->SetFrameRate(50);
    // Destroys the C++ object while its window lives on, with a timer of 50 ms running.
    ctrl.reset();
    ASSERT_TRUE(IsWindow(hCtrl));
    // Long enough for four periods, so a timer left behind would have fired.
    hb->AdvanceClock(200);
    Pump();  // ticks would reach the static's own procedure; none are left
    EXPECT_TRUE(IsWindow(hCtrl));
    // KillTimer fails when no timer has that id, which shows that the object took its timer with
    // it.
    EXPECT_FALSE(KillTimer(hCtrl, kAnimationTimerId));
}

TEST_F(ControlTest, DestroyWindowStopsTheTimerAndDropsTheShape) {
    ProbeStatic& c = Attach("x");
    c.SetFrameRate(100);
    c.SetRoundRectFrame(10, 10);
    // Both must exist first, or finding them gone after DestroyWindow would prove nothing.
    ASSERT_NE(c.nTimerId, 0u);
    ASSERT_NE(c.hFrameRgn, nullptr);
    EXPECT_TRUE(c.DestroyWindow());
    EXPECT_FALSE(IsWindow(hCtrl));
    EXPECT_EQ(c.nTimerId, 0u);
    EXPECT_EQ(c.nFrameRate, 100u);  // the period stays
    EXPECT_EQ(c.hFrameRgn, nullptr);
    // Setters after the window went only store.
    c.SetMargins(1, 1);
    // The stored period is still 100 at this point, yet without a window no timer may start.
    c.SetAnimation(kStripId);
    EXPECT_EQ(c.nTimerId, 0u);
}

}  // namespace
}  // namespace ctltest
