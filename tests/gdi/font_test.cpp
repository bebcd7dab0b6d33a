// SPDX-License-Identifier: MIT
// Fonts: heights, metrics, face substitution, weights, stock fonts, the realised-font cache
// and stale handles.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <ombrex/platform/gdi/internal/font_face.h>
#include <ombrex/win32.h>
#include "tests/gdi/text_fixture.h"

namespace {

using ombrex::test::Canvas;
using ombrex::test::Extent;
using ombrex::test::Font;
using ombrex::test::Metrics;

// Checks fonts from request to result: a height, face name, weight or width goes in, the font is
// selected into a canvas, and metrics, the reported face and drawn ink come back. Many expected
// values are relations between metrics rather than fixed pixel sizes, so they hold for whichever
// installed face is chosen. The cache tests read shared counters before and after a step and
// compare the two. Fontconfig rules are shared as well, and the screen resolution must be put back
// by the test that changes it. These names drive the tests that loop over faces.
const char* const kFaces[] = {"Verdana",     "Arial",           "Courier",
                              "Courier New", "Times New Roman", "MS Sans Serif"};

std::string TextFace(HDC dc) {
    char buf[LF_FACESIZE] = {};
    GetTextFace(dc, LF_FACESIZE, buf);
    return buf;
}

// Asks fontconfig to list fonts of this family. Listing, unlike matching, never falls back to
// another font, so an absent family gives an empty set. The object set names the one property
// wanted back. Pattern, object set and font set all belong to this function and are destroyed
// before it returns; the font set may be null, hence the check.
bool FamilyInstalled(const std::string& family) {
    FcInit();
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(nullptr, pat, os);
    bool found = set && set->nfont > 0;
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    return found;
}

TEST(FontHeight, PositiveAsksForTheCellNegativeForTheEm) {
    Canvas c;
    for (const char* face : kFaces) {
        for (int h : {8, 10, 11, 13, 16, 24, 36, 72}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(h));
            Font cell(h, face);
            SelectObject(c.dc, cell.h);
            TEXTMETRIC tm = Metrics(c.dc);
            EXPECT_EQ(tm.tmHeight, h);
            EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);

            Font em(-h, face);
            SelectObject(c.dc, em.h);
            tm = Metrics(c.dc);
            EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
            // The em is the cell less the internal leading.
            EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, h, 1);
            // With -16 the em is about 16 and the leading is added on top, so the cell is at least
            // 16.
            EXPECT_GT(tm.tmHeight, h - 1);
            EXPECT_EQ(Extent(c.dc, "Ag").cy, tm.tmHeight);
        }
    }
}

