// SPDX-License-Identifier: MIT
// DrawText: lines, word wrap, alignment, tabs, "&" mnemonics and the rectangle calculation.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <ombrex/platform/gdi/internal/text_run.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

// Tab stops every this many average character widths, as dialogs expect.
constexpr int kTabStopChars = 8;
constexpr char kEllipsis[] = "...";

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    long long width = 0;
    std::string ellipsised;  // the line's text when DT_END_ELLIPSIS cut it
};

struct Layout {
    RealisedFont& font;
    bool tabs;
    long long tabStop;

    long long Advance(long long w, unsigned char c) const {
        if (tabs && c == '\t') return (w / tabStop + 1) * tabStop;
        return w + font.advance[c];
    }
    long long Width(const char* s, std::size_t n) const {
        long long w = 0;
        for (std::size_t i = 0; i < n; ++i) w = Advance(w, static_cast<unsigned char>(s[i]));
        return w;
    }
};

// Removes "&" prefixes: "&&" is a literal "&", "&x" shows x and marks it for underlining.
std::string StripPrefixes(const char* s, std::size_t n, std::vector<std::size_t>* marks) {
    std::string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (s[i] != '&') {
            out.push_back(s[i]);
            continue;
        }
        if (i + 1 >= n) break;  // a lone "&" at the end shows nothing
        ++i;
        if (s[i] != '&') marks->push_back(out.size());
        out.push_back(s[i]);
    }
    return out;
}

bool IsNewline(char c) {
    return c == '\r' || c == '\n';
}

// Breaks one paragraph [p0, p1) into lines; with wrap, at spaces only, so that a word wider than
// the rectangle stays whole on a line of its own.
void BreakParagraph(const std::string& t, std::size_t p0, std::size_t p1, const Layout& lay,
                    bool wrap, long long avail, std::vector<Line>* lines) {
    std::size_t start = p0;
    while (true) {
        std::size_t j = start, end = p1, breakAt = std::string::npos;
        long long w = 0;
        while (j < p1) {
            unsigned char c = static_cast<unsigned char>(t[j]);
            long long nw = lay.Advance(w, c);
            if (c == ' ') {
                breakAt = j;
            } else if (wrap && nw > avail && breakAt != std::string::npos && breakAt > start) {
                end = breakAt;
                break;
            }
            w = nw;
            ++j;
        }
        std::size_t lineEnd = end;
        if (wrap)
            while (lineEnd > start && t[lineEnd - 1] == ' ') --lineEnd;
        Line line;
        line.begin = start;
        line.end = lineEnd;
        line.width = lay.Width(t.data() + start, lineEnd - start);
        lines->push_back(std::move(line));
        if (end >= p1) return;
        start = end;
        while (start < p1 && t[start] == ' ') ++start;
        if (start >= p1) return;
    }
}

// Cuts a line to fit with "..." at its end.
void Ellipsise(const std::string& t, const Layout& lay, long long avail, Line* line) {
    if (line->width <= avail) return;
    long long dots = lay.Width(kEllipsis, 3);
    std::size_t n = line->end - line->begin;
    while (n > 0 && lay.Width(t.data() + line->begin, n) + dots > avail) --n;
    while (n > 0 && t[line->begin + n - 1] == ' ') --n;  // "word..." rather than "word ..."
    line->ellipsised.assign(t, line->begin, n);
    line->ellipsised += kEllipsis;
    line->width = lay.Width(line->ellipsised.data(), line->ellipsised.size());
}

}  // namespace
}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

