// SPDX-License-Identifier: MIT
// Visual order of the lines of right-to-left paragraphs: levels by fribidi over the paragraph's
// text (or, without them, over the line's), rule L1 at the line's end, segments of one level at
// cluster ends, reordered by reversing each run of segments at or above a level, from the
// highest level to the lowest odd one.
#include <ombrex/renderer/bidi_line.h>

#include <fribidi.h>

#include <algorithm>
#include <string>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/renderer/text_memo.h>
#include <ombrex/win32.h>

namespace ombrex::bidi {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

bool MayHoldRtl(std::string_view sText) {
    // Lead bytes of U+0590-08FF, of U+2000-2FFF (the controls), U+F000-FFFF (presentation
    // forms) and of the planes above U+FFFF.
    return std::any_of(sText.begin(), sText.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b >= 0xD6 && b <= 0xDF) || b == 0xE0 || b == 0xE2 || b == 0xEF || b == 0xF0;
    });
}

Paragraph ParagraphOf(std::string_view sText) {
    bool bAnyRtl = false;
    int nIsolates = 0;
    FriBidiParType first = FRIBIDI_PAR_ON;
    for (size_t i = 0; i < sText.size();) {
        const unsigned char b = static_cast<unsigned char>(sText[i]);
        if (b < 0x80) {
            // ASCII letters are the only strong ASCII characters, and all left to right.
            if (first == FRIBIDI_PAR_ON && nIsolates == 0 &&
                ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z')))
                first = FRIBIDI_PAR_LTR;
            ++i;
            continue;
        }
        size_t n = 1;
        const char32_t c = DecodeUtf8(sText.data() + i, sText.size() - i, &n);
        i += n;
        const FriBidiCharType t = fribidi_get_bidi_type(c);
        if (FRIBIDI_IS_RTL(t) || t == FRIBIDI_TYPE_AN || t == FRIBIDI_TYPE_RLE ||
            t == FRIBIDI_TYPE_RLO || t == FRIBIDI_TYPE_RLI || t == FRIBIDI_TYPE_FSI)
            bAnyRtl = true;
        if (t == FRIBIDI_TYPE_LRI || t == FRIBIDI_TYPE_RLI || t == FRIBIDI_TYPE_FSI) {
            ++nIsolates;
        } else if (t == FRIBIDI_TYPE_PDI) {
            if (nIsolates > 0) --nIsolates;
        } else if (first == FRIBIDI_PAR_ON && nIsolates == 0 && FRIBIDI_IS_LETTER(t)) {
            first = FRIBIDI_IS_RTL(t) ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
        }
        if (bAnyRtl && first != FRIBIDI_PAR_ON) break;
    }
    if (!bAnyRtl) return Paragraph::kPlain;
    return first == FRIBIDI_PAR_RTL ? Paragraph::kRtl : Paragraph::kLtr;
}

namespace {

void FindParagraphLevels(std::string_view sText, int nDirection, std::vector<std::uint8_t>& out) {
    out.assign(sText.size(), 0);
    std::vector<FriBidiChar> text;
    std::vector<size_t> starts;  // byte offset of each character
    for (size_t b = 0; b < sText.size();) {
        // One paragraph: up to and with its separator.
        size_t e = b;
        while (e < sText.size()) {
            const std::string_view rest = sText.substr(e);
            if (rest.substr(0, 3) == "\xE2\x80\xA8" || rest.substr(0, 3) == "\xE2\x80\xA9") {
                e += 3;
                break;
            }
            ++e;
        }
        const std::string_view para = sText.substr(b, e - b);
        const Paragraph dir = nDirection == 0   ? Paragraph::kLtr
                              : nDirection == 1 ? Paragraph::kRtl
                                                : ParagraphOf(para);
        text.clear();
        starts.clear();
        for (size_t i = 0; i < para.size();) {
            size_t n = 1;
            starts.push_back(i);
            text.push_back(DecodeUtf8(para.data() + i, para.size() - i, &n));
            i += n;
        }
        const FriBidiStrIndex nChars = static_cast<FriBidiStrIndex>(text.size());
        std::vector<FriBidiLevel> levels(text.size(), dir == Paragraph::kRtl ? 1 : 0);
        if (dir != Paragraph::kPlain && nChars > 0) {
            std::vector<FriBidiCharType> types(text.size());
            std::vector<FriBidiBracketType> brackets(text.size());
            fribidi_get_bidi_types(text.data(), nChars, types.data());
            fribidi_get_bracket_types(text.data(), nChars, types.data(), brackets.data());
            FriBidiParType par = dir == Paragraph::kRtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
            if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), nChars, &par,
                                                    levels.data()) == 0)
                std::fill(levels.begin(), levels.end(), dir == Paragraph::kRtl ? 1 : 0);
        }
        for (size_t k = 0; k < starts.size(); ++k) {
            const size_t end = k + 1 < starts.size() ? starts[k + 1] : para.size();
            for (size_t i = starts[k]; i < end; ++i) out[b + i] = levels[k];
        }
        b = e;
    }
}

}  // namespace

