// SPDX-License-Identifier: MIT
#include <ombrex/renderer/style_fonts.h>
#include <ombrex/win32.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace ombrex::win32 {

// FNV-1a over the numbers and the face name up to its terminator (the rest is zero).
size_t CStyleFonts::KeyHash::operator()(const Key& k) const {
    const auto* p = reinterpret_cast<const unsigned char*>(&k.lf);
    const size_t nNumbers = offsetof(LOGFONT, lfFaceName);
    std::uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < nNumbers; ++i) h = (h ^ p[i]) * 1099511628211ull;
    for (const char* c = k.lf.lfFaceName; c < k.lf.lfFaceName + LF_FACESIZE && *c; ++c)
        h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    return static_cast<size_t>(h ^ (k.bUtf8Face ? 1u : 0u));
}

HFONT CStyleFonts::Create(const LOGFONT& lf, bool bUtf8Face) {
    if (!bUtf8Face) return CreateFontIndirect(&lf);
    LOGFONTW w{};
    w.lfHeight = lf.lfHeight;
    w.lfWidth = lf.lfWidth;
    w.lfEscapement = lf.lfEscapement;
    w.lfOrientation = lf.lfOrientation;
    w.lfWeight = lf.lfWeight;
    w.lfItalic = lf.lfItalic;
    w.lfUnderline = lf.lfUnderline;
    w.lfStrikeOut = lf.lfStrikeOut;
    w.lfCharSet = lf.lfCharSet;
    w.lfOutPrecision = lf.lfOutPrecision;
    w.lfClipPrecision = lf.lfClipPrecision;
    w.lfQuality = lf.lfQuality;
    w.lfPitchAndFamily = lf.lfPitchAndFamily;
    const size_t nFace = strnlen(lf.lfFaceName, LF_FACESIZE);
    size_t nChars = 0;
    for (size_t i = 0; i < nFace && nChars < LF_FACESIZE - 1;) {
        size_t n = 1;
        w.lfFaceName[nChars++] =
            static_cast<wchar_t>(ombrex::DecodeUtf8(lf.lfFaceName + i, nFace - i, &n));
        i += n;
    }
    return CreateFontIndirectW(&w);
}

BOOL CStyleFonts::Select(HDC hDC, const LOGFONT& lf, TEXTMETRIC* pMetrics, bool bUtf8Face) {
    // The bytes after the face name's terminator take no part in the font.
    Key key{lf, bUtf8Face};
    const size_t nFace = strnlen(lf.lfFaceName, LF_FACESIZE);
    std::memset(key.lf.lfFaceName + nFace, 0, LF_FACESIZE - nFace);
    Map::value_type* pFound = nullptr;
    for (size_t i = 0; i < aRecent.size() && aRecent[i]; ++i) {
        if (aRecent[i]->first == key) {
            pFound = aRecent[i];
            std::rotate(aRecent.begin(), aRecent.begin() + i, aRecent.begin() + i + 1);
            break;
        }
    }
    if (pFound) {
        Use(hDC, pFound, pMetrics);
        return TRUE;
    }
    auto it = mapFonts.find(key);
    if (it == mapFonts.end()) {
        HFONT hFont = Create(lf, bUtf8Face);
        if (!hFont) return FALSE;
        if (mapFonts.size() >= kMaxFonts) EvictOldest();
        lstAge.push_front(key);
        it = mapFonts.emplace(key, Entry{hFont, TEXTMETRIC{}, lstAge.begin()}).first;
        SelectObject(hDC, hFont);
        GetTextMetrics(hDC, &it->second.tm);
        hSelected = hFont;
    }
    std::rotate(aRecent.begin(), aRecent.end() - 1, aRecent.end());
    aRecent[0] = &*it;
    Use(hDC, &*it, pMetrics);
    return TRUE;
}

void CStyleFonts::EvictOldest() {
    for (auto age = lstAge.rbegin(); age != lstAge.rend(); ++age) {
        auto it = mapFonts.find(*age);
        if (it == mapFonts.end() || it->second.hFont == hSelected) continue;
        Map::value_type* pGone = &*it;
        for (auto& p : aRecent)
            if (p == pGone) p = nullptr;
        // The most recent entries stay in front, with the gap at the end.
        std::stable_partition(aRecent.begin(), aRecent.end(), [](auto* p) { return p != nullptr; });
        for (RecentStyle& recent : aRecentStyles)
            if (recent.pFont == pGone) recent = RecentStyle{};
        if (pLastSelected == pGone) pLastSelected = nullptr;
        DeleteObject(it->second.hFont);
        lstAge.erase(it->second.itAge);
        mapFonts.erase(it);
        return;
    }
}

void CStyleFonts::Use(HDC hDC, Map::value_type* pEntry, TEXTMETRIC* pMetrics) {
    if (pEntry->second.hFont != hSelected || GetCurrentObject(hDC, OBJ_FONT) != hSelected)
        SelectObject(hDC, pEntry->second.hFont);
    lstAge.splice(lstAge.begin(), lstAge, pEntry->second.itAge);
    hSelected = pEntry->second.hFont;
    pLastSelected = pEntry;
    *pMetrics = pEntry->second.tm;
}

BOOL CStyleFonts::SelectRecentStyle(HDC hDC, const StyleKey& key, TEXTMETRIC* pMetrics) {
    for (const RecentStyle& recent : aRecentStyles) {
        if (!recent.pFont || !(recent.key == key)) continue;
        Use(hDC, recent.pFont, pMetrics);
        return TRUE;
    }
    return FALSE;
}

void CStyleFonts::NoteStyle(const StyleKey& key) {
    if (!pLastSelected) return;
    aRecentStyles[nNextRecentStyle] = RecentStyle{key, pLastSelected};
    nNextRecentStyle = (nNextRecentStyle + 1) % aRecentStyles.size();
}

void CStyleFonts::ForgetStyles() {
    aRecentStyles.fill(RecentStyle{});
    nNextRecentStyle = 0;
}

void CStyleFonts::BeginPass(HDC hDC) {
    // Fonts are realised at the screen's resolution, sizes read at the DC's: either changing
    // makes new fonts.
    const long long nNow =
        (static_cast<long long>(GetDeviceCaps(hDC, LOGPIXELSY)) << 32) | ombrex::GetScreenDpi();
    if (nNow != nDpi) Clear();
    nDpi = nNow;
    hSelected = nullptr;  // a new pass may be on another DC
    pLastSelected = nullptr;
}

void CStyleFonts::Clear() {
    for (auto& [key, entry] : mapFonts) DeleteObject(entry.hFont);
    mapFonts.clear();
    lstAge.clear();
    aRecent.fill(nullptr);
    ForgetStyles();
    pLastSelected = nullptr;
    hSelected = nullptr;
}

}  // namespace ombrex::win32
