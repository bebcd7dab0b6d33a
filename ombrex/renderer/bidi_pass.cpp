// SPDX-License-Identifier: MIT
// Lines of right-to-left paragraphs in UTF-8 labels. The measuring pass records what it places
// on a line and, when the line ends, stores the line's visual order; the drawing pass, which
// places the same pieces in the same logical order, draws each where that order puts it. Line
// widths, breaks and heights are the logical ones, so the two passes agree as before.
#include <algorithm>

#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace layout = ombrex::layout;
using ombrex::bidi::Paragraph;
using ombrex::bidi::Segment;

namespace {

// Segments stored for the lines of one document; past this, lines keep their logical order
// (each part still reads right within itself). No real label comes near it.
constexpr size_t kMaxOrderedSegments = 1u << 20;
// Text of "string" tags read to choose a paragraph's direction: more than a whole string.
constexpr size_t kMaxParagraphStringBytes = 1u << 17;

const Segment* FirstSegment(const std::vector<Segment>& segs, int nPiece) {
    auto it = std::lower_bound(segs.begin(), segs.end(), nPiece,
                               [](const Segment& s, int n) { return s.nPiece < n; });
    return it != segs.end() && it->nPiece == nPiece ? &*it : nullptr;
}

}  // namespace

void CMarkupRenderer::NoteParagraph(const std::string& sPiece, int p, InlinePass& pass) {
    pass.bParagraphStart = false;
    pass.eParagraph = Paragraph::kPlain;
    if (!pass.bMayBeRtl) return;
    // The paragraph's text runs up to the next line break, strings included. String table
    // text holds nothing right to left, so only its first letters can matter: what strings
    // add is capped.
    std::string sText, sTag, sStyle;
    size_t nStringBytes = 0;
    for (int q = p; q < static_cast<int>(sPiece.size());) {
        sText += GetNextRun(sPiece, &q, sTag);
        if (sTag.empty()) continue;
        const std::string sProps = SplitTagName(sTag);
        BOOL bClosing = FALSE;
        const int nId = LookupTag(sTag, sStyle, bClosing);
        if (nId == kTagBreak) break;
        if (nId == kTagString && nStringBytes < kMaxParagraphStringBytes) {
            const std::string s = StringTagText(sProps);
            nStringBytes += s.size();
            sText += s;
        }
    }
    pass.eParagraph = ombrex::bidi::ParagraphOf(sText);
}

void CMarkupRenderer::NoteTextPiece(InlinePass& pass, std::string_view sPart) {
    const int n = static_cast<int>(sPart.size());
    std::vector<int> arrEnds(sPart.size()), arrExtents(sPart.size());
    const int nClusters = TextClusters(sPart, arrEnds.data(), arrExtents.data(), n);
    arrEnds.resize(static_cast<size_t>(std::max(0, nClusters)));
    arrExtents.resize(arrEnds.size());
    // A cluster the part begins may end in the text after it (a ligature over a tag): the
    // part's segment ends with the part, and drawing it draws the whole cluster.
    for (int& e : arrEnds) e = std::min(e, n);
    bidiLine.AddText(pass.nPieces, sPart, std::move(arrEnds), std::move(arrExtents),
                     FlowLevels(sPart));
}

void CMarkupRenderer::StoreLineOrder(InlinePass& pass, BOOL bWrapped) {
    // A line with a rule in percent draws that rule wider than measured: it keeps its order.
    if (pass.eParagraph == Paragraph::kPlain || bidiLine.Empty() || infoLine.nPercent != 0 ||
        nOrderedSegments >= kMaxOrderedSegments)
        return;
    std::vector<Segment> segs = bidiLine.Order(pass.eParagraph, bWrapped != FALSE);
    nOrderedSegments += segs.size();
    mapLineOrder[nLine] = std::move(segs);
}

int CMarkupRenderer::JustifyExtra(int nSpaces) const {
    if (infoLine.nHorzAlign != kAlignJustify || infoLine.bJustify != 1 || infoLine.nBreakChars <= 0)
        return 0;
    const long long nAvail = static_cast<long long>(rcInline.right) - rcInline.left;
    const long long nExtra = std::max<long long>(0, nAvail - infoLine.nWidth);
    const long long k = std::clamp<long long>(nSpaces, 0, infoLine.nBreakChars);
    return static_cast<int>(nExtra * k / infoLine.nBreakChars);
}

int CMarkupRenderer::DrawX(const InlinePass& pass, int nWidth) {
    if (!pass.pOrder || nWidth <= 0) return pass.pt.x;
    const Segment* s = FirstSegment(*pass.pOrder, pass.nPieces);
    if (!s) return pass.pt.x;
    return layout::Add(pass.nLineStart,
                       static_cast<long long>(s->nVisual) + JustifyExtra(s->nSpacesBefore));
}

int CMarkupRenderer::DrawOrderedText(InlinePass& pass, std::string_view sPart, int y, int cy) {
    const std::vector<Segment>& segs = *pass.pOrder;
    const UINT nAlign = GetTextAlign(hDC);
    int nDrawn = 0;
    for (const Segment* s = FirstSegment(segs, pass.nPieces);
         s && s != segs.data() + segs.size() && s->nPiece == pass.nPieces; ++s) {
        if (s->nEnd > static_cast<int>(sPart.size()) || s->nBegin >= s->nEnd) continue;
        const int nBefore = JustifyExtra(s->nSpacesBefore);
        const int nExtra = JustifyExtra(s->nSpacesBefore + s->nSpaces) - nBefore;
        const int x = layout::Add(pass.nLineStart, static_cast<long long>(s->nVisual) + nBefore);
        const int x2 = layout::Add(x, static_cast<long long>(s->nWidth) + nExtra);
        if (s->nSpaces > 0 && nExtra > 0)
            SetTextJustification(hDC, nExtra, s->nSpaces);
        else
            SetTextJustification(hDC, 0, 0);
        SetTextAlign(hDC, s->bRtl ? nAlign | TA_RTLREADING : nAlign & ~UINT{TA_RTLREADING});
        // Pieces of one link that touch on the line are one hot area.
        if (!arrLinks.empty() && styleCurrent.nLinkType != kLinkNone) {
            RECT& last = arrLinks.back().rcArea;
            if (arrLinks.back().nLinkIndex == nLinkCounter && last.top == y &&
                last.bottom == layout::Add(y, cy) && (last.right == x || last.left == x2)) {
                last.left = std::min<LONG>(last.left, x);
                last.right = std::max<LONG>(last.right, x2);
            } else {
                AddLinkArea(x, y, x2, layout::Add(y, cy));
            }
        } else {
            AddLinkArea(x, y, x2, layout::Add(y, cy));
        }
        AddInk(x, y, x2, layout::Add(y, cy));
        DrawTextUtf8(x, y,
                     sPart.substr(static_cast<size_t>(s->nBegin),
                                  static_cast<size_t>(s->nEnd - s->nBegin)),
                     s->bRtl ? 2 : 1);
        if (styleCurrent.bOverlineFont) DrawOverline(x, x2, y);
        nDrawn = layout::Add(nDrawn, static_cast<long long>(x2) - x);
    }
    SetTextAlign(hDC, nAlign);
    SetTextJustification(hDC, 0, 0);
    return nDrawn;
}

}  // namespace ombrex::win32