std::vector<std::uint8_t> ParagraphLevels(std::string_view sText, int nDirection) {
    static thread_local TextMemo<std::vector<std::uint8_t>> memo(256);
    static thread_local std::string key;
    key.assign(sText);
    key.push_back(static_cast<char>('1' + nDirection));  // the direction asked counts too
    return memo.Get(key, [&](std::vector<std::uint8_t>& out) {
        FindParagraphLevels(sText, nDirection, out);
    });
}

void LineCollector::AddText(int nPiece, std::string_view sText, std::vector<int> arrEnds,
                            std::vector<int> arrExtents, const std::uint8_t* pLevels) {
    Piece p;
    p.nPiece = nPiece;
    p.sText.assign(sText);
    if (pLevels) p.arrLevels.assign(pLevels, pLevels + sText.size());
    p.nWidth = arrExtents.empty() ? 0 : arrExtents.back();
    p.arrEnds = std::move(arrEnds);
    p.arrExtents = std::move(arrExtents);
    arrPieces.push_back(std::move(p));
}

void LineCollector::AddObject(int nPiece, int nWidth, char32_t c, int nLevel) {
    Piece p;
    p.nPiece = nPiece;
    p.nWidth = nWidth;
    p.cObject = c;
    if (nLevel >= 0) p.arrLevels.assign(1, static_cast<std::uint8_t>(nLevel));
    arrPieces.push_back(std::move(p));
}

