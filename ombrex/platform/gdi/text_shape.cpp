// SPDX-License-Identifier: MIT
// Shaping Unicode text (see internal/text_shape.h): grapheme clusters from ICU, per-cluster
// faces with fontconfig fallback, bidi levels from fribidi, runs of one face, script and level
// shaped by HarfBuzz word by word (a word and the spaces after it), with the shaped words cached
// per font; a run among other text is shaped with the words around it (ShapeUtf8Run).
#include <ombrex/platform/gdi/internal/text_shape.h>

#include <fontconfig/fontconfig.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include <ombrex/platform/gdi/internal/font_ft.h>
#include <ombrex/platform/gdi/text_boundaries.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {

// One face the shaper uses, at the size of the font it serves.
struct ShapeFace {
    FT_Face face = nullptr;
    bool owned = false;  // a fallback face opened here (the font's own belongs to its FtFace)
    std::shared_ptr<const FontFile> file;  // what an owned face reads, released after it
    hb_font_t* hb = nullptr;
    FT_Int32 loadFlags = 0;
    TextSettings settings;  // the font's, which its fallbacks share
    FT_Pos embolden = 0;
    bool oblique = false;
    bool colour = false;  // bitmap colour glyphs (emoji), drawn scaled by `scale`
    double scale = 1.0;
    int ascent = 0, descent = 0;  // whole pixels at the size the face serves (fallback faces)
    std::unordered_map<std::uint32_t, GlyphBitmap> bitmaps;
    std::size_t bitmapBytes = 0;
    GlyphBitmap scratch;
    ~ShapeFace() {
        if (hb) hb_font_destroy(hb);
        if (!owned || !face) return;
        std::lock_guard lock(FreeTypeFaceMutex());
        Ft(FT_Done_Face, face);
    }
};

struct ShapeCache {
    std::vector<std::shared_ptr<ShapeFace>> faces;  // [0] is the font's own face
    FcFontSet* fallbacks = nullptr;                 // fontconfig's order for the font
    std::array<std::int16_t, 128> asciiFace{};      // -2: not looked up yet
    std::unordered_map<char32_t, std::int16_t> faceOf;
    std::unordered_map<std::string, std::vector<ShapedGlyph>> words;
    std::unordered_map<std::string, ShapedText> texts;     // whole texts shaped recently
    std::unordered_map<std::string, ShapedText> textsRtl;  // and those read right to left
    std::unordered_map<std::string, ShapedText> textsInContext;  // windows with their context
    std::size_t wordBytes = 0, textBytes = 0;              // what the two caches hold
    FT_F26Dot6 em = 16 * 64;
    int weight = FW_NORMAL;
    bool italic = false;
};

void DestroyShapeCache(ShapeCache* p) {
    delete p;
}

