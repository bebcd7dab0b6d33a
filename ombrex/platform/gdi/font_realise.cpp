// SPDX-License-Identifier: MIT
// Realising a LOGFONT: fontconfig picks the face, FreeType opens it at the asked size, and the
// GDI-style metrics and advances are worked out once. Realised fonts are cached by the
// normalised LOGFONT, so fonts created and deleted for every style change cost a map lookup.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>

#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/internal/face_table.h>
#include <ombrex/platform/gdi/internal/font.h>
#include <ombrex/platform/gdi/internal/font_ft.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

// The cell height of a LOGFONT that asks for no height, at 96 pixels per inch.
constexpr int kDefaultCellHeight96 = 16;
// Synthetic bold widens glyphs by this many pixels per 300 weight units missing from the face,
// at 16 pixels and proportionally above.
constexpr double kEmboldenPerStep = 1.0;
// Fractions of a pixel below this do not widen a cell rounded outward.
constexpr double kCellSlack = 0.2;

std::atomic<std::uint64_t> g_ftCalls{0};
std::atomic<std::uint64_t> g_realised{0};

// Guards the realised-font cache and everything realising a font touches (the face-match
// cache, fontconfig, opening faces). Text drawing takes no lock here: a DC's font object holds
// its realised font.
std::mutex& CacheMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

// FreeType wants faces of one library opened and closed one at a time.
std::mutex& FreeTypeFaceMutex() {
    static std::mutex m;
    return m;
}

FT_Library FreeTypeLibrary() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (Ft(FT_Init_FreeType, &l) != 0) return static_cast<FT_Library>(nullptr);
        return l;
    }();
    return lib;
}