std::vector<Segment> LineCollector::Order(Paragraph dir, bool bWrapped) const {
    // The line's characters, with the first character of each piece.
    std::vector<FriBidiChar> text;
    std::vector<size_t> arrFirst(arrPieces.size());
    for (size_t k = 0; k < arrPieces.size(); ++k) {
        const Piece& p = arrPieces[k];
        arrFirst[k] = text.size();
        if (p.sText.empty()) {
            text.push_back(p.cObject);
            continue;
        }
        for (size_t i = 0; i < p.sText.size();) {
            size_t n = 1;
            text.push_back(DecodeUtf8(p.sText.data() + i, p.sText.size() - i, &n));
            i += n;
        }
    }
    const FriBidiStrIndex nChars = static_cast<FriBidiStrIndex>(text.size());
    const FriBidiLevel nBase = dir == Paragraph::kRtl ? 1 : 0;
    std::vector<FriBidiLevel> levels(text.size(), nBase);
    // The paragraph's levels where every piece brought them, then L1 for this line: the
    // blanks and isolate controls before a tab and at the line's end, and the tabs, go back to
    // the paragraph's level.
    bool bGiven = !arrPieces.empty();
    for (const Piece& p : arrPieces) bGiven = bGiven && !p.arrLevels.empty();
    if (bGiven) {
        for (size_t k = 0; k < arrPieces.size(); ++k) {
            const Piece& p = arrPieces[k];
            if (p.sText.empty()) {
                levels[arrFirst[k]] = p.arrLevels[0];
                continue;
            }
            size_t c = arrFirst[k];
            for (size_t i = 0; i < p.sText.size(); ++c) {
                size_t n = 1;
                DecodeUtf8(p.sText.data() + i, p.sText.size() - i, &n);
                levels[c] = p.arrLevels[i];
                i += n;
            }
        }
        bool bTrailing = true;  // in the run of blanks that ends the line or a tab
        for (size_t i = text.size(); i-- > 0;) {
            const FriBidiCharType t = fribidi_get_bidi_type(text[i]);
            if (t == FRIBIDI_TYPE_SS || t == FRIBIDI_TYPE_BS) {
                levels[i] = nBase;
                bTrailing = true;
            } else if (bTrailing && (t == FRIBIDI_TYPE_WS || t == FRIBIDI_TYPE_LRI ||
                                     t == FRIBIDI_TYPE_RLI || t == FRIBIDI_TYPE_FSI ||
                                     t == FRIBIDI_TYPE_PDI || FRIBIDI_IS_EXPLICIT_OR_BN(t))) {
                levels[i] = nBase;
            } else {
                bTrailing = false;
            }
        }
    } else if (nChars > 0) {
        std::vector<FriBidiCharType> types(text.size());
        std::vector<FriBidiBracketType> brackets(text.size());
        fribidi_get_bidi_types(text.data(), nChars, types.data());
        fribidi_get_bracket_types(text.data(), nChars, types.data(), brackets.data());
        FriBidiParType par = dir == Paragraph::kRtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), nChars, &par,
                                                levels.data()) == 0)
            std::fill(levels.begin(), levels.end(), nBase);
    }

    // Clusters each piece keeps: a wrapped line drops the blank clusters it ends with.
    std::vector<size_t> arrKept(arrPieces.size());
    for (size_t k = 0; k < arrPieces.size(); ++k)
        arrKept[k] = arrPieces[k].sText.empty() ? 1 : arrPieces[k].arrEnds.size();
    for (size_t k = arrPieces.size(); bWrapped && k-- > 0;) {
        const Piece& p = arrPieces[k];
        if (p.sText.empty()) break;
        while (arrKept[k] > 0) {
            const size_t i = arrKept[k] - 1;
            const int b0 = i == 0 ? 0 : p.arrEnds[i - 1];
            const int b1 = p.arrEnds[i];
            bool bBlank = true;
            for (int b = b0; b < b1 && bBlank; ++b)
                bBlank = IsBlank(p.sText[static_cast<size_t>(b)]);
            if (!bBlank) break;
            --arrKept[k];
        }
        if (arrKept[k] > 0) break;
    }

    // Segments in logical order: clusters of one piece and one level.
    std::vector<Segment> segs;
    std::vector<FriBidiLevel> segLevels;
    for (size_t k = 0; k < arrPieces.size(); ++k) {
        const Piece& p = arrPieces[k];
        if (p.sText.empty()) {
            Segment s;
            s.nPiece = p.nPiece;
            s.nWidth = p.nWidth;
            segs.push_back(s);
            segLevels.push_back(levels[arrFirst[k]]);
            continue;
        }
        size_t nChar = arrFirst[k];
        int nByte = 0;  // byte offset of character nChar
        bool bOpen = false;
        for (size_t i = 0; i < arrKept[k]; ++i) {
            const int b0 = i == 0 ? 0 : p.arrEnds[i - 1];
            const int b1 = p.arrEnds[i];
            while (nByte < b0) {
                size_t n = 1;
                DecodeUtf8(p.sText.data() + nByte, p.sText.size() - static_cast<size_t>(nByte), &n);
                nByte += static_cast<int>(n);
                ++nChar;
            }
            const FriBidiLevel lev = levels[std::min(nChar, levels.size() - 1)];
            const int x0 = i == 0 ? 0 : p.arrExtents[i - 1];
            const int w = p.arrExtents[i] - x0;
            int nSpaces = 0;
            for (int b = b0; b < b1; ++b) nSpaces += p.sText[static_cast<size_t>(b)] == ' ';
            if (bOpen && segLevels.back() == lev) {
                segs.back().nEnd = b1;
                segs.back().nWidth += w;
                segs.back().nSpaces += nSpaces;
                continue;
            }
            Segment s;
            s.nPiece = p.nPiece;
            s.nBegin = b0;
            s.nEnd = b1;
            s.nWidth = w;
            s.nSpaces = nSpaces;
            segs.push_back(s);
            segLevels.push_back(lev);
            bOpen = true;
        }
    }

    // Rule L2 over the segments.
    std::vector<size_t> order(segs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    int nHigh = 0, nLowOdd = 255;
    for (size_t i = 0; i < segs.size(); ++i) {
        segs[i].bRtl = (segLevels[i] & 1) != 0;
        nHigh = std::max<int>(nHigh, segLevels[i]);
        if (segLevels[i] & 1) nLowOdd = std::min<int>(nLowOdd, segLevels[i]);
    }
    for (int lev = nHigh; lev >= nLowOdd && lev > 0; --lev) {
        for (size_t i = 0; i < order.size();) {
            if (segLevels[order[i]] < lev) {
                ++i;
                continue;
            }
            size_t e = i;
            while (e < order.size() && segLevels[order[e]] >= lev) ++e;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(e));
            i = e;
        }
    }
    int x = 0, nSpaces = 0;
    for (size_t i : order) {
        segs[i].nVisual = x;
        segs[i].nSpacesBefore = nSpaces;
        x += segs[i].nWidth;
        nSpaces += segs[i].nSpaces;
    }
    return segs;
}

}  // namespace ombrex::bidi
