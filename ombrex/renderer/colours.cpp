// SPDX-License-Identifier: MIT
// Colour text to colour values for a renderer: its colour table (the vocabulary's colour names
// and the ones set on it) and the disabled state, which the table lookup carries.
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

void CMarkupRenderer::FillColorTable() {
    // System colours are taken once, now: a renderer keeps the values of its construction.
    ForEachColourName([this](const char* szName, COLORREF cr) { SetNamedColor(szName, cr); });
}

void CMarkupRenderer::SetNamedColor(const std::string& sName, COLORREF crColor) {
    mapColors[sName] = crColor;
    ++nColorTableVersion;
}

COLORREF CMarkupRenderer::GetNamedColor(const std::string& sName, COLORREF crDefault) const {
    if (!bEnabled) return crDisabled;
    return LookupNamedColor(sName, crDefault);
}

COLORREF CMarkupRenderer::LookupNamedColor(const std::string& sName, COLORREF crDefault) const {
    const COLORREF* pColor = mapColors.Find(sName);
    return pColor ? *pColor : crDefault;
}

// Colour text as "#rrggbb", a number, or a name looked up by the given member.
COLORREF CMarkupRenderer::ReadColorText(const std::string& sValue, COLORREF crDefault,
                                        NameLookup lookup) const {
    if (sValue.empty()) return crDefault;
    const char c = sValue[0];
    if (c == '#' || (c >= '0' && c <= '9')) {
        COLORREF cr = 0;
        return ReadColourNumber(sValue, &cr) ? cr : crDefault;
    }
    return (this->*lookup)(sValue, crDefault);
}

COLORREF CMarkupRenderer::StringToColor(const std::string& sValue, COLORREF crDefault) const {
    return ReadColorText(sValue, crDefault, &CMarkupRenderer::GetNamedColor);
}

COLORREF CMarkupRenderer::StringToImageColor(const std::string& sValue, COLORREF crDefault) const {
    return ReadColorText(sValue, crDefault, &CMarkupRenderer::LookupNamedColor);
}

}  // namespace ombrex::win32
