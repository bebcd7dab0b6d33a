// SPDX-License-Identifier: MIT
// FreeType state of a realised font, shared by the font files only.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

#include <ombrex/platform/gdi/internal/font_face.h>
#include <ombrex/platform/gdi/internal/font_files.h>
#include <ombrex/platform/gdi/internal/text_settings.h>

namespace ombrex::gdi {

struct FtFace {
    FT_Face face = nullptr;
    std::shared_ptr<const FontFile> file;  // what face reads, released after it
    std::array<FT_UInt, 256> glyphIndex{};
    TextSettings settings;  // the desktop's rendering settings for this face and size
    FT_Int32 loadFlags = 0;
    FT_Pos embolden = 0;   // synthetic bold: extra width in 26.6 pixels
    bool oblique = false;  // synthetic oblique: shear the outline
    ~FtFace();
};

// Counts a FreeType call; every call into FreeType goes through this.
void CountFreeTypeCall();

template <class F, class... A>
auto Ft(F f, A... args) {
    CountFreeTypeCall();
    return f(args...);
}

// The one FreeType library of the process; faces are opened and closed under
// FreeTypeFaceMutex().
FT_Library FreeTypeLibrary();
std::mutex& FreeTypeFaceMutex();

// The coverage of a glyph rendered into `slot` (gray or mono), trimmed and cut into blend
// blocks; false when the slot holds another kind of bitmap.
bool CoverageFromSlot(const FT_GlyphSlotRec_* slot, GlyphBitmap& out);
// Bytes a glyph bitmap holds, for the caches' limits.
std::size_t GlyphBytes(const GlyphBitmap& g);

// Loads a glyph into the face's slot with the synthetic styles applied; false when it fails.
bool LoadStyledGlyph(FtFace& ft, FT_UInt index);

}  // namespace ombrex::gdi