namespace {

// Shaped words and texts a font keeps; past these the cache starts again.
constexpr std::size_t kMaxCachedWordBytes = 1u << 20;
constexpr std::size_t kMaxCachedTextBytes = 2u << 20;
// Texts longer than this are shaped afresh each time instead of being cached whole.
constexpr int kMaxCachedTextLength = 1024;
// Rendered bytes a face keeps; glyphs past this are rendered per call.
constexpr std::size_t kMaxFaceBitmapBytes = 4u << 20;
constexpr FT_Fixed kObliqueShear = 0x0366A;

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

// fontconfig's sorted list for a family, weight and slant: the fallback order. Kept for the
// life of the program (one per distinct request, bounded).
FcFontSet* SortedFaces(const std::string& family, int weight, bool italic, const char* generic) {
    static std::map<std::tuple<std::string, int, bool, std::string>, FcFontSet*> cache;
    auto key = std::make_tuple(family, weight, italic, std::string(generic));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    static bool init = FcInit();
    (void)init;
    FcPattern* pat = FcPatternCreate();
    if (!pat) return nullptr;
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
    FcPatternDestroy(pat);
    if (cache.size() < 256) cache.emplace(key, set);
    return set;
}

void Embolden(ShapeFace& f) {
    FT_GlyphSlot slot = f.face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    if (f.embolden > 0) Ft(FT_Outline_EmboldenXY, &slot->outline, f.embolden, FT_Pos{0});
    if (f.oblique) {
        FT_Matrix shear{0x10000, kObliqueShear, 0, 0x10000};
        Ft(FT_Outline_Transform, static_cast<const FT_Outline*>(&slot->outline), &shear);
    }
}

// A fallback face at the font's size; shared by every font of that size and style.
std::shared_ptr<ShapeFace> OpenFace(const std::string& file, int index, FT_F26Dot6 em,
                                    FT_Pos embolden, bool oblique, const TextSettings& settings) {
    static std::map<std::tuple<std::string, int, FT_F26Dot6, FT_Pos, bool, FT_Int32, int>,
                    std::weak_ptr<ShapeFace>>
        cache;
    const FT_Int32 loadFlags = settings.LoadFlags();
    const int subpixel = static_cast<int>(settings.rgba) * 8 + static_cast<int>(settings.lcdFilter);
    auto key = std::make_tuple(file, index, em, embolden, oblique, loadFlags, subpixel);
    if (auto it = cache.find(key); it != cache.end())
        if (auto p = it->second.lock()) return p;
    FT_Library lib = FreeTypeLibrary();
    FT_Face face = nullptr;
    std::shared_ptr<const FontFile> mapped;
    {
        std::lock_guard lock(FreeTypeFaceMutex());
        if (!lib || OpenSharedFace(lib, file, index, &face, &mapped) != 0) return nullptr;
    }
    auto f = std::make_shared<ShapeFace>();
    f->face = face;
    f->file = std::move(mapped);
    f->owned = true;
    f->embolden = embolden;
    f->oblique = oblique;
    f->loadFlags = loadFlags;
    f->settings = settings;
    if (FT_IS_SCALABLE(face)) {
        Ft(FT_Set_Char_Size, face, em, em, 72u, 72u);
        f->loadFlags |= FT_LOAD_NO_BITMAP;
    } else if (face->num_fixed_sizes > 0 && FT_HAS_COLOR(face)) {
        // Colour bitmaps (emoji): the strike nearest above the size, scaled down. Other bitmap
        // fonts are passed over, as for byte text.
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i) {
            const FT_Pos a = face->available_sizes[i].y_ppem,
                         b = face->available_sizes[best].y_ppem;
            if ((b < em && a > b) || (a >= em && a < b)) best = i;
        }
        Ft(FT_Select_Size, face, best);
        const double ppem = face->available_sizes[best].y_ppem / 64.0;
        f->scale = ppem > 0 ? (em / 64.0) / ppem : 1.0;
        f->colour = true;
        f->loadFlags = FT_LOAD_COLOR;
        f->settings.rgba = SubpixelOrder::None;
        f->embolden = 0;
        f->oblique = false;
    } else {
        return nullptr;  // the face closes with f
    }
    f->hb = hb_ft_font_create(face, nullptr);
    hb_ft_font_set_load_flags(f->hb, f->loadFlags);
    if (face->size) {
        const double up = face->size->metrics.ascender / 64.0 * f->scale;
        const double down = -face->size->metrics.descender / 64.0 * f->scale;
        f->ascent = static_cast<int>(std::ceil(up - 0.01));
        f->descent = static_cast<int>(std::ceil(down - 0.01));
    }
    if (cache.size() > 4096) cache.clear();
    cache[key] = f;
    return f;
}

ShapeCache& CacheFor(RealisedFont& font) {
    if (font.shaping) return *font.shaping;
    auto* c = new ShapeCache;
    font.shaping.reset(c);
    c->asciiFace.fill(-2);
    c->weight = font.tm.tmWeight > 0 ? font.tm.tmWeight : FW_NORMAL;
    c->italic = font.tm.tmItalic != 0;
    c->em = std::max<FT_F26Dot6>(64, (font.tm.tmHeight - font.tm.tmInternalLeading) * 64);
    auto own = std::make_shared<ShapeFace>();
    if (font.ft && font.ft->face) {
        FT_Face face = font.ft->face;
        own->face = face;
        own->loadFlags = font.ft->loadFlags;
        own->settings = font.ft->settings;
        own->embolden = font.ft->embolden;
        own->oblique = font.ft->oblique;
        if (face->size) c->em = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale);
        own->hb = hb_ft_font_create(face, nullptr);
        hb_ft_font_set_load_flags(own->hb, own->loadFlags);
    }
    c->faces.push_back(own);
    const BYTE family = font.tm.tmPitchAndFamily & 0xF0;
    const char* generic = family == FF_MODERN  ? "monospace"
                          : family == FF_ROMAN ? "serif"
                                               : "sans-serif";
    c->fallbacks = SortedFaces(font.family, c->weight, c->italic, generic);
    return *c;
}

bool HasGlyph(const ShapeFace& f, char32_t cp) {
    return f.face && Ft(FT_Get_Char_Index, f.face, static_cast<FT_ULong>(cp)) != 0;
}

// Characters drawn as emoji by default: they go to a colour face first when one has them.
bool EmojiPresentation(char32_t cp) {
    return (cp >= 0x1F300 && cp <= 0x1F5FF) || (cp >= 0x1F600 && cp <= 0x1F64F) ||
           (cp >= 0x1F680 && cp <= 0x1F6FF) || (cp >= 0x1F900 && cp <= 0x1FAFF) ||
           (cp >= 0x1F1E6 && cp <= 0x1F1FF);
}