namespace {

struct Key {
    int height, width, weight, italic, pitchAndFamily, dpi;
    std::string face;
    std::string text;  // OMBREX_TEXT when the font was asked for
    auto Tie() const {
        return std::tie(height, width, weight, italic, pitchAndFamily, dpi, face, text);
    }
    bool operator==(const Key& o) const { return Tie() == o.Tie(); }
};

int ClampInt(long long v, int lo, int hi) {
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

// Face names compare without case, surrounding blanks or quotes (style sheets hand them over
// lower-cased and sometimes still quoted).
std::string NormaliseFace(std::string_view name) {
    std::string s(name);
    auto junk = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
    while (!s.empty() && junk(s.front())) s.erase(s.begin());
    while (!s.empty() && junk(s.back())) s.pop_back();
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Face names are code-page text; fontconfig wants UTF-8.
std::string FaceToUtf8(const std::string& face) {
    std::string out;
    for (unsigned char b : face) {
        char32_t u = Cp1252ToUnicode(b);
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

// The face comes from the LOGFONT (code-page text) unless a UTF-8 name is given.
Key MakeKey(const LOGFONT& lf, int dpi, std::string_view faceUtf8) {
    Key k;
    k.height = ClampInt(lf.lfHeight, -kMaxFontPixels, kMaxFontPixels);
    k.width = ClampInt(lf.lfWidth < 0 ? -static_cast<long long>(lf.lfWidth) : lf.lfWidth, 0,
                       kMaxFontWidthPixels);
    k.weight = lf.lfWeight <= 0 ? FW_NORMAL : ClampInt(lf.lfWeight, 1, 1000);
    k.italic = lf.lfItalic ? 1 : 0;
    k.pitchAndFamily = lf.lfPitchAndFamily & 0xF3;
    k.dpi = std::clamp(dpi, 1, 10000);
    k.face = faceUtf8.empty() ? FaceToUtf8(NormaliseFace(std::string_view(
                                    lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE))))
                              : NormaliseFace(faceUtf8);
    if (const char* text = std::getenv("OMBREX_TEXT")) k.text = text;
    return k;
}

struct FaceMatch {
    std::string file;
    int index = 0;
    std::string family;
    int weight = 400;  // OpenType units
    bool italic = false;
    bool mono = false;
};

// One fontconfig query: the family (none: fontconfig's default) through the system's
// substitution rules, at a weight and slant.
FaceMatch MatchFamily(const std::string& family, int weight, bool italic) {
    static bool init = FcInit();
    (void)init;
    FaceMatch m;
    FcPattern* pat = FcPatternCreate();
    if (!pat) return m;
    if (!family.empty())
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!found) return m;
    FcChar8* s = nullptr;
    if (FcPatternGetString(found, FC_FILE, 0, &s) == FcResultMatch)
        m.file = reinterpret_cast<const char*>(s);
    if (FcPatternGetString(found, FC_FAMILY, 0, &s) == FcResultMatch)
        m.family = reinterpret_cast<const char*>(s);
    int v = 0;
    if (FcPatternGetInteger(found, FC_INDEX, 0, &v) == FcResultMatch) m.index = v;
    if (FcPatternGetInteger(found, FC_WEIGHT, 0, &v) == FcResultMatch)
        m.weight = FcWeightToOpenType(v);
    if (FcPatternGetInteger(found, FC_SLANT, 0, &v) == FcResultMatch)
        m.italic = v != FC_SLANT_ROMAN;
    if (FcPatternGetInteger(found, FC_SPACING, 0, &v) == FcResultMatch) m.mono = v >= FC_MONO;
    FcPatternDestroy(found);
    return m;
}

bool SameFamily(const std::string& a, const std::string& b) {
    return !a.empty() && a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

// The generic family the pitch and family bits of a LOGFONT ask for; empty when they leave it
// open.
std::string GenericOf(int pitchAndFamily) {
    if ((pitchAndFamily & 0x03) == FIXED_PITCH) return "monospace";
    switch (pitchAndFamily & 0xF0) {
        case FF_MODERN:
            return "monospace";
        case FF_ROMAN:
            return "serif";
        case FF_SWISS:
            return "sans-serif";
        case FF_SCRIPT:
            return "cursive";
        case FF_DECORATIVE:
            return "fantasy";
        default:
            return {};
    }
}

// The face a desktop program would draw for the LOGFONT: the family of the face table for a
// Windows name; else the asked name through fontconfig's aliases; the generic family of the
// pitch and family bits only when fontconfig knows nothing of the name (it answers with the
// face it gives for no name at all). A fixed-pitch request always gets a monospace face.
FaceMatch MatchFace(const Key& k) {
    const std::string& face = k.face;  // UTF-8
    const bool italic = k.italic != 0;
    const FaceSubstitute* sub = FindFaceSubstitute(k.face);
    std::string generic = GenericOf(k.pitchAndFamily);
    if (sub && generic.empty()) generic = sub->generic;

    FaceMatch m;
    bool found = false;
    if (sub) {
        m = MatchFamily(sub->family, k.weight, italic);
        found = SameFamily(m.family, sub->family);
    }
    if (!found && !face.empty()) {
        m = MatchFamily(face, k.weight, italic);
        found = SameFamily(m.family, face) ||
                !SameFamily(m.family, MatchFamily({}, k.weight, italic).family);
    }
    if (!found) m = MatchFamily(generic, k.weight, italic);
    if (!m.mono && (k.pitchAndFamily & 0x03) == FIXED_PITCH) {
        FaceMatch mono = MatchFamily("monospace", k.weight, italic);
        if (mono.mono) m = mono;
    }
    return m;
}

// fontconfig matching is far slower than everything else here; the answer for a face name,
// weight and slant never changes while the program runs.
// Bounded, as face names come from markup: past the limit the answer used longest ago goes.
// The answer returned stays valid until the next call (both run under CacheMutex).
const FaceMatch& CachedMatch(const Key& k) {
    using MatchKey = std::tuple<std::string, int, int, int>;
    static std::list<std::pair<MatchKey, FaceMatch>> order;  // most recently used first
    static std::map<MatchKey, decltype(order)::iterator> cache;
    auto key = std::make_tuple(k.face, k.weight, k.italic, k.pitchAndFamily);
    auto it = cache.find(key);
    if (it != cache.end()) {
        order.splice(order.begin(), order, it->second);
        return it->second->second;
    }
    if (cache.size() >= kMaxCachedMatches) {
        cache.erase(order.back().first);
        order.pop_back();
    }
    order.emplace_front(key, MatchFace(k));
    cache.emplace(std::move(key), order.begin());
    return order.front().second;
}

long Round(double v) {
    return std::lround(v);
}

// Opens the face and fills in everything but the glyph cache.
void Realise(RealisedFont& f, const Key& k) {
    const FaceMatch& m = CachedMatch(k);
    f.family = m.family.empty() ? "sans-serif" : m.family;
    f.file = m.file;
    f.faceIndex = m.index;
    f.ft = std::make_unique<FtFace>();
    FtFace& ft = *f.ft;
    FT_Library lib = FreeTypeLibrary();
    {
        std::lock_guard lock(FreeTypeFaceMutex());
        if (!lib || m.file.empty() ||
            OpenSharedFace(lib, m.file, m.index, &ft.face, &ft.file) != 0) {
            ft.face = nullptr;
        }
        if (ft.face && !FT_IS_SCALABLE(ft.face)) {
            Ft(FT_Done_Face, ft.face);
            ft.face = nullptr;
            ft.file.reset();
        }
    }
    FT_Face face = ft.face;

    // Vertical metrics in font units: the Windows ascent and descent define the cell.
    double upem = 2048, winA = 1854, winD = 434, lineGap = 67, avgWidth = 0;
    double ulPos = -217, ulThick = 150, stPos = 530, stThick = 102;
    int panoseSerif = 0;
    // What the opened face really is: fontconfig reports the asked weight and slant for fonts
    // that do not declare theirs.
    int faceWeight = m.weight;
    bool faceItalic = m.italic;
    if (face) {
        faceWeight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
        faceItalic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        upem = face->units_per_EM ? face->units_per_EM : 2048;
        winA = face->ascender;
        winD = -face->descender;
        ulPos = face->underline_position;
        ulThick = face->underline_thickness;
        stPos = upem * 0.26;
        stThick = ulThick;
        auto* os2 = static_cast<TT_OS2*>(Ft(FT_Get_Sfnt_Table, face, FT_SFNT_OS2));
        auto* hhea = static_cast<TT_HoriHeader*>(Ft(FT_Get_Sfnt_Table, face, FT_SFNT_HHEA));
        if (os2 && os2->version != 0xFFFF) {
            if (os2->usWinAscent + os2->usWinDescent > 0) {
                winA = os2->usWinAscent;
                winD = os2->usWinDescent;
            }
            avgWidth = os2->xAvgCharWidth;
            if (os2->yStrikeoutSize > 0) {
                stPos = os2->yStrikeoutPosition;
                stThick = os2->yStrikeoutSize;
            }
            panoseSerif = os2->panose[1];
            if (os2->usWeightClass >= 1 && os2->usWeightClass <= 1000)
                faceWeight = os2->usWeightClass;
            faceItalic = (os2->fsSelection & 0x0201) != 0;  // italic or oblique
        }
        if (hhea)
            lineGap =
                std::max(0.0, hhea->Ascender - hhea->Descender + hhea->Line_Gap - (winA + winD));
        else
            lineGap = 0;
    }
    if (winA + winD <= 0) winA = upem, winD = 0;

    // lfHeight > 0 asks for the cell (ascent + descent), < 0 for the em, 0 for a default cell.
    double cell = 0, em = 0;
    if (k.height > 0) {
        cell = k.height;
    } else if (k.height < 0) {
        em = -k.height;
    } else {
        cell = std::max(1, MulDiv(kDefaultCellHeight96, k.dpi, 96));
    }
    if (cell > 0) em = cell * upem / (winA + winD);
    em = std::clamp(em, 1.0, static_cast<double>(kMaxFontPixels));
    double scale = em / upem;

    // An em request rounds the cell outward, so that anti-aliased edges of the tallest and
    // deepest glyphs stay inside it; a cell request divides the asked height.
    auto outward = [](double v) { return static_cast<int>(std::ceil(v - kCellSlack)); };
    int ascent = cell > 0 ? static_cast<int>(Round(winA * scale)) : outward(winA * scale);
    int descent = cell > 0 ? static_cast<int>(cell) - ascent : outward(winD * scale);
    if (descent < 0) descent = 0;

    double emX = em;
    if (k.width > 0) {
        double natural = avgWidth > 0 ? avgWidth * scale : em * 0.5;
        emX = std::clamp(em * k.width / std::max(natural, 0.5), 1.0, 4.0 * kMaxFontPixels);
    }
    if (face) {
        Ft(FT_Set_Char_Size, face, static_cast<FT_F26Dot6>(Round(emX * 64)),
           static_cast<FT_F26Dot6>(Round(em * 64)), 72u, 72u);
    }

    ft.settings = SettingsFor(m.family, k.weight, k.italic != 0, em, k.text);
    // Synthetic styles for what the chosen face lacks (or where the settings ask for bold).
    int missingWeight = k.weight - faceWeight;
    if (ft.settings.embolden) missingWeight = std::max(missingWeight, 300);
    if (face && missingWeight >= 150) {
        double px = kEmboldenPerStep * missingWeight / 300.0 * std::max(1.0, em / 16.0);
        ft.embolden = static_cast<FT_Pos>(Round(px * 64));
    }
    ft.oblique = face && k.italic && !faceItalic;
    ft.loadFlags = FT_LOAD_NO_BITMAP | ft.settings.LoadFlags();
    int boldExtra = static_cast<int>((ft.embolden + 32) >> 6);

    // Advances of the 256 bytes, whole pixels, as the hinted glyphs have them.
    f.advance.fill(0);
    for (int c = 0; c < 256; ++c) {
        if (!face) {
            f.advance[c] = std::max(1, static_cast<int>(Round(em * 0.5)));
            continue;
        }
        FT_UInt gi = Ft(FT_Get_Char_Index, face,
                        static_cast<FT_ULong>(Cp1252ToUnicode(static_cast<unsigned char>(c))));
        ft.glyphIndex[c] = gi;
        if (Ft(FT_Load_Glyph, face, gi, ft.loadFlags) == 0) {
            f.advance[c] = static_cast<int>((face->glyph->advance.x + 32) >> 6) + boldExtra;
        }
    }

    TEXTMETRIC& tm = f.tm;
    tm = TEXTMETRIC{};
    tm.tmAscent = ascent;
    tm.tmDescent = descent;
    tm.tmHeight = ascent + descent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - static_cast<int>(Round(em)));
    tm.tmExternalLeading = static_cast<LONG>(Round(lineGap * scale));
    int widest = 0;
    bool mono = m.mono;
    for (int c = 0x20; c < 256; ++c) widest = std::max(widest, f.advance[c]);
    tm.tmMaxCharWidth = widest;
    tm.tmAveCharWidth = avgWidth > 0
                            ? static_cast<LONG>(Round(avgWidth * scale * emX / em)) + boldExtra
                            : f.advance['x'];
    if (mono) tm.tmAveCharWidth = f.advance['x'];
    tm.tmWeight = k.weight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = k.dpi;
    tm.tmDigitizedAspectY = k.dpi;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = static_cast<BYTE>(k.italic);
    tm.tmCharSet = ANSI_CHARSET;
    BYTE fam = FF_SWISS;
    if (mono)
        fam = FF_MODERN;
    else if (panoseSerif >= 2 && panoseSerif <= 10)
        fam = FF_ROMAN;
    else if (panoseSerif == 0 && (k.pitchAndFamily & 0xF0) == FF_ROMAN)
        fam = FF_ROMAN;
    // The "fixed pitch" bit is set for variable-pitch fonts, as callers of GDI expect.
    tm.tmPitchAndFamily = static_cast<BYTE>(fam | (mono ? 0 : TMPF_FIXED_PITCH) |
                                            (face ? TMPF_VECTOR | TMPF_TRUETYPE : 0));

    // Underline: the font gives the centre of the stroke below the baseline; keep it inside the
    // cell so that it is never clipped by a line box.
    f.underlineThickness = std::max(1, static_cast<int>(Round(ulThick * scale)));
    double ulCentre = -ulPos * scale;
    f.underlineOffset = static_cast<int>(std::floor(ulCentre - f.underlineThickness / 2.0 + 0.5));
    f.underlineOffset = std::max(1, f.underlineOffset);
    if (f.underlineOffset + f.underlineThickness > descent)
        f.underlineOffset = std::max(descent > 1 ? 1 : 0, descent - f.underlineThickness);
    // Strike-out: the font gives the top of the stroke above the baseline.
    f.strikeThickness = std::max(1, static_cast<int>(Round(stThick * scale)));
    f.strikeOffset = -static_cast<int>(Round(stPos * scale));
    if (f.strikeOffset >= 0) f.strikeOffset = -std::max(1, ascent / 3);
}

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<std::string>()(k.face) ^ std::hash<std::string>()(k.text);
        for (int v : {k.height, k.width, k.weight, k.italic, k.pitchAndFamily, k.dpi})
            h = h * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(v));
        return h;
    }
};

