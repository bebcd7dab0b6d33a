// SPDX-License-Identifier: MIT
// Positional scanning of markup: text runs and tags, tag names and properties, tag openings,
// character-set scans and declaration values. Every operation is one forward scan.
#include <algorithm>
#include <cstring>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/text_runs.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

int Length(const std::string& s) {
    return static_cast<int>(s.size());
}

// The sets are a few bytes long: a loop beats a call per byte.
bool InSet(char c, const char* szSet) {
    if (c == 0) return false;
    for (; *szSet; ++szSet) {
        if (*szSet == c) return true;
    }
    return false;
}

bool IsWordChar(char c, BOOL bSigns) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.')
        return true;
    return bSigns && (c == '+' || c == '-' || c == '*' || c == '/');
}

}  // namespace

std::string CMarkupRenderer::GetNextRun(const std::string& sText, int* pnPos, std::string& sTag) {
    return std::string(NextRunView(sText, pnPos, sTag));
}

std::string_view CMarkupRenderer::NextRunView(const std::string& sText, int* pnPos,
                                              std::string& sTag) {
    sTag.clear();
    const int n = Length(sText);
    if (*pnPos < 0) *pnPos = 0;
    if (*pnPos >= n) return std::string_view();

    const size_t lt = sText.find('<', static_cast<size_t>(*pnPos));
    const int nStart = *pnPos;
    int nEnd = lt == std::string::npos ? n : static_cast<int>(lt);
    *pnPos = nEnd;
    if (*pnPos < n) {
        if (*pnPos < n - 1 && sText[*pnPos + 1] != '<') {
            GetTagText(sText, pnPos, sTag);
        } else {
            // "<<" is a literal "<"; so is a "<" that ends the text. The run takes the first
            // "<", which is where it ends in the text.
            ++nEnd;
            *pnPos += 2;
        }
    }
    return std::string_view(sText).substr(static_cast<size_t>(nStart),
                                          static_cast<size_t>(nEnd - nStart));
}

void CMarkupRenderer::GetTagText(const std::string& sText, int* pnPos, std::string& sTag) {
    const size_t gt = sText.find('>', static_cast<size_t>(*pnPos));
    ++*pnPos;
    if (gt != std::string::npos && static_cast<int>(gt) > *pnPos) {
        sTag.assign(sText, static_cast<size_t>(*pnPos), gt - *pnPos);
        *pnPos = static_cast<int>(gt) + 1;
        return;
    }
    // No ">" (or "<>"): an empty tag; what follows the "<" is read as text.
    sTag.clear();
}

std::string CMarkupRenderer::SplitTagName(std::string& sTag) {
    int k = 0;
    if (!FindAnyOf(sTag, &k, " =")) return std::string();
    size_t nStart = static_cast<size_t>(k);
    while (nStart < sTag.size() && ombrex::markup::IsBlank(sTag[nStart])) ++nStart;
    std::string sProps = sTag.substr(nStart);
    sTag.resize(static_cast<size_t>(k));
    return sProps;
}

std::string CMarkupRenderer::GetNextProperty(const std::string& sProps, int* pnPos,
                                             std::string& sName) {
    // One forward scan: the name from the next word start to a blank or "=", then after "="
    // (blanks and further "=" skipped) the value, quoted or up to the next blank. The position
    // is left past the value's terminator (one past the end when none closes it).
    sName.clear();
    const char* s = sProps.data();
    const int n = Length(sProps);
    int p = std::max(*pnPos, 0);
    while (p < n && !IsWordChar(s[p], FALSE)) ++p;
    if (p >= n) {
        *pnPos = n;
        return std::string();
    }
    const int nNameStart = p;
    while (p < n && s[p] != ' ' && s[p] != '=') ++p;
    sName.assign(s + nNameStart, static_cast<size_t>(p - nNameStart));
    while (p < n && s[p] == ' ') ++p;
    std::string sValue;
    if (p < n && s[p] == '=') {
        while (p < n && (s[p] == ' ' || s[p] == '=')) ++p;
        char chTerm = ' ';
        if (p < n && (s[p] == '"' || s[p] == '\'')) chTerm = s[p++];
        const int nValueStart = p;
        const void* q = p < n ? std::memchr(s + p, chTerm, static_cast<size_t>(n - p)) : nullptr;
        p = q ? static_cast<int>(static_cast<const char*>(q) - s) : n;
        sValue.assign(s + nValueStart, static_cast<size_t>(p - nValueStart));
        ++p;
    }
    *pnPos = p;
    return sValue;
}

