// SPDX-License-Identifier: MIT
// Realised fonts: a LOGFONT matched through fontconfig, opened with FreeType at a pixel size,
// with its GDI-style metrics, the advances of the 256 code-page bytes and a cache of rendered
// glyph coverage. Shared by every font object that asks for the same thing.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>

namespace ombrex::gdi {

struct DcObject;

// Requested widths are clamped the same way.
constexpr int kMaxFontWidthPixels = 512;
// Realised fonts kept alive by the cache beyond those in use by font objects, the least
// recently used going first: more than a renderer keeps font objects for (256), so a document
// of a few hundred styles realises each once.
constexpr std::size_t kMaxCachedFonts = 512;
// Face names matched through fontconfig that are remembered, the least recently used going
// first.
constexpr std::size_t kMaxCachedMatches = 1024;
// Rendered coverage a realised font keeps; glyphs past this are rendered per call instead.
constexpr std::size_t kMaxGlyphCacheBytes = 4u << 20;

// Zero bytes after every row of glyph coverage.
constexpr int kCoveragePadding = 7;

// Anti-aliased coverage of one glyph, 0..255 per pixel, rows top to bottom. The box is trimmed
// to the inked pixels (coverage 0 leaves a pixel untouched, so nothing is lost), and each row
// knows its inked span, so painting never walks the empty margins.
struct GlyphBitmap {
    int left = 0;  // from the pen position to the first column
    int top = 0;   // from the baseline up to the first row
    int width = 0;
    int height = 0;
    // Rows are `stride` bytes apart: the width and kCoveragePadding zero bytes, so a blend may
    // read a few bytes past a row's inked span.
    int stride = 0;
    std::vector<std::uint8_t> coverage;
    // Per row: the first inked column and one past the last (equal for an empty row).
    struct Span {
        std::uint16_t begin = 0;
        std::uint16_t end = 0;
    };
    std::vector<Span> spans;
    // The ink cut into blocks of 8 pixels for blending a glyph that lies inside the clip: each
    // row's span from its first column, the last block running up to 7 pixels past the span's
    // end (never past the stride). Rows without ink have no block. Made with the coverage
    // (SetBlendBlocks).
    struct Block {
        std::uint16_t row;
        std::uint16_t x;
    };
    std::vector<Block> blocks;
    // Per block, its pixels' weights in four 16-bit lanes each: a, a, a for blue, green and red
    // (a = c + (c >> 7)) and 256 or 0 for alpha (so that an inked pixel's alpha becomes 0 and an
    // empty one keeps it). The pixels come in the order 0 1 4 5 2 3 6 7 of the block, the order
    // in which the vector blend unpacks them (kBlockLane).
    std::vector<std::uint16_t> weights;
    // A colour glyph (emoji) instead: premultiplied BGRA, width * height * 4, and no coverage.
    std::vector<std::uint8_t> bgra;
    // Where the settings ask for subpixel rendering, the glyph's coverage per colour channel:
    // a bitmap of its own box whose `lcd` holds blue, green, red and 0 per pixel (the surface's
    // byte order), width * height * 4. Its left and top count from the same pen position.
    std::vector<std::uint8_t> lcd;
    std::shared_ptr<const GlyphBitmap> subpixel;
};

// Weights a block holds and where pixel j of a block has its four.
constexpr int kBlockWeights = 32;
constexpr int kBlockLane[8] = {0, 4, 16, 20, 8, 12, 24, 28};

// Fills g.blocks and g.weights from g.coverage and g.spans.
void SetBlendBlocks(GlyphBitmap& g);

struct FtFace;      // FreeType state, private to the font code
struct ShapeCache;  // shaping state of the Unicode text path, private to text_shape.cpp
void DestroyShapeCache(ShapeCache* p);

struct RealisedFont {
    RealisedFont();
    ~RealisedFont();
    RealisedFont(const RealisedFont&) = delete;
    RealisedFont& operator=(const RealisedFont&) = delete;

    std::string family;  // the installed family the face name resolved to
    std::string file;    // and its font file and face index
    int faceIndex = 0;
    TEXTMETRIC tm{};
    std::array<int, 256> advance{};  // whole pixels per code-page byte
    // Lines drawn for underline and strike-out: top row relative to the baseline (positive
    // is below) and thickness, both in pixels.
    int underlineOffset = 1;
    int underlineThickness = 1;
    int strikeOffset = -3;
    int strikeThickness = 1;

    // The coverage of a byte's glyph; rendered on first use and kept. The reference stays
    // valid until the same thread's next call for an uncached glyph (see kMaxGlyphCacheBytes).
    // Realised fonts are shared by threads: a cached glyph is read without a lock (it never
    // changes once its flag is set); rendering one takes ShapeMutex (text_shape.h), which
    // guards the FreeType faces that drawing text uses.
    const GlyphBitmap& Glyph(unsigned char c) {
        return cached[c].load(std::memory_order_acquire) ? glyphs[c] : RenderGlyph(c);
    }
    // Glyph's first use of a byte.
    const GlyphBitmap& RenderGlyph(unsigned char c);

    std::unique_ptr<FtFace> ft;
    std::array<std::atomic<bool>, 256> cached{};
    std::array<GlyphBitmap, 256> glyphs;
    std::size_t cacheBytes = 0;
    // Made on first Unicode text; last member, so it goes before the face it shapes with.
    std::unique_ptr<ShapeCache, void (*)(ShapeCache*)> shaping{nullptr, DestroyShapeCache};
};

// The realised font for a LOGFONT at a resolution; the same LOGFONT (after normalising: face
// names compared without case or quotes, FW_DONTCARE as FW_NORMAL, ...) gives the same object.
// Never null: a face that cannot be found falls back to fontconfig's default sans.
std::shared_ptr<RealisedFont> RealiseFont(const LOGFONT& lf, int dpi,
                                          std::string_view faceUtf8 = {});
// The realised font selected into a DC (the system font when none or a stale one is selected).
RealisedFont& DcFont(DcObject& dc);
// The LOGFONT selected into a DC.
const LOGFONT& DcLogFont(DcObject& dc);

// Number of FreeType calls made so far, for tests that check the caches.
std::uint64_t FreeTypeCallCount();
// Number of realised fonts created so far (each one opens a face).
std::uint64_t RealisedFontCount();
// Drops every cached realised font not held by a font object (for tests).
void ClearFontCache();

}  // namespace ombrex::gdi
