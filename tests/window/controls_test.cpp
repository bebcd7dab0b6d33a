// SPDX-License-Identifier: MIT
// The standard controls on their own: edit selection, clipboard and scrolling; buttons; statics;
// and the drawing helpers of the classic look.
#include <cstring>

#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>
#include "tests/window/fixture.h"

using namespace wintest;
using H = ombrex::headless::HeadlessBackend;

namespace {

class Controls : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        top = MakeTop(0, 0, 400, 300);
    }
    HWND Make(const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy,
              int id = 1, DWORD ex = 0) {
        HWND h = CreateWindowEx(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, top,
                                reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(id)), nullptr,
                                nullptr);
        SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                    FALSE);
        return h;
    }
    POINT At(HWND h, int x, int y) { return ScreenOf(h, x, y); }
    HWND top = nullptr;
};

// WM_COMMAND carries the notification code in the high word of wParam and the control's handle in
// lParam. Both must match, so other controls and other codes are not counted.
int CountCommands(HWND from, UINT code) {
    int n = 0;
    for (const Logged& l : Log())
        if (l.msg == WM_COMMAND && HIWORD(l.wp) == code &&
            static_cast<LPARAM>(HandleToNumber(from)) == l.lp)
            ++n;
    return n;
}

TEST_F(Controls, EditSelectsWithShiftArrowsHomeEndAndCtrlA) {
    HWND e = Make("EDIT", "hello world", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 22);
    SetFocus(e);
    Key(VK_END);
    EXPECT_EQ(Sel(e), std::make_pair(11, 11));
    // The anchor stays at 11, the end of the text, while the caret moves to 9; hence 9 to 11.
    Key(VK_LEFT, H::kShift);
    Key(VK_LEFT, H::kShift);
    EXPECT_EQ(Sel(e), std::make_pair(9, 11));
    Key(VK_HOME, H::kShift);
    EXPECT_EQ(Sel(e), std::make_pair(0, 11));
    Key(VK_RIGHT);  // collapses to the right end
    EXPECT_EQ(Sel(e), std::make_pair(11, 11));
    // From 11 the caret jumps to the start of "world", at 6, and the selection is dropped.
    Key(VK_LEFT, H::kCtrl);
    EXPECT_EQ(Sel(e), std::make_pair(6, 6));
    Key('A', H::kCtrl);
    EXPECT_EQ(Sel(e), std::make_pair(0, 11));
}

TEST_F(Controls, EditEditsWithBackspaceDeleteAndTheClipboard) {
    HWND e = Make("EDIT", "hello world", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 22);
    SetFocus(e);
    Log().clear();
    Key(VK_END);
    Key(VK_BACK);
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), "ello worl");
    // Backspace removed the "d" and Delete the "h", one change each; End and Home only move the
    // caret.
    EXPECT_EQ(CountCommands(e, EN_CHANGE), 2);
    // Copy the first word, paste it at the end; cut the last character.
    SendMessage(e, EM_SETSEL, 0, 4);
    Key('C', H::kCtrl);
    EXPECT_EQ(hb->GetClipboardText(), "ello");
    Key(VK_END);
    Key('V', H::kCtrl);
    EXPECT_EQ(Text(e), "ello worlello");
    Key(VK_LEFT, H::kShift);
    Key('X', H::kCtrl);
    EXPECT_EQ(Text(e), "ello worlell");
    EXPECT_EQ(hb->GetClipboardText(), "o");
    Key('Z', H::kCtrl);  // undo brings the text back, selected as it was
    EXPECT_EQ(Text(e), "ello worlello");
    EXPECT_EQ(Sel(e), std::make_pair(12, 13));
    // Pasting a new line into a single line makes it a space.
    hb->SetClipboardText("a\r\nb");
    // The paste replaces the selection that undo restored, 12 to 13, so the final "o" goes: "ello
    // worlell" plus "a b".
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "ello worlella b");
}