TEST(FontHeight, ZeroGivesADefaultAndHugeValuesAreClamped) {
    Canvas c;
    // INT_MIN has no positive counterpart in int, so a height negated without care would overflow;
    // the clamp must cope with it as with the other huge values.
    for (LONG h : std::initializer_list<LONG>{0, 100000, -100000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(h);
        Font f(h);
        SelectObject(c.dc, f.h);
        TEXTMETRIC tm = Metrics(c.dc);
        EXPECT_GT(tm.tmHeight, 4);
        // The limit applies to the requested size. For a negative height the cell adds leading to
        // the em, so twice the limit is allowed.
        EXPECT_LE(tm.tmHeight, 2 * ombrex::gdi::kMaxFontPixels);
        EXPECT_TRUE(TextOut(c.dc, 0, 0, "W", 1));
    }
}

TEST(FontMetrics, FieldsAreConsistent) {
    Canvas c;
    Font f(-13, "Arial", FW_BOLD, true, true, true);
    SelectObject(c.dc, f.h);
    TEXTMETRIC tm = Metrics(c.dc);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_TRUE(tm.tmItalic);
    EXPECT_TRUE(tm.tmUnderlined);
    EXPECT_TRUE(tm.tmStruckOut);
    EXPECT_EQ(tm.tmBreakChar, ' ');
    EXPECT_EQ(tm.tmFirstChar, 0x20);
    EXPECT_EQ(tm.tmLastChar, 0xFF);
    EXPECT_GE(tm.tmExternalLeading, 0);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    int widths[256];
    ASSERT_TRUE(GetCharWidth32(c.dc, 0, 255, widths));
    int widest = 0;
    // Only codes from tmFirstChar 0x20 to tmLastChar 0xFF take part; control codes below that must
    // not affect the maximum.
    for (int ch = 0x20; ch < 256; ++ch) widest = std::max(widest, widths[ch]);
    EXPECT_EQ(tm.tmMaxCharWidth, widest);
    EXPECT_LT(tm.tmAveCharWidth, tm.tmMaxCharWidth);
    // Outline fonts of variable pitch: the "fixed pitch" bit means variable.
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
    // The high four bits hold the family and the low four the pitch flags, hence the mask.
    EXPECT_EQ(tm.tmPitchAndFamily & 0xF0, FF_SWISS);
}

TEST(FontFace, EveryNamedFaceResolvesToAnInstalledFace) {
    Canvas c;
    for (const char* face : kFaces) {
        SCOPED_TRACE(face);
        Font f(-13, face);
        SelectObject(c.dc, f.h);
        std::string got = TextFace(c.dc);
        EXPECT_FALSE(got.empty());
        EXPECT_TRUE(FamilyInstalled(got)) << got;
        // Names are matched without case or quotes, as style sheets pass them.
        std::string lower = face;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
        Font g(-13, ("\"" + lower + "\"").c_str());
        SelectObject(c.dc, g.h);
        EXPECT_EQ(TextFace(c.dc), got);
    }
}

TEST(FontFace, UnknownAndMalformedNamesFallBackToAnInstalledFace) {
    Canvas c;
    // Empty, blank and quoted-empty names, bytes above 0x7F, an ordinary name that does not exist
    // and control characters each have to end in a usable font.
    for (const char* face :
         {"", "   ", "\"\"", "\xff\xfe\x80\x81", "No Such Face Anywhere", "\x01\x02\x7f"}) {
        SCOPED_TRACE(face);
        Font f(-13, face);
        SelectObject(c.dc, f.h);
        std::string got = TextFace(c.dc);
        EXPECT_TRUE(FamilyInstalled(got)) << got;
        EXPECT_GT(Extent(c.dc, "abc").cx, 0);
    }
}

// Family names beyond ASCII: a LOGFONTW names them in any script, a LOGFONT in the code page;
// either way matching sees the name fontconfig knows. The names are aliases made here, as a
// desktop's configuration makes them, for installed families.
TEST(FontFace, NamesBeyondAsciiMatchTheirFamilies) {
    FcInit();
    // The names are UTF-8 here. The literal is split before the final e because a hex escape takes
    // as many hex digits as follow, and e is one of them.
    const char* const kRules =
        "<fontconfig>"
        "<alias binding='same'><family>Schrift Gr\xC3\xB6\xC3\x9F"
        "e</family>"
        "<prefer><family>DejaVu Serif</family></prefer></alias>"
        "<alias binding='same'><family>\xE6\x98\x8E\xE6\x9C\x9D</family>"
        "<prefer><family>Liberation Mono</family></prefer></alias>"
        "</fontconfig>";
    ASSERT_TRUE(FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                               reinterpret_cast<const FcChar8*>(kRules), FcTrue));
    Canvas c;
    struct Case {
        const wchar_t* szWide;
        const char* szCodePage;  // the LOGFONT's name, or null when the code page lacks it
        const char* szFamily;
    };
    for (const Case& k : {Case{L"Schrift Gr\u00F6\u00DF"
                               L"e",
                               "Schrift Gr\xF6\xDF"
                               "e",
                               "DejaVu Serif"},
                          Case{L"\u660E\u671D", nullptr, "Liberation Mono"}}) {
        SCOPED_TRACE(k.szFamily);
        LOGFONTW lf{};
        lf.lfHeight = -13;
        // At most LF_FACESIZE - 1 characters are copied into a zeroed structure, so the name stays
        // terminated.
        std::wcsncpy(lf.lfFaceName, k.szWide, LF_FACESIZE - 1);
        HFONT h = CreateFontIndirectW(&lf);
        ASSERT_NE(h, nullptr);
        HGDIOBJ old = SelectObject(c.dc, h);
        EXPECT_EQ(TextFace(c.dc), k.szFamily);
        SelectObject(c.dc, old);
        // GetObject answers in the code page, with '?' for what it lacks.
        LOGFONT back{};
        ASSERT_EQ(GetObject(h, sizeof back, &back), static_cast<int>(sizeof back));
        // The second name has two characters outside the code page, one question mark for each.
        EXPECT_EQ(std::string(back.lfFaceName), k.szCodePage ? k.szCodePage : "??");
        DeleteObject(h);
        if (k.szCodePage) {
            Font a(-13, k.szCodePage);
            SelectObject(c.dc, a.h);
            EXPECT_EQ(TextFace(c.dc), k.szFamily);
            SelectObject(c.dc, old);
        }
    }
}

