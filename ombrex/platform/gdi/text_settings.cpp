// SPDX-License-Identifier: MIT
// Rendering settings from fontconfig (see internal/text_settings.h).
#include <fontconfig/fontconfig.h>
#include <ombrex/platform/gdi/internal/text_settings.h>

#include <ombrex/platform/gdi/gdi.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>

namespace ombrex::gdi {
namespace {

std::mutex& DesktopMutex() {
    static std::mutex m;
    return m;
}
std::string& DesktopResources() {
    static std::string s;
    return s;
}

// A resource value as fontconfig's constant or number ("hintslight", "rgb", "1", "true").
bool ResourceValue(const std::string& v, int& out) {
    FcChar8* name = reinterpret_cast<FcChar8*>(const_cast<char*>(v.c_str()));
    if (FcNameConstant(name, &out)) return true;
    if (v == "true" || v == "True" || v == "yes") return out = 1, true;
    if (v == "false" || v == "False" || v == "no") return out = 0, true;
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (end == v.c_str() || *end) return false;
    out = static_cast<int>(n);
    return true;
}

// What a stock Debian 12 configuration gives when the desktop sets nothing: fontconfig-config
// links slight hinting and the default LCD filter and leaves the subpixel order unknown.
void AddDesktopDefaults(FcPattern* p) {
    FcValue v;
    if (FcPatternGet(p, FC_HINT_STYLE, 0, &v) != FcResultMatch)
        FcPatternAddInteger(p, FC_HINT_STYLE, FC_HINT_SLIGHT);
    if (FcPatternGet(p, FC_LCD_FILTER, 0, &v) != FcResultMatch)
        FcPatternAddInteger(p, FC_LCD_FILTER, FC_LCD_DEFAULT);
    if (FcPatternGet(p, FC_RGBA, 0, &v) != FcResultMatch)
        FcPatternAddInteger(p, FC_RGBA, FC_RGBA_UNKNOWN);
}

bool Bool(FcPattern* p, const char* name, bool fallback) {
    FcBool b = fallback ? FcTrue : FcFalse;
    FcPatternGetBool(p, name, 0, &b);
    return b != FcFalse;
}

int Int(FcPattern* p, const char* name, int fallback) {
    int v = fallback;
    FcPatternGetInteger(p, name, 0, &v);
    return v;
}

bool ParseBool(std::string_view v, bool& out) {
    if (v == "true" || v == "1" || v == "yes") return out = true, true;
    if (v == "false" || v == "0" || v == "no") return out = false, true;
    return false;
}

template <class E, std::size_t N>
void ParseName(std::string_view v, const std::array<std::pair<const char*, E>, N>& names, E& out) {
    for (const auto& [name, value] : names)
        if (v == name) out = value;
}

}  // namespace

void AddXftResources(FcPattern* p, const char* resources) {
    struct Property {
        const char* resource;
        const char* object;
        bool boolean;
    };
    static constexpr Property kProperties[] = {
        {"Xft.antialias", FC_ANTIALIAS, true},   {"Xft.hinting", FC_HINTING, true},
        {"Xft.hintstyle", FC_HINT_STYLE, false}, {"Xft.rgba", FC_RGBA, false},
        {"Xft.lcdfilter", FC_LCD_FILTER, false}, {"Xft.autohint", FC_AUTOHINT, true},
        {"Xft.embolden", FC_EMBOLDEN, true},
    };
    // Lines of "name:\tvalue"; the last setting of a name wins, as in the resource database.
    int values[std::size(kProperties)];
    bool set[std::size(kProperties)] = {};
    for (const char* line = resources; line && *line;) {
        const char* end = std::strchr(line, '\n');
        const std::string text(line,
                               end ? static_cast<std::size_t>(end - line) : std::strlen(line));
        line = end ? end + 1 : nullptr;
        const std::size_t colon = text.find(':');
        if (colon == std::string::npos) continue;
        std::string name = text.substr(0, colon), value = text.substr(colon + 1);
        auto trim = [](std::string& s) {
            while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
            while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(s.begin());
        };
        trim(name);
        trim(value);
        for (std::size_t i = 0; i < std::size(kProperties); ++i)
            if (name == kProperties[i].resource && ResourceValue(value, values[i])) set[i] = true;
    }
    FcValue v;
    for (std::size_t i = 0; i < std::size(kProperties); ++i) {
        if (!set[i] || FcPatternGet(p, kProperties[i].object, 0, &v) == FcResultMatch) continue;
        if (kProperties[i].boolean)
            FcPatternAddBool(p, kProperties[i].object, values[i] ? FcTrue : FcFalse);
        else
            FcPatternAddInteger(p, kProperties[i].object, values[i]);
    }
}

FT_Int32 TextSettings::LoadFlags() const {
    FT_Int32 flags = FT_LOAD_DEFAULT;
    if (autohint) flags |= FT_LOAD_FORCE_AUTOHINT;
    if (!antialias) return flags | (hinting ? FT_LOAD_TARGET_MONO : FT_LOAD_NO_HINTING);
    if (!hinting || hintStyle == HintStyle::None) return flags | FT_LOAD_NO_HINTING;
    if (hintStyle == HintStyle::Slight) return flags | FT_LOAD_TARGET_LIGHT;
    // Full hinting fits subpixel rendering to its own grid; medium keeps the grayscale one.
    if (hintStyle == HintStyle::Full) {
        if (rgba == SubpixelOrder::Rgb || rgba == SubpixelOrder::Bgr)
            return flags | FT_LOAD_TARGET_LCD;
        if (rgba == SubpixelOrder::Vrgb || rgba == SubpixelOrder::Vbgr)
            return flags | FT_LOAD_TARGET_LCD_V;
    }
    return flags | FT_LOAD_TARGET_NORMAL;
}

TextSettings SettingsFor(const std::string& family, int weight, bool italic, double pixels,
                         std::string_view override) {
    TextSettings s;
    static const bool init = FcInit();
    (void)init;
    FcPattern* pat = FcPatternCreate();
    if (pat) {
        if (!family.empty())
            FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(weight));
        FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddDouble(pat, FC_PIXEL_SIZE, pixels);
        FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        {
            std::lock_guard lock(DesktopMutex());
            AddXftResources(pat, DesktopResources().c_str());
        }
        AddDesktopDefaults(pat);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        // The match runs the configuration's rules for the chosen font as well.
        if (FcPattern* font = FcFontMatch(nullptr, pat, &result)) {
            s.antialias = Bool(font, FC_ANTIALIAS, true);
            s.hinting = Bool(font, FC_HINTING, true);
            s.autohint = Bool(font, FC_AUTOHINT, false);
            s.embolden = Bool(font, FC_EMBOLDEN, false);
            switch (Int(font, FC_HINT_STYLE, FC_HINT_SLIGHT)) {
                case FC_HINT_NONE:
                    s.hintStyle = HintStyle::None;
                    break;
                case FC_HINT_MEDIUM:
                    s.hintStyle = HintStyle::Medium;
                    break;
                case FC_HINT_FULL:
                    s.hintStyle = HintStyle::Full;
                    break;
                default:
                    s.hintStyle = HintStyle::Slight;
                    break;
            }
            switch (Int(font, FC_RGBA, FC_RGBA_UNKNOWN)) {
                case FC_RGBA_RGB:
                    s.rgba = SubpixelOrder::Rgb;
                    break;
                case FC_RGBA_BGR:
                    s.rgba = SubpixelOrder::Bgr;
                    break;
                case FC_RGBA_VRGB:
                    s.rgba = SubpixelOrder::Vrgb;
                    break;
                case FC_RGBA_VBGR:
                    s.rgba = SubpixelOrder::Vbgr;
                    break;
                default:
                    s.rgba = SubpixelOrder::None;
                    break;
            }
            switch (Int(font, FC_LCD_FILTER, FC_LCD_DEFAULT)) {
                case FC_LCD_NONE:
                    s.lcdFilter = LcdFilter::None;
                    break;
                case FC_LCD_LIGHT:
                    s.lcdFilter = LcdFilter::Light;
                    break;
                case FC_LCD_LEGACY:
                    s.lcdFilter = LcdFilter::Legacy;
                    break;
                default:
                    s.lcdFilter = LcdFilter::Default;
                    break;
            }
            FcPatternDestroy(font);
        }
        FcPatternDestroy(pat);
    }
    ApplyOverride(s, override);
    return s;
}