// Index into c.faces of the face for a character, -1 when no installed face has it.
int FindFace(ShapeCache& c, char32_t cp, bool preferColour) {
    if (!preferColour && HasGlyph(*c.faces[0], cp)) return 0;
    if (!c.fallbacks) return HasGlyph(*c.faces[0], cp) ? 0 : -1;
    ShapeFace& own = *c.faces[0];
    for (int pass = preferColour ? 0 : 1; pass < 2; ++pass) {
        for (int i = 0; i < c.fallbacks->nfont; ++i) {
            FcPattern* p = c.fallbacks->fonts[i];
            FcCharSet* cs = nullptr;
            if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) != FcResultMatch ||
                !FcCharSetHasChar(cs, cp))
                continue;
            FcBool colour = FcFalse;
            FcPatternGetBool(p, FC_COLOR, 0, &colour);
            if (pass == 0 && !colour) continue;
            FcChar8* file = nullptr;
            int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
            if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
            FcPatternGetInteger(p, FC_INDEX, 0, &index);
            FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(p, FC_SLANT, 0, &slant);
            // Synthetic bold and oblique where the fallback lacks what the font asked for.
            FT_Pos embolden = 0;
            if (c.weight - FcWeightToOpenType(weight) >= 150)
                embolden = own.embolden > 0 ? own.embolden : c.em / 48;
            const bool oblique = c.italic && slant == FC_SLANT_ROMAN;
            const std::string sFile = reinterpret_cast<const char*>(file);
            auto face = OpenFace(sFile, index, c.em, embolden, oblique, own.settings);
            if (!face || !HasGlyph(*face, cp)) continue;
            for (size_t k = 0; k < c.faces.size(); ++k)
                if (c.faces[k] == face) return static_cast<int>(k);
            if (c.faces.size() >= 512) return 0;
            c.faces.push_back(face);
            return static_cast<int>(c.faces.size() - 1);
        }
    }
    return HasGlyph(own, cp) ? 0 : -1;
}

int FaceFor(ShapeCache& c, char32_t cp, bool preferColour) {
    if (cp < 128 && !preferColour) {
        std::int16_t& slot = c.asciiFace[cp];
        if (slot == -2) slot = static_cast<std::int16_t>(FindFace(c, cp, false));
        return slot;
    }
    const char32_t key = preferColour ? (cp | 0x80000000u) : cp;
    auto it = c.faceOf.find(key);
    if (it != c.faceOf.end()) return it->second;
    const int f = FindFace(c, cp, preferColour);
    if (c.faceOf.size() > 65536) c.faceOf.clear();
    c.faceOf.emplace(key, static_cast<std::int16_t>(f));
    return f;
}

bool MayBeRtl(char32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) ||
           (cp >= 0xFE70 && cp <= 0xFEFF) || (cp >= 0x10800 && cp <= 0x10FFF) ||
           (cp >= 0x1E800 && cp <= 0x1EFFF) || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

struct Char {
    char32_t cp;
    int byte;  // offset of its first byte
    int face;
    hb_script_t script;
    int level;
    bool start;  // begins a grapheme cluster
};

// Text the shaper reads around a text but does not shape: the bytes before and after it.
struct Around {
    std::string_view before, after;
};

// No character below U+0300 is a non-starter.
int CombiningClass(char32_t cp) {
    return cp < 0x300 ? 0 : u_getCombiningClass(static_cast<UChar32>(cp));
}

// Marks the characters that begin a grapheme cluster, by ICU's character break iterator (the
// extended grapheme clusters of UAX #29); a cluster is cut after kMaxNonStarters non-starters.
// Text below U+0300 (`below300`) has no character that extends, prepends to or joins a cluster:
// each begins one, but a line feed after a carriage return.
void MarkGraphemes(const char* s, int n, std::vector<Char>& chars, bool below300) {
    if (below300) {
        for (size_t i = 0; i < chars.size(); ++i)
            chars[i].start = i == 0 || chars[i].cp != '\n' || chars[i - 1].cp != '\r';
        return;
    }
    static thread_local std::vector<std::uint8_t> starts;
    ombrex::FindGraphemeStartsUtf8(std::string_view(s, static_cast<size_t>(n)), starts);
    for (size_t i = 0; i < chars.size(); ++i)
        chars[i].start = i == 0 || starts[static_cast<size_t>(chars[i].byte)] != 0;
}

struct Piece {
    int first, last;  // chars [first, last)
    int level;
};

