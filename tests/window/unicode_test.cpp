// SPDX-License-Identifier: MIT
// Windows in UTF-8 text mode: typed text of any script, caret steps by character, the
// clipboard, combo items, titles for the desktop and text for assistive technology; code page
// 1252 windows beside them as before.
#include <ombrex/platform/window/accessible.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>
#include "tests/window/fixture.h"

using namespace wintest;
using H = ombrex::headless::HeadlessBackend;

namespace {

const char* const kGreek =
    "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC";  // Ελληνικά
const char* const kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";    // 日本語

class Unicode : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        top = MakeTop(0, 0, 400, 300);
    }
    HWND Edit(UINT codePage, DWORD style = ES_AUTOHSCROLL) {
        HWND h = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10,
                                300, 24, top, nullptr, nullptr, nullptr);
        SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                    FALSE);
        EXPECT_TRUE(SetWindowTextEncoding(h, codePage));
        return h;
    }
    HWND top = nullptr;
};

TEST_F(Unicode, TypedTextReachesAnEditInItsEncoding) {
    struct Case {
        const char* typed;   // UTF-8, as the desktop's text input gives it
        std::string utf8;    // what a UTF-8 edit then holds
        std::string cp1252;  // what a code page 1252 edit holds: the characters it has
    };
    const Case cases[] = {
        {kGreek, kGreek, ""},
        {kJapanese, kJapanese, ""},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},
        {"a\xCE\xBBz", "a\xCE\xBBz", "az"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", ""},  // past the basic plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        HWND u = Edit(CP_UTF8), b = Edit(CP_ACP);
        for (HWND e : {u, b}) {
            SetFocus(e);
            hb->InputText(c.typed);
            Pump();
        }
        EXPECT_EQ(Text(u), c.utf8);
        EXPECT_EQ(Text(b), c.cp1252);
        EXPECT_EQ(GetWindowTextUtf8(u), c.utf8);
        DestroyWindow(u);
        DestroyWindow(b);
    }
}

// WM_CHAR carries a code point to a UTF-8 window and a code page byte to the others.
TEST_F(Unicode, CharMessagesCarryCodePointsOrBytes) {
    HWND utf8 = MakeChild(top, 1, 0, 0, 50, 50), cp = MakeChild(top, 2, 60, 0, 50, 50);
    SetWindowTextEncoding(utf8, CP_UTF8);
    auto chars = [&](HWND h, auto inject) {
        Log().clear();
        SetFocus(h);
        inject();
        Pump();
        std::vector<WPARAM> out;
        for (const Logged& l : Log())
            if (l.hwnd == h && l.msg == WM_CHAR) out.push_back(l.wp);
        return out;
    };
    auto text = [&] { hb->InputText("\xCE\xBB\xC3\xA9"); };  // λé
    auto key = [&] { hb->TypeText("a"); };                   // by its key, translated
    EXPECT_EQ(chars(utf8, text), (std::vector<WPARAM>{0x3BB, 0xE9}));
    EXPECT_EQ(chars(cp, text), (std::vector<WPARAM>{0xE9}));
    EXPECT_EQ(chars(utf8, key), (std::vector<WPARAM>{'a'}));
    EXPECT_EQ(chars(cp, key), (std::vector<WPARAM>{'a'}));
}

// The caret steps over whole characters: multi-byte code points and a letter with its
// combining accent; Backspace and Delete remove them whole.
TEST_F(Unicode, CaretStepsAndDeletesWholeCharacters) {
    HWND e = Edit(CP_UTF8);
    SetFocus(e);
    // a, 日 (3 bytes), e + U+0301 (1 + 2 bytes), 😀 (4 bytes)
    hb->InputText("a\xE6\x97\xA5\x65\xCC\x81\xF0\x9F\x98\x80");
    Pump();
    ASSERT_EQ(Sel(e), std::make_pair(11, 11));
    const std::pair<int, int> steps[] = {{7, 11}, {4, 11}, {1, 11}, {0, 11}};
    for (const auto& want : steps) {
        Key(VK_LEFT, H::kShift);
        EXPECT_EQ(Sel(e), want);
    }
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_EQ(Sel(e), std::make_pair(4, 4));
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), "a\xE6\x97\xA5\xF0\x9F\x98\x80");
    Key(VK_BACK);
    EXPECT_EQ(Text(e), "a\xF0\x9F\x98\x80");
    // A limit never cuts a character in half.
    SendMessage(e, EM_SETLIMITTEXT, 7, 0);
    Key(VK_END);
    hb->InputText("\xE6\x97\xA5\xE6\x97\xA5");
    Pump();
    EXPECT_EQ(Text(e), "a\xF0\x9F\x98\x80");
    SendMessage(e, EM_SETSEL, 0, 1);
    hb->SetClipboardText("\xE6\x97\xA5\xE6\x97\xA5");
    SendMessage(e, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(e), "\xE6\x97\xA5\xF0\x9F\x98\x80");
    // Behind a password's stars the caret steps by code point too.
    HWND p = Edit(CP_UTF8, ES_AUTOHSCROLL | ES_PASSWORD);
    SetFocus(p);
    hb->InputText("\xE6\x97\xA5\x65\xCC\x81");
    Pump();
    Key(VK_LEFT, H::kShift);
    EXPECT_EQ(Sel(p), std::make_pair(4, 6));
    Key(VK_LEFT, H::kShift);
    EXPECT_EQ(Sel(p), std::make_pair(3, 6));
    Key(VK_LEFT, H::kShift);
    EXPECT_EQ(Sel(p), std::make_pair(0, 6));
}

