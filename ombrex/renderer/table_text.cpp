// SPDX-License-Identifier: MIT
// The tag index of a table text, the end searches of tables, rows and cells, and the bounded
// reading of a table, row or cell tag.
#include <ombrex/renderer/table_text.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include <ombrex/renderer/text_runs.h>
#include <ombrex/win32.h>

namespace ombrex::tables {

const char* TagName(TableTag tag) {
    switch (tag) {
        case TableTag::kTable:
            return "table";
        case TableTag::kTableEnd:
            return "/table";
        case TableTag::kRow:
            return "tr";
        case TableTag::kRowEnd:
            return "/tr";
        case TableTag::kCell:
            return "td";
        case TableTag::kCellEnd:
            return "/td";
    }
    return "";
}

namespace {

auto Finder(const CMarkupRenderer::TableText& text, int nEnd) {
    return [&text, nEnd](TableTag tag, int nPos) { return text.Find(tag, nPos, nEnd); };
}

}  // namespace

int FindTableEnd(const CMarkupRenderer::TableText& text, int nPos, int nEnd) {
    return FindTableEndWith(Finder(text, nEnd), nPos, nEnd);
}

int FindRowEnd(const CMarkupRenderer::TableText& text, int nPos, int nEnd) {
    int nDepth = 1;
    int p = nPos + 4;
    while (p < nEnd && nDepth != 0) {
        const int r = text.Find(TableTag::kRow, p, nEnd);
        const int e = text.Find(TableTag::kRowEnd, p, nEnd);
        const int t = text.Find(TableTag::kTable, p, nEnd);
        if (t < r && t < e) {
            p = FindTableEnd(text, t, nEnd) + 6;  // a nested table comes first
        } else if (e > r) {
            ++nDepth;
            p = r + 4;
        } else if (e < r) {
            --nDepth;
            p = e + 5;
        } else {
            break;  // neither remains
        }
    }
    return nDepth == 0 ? p - 5 : nEnd;
}

int FindCellEnd(const CMarkupRenderer::TableText& text, int nPos, int nEnd) {
    int p = nPos + 4;
    for (;;) {
        const int e = text.Find(TableTag::kCellEnd, p, nEnd);
        const int t = text.Find(TableTag::kTable, p, nEnd);
        if (t >= e) return e;
        p = FindTableEnd(text, t, nEnd) + 6;
    }
}

std::string ReadTagProperties(const std::string& sText, int* pnPos, int nEnd) {
    nEnd = std::min(nEnd, static_cast<int>(sText.size()));
    const int nLt = *pnPos;
    *pnPos = nLt + 1;
    if (nLt < 0 || nLt >= nEnd) return std::string();
    int nGt = nLt + 1;
    while (nGt < nEnd && sText[nGt] != '>') ++nGt;
    // No ">" before the end (or "<>"): an empty tag, as the inline scan reads it.
    if (nGt >= nEnd || nGt == nLt + 1) return std::string();
    std::string sTag = sText.substr(nLt + 1, nGt - nLt - 1);
    *pnPos = nGt + 1;
    return CMarkupRenderer::SplitTagName(sTag);
}

}  // namespace ombrex::tables

namespace ombrex::win32 {

namespace tables = ombrex::tables;

// One pass over the text finds every kind, where FindTagStart would: a "<" followed by the
// name, with an even number of "<" right before it (escaped "<<" pairs).
CMarkupRenderer::TableText::TableText(const std::string& sTable) : sText(sTable) {
    std::array<std::string_view, 6> arrNames;
    for (size_t k = 0; k < arrNames.size(); ++k)
        arrNames[k] = tables::TagName(static_cast<TableTag>(k));
    const std::string_view text(sText);
    size_t nRun = 0;  // "<" bytes right before the current one
    for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        if (i == 0 || text[i - 1] != '<') nRun = 0;
        // Every name begins with "t" or "/": other tags are passed over at their first byte.
        const char c = i + 1 < text.size() ? text[i + 1] : 0;
        if (nRun % 2 == 0 && (c == 't' || c == '/')) {
            for (size_t k = 0; k < arrNames.size(); ++k)
                if (ombrex::markup::HasAt(text, i + 1, arrNames[k]))
                    arrStarts[k].push_back(static_cast<int>(i));
        }
        ++nRun;
    }
}

int CMarkupRenderer::TableText::Find(TableTag tag, int nPos, int nEnd) const {
    nEnd = std::min(nEnd, Length());
    if (nPos >= nEnd) return nEnd;
    const std::vector<int>& arr = arrStarts[static_cast<int>(tag)];
    const auto it = std::lower_bound(arr.begin(), arr.end(), nPos);
    // The whole "<name" must lie before nEnd, as in a scan of the text cut at nEnd.
    static const std::array<int, 6> kNeedles = [] {  // "<" and the name, of each kind
        std::array<int, 6> a{};
        for (size_t k = 0; k < a.size(); ++k)
            a[k] = 1 + static_cast<int>(std::strlen(tables::TagName(static_cast<TableTag>(k))));
        return a;
    }();
    const int nNeedle = kNeedles[static_cast<size_t>(tag)];
    return it != arr.end() && *it <= nEnd - nNeedle ? *it : nEnd;
}

void CMarkupRenderer::FindTableEnd(const std::string& sText, int* pnPos) {
    // The document pass asks once per top-level table: scan directly rather than index the
    // whole document each time.
    const int n = static_cast<int>(sText.size());
    *pnPos = std::clamp(*pnPos, 0, n);
    auto find = [&sText, n](TableTag tag, int nPos) {
        if (nPos >= n) return n;
        return FindTagStart(sText, &nPos, tables::TagName(tag)) ? nPos : n;
    };
    *pnPos = tables::FindTableEndWith(find, *pnPos, n);
}

void CMarkupRenderer::FindRowEnd(const std::string& sText, int* pnPos) {
    const TableText text(sText);
    *pnPos = tables::FindRowEnd(text, std::clamp(*pnPos, 0, text.Length()), text.Length());
}

void CMarkupRenderer::FindCellEnd(const std::string& sText, int* pnPos) {
    const TableText text(sText);
    *pnPos = tables::FindCellEnd(text, std::clamp(*pnPos, 0, text.Length()), text.Length());
}

}  // namespace ombrex::win32