// Shapes one piece (one face, script and level; a word and its spaces) or takes it from the
// word cache, and appends its glyphs, visual order, with clusters as offsets into the text.
// The context of a piece: the text's own context at the text's edges, nothing inside it.
void ShapePiece(ShapeCache& c, const char* s, const std::vector<Char>& chars, const Piece& p,
                int nBytes, hb_buffer_t* buf, std::vector<ShapedGlyph>& glyphs,
                const Around& around) {
    const Char& head = chars[static_cast<size_t>(p.first)];
    const int b0 = head.byte;
    const int b1 =
        p.last < static_cast<int>(chars.size()) ? chars[static_cast<size_t>(p.last)].byte : nBytes;
    const bool rtl = (p.level & 1) != 0;
    const int faceIndex = std::max(0, head.face);
    const std::string_view before = p.first == 0 ? around.before : std::string_view();
    const std::string_view after =
        p.last == static_cast<int>(chars.size()) ? around.after : std::string_view();
    // The thread's key keeps its storage: a look-up that hits allocates nothing.
    static thread_local std::string key;
    key.clear();
    key.push_back(static_cast<char>(faceIndex & 0xFF));
    key.push_back(static_cast<char>(faceIndex >> 8));
    key.push_back(rtl ? 'R' : 'L');
    const std::uint32_t tag = static_cast<std::uint32_t>(head.script);
    key.append(reinterpret_cast<const char*>(&tag), 4);
    if (!before.empty() || !after.empty()) {
        // Context is part of the key: lengths first, so no two keys read alike.
        key.push_back('C');
        key.push_back(static_cast<char>(before.size()));
        key.push_back(static_cast<char>(after.size()));
        key.append(before);
        key.append(after);
    }
    key.append(s + b0, static_cast<size_t>(b1 - b0));
    const bool memo = !TextMemosOff();
    auto it = memo ? c.words.find(key) : c.words.end();
    if (it == c.words.end()) {
        ShapeFace& face = *c.faces[static_cast<size_t>(faceIndex)];
        std::vector<ShapedGlyph> out;
        if (face.hb) {
            hb_buffer_clear_contents(buf);
            int offset = 0;  // of the piece in what the buffer was given
            if (before.empty() && after.empty()) {
                hb_buffer_add_utf8(buf, s + b0, b1 - b0, 0, b1 - b0);
                hb_buffer_set_flags(buf, HB_BUFFER_FLAG_DEFAULT);
            } else {
                static thread_local std::string joined;
                joined.assign(before);
                joined.append(s + b0, static_cast<size_t>(b1 - b0));
                joined.append(after);
                offset = static_cast<int>(before.size());
                hb_buffer_add_utf8(buf, joined.data(), static_cast<int>(joined.size()), offset,
                                   b1 - b0);
                // A mark after a change of font belongs to the letter before it, drawn by the
                // run before: no dotted circle stands in for that letter.
                hb_buffer_set_flags(buf, before.empty()
                                             ? HB_BUFFER_FLAG_DEFAULT
                                             : HB_BUFFER_FLAG_DO_NOT_INSERT_DOTTED_CIRCLE);
            }
            hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_buffer_set_script(buf, head.script);
            hb_buffer_set_language(buf, hb_language_get_default());
            hb_shape(face.hb, buf, nullptr, 0);
            unsigned n = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
            const std::int32_t bold = static_cast<std::int32_t>(face.embolden);
            out.resize(n);
            for (unsigned i = 0; i < n; ++i) {
                ShapedGlyph& g = out[i];
                g.face = &face;
                g.glyph = info[i].codepoint;
                // Whole-pixel advances, as the desktop's toolkits hint metrics: the runs of a
                // line, drawn one tag at a time, then meet where the text alone would.
                g.advance = static_cast<std::int32_t>(pos[i].x_advance * face.scale);
                g.advance = (g.advance + 32) & ~63;
                if (g.advance > 0) g.advance += bold;
                g.xOffset = static_cast<std::int32_t>(pos[i].x_offset * face.scale);
                g.yOffset = static_cast<std::int32_t>(pos[i].y_offset * face.scale);
                g.cluster = std::clamp(static_cast<int>(info[i].cluster) - offset, 0,
                                       std::max(0, b1 - b0 - 1));
                g.space = s[b0 + g.cluster] == ' ';
            }
        }
        if (!memo) {
            for (ShapedGlyph g : out) {
                g.cluster += b0;
                glyphs.push_back(g);
            }
            return;
        }
        const std::size_t bytes = key.size() + out.size() * sizeof(ShapedGlyph) + 64;
        if (c.wordBytes + bytes > kMaxCachedWordBytes) {
            c.words.clear();
            c.wordBytes = 0;
        }
        c.wordBytes += bytes;
        it = c.words.emplace(key, std::move(out)).first;
    }
    for (ShapedGlyph g : it->second) {
        g.cluster += b0;
        glyphs.push_back(g);
    }
}

hb_script_t ScriptOf(hb_unicode_funcs_t* ufuncs, char32_t cp) {
    if (cp < 0x80) {
        const bool letter = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        return letter ? HB_SCRIPT_LATIN : HB_SCRIPT_COMMON;
    }
    return hb_unicode_script(ufuncs, cp);
}

