// SPDX-License-Identifier: MIT
// The markup and style entries the setters compose, byte for byte.
#include <cstdio>

#include "tests/control/control_fixture.h"

namespace ctltest {
namespace {

// Pins down the exact strings a live CMarkupStatic hands out after its setters, and the style
// entries it gives its renderer. A table pairs setter calls with the markup they must give, and
// one test runs its rows on a single control, so state can pass from row to row unless it is
// reset. The other tests attach their own control through the fixture and follow the switch
// between image and text mode, UTF-8 text, sizes fitted to the window, and the font and link
// colour styles.
struct SetterCase {
    const char* szName;
    std::function<void(CMarkupStatic&)> set;
    const char* szMarkup;
};

// At namespace scope, so the rows can take its address in lambdas that capture nothing. In a
// strip's markup it must come out as "cx=16, cy=24".
const SIZE kSize{16, 24};

// The mask argument has three outcomes: 0xFFFFFFFF leaves the mask attribute out, no argument
// gives 0xFF00FF, and any other value is printed as the raw COLORREF. Red sits in the low byte
// there, so RGB(1, 2, 3) reads 0x030201. Zero is a real black mask and must not be taken for
// "none".
const SetterCase kSetterCases[] = {
    {"icon", [](CMarkupStatic& c) { c.SetIcon(131); }, "<icon idres=131 width=100% height=100%>"},
    {"icon with a natural size",
     [](CMarkupStatic& c) {
         // A natural size turns the percentages into plain pixels: 32 and 48 at 100 percent stay
         // 32 and 48, without a "%". The variable dies with the lambda and the markup is read
         // afterwards.
         const SIZE sz{32, 48};
         c.SetIcon(131, &sz);
     },
     "<icon idres=131 width=32 height=48>"},
    {"opaque bitmap", [](CMarkupStatic& c) { c.SetBitmap(140, 0xFFFFFFFF); },
     "<bmp idres=140 width=100% height=100%>"},
    {"bitmap, default mask", [](CMarkupStatic& c) { c.SetBitmap(140); },
     "<bmp idres=140 mask=0xFF00FF width=100% height=100%>"},
    {"bitmap, black mask", [](CMarkupStatic& c) { c.SetBitmap(140, 0); },
     "<bmp idres=140 mask=0x000000 width=100% height=100%>"},
    {"bitmap, mask in BGR order", [](CMarkupStatic& c) { c.SetBitmap(140, RGB(1, 2, 3)); },
     "<bmp idres=140 mask=0x030201 width=100% height=100%>"},
    {"image list, no size, opaque",
     [](CMarkupStatic& c) { c.SetImageList(150, 2, nullptr, 0xFFFFFFFF); },
     "<ilst index=2 idres=150 width=100% height=100%>"},
    {"image list, no size, mask", [](CMarkupStatic& c) { c.SetImageList(150, 2); },
     "<ilst index=2 idres=150 mask=0xFF00FF width=100% height=100%>"},
    {"image list, size, opaque",
     [](CMarkupStatic& c) { c.SetImageList(150, 2, &kSize, 0xFFFFFFFF); },
     "<ilst index=2 idres=150 cx=16, cy=24 width=100% height=100%>"},
    {"image list, size, mask", [](CMarkupStatic& c) { c.SetImageList(150, 2, &kSize); },
     "<ilst index=2 idres=150 mask=0xFF00FF cx=16, cy=24 width=100% height=100%>"},
    {"animation, no size, opaque",
     [](CMarkupStatic& c) { c.SetAnimation(160, nullptr, 0xFFFFFFFF); },
     "<ilst index=0 idres=160 speed=1 width=100% height=100%>"},
    {"animation, no size, mask", [](CMarkupStatic& c) { c.SetAnimation(160); },
     "<ilst index=0 idres=160 mask=0xFF00FF speed=1 width=100% height=100%>"},
    {"animation, size, opaque", [](CMarkupStatic& c) { c.SetAnimation(160, &kSize, 0xFFFFFFFF); },
     "<ilst index=0 idres=160 cx=16, cy=24 speed=1 width=100% height=100%>"},
    {"animation, size, mask", [](CMarkupStatic& c) { c.SetAnimation(160, &kSize, 0xABCDEF); },
     "<ilst index=0 idres=160 mask=0xABCDEF cx=16, cy=24 speed=1 width=100% height=100%>"},
    {"hyperlink", [](CMarkupStatic& c) { c.SetHyperlink("Click <b>here</b>", "http://x/?a=1"); },
     "<a href=\"http://x/?a=1\">Click <b>here</b></a>"},
    {"message link", [](CMarkupStatic& c) { c.SetHyperlink("caption", "target", TRUE); },
     "<a msg=\"target\">caption</a>"},
    {"target with a quote, unescaped", [](CMarkupStatic& c) { c.SetHyperlink("c", "a\"b"); },
     "<a href=\"a\"b\">c</a>"},
    {"window text", [](CMarkupStatic& c) { c.SetWindowText("<b>bold</b> text"); },
     "<b>bold</b> text"},
    // Strips never have a natural size: their percentages keep the "%".
    {"image list at 50 percent",
     [](CMarkupStatic& c) {
         // The percentages come first here. The size then passed goes into cx and cy and leaves
         // the 50 and 25 as they are.
         c.SetImageSize(50, 25);
         c.SetImageList(150, 1, &kSize, 0xFFFFFFFF);
     },
     "<ilst index=1 idres=150 cx=16, cy=24 width=50% height=25%>"},
    {"natural size scaled",
     [](CMarkupStatic& c) {
         // The percentages arrive after the icon, so the markup is composed anew from the size
         // given earlier: 32 * 50 / 100 = 16 and 32 * 200 / 100 = 64.
         const SIZE sz{32, 32};
         c.SetIcon(131, &sz);
         c.SetImageSize(50, 200);
     },
     "<icon idres=131 width=16 height=64>"},
    {"percentages given in text mode apply to the next image",
     [](CMarkupStatic& c) {
         // The row before leaves an icon in the control. Without this switch to text, SetImageSize
         // would have an image to act on and the row would not show that the percentages wait.
         c.SetWindowText("text");
         c.SetImageSize(30, 40);
         c.SetIcon(7);
     },
     "<icon idres=7 width=30% height=40%>"},
};

TEST_F(ControlTest, EverySetterComposesItsMarkup) {
    ProbeStatic& c = Attach("", 20, 20, 200, 60);
    for (const SetterCase& t : kSetterCases) {
        SCOPED_TRACE(t.szName);
        // Percentages outlive a row, for example the 50 and 25 of the image list. Resetting them
        // keeps rows that name none at 100%, whatever the order of the table.
        c.SetImageSize(100, 100);
        t.set(c);
        EXPECT_EQ(c.GetMarkup(), t.szMarkup);
        char szBuffer[256] = {};
        // The same markup must come back through the window message. WM_GETTEXT answers the length
        // without the closing zero, hence the plain size() of the expected text.
        EXPECT_EQ(
            ::SendMessage(hCtrl, WM_GETTEXT, sizeof szBuffer, reinterpret_cast<LPARAM>(szBuffer)),
            LRESULT(std::string(t.szMarkup).size()));
        EXPECT_STREQ(szBuffer, t.szMarkup);
    }
}

TEST_F(ControlTest, ImageModeFollowsTheLastSetter) {
    ProbeStatic& c = Attach("");
    c.SetIcon(1);
    EXPECT_TRUE(c.bImageMode);
    // The stored tag carries no sizes; width and height are added when the full markup is
    // composed.
    EXPECT_EQ(c.sImageTag, "<icon idres=1>");
    c.SetHyperlink("x", "y");
    EXPECT_FALSE(c.bImageMode);
    c.SetBitmap(2);
    EXPECT_TRUE(c.bImageMode);
    c.SetWindowText("plain");
    EXPECT_FALSE(c.bImageMode);
    // In text mode new percentages only wait for the next image.
    c.SetImageSize(10, 10);
    EXPECT_EQ(c.GetMarkup(), "plain");
}

// A UTF-8 control takes its window text as UTF-8: kept byte for byte, measured and drawn as
// the characters it spells (the same bytes read as code page 1252 are other, wider text).
TEST_F(ControlTest, Utf8ControlTakesUtf8WindowText) {
    const std::string sText = "\xE6\x97\xA5\xE6\x9C\xAC &#8364;";
    ProbeStatic& c = Attach(sText.c_str());
    const SIZE szAnsi = c.szContent;
    EXPECT_FALSE(c.SetTextEncoding(1252));
    EXPECT_TRUE(c.SetTextEncoding(CP_UTF8));
    EXPECT_EQ(c.GetTextEncoding(), static_cast<UINT>(CP_UTF8));
    c.SetWindowText(sText.c_str());
    Pump();
    char sz[64] = {};
    EXPECT_EQ(::GetWindowText(hCtrl, sz, sizeof sz), static_cast<int>(sText.size()));
    EXPECT_EQ(std::string(sz), sText);
    // Readers of the window's text (assistive technology) take it whole, as UTF-8, though
    // the window's own text (its length) is another.
    EXPECT_EQ(::GetWindowTextEncoding(hCtrl), static_cast<UINT>(CP_UTF8));
    EXPECT_EQ(::GetWindowTextUtf8(hCtrl), sText);
    EXPECT_NE(c.GetRenderer().GetPreparedText().find("\xE6\x97\xA5\xE6\x9C\xAC \xE2\x82\xAC"),
              std::string::npos);
    EXPECT_LT(c.szContent.cx, szAnsi.cx);
    EXPECT_GT(CountPixels(Client(), [](COLORREF cr) { return GetRValue(cr) < 100; }), 20);
}

TEST_F(ControlTest, FittedImageSizesAreThoseOfTheMomentOfTheSetter) {
    ProbeStatic& c = Attach("", 20, 20, 200, 60);
    c.SetMargins(5, 3);
    // Zero percent means "fit the window inside the margins". Width: 200 - 2 * 5 - 1 = 189.
    // Height: 60 - 2 * 3 = 54.
    c.SetImageSize(0, 0);
    c.SetIcon(9);
    // The width keeps one pixel back, the height does not.
    EXPECT_EQ(c.GetMarkup(), "<icon idres=9 width=189 height=54>");
    ::MoveWindow(hCtrl, 20, 20, 100, 40, TRUE);
    Pump();
    // Resizing alone leaves the fitted numbers as they were; another setter has to run before the
    // new window size counts.
    EXPECT_EQ(c.GetMarkup(), "<icon idres=9 width=189 height=54>");
    // Now the width is fitted to the smaller window, 100 - 2 * 5 - 1 = 89, while a height other
    // than zero stays a percentage.
    c.SetImageSize(0, 50);
    EXPECT_EQ(c.GetMarkup(), "<icon idres=9 width=89 height=50%>");
}

TEST_F(ControlTest, StyleEntriesOfFontAndLinkColours) {
    ProbeStatic& c = Attach("");
    CMarkupRenderer& r = c.GetRenderer();
    // Written by the constructor.
    EXPECT_STREQ(r.GetStyle("a:link"), "color:0xFF0000; text-decoration:none");
    EXPECT_STREQ(r.GetStyle("a:hover"), "color:0xFF0000; text-decoration:underline");

    // Each colour is followed by its underline flag, first for a:link, then for a:hover. The
    // values are printed as raw COLORREFs, so pure red reads 0x0000FF.
    c.SetLinkColors(RGB(255, 0, 0), TRUE, RGB(0, 0x80, 0), FALSE);
    EXPECT_STREQ(r.GetStyle("a:link"), "color:0x0000FF; text-decoration:underline");
    EXPECT_STREQ(r.GetStyle("a:hover"), "color:0x008000; text-decoration:none");

    char szColour[16];
    // The body colour comes from the system's window text colour, so the expected text is built at
    // run time instead of being written into the table.
    std::snprintf(szColour, sizeof szColour, "0x%06X", unsigned(GetSysColor(COLOR_WINDOWTEXT)));
    struct FontCase {
        LONG lfHeight;
        LONG lfWeight;
        BYTE lfItalic;
        const char* szFace;
        std::string sExpected;
    };
    // The height goes into font-size with its sign and a "pt" added: -13 gives "-13pt" and 20
    // gives "20pt". The font-style entry appears only for the italic case.
    const FontCase cases[] = {
        {-13, 700, 1, "DejaVu Sans",
         std::string("font-size:-13pt; color:") + szColour +
             "; font-family:DejaVu Sans; font-weight:700; font-style:italic"},
        {20, 400, 0, "Courier",
         std::string("font-size:20pt; color:") + szColour +
             "; font-family:Courier; font-weight:400"},
    };
    for (const FontCase& t : cases) {
        LOGFONT lf{};
        lf.lfHeight = t.lfHeight;
        lf.lfWeight = t.lfWeight;
        lf.lfItalic = t.lfItalic;
        lf.lfUnderline = 1;  // not carried over
        std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", t.szFace);
        HFONT hf = CreateFontIndirect(&lf);
        c.ApplyFont(hf);
        EXPECT_STREQ(r.GetStyle("body"), t.sExpected.c_str());
        // The control holds the caller's handle itself, not a copy of the font.
        EXPECT_EQ(c.hFont, hf);
        c.ApplyFont(nullptr);  // forgets the font, keeps the style
        EXPECT_EQ(c.hFont, nullptr);
        EXPECT_STREQ(r.GetStyle("body"), t.sExpected.c_str());
        // The test owns the font and deletes it only after ApplyFont(nullptr) has made the control
        // let go of the handle.
        DeleteObject(hf);
    }
}

}  // namespace
}  // namespace ctltest
