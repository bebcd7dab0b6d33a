// SPDX-License-Identifier: MIT
// The entity and tag tables, text preparation and tag lookup.
#include <algorithm>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/vocabulary.h>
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
    SetTag("b", kTagBold, "bold");
    SetTag("i", kTagItalic, "italic");
    SetTag("em", kTagItalic, "italic");
    SetTag("u", kTagUnderline, "underline");
    SetTag("s", kTagStrikeOut, "strikeout");
    SetTag("strike", kTagStrikeOut, "strikeout");
    SetTag("font", kTagFont, "font");
    SetTag("hr", kTagRule, "");
    SetTag("br", kTagBreak, "");
    SetTag("t", kTagTab, "");
    SetTag("left", kTagLeft, "left");
    SetTag("center", kTagCenter, "center");
    SetTag("right", kTagRight, "right");
    SetTag("justify", kTagJustify, "justify");
    SetTag("baseline", kTagBaseline, "baseline");
    SetTag("top", kTagTop, "top");
    SetTag("vcenter", kTagVCenter, "vcenter");
    SetTag("middle", kTagVCenter, "vcenter");
    SetTag("bottom", kTagBottom, "bottom");
    SetTag("bmp", kTagBitmap, "");
    SetTag("icon", kTagIcon, "");
    SetTag("ilst", kTagImageList, "");
    SetTag("string", kTagString, "");
    for (const char* szSelectorTag :
         {"body", "h1", "h2", "h3", "h4", "h5", "h6", "code", "pre", "big", "small", "sub", "sup"})
        SetTag(szSelectorTag, kTagSelector, szSelectorTag);
    SetTag("span", kTagSpan, "span");
    SetTag("a", kTagLink, "link");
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
    if (!pTag) return kTagNone;
    sStyle = pTag->sStyle;
    return pTag->nId;
}

}  // namespace ombrex::win32
