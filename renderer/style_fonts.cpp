#include "renderer/style_fonts.h"

#include <string_view>

size_t CStyleFonts::KeyHash::operator()(const Key& k) const {
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(&k.lf), sizeof k.lf));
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
    } else {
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
