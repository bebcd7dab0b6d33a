// SPDX-License-Identifier: MIT
// The inline pass: walks a piece of markup without tables, places and draws its text runs and
// hands its tags to the tag actions.
#include <algorithm>
#include <climits>
#include <string_view>

#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/text_runs.h>
#include <ombrex/renderer/utf8_text.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace layout = ombrex::layout;

namespace {

void Transform(std::string& s, int nTransform, bool bUtf8) {
    if (s.empty() || nTransform < kTransformUpper || nTransform > kTransformCapitalize) return;
    if (bUtf8) {
        ombrex::utf8text::Transform(s, nTransform);
        return;
    }
    const DWORD n = static_cast<DWORD>(s.size());
    if (nTransform == kTransformUpper) {
        CharUpperBuff(s.data(), n);
        return;
    }
    CharLowerBuff(s.data(), n);
    if (nTransform == kTransformCapitalize) {
        // Per run: a run that starts inside a word still has its first letter raised.
        for (size_t i = 0; i < s.size(); ++i) {
            if ((i == 0 || s[i - 1] == ' ') && s[i] >= 'a' && s[i] <= 'z') s[i] -= 'a' - 'A';
        }
    }
}

}  // namespace

SIZE CMarkupRenderer::RenderText(const std::string& sPiece, const RECT& rc, int nWrap) {
    InlinePass pass;
    pass.crShadow = bEnabled ? crShadow : crDisabled;

    rcInline = rc;
    pass.nWidth = layout::Add(rc.right, -static_cast<long long>(rc.left));
    pass.nWrapWidth = nWrap;
    pass.pt = {rc.left, rc.top};
    pass.nHangBottom = rc.top;
    pass.nFirstLine = nLine;
    pass.nWidest = 0;
    pass.pt.x = BeginLine(rc.left);
    pass.bMayBeRtl = nTextCodePage == CP_UTF8 && ombrex::bidi::MayHoldRtl(sPiece);
    TakeLineState(pass);
    TextFlow* pFlowBefore = pFlow;
    TextFlow flow;
    size_t nFlowRun = 0, nFlowObject = 0;

    // Every piece opens a record of its own and, when nothing inside was left open, restores
    // the style at its end. The body rule itself was applied once, as the document began: a
    // table's cells and the text after a table start from the record in force, colour and size
    // included (a tag left open before the table still applies). The two are actions of the
    // pass, not text: the piece is scanned alone.
    styleCurrent.sTag = "body";
    if (PushOrPopStyle(FALSE)) SelectStyleFont();
    // In UTF-8 mode the runs are placed as the flow holds them: breaks are decided, and text is
    // shaped, across the tags between them.
    if (nTextCodePage == CP_UTF8) {
        BuildTextFlow(sPiece, flow);
        pFlow = &flow;
    }
    std::string sTag;
    for (int p = 0; p < static_cast<int>(sPiece.size());) {
        if (pass.bParagraphStart) NoteParagraph(sPiece, p, pass);
        const std::string_view sRun = NextRunView(sPiece, &p, sTag);
        const std::string sProps = SplitTagName(sTag);
        if (!sRun.empty() && pFlow == &flow && nFlowRun < flow.arrRuns.size()) {
            const FlowRun& run = flow.arrRuns[nFlowRun];
            pass.nCarry = pass.nWrapWidth != 0 ? FlowCarry(nFlowRun) : 0;
            ++nFlowRun;
            PlaceTextRun(std::string_view(flow.sText).substr(run.nText, run.nLength), pass, true);
        } else if (!sRun.empty()) {
            pass.nCarry = 0;
            PlaceTextRun(sRun, pass);
        }
        if (!sTag.empty()) {
            // An object tag stands at its character's paragraph level.
            pass.nObjectLevel = -1;
            if (pFlow == &flow && !flow.arrLevels.empty() && nFlowObject < flow.arrObjects.size()) {
                std::string sStyle;
                BOOL bClosing = FALSE;
                if (LookupTag(sTag, sStyle, bClosing) != 0 && sStyle.empty())
                    pass.nObjectLevel = flow.arrLevels[flow.arrObjects[nFlowObject++]];
            }
            HandleTag(sTag, sProps, pass);
        }
    }
    styleCurrent.sTag = "body";
    if (PushOrPopStyle(TRUE)) SelectStyleFont();

    if (pass.bLineUsed) EndLine(pass, 1, FALSE);
    pFlow = pFlowBefore;
    SetTextJustification(hDC, 0, 0);

    // The descent of bottom-aligned runs hangs below their line; where it reaches past the
    // last line it is part of the piece.
    SIZE size;
    size.cy = layout::Add(std::max<long long>(pass.pt.y, pass.nHangBottom),
                          -static_cast<long long>(rc.top));
    size.cx = PieceWidth(pass.nFirstLine, pass.nWidest);
    return size;
}