// forced: 0 resolves the text's levels, 1 and 2 take all of it as one level, LTR or RTL.
void Shape(ShapeCache& c, const char* s, int n, bool rtl, ShapedText& out,
           const Around& around = {}, int forced = 0);

}  // namespace

const ShapedText& ShapeUtf8(RealisedFont& font, const char* s, int n, bool rtl) {
    static thread_local ShapedText uncached;
    if (n <= 0 || !s) {
        uncached.Clear();
        return uncached;
    }
    ShapeCache& c = CacheFor(font);
    if (n > kMaxCachedTextLength || TextMemosOff()) {
        Shape(c, s, n, rtl, uncached);
        return uncached;
    }
    static thread_local std::string key;
    key.assign(s, static_cast<size_t>(n));
    auto& texts = rtl ? c.textsRtl : c.texts;
    if (auto it = texts.find(key); it != texts.end()) return it->second;
    static thread_local ShapedText fresh;
    Shape(c, s, n, rtl, fresh);
    const std::size_t bytes =
        key.size() + fresh.glyphs.size() * sizeof(ShapedGlyph) + fresh.clusterEnd.size() * 9 + 96;
    if (c.textBytes + bytes > kMaxCachedTextBytes) {
        c.texts.clear();
        c.textsRtl.clear();
        c.textsInContext.clear();
        c.textBytes = 0;
    }
    c.textBytes += bytes;
    return texts.emplace(key, fresh).first->second;
}