// Hashed by key, with the recency order as a list whose nodes the map points at, so a hit
// costs one hash and a splice.
struct Cache {
    struct Entry {
        std::shared_ptr<RealisedFont> font;
        std::list<Key>::iterator order;
    };
    std::unordered_map<Key, Entry, KeyHash> fonts;
    std::list<Key> order;  // most recently used first
};

Cache& TheCache() {
    static Cache c;
    return c;
}

}  // namespace

void CountFreeTypeCall() {
    ++g_ftCalls;
}
std::uint64_t FreeTypeCallCount() {
    return g_ftCalls;
}
std::uint64_t RealisedFontCount() {
    return g_realised;
}

FtFace::~FtFace() {
    if (!face) return;
    std::lock_guard lock(FreeTypeFaceMutex());
    Ft(FT_Done_Face, face);
}

RealisedFont::RealisedFont() = default;
RealisedFont::~RealisedFont() = default;

std::shared_ptr<RealisedFont> RealiseFont(const LOGFONT& lf, int dpi, std::string_view faceUtf8) {
    Key k = MakeKey(lf, dpi, faceUtf8);
    std::lock_guard lock(CacheMutex());
    Cache& c = TheCache();
    auto it = c.fonts.find(k);
    if (it != c.fonts.end()) {
        c.order.splice(c.order.begin(), c.order, it->second.order);
        return it->second.font;
    }
    auto f = std::make_shared<RealisedFont>();
    Realise(*f, k);
    ++g_realised;
    c.order.push_front(k);
    c.fonts.emplace(k, Cache::Entry{f, c.order.begin()});
    // Forget the least recently used fonts past the limit; font objects still holding one keep
    // it alive on their own.
    while (c.order.size() > kMaxCachedFonts) {
        c.fonts.erase(c.order.back());
        c.order.pop_back();
    }
    return f;
}