void CMarkupRenderer::TakeLineState(InlinePass& pass) {
    pass.nLineStart = pass.pt.x;
    pass.nLineX = 0;
    pass.bLineUsed = false;
    pass.nLineHang = 0;
    pass.nTrailWidth = 0;
    pass.nTrailSpaces = 0;
    pass.nRemainSpaces = infoLine.nBreakChars;
    pass.nRemainWidth = infoLine.nWidth;
    pass.nPieces = 0;
    pass.pOrder = nullptr;
    if (bMeasuring) {
        bidiLine.Clear();
    } else if (!mapLineOrder.empty()) {
        const auto it = mapLineOrder.find(nLine);
        if (it != mapLineOrder.end()) pass.pOrder = &it->second;
    }
}

void CMarkupRenderer::Advance(InlinePass& pass, int nNatural, int nDrawn, char32_t cPiece) {
    if (nNatural > 0) {
        if (bMeasuring && cPiece != 0 && pass.eParagraph != ombrex::bidi::Paragraph::kPlain)
            bidiLine.AddObject(pass.nPieces, nNatural, cPiece, pass.nObjectLevel);
        ++pass.nPieces;
    }
    pass.nLineX = layout::Add(pass.nLineX, nNatural);
    pass.pt.x = layout::Add(pass.pt.x, nDrawn);
    pass.nRemainWidth = layout::Add(pass.nRemainWidth, -static_cast<long long>(nNatural));
    if (nNatural > 0) pass.bLineUsed = true;
    pass.nTrailWidth = 0;
    pass.nTrailSpaces = 0;
}

void CMarkupRenderer::EndLine(InlinePass& pass, int nLines, BOOL bWrapped) {
    if (bWrapped) {
        // The blanks at which a line breaks belong to neither line.
        pass.nLineX = layout::Add(pass.nLineX, -static_cast<long long>(pass.nTrailWidth));
        if (bMeasuring) infoLine.nBreakChars -= pass.nTrailSpaces;
    }
    infoLine.bJustify = bWrapped ? 1 : 0;
    if (bMeasuring) {
        pass.pt.x = layout::Add(rcInline.left, pass.nLineX);
        StoreLineOrder(pass, bWrapped);
    } else {
        // The line drawn must be the line measured.
        const bool bRecorded = nLine >= 0 && nLine < static_cast<int>(arrLines.size());
        if (!bRecorded || arrLines[nLine].nWidth != pass.nLineX) ++report.nLineMismatches;
    }
    if (pass.nLineHang > 0) {
        // The line's height as it is recorded when it ends.
        const int nHeight =
            bMeasuring ? layout::Add(infoLine.nHeight == 0 ? tmCurrent.tmHeight : infoLine.nHeight,
                                     infoLine.nDescent)
                       : infoLine.nHeight;
        pass.nHangBottom =
            std::max(pass.nHangBottom,
                     layout::Add(pass.pt.y, static_cast<long long>(nHeight) + pass.nLineHang));
    }
    NewLine(pass.pt, nLines, &pass.nWidest);
    TakeLineState(pass);
}

void CMarkupRenderer::NoteHang(InlinePass& pass, int cy) {
    if (styleCurrent.nVertAlign == kAlignBottom)
        pass.nLineHang = std::max(pass.nLineHang, cy - static_cast<int>(tmCurrent.tmAscent));
}

void CMarkupRenderer::AddInk(int nLeft, int nTop, int nRight, int nBottom) {
    if (bMeasuring || nRight <= nLeft || nBottom <= nTop) return;
    RECT& ink = report.rcInk;
    if (!report.bInk) {
        ink = RECT{nLeft, nTop, nRight, nBottom};
        report.bInk = true;
        return;
    }
    ink.left = std::min<LONG>(ink.left, nLeft);
    ink.top = std::min<LONG>(ink.top, nTop);
    ink.right = std::max<LONG>(ink.right, nRight);
    ink.bottom = std::max<LONG>(ink.bottom, nBottom);
}