void ApplyOverride(TextSettings& s, std::string_view text) {
    static constexpr std::array<std::pair<const char*, HintStyle>, 4> kHint{{
        {"none", HintStyle::None},
        {"slight", HintStyle::Slight},
        {"medium", HintStyle::Medium},
        {"full", HintStyle::Full},
    }};
    static constexpr std::array<std::pair<const char*, SubpixelOrder>, 5> kRgba{{
        {"none", SubpixelOrder::None},
        {"rgb", SubpixelOrder::Rgb},
        {"bgr", SubpixelOrder::Bgr},
        {"vrgb", SubpixelOrder::Vrgb},
        {"vbgr", SubpixelOrder::Vbgr},
    }};
    static constexpr std::array<std::pair<const char*, LcdFilter>, 4> kFilter{{
        {"none", LcdFilter::None},
        {"default", LcdFilter::Default},
        {"light", LcdFilter::Light},
        {"legacy", LcdFilter::Legacy},
    }};
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
        if (key == "antialias") ParseBool(value, s.antialias);
        if (key == "hinting") ParseBool(value, s.hinting);
        if (key == "autohint") ParseBool(value, s.autohint);
        if (key == "embolden") ParseBool(value, s.embolden);
        if (key == "hintstyle") ParseName(value, kHint, s.hintStyle);
        if (key == "rgba") ParseName(value, kRgba, s.rgba);
        if (key == "lcdfilter") ParseName(value, kFilter, s.lcdFilter);
    }
}

}  // namespace ombrex::gdi

namespace ombrex {

void SetDesktopTextResources(const char* resources) {
    std::lock_guard lock(gdi::DesktopMutex());
    gdi::DesktopResources() = resources ? resources : "";
}

}  // namespace ombrex