namespace {

// Where the shaper's words (a word and the spaces after it) begin, after a space at a
// non-space; and where a word meets its spaces, which shape the same alone as after it (a line
// part ends there without its blanks).
bool WordStart(const ShapeContext& x, int at) {
    return at <= x.joinBegin || at >= x.joinEnd || (x.text[at - 1] == ' ') != (x.text[at] == ' ');
}

bool ContinuationByte(char b) {
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

// The word around the boundary at `at`, when the boundary falls inside one of at most
// kMaxJoinedWord bytes; otherwise [at, at). Both runs that meet at a boundary find the same.
std::pair<int, int> WordAround(const ShapeContext& x, int at) {
    if (WordStart(x, at)) return {at, at};
    int b = at, e = at;
    while (b > x.joinBegin && !WordStart(x, b) && at - b <= kMaxJoinedWord) --b;
    while (e < x.joinEnd && !WordStart(x, e) && e - at <= kMaxJoinedWord) ++e;
    if (!WordStart(x, b) || !WordStart(x, e) || e - b > kMaxJoinedWord) return {at, at};
    return {b, e};
}

// Up to HarfBuzz's five characters of context on each side of [b, e), none across a space
// (nothing joins over one) or from ASCII text (which no script joins to).
std::string_view ContextBefore(const ShapeContext& x, int b) {
    int a = b;
    for (int k = 0; k < 5 && a > 0; ++k) {
        int c = a - 1;
        while (c > 0 && ContinuationByte(x.text[c])) --c;
        if (static_cast<unsigned char>(x.text[c]) < 0x80) break;
        a = c;
    }
    if (b > 0 && static_cast<unsigned char>(x.text[b]) < 0x80) a = b;
    return std::string_view(x.text + a, static_cast<size_t>(b - a));
}

std::string_view ContextAfter(const ShapeContext& x, int e) {
    int a = e;
    for (int k = 0; k < 5 && a < x.length; ++k) {
        if (static_cast<unsigned char>(x.text[a]) < 0x80) break;
        ++a;
        while (a < x.length && ContinuationByte(x.text[a])) ++a;
    }
    if (e > 0 && static_cast<unsigned char>(x.text[e - 1]) < 0x80) a = e;
    return std::string_view(x.text + e, static_cast<size_t>(a - e));
}

}  // namespace

const ShapedText& ShapeUtf8Run(RealisedFont& font, const ShapeContext& x, int start, int count,
                               bool rtl) {
    static thread_local ShapedText out;
    out.Clear();
    if (!x.text || count <= 0 || start < x.joinBegin || count > x.joinEnd - start ||
        x.joinBegin < 0 || x.joinEnd > x.length)
        return out;
    const int end = start + count;
    // The window shaped: the run, widened to the words its edges fall in.
    const int w0 = WordAround(x, start).first;
    const int w1 = WordAround(x, end).second;
    const std::string_view before = ContextBefore(x, w0), after = ContextAfter(x, w1);
    if (w0 == start && w1 == end && before.empty() && after.empty() && x.direction == 0)
        return ShapeUtf8(font, x.text + start, count, rtl);

    ShapeCache& c = CacheFor(font);
    static thread_local std::string key;
    key.clear();
    key.push_back(rtl ? 'R' : 'L');
    key.push_back(static_cast<char>('0' + x.direction));
    key.push_back(static_cast<char>(before.size()));
    key.push_back(static_cast<char>(after.size()));
    key.append(before);
    key.append(after);
    key.append(x.text + w0, static_cast<size_t>(w1 - w0));
    // The run's part (the clusters that begin in it, counted from its start) is what is kept.
    const int s0 = start - w0, s1 = end - w0;
    key.append(reinterpret_cast<const char*>(&s0), sizeof s0);
    key.append(reinterpret_cast<const char*>(&s1), sizeof s1);
    const bool memo = !TextMemosOff();
    if (auto it = memo ? c.textsInContext.find(key) : c.textsInContext.end();
        it != c.textsInContext.end())
        return it->second;
    static thread_local ShapedText whole;
    Shape(c, x.text + w0, w1 - w0, rtl, whole, Around{before, after}, x.direction);
    for (ShapedGlyph g : whole.glyphs) {
        if (g.cluster < s0 || g.cluster >= s1) continue;
        g.cluster -= s0;
        out.glyphs.push_back(g);
    }
    int clusterStart = 0;
    for (size_t i = 0; i < whole.clusterEnd.size(); ++i) {
        const int e = whole.clusterEnd[i];
        if (clusterStart >= s0 && clusterStart < s1) {
            out.clusterEnd.push_back(e - s0);
            out.clusterAdvance.push_back(whole.clusterAdvance[i]);
            out.clusterSpace.push_back(whole.clusterSpace[i]);
        }
        clusterStart = e;
    }
    if (count > kMaxCachedTextLength || !memo) return out;
    const std::size_t bytes =
        key.size() + out.glyphs.size() * sizeof(ShapedGlyph) + out.clusterEnd.size() * 9 + 96;
    if (c.textBytes + bytes > kMaxCachedTextBytes) {
        c.texts.clear();
        c.textsRtl.clear();
        c.textsInContext.clear();
        c.textBytes = 0;
    }
    c.textBytes += bytes;
    return c.textsInContext.emplace(key, out).first->second;
}

namespace {

void Shape(ShapeCache& c, const char* s, int n, bool rtl, ShapedText& out,
           const Around& around, int forced) {
    out.Clear();
    static thread_local std::vector<Char> chars;
    chars.clear();
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    bool bidi = rtl;
    char32_t highest = 0;
    for (int i = 0; i < n;) {
        size_t used = 1;
        const char32_t cp = DecodeUtf8(s + i, static_cast<size_t>(n - i), &used);
        chars.push_back(Char{cp, i, 0, HB_SCRIPT_COMMON, 0, true});
        bidi = bidi || MayBeRtl(cp);
        highest = std::max(highest, cp);
        i += static_cast<int>(used);
    }
    const size_t nChars = chars.size();
    MarkGraphemes(s, n, chars, highest < 0x300);

    // Faces: a grapheme cluster is drawn in the face of its first character (marks, joiners,
    // selectors, modifiers, the second of a flag's pair); an emoji (or a base followed by the
    // emoji selector) looks for a colour face first.
    for (size_t i = 0; i < nChars; ++i) {
        Char& ch = chars[i];
        if (i > 0 && !ch.start) {
            ch.face = chars[i - 1].face;
            continue;
        }
        const bool colour =
            EmojiPresentation(ch.cp) || (i + 1 < nChars && chars[i + 1].cp == 0xFE0F);
        ch.face = FaceFor(c, ch.cp, colour);
    }

    // Scripts: common and inherited characters take the script around them.
    hb_script_t last = HB_SCRIPT_INVALID;
    for (Char& ch : chars) {
        const hb_script_t sc = ScriptOf(ufuncs, ch.cp);
        if (sc != HB_SCRIPT_COMMON && sc != HB_SCRIPT_INHERITED && sc != HB_SCRIPT_UNKNOWN)
            last = sc;
        ch.script = sc == HB_SCRIPT_COMMON || sc == HB_SCRIPT_INHERITED || sc == HB_SCRIPT_UNKNOWN
                        ? last
                        : sc;
    }
    hb_script_t next = HB_SCRIPT_LATIN;
    for (size_t i = nChars; i-- > 0;) {
        if (chars[i].script == HB_SCRIPT_INVALID)
            chars[i].script = next;
        else if (i == 0 || chars[i - 1].script == HB_SCRIPT_INVALID)
            next = chars[i].script;
    }

    // Levels: the run's direction comes from its first strong character, unless it is read
    // right to left; a run whose levels its caller resolved is one level.
    if (forced != 0) {
        bidi = forced == 2;
        for (Char& ch : chars) ch.level = forced == 2 ? 1 : 0;
    } else if (bidi) {
        static thread_local std::vector<FriBidiChar> text;
        static thread_local std::vector<FriBidiCharType> types;
        static thread_local std::vector<FriBidiBracketType> brackets;
        static thread_local std::vector<FriBidiLevel> levels;
        text.resize(nChars);
        types.resize(nChars);
        brackets.resize(nChars);
        levels.resize(nChars);
        for (size_t i = 0; i < nChars; ++i) text[i] = chars[i].cp;
        fribidi_get_bidi_types(text.data(), static_cast<FriBidiStrIndex>(nChars), types.data());
        fribidi_get_bracket_types(text.data(), static_cast<FriBidiStrIndex>(nChars), types.data(),
                                  brackets.data());
        FriBidiParType dir = rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(),
                                                static_cast<FriBidiStrIndex>(nChars), &dir,
                                                levels.data()) != 0)
            for (size_t i = 0; i < nChars; ++i) chars[i].level = levels[i];
    }

