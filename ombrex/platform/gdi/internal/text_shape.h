// SPDX-License-Identifier: MIT
// Shaping Unicode text: characters decoded from UTF-8, given a face each (the font's own, or the
// first face in fontconfig's order for the font that has the character), split into runs of one
// face, script and direction, shaped by HarfBuzz and put in visual order. Used by the UTF-8 text
// functions (text_utf8.cpp); the code-page byte path never comes here.
#pragma once

#include <ombrex/platform/gdi/internal/font_face.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ombrex::gdi {

struct ShapeFace;

struct ShapedGlyph {
    ShapeFace* face = nullptr;
    std::uint32_t glyph = 0;
    std::int32_t advance = 0;  // 26.6 pixels
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;  // 26.6 pixels, up
    int cluster = 0;           // byte offset of the cluster's first character
    bool space = false;        // a U+0020 cluster: justification widens it
};

struct ShapedText {
    std::vector<ShapedGlyph> glyphs;  // visual order, left to right
    // Logical order: cluster i ends at byte clusterEnd[i] and advances clusterAdvance[i] (26.6);
    // clusterSpace[i] is set for a U+0020 cluster.
    std::vector<int> clusterEnd;
    std::vector<std::int32_t> clusterAdvance;
    std::vector<std::uint8_t> clusterSpace;
    void Clear() {
        glyphs.clear();
        clusterEnd.clear();
        clusterAdvance.clear();
        clusterSpace.clear();
    }
};

// Held around shaping and glyph rendering: the shaping caches are shared by every thread.
std::mutex& ShapeMutex();

// Shapes n bytes of UTF-8 in the realised font (ill-formed bytes shape as U+FFFD). Clusters are
// HarfBuzz's joined into whole grapheme clusters (ICU's, Unicode's rules), a cluster cut after
// 30 non-starters in a row (the stream-safe rule of UAX #15) so that cost stays linear. Texts
// shaped recently come from the font's cache; the result stays valid until the next call. With rtl
// the text's bidi paragraph is right-to-left, else it takes its first strong character's direction.
const ShapedText& ShapeUtf8(RealisedFont& f, const char* s, int n, bool rtl = false);

// A run shaped among the text around it (TEXTRUNUTF8 in gdi.h): text[joinBegin, joinEnd) is in
// the font and shaped with the run as one text (the words the run's edges fall in, at most
// kMaxJoinedWord bytes each), the rest is HarfBuzz context. The result holds the glyphs and
// clusters that begin in [start, start + count), clusters and ends counted from start; valid
// until the next call.
struct ShapeContext {
    const char* text = nullptr;
    int length = 0;
    int joinBegin = 0;
    int joinEnd = 0;
    int direction = 0;  // 0: the text's own levels; 1, 2: one level run, LTR or RTL
};
constexpr int kMaxJoinedWord = 512;
const ShapedText& ShapeUtf8Run(RealisedFont& f, const ShapeContext& ctx, int start, int count,
                               bool rtl = false);

// Raises *pAscent and *pDescent (pixels) to those of the fallback faces the text's glyphs are in.
void FaceExtents(const ShapedText& t, int* pAscent, int* pDescent);

// A rendered glyph of a shaped face: coverage, or premultiplied BGRA for colour glyphs already
// scaled to the font's size. `kept` is set false when the face's cache is full: the bitmap is
// then valid only until the face's next uncached glyph.
const GlyphBitmap& RenderShapedGlyph(ShapeFace& face, std::uint32_t glyph, bool* kept = nullptr);

// The shaping state kept by a realised font (faces, coverage and word caches).
struct ShapeCache;
void DestroyShapeCache(ShapeCache* p);

}  // namespace ombrex::gdi