TEST_F(Controls, EditContextMenuOffersTheClipboardCommands) {
    HWND e = Make("EDIT", "copy me", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 22);
    SetFocus(e);
    SendMessage(e, EM_SETSEL, 0, 4);
    // A right click opens the menu, which runs its own loop: choose "Copy" from inside it.
    hb->SetIdleScript([&] {
        // Returning false until the menu is up keeps the key from going to the edit. The script
        // then removes itself, so the key is pressed once.
        if (!ombrex::GetTrackedMenuWindow()) return false;
        hb->SetIdleScript(nullptr);
        hb->PressKey('C');
        return true;
    });
    // The click lands beyond the text and must leave the selection 0 to 4 alone, or Copy would
    // have something else to take.
    hb->Click(At(e, 150, 5), ombrex::backend::MouseButton::Right);
    Pump();
    EXPECT_EQ(hb->GetClipboardText(), "copy");
    EXPECT_EQ(ombrex::GetTrackedMenuWindow(), nullptr);
    // From the keyboard: Shift+F10, then "Select All" by its mnemonic.
    hb->SetIdleScript([&] {
        if (!ombrex::GetTrackedMenuWindow()) return false;
        hb->SetIdleScript(nullptr);
        hb->PressKey('A');
        return true;
    });
    Key(VK_F10, H::kShift);
    EXPECT_EQ(Sel(e), std::make_pair(0, 7));
}

// The desktop's clipboard is UTF-8: code page text is converted on its way in and out, UTF-8
// text passes as it is.
TEST_F(Controls, ClipboardHoldsUtf8) {
    ombrex::SetClipboardText("caf\xE9 \x80");
    // One code page byte may become several in UTF-8: E9 takes two bytes and 80, the euro sign,
    // three.
    EXPECT_EQ(hb->GetClipboardText(), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(ombrex::GetClipboardText(), "caf\xE9 \x80");
    ombrex::SetClipboardTextUtf8("\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9");
    EXPECT_EQ(ombrex::GetClipboardTextUtf8(), "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9");
    EXPECT_EQ(ombrex::GetClipboardText(), "?? \xE9");
    hb->SetClipboardText("a\xFF");
    // FF can never occur in UTF-8, so it is read as the replacement character U+FFFD, which is the
    // three bytes EF BF BD.
    EXPECT_EQ(ombrex::GetClipboardTextUtf8(), "a\xEF\xBF\xBD");
    // An edit control pastes the code page form.
    HWND e = Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 200, 22);
    hb->SetClipboardText("na\xC3\xAFve");
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "na\xEFve");
}

TEST_F(Controls, EditSelectsByMouseDragAndDoubleClick) {
    HWND e = Make("EDIT", "alpha beta gamma", WS_BORDER | ES_AUTOHSCROLL, 10, 10, 300, 22);
    // EM_POSFROMCHAR packs the client position of a character into one value, x in the low word
    // and y in the high word.
    LRESULT p6 = SendMessage(e, EM_POSFROMCHAR, 6, 0), p10 = SendMessage(e, EM_POSFROMCHAR, 10, 0);
    int y = HIWORD(p6) + 5;
    hb->MouseDown(At(e, LOWORD(p6), y));
    hb->MoveMouse(At(e, LOWORD(p10), y));
    hb->MouseUp(At(e, LOWORD(p10), y));
    Pump();
    EXPECT_EQ(GetFocus(), e);
    // Dragging from the left edge of character 6 to that of character 10 covers "beta".
    EXPECT_EQ(Sel(e), std::make_pair(6, 10));
    EXPECT_EQ(GetCapture(), nullptr);
    // Lets enough time pass that the next press is not counted together with the drag's press as a
    // multiple click.
    hb->AdvanceClock(1000);
    LRESULT p13 = SendMessage(e, EM_POSFROMCHAR, 13, 0);
    hb->DoubleClick(At(e, LOWORD(p13), y));
    Pump();
    // Character 13 lies inside "gamma", which runs from 11 to 16.
    EXPECT_EQ(Sel(e), std::make_pair(11, 16));
    // Shift+click extends from the anchor.
    hb->AdvanceClock(1000);
    hb->KeyDown(VK_SHIFT);
    hb->Click(At(e, LOWORD(p6), y));
    hb->KeyUp(VK_SHIFT);
    Pump();
    // The anchor is the start of the double-clicked word, 11, so a click at 6 selects the stretch
    // between them.
    EXPECT_EQ(Sel(e), std::make_pair(6, 11));
}