    // Pieces: a change of face, script or level, or the start of a word after spaces.
    static thread_local std::vector<Piece> pieces;
    pieces.clear();
    for (size_t i = 0; i < nChars; ++i) {
        const Char& ch = chars[i];
        // Never inside a grapheme cluster (its characters share a face and take its script).
        const bool split =
            i == 0 ||
            (ch.start && (ch.face != chars[i - 1].face || ch.script != chars[i - 1].script ||
                          ch.level != chars[i - 1].level ||
                          (chars[i - 1].cp == ' ' && ch.cp != ' ') || CombiningClass(ch.cp) != 0));
        if (split)
            pieces.push_back(Piece{static_cast<int>(i), static_cast<int>(i) + 1, ch.level});
        else
            pieces.back().last = static_cast<int>(i) + 1;
    }

    static thread_local std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(
        hb_buffer_create(), hb_buffer_destroy);
    hb_buffer_t* buf = buffer.get();
    // Shape each piece once, in logical order, remembering where its glyphs went.
    static thread_local std::vector<ShapedGlyph> logical;
    static thread_local std::vector<int> starts;
    logical.clear();
    logical.reserve(static_cast<size_t>(n) + 8);
    starts.clear();
    for (const Piece& p : pieces) {
        starts.push_back(static_cast<int>(logical.size()));
        ShapePiece(c, s, chars, p, n, buf, logical, around);
    }
    starts.push_back(static_cast<int>(logical.size()));

    // Clusters in logical order: per piece, HarfBuzz's clusters ascending by byte, joined so
    // that each is whole grapheme clusters; every glyph's cluster is then the start of its own.
    static thread_local std::vector<std::uint8_t> graphemeStart;
    graphemeStart.assign(static_cast<size_t>(n) + 1, 0);
    for (const Char& ch : chars)
        if (ch.start) graphemeStart[static_cast<size_t>(ch.byte)] = 1;
    graphemeStart[static_cast<size_t>(n)] = 1;
    static thread_local std::vector<int> clusterOf;  // by byte: the start of its cluster
    clusterOf.assign(static_cast<size_t>(n), 0);
    out.clusterEnd.reserve(nChars);
    static thread_local std::vector<std::pair<int, std::int32_t>> pieceClusters;
    for (size_t k = 0; k < pieces.size(); ++k) {
        pieceClusters.clear();
        for (int g = starts[k]; g < starts[k + 1]; ++g)
            pieceClusters.emplace_back(logical[static_cast<size_t>(g)].cluster,
                                       logical[static_cast<size_t>(g)].advance);
        std::sort(pieceClusters.begin(), pieceClusters.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        const int pieceEnd = pieces[k].last < static_cast<int>(nChars)
                                 ? chars[static_cast<size_t>(pieces[k].last)].byte
                                 : n;
        // Characters a face shapes to no glyph (a control in a colour face) are a cluster of
        // no width of their own, not a part of the next piece's first cluster.
        const int pieceStart = chars[static_cast<size_t>(pieces[k].first)].byte;
        const int firstGlyph = pieceClusters.empty() ? pieceEnd : pieceClusters.front().first;
        if (firstGlyph > pieceStart) {
            out.clusterEnd.push_back(firstGlyph);
            out.clusterAdvance.push_back(0);
            out.clusterSpace.push_back(s[pieceStart] == ' ' ? 1 : 0);
        }
        for (size_t j = 0; j < pieceClusters.size();) {
            const int start = pieceClusters[j].first;
            std::int32_t adv = 0;
            int end = pieceEnd;
            while (j < pieceClusters.size()) {
                const int at = pieceClusters[j].first;
                if (at != start && graphemeStart[static_cast<size_t>(at)]) {
                    end = at;
                    break;
                }
                adv += pieceClusters[j++].second;
            }
            for (int b = start; b < end; ++b) clusterOf[static_cast<size_t>(b)] = start;
            out.clusterEnd.push_back(end);
            out.clusterAdvance.push_back(adv);
            out.clusterSpace.push_back(s[start] == ' ' ? 1 : 0);
        }
    }
    for (ShapedGlyph& g : logical) g.cluster = clusterOf[static_cast<size_t>(g.cluster)];

    // Visual order: reverse runs of pieces at each level from the highest down to the lowest
    // odd one (the pieces of one level are already shaped in their own direction).
    static thread_local std::vector<int> order;
    order.resize(pieces.size());
    for (size_t k = 0; k < pieces.size(); ++k) order[k] = static_cast<int>(k);
    if (bidi) {
        int hi = 0, lo = 255;
        for (const Piece& p : pieces) {
            hi = std::max(hi, p.level);
            if (p.level & 1) lo = std::min(lo, p.level);
        }
        for (int level = hi; level >= lo && level > 0; --level) {
            for (size_t k = 0; k < order.size();) {
                if (pieces[static_cast<size_t>(order[k])].level < level) {
                    ++k;
                    continue;
                }
                size_t e = k;
                while (e < order.size() && pieces[static_cast<size_t>(order[e])].level >= level)
                    ++e;
                std::reverse(order.begin() + static_cast<std::ptrdiff_t>(k),
                             order.begin() + static_cast<std::ptrdiff_t>(e));
                k = e;
            }
        }
    }
    out.glyphs.reserve(logical.size());
    for (int k : order)
        out.glyphs.insert(out.glyphs.end(), logical.begin() + starts[static_cast<size_t>(k)],
                          logical.begin() + starts[static_cast<size_t>(k) + 1]);
}

}  // namespace

