// SPDX-License-Identifier: MIT
// The line records of a measuring pass, kept compact: a label wrapped at a tiny width records a
// line per character, so a record costs 5 bytes instead of a LineInfo's 28. Each line keeps its
// width, its spaces and its justify flag in one word, and an index into the few distinct
// (height, descent, percent, alignment) shapes the document's lines have; a line whose numbers
// do not fit is kept whole on the side. Read back as LineInfo values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <map>
#include <tuple>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/renderer/markup_records.h>

OMBREX_WIN32_BEGIN

class CLineRecords {
public:
    std::size_t size() const { return arrWords.size(); }
    bool empty() const { return arrWords.empty(); }
    void clear();
    void push_back(const LineInfo& li);
    // Replaces line i (which exists).
    void Set(std::size_t i, const LineInfo& li);
    LineInfo operator[](std::size_t i) const;
    LineInfo at(std::size_t i) const;
    LineInfo front() const { return (*this)[0]; }
    LineInfo back() const { return (*this)[size() - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = LineInfo;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = LineInfo;
        const_iterator(const CLineRecords* p, std::size_t i) : pRecords(p), nIndex(i) {}
        LineInfo operator*() const { return (*pRecords)[nIndex]; }
        const_iterator& operator++() {
            ++nIndex;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return nIndex == o.nIndex; }
        bool operator!=(const const_iterator& o) const { return nIndex != o.nIndex; }
        difference_type operator-(const const_iterator& o) const {
            return static_cast<difference_type>(nIndex) - static_cast<difference_type>(o.nIndex);
        }

    private:
        const CLineRecords* pRecords;
        std::size_t nIndex;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    using Shape = std::tuple<int, int, int, int>;   // height, descent, percent, alignment
    static constexpr std::uint8_t kNoShape = 0xFF;  // the line is kept whole in mapWhole
    void Encode(const LineInfo& li, std::uint32_t* pWord, std::uint8_t* pShape);

    std::deque<std::uint32_t> arrWords;  // width 16 bits, spaces 15, justify 1
    std::deque<std::uint8_t> arrShapes;  // index into arrShapeTable, or kNoShape
    std::vector<Shape> arrShapeTable;
    std::map<Shape, std::uint8_t> mapShapeIndex;
    std::size_t nLastShape = kNoShape;  // the shape Encode found last
    std::map<std::size_t, LineInfo> mapWhole;  // lines whose numbers do not fit
};

OMBREX_WIN32_END
