// SPDX-License-Identifier: MIT
// The text of an inline piece in UTF-8 mode, across its tags (TextFlow): where lines may break
// is decided on it by Unicode's rules, and each run is measured and drawn among the runs around
// it, so that a tag changing only colour, underline or a link changes neither the glyphs nor the
// breaks, and a change of font keeps the joining forms at its edges.
#include <algorithm>
#include <climits>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/text_runs.h>
#include <ombrex/renderer/utf8_text.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

// What the flow holds for tags that are no text: a line break ends the line (BK), a tab is a
// tab (BA: a break may follow it), any other object (an image, a rule, a string) is U+FFFC
// (CB: breaks before and after it).
constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";
constexpr std::string_view kObject = "\xEF\xBF\xBC";

bool SameFace(const CMarkupRenderer::FlowRun& a, const CMarkupRenderer::FlowRun& b) {
    return a.nSizeFont == b.nSizeFont && a.nWeightFont == b.nWeightFont &&
           (a.bItalicFont != 0) == (b.bItalicFont != 0) && a.sFaceFont == b.sFaceFont;
}

}  // namespace

void CMarkupRenderer::BuildTextFlow(const std::string& sPiece, TextFlow& flow) {
    flow.sText.clear();
    flow.arrRuns.clear();
    // The tags act on a copy of the style, which is put back: the pass applies them again.
    const StyleState styleSaved = styleCurrent;
    const std::vector<StyleState> arrStackSaved = arrStyleStack;
    const std::vector<size_t> arrBytesSaved = arrStyleStackBytes;
    const int nLinkSaved = nLinkCounter;
    std::string sTag, sStyle;
    size_t nSegment = 0;  // where the text since the last object began
    auto endSegment = [&](size_t nEnd) {
        for (size_t k = flow.arrRuns.size(); k-- > 0 && flow.arrRuns[k].nSegBegin == nSegment;)
            flow.arrRuns[k].nSegEnd = nEnd;
        nSegment = flow.sText.size();
    };
    for (int p = 0; p < static_cast<int>(sPiece.size());) {
        const std::string_view sRun = NextRunView(sPiece, &p, sTag);
        const std::string sProps = SplitTagName(sTag);
        if (!sRun.empty()) {
            FlowRun run;
            run.nText = flow.sText.size();
            run.nSegBegin = nSegment;
            const StyleState& s = styleCurrent;
            run.nSizeFont = s.nSizeFont;
            run.nWeightFont = s.nWeightFont;
            run.bItalicFont = s.bItalicFont;
            run.bUnderlineFont = s.bUnderlineFont;
            run.bStrikeFont = s.bStrikeFont;
            run.sFaceFont = s.sFaceFont;
            if (s.nTextTransform >= 1 && s.nTextTransform <= 3) {
                std::string sCopy(sRun);
                ombrex::utf8text::Transform(sCopy, s.nTextTransform);
                flow.sText += sCopy;
            } else {
                flow.sText += sRun;
            }
            run.nLength = flow.sText.size() - run.nText;
            flow.arrRuns.push_back(std::move(run));
        }
        if (sTag.empty()) continue;
        BOOL bClosing = FALSE;
        const int nId = LookupTag(sTag, sStyle, bClosing);
        styleCurrent.sTag = sStyle;
        if (nId == 0) continue;  // a tag the table lacks is skipped, as the pass skips it
        if (!sStyle.empty()) {
            if (PushOrPopStyle(bClosing) && !bClosing) ApplyStyleTag(nId, sTag, sProps);
            continue;
        }
        const size_t nAt = flow.sText.size();
        flow.arrObjects.push_back(nAt);
        flow.sText += nId == 7 ? kLineSeparator : nId == 8 ? std::string_view("\t") : kObject;
        endSegment(nAt);
    }
    endSegment(flow.sText.size());
    styleCurrent = styleSaved;
    arrStyleStack = arrStackSaved;
    arrStyleStackBytes = arrBytesSaved;
    nLinkCounter = nLinkSaved;

    // A grapheme cluster that a tag cuts is drawn whole by the run it begins in, in that run's
    // style: a mark, a vowel sign, the rest of an emoji sequence or a flag's second letter
    // never stand alone. The runs after it lose those bytes (and may be left empty).
    // Between two ASCII characters (but CR LF) a grapheme always ends: the clusters are looked
    // up only for a piece with another boundary.
    const std::string& t = flow.sText;
    bool bAscii = true;
    for (size_t k = 1; k < flow.arrRuns.size() && bAscii; ++k) {
        const size_t nAt = flow.arrRuns[k].nText;
        if (nAt == 0 || nAt != flow.arrRuns[k - 1].nText + flow.arrRuns[k - 1].nLength) continue;
        const unsigned char a = static_cast<unsigned char>(t[nAt - 1]);
        const unsigned char b = static_cast<unsigned char>(t[nAt]);
        bAscii = a < 0x80 && b < 0x80 && !(a == '\r' && b == '\n');
    }
    static const std::vector<std::uint8_t> kNone;
    const std::vector<std::uint8_t>& starts =
        bAscii ? kNone : ombrex::utf8text::GraphemeStarts(flow.sText);
    for (size_t k = 0; k + 1 < flow.arrRuns.size() && !bAscii; ++k) {
        FlowRun& run = flow.arrRuns[k];
        for (size_t j = k + 1; j < flow.arrRuns.size(); ++j) {
            FlowRun& next = flow.arrRuns[j];
            const size_t nAt = run.nText + run.nLength;
            if (next.nText != nAt || starts[nAt] || next.nLength == 0) break;
            size_t nTo = nAt + 1;
            while (!starts[nTo]) ++nTo;
            const size_t nTake = std::min(nTo, next.nText + next.nLength) - nAt;
            run.nLength += nTake;
            next.nText += nTake;
            next.nLength -= nTake;
            if (next.nLength > 0) break;
        }
    }

    // The runs around each run in its face, between the same objects, are shaped with it.
    for (size_t k = 0; k < flow.arrRuns.size();) {
        size_t e = k + 1;
        while (e < flow.arrRuns.size() && flow.arrRuns[e].nSegBegin == flow.arrRuns[k].nSegBegin &&
               SameFace(flow.arrRuns[e], flow.arrRuns[k]))
            ++e;
        const size_t nBegin = flow.arrRuns[k].nText;
        const size_t nEnd = flow.arrRuns[e - 1].nText + flow.arrRuns[e - 1].nLength;
        for (size_t j = k; j < e; ++j) {
            flow.arrRuns[j].nJoinBegin = nBegin;
            flow.arrRuns[j].nJoinEnd = nEnd;
        }
        k = e;
    }
    flow.arrBreaks = ombrex::utf8text::LineBreaks(flow.sText);
    flow.arrCarry.assign(flow.arrRuns.size(), -1);
    flow.arrLevels.clear();
    if (ombrex::bidi::MayHoldRtl(flow.sText)) flow.arrLevels = ombrex::bidi::ParagraphLevels(flow.sText);
}