std::mutex& ShapeMutex() {
    return Mutex();
}

void FaceExtents(const ShapedText& t, int* pAscent, int* pDescent) {
    const ShapeFace* last = nullptr;
    for (const ShapedGlyph& g : t.glyphs) {
        if (!g.face || g.face == last || !g.face->owned) continue;
        last = g.face;
        *pAscent = std::max(*pAscent, g.face->ascent);
        *pDescent = std::max(*pDescent, g.face->descent);
    }
}

const GlyphBitmap& RenderShapedGlyph(ShapeFace& f, std::uint32_t glyph, bool* kept) {
    if (kept) *kept = true;
    if (auto it = f.bitmaps.find(glyph); it != f.bitmaps.end()) return it->second;
    GlyphBitmap out;
    if (f.face && Ft(FT_Load_Glyph, f.face, glyph, f.loadFlags) == 0) {
        Embolden(f);
        FT_GlyphSlot slot = f.face->glyph;
        if (slot->format == FT_GLYPH_FORMAT_BITMAP ||
            Ft(FT_Render_Glyph, slot, CoverageRenderMode(f.loadFlags)) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            if (bm.pixel_mode == FT_PIXEL_MODE_BGRA && bm.width > 0 && bm.rows > 0 && bm.buffer) {
                // Colour: box-filtered down to the font's size, premultiplied BGRA.
                const double sc = f.scale;
                const int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
                out.width = std::max(1, static_cast<int>(sw * sc + 0.5));
                out.height = std::max(1, static_cast<int>(sh * sc + 0.5));
                out.left = static_cast<int>(slot->bitmap_left * sc);
                out.top = static_cast<int>(slot->bitmap_top * sc + 0.5);
                out.bgra.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
                for (int y = 0; y < out.height; ++y) {
                    const int y0 = y * sh / out.height,
                              y1 = std::max(y0 + 1, (y + 1) * sh / out.height);
                    for (int x = 0; x < out.width; ++x) {
                        const int x0 = x * sw / out.width,
                                  x1 = std::max(x0 + 1, (x + 1) * sw / out.width);
                        unsigned sum[4] = {0, 0, 0, 0};
                        for (int yy = y0; yy < y1; ++yy) {
                            const unsigned char* row =
                                bm.buffer + static_cast<std::ptrdiff_t>(yy) * bm.pitch;
                            for (int xx = x0; xx < x1; ++xx)
                                for (int k = 0; k < 4; ++k) sum[k] += row[xx * 4 + k];
                        }
                        const unsigned cnt = static_cast<unsigned>((y1 - y0) * (x1 - x0));
                        std::uint8_t* d =
                            out.bgra.data() + (static_cast<size_t>(y) * out.width + x) * 4;
                        for (int k = 0; k < 4; ++k) d[k] = static_cast<std::uint8_t>(sum[k] / cnt);
                    }
                }
            } else if (CoverageFromSlot(slot, out) && f.settings.Subpixel() &&
                       Ft(FT_Load_Glyph, f.face, glyph, f.loadFlags) == 0) {
                Embolden(f);
                RenderSubpixel(f.face->glyph, f.settings, out);
            }
        }
    }
    const std::size_t bytes = GlyphBytes(out);
    if (f.bitmapBytes + bytes > kMaxFaceBitmapBytes) {
        if (kept) *kept = false;
        f.scratch = std::move(out);
        return f.scratch;
    }
    f.bitmapBytes += bytes;
    return f.bitmaps.emplace(glyph, std::move(out)).first->second;
}

}  // namespace ombrex::gdi
