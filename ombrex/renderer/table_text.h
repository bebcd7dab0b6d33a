// SPDX-License-Identifier: MIT
// The text of one top-level table with an index of its table, row and cell tags. Tables,
// rows and cells nested in it are ranges [begin, end) of this one text: no level copies its
// part, and every "next tag from here" is a binary search instead of a scan to the end.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/renderer/markup_renderer.h>

OMBREX_WIN32_BEGIN

enum class TableTag { kTable, kTableEnd, kRow, kRowEnd, kCell, kCellEnd };

struct CMarkupRenderer::TableText {
    explicit TableText(const std::string& sTable);

    // The "<" of the first tag of this kind at or after nPos and before nEnd, or nEnd.
    int Find(TableTag tag, int nPos, int nEnd) const;
    int Length() const { return static_cast<int>(sText.size()); }

    const std::string& sText;
    std::array<std::vector<int>, 6> arrStarts;  // tag openings by TableTag, ascending
};

OMBREX_WIN32_END

namespace ombrex::tables {

// The name each TableTag is searched by (FindTagStart matches names that begin with it).
const char* TagName(TableTag tag);

// The end searches over a finder: find(tag, pos) gives the "<" of the next such tag at or
// after pos, or nEnd. Results are the "<" of the matching closing tag, or nEnd.
template <class Finder>
int FindTableEndWith(const Finder& find, int nPos, int nEnd) {
    int nDepth = 1;
    int o = nPos + 7, c = nPos + 7;
    for (;;) {
        o = find(TableTag::kTable, o);
        c = find(TableTag::kTableEnd, c);
        if (o >= nEnd && c >= nEnd) return nEnd;
        if (c > o) {  // another table opens first
            ++nDepth;
            o += 7;
        } else {
            --nDepth;
            c += 8;
            if (nDepth == 0) return c - 8;
        }
    }
}

int FindTableEnd(const CMarkupRenderer::TableText& text, int nPos, int nEnd);
int FindRowEnd(const CMarkupRenderer::TableText& text, int nPos, int nEnd);
int FindCellEnd(const CMarkupRenderer::TableText& text, int nPos, int nEnd);

// Reads the tag whose "<" is at *pnPos, not looking past nEnd: returns its property text and
// moves *pnPos past its ">" (or just past the "<" when the tag has no ">" before nEnd).
std::string ReadTagProperties(const std::string& sText, int* pnPos, int nEnd);

}  // namespace ombrex::tables