void ClearFontCache() {
    // The fonts are released after the lock: their faces close under the library's lock.
    decltype(TheCache().fonts) dropped;
    {
        std::lock_guard lock(CacheMutex());
        Cache& c = TheCache();
        dropped.swap(c.fonts);
        c.order.clear();
    }
}

namespace {

FontObject& SelectedFontObject(DcObject& dc) {
    FontObject* f = Lookup<FontObject>(dc.state.font);
    if (!f) f = Lookup<FontObject>(StockFont(SYSTEM_FONT));
    if (!f) {
        // The stock table is full or gone; keep one font no one can delete.
        static FontObject* fallback = [] {
            auto* o = new FontObject;  // kept for the process
            o->stock = true;
            return o;
        }();
        f = fallback;
    }
    return *f;
}

}  // namespace

RealisedFont& DcFont(DcObject& dc) {
    FontObject& f = SelectedFontObject(dc);
    int dpi = dc.Dpi();
    if (f.stock) {
        // Stock fonts are shared by every thread, and DCs of other resolutions realise them
        // differently: each thread keeps the realised fonts it has drawn with, so the reference
        // returned stays valid whatever another thread selects.
        std::lock_guard lock(StockFontMutex());
        if (f.stockId) StockFont(f.stockId);  // refreshes the stock LOGFONT for this resolution
        thread_local std::map<std::tuple<const FontObject*, int, LONG>,
                              std::shared_ptr<RealisedFont>>
            held;
        std::shared_ptr<RealisedFont>& slot = held[{&f, dpi, f.logfont.lfHeight}];
        if (!slot) slot = RealiseFont(f.logfont, dpi);
        return *slot;
    }
    if (!f.realised || f.realisedDpi != dpi) {
        if (f.stockId) StockFont(f.stockId);  // refreshes the stock LOGFONT for this resolution
        f.realised = RealiseFont(f.logfont, dpi, f.faceUtf8);
        f.realisedDpi = dpi;
    }
    return *f.realised;
}

const LOGFONT& DcLogFont(DcObject& dc) {
    // A stock font's LOGFONT changes only with the resolution, which is set between frames.
    return SelectedFontObject(dc).logfont;
}

}  // namespace ombrex::gdi