int DrawText(HDC hdc, LPCSTR text, int count, RECT* rc, UINT format) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !rc || (!text && count != 0)) return 0;
    std::size_t n = count < 0 ? strnlen(text, kMaxTextBytes) : static_cast<std::size_t>(count);
    n = std::min<std::size_t>(n, kMaxTextBytes);
    RealisedFont& f = DcFont(*dc);
    const LOGFONT& lf = DcLogFont(*dc);
    const int lineHeight = f.tm.tmHeight;

    std::vector<std::size_t> marks;
    std::string t;
    if (format & DT_NOPREFIX)
        t.assign(text ? text : "", n);
    else
        t = StripPrefixes(text ? text : "", n, &marks);
    if (format & DT_HIDEPREFIX) marks.clear();

    Layout lay{f, (format & DT_EXPANDTABS) != 0,
               std::max<long long>(1, static_cast<long long>(kTabStopChars) * f.tm.tmAveCharWidth)};
    const long long avail = static_cast<long long>(rc->right) - rc->left;
    const bool single = (format & DT_SINGLELINE) != 0;
    const bool wrap = (format & DT_WORDBREAK) && !single;

    std::vector<Line> lines;
    if (n > 0) {
        std::size_t p0 = 0;
        while (true) {
            std::size_t p1 = p0;
            if (single) {
                p1 = t.size();
            } else {
                while (p1 < t.size() && !IsNewline(t[p1])) ++p1;
            }
            BreakParagraph(t, p0, p1, lay, wrap, avail, &lines);
            if (p1 >= t.size()) break;
            p0 = p1 + ((t[p1] == '\r' && p1 + 1 < t.size() && t[p1 + 1] == '\n') ? 2 : 1);
            if (p0 >= t.size()) break;  // a final newline starts no line
        }
    }
    if (format & DT_END_ELLIPSIS)
        for (Line& l : lines) Ellipsise(t, lay, avail, &l);

    long long height = static_cast<long long>(lines.size()) * lineHeight;
    long long widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);

    if (format & DT_CALCRECT) {
        if (!(format & DT_END_ELLIPSIS) || widest < avail)
            rc->right = ClampCoord(rc->left + widest);
        rc->bottom = ClampCoord(rc->top + height);
        return ClampCoord(height);
    }

    long long y = rc->top;
    if (single && (format & DT_VCENTER))
        y = rc->top + (static_cast<long long>(rc->bottom) - rc->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        y = static_cast<long long>(rc->bottom) - lineHeight;
    const long long firstY = y;

    POINT a = dc->ToSurface(rc->left, rc->top), b = dc->ToSurface(rc->right, rc->bottom);
    RECT clip{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const RECT* extraClip = (format & DT_NOCLIP) ? nullptr : &clip;
    const COLORREF fg = dc->state.textColour & 0xFFFFFF;

    std::size_t mark = 0;
    for (const Line& l : lines) {
        long long x = rc->left;
        if (format & DT_CENTER)
            x = rc->left + (avail - l.width) / 2;
        else if (format & DT_RIGHT)
            x = rc->right - l.width;
        const std::string* own = l.ellipsised.empty() ? nullptr : &l.ellipsised;
        const char* s = own ? own->data() : t.data() + l.begin;
        std::size_t len = own ? own->size() : l.end - l.begin;
        POINT o = dc->ToSurface(ClampCoord(x), ClampCoord(y));

        // Segments between tabs are painted where the expanded tab puts them.
        long long pen = 0;
        std::size_t seg = 0;
        for (std::size_t i = 0; i <= len; ++i) {
            bool tab = i < len && lay.tabs && s[i] == '\t';
            if (i < len && !tab) continue;
            long long segW = lay.Width(s + seg, i - seg);
            RunPaint p;
            p.left = ClampCoord(o.x + pen);
            p.top = o.y;
            p.width = segW;
            p.clip = extraClip;
            p.opaque = dc->state.bkMode == OPAQUE;
            p.underline = lf.lfUnderline != 0;
            p.strikeOut = lf.lfStrikeOut != 0;
            PaintRun(*dc, f, reinterpret_cast<const unsigned char*>(s + seg),
                     static_cast<int>(i - seg), p);
            pen += segW;
            if (tab) {
                long long stop = lay.Advance(pen, '\t');
                if (p.opaque) {  // the expanded tab is background too
                    RECT gap{ClampCoord(o.x + pen), o.y, ClampCoord(o.x + stop),
                             ClampCoord(static_cast<long long>(o.y) + lineHeight)};
                    FillSurfaceRect(*dc, gap, dc->state.bkColour & 0xFFFFFF, extraClip);
                }
                pen = stop;
            }
            seg = i + 1;
        }

        // Mnemonic underlines of this line.
        while (mark < marks.size() && marks[mark] < l.begin) ++mark;
        for (; mark < marks.size() && marks[mark] < l.end; ++mark) {
            std::size_t at = marks[mark] - l.begin;
            if (at >= len || (own && at + 3 >= len)) continue;  // cut by the ellipsis
            long long mx = o.x + lay.Width(s, at);
            long long w = f.advance[static_cast<unsigned char>(s[at])];
            long long my = static_cast<long long>(o.y) + f.tm.tmAscent + f.underlineOffset;
            RECT bar{ClampCoord(mx), ClampCoord(my), ClampCoord(mx + w),
                     ClampCoord(my + f.underlineThickness)};
            FillSurfaceRect(*dc, bar, fg, extraClip);
        }
        y += lineHeight;
    }
    if (single && (format & (DT_VCENTER | DT_BOTTOM)))
        return ClampCoord(firstY - rc->top + lineHeight);
    return ClampCoord(height);
}

}  // namespace ombrex::win32
