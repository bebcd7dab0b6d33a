// SPDX-License-Identifier: MIT
// How glyphs are rendered for a face at a size: the desktop's settings as fontconfig's
// configuration gives them for that face (the properties every toolkit on the desktop reads),
// the defaults of a stock Debian 12 configuration where it says nothing, and the OMBREX_TEXT
// override on top.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <string_view>

namespace ombrex::gdi {

enum class HintStyle { None, Slight, Medium, Full };
// Subpixel order of the screen; None renders grayscale.
enum class SubpixelOrder { None, Rgb, Bgr, Vrgb, Vbgr };
enum class LcdFilter { None, Default, Light, Legacy };

struct TextSettings {
    bool antialias = true;
    bool hinting = true;
    HintStyle hintStyle = HintStyle::Slight;
    SubpixelOrder rgba = SubpixelOrder::None;
    LcdFilter lcdFilter = LcdFilter::Default;
    bool embolden = false;  // synthesise bold
    bool autohint = false;

    // What FT_Load_Glyph is given for these settings.
    FT_Int32 LoadFlags() const;
    // True when advances keep their fractions (shaped text positions glyphs by them).
    bool FractionalAdvances() const {
        return !hinting || hintStyle == HintStyle::None || hintStyle == HintStyle::Slight;
    }
    // True when glyphs are rendered per colour channel (on surfaces that allow it).
    bool Subpixel() const { return antialias && rgba != SubpixelOrder::None; }
    bool operator==(const TextSettings&) const = default;
};

// The coverage render mode for glyphs loaded with `loadFlags`: two levels for monochrome
// targets, 256 otherwise.
inline FT_Render_Mode CoverageRenderMode(FT_Int32 loadFlags) {
    return FT_LOAD_TARGET_MODE(loadFlags) == FT_RENDER_MODE_MONO ? FT_RENDER_MODE_MONO
                                                                 : FT_RENDER_MODE_NORMAL;
}

// Renders the glyph loaded into `slot` per colour channel as the settings ask (with their LCD
// filter) into out.subpixel; nothing when they do not ask for it. The slot's outline is
// consumed: load the glyph again before rendering it otherwise.
void RenderSubpixel(FT_GlyphSlot slot, const TextSettings& s, struct GlyphBitmap& out);

// The settings for a family at a weight, slant and pixel size, with `override` (the
// OMBREX_TEXT syntax) applied last.
TextSettings SettingsFor(const std::string& family, int weight, bool italic, double pixels,
                         std::string_view override);

// Adds the Xft resources (an X resource database string) to a fontconfig pattern, each only
// where the pattern has no value of its own.
void AddXftResources(FcPattern* pattern, const char* resources);

// Applies "key=value,key=value" (fontconfig's property names and constants: antialias,
// hinting, autohint, embolden as true/false; hintstyle none/slight/medium/full; rgba
// none/rgb/bgr/vrgb/vbgr; lcdfilter none/default/light/legacy). Unknown keys and values are
// passed over.
void ApplyOverride(TextSettings& s, std::string_view override);

}  // namespace ombrex::gdi