TEST_F(Controls, EditCaretBlinksOnTheClockAndOnlyWithTheFocus) {
    HWND e = Make("EDIT", "x", WS_BORDER, 10, 10, 100, 22);
    HWND other = Make("EDIT", "", WS_BORDER, 10, 40, 100, 22, 2);
    SetFocus(e);
    Key(VK_END);
    LRESULT pos = SendMessage(e, EM_POSFROMCHAR, 1, 0);
    int x = LOWORD(pos), y = HIWORD(pos) + 4;
    RECT wr;
    GetWindowRect(e, &wr);
    POINT c{x, y};
    ClientToScreen(e, &c);
    // The caret is looked for as a text-coloured pixel just after the "x". EM_POSFROMCHAR counts
    // from the client area but GetWindowPixel from the window's corner, border included, so the
    // point goes through screen coordinates.
    auto caretShown = [&] {
        POINT w{c.x - wr.left, c.y - wr.top};
        return ombrex::GetWindowPixel(e, w.x, w.y) == GetSysColor(COLOR_WINDOWTEXT);
    };
    EXPECT_TRUE(caretShown());
    // One blink phase is 530 ms, so each step flips the caret: shown, hidden, shown.
    hb->AdvanceClock(530);
    Pump();
    EXPECT_FALSE(caretShown());
    hb->AdvanceClock(530);
    Pump();
    EXPECT_TRUE(caretShown());
    // The clock stands still here and the caret was in its shown phase, so its disappearance is
    // due to the focus alone.
    SetFocus(other);
    Pump();
    EXPECT_FALSE(caretShown());
}

TEST_F(Controls, EditLimitsReadOnlyAndNumbers) {
    HWND e = Make("EDIT", "", WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER, 10, 10, 200, 22);
    SetFocus(e);
    SendMessage(e, EM_LIMITTEXT, 3, 0);
    // ES_NUMBER drops "a" and "b"; "1", "2" and "3" fill the limit of three, and "4" is refused.
    hb->TypeText("1a2b34");
    Pump();
    EXPECT_EQ(Text(e), "123");
    SendMessage(e, EM_SETREADONLY, TRUE, 0);
    EXPECT_TRUE(GetWindowLong(e, GWL_STYLE) & ES_READONLY);
    Key(VK_BACK);
    EXPECT_EQ(Text(e), "123");
    SetWindowText(e, "99999");  // programs may set more than the user may type
    EXPECT_EQ(Text(e), "99999");
}

TEST_F(Controls, MultiLineEditScrollsWithItsScrollBar) {
    HWND e =
        Make("EDIT", "", WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 10, 10, 150, 60);
    SetFocus(e);
    for (int i = 0; i < 12; ++i) hb->TypeText("line " + std::to_string(i) + "\n");
    Pump();
    // Twelve lines that each end in a line break leave an empty thirteenth, where the caret
    // stands.
    EXPECT_EQ(SendMessage(e, EM_GETLINECOUNT, 0, 0), 13);
    int first = static_cast<int>(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0));
    EXPECT_GT(first, 0);  // kept the caret in view
    EXPECT_EQ(GetScrollPos(e, SB_VERT), first);
    // Ctrl+Home goes to the start and scrolls back; the scroll bar's arrow scrolls down.
    Key(VK_HOME, H::kCtrl);
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    RECT wr;
    GetWindowRect(e, &wr);
    // Eight pixels in from the bottom right corner is the down arrow of the vertical scroll bar.
    hb->Click(POINT{wr.right - 8, wr.bottom - 8});
    Pump();
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 1);
    // One wheel notch towards the user scrolls three lines, from 1 to 4.
    hb->Wheel(At(e, 10, 10), -WHEEL_DELTA);
    Pump();
    EXPECT_EQ(SendMessage(e, EM_GETFIRSTVISIBLELINE, 0, 0), 4);
    char line[16] = {};
    WORD room = 4;
    std::memcpy(line, &room, sizeof room);
    EXPECT_EQ(SendMessage(e, EM_GETLINE, 2, reinterpret_cast<LPARAM>(line)), 4);
    EXPECT_EQ(std::string(line, 4), "line");
    // Up and Down keep the column.
    SendMessage(e, EM_SETSEL, 3, 3);
    Key(VK_DOWN);
    EXPECT_EQ(Sel(e).first, static_cast<int>(SendMessage(e, EM_LINEINDEX, 1, 0)) + 3);
}