const std::uint8_t* CMarkupRenderer::FlowLevels(std::string_view s) const {
    if (!pFlow || pFlow->arrLevels.empty() || s.empty()) return nullptr;
    const std::string& t = pFlow->sText;
    if (s.data() < t.data() || s.data() + s.size() > t.data() + t.size()) return nullptr;
    return pFlow->arrLevels.data() + (s.data() - t.data());
}

const CMarkupRenderer::FlowRun* CMarkupRenderer::FlowRunOf(std::string_view s,
                                                           TEXTRUNUTF8* pRun,
                                                           int* pnStart) const {
    if (!pFlow || s.empty()) return nullptr;
    const std::string& t = pFlow->sText;
    const char* p = s.data();
    if (p < t.data() || p + s.size() > t.data() + t.size()) return nullptr;
    const size_t nAt = static_cast<size_t>(p - t.data());
    const auto& runs = pFlow->arrRuns;
    auto it = std::upper_bound(runs.begin(), runs.end(), nAt,
                               [](size_t n, const FlowRun& r) { return n < r.nText; });
    if (it == runs.begin()) return nullptr;
    const FlowRun& run = *(it - 1);
    if (nAt + s.size() > run.nText + run.nLength) return nullptr;
    if (t.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    pRun->szText = t.data() + run.nSegBegin;
    pRun->nLength = static_cast<int>(run.nSegEnd - run.nSegBegin);
    pRun->nJoinBegin = static_cast<int>(run.nJoinBegin - run.nSegBegin);
    pRun->nJoinEnd = static_cast<int>(run.nJoinEnd - run.nSegBegin);
    *pnStart = static_cast<int>(nAt - run.nSegBegin);
    return &run;
}

int CMarkupRenderer::TextClusters(std::string_view s, int* pnEnds, int* pnExtents, int nMax) {
    const int n = static_cast<int>(std::min<size_t>(s.size(), INT_MAX));
    TEXTRUNUTF8 run{};
    int nStart = 0;
    if (FlowRunOf(s, &run, &nStart))
        return GetTextClustersRunUtf8(hDC, &run, nStart, n, pnEnds, pnExtents, nMax);
    return GetTextClustersUtf8(hDC, s.data(), n, pnEnds, pnExtents, nMax);
}

void CMarkupRenderer::DrawTextUtf8(int x, int y, std::string_view s, int nDirection) {
    const int n = static_cast<int>(std::min<size_t>(s.size(), INT_MAX));
    TEXTRUNUTF8 run{};
    int nStart = 0;
    if (FlowRunOf(s, &run, &nStart)) {
        run.nDirection = nDirection;
        TextOutRunUtf8(hDC, x, y, &run, nStart, n);
        return;
    }
    TextOutUtf8(hDC, x, y, s.data(), n);
}

bool CMarkupRenderer::FlowBreakAfter(std::string_view s, size_t n, char* pBreak) const {
    if (!pFlow || n == 0) return false;
    const std::string& t = pFlow->sText;
    if (s.data() < t.data() || s.data() + n > t.data() + t.size()) return false;
    *pBreak = pFlow->arrBreaks[static_cast<size_t>(s.data() - t.data()) + n - 1];
    return true;
}

int CMarkupRenderer::FlowCarry(size_t nRun) {
    if (!pFlow || nRun >= pFlow->arrRuns.size()) return 0;
    TextFlow& flow = *pFlow;
    if (flow.arrCarry[nRun] >= 0) return flow.arrCarry[nRun];
    flow.arrCarry[nRun] = 0;
    const size_t nEnd = flow.arrRuns[nRun].nText + flow.arrRuns[nRun].nLength;
    if (nEnd == 0 || flow.arrBreaks[nEnd - 1] != ombrex::utf8text::kNoBreak) return 0;
    size_t nBreak = nEnd;
    while (nBreak < flow.sText.size() && flow.arrBreaks[nBreak] == ombrex::utf8text::kNoBreak)
        ++nBreak;
    nBreak = std::min(nBreak + 1, flow.sText.size());
    // The blanks before the break end the line; they take no room on it.
    while (nBreak > nEnd && ombrex::markup::IsBlank(flow.sText[nBreak - 1])) --nBreak;
    if (nBreak <= nEnd) return 0;

    // Each part in its run's font, among its text; the pass's font is put back. Every run
    // after this one that ends before the same break carries the parts after it: their
    // answers are kept, so a word cut by many tags is measured once, not once per tag.
    const StyleState styleSaved = styleCurrent;
    SetTextJustification(hDC, 0, 0);
    std::vector<long long> arrParts;  // width of each run's part, runs nRun + 1 on
    for (size_t k = nRun + 1; k < flow.arrRuns.size() && flow.arrRuns[k].nText < nBreak; ++k) {
        const FlowRun& run = flow.arrRuns[k];
        const size_t nTo = std::min(run.nText + run.nLength, nBreak);
        arrParts.push_back(0);
        if (nTo <= run.nText) continue;
        styleCurrent.nSizeFont = run.nSizeFont;
        styleCurrent.nWeightFont = run.nWeightFont;
        styleCurrent.bItalicFont = run.bItalicFont;
        styleCurrent.bUnderlineFont = run.bUnderlineFont;
        styleCurrent.bStrikeFont = run.bStrikeFont;
        styleCurrent.sFaceFont = run.sFaceFont;
        SelectStyleFont();
        arrParts.back() =
            TextExtent(std::string_view(flow.sText).substr(run.nText, nTo - run.nText)).cx;
    }
    styleCurrent = styleSaved;
    SelectStyleFont();
    long long nSum = 0;
    for (size_t i = arrParts.size(); i-- > 0;) {
        nSum += arrParts[i];
        // Run nRun + 1 + i carries the parts after its own, when its end comes before the
        // break and may not break there (else it is asked on its own, and carries nothing).
        const size_t k = nRun + 1 + i;
        const size_t nAt = flow.arrRuns[k].nText + flow.arrRuns[k].nLength;
        const bool bCarries = nAt < nBreak && nAt > 0 &&
                              flow.arrBreaks[nAt - 1] == ombrex::utf8text::kNoBreak;
        if (bCarries && flow.arrCarry[k] < 0)
            flow.arrCarry[k] = static_cast<int>(std::min<long long>(nSum - arrParts[i], INT_MAX));
    }
    flow.arrCarry[nRun] = static_cast<int>(std::min<long long>(nSum, INT_MAX));
    return flow.arrCarry[nRun];
}

}  // namespace ombrex::win32
