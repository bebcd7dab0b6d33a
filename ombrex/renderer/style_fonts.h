// SPDX-License-Identifier: MIT
// The renderer's fonts by LOGFONT: a style that comes back (the body text after every bold or
// link, the same label painted again) selects the font made for it the first time instead of
// creating and realising a new one, and keeps the metrics measured then.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <list>
#include <unordered_map>

#include <ombrex/export.h>
#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/shared_text.h>

OMBREX_WIN32_BEGIN

class CStyleFonts {
public:
    CStyleFonts() = default;
    ~CStyleFonts() { Clear(); }
    CStyleFonts(const CStyleFonts&) = delete;
    CStyleFonts& operator=(const CStyleFonts&) = delete;

    // Selects the font for lf into hDC (creating it on first use) and gives its metrics; FALSE
    // when no font could be made, leaving hDC as it was. With bUtf8Face the face name is UTF-8
    // (the font is made from a LOGFONTW).
    BOOL Select(HDC hDC, const LOGFONT& lf, TEXTMETRIC* pMetrics, bool bUtf8Face = false);
    // What a style record puts into its LOGFONT: compared as it is, a style seen lately is
    // found without building and comparing a LOGFONT.
    struct StyleKey {
        LONG nHeight = 0;
        LONG nWeight = 0;
        BYTE nItalic = 0;
        BYTE nUnderline = 0;
        BYTE nStrikeOut = 0;
        bool bUtf8Face = false;
        CSharedText sFace;  // whole; the LOGFONT holds what fits
        bool operator==(const StyleKey& o) const {
            return nHeight == o.nHeight && nWeight == o.nWeight && nItalic == o.nItalic &&
                   nUnderline == o.nUnderline && nStrikeOut == o.nStrikeOut &&
                   bUtf8Face == o.bUtf8Face && sFace == o.sFace;
        }
    };
    // Selects the font of a style that Select was given lately (one of the last few) and
    // gives its metrics; FALSE, with nothing done, for any other style.
    BOOL SelectRecentStyle(HDC hDC, const StyleKey& key, TEXTMETRIC* pMetrics);
    // Remembers that key's font is the one the last successful Select selected.
    void NoteStyle(const StyleKey& key);
    // Starts a pass on hDC: the fonts are kept from pass to pass while the resolution stays
    // the same (their metrics depend on it).
    void BeginPass(HDC hDC);
    // Deletes every font; none may still be selected into a DC.
    void Clear();

private:
    // Past this many fonts (markup asking for a new size on every tag) the one used longest
    // ago makes room for the next, so a style change costs one font however many a document
    // uses.
    static constexpr size_t kMaxFonts = 256;

    struct Key {
        LOGFONT lf;
        bool bUtf8Face = false;
        bool operator==(const Key& o) const {
            return bUtf8Face == o.bUtf8Face && std::memcmp(&lf, &o.lf, sizeof lf) == 0;
        }
    };
    static HFONT Create(const LOGFONT& lf, bool bUtf8Face);
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        HFONT hFont = nullptr;
        TEXTMETRIC tm{};
        std::list<Key>::iterator itAge;  // in lstAge
    };
    using Map = std::unordered_map<Key, Entry, KeyHash>;
    Map mapFonts;
    // The fonts used last, most recent first: a pass mostly swaps between a handful (the body
    // and a link, bold or italic), found here with a compare instead of a hash.
    std::array<Map::value_type*, 4> aRecent{};
    // The last styles Select was given with their fonts, replaced oldest first (cleared with
    // the fonts).
    struct RecentStyle {
        StyleKey key;
        Map::value_type* pFont = nullptr;
    };
    std::array<RecentStyle, 4> aRecentStyles{};
    size_t nNextRecentStyle = 0;
    void ForgetStyles();
    // Deletes the font used longest ago (never the one selected).
    void EvictOldest();
    std::list<Key> lstAge;  // the fonts' keys, most recently selected first
    // Makes pEntry's font the DC's (unless it already is) and gives its metrics.
    void Use(HDC hDC, Map::value_type* pEntry, TEXTMETRIC* pMetrics);
    Map::value_type* pLastSelected = nullptr;  // the entry of hSelected
    HFONT hSelected = nullptr;
    long long nDpi = 0;  // the resolutions the fonts were made at (DC and screen)
};

OMBREX_WIN32_END
