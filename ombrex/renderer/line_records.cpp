// SPDX-License-Identifier: MIT
#include <ombrex/renderer/line_records.h>
#include <ombrex/win32.h>

#include <stdexcept>

namespace ombrex::win32 {

void CLineRecords::clear() {
    arrWords.clear();
    arrShapes.clear();
    arrShapeTable.clear();
    mapShapeIndex.clear();
    mapWhole.clear();
    nLastShape = kNoShape;
}

void CLineRecords::Encode(const LineInfo& li, std::uint32_t* pWord, std::uint8_t* pShape) {
    *pShape = kNoShape;
    *pWord = 0;
    if (li.nWidth < 0 || li.nWidth > 0xFFFF || li.nBreakChars < 0 || li.nBreakChars > 0x7FFF ||
        (li.bJustify != 0 && li.bJustify != 1))
        return;
    const Shape shape{li.nHeight, li.nDescent, li.nPercent, li.nHorzAlign};
    // Lines mostly repeat the shape of the line before: that one is tried first.
    if (nLastShape < arrShapeTable.size() && arrShapeTable[nLastShape] == shape) {
        *pShape = static_cast<std::uint8_t>(nLastShape);
    } else {
        auto it = mapShapeIndex.find(shape);
        if (it == mapShapeIndex.end()) {
            if (arrShapeTable.size() >= kNoShape) return;  // too many shapes: kept whole
            it = mapShapeIndex.emplace(shape, static_cast<std::uint8_t>(arrShapeTable.size()))
                     .first;
            arrShapeTable.push_back(shape);
        }
        *pShape = it->second;
        nLastShape = it->second;
    }
    *pWord = static_cast<std::uint32_t>(li.nWidth) |
             (static_cast<std::uint32_t>(li.nBreakChars) << 16) |
             (static_cast<std::uint32_t>(li.bJustify) << 31);
}

void CLineRecords::push_back(const LineInfo& li) {
    std::uint32_t nWord;
    std::uint8_t nShape;
    Encode(li, &nWord, &nShape);
    if (nShape == kNoShape) mapWhole[arrWords.size()] = li;
    arrWords.push_back(nWord);
    arrShapes.push_back(nShape);
}

void CLineRecords::Set(std::size_t i, const LineInfo& li) {
    std::uint32_t nWord;
    std::uint8_t nShape;
    Encode(li, &nWord, &nShape);
    if (nShape == kNoShape)
        mapWhole[i] = li;
    else if (arrShapes[i] == kNoShape)
        mapWhole.erase(i);
    arrWords[i] = nWord;
    arrShapes[i] = nShape;
}

LineInfo CLineRecords::operator[](std::size_t i) const {
    const std::uint8_t nShape = arrShapes[i];
    if (nShape == kNoShape) return mapWhole.at(i);
    const std::uint32_t nWord = arrWords[i];
    const Shape& s = arrShapeTable[nShape];
    LineInfo li;
    li.nWidth = static_cast<int>(nWord & 0xFFFF);
    li.nBreakChars = static_cast<int>((nWord >> 16) & 0x7FFF);
    li.bJustify = static_cast<int>(nWord >> 31);
    li.nHeight = std::get<0>(s);
    li.nDescent = std::get<1>(s);
    li.nPercent = std::get<2>(s);
    li.nHorzAlign = std::get<3>(s);
    return li;
}

LineInfo CLineRecords::at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("line record");
    return (*this)[i];
}

}  // namespace ombrex::win32
