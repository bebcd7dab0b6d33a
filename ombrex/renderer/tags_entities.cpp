// SPDX-License-Identifier: MIT
// The entity and tag tables, text preparation and tag lookup.
#include <algorithm>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

void CMarkupRenderer::FillEntityTable() {
    SetEntity("&amp;", "&");
    SetEntity("&bull;", "\x95");
    SetEntity("&copy;", "\xA9");
    // The euro sign of code page 1252, in which text is drawn.
    SetEntity("&euro;", "\x80");
    SetEntity("&gt;", ">");
    SetEntity("&iquest;", "\xBF");
    SetEntity("&lt;", "<<");  // the scanner's escape for a literal "<"
    SetEntity("&nbsp;", " ");
    SetEntity("&para;", "\xB6");
    SetEntity("&pound;", "\xA3");
    SetEntity("&quot;", "\"");
    SetEntity("&reg;", "\xAE");
    SetEntity("&trade;", "\x99");
}

void CMarkupRenderer::SetEntity(const std::string& sEntity, const std::string& sReplacement) {
    mapEntities[sEntity] = sReplacement;
}

void CMarkupRenderer::FillTagTable() {
    SetTag("b", 1, "bold");
    SetTag("i", 2, "italic");
    SetTag("em", 2, "italic");
    SetTag("u", 3, "underline");
    SetTag("s", 4, "strikeout");
    SetTag("strike", 4, "strikeout");
    SetTag("font", 5, "font");
    SetTag("hr", 6, "");
    SetTag("br", 7, "");
    SetTag("t", 8, "");
    SetTag("left", 9, "left");
    SetTag("center", 10, "center");
    SetTag("right", 11, "right");
    SetTag("justify", 12, "justify");
    SetTag("baseline", 13, "baseline");
    SetTag("top", 14, "top");
    SetTag("vcenter", 15, "vcenter");
    SetTag("middle", 15, "vcenter");
    SetTag("bottom", 16, "bottom");
    SetTag("bmp", 17, "");
    SetTag("icon", 18, "");
    SetTag("ilst", 19, "");
    SetTag("string", 20, "");
    for (const char* szSelectorTag :
         {"body", "h1", "h2", "h3", "h4", "h5", "h6", "code", "pre", "big", "small", "sub", "sup"})
        SetTag(szSelectorTag, 21, szSelectorTag);
    SetTag("span", 22, "span");
    SetTag("a", 23, "link");
}

void CMarkupRenderer::SetTag(const std::string& sName, int nId, const std::string& sStyle) {
    mapTags[sName] = TagEntry{nId, sStyle};
}

namespace {

// Replaces every occurrence of sFrom, left to right, never rescanning replaced text.
void ReplaceAll(std::string& s, const std::string& sFrom, const std::string& sTo) {
    if (sFrom.empty() || s.find(sFrom) == std::string::npos) return;
    std::string sOut;
    sOut.reserve(s.size());
    size_t nPos = 0;
    for (size_t k; (k = s.find(sFrom, nPos)) != std::string::npos; nPos = k + sFrom.size()) {
        sOut.append(s, nPos, k - nPos);
        sOut += sTo;
    }
    sOut.append(s, nPos, std::string::npos);
    s.swap(sOut);
}

}  // namespace

std::string CMarkupRenderer::PrepareText() const {
    if (nTextCodePage == CP_UTF8) return PrepareTextUtf8();
    std::string s = sText;
    // Byte-wise order of the entity texts: "&amp;" first, so "&amp;lt;" decodes twice. The
    // entities that begin with one byte come together in that order; when the text does not
    // hold their first byte none of them is searched for (text without "&" costs one library
    // scan for it, not one scan per entity).
    int nMissing = -1;  // the first byte of the entities passed over
    for (const auto& [sEntity, sReplacement] : mapEntities) {
        if (sEntity.empty()) continue;
        const int c = static_cast<unsigned char>(sEntity[0]);
        if (c == nMissing) continue;
        if (s.find(sEntity[0]) == std::string::npos) {
            nMissing = c;
            continue;
        }
        ReplaceAll(s, sEntity, sReplacement);
    }

    // Text without control characters is returned as it is, without a second copy.
    const auto isControl = [](char c) { return c == '\r' || c == '\n' || c == '\t'; };
    size_t k = std::min({s.find('\r'), s.find('\n'), s.find('\t')});
    if (k == std::string::npos) return s;
    std::string sOut;
    sOut.reserve(s.size() + s.size() / 8);
    size_t nFrom = 0;
    for (; k < s.size(); ++k) {
        const char c = s[k];
        if (!isControl(c)) continue;
        sOut.append(s, nFrom, k - nFrom);
        nFrom = k + 1;
        if (bConvertNewlines) {
            if (c == '\n') sOut += "<br>";
            if (c == '\t') sOut += "<t>";
        }
    }
    sOut.append(s, nFrom, std::string::npos);
    return sOut;
}

int CMarkupRenderer::LookupTag(const std::string& sName, std::string& sStyle,
                               BOOL& bClosing) const {
    sStyle.clear();
    bClosing = !sName.empty() && sName[0] == '/';
    const TagEntry* pTag = mapTags.Find(std::string_view(sName).substr(bClosing ? 1 : 0));
    if (!pTag) return 0;
    sStyle = pTag->sStyle;
    return pTag->nId;
}

}  // namespace ombrex::win32