void CMarkupRenderer::PlaceTextRun(std::string_view sRun, InlinePass& pass, bool bFlow) {
    const bool bUtf8 = nTextCodePage == CP_UTF8;
    // A transformed run is a copy; any other is placed where it lies in the markup. Flow text
    // was transformed when the flow was made.
    std::string sTransformed;
    if (!bFlow && styleCurrent.nTextTransform >= kTransformUpper &&
        styleCurrent.nTextTransform <= kTransformCapitalize) {
        sTransformed.assign(sRun);
        Transform(sTransformed, styleCurrent.nTextTransform, bUtf8);
        sRun = sTransformed;
    }
    std::string_view run = sRun;
    const bool bWrap = pass.nWrapWidth != 0;
    while (!run.empty()) {
        SetTextJustification(hDC, 0, 0);
        // Whether and where the run breaks is decided on natural offsets, as measured.
        const int nSpace = layout::Add(pass.nWrapWidth, -static_cast<long long>(pass.nLineX));
        SIZE szRun{};
        bool bMeasuredWhole = true;  // szRun is the extent of all of run
        if (bWrap) {
            // Only whether the run fits matters until it does: a long run is not measured
            // beyond the space left.
            for (size_t n = 64;; n *= 2) {
                const size_t nCut = bUtf8 ? ombrex::utf8text::CharBoundary(run, n) : n;
                szRun = TextExtent(run.substr(0, nCut));
                bMeasuredWhole = nCut >= run.size();
                if (bMeasuredWhole || szRun.cx > nSpace) break;
            }
        } else {
            szRun = TextExtent(run);
        }
        int K = szRun.cx;
        const int J = szRun.cy;
        const int y = AlignTextY(pass.pt.y, J);
        NoteHang(pass, J);

        std::string_view sPart;  // into sRun, or a head BreakRun made
        // The run's end must leave room for what it carries (text after a tag, no break between).
        if (bWrap && nSpace < layout::Add(K, pass.nCarry)) {
            int w = nSpace;
            size_t nConsumed = 0;
            sPart = BreakRun(run, pass.nWrapWidth, &w, &nConsumed);
            if (nConsumed == 0) {
                // The run moves whole to the next line; the blanks it starts with are where
                // the line breaks.
                while (nConsumed < run.size() && ombrex::markup::IsBlank(run[nConsumed]))
                    ++nConsumed;
                if (nConsumed == run.size()) {
                    run = {};
                    break;
                }
            }
            run.remove_prefix(nConsumed);
            K = w;
            bMeasuredWhole = false;
        } else {
            sPart = run;
            run = {};
        }
        const int nNatural = K;
        int nDrawn = K;
        // The blanks the part ends with: not drawn when nothing follows them on the line, and
        // not counted when the line breaks after them.
        const size_t nKept = ombrex::markup::TrimTrailingBlanks(sPart).size();
        // Code page text measures by the sum of its bytes' advances (no justification is set
        // here), so the blanks alone are measured; shaped text is measured without them.
        const int nTrail = nKept == sPart.size() ? 0
                           : nKept == 0          ? K
                           : bUtf8               ? K - TextExtent(sPart.substr(0, nKept)).cx
                                                 : TextExtent(sPart.substr(nKept)).cx;
        const int nTrailSpaces = CountChar(sPart.substr(nKept), ' ');
        const int nTrailBefore = pass.nTrailWidth, nTrailSpacesBefore = pass.nTrailSpaces;
        if (bMeasuring && bUtf8 && nKept > 0) {
            // The line holds the faces the part is drawn in, fallback faces included (a script
            // the font lacks may stand taller or hang lower than the font).
            int nAscent = 0, nDescent = 0;
            if (GetTextFaceExtentsUtf8(hDC, sPart.data(), static_cast<int>(nKept), &nAscent,
                                       &nDescent)) {
                infoLine.nHeight = std::max(infoLine.nHeight, nAscent);
                infoLine.nDescent = std::max(infoLine.nDescent, nDescent);
            }
        }
        if (bMeasuring) {
            infoLine.nHorzAlign = styleCurrent.nHorzAlign;
            infoLine.nBreakChars = layout::Add(infoLine.nBreakChars, CountChar(sPart, ' '));
            if (pass.eParagraph != ombrex::bidi::Paragraph::kPlain && K > 0)
                NoteTextPiece(pass, sPart);
        } else if (K != 0 && pass.pOrder) {
            NoteDrawnText(sPart);  // in reading order, whatever order it is drawn in
            nDrawn = DrawOrderedText(pass, sPart, y, J);
        } else if (K != 0) {
            if (pass.nRemainWidth <= K && nKept < sPart.size()) {
                // Nothing measured follows on this line: the blanks it ends with are not drawn.
                sPart = sPart.substr(0, nKept);
                pass.nRemainSpaces = CountChar(sPart, ' ');
                pass.nRemainWidth = K - nTrail;
                bMeasuredWhole = false;
            }
            if (infoLine.nHorzAlign == kAlignJustify && infoLine.bJustify == 1) {
                const int O = layout::Add(static_cast<long long>(rcInline.left) + pass.nWidth,
                                          -static_cast<long long>(pass.pt.x));
                SetTextJustification(
                    hDC, std::max(0, layout::Add(O, -static_cast<long long>(pass.nRemainWidth))),
                    pass.nRemainSpaces);
                bMeasuredWhole = false;
            }
            // The part as measured above, unjustified, is drawn as wide as it measured.
            nDrawn = sPart.empty() ? 0 : bMeasuredWhole ? K : TextExtent(sPart).cx;
            if (nDrawn != 0) {
                NoteDrawnText(sPart);
                AddLinkArea(pass.pt.x, y, layout::Add(pass.pt.x, nDrawn), layout::Add(y, J));
                AddInk(pass.pt.x, y, layout::Add(pass.pt.x, nDrawn), layout::Add(y, J));
                if (bUtf8)
                    DrawTextUtf8(pass.pt.x, y, sPart);
                else
                    TextOut(hDC, pass.pt.x, y, sPart.data(), static_cast<int>(sPart.size()));
                if (styleCurrent.bOverlineFont)
                    DrawOverline(pass.pt.x, layout::Add(pass.pt.x, nDrawn), y);
            }
            pass.nRemainSpaces -= CountChar(sPart, ' ');
        }
        Advance(pass, nNatural, nDrawn, 0);
        // Blanks run on from the part before when this one holds nothing else.
        pass.nTrailWidth = nKept == 0 ? layout::Add(nTrailBefore, nTrail) : nTrail;
        pass.nTrailSpaces = nKept == 0 ? nTrailSpacesBefore + nTrailSpaces : nTrailSpaces;
        if (!run.empty()) EndLine(pass, 1, TRUE);
    }
}

