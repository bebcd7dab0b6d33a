// SPDX-License-Identifier: MIT
// Breaks across tags in UTF-8 labels. Whether a line may break where a text run ends depends
// on the text after the tag that ends it: "wor<b>ld</b>" is one word, "日本<b>。</b>" may not
// break before the full stop. A run that cannot break at its end carries the text after it up
// to the next break opportunity: the run must leave room for it on the line, or break earlier.
#include <algorithm>
#include <climits>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/text_runs.h>
#include <ombrex/renderer/utf8_text.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

// How far the look ahead goes: runs and bytes after the run, and characters of the run kept
// for the context of the rules. A word longer than this is broken as if a tag ended it.
constexpr int kMaxCarryRuns = 16;
constexpr size_t kMaxCarryBytes = 256;
constexpr size_t kContextBytes = 32;

}  // namespace

int CMarkupRenderer::CarryWidth(std::string_view sRun, const std::string& sPiece, int p,
                                const std::string& sTag, const std::string& sProps) {
    using ombrex::utf8text::BreakAtOrAfter;
    using ombrex::utf8text::CharBoundary;
    if (sRun.empty()) return 0;
    // The common case needs no rules: a line may break after the blanks that follow a letter or
    // digit, so a run ending in them, or followed by them, carries nothing.
    auto isAlnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    const std::string_view sKept = ombrex::markup::TrimTrailingBlanks(sRun);
    if (!sKept.empty() && isAlnum(sKept.back())) {
        if (sKept.size() < sRun.size()) return 0;
        const size_t nRest =
            static_cast<size_t>(std::clamp<int>(p, 0, static_cast<int>(sPiece.size())));
        if (nRest < sPiece.size() && ombrex::markup::IsBlank(sPiece[nRest])) return 0;
    }
    const size_t nContext =
        sRun.size() > kContextBytes ? CharBoundary(sRun, sRun.size() - kContextBytes) : 0;
    std::string sText(sRun.substr(nContext));
    const size_t nBoundary = sText.size();

    // The runs after the run, as long as only style tags (or tags the table lacks) stand
    // between them: any other tag is a place to break, as the end of the piece is.
    struct Step {
        std::string sName, sProps;  // the tag before the run
        size_t nBegin, nEnd;        // the run in sText
    };
    std::vector<Step> steps;
    std::string sName = sTag, sNextProps = sProps, sStyle, sNextTag;
    size_t nBreak = sText.size();
    for (int q = p, nRuns = 0;; ++nRuns) {
        BOOL bClosing = FALSE;
        if (!sName.empty() && LookupTag(sName, sStyle, bClosing) != 0 && sStyle.empty()) break;
        if (q >= static_cast<int>(sPiece.size()) || nRuns >= kMaxCarryRuns ||
            sText.size() >= nBoundary + kMaxCarryBytes)
            break;
        std::string sNext = GetNextRun(sPiece, &q, sNextTag);
        if (sNext.size() > kMaxCarryBytes) sNext.resize(CharBoundary(sNext, kMaxCarryBytes));
        steps.push_back(Step{sName, sNextProps, sText.size(), sText.size() + sNext.size()});
        sText += sNext;
        sNextProps = SplitTagName(sNextTag);
        sName = sNextTag;
        nBreak = BreakAtOrAfter(sText, nBoundary);
        if (nBreak < sText.size()) break;
    }
    nBreak = BreakAtOrAfter(sText, nBoundary);
    if (nBreak <= nBoundary) return 0;
    // The blanks before the break end the line; they take no room on it.
    size_t nCarryEnd = nBreak;
    while (nCarryEnd > nBoundary && ombrex::markup::IsBlank(sText[nCarryEnd - 1])) --nCarryEnd;
    if (nCarryEnd == nBoundary) return 0;

    // Measured in the styles the tags give, which are then put back.
    const StyleState styleSaved = styleCurrent;
    const std::vector<StyleState> arrStackSaved = arrStyleStack;
    const std::vector<size_t> arrBytesSaved = arrStyleStackBytes;
    const int nLinkSaved = nLinkCounter;
    SetTextJustification(hDC, 0, 0);
    long long nWidth = 0;
    for (const Step& step : steps) {
        if (step.nBegin >= nCarryEnd) break;
        if (!step.sName.empty()) {
            BOOL bClosing = FALSE;
            const int nId = LookupTag(step.sName, sStyle, bClosing);
            styleCurrent.sTag = sStyle;
            if (nId != 0 && PushOrPopStyle(bClosing)) {
                if (!bClosing) ApplyStyleTag(nId, step.sName, step.sProps);
                SelectStyleFont();
            }
        }
        std::string sPart = sText.substr(step.nBegin, std::min(step.nEnd, nCarryEnd) - step.nBegin);
        if (styleCurrent.nTextTransform >= kTransformUpper &&
            styleCurrent.nTextTransform <= kTransformCapitalize)
            ombrex::utf8text::Transform(sPart, styleCurrent.nTextTransform);
        nWidth += TextExtent(sPart).cx;
    }
    styleCurrent = styleSaved;
    arrStyleStack = arrStackSaved;
    arrStyleStackBytes = arrBytesSaved;
    nLinkCounter = nLinkSaved;
    SelectStyleFont();
    return static_cast<int>(std::min<long long>(nWidth, INT_MAX));
}

}  // namespace ombrex::win32