BOOL CMarkupRenderer::FindTagStart(const std::string& sText, int* pnPos, const char* szTag) {
    const std::string_view name(szTag);
    const int n = Length(sText);
    if (*pnPos < 0) *pnPos = 0;
    // The next "<" followed by the name: a library scan for the "<", the name compared here.
    auto find = [&](size_t nFrom) -> size_t {
        const char* s = sText.data();
        for (size_t k = nFrom; k < sText.size();) {
            const void* q = std::memchr(s + k, '<', sText.size() - k);
            if (!q) return std::string::npos;
            k = static_cast<size_t>(static_cast<const char*>(q) - s);
            if (ombrex::markup::HasAt(sText, k + 1, name)) return k;
            ++k;
        }
        return std::string::npos;
    };
    while (*pnPos < n) {
        const size_t k = find(static_cast<size_t>(*pnPos));
        if (k == std::string::npos) break;
        // The "<" opens a tag when an even number of "<" stand right before it: they pair up
        // as escaped "<<" the way the run scan reads them. An odd number makes it the second
        // half of an escape.
        size_t nBefore = 0;
        while (nBefore < k && sText[k - 1 - nBefore] == '<') ++nBefore;
        if (nBefore % 2 == 0) {
            *pnPos = static_cast<int>(k);
            return TRUE;
        }
        *pnPos = static_cast<int>(k) + 2;
    }
    *pnPos = n;
    return FALSE;
}

BOOL CMarkupRenderer::SkipToWord(const std::string& sText, int* pnPos, BOOL bSigns) {
    const int n = Length(sText);
    if (*pnPos < 0) *pnPos = 0;
    for (; *pnPos < n; ++*pnPos) {
        if (IsWordChar(sText[*pnPos], bSigns)) return TRUE;
    }
    *pnPos = n;
    return FALSE;
}

char CMarkupRenderer::FindAnyOf(const std::string& sText, int* pnPos, const char* szSet) {
    const int n = Length(sText);
    const int nFrom = std::max(*pnPos, 0);
    // The sets are one to three bytes: the common one- and two-byte sets are searched by a
    // library scan and by two compares a byte (a zero byte is in no set).
    const char a = szSet[0];
    const char b = a ? szSet[1] : 0;
    if (a && !b) {
        const void* q = nFrom < n ? std::memchr(sText.data() + nFrom, a, n - nFrom) : nullptr;
        *pnPos = q ? static_cast<int>(static_cast<const char*>(q) - sText.data()) : n;
        return q ? a : 0;
    }
    const bool bPair = a && !szSet[2];
    for (int p = nFrom; p < n; ++p) {
        const char c = sText[p];
        if (bPair ? c == a || c == b : InSet(c, szSet)) {
            *pnPos = p;
            return c;
        }
    }
    *pnPos = n;
    return 0;
}

char CMarkupRenderer::SkipAnyOf(const std::string& sText, int* pnPos, const char* szSet) {
    const int n = Length(sText);
    if (*pnPos < 0) *pnPos = 0;
    if (*pnPos >= n) return 0;
    const char a = szSet[0];
    const bool bOne = a && !szSet[1];
    for (; *pnPos < n; ++*pnPos) {
        const char c = sText[*pnPos];
        if (bOne ? c != a : !InSet(c, szSet)) return c;
    }
    return 0;
}

BOOL CMarkupRenderer::ExpectChar(const std::string& sText, int* pnPos, char ch) {
    SkipAnyOf(sText, pnPos, " ");
    if (*pnPos < Length(sText) && sText[*pnPos] == ch) {
        ++*pnPos;
        return TRUE;
    }
    return FALSE;
}

std::string CMarkupRenderer::GetDeclarationValue(const std::string& sText, int* pnPos,
                                                 char chSeparator, const char* szTerminators) {
    if (!ExpectChar(sText, pnPos, chSeparator)) return std::string();
    const std::string sSkip = std::string(szTerminators) + " ";
    SkipAnyOf(sText, pnPos, sSkip.c_str());
    const int n = Length(sText);
    if (*pnPos >= n) return std::string();

    if (sText[*pnPos] != '"') {
        const int nStart = *pnPos;
        FindAnyOf(sText, pnPos, szTerminators);
        return sText.substr(static_cast<size_t>(nStart), static_cast<size_t>(*pnPos - nStart));
    }
    ++*pnPos;
    const size_t q = sText.find('"', static_cast<size_t>(*pnPos));
    if (q == std::string::npos) {
        *pnPos = n;
        return std::string();
    }
    std::string sValue = sText.substr(static_cast<size_t>(*pnPos), q - *pnPos);
    *pnPos = static_cast<int>(q) + 1;
    return sValue;
}

BOOL CMarkupRenderer::ReadName(const std::string& sText, int* pnPos, const char* szEnds,
                               std::string& sName) {
    if (!SkipToWord(sText, pnPos, FALSE)) return FALSE;
    const int nStart = *pnPos;
    if (!FindAnyOf(sText, pnPos, szEnds)) return FALSE;
    sName = sText.substr(static_cast<size_t>(nStart), static_cast<size_t>(*pnPos - nStart));
    return TRUE;
}

BOOL CMarkupRenderer::GetNextDeclaration(const std::string& sText, int* pnPos, std::string& sName,
                                         std::string& sValue) {
    if (!ReadName(sText, pnPos, " :", sName)) return FALSE;
    sValue = GetDeclarationValue(sText, pnPos, ':', ";");
    return TRUE;
}

std::string CMarkupRenderer::LowerAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

int CMarkupRenderer::CountChar(std::string_view s, char ch) {
    int n = 0;
    for (char c : s) n += c == ch;
    return n;
}

}  // namespace ombrex::win32
