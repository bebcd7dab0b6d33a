// SPDX-License-Identifier: MIT
// Face matching: the table of Windows face names, fontconfig's aliases for other names, and the
// pitch and family bits of a LOGFONT for names nothing knows. The tests run with the pinned
// font set (tests/fonts.conf), so the families named here are the ones a fresh machine has.
#include <ombrex/platform/gdi/internal/face_table.h>
#include <ombrex/win32.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/gdi/text_fixture.h"

namespace {

using ombrex::test::Canvas;
using ombrex::test::Extent;
using ombrex::test::Metrics;

// The face, fixed-pitch flag and family bits that a LOGFONT is drawn with.
struct Drawn {
    std::string face;
    bool fixed;
    int family;
};

Drawn DrawnWith(const char* face, BYTE pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE,
                int height = -13, int weight = FW_NORMAL, bool italic = false) {
    Canvas c(40, 20);
    HFONT f = CreateFont(height, 0, 0, 0, weight, italic, 0, 0, DEFAULT_CHARSET, 0, 0, 0,
                         pitchAndFamily, face);
    SelectObject(c.dc, f);
    char name[LF_FACESIZE] = {};
    GetTextFace(c.dc, LF_FACESIZE, name);
    const bool fixed = Extent(c.dc, "iiii").cx == Extent(c.dc, "MMMM").cx;
    // The "fixed pitch" bit of tmPitchAndFamily is set for variable-pitch fonts.
    EXPECT_EQ((Metrics(c.dc).tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, fixed) << face;
    Drawn d{name, fixed, Metrics(c.dc).tmPitchAndFamily & 0xF0};
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(f);
    return d;
}

TEST(FaceTable, EveryWindowsNameResolvesToItsFamilyAtEverySizeAndStyle) {
    std::set<std::string> names;
    for (const auto& e : ombrex::gdi::FaceSubstitutes()) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(names.insert(e.name).second) << "listed twice";
        EXPECT_NE(std::string(e.why), "");
        for (int height : {-11, -13, 16, -24})
            for (int weight : {FW_NORMAL, FW_BOLD})
                for (bool italic : {false, true}) {
                    SCOPED_TRACE(testing::Message() << height << " " << weight << " " << italic);
                    const Drawn d = DrawnWith(e.name, DEFAULT_PITCH, height, weight, italic);
                    EXPECT_EQ(d.face, e.family);
                    EXPECT_EQ(d.fixed, std::string(e.generic) == "monospace");
                }
        // The pitch and family bits a caller adds do not move a known name to another face.
        EXPECT_EQ(DrawnWith(e.name, VARIABLE_PITCH | FF_ROMAN).face, e.family);
        EXPECT_EQ(DrawnWith(e.name, VARIABLE_PITCH | FF_DECORATIVE).face, e.family);
    }
    // The names that markup and dialog templates use in practice are all in the table.
    for (const char* name :
         {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif", "Tahoma",
          "Segoe UI", "Verdana", "Arial", "Helvetica", "Times", "Times New Roman", "Courier",
          "Courier New", "System", "Fixedsys", "Terminal", "Symbol", "Wingdings"})
        EXPECT_TRUE(names.count(name)) << name;
}

TEST(FaceTable, NamesMatchWithoutCaseOrQuotes) {
    EXPECT_EQ(DrawnWith("courier new").face, "Liberation Mono");
    EXPECT_EQ(DrawnWith("\"TIMES\"").face, "Liberation Serif");
    EXPECT_EQ(DrawnWith("  'helvetica' ").face, "Liberation Sans");
    EXPECT_EQ(ombrex::gdi::FindFaceSubstitute("ms shell dlg 2"),
              ombrex::gdi::FindFaceSubstitute("MS Shell Dlg 2"));
    EXPECT_EQ(ombrex::gdi::FindFaceSubstitute("MS Shell"), nullptr);
}

TEST(FaceMatch, TheAskedNameAndItsAliasesComeBeforeTheGenericFamily) {
    struct Case {
        const char* face;
        BYTE bits;
        const char* expect;
    };
    const Case cases[] = {
        // Installed families are drawn as themselves, whatever family bits come with them.
        {"DejaVu Serif", FF_SWISS, "DejaVu Serif"},
        {"Liberation Mono", FF_ROMAN, "Liberation Mono"},
        {"Noto Serif", FF_MODERN, "Noto Serif"},
        // Names fontconfig aliases to a metric-compatible family keep that family.
        {"Arimo", FF_ROMAN, "Liberation Sans"},
        {"Cousine", FF_SWISS, "Liberation Mono"},
        {"Tinos", FF_MODERN, "Liberation Serif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(DrawnWith(c.face, c.bits).face, c.expect);
    }
}

TEST(FaceMatch, UnknownNamesTakeTheKindTheirPitchAndFamilyBitsAskFor) {
    const Drawn none = DrawnWith("");
    for (const char* face : {"", "No Such Face Anywhere"}) {
        SCOPED_TRACE(face);
        EXPECT_EQ(DrawnWith(face).face, none.face);
        EXPECT_FALSE(DrawnWith(face, VARIABLE_PITCH | FF_SWISS).fixed);
        EXPECT_EQ(DrawnWith(face, VARIABLE_PITCH | FF_SWISS).family, FF_SWISS);
        EXPECT_EQ(DrawnWith(face, VARIABLE_PITCH | FF_ROMAN).family, FF_ROMAN);
        EXPECT_TRUE(DrawnWith(face, DEFAULT_PITCH | FF_MODERN).fixed);
        EXPECT_TRUE(DrawnWith(face, FIXED_PITCH | FF_DONTCARE).fixed);
        EXPECT_TRUE(DrawnWith(face, FIXED_PITCH | FF_ROMAN).fixed);
    }
}

TEST(FaceMatch, AFixedPitchRequestNeverGetsAProportionalFace) {
    for (const char* face : {"Arial", "Verdana", "MS Sans Serif", "Noto Serif", "DejaVu Sans"}) {
        SCOPED_TRACE(face);
        EXPECT_FALSE(DrawnWith(face).fixed);
        for (int weight : {FW_NORMAL, FW_BOLD}) {
            const Drawn d = DrawnWith(face, FIXED_PITCH | FF_SWISS, -13, weight);
            EXPECT_TRUE(d.fixed) << d.face;
        }
    }
}

}  // namespace
