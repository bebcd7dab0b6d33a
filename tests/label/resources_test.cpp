// SPDX-License-Identifier: MIT
// Resource bundles per label: each style's bundle is its own (shared by its copies), looked up
// before the program's resources, and never replaced or freed by another label.
#include <ombrex/label.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>

#include "tests/label/buffer.h"
#include "tests/label/bundle_files.h"

namespace {

using label_test::Buffer;

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

class LabelResources : public ::testing::Test {
protected:
    void SetUp() override {
        const auto program = label_test::Bitmaps({{1, kGreen}, {2, kGreen}});
        ASSERT_TRUE(ombrex::UseResourceBundleBytes(program.data(), program.size()));
    }
    void TearDown() override { ombrex::ResetProgramResources(); }

    // Lays out and draws markup; the pixels.
    static Buffer Drawn(ombrex::Label& l, const std::string& markup) {
        l.SetMarkup(markup);
        EXPECT_TRUE(l.Layout());
        Buffer b(l.Width(), l.Height());
        EXPECT_TRUE(l.Draw(b.Target()));
        return b;
    }

    label_test::BundleFile red{"red", label_test::Bitmaps({{1, kRed}})};
    label_test::BundleFile blue{"blue", label_test::Bitmaps({{1, kBlue}})};
};

TEST_F(LabelResources, EachLabelDrawsItsOwnBundleBeforeTheProgramsResources) {
    ombrex::LabelStyle redStyle, blueStyle;
    ASSERT_TRUE(redStyle.SetResourceBundleFile(red.Path()));
    ASSERT_TRUE(blueStyle.SetResourceBundleFile(blue.Path()));
    EXPECT_TRUE(redStyle.HasResourceBundle());
    EXPECT_EQ(redStyle.ResourceBundleFile(), red.Path());
    ombrex::Label a, b, plain;
    a.SetStyle(redStyle);
    b.SetStyle(blueStyle);
    // Laid out one after the other, each keeps its own images.
    a.SetMarkup("<bmp idres=1>");
    ASSERT_TRUE(a.Layout());
    const Buffer fromB = Drawn(b, "<bmp idres=1>");
    Buffer fromA(a.Width(), a.Height());
    ASSERT_TRUE(a.Draw(fromA.Target()));
    EXPECT_EQ(fromA.Count(kRed), 64);
    EXPECT_EQ(fromA.Count(kBlue), 0);
    EXPECT_EQ(fromB.Count(kBlue), 64);
    // A number the label's bundle lacks comes from the program; no bundle: the program's.
    EXPECT_EQ(Drawn(a, "<bmp idres=2>").Count(kGreen), 64);
    EXPECT_EQ(Drawn(plain, "<bmp idres=1>").Count(kGreen), 64);
}

TEST_F(LabelResources, ABundleIsReadOnceAndSharedByCopiesOfTheStyle) {
    ombrex::LabelStyle style;
    {
        label_test::BundleFile gone{"gone", label_test::Bitmaps({{1, kBlue}})};
        ASSERT_TRUE(style.SetResourceBundleFile(gone.Path()));
    }  // the file is removed: the style holds what it read
    const ombrex::LabelStyle copy = style;
    style.SetResourceBundleFile("");  // the copy keeps the bundle
    EXPECT_FALSE(style.HasResourceBundle());
    ombrex::Label l;
    l.SetStyle(copy);
    EXPECT_EQ(Drawn(l, "<bmp idres=1>").Count(kBlue), 64);
    // Replacing the program's resources changes nothing in the label's own.
    const auto other = label_test::Bitmaps({{1, kRed}});
    ASSERT_TRUE(ombrex::UseResourceBundleBytes(other.data(), other.size()));
    EXPECT_EQ(Drawn(l, "<bmp idres=1>").Count(kBlue), 64);
}

TEST_F(LabelResources, AnUnreadableBundleIsReportedAndLeavesNone) {
    const label_test::BundleFile notABundle{"junk", {'n', 'o', 't', ' ', 'a', ' ', 'b', 'u'}};
    for (const std::string& path :
         {std::string("/nonexistent/x.bundle"), notABundle.Path(), std::string("/dev/zero")}) {
        ombrex::LabelStyle style;
        ASSERT_TRUE(style.SetResourceBundleFile(red.Path()));
        EXPECT_FALSE(style.SetResourceBundleFile(path)) << path;
        EXPECT_FALSE(style.HasResourceBundle());
        EXPECT_EQ(style.ResourceBundleFile(), path);
        ombrex::Label l;
        l.SetStyle(style);
        const Buffer b = Drawn(l, "<bmp idres=1>");
        EXPECT_EQ(b.Count(kRed), 0);  // the earlier bundle is gone too
        EXPECT_EQ(b.Count(kGreen), 64);
        EXPECT_NE(l.Warnings().find("resource bundle " + path + " could not be read"),
                  std::string::npos)
            << l.Warnings();
    }
}

}  // namespace