TEST(FontFace, GetTextFaceCopiesWithinTheBuffer) {
    Canvas c;
    Font f(-13, "Times New Roman");
    SelectObject(c.dc, f.h);
    std::string full = TextFace(c.dc);
    ASSERT_GT(full.size(), 3u);
    // With no buffer the call returns the size needed, terminator included: a 16-character name
    // gives 17.
    EXPECT_EQ(GetTextFace(c.dc, 0, nullptr), static_cast<int>(full.size()) + 1);
    // Filling with x shows whether the terminator is written. Four bytes hold three characters and
    // the zero, and the result counts both.
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetTextFace(c.dc, 4, small), 4);
    EXPECT_EQ(std::string(small), full.substr(0, 3));
    EXPECT_EQ(GetTextFace(c.dc, 0, small), 0);
}

TEST(FontFace, FixedAndProportionalFacesDiffer) {
    Canvas c;
    for (const char* face : {"Courier", "Courier New"}) {
        SCOPED_TRACE(face);
        Font f(-13, face);
        SelectObject(c.dc, f.h);
        // Four narrow letters as wide as four broad ones mean a fixed advance. The flag checked
        // next is clear for such a font, the reverse of what its name suggests.
        EXPECT_EQ(Extent(c.dc, "iiii").cx, Extent(c.dc, "MMMM").cx);
        EXPECT_EQ(Metrics(c.dc).tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
        EXPECT_EQ(Metrics(c.dc).tmPitchAndFamily & 0xF0, FF_MODERN);
    }
    Font f(-13, "Times New Roman");
    SelectObject(c.dc, f.h);
    EXPECT_LT(Extent(c.dc, "iiii").cx, Extent(c.dc, "MMMM").cx);
    EXPECT_EQ(Metrics(c.dc).tmPitchAndFamily & 0xF0, FF_ROMAN);
}

// Ink drawn by a font: heavier weights make more of it, italic moves it.
long InkOf(int weight, bool italic, RECT* box = nullptr) {
    Canvas c;
    Font f(-24, "Verdana", weight, italic);
    SelectObject(c.dc, f.h);
    SetBkMode(c.dc, TRANSPARENT);
    TextOut(c.dc, 10, 10, "Hamburgefonstiv", 15);
    if (box) *box = c.Ink();
    return c.Darkness();
}

TEST(FontWeight, HeavierWeightsDrawMoreInkAndItalicSlants) {
    long light = InkOf(FW_NORMAL, false);
    long bold = InkOf(FW_BOLD, false);
    long heavy = InkOf(FW_HEAVY, false);
    EXPECT_GT(bold, light * 6 / 5);
    EXPECT_GT(heavy, bold);
    RECT upright, slanted;
    InkOf(FW_NORMAL, false, &upright);
    InkOf(FW_NORMAL, true, &slanted);
    EXPECT_NE(std::memcmp(&upright, &slanted, sizeof(RECT)), 0);
    Canvas c;
    Font f(-13, "Arial", FW_DONTCARE);
    SelectObject(c.dc, f.h);
    EXPECT_EQ(Metrics(c.dc).tmWeight, FW_NORMAL);
}

TEST(FontWeight, FacesWithoutBoldOrItalicGetSyntheticOnes) {
    // A family installed with a single upright regular face.
    const char* single = "Noto Sans Math";
    Canvas probe;
    Font regular(-40, single);
    SelectObject(probe.dc, regular.h);
    // A missing family is replaced by another face, so the reported name differs from the one
    // asked for and the test is skipped instead of judging the substitute.
    if (TextFace(probe.dc) != single) GTEST_SKIP() << single << " is not installed";

    auto draw = [&](int weight, bool italic, Canvas& c) {
        Font f(-40, single, weight, italic);
        SelectObject(c.dc, f.h);
        SetBkMode(c.dc, TRANSPARENT);
        TextOut(c.dc, 20, 10, "l", 1);
        SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    };
    Canvas plain, bold, slanted;
    draw(FW_NORMAL, false, plain);
    draw(FW_BOLD, false, bold);
    draw(FW_NORMAL, true, slanted);
    EXPECT_GT(bold.Darkness(), plain.Darkness() * 5 / 4);
    // The oblique stem leans right: its top row starts further right than its bottom row.
    auto firstInk = [](const Canvas& c, int y) {
        for (int x = 0; x < c.w; ++x)
            if (c.Rgb(x, y) != 0xFFFFFF) return x;
        return -1;
    };
    RECT p = plain.Ink(), s = slanted.Ink();
    // Both rows lie a little inside the ink box, away from the ends of the stem. Upright they may
    // differ by 1 pixel; slanted the top must lead by more than 3.
    EXPECT_NEAR(firstInk(plain, p.top + 2), firstInk(plain, p.bottom - 3), 1);
    EXPECT_GT(firstInk(slanted, s.top + 2), firstInk(slanted, s.bottom - 3) + 3);
}

TEST(FontCache, SameLogFontReusesTheRealisedFace) {
    Canvas c;
    Font first(-17, "Arial", FW_SEMIBOLD);
    SelectObject(c.dc, first.h);
    TEXTMETRIC a = Metrics(c.dc);
    std::uint64_t realised = ombrex::gdi::RealisedFontCount();
    std::uint64_t calls = ombrex::gdi::FreeTypeCallCount();
    // Another object for the same request, differing only in what does not change the face.
    Font second(-17, "arial", FW_SEMIBOLD, false, true, true);
    SelectObject(c.dc, second.h);
    TEXTMETRIC b = Metrics(c.dc);
    EXPECT_EQ(ombrex::gdi::RealisedFontCount(), realised);
    EXPECT_EQ(ombrex::gdi::FreeTypeCallCount(), calls);
    EXPECT_EQ(a.tmHeight, b.tmHeight);
    // Underline belongs to the logical font, so it is reported per object even though the face is
    // shared.
    EXPECT_TRUE(b.tmUnderlined);
    EXPECT_FALSE(a.tmUnderlined);
    Font other(-18, "Arial", FW_SEMIBOLD);
    SelectObject(c.dc, other.h);
    // Called for its effect: the font has to be realised before the count is read. The one pixel
    // change in height makes it a new entry.
    Metrics(c.dc);
    EXPECT_EQ(ombrex::gdi::RealisedFontCount(), realised + 1);
}

TEST(FontCache, FacesOfOneFileShareOneMapping) {
    // Many sizes of one face, each realised: the file is mapped once, not once a size.
    Canvas c;
    std::vector<std::unique_ptr<Font>> fonts;
    for (int i = 0; i < 12; ++i) {
        fonts.push_back(std::make_unique<Font>(-(10 + i), "DejaVu Sans"));
        SelectObject(c.dc, fonts.back()->h);
        Metrics(c.dc);
    }
    std::ifstream maps("/proc/self/maps");
    int nMappings = 0;
    for (std::string line; std::getline(maps, line);)
        nMappings += line.find("/DejaVuSans.ttf") != std::string::npos;
    EXPECT_EQ(nMappings, 1);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
}

TEST(FontCache, SecondRunOfTheSameTextCallsNoFreeType) {
    Canvas c;
    Font f(-13, "Verdana");
    SelectObject(c.dc, f.h);
    const char* text = "The quick brown fox jumps over the lazy dog \x80\x8a\xe9";
    // The first run fills the cache with the glyphs, high bytes included; the second draws at
    // another position, which must not matter.
    TextOut(c.dc, 0, 0, text, static_cast<int>(std::strlen(text)));
    std::uint64_t calls = ombrex::gdi::FreeTypeCallCount();
    TextOut(c.dc, 0, 40, text, static_cast<int>(std::strlen(text)));
    SIZE sz;
    GetTextExtentPoint32(c.dc, text, static_cast<int>(std::strlen(text)), &sz);
    EXPECT_EQ(ombrex::gdi::FreeTypeCallCount(), calls);
}

TEST(StockFonts, DialogFontIsEightPointSansAndCannotBeDeleted) {
    Canvas c;
    for (int id : {DEFAULT_GUI_FONT, ANSI_VAR_FONT}) {
        HGDIOBJ stock = GetStockObject(id);
        ASSERT_NE(stock, nullptr);
        LOGFONT lf{};
        ASSERT_EQ(GetObject(stock, sizeof lf, &lf), static_cast<int>(sizeof lf));
        // At 96 pixels per inch this is 8 * 96 / 72 = 10.67, rounded and negated to -11.
        EXPECT_EQ(lf.lfHeight, -MulDiv(8, ombrex::GetScreenDpi(), 72));
        EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
        DeleteObject(stock);
        SelectObject(c.dc, stock);
        EXPECT_EQ(GetObjectType(stock), static_cast<DWORD>(OBJ_FONT));
        EXPECT_GT(Metrics(c.dc).tmHeight, 10);
    }
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC sys = Metrics(c.dc);
    EXPECT_EQ(sys.tmHeight, 16);
    EXPECT_GE(sys.tmWeight, FW_BOLD);
    SelectObject(c.dc, GetStockObject(ANSI_FIXED_FONT));
    EXPECT_EQ(Extent(c.dc, "ii").cx, Extent(c.dc, "WW").cx);
}

TEST(StockFonts, HeightsFollowTheScreenResolution) {
    Canvas c;
    // The resolution is kept so that it can be restored below. The checks in between use EXPECT,
    // which goes on after a failure, so the reset still runs.
    int before = ombrex::GetScreenDpi();
    SelectObject(c.dc, GetStockObject(DEFAULT_GUI_FONT));
    int height96 = Metrics(c.dc).tmHeight;
    ombrex::SetScreenDpi(144);
    LOGFONT lf{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -16);  // 8 points at 144 pixels per inch
    // The font stays selected while the resolution changes, so the DC has to pick up the new size
    // without another SelectObject.
    EXPECT_GT(Metrics(c.dc).tmHeight, height96);
    ombrex::SetScreenDpi(before);
    EXPECT_EQ(Metrics(c.dc).tmHeight, height96);
}

TEST(FontWidth, AWidthRequestScalesTheGlyphsHorizontally) {
    Canvas c;
    Font natural(-20, "Arial");
    SelectObject(c.dc, natural.h);
    TEXTMETRIC tm = Metrics(c.dc);
    int wide = Extent(c.dc, "Wide text").cx;
    for (int factor : {2, 3}) {
        // The width asked for is an average character width, so twice the natural one should
        // double the text. With a text 80 pixels wide the result may lie between 144 and 176.
        HFONT f =
            CreateFont(-20, tm.tmAveCharWidth * factor, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        SelectObject(c.dc, f);
        EXPECT_NEAR(Extent(c.dc, "Wide text").cx, wide * factor, wide * factor / 10);
        EXPECT_NEAR(Metrics(c.dc).tmAveCharWidth, tm.tmAveCharWidth * factor, factor);
        EXPECT_EQ(Metrics(c.dc).tmHeight, tm.tmHeight);
        SelectObject(c.dc, natural.h);
        DeleteObject(f);
    }
}

TEST(FontHandles, StaleAndWrongHandlesFail) {
    Canvas c;
    HFONT f = CreateFont(-13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    ASSERT_NE(f, nullptr);
    LOGFONT lf{};
    EXPECT_EQ(GetObject(f, sizeof lf, &lf), static_cast<int>(sizeof lf));
    // A null buffer asks for the size only.
    EXPECT_EQ(GetObject(f, 0, nullptr), static_cast<int>(sizeof lf));
    EXPECT_TRUE(DeleteObject(f));
    EXPECT_EQ(GetObject(f, sizeof lf, &lf), 0);
    EXPECT_EQ(SelectObject(c.dc, f), nullptr);
    EXPECT_FALSE(DeleteObject(f));
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);

    // The handle is kept after its DC is deleted; measuring, drawing and justification must each
    // report failure through it.
    HDC gone = CreateCompatibleDC(nullptr);
    DeleteDC(gone);
    SIZE sz;
    TEXTMETRIC tm;
    EXPECT_FALSE(GetTextExtentPoint32(gone, "a", 1, &sz));
    EXPECT_FALSE(GetTextMetrics(gone, &tm));
    EXPECT_FALSE(TextOut(gone, 0, 0, "a", 1));
    RECT rc{0, 0, 50, 50};
    EXPECT_EQ(DrawText(gone, "a", 1, &rc, 0), 0);
    EXPECT_FALSE(SetTextJustification(gone, 1, 1));
}

TEST(FontHandles, UnterminatedFaceNameIsCut) {
    LOGFONT lf{};
    lf.lfHeight = -13;
    // Fills the whole array and leaves no terminator. The name is the structure's last member, so
    // a search for its end would run outside; the copy has to stop at LF_FACESIZE - 1, that is 31
    // characters.
    std::memset(lf.lfFaceName, 'A', LF_FACESIZE);
    HFONT f = CreateFontIndirect(&lf);
    LOGFONT back{};
    GetObject(f, sizeof back, &back);
    EXPECT_EQ(std::strlen(back.lfFaceName), static_cast<std::size_t>(LF_FACESIZE - 1));
    Canvas c;
    SelectObject(c.dc, f);
    EXPECT_GT(Metrics(c.dc).tmHeight, 0);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
}

}  // namespace
