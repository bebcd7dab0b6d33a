// SPDX-License-Identifier: MIT
// Visual order of a line of a UTF-8 label whose paragraph holds right-to-left text: the pieces
// placed on the line (text parts in their styles, images, rules, tabs) are split where their
// embedding levels change and reordered by those levels once the line's content is known.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ombrex::bidi {

// Direction of a paragraph of UTF-8 text.
enum class Paragraph {
    kPlain,  // nothing in it reads right to left: its lines keep their logical order
    kLtr,    // left to right, with right-to-left text in it
    kRtl,    // right to left (its first strong character is)
};

// False when the UTF-8 text holds no byte that starts a right-to-left character or a bidi
// control (a quick test before ParagraphOf).
bool MayHoldRtl(std::string_view sText);

// The direction of a paragraph from its first strong character (outside isolates), and whether
// it needs ordering: it holds a right-to-left letter, an Arabic number or a control that can
// make text right to left.
Paragraph ParagraphOf(std::string_view sText);

// The embedding levels of UAX #9 (fribidi) of UTF-8 text, one per byte (every byte of a
// character has its level): paragraphs end at U+2028 (a line break of the markup) and U+2029,
// each in the direction ParagraphOf gives it (or, with nDirection 0 or 1, left to right or right
// to left). Rules L1 and L2 are the line's (Order).
std::vector<std::uint8_t> ParagraphLevels(std::string_view sText, int nDirection = -1);

// A part of a line drawn in one place: bytes [nBegin, nEnd) of piece nPiece (the whole piece
// for an object), nWidth natural pixels wide, nVisual pixels from the line's start in visual
// order, after nSpacesBefore spaces (in visual order) and holding nSpaces itself.
struct Segment {
    int nPiece = 0;
    int nBegin = 0, nEnd = 0;
    int nWidth = 0;
    int nVisual = 0;
    int nSpacesBefore = 0;
    int nSpaces = 0;
    bool bRtl = false;  // odd level: the text is read right to left
};

// The pieces of the line being measured, in logical order.
class LineCollector {
public:
    void Clear() { arrPieces.clear(); }
    bool Empty() const { return arrPieces.empty(); }
    // A text part: its bytes and the ends and extents of its clusters (logical order, as the
    // drawing layer gives them), and the levels its paragraph gave its bytes (null: the line's
    // own text decides them).
    void AddText(int nPiece, std::string_view sText, std::vector<int> arrEnds,
                 std::vector<int> arrExtents, const std::uint8_t* pLevels = nullptr);
    // Something drawn as a unit, nWidth wide, that reads as the character c (U+FFFC for an
    // object, a tab for a tab), at its paragraph's level nLevel (negative: the line decides).
    void AddObject(int nPiece, int nWidth, char32_t c, int nLevel = -1);
    // The line's segments in logical order, each with its visual place. The blanks a wrapped
    // line ends with are no part of it.
    std::vector<Segment> Order(Paragraph dir, bool bWrapped) const;

private:
    struct Piece {
        int nPiece = 0;
        std::string sText;  // empty for an object
        std::vector<int> arrEnds, arrExtents;
        int nWidth = 0;
        char32_t cObject = 0;
        std::vector<std::uint8_t> arrLevels;  // per byte of sText, or the object's; may be empty
    };
    std::vector<Piece> arrPieces;
};

}  // namespace ombrex::bidi
