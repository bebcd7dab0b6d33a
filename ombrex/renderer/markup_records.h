// SPDX-License-Identifier: MIT
// Records the renderer keeps per pass: the style record, per-line, per-link, per-animation,
// image descriptions and table grids.
#pragma once

#include <string>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/bidi_line.h>
#include <ombrex/renderer/shared_text.h>

OMBREX_WIN32_BEGIN

// Everything markup can change about how text looks and where it goes. Saved on the style
// stack by every opening style tag and restored by its closing tag. Its strings are shared, so a
// copy costs the same whatever they hold.
struct StyleState {
    std::string sTag;  // style name of the tag that saved the record; pairs closing tags
    int nSizeFont = 0;
    int nWeightFont = 0;
    int bItalicFont = 0;
    int bUnderlineFont = 0;
    int bStrikeFont = 0;
    int bOverlineFont = 0;
    CSharedText sFaceFont;
    COLORREF crText = 0;
    COLORREF crBkgnd = 0;
    COLORREF crBorderLight = 0;
    COLORREF crBorderDark = 0;
    COLORREF crBkgndMid = 0;
    COLORREF crBkgndEnd = 0;
    int nBkMode = 0;
    int nBkEffect = 0;  // a BackgroundEffect
    CSharedText sBkImage;
    int nHorzAlign = 0;    // a HorzAlign
    int nVertAlign = 0;    // a VertAlign
    int nBorderStyle = 0;  // a BorderStyle
    int nBorderWidth = 0;
    int nWidth = 0;          // not touched by ResetStyle
    int nHeight = 0;         // not touched by ResetStyle
    int nTextTransform = 0;  // a TextTransform
    int nCellPadding = 0;
    int nCellSpacing = 0;
    int nLinkType = 0;  // a LinkType
    CSharedText sLinkTarget;
};

// Puts a style record's size, weight and flags into a LOGFONT (the face is the caller's: how it
// is cut depends on the text's encoding).
inline void SetFontNumbers(const StyleState& s, LOGFONT* pLf) {
    pLf->lfHeight = s.nSizeFont;
    pLf->lfWeight = s.nWeightFont;
    pLf->lfItalic = static_cast<BYTE>(s.bItalicFont);
    pLf->lfUnderline = static_cast<BYTE>(s.bUnderlineFont);
    pLf->lfStrikeOut = static_cast<BYTE>(s.bStrikeFont);
}

// One line of the measuring pass, replayed by the drawing pass to align and justify.
struct LineInfo {
    int nWidth = 0;
    int nHeight = 0;  // largest ascent while measuring; line height once ended
    int nDescent = 0;
    int nPercent = 0;  // sum of percentage rule widths on the line
    int nHorzAlign = 0;
    int nBreakChars = 0;  // spaces in the line's text runs
    int bJustify = 0;     // 1 when the line was ended by wrapping
};

// The hot area of one drawn piece of a link.
struct LinkArea {
    RECT rcArea{};
    int nLinkType = 0;
    int nLinkIndex = 0;
    CSharedText sLinkTarget;
};

// A piece of text the drawing pass drew, in drawing order, with what it was drawn in.
struct DrawnText {
    std::string sText;  // UTF-8
    int nLine = 0;
    int nLinkIndex = -1;  // the link it belongs to; -1 outside links
    CSharedText sLinkTarget;
    int nWeight = 0;
    int bItalic = 0;
    int bUnderline = 0;
    COLORREF crText = 0;
    CSharedText sFace;
    int nSize = 0;  // the font's lfHeight
};

// Frame state of one animated image strip.
struct AnimationInfo {
    int nFrame = 0;
    int nFrames = 0;
    int nTick = 0;
    int nSpeed = 0;
};

// What an image tag asks for.
struct ImageSpec {
    int nIndex = 0;
    int nIdRes = 0;
    int nIdDll = 0;
    int hImage = 0;  // a handle written as a number; never owned
    int nCx = 0;
    int nCy = 0;
    int nWidth = 100;
    int nHeight = 100;
    int nSpeed = 0;
    int nStyle = 0;
    int nHotStyle = 0;
    int bUseMask = 0;
    int bPercentWidth = 1;
    int bPercentHeight = 1;
    COLORREF crMask = 0xFF00FF;
    std::string sFile;
    std::string sSrcDll;
};