void CMarkupRenderer::DrawOverline(int x1, int x2, int y) {
    ScopedObject<HPEN> pen(
        CreatePen(PS_SOLID, styleCurrent.nWeightFont >= 700 ? 2 : 1, styleCurrent.crText));
    if (!pen) return;
    ScopedSelect selected(hDC, pen.Get());
    MoveToEx(hDC, x1, y, nullptr);
    LineTo(hDC, x2, y);
}

void CMarkupRenderer::AddLinkArea(int nLeft, int nTop, int nRight, int nBottom) {
    if (styleCurrent.nLinkType == kLinkNone) return;
    const size_t nBytes = sizeof(LinkArea);  // the target is shared with the style record
    if (nLinkAreaBytes + nBytes > kMaxLinkAreaBytes) return;
    nLinkAreaBytes += nBytes;
    LinkArea area;
    area.rcArea = {nLeft, nTop, nRight, nBottom};
    area.nLinkType = styleCurrent.nLinkType;
    area.nLinkIndex = nLinkCounter;
    area.sLinkTarget = styleCurrent.sLinkTarget;
    arrLinks.push_back(std::move(area));
}

void CMarkupRenderer::SetRecordText(BOOL bRecord) {
    bRecordText = bRecord ? 1 : 0;
    if (!bRecordText) arrDrawnText = {};
}

void CMarkupRenderer::NoteDrawnText(std::string_view sPart) {
    if (!bRecordText || sPart.empty()) return;
    DrawnText t;
    t.sText =
        nTextCodePage == CP_UTF8 ? std::string(sPart) : ombrex::Cp1252ToUtf8(std::string(sPart));
    t.nLine = nLine;
    if (styleCurrent.nLinkType != 0) {
        t.nLinkIndex = nLinkCounter;
        t.sLinkTarget = styleCurrent.sLinkTarget;
    }
    t.nWeight = styleCurrent.nWeightFont;
    t.bItalic = styleCurrent.bItalicFont;
    t.bUnderline = styleCurrent.bUnderlineFont;
    t.crText = styleCurrent.crText;
    t.sFace = styleCurrent.sFaceFont;
    t.nSize = styleCurrent.nSizeFont;
    arrDrawnText.push_back(std::move(t));
}

void CMarkupRenderer::HandleTag(const std::string& sName, const std::string& sProps,
                                InlinePass& pass) {
    styleCurrent.sTag.clear();
    std::string sStyle;
    BOOL bClosing = FALSE;
    const int nId = LookupTag(sName, sStyle, bClosing);
    styleCurrent.sTag = sStyle;
    if (nId == kTagNone) return;

    if (!sStyle.empty()) {
        if (!PushOrPopStyle(bClosing)) return;
        if (!bClosing) ApplyStyleTag(nId, sName, sProps);
        SelectStyleFont();
        return;
    }

    // Object tags act the same in their opening and closing forms.
    switch (nId) {
        case kTagRule:
            RenderRule(sProps, pass);
            break;
        case kTagBreak:
            RenderBreak(sProps, pass);
            break;
        case kTagTab:
            RenderTab(sProps, pass);
            break;
        case kTagBitmap:
        case kTagIcon:
        case kTagImageList:
            RenderImageTag(nId, sProps, pass);
            break;
        case kTagString:
            RenderString(sProps, pass);
            break;
        default:
            break;
    }
}

}  // namespace ombrex::win32
