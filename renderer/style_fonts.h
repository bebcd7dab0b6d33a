// The fonts of one pass, by LOGFONT: a style that comes back (the body text after every bold or
// link) selects the font made for it the first time instead of creating and realising a new
// one, and keeps the metrics measured then.
#pragma once

#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/gdi.h"

class CStyleFonts {
public:
    CStyleFonts() = default;
    ~CStyleFonts() { Clear(); }
    CStyleFonts(const CStyleFonts&) = delete;
    CStyleFonts& operator=(const CStyleFonts&) = delete;

    // Selects the font for lf into hDC (creating it on first use) and gives its metrics; FALSE
    // when no font could be made, leaving hDC as it was.
    BOOL Select(HDC hDC, const LOGFONT& lf, TEXTMETRIC* pMetrics);
    // Deletes every font; none may still be selected into a DC.
    void Clear();

private:
    // Past this many fonts in a pass (hostile markup asking for a new size on every tag) the
    // oldest are no longer kept: the font selected last is kept, the rest are deleted.
    static constexpr size_t kMaxFonts = 256;

    struct Key {
        LOGFONT lf;
        bool operator==(const Key& o) const { return std::memcmp(&lf, &o.lf, sizeof lf) == 0; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        HFONT hFont = nullptr;
        TEXTMETRIC tm{};
    };
    std::unordered_map<Key, Entry, KeyHash> mapFonts;
    HFONT hSelected = nullptr;
};
