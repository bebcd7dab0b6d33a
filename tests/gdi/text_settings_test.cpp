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

// The desktop's Xft resources fill in what fontconfig's configuration leaves unset, the last
// line of a name winning; what the pattern already says stays.
TEST(TextSettings, XftResourcesFillWhatThePatternLacks) {
    FcPattern* p = FcPatternCreate();
    FcPatternAddInteger(p, FC_RGBA, FC_RGBA_VBGR);
    ombrex::gdi::AddXftResources(p,
                                 "Xft.dpi:\t144\n"
                                 "Xft.hintstyle:\thintmedium\n"
                                 "Xft.hintstyle:  hintfull\n"
                                 "Xft.rgba:\trgb\n"
                                 "Xft.antialias:\t0\n"
                                 "Xft.lcdfilter:\tlcdlight\n"
                                 "Xft.autohint:\tbogus\n"
                                 "no colon here\n"
                                 "Xft.embolden:\ttrue");
    int v = -1;
    FcBool b = FcTrue;
    EXPECT_EQ(FcPatternGetInteger(p, FC_HINT_STYLE, 0, &v), FcResultMatch);
    EXPECT_EQ(v, FC_HINT_FULL);
    EXPECT_EQ(FcPatternGetInteger(p, FC_RGBA, 0, &v), FcResultMatch);
    EXPECT_EQ(v, FC_RGBA_VBGR);
    EXPECT_EQ(FcPatternGetInteger(p, FC_RGBA, 1, &v), FcResultNoId);  // not added beside it
    EXPECT_EQ(FcPatternGetInteger(p, FC_LCD_FILTER, 0, &v), FcResultMatch);
    EXPECT_EQ(v, FC_LCD_LIGHT);
    EXPECT_EQ(FcPatternGetBool(p, FC_ANTIALIAS, 0, &b), FcResultMatch);
    EXPECT_FALSE(b);
    EXPECT_EQ(FcPatternGetBool(p, FC_EMBOLDEN, 0, &b), FcResultMatch);
    EXPECT_TRUE(b);
    EXPECT_NE(FcPatternGetBool(p, FC_AUTOHINT, 0, &b), FcResultMatch);
    FcPatternDestroy(p);
}

}  // namespace