// An input method's text being composed shows at the caret of a UTF-8 edit, is not its text
// until typed, and goes with the focus; a code page edit shows none.
TEST_F(Unicode, CompositionShowsAtTheCaretUntilTyped) {
    auto ink = [&](HWND e) {
        Pump();
        RECT rc;
        GetClientRect(e, &rc);
        HDC dc = GetDC(e);
        int n = 0;
        for (int y = 0; y < rc.bottom; ++y)
            for (int x = 0; x < rc.right; ++x)
                if (GetRValue(GetPixel(dc, x, y)) < 128) ++n;
        ReleaseDC(e, dc);
        return n;
    };
    HWND u = Edit(CP_UTF8), b = Edit(CP_ACP);
    SetWindowPos(b, nullptr, 10, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    for (HWND e : {u, b}) SetWindowText(e, "ab");
    SetFocus(b);
    const int plainB = ink(b);
    hb->Compose(kJapanese);
    EXPECT_EQ(ink(b), plainB);
    SetFocus(u);
    SendMessage(u, EM_SETSEL, 2, 2);
    const int plain = ink(u);
    hb->Compose(kJapanese);
    const int composing = ink(u);
    EXPECT_GT(composing, plain + 20);
    EXPECT_EQ(Text(u), "ab");
    // The input method is told where the caret stands, behind the composed text.
    const RECT spot = hb->TextInputSpot();
    RECT edit;
    GetWindowRect(u, &edit);
    EXPECT_GT(spot.left, edit.left + 30);
    EXPECT_LT(spot.left, edit.right);
    hb->InputText(kJapanese);
    hb->Compose("");
    Pump();
    EXPECT_EQ(Text(u), std::string("ab") + kJapanese);
    // Composing again, then the focus leaves: nothing composed stays behind.
    hb->Compose(kGreek);
    const int before = ink(u);
    SetFocus(b);
    EXPECT_LT(ink(u), before);
    SetFocus(u);
    EXPECT_EQ(Text(u), std::string("ab") + kJapanese);
}

// Copy and paste keep every script in a UTF-8 edit; a code page edit keeps what it can.
TEST_F(Unicode, EditClipboardInTheEditsEncoding) {
    HWND u = Edit(CP_UTF8), b = Edit(CP_ACP);
    SetWindowText(u, kJapanese);
    SendMessage(u, EM_SETSEL, 0, -1);
    SendMessage(u, WM_COPY, 0, 0);
    EXPECT_EQ(hb->GetClipboardText(), kJapanese);
    hb->SetClipboardText(std::string(kGreek) + " caf\xC3\xA9");
    SendMessage(u, WM_PASTE, 0, 0);
    SendMessage(b, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(u), std::string(kGreek) + " caf\xC3\xA9");
    EXPECT_EQ(Text(b), "???????? caf\xE9");
}

// Titles reach the desktop in UTF-8: code page text converted, UTF-8 text as it is.
TEST_F(Unicode, TitlesReachTheDesktopInUtf8) {
    HWND w = CreateWindowEx(0, kLogClass, "caf\xE9", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                            100, nullptr, nullptr, nullptr, nullptr);
    Pump();
    const auto id = HandleToNumber(w);
    EXPECT_EQ(hb->NativeTitle(id), "caf\xC3\xA9");
    SetWindowTextEncoding(w, CP_UTF8);
    SetWindowText(w, kGreek);
    Pump();
    EXPECT_EQ(hb->NativeTitle(id), kGreek);
    EXPECT_EQ(GetWindowTextUtf8(w), kGreek);
    SetWindowTextEncoding(w, CP_ACP);
    SetWindowText(w, "\x80 5");
    Pump();
    EXPECT_EQ(hb->NativeTitle(id), "\xE2\x82\xAC 5");
    EXPECT_FALSE(SetWindowTextEncoding(w, 1250));
    EXPECT_EQ(GetWindowTextEncoding(w), static_cast<UINT>(CP_ACP));
    DestroyWindow(w);
}

// Assistive technology reads UTF-8 from windows of either encoding.
TEST_F(Unicode, AccessibleNamesAreUtf8) {
    HWND b = CreateWindowEx(0, "BUTTON", "Caf\xE9", WS_CHILD | WS_VISIBLE, 10, 10, 80, 24, top,
                            nullptr, nullptr, nullptr);
    HWND u = Edit(CP_UTF8);
    SetWindowText(u, kJapanese);
    EXPECT_EQ(DescribeAccessible(b).name, "Caf\xC3\xA9");
    ombrex::win32::AccText t;
    ASSERT_TRUE(GetAccessibleText(u, t));
    EXPECT_EQ(t.text, kJapanese);
}

// A UTF-8 combo box takes its items in UTF-8 and finds them by a typed letter of any script.
TEST_F(Unicode, ComboItemsAreFoundByTypedLetters) {
    HWND c = CreateWindowEx(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 10,
                            150, 100, top, nullptr, nullptr, nullptr);
    SetWindowTextEncoding(c, CP_UTF8);
    for (const char* item : {"Alpha", kGreek, kJapanese})
        SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SetFocus(c);
    hb->InputText("\xE6\x97\xA5");
    Pump();
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 2);
    hb->InputText("\xCE\x95");
    Pump();
    EXPECT_EQ(SendMessage(c, CB_GETCURSEL, 0, 0), 1);
}

}  // namespace