// One slot of a table grid.
struct CellLayout {
    int nColSpan = 0;  // -1 covered by a spanning cell, 0 empty
    int nRowSpan = 0;
    int nContentWidth = 0;
    int nContentHeight = 0;
    int nCellWidth = 0;
    int nCellHeight = 0;
    int bFixedWidth = 0;
};

// The grid of one table, carried from the measuring pass to the drawing pass.
struct TableLayout {
    std::vector<std::vector<CellLayout>> arrRows;
    std::vector<int> arrColWidth;
    std::vector<int> arrRowHeight;
    std::vector<int> arrColFixed;
};

// Working state of one inline piece, shared by the inline pass and the tag actions.
//
// Both passes decide where lines break and where tab stops fall from the same numbers: the
// natural offset of the pen in its line (what the measuring pass had placed before it, without
// alignment or justification) against the wrap width the measuring pass used. Only the drawn
// pen is moved by alignment and justification.
struct InlinePass {
    POINT pt{};              // drawn pen; y is the top of the current line
    int nWidth = 0;          // width of the piece's rectangle (alignment, justification, rules)
    int nWrapWidth = 0;      // width at which lines break, the same in both passes; 0 never
    int nFirstLine = 0;      // nLine when the piece began
    int nWidest = 0;         // widest ended line so far
    int nLineStart = 0;      // pen x right after the current line began (the bidi order reads it)
    int nLineX = 0;          // natural offset of the pen in its line
    bool bLineUsed = false;  // something that takes width was placed on the line
    int nTrailWidth = 0;     // natural width of the blanks that end the line so far
    int nTrailSpaces = 0;    // spaces among them
    int nLineHang = 0;       // how far bottom-aligned runs hang below the line
    int nHangBottom = 0;     // lowest point such runs reach on the lines ended
    int nRemainWidth = 0;    // drawing: natural width of the line not yet drawn
    int nRemainSpaces = 0;   // drawing: spaces of the line not yet drawn
    COLORREF crShadow = 0;   // shadow and fill colour handed to image drawing
    // UTF-8 labels: the current paragraph's direction, whether the next run begins one, the
    // pieces placed on the line so far, and (drawing) the visual order measured for the line.
    ombrex::bidi::Paragraph eParagraph = ombrex::bidi::Paragraph::kPlain;
    bool bParagraphStart = true;
    bool bMayBeRtl = false;  // the piece holds bytes that can start right-to-left characters
    int nPieces = 0;
    int nCarry = 0;  // width the text run being placed must leave after it (no break at its end)
    int nObjectLevel = -1;  // bidi level of the object tag being placed (-1: the line's)
    const std::vector<ombrex::bidi::Segment>* pOrder = nullptr;
};

// What the last drawing pass did, beside what the measuring pass before it recorded. The passes
// agree when the drawing pass ends as many lines as were measured, each as wide as its record,
// and draws nothing outside the measured size (PassDisagreement in renderer/pass_check.h).
struct PassReport {
    bool bDrawn = false;      // a drawing pass ran over measured text
    int nLinesMeasured = 0;   // line records the measuring pass ended
    int nLinesDrawn = 0;      // line records the drawing pass consumed
    int nLineMismatches = 0;  // drawn lines whose natural width differs from their record
    SIZE szMeasured{};        // the laid-out size, before clamping to the wrap width
    RECT rcDrawn{};           // the rectangle the drawing pass was given
    bool bInk = false;        // rcInk holds something
    RECT rcInk{};             // union of the boxes of everything drawn
};

// Work of the passes since the renderer was made: text extents asked and the bytes they
// covered. Tests bound the cost of hostile markup by these instead of by the clock.
struct PassWork {
    long long nExtents = 0;
    long long nExtentBytes = 0;
};

OMBREX_WIN32_END
