#include "renderer/style_fonts.h"

#include <cstddef>
#include <cstdint>

// FNV-1a over the numbers and the face name up to its terminator (the rest is zero).
size_t CStyleFonts::KeyHash::operator()(const Key& k) const {
    const auto* p = reinterpret_cast<const unsigned char*>(&k.lf);
    const size_t nNumbers = offsetof(LOGFONT, lfFaceName);
    std::uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < nNumbers; ++i) h = (h ^ p[i]) * 1099511628211ull;
    for (const char* c = k.lf.lfFaceName; c < k.lf.lfFaceName + LF_FACESIZE && *c; ++c)
        h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    return static_cast<size_t>(h);
}

BOOL CStyleFonts::Select(HDC hDC, const LOGFONT& lf, TEXTMETRIC* pMetrics) {
    // The bytes after the face name's terminator take no part in the font.
    Key key{lf};
    const size_t nFace = strnlen(lf.lfFaceName, LF_FACESIZE);
    std::memset(key.lf.lfFaceName + nFace, 0, LF_FACESIZE - nFace);
    auto it = mapFonts.find(key);
    if (it == mapFonts.end()) {
        HFONT hFont = CreateFontIndirect(&lf);
        if (!hFont) return FALSE;
        if (mapFonts.size() >= kMaxFonts) {
            // Keep the selected font alive; it is released with the rest at the end of the pass.
            for (auto i = mapFonts.begin(); i != mapFonts.end();) {
                if (i->second.hFont == hSelected) {
                    ++i;
                    continue;
                }
                DeleteObject(i->second.hFont);
                i = mapFonts.erase(i);
            }
        }
        it = mapFonts.emplace(key, Entry{hFont, TEXTMETRIC{}}).first;
        SelectObject(hDC, hFont);
        GetTextMetrics(hDC, &it->second.tm);
    } else if (it->second.hFont != hSelected || GetCurrentObject(hDC, OBJ_FONT) != hSelected) {
        SelectObject(hDC, it->second.hFont);
    }
    hSelected = it->second.hFont;
    *pMetrics = it->second.tm;
    return TRUE;
}

void CStyleFonts::Clear() {
    for (auto& [key, entry] : mapFonts) DeleteObject(entry.hFont);
    mapFonts.clear();
    hSelected = nullptr;
}