TEST_F(Controls, ButtonsClickByMouseAndSpaceAndTrackThePointer) {
    HWND b = Make("BUTTON", "Push", BS_PUSHBUTTON, 10, 10, 80, 24, 7);
    HWND c = Make("BUTTON", "Check", BS_AUTOCHECKBOX, 10, 40, 80, 20, 8);
    Log().clear();
    hb->MouseDown(At(b, 5, 5));
    Pump();
    EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(GetCapture(), b);
    // Well outside the 80 pixel wide button, which still gets the move because it holds the
    // capture.
    hb->MoveMouse(At(b, 200, 5));
    Pump();
    EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);  // released look outside
    // Coming back before the release makes it a click after all; the excursion must not add or
    // lose one.
    hb->MoveMouse(At(b, 6, 5));
    hb->MouseUp(At(b, 6, 5));
    Pump();
    EXPECT_EQ(CountCommands(b, BN_CLICKED), 1);
    EXPECT_EQ(GetCapture(), nullptr);
    SetFocus(c);
    Key(VK_SPACE);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    Key(VK_SPACE);
    EXPECT_EQ(SendMessage(c, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(CountCommands(c, BN_CLICKED), 2);
    // Disabled: no clicks, no focus.
    EnableWindow(b, FALSE);
    hb->Click(At(b, 5, 5));
    Pump();
    EXPECT_EQ(CountCommands(b, BN_CLICKED), 1);
}

TEST_F(Controls, StaticsAlignDrawEngravedWhenDisabledAndNotifyOnlyWhenAsked) {
    HWND left = Make("STATIC", "Iiiiii", SS_LEFT, 10, 10, 200, 20, 1);
    HWND right = Make("STATIC", "Iiiiii", SS_RIGHT | SS_NOTIFY, 10, 40, 200, 20, 2);
    HWND line = Make("STATIC", "", SS_ETCHEDHORZ, 10, 70, 200, 2, 3);
    Pump();
    // Columns holding pixels darker (or lighter) than the face by more than a little.
    const int face = GetRValue(GetSysColor(COLOR_BTNFACE));
    auto inkColumns = [&](HWND h, bool lighter) {
        // Start values outside the window: when no pixel qualifies the result is (1000, -1), and
        // the checks on second below rely on that -1.
        int minX = 1000, maxX = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 200; ++x) {
                int v = GetRValue(ombrex::GetWindowPixel(h, x, y));
                if (lighter ? v > face + 20 : v < face - 20) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        return std::make_pair(minX, maxX);
    };
    auto l = inkColumns(left, false), r = inkColumns(right, false);
    EXPECT_LT(l.first, 5);
    EXPECT_GT(r.second, 194);
    // Both statics hold the same text, so their ink must be equally wide up to a pixel of
    // rounding, whichever side it is aligned to.
    EXPECT_NEAR(l.second - l.first, r.second - r.first, 1);
    EXPECT_EQ(inkColumns(left, true).second, -1);
    EXPECT_EQ(ombrex::GetWindowPixel(line, 50, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(ombrex::GetWindowPixel(line, 50, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EnableWindow(left, FALSE);
    Pump();
    auto shadow = inkColumns(left, false);
    auto light = inkColumns(left, true);
    ASSERT_GE(light.second, 0);
    EXPECT_EQ(light.second, shadow.second + 1);  // the highlight copy sits one pixel right
    Log().clear();
    hb->Click(At(left, 5, 5));  // without SS_NOTIFY the click goes through to the parent
    hb->Click(At(right, 5, 5));
    Pump();
    // Of the two clicks just the left one reaches the parent as a button press; the right static
    // keeps its own and reports it as STN_CLICKED.
    EXPECT_EQ(Names(top, {WM_LBUTTONDOWN}).size(), 1u);
    EXPECT_EQ(CountCommands(right, STN_CLICKED), 1);
}

TEST_F(Controls, LongComboListScrollsWithItsOwnScrollBar) {
    HWND c = Make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 120, 120);
    for (int i = 0; i < 30; ++i)
        SendMessage(c, CB_ADDSTRING, 0,
                    reinterpret_cast<LPARAM>(("item " + std::to_string(i)).c_str()));
    RECT cr;
    GetWindowRect(c, &cr);
    EXPECT_LT(cr.bottom - cr.top, 40);  // the field keeps its own height
    hb->Click(POINT{cr.left + 10, cr.top + 5});
    Pump();
    // The open list holds the mouse capture, which is how the test gets hold of its window.
    HWND list = GetCapture();
    ASSERT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    RECT lr;
    GetWindowRect(list, &lr);
    EXPECT_LE(lr.bottom - lr.top, 120);
    int ih = static_cast<int>(SendMessage(c, CB_GETITEMHEIGHT, 0, 0));
    // The down arrow at the bottom right scrolls by one; the list stays open.
    hb->Click(POINT{lr.right - 9, lr.bottom - 9});
    Pump();
    ASSERT_TRUE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    // The first row now shows item 1.
    hb->Click(POINT{lr.left + 10, lr.top + 1 + ih / 2});
    Pump();
    EXPECT_FALSE(SendMessage(c, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 1);
    // Cursor shapes follow the class cursors.
    HWND e = Make("EDIT", "", WS_BORDER, 10, 150, 100, 20, 9);
    hb->MoveMouse(At(e, 5, 5));
    Pump();
    EXPECT_EQ(hb->Cursor(), ombrex::backend::CursorShape::IBeam);
    hb->MoveMouse(At(top, 300, 250));
    Pump();
    EXPECT_EQ(hb->Cursor(), ombrex::backend::CursorShape::Arrow);
}

TEST_F(Controls, ExtremeScrollRangesStayInRange) {
    HWND bar = Make("SCROLLBAR", "", SBS_HORZ, 10, 10, 200, 16);
    struct Case {
        int minPos, maxPos;
        UINT page;
        int pos;
    };
    // The full int range holds 2^32 positions, more than an int can count. The other cases have a
    // minimum above the maximum, a position outside the range, or a page of 50 on a range of 11.
    for (Case c :
         {Case{INT32_MIN, INT32_MAX, 0, 0}, Case{INT32_MIN, INT32_MAX, 0xFFFFFFFFu, INT32_MAX},
          Case{5, 1, 3, 100}, Case{0, 10, 50, -7}}) {
        SCOPED_TRACE(c.minPos);
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, c.minPos, c.maxPos, c.page, c.pos,
                      0};
        SetScrollInfo(bar, SB_CTL, &si, TRUE);
        SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
        // Must hold for the reversed range 5 to 1 too, so what is read back may differ from what
        // was set.
        EXPECT_GE(got.nMax, got.nMin);
        EXPECT_GE(got.nPos, got.nMin);
        EXPECT_LE(got.nPos, got.nMax);
        Pump();
        // A click in the middle of the bar makes it work out the thumb from these extreme values.
        // Nothing is compared afterwards; the bar just has to get through it.
        hb->Click(At(bar, 100, 8));
        Pump();
    }
}

class Drawing : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        dc = CreateCompatibleDC(nullptr);
        bmp = CreateCompatibleBitmap(dc, 40, 40);
        // The previous object is kept because a bitmap must be selected out of its device context
        // before it can be deleted; TearDown relies on this order.
        old = SelectObject(dc, bmp);
        RECT all{0, 0, 40, 40};
        // A colour that stands out as the background, so a later check can tell that a pixel was
        // left untouched.
        HBRUSH w = CreateSolidBrush(RGB(10, 20, 30));
        FillRect(dc, &all, w);
        DeleteObject(w);
    }
    void TearDown() override {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
        WindowTest::TearDown();
    }
    HDC dc = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
};

TEST_F(Drawing, EdgesUseTheClassicColoursForEveryForm) {
    // An edge has up to two rings, each one pixel wide, with one colour for the top and left sides
    // and another for the bottom and right.
    struct Case {
        UINT edge;
        int outerTL, outerBR, innerTL, innerBR;  // system colours; -1 for none
    };
    const Case cases[] = {
        {EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {EDGE_SUNKEN, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        {EDGE_ETCHED, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {EDGE_BUMP, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
        {BDR_RAISEDINNER, -1, -1, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
        {BDR_SUNKENOUTER, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        RECT rc{0, 0, 40, 40};
        // BF_ADJUST shrinks rc by the rings drawn, which the last two checks of the loop compare
        // with ring.
        DrawEdge(dc, &rc, c.edge, BF_RECT | BF_ADJUST);
        // Distance of the next ring from the border. EDGE_RAISED has its inner ring at 1 and
        // leaves rc.left at 2; BDR_RAISEDINNER has no outer ring, so its inner one lies at 0 and
        // rc.left ends at 1.
        int ring = 0;
        if (c.outerTL >= 0) {
            EXPECT_EQ(GetPixel(dc, 10, 0), GetSysColor(c.outerTL));
            EXPECT_EQ(GetPixel(dc, 0, 10), GetSysColor(c.outerTL));
            EXPECT_EQ(GetPixel(dc, 39, 10), GetSysColor(c.outerBR));
            EXPECT_EQ(GetPixel(dc, 10, 39), GetSysColor(c.outerBR));
            ++ring;
        }
        if (c.innerTL >= 0) {
            EXPECT_EQ(GetPixel(dc, 10, ring), GetSysColor(c.innerTL));
            EXPECT_EQ(GetPixel(dc, 39 - ring, 10), GetSysColor(c.innerBR));
            ++ring;
        }
        EXPECT_EQ(rc.left, ring);
        EXPECT_EQ(rc.bottom, 40 - ring);
    }
    // Single sides draw and adjust only those sides.
    RECT rc{0, 0, 40, 40};
    DrawEdge(dc, &rc, EDGE_ETCHED, BF_TOP | BF_ADJUST);
    // The etched edge is two pixels thick, so the top moves from 0 to 2 while the left side stays.
    EXPECT_EQ(rc.top, 2);
    EXPECT_EQ(rc.left, 0);
    RECT mid{5, 5, 35, 35};
    DrawEdge(dc, &mid, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    EXPECT_EQ(GetPixel(dc, 20, 20), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Drawing, FrameControlsAndFocusRectangles) {
    RECT box{0, 0, 13, 13};
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK);
    EXPECT_EQ(GetPixel(dc, 6, 6), GetSysColor(COLOR_WINDOW));
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(GetPixel(dc, 6, 7), GetSysColor(COLOR_WINDOWTEXT));
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE);
    EXPECT_EQ(GetPixel(dc, 6, 6), GetSysColor(COLOR_BTNFACE));
    RECT radio{20, 0, 32, 12};
    DrawFrameControl(dc, &radio, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    EXPECT_EQ(GetPixel(dc, 25, 5), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetPixel(dc, 20, 0), RGB(10, 20, 30));  // corners stay
    RECT arrow{0, 20, 16, 36};
    DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLDOWN);
    EXPECT_EQ(GetPixel(dc, 8, 27), GetSysColor(COLOR_BTNTEXT));
    DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    EXPECT_NE(GetPixel(dc, 8, 27), GetSysColor(COLOR_BTNTEXT));
    DrawFrameControl(dc, &arrow, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED);
    EXPECT_EQ(GetPixel(dc, 0, 20), GetSysColor(COLOR_BTNSHADOW));  // flat pushed frame
    // A caption box drawn large (a high resolution) strokes its glyph thicker, not as a hairline:
    // the maximise glyph's left side across its middle row.
    for (int side : {16, 40}) {
        SCOPED_TRACE(side);
        RECT cap{0, 0, side, side};
        DrawFrameControl(dc, &cap, DFC_CAPTION, DFCS_CAPTIONMAX);
        int run = 0, best = 0;
        for (int x = cap.left + 2; x < cap.left + side / 2; ++x) {
            run = GetPixel(dc, x, side / 2) == GetSysColor(COLOR_BTNTEXT) ? run + 1 : 0;
            best = std::max(best, run);
        }
        EXPECT_GE(best, side >= 40 ? 3 : 1);
    }
    // Huge rectangles cost only what is visible.
    RECT huge{-(1 << 24), -(1 << 24), 1 << 24, 1 << 24};
    EXPECT_TRUE(DrawFocusRect(dc, &huge));
    // A focus rectangle drawn twice leaves the pixels as they were.
    RECT f{20, 20, 36, 36};
    COLORREF before = GetPixel(dc, 20, 20);
    DrawFocusRect(dc, &f);
    EXPECT_NE(GetPixel(dc, 20, 20), before);
    DrawFocusRect(dc, &f);
    EXPECT_EQ(GetPixel(dc, 20, 20), before);
}

}  // namespace
