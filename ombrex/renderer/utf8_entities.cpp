// SPDX-License-Identifier: MIT
// Text preparation in UTF-8 mode: one left-to-right pass over the text that replaces numeric
// character references, the entities of the renderer's table that a caller set, and the named
// entities of HTML; tabs as in the default mode, and every mandatory line break of Unicode
// (newlines, a lone CR, VT, FF, NEL, U+2028, U+2029) a line break as a newline is.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

struct NamedEntity {
    const char* szName;
    const char* szText;
};

constexpr NamedEntity kHtmlEntities[] = {
#include <ombrex/renderer/html_entities.inc>
};

// The table's own entries hold code page 1252 bytes; in UTF-8 mode the HTML list gives those
// names their characters, and only entries a caller changed are taken from the table.
constexpr NamedEntity kDefaultTable[] = {
    {"&amp;", "&"},      {"&bull;", "\x95"},   {"&copy;", "\xA9"}, {"&euro;", "\x80"},
    {"&gt;", ">"},       {"&iquest;", "\xBF"}, {"&lt;", "<<"},     {"&nbsp;", " "},
    {"&para;", "\xB6"},  {"&pound;", "\xA3"},  {"&quot;", "\""},   {"&reg;", "\xAE"},
    {"&trade;", "\x99"},
};

// Longest name in the HTML list, and the most digits a numeric reference is read with.
constexpr size_t kMaxEntityName = 32;
constexpr size_t kMaxReferenceDigits = 16;
constexpr char32_t kReplacement = 0xFFFD;

const char* HtmlEntity(const std::string& sName) {
    const auto* pEnd = std::end(kHtmlEntities);
    const auto* p = std::lower_bound(std::begin(kHtmlEntities), pEnd, sName,
                                     [](const NamedEntity& e, const std::string& s) {
                                         return std::strcmp(e.szName, s.c_str()) < 0;
                                     });
    return p != pEnd && sName == p->szName ? p->szText : nullptr;
}

bool IsDefaultEntry(const std::string& sEntity, const std::string& sReplacement) {
    for (const NamedEntity& e : kDefaultTable)
        if (sEntity == e.szName) return sReplacement == e.szText;
    return false;
}

// The length of the mandatory line break (Unicode's BK, CR, LF and NL classes) at s[i], 0 when
// none is there: LF, VT, FF, NEL, LINE and PARAGRAPH SEPARATOR, a CR with the LF after it (one
// break), a CR alone.
size_t MandatoryBreakAt(std::string_view s, size_t i) {
    switch (s[i]) {
        case '\n':
        case '\v':
        case '\f':
            return 1;
        case '\r':
            return i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
        case '\xC2':
            return s.substr(i, 2) == "\xC2\x85" ? 2 : 0;
        case '\xE2':
            return s.substr(i, 3) == "\xE2\x80\xA8" || s.substr(i, 3) == "\xE2\x80\xA9" ? 3 : 0;
        default:
            return 0;
    }
}

// Appends one character of the text: tabs become tabs (or go, when not converted), as for the
// text itself.
void AppendChar(std::string& sOut, char c, bool bConvertNewlines) {
    if (c == '\t') {
        if (bConvertNewlines) sOut += "<t>";
    } else {
        sOut += c;
    }
}

// A mandatory break ends the line as "<br>" does (or goes, when newlines are not converted).
void AppendBreak(std::string& sOut, bool bConvertNewlines) {
    if (bConvertNewlines) sOut += "<br>";
}

// Appends text produced by a reference; "<" becomes the scanner's escape "<<".
void AppendReferenced(std::string& sOut, const std::string& sText, bool bConvertNewlines) {
    for (size_t i = 0; i < sText.size();) {
        if (const size_t n = MandatoryBreakAt(sText, i)) {
            AppendBreak(sOut, bConvertNewlines);
            i += n;
            continue;
        }
        const char c = sText[i++];
        AppendChar(sOut, c, bConvertNewlines);
        if (c == '<') sOut += '<';
    }
}

bool IsAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A numeric reference at s[i] ("&#"), or false. Out-of-range values, surrogates and NUL give
// U+FFFD; *pnEnd is one past its ';'.
bool ReadNumericReference(const std::string& s, size_t i, char32_t* pc, size_t* pnEnd) {
    size_t k = i + 2;
    const bool bHex = k < s.size() && (s[k] == 'x' || s[k] == 'X');
    if (bHex) ++k;
    const size_t nDigitsStart = k;
    unsigned long long v = 0;
    bool bOverflow = false;
    for (; k < s.size(); ++k) {
        const char c = s[k];
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (bHex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (bHex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0) break;
        if (k - nDigitsStart >= kMaxReferenceDigits) bOverflow = true;
        if (!bOverflow) v = v * (bHex ? 16 : 10) + static_cast<unsigned>(d);
    }
    if (k == nDigitsStart || k >= s.size() || s[k] != ';') return false;
    if (bOverflow || v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        *pc = kReplacement;
    else
        *pc = static_cast<char32_t>(v);
    *pnEnd = k + 1;
    return true;
}

}  // namespace

std::string CMarkupRenderer::PrepareTextUtf8() const {
    const std::string& s = sText;
    std::string sOut;
    sOut.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (const size_t n = MandatoryBreakAt(s, i)) {
            AppendBreak(sOut, bConvertNewlines);
            i += n;
            continue;
        }
        if (c != '&') {
            AppendChar(sOut, c, bConvertNewlines);
            ++i;
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '#') {
            char32_t cp = 0;
            size_t nEnd = 0;
            if (ReadNumericReference(s, i, &cp, &nEnd)) {
                std::string sChar;
                ombrex::AppendUtf8(sChar, cp);
                AppendReferenced(sOut, sChar, bConvertNewlines);
                i = nEnd;
                // A CR and the LF after it are one break, written as references or not.
                char32_t cNext = 0;
                size_t nNextEnd = 0;
                if (cp == '\r' && i < s.size() && s[i] == '\n')
                    ++i;
                else if (cp == '\r' && i + 1 < s.size() && s[i] == '&' && s[i + 1] == '#' &&
                         ReadNumericReference(s, i, &cNext, &nNextEnd) && cNext == '\n')
                    i = nNextEnd;
                continue;
            }
        }
        size_t k = i + 1;
        while (k < s.size() && k - i <= kMaxEntityName && IsAlnum(s[k])) ++k;
        if (k > i + 1 && k < s.size() && s[k] == ';') {
            const std::string sEntity = s.substr(i, k + 1 - i);
            const auto it = mapEntities.find(sEntity);
            if (it != mapEntities.end() && !IsDefaultEntry(it->first, it->second)) {
                sOut += it->second;  // set by the caller, in UTF-8 like the markup
                i = k + 1;
                continue;
            }
            if (const char* szText = HtmlEntity(sEntity.substr(1, sEntity.size() - 2))) {
                AppendReferenced(sOut, szText, bConvertNewlines);
                i = k + 1;
                continue;
            }
        }
        sOut += '&';
        ++i;
    }
    return ombrex::SanitiseUtf8(sOut);
}

}  // namespace ombrex::win32
