// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <ombrex/platform/gdi/internal/text_settings.h>

namespace {

using ombrex::gdi::HintStyle;
using ombrex::gdi::LcdFilter;
using ombrex::gdi::SubpixelOrder;
using ombrex::gdi::TextSettings;

// The test configuration pins a stock desktop's settings; the override goes on top of them.
TEST(TextSettings, TestConfigurationAndOverride) {
    const TextSettings pinned = ombrex::gdi::SettingsFor("DejaVu Sans", 400, false, 13, "");
    EXPECT_TRUE(pinned.antialias);
    EXPECT_TRUE(pinned.hinting);
    EXPECT_EQ(pinned.hintStyle, HintStyle::Slight);
    EXPECT_EQ(pinned.rgba, SubpixelOrder::None);
    EXPECT_EQ(pinned.lcdFilter, LcdFilter::Default);
    EXPECT_FALSE(pinned.autohint);
    EXPECT_TRUE(pinned.FractionalAdvances());
    EXPECT_EQ(pinned.LoadFlags(), FT_LOAD_TARGET_LIGHT);

    const TextSettings s =
        ombrex::gdi::SettingsFor("DejaVu Sans", 400, false, 13,
                                 "hintstyle=full,rgba=bgr,bogus=1,lcdfilter=light,autohint=yes");
    EXPECT_EQ(s.hintStyle, HintStyle::Full);
    EXPECT_EQ(s.rgba, SubpixelOrder::Bgr);
    EXPECT_EQ(s.lcdFilter, LcdFilter::Light);
    EXPECT_FALSE(s.FractionalAdvances());
    EXPECT_EQ(s.LoadFlags(), FT_LOAD_FORCE_AUTOHINT | FT_LOAD_TARGET_LCD);
}

// Load flags as the desktop's toolkits derive them from the settings.
TEST(TextSettings, LoadFlags) {
    struct Case {
        const char* override;
        FT_Int32 flags;
    } cases[] = {
        {"hintstyle=none", FT_LOAD_NO_HINTING},
        {"hinting=false,hintstyle=full", FT_LOAD_NO_HINTING},
        {"hintstyle=slight,rgba=rgb", FT_LOAD_TARGET_LIGHT},
        {"hintstyle=medium,rgba=rgb", FT_LOAD_TARGET_NORMAL},
        {"hintstyle=full", FT_LOAD_TARGET_NORMAL},
        {"hintstyle=full,rgba=vrgb", FT_LOAD_TARGET_LCD_V},
        {"antialias=false", FT_LOAD_TARGET_MONO},
        {"antialias=0,hinting=0", FT_LOAD_NO_HINTING},
    };
    for (const Case& c : cases) {
        TextSettings s;
        ombrex::gdi::ApplyOverride(s, c.override);
        EXPECT_EQ(s.LoadFlags(), c.flags) << c.override;
    }
}

}  // namespace
