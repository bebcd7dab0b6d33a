// SPDX-License-Identifier: MIT
// The edit control: single-line (scrolling sideways with ES_AUTOHSCROLL) and multi-line (word
// wrapped, with a vertical scroll bar), caret, selection by mouse and keyboard, clipboard,
// ES_NUMBER, read-only, limits and undo.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include <ombrex/platform/window/internal/controls.h>
#include <ombrex/platform/window/user/menu.h>
#include <ombrex/win32.h>

namespace ombrex::win {

namespace {

constexpr UINT_PTR kCaretTimer = 0xE1;
constexpr UINT kCaretBlinkMs = 530;
constexpr int kMargin = 2;
constexpr std::size_t kDefaultLimit = 30000;

struct Line {
    std::size_t start, end;  // [start, end) of the text, line break excluded
};

struct EditState : ControlData {
    std::size_t anchor = 0, caret = 0;
    int xOffset = 0;    // single-line: pixels scrolled to the left
    int firstLine = 0;  // multi-line: first visible line
    std::size_t limit = kDefaultLimit;
    bool focus = false;
    bool caretOn = true;
    bool selecting = false;  // the mouse is dragging a selection
    bool modified = false;
    std::string undoText;
    std::size_t undoCaret = 0, undoAnchor = 0;
    bool canUndo = false;
    std::vector<Line> lines;
};

bool Multi(const WindowObject* w) {
    return (w->style & ES_MULTILINE) != 0;
}

struct Dc {
    HDC dc;
    HGDIOBJ old;
    explicit Dc(HWND hwnd) : dc(CreateCompatibleDC(nullptr)), old(SelectObject(dc, FontOf(hwnd))) {}
    ~Dc() {
        SelectObject(dc, old);
        DeleteDC(dc);
    }
};

bool Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters of text in the control's encoding: bytes of code page 1252, code points of UTF-8.
std::size_t CharCount(const WindowObject* w, std::string_view text) {
    if (!w->utf8) return text.size();
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !Continuation(c); }));
}

// Drops a UTF-8 sequence that a cut left unfinished at the end.
void TrimPartialUtf8(std::string& text) {
    std::size_t lead = text.size();
    while (lead > 0 && Continuation(text[lead - 1])) --lead;
    if (lead == 0) return;
    --lead;
    const auto b = static_cast<unsigned char>(text[lead]);
    const std::size_t need = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (text.size() - lead < need) text.resize(lead);
}

std::string Shown(const WindowObject* w, std::size_t a, std::size_t b) {
    if (w->style & ES_PASSWORD)
        return std::string(CharCount(w, std::string_view(w->text).substr(a, b - a)), '*');
    return w->text.substr(a, b - a);
}

// Text of the control's encoding: code page 1252 bytes, or UTF-8 shaped in every script.
int Width(HDC dc, const WindowObject* w, const std::string& s) {
    SIZE sz{0, 0};
    if (s.empty()) return 0;
    if (w->utf8) {
        GetTextExtentPointUtf8(dc, s.c_str(), static_cast<int>(s.size()), &sz);
    } else {
        GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &sz);
    }
    return sz.cx;
}

void Draw(HDC dc, const WindowObject* w, int x, int y, const std::string& s) {
    if (w->utf8) {
        TextOutUtf8(dc, x, y, s.c_str(), static_cast<int>(s.size()));
    } else {
        TextOut(dc, x, y, s.c_str(), static_cast<int>(s.size()));
    }
}

// The caret stops in UTF-8 text's bytes [a, b), each with the width of the text from a up to
// it: cluster ends, so that no stop splits characters that shape as one (code points under
// ES_PASSWORD, whose stars stand for them). The first entry is a itself.
struct Stop {
    std::size_t pos;
    int x;
};
std::vector<Stop> Stops(HDC dc, const WindowObject* w, std::size_t a, std::size_t b) {
    std::vector<Stop> out{{a, 0}};
    if (b <= a) return out;
    const int n = static_cast<int>(b - a);
    std::vector<int> ends(static_cast<std::size_t>(n)), xs(static_cast<std::size_t>(n));
    const char* text = w->text.c_str() + a;
    int count = 0;
    if (!(w->style & ES_PASSWORD)) {
        count = GetTextClustersUtf8(dc, text, n, ends.data(), xs.data(), n);
    } else {
        for (int i = 0; i < n; ++i) {
            if (i + 1 < n && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) continue;
            ends[static_cast<std::size_t>(count)] = i + 1;
            xs[static_cast<std::size_t>(count)] = Width(dc, w, Shown(w, a, a + i + 1));
            ++count;
        }
    }
    for (int i = 0; i < count; ++i) {
        out.push_back(Stop{a + static_cast<std::size_t>(ends[static_cast<std::size_t>(i)]),
                           xs[static_cast<std::size_t>(i)]});
    }
    return out;
}

RECT FormatRect(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    rc.left += kMargin;
    rc.right = std::max(rc.left, rc.right - kMargin);
    rc.top += 1;
    return rc;
}

int LineHeight(HWND hwnd) {
    return FontHeight(FontOf(hwnd));
}

// Breaks the text into lines: at CR LF, and (multi-line without ES_AUTOHSCROLL) at the last
// space that fits the width.
void Layout(HWND hwnd, WindowObject* w, EditState* s) {
    s->lines.clear();
    const std::string& t = w->text;
    if (!Multi(w)) {
        s->lines.push_back(Line{0, t.size()});
        return;
    }
    const bool wrap = !(w->style & ES_AUTOHSCROLL);
    RECT fr = FormatRect(hwnd);
    int width = fr.right - fr.left;
    Dc dc(hwnd);
    std::size_t pos = 0;
    while (true) {
        std::size_t nl = t.find('\n', pos);
        std::size_t hardEnd = nl == std::string::npos ? t.size() : nl;
        std::size_t contentEnd = (hardEnd > pos && t[hardEnd - 1] == '\r') ? hardEnd - 1 : hardEnd;
        std::size_t start = pos;
        while (wrap && width > 0 && contentEnd > start &&
               Width(dc.dc, w, t.substr(start, contentEnd - start)) > width) {
            std::size_t brk = start + 1;
            if (w->utf8) {
                // The last cluster that fits, at least one.
                const std::vector<Stop> stops = Stops(dc.dc, w, start, contentEnd);
                brk = stops[1].pos;
                for (std::size_t i = 2; i < stops.size() && stops[i].x <= width; ++i)
                    brk = stops[i].pos;
            } else {
                int fit = 0;
                SIZE sz;
                GetTextExtentExPoint(dc.dc, t.c_str() + start, static_cast<int>(contentEnd - start),
                                     width, &fit, nullptr, &sz);
                brk = start + static_cast<std::size_t>(std::max(1, fit));
            }
            std::size_t space = t.rfind(' ', brk);
            if (space != std::string::npos && space >= start && space < brk) brk = space + 1;
            s->lines.push_back(Line{start, brk});
            start = brk;
        }
        s->lines.push_back(Line{start, contentEnd});
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
}

int LineOf(const EditState* s, std::size_t pos) {
    for (std::size_t i = s->lines.size(); i-- > 0;) {
        if (pos >= s->lines[i].start) return static_cast<int>(i);
    }
    return 0;
}

int VisibleLines(HWND hwnd) {
    RECT fr = FormatRect(hwnd);
    return std::max(1, static_cast<int>((fr.bottom - fr.top) / LineHeight(hwnd)));
}

int TextTop(HWND hwnd, const WindowObject* w) {
    RECT fr = FormatRect(hwnd);
    if (Multi(w)) return fr.top;
    RECT rc;
    GetClientRect(hwnd, &rc);
    return std::max(0, static_cast<int>((rc.bottom - LineHeight(hwnd)) / 2));
}

// Client x of a text position on its line.
int XOf(HWND hwnd, WindowObject* w, EditState* s, std::size_t pos) {
    const Line& l = s->lines[static_cast<std::size_t>(LineOf(s, pos))];
    Dc dc(hwnd);
    int x = Width(dc.dc, w, Shown(w, l.start, std::min(pos, l.end)));
    RECT fr = FormatRect(hwnd);
    if (!Multi(w)) {
        int total = Width(dc.dc, w, Shown(w, 0, w->text.size()));
        int avail = fr.right - fr.left;
        DWORD align = w->style & (ES_CENTER | ES_RIGHT);
        if (total < avail && align == ES_RIGHT) return fr.right - total + x;
        if (total < avail && align == ES_CENTER) return fr.left + (avail - total) / 2 + x;
    }
    return fr.left + x - s->xOffset;
}

std::size_t PosAtX(HWND hwnd, WindowObject* w, EditState* s, int line, int x) {
    const Line& l = s->lines[static_cast<std::size_t>(
        std::clamp(line, 0, static_cast<int>(s->lines.size()) - 1))];
    std::vector<std::size_t> stops;
    if (w->utf8) {
        Dc dc(hwnd);
        for (const Stop& st : Stops(dc.dc, w, l.start, l.end)) stops.push_back(st.pos);
    } else {
        for (std::size_t p = l.start; p <= l.end; ++p) stops.push_back(p);
    }
    std::size_t best = l.start;
    int bestDist = 1 << 30;
    for (std::size_t p : stops) {
        int px = XOf(hwnd, w, s, p);
        int d = std::abs(px - x);
        if (d < bestDist) {
            bestDist = d;
            best = p;
        }
        if (px > x) break;
    }
    return best;
}

std::size_t PosAtPoint(HWND hwnd, WindowObject* w, EditState* s, POINT pt) {
    int line = 0;
    if (Multi(w)) {
        int lh = LineHeight(hwnd);
        int top = TextTop(hwnd, w);
        int rel = pt.y - top;
        line = s->firstLine + (rel < 0 ? -1 - (-rel - 1) / lh : rel / lh);
    }
    return PosAtX(hwnd, w, s, line, pt.x);
}

void UpdateScrollBar(HWND hwnd, WindowObject* w, EditState* s) {
    if (!Multi(w) || !(w->style & WS_VSCROLL)) return;
    SCROLLINFO si{sizeof si,
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  std::max(0, static_cast<int>(s->lines.size()) - 1),
                  static_cast<UINT>(VisibleLines(hwnd)),
                  s->firstLine,
                  0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

void ScrollToCaret(HWND hwnd, WindowObject* w, EditState* s) {
    if (Multi(w)) {
        int line = LineOf(s, s->caret);
        int vis = VisibleLines(hwnd);
        if (line < s->firstLine) s->firstLine = line;
        if (line >= s->firstLine + vis) s->firstLine = line - vis + 1;
        int maxFirst = std::max(0, static_cast<int>(s->lines.size()) - vis);
        s->firstLine = std::clamp(s->firstLine, 0, std::max(maxFirst, s->firstLine));
        UpdateScrollBar(hwnd, w, s);
    }
    if (!Multi(w) || (w->style & ES_AUTOHSCROLL)) {
        RECT fr = FormatRect(hwnd);
        int x = XOf(hwnd, w, s, s->caret);
        int avail = fr.right - fr.left;
        if (x < fr.left) s->xOffset -= fr.left - x + avail / 4;
        if (x > fr.right - 1) s->xOffset += x - (fr.right - 1) + avail / 4;
        s->xOffset = std::max(0, s->xOffset);
    }
}

void Changed(HWND hwnd, WindowObject* w, EditState* s) {
    Layout(hwnd, w, s);
    ScrollToCaret(hwnd, w, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyAccessible(AccEvent::TextChanged, hwnd);
}

void Touch(HWND hwnd, EditState* s) {
    s->caretOn = true;
    if (s->focus) SetTimer(hwnd, kCaretTimer, kCaretBlinkMs, nullptr);
}

void SetSelection(HWND hwnd, WindowObject* w, EditState* s, std::size_t anchor, std::size_t caret) {
    anchor = std::min(anchor, w->text.size());
    caret = std::min(caret, w->text.size());
    s->anchor = anchor;
    s->caret = caret;
    Touch(hwnd, s);
    ScrollToCaret(hwnd, w, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

std::size_t SelStart(const EditState* s) {
    return std::min(s->anchor, s->caret);
}
std::size_t SelEnd(const EditState* s) {
    return std::max(s->anchor, s->caret);
}

// Replaces the selection with text; false when the control refuses (read-only, limit, width).
bool Replace(HWND hwnd, std::string text, bool fromUser) {
    WindowObject* w = W(hwnd);
    EditState* s = StateOf<EditState>(hwnd);
    if (!w || !s) return false;
    if (fromUser && (w->style & ES_READONLY)) return false;
    if (!Multi(w)) {
        std::erase(text, '\r');
        std::replace(text.begin(), text.end(), '\n', ' ');
    }
    if (w->style & ES_UPPERCASE)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::toupper(c); });
    if (w->style & ES_LOWERCASE)
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
    std::size_t a = SelStart(s), b = SelEnd(s);
    std::size_t room =
        s->limit > w->text.size() - (b - a) ? s->limit - (w->text.size() - (b - a)) : 0;
    if (text.size() > room) {
        if (fromUser && room == 0) {
            NotifyParent(hwnd, EN_MAXTEXT);
            return false;
        }
        text.resize(room);
        if (w->utf8) TrimPartialUtf8(text);
    }
    if (a == b && text.empty()) return true;
    std::string next = w->text.substr(0, a) + text + w->text.substr(b);
    if (!Multi(w) && !(w->style & ES_AUTOHSCROLL) && fromUser) {
        // Without sideways scrolling a single line holds only what fits.
        Dc dc(hwnd);
        RECT fr = FormatRect(hwnd);
        const std::string shown =
            (w->style & ES_PASSWORD) ? std::string(CharCount(w, next), '*') : next;
        if (Width(dc.dc, w, shown) > fr.right - fr.left) {
            NotifyParent(hwnd, EN_MAXTEXT);
            return false;
        }
    }
    s->undoText = w->text;
    s->undoCaret = s->caret;
    s->undoAnchor = s->anchor;
    s->canUndo = true;
    w->text = std::move(next);
    s->anchor = s->caret = a + text.size();
    s->modified = true;
    Touch(hwnd, s);
    Changed(hwnd, w, s);
    NotifyParent(hwnd, EN_UPDATE);
    NotifyParent(hwnd, EN_CHANGE);
    return true;
}

// The caret stops of UTF-8 text between the line breaks around p.
std::vector<Stop> StopsAround(HWND hwnd, const WindowObject* w, std::size_t p) {
    const std::string& t = w->text;
    std::size_t a = p, b = p;
    while (a > 0 && t[a - 1] != '\n' && t[a - 1] != '\r') --a;
    while (b < t.size() && t[b] != '\n' && t[b] != '\r') ++b;
    Dc dc(hwnd);
    return Stops(dc.dc, w, a, b);
}

std::size_t PrevChar(HWND hwnd, const WindowObject* w, std::size_t p) {
    const std::string& t = w->text;
    if (p == 0) return 0;
    if (p >= 2 && t[p - 1] == '\n' && t[p - 2] == '\r') return p - 2;
    if (!w->utf8 || t[p - 1] == '\n' || t[p - 1] == '\r') return p - 1;
    std::size_t to = p - 1;
    for (const Stop& st : StopsAround(hwnd, w, p))
        if (st.pos < p) to = st.pos;
    return to;
}

std::size_t NextChar(HWND hwnd, const WindowObject* w, std::size_t p) {
    const std::string& t = w->text;
    if (p >= t.size()) return t.size();
    if (t[p] == '\r' && p + 1 < t.size() && t[p + 1] == '\n') return p + 2;
    if (!w->utf8 || t[p] == '\n' || t[p] == '\r') return p + 1;
    for (const Stop& st : StopsAround(hwnd, w, p))
        if (st.pos > p) return st.pos;
    return p + 1;
}

// The clipboard in the control's encoding.
void PutClipboard(const WindowObject* w, const std::string& text) {
    if (w->utf8) {
        ombrex::SetClipboardTextUtf8(text);
    } else {
        ombrex::SetClipboardText(text);
    }
}
std::string TakeClipboard(const WindowObject* w) {
    return w->utf8 ? ombrex::GetClipboardTextUtf8() : ombrex::GetClipboardText();
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::size_t WordLeft(const std::string& t, std::size_t p) {
    while (p > 0 && !IsWordChar(t[p - 1])) --p;
    while (p > 0 && IsWordChar(t[p - 1])) --p;
    return p;
}

std::size_t WordRight(const std::string& t, std::size_t p) {
    while (p < t.size() && IsWordChar(t[p])) ++p;
    while (p < t.size() && !IsWordChar(t[p])) ++p;
    return p;
}

void Copy(HWND hwnd, WindowObject* w, EditState* s) {
    if (w->style & ES_PASSWORD) return;
    std::size_t a = SelStart(s), b = SelEnd(s);
    if (a != b) PutClipboard(w, w->text.substr(a, b - a));
    (void)hwnd;
}

void KeyDown(HWND hwnd, WindowObject* w, EditState* s, UINT vk) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const std::string& t = w->text;
    std::size_t caret = s->caret;
    auto move = [&](std::size_t to) {
        if (!shift && s->anchor != s->caret && (vk == VK_LEFT || vk == VK_RIGHT) && !ctrl) {
            // A selection collapses to the side the arrow points to.
            to = vk == VK_LEFT ? SelStart(s) : SelEnd(s);
        }
        SetSelection(hwnd, w, s, shift ? s->anchor : to, to);
    };
    int line = LineOf(s, caret);
    switch (vk) {
        case VK_LEFT:
            move(ctrl ? WordLeft(t, caret) : PrevChar(hwnd, w, caret));
            break;
        case VK_RIGHT:
            move(ctrl ? WordRight(t, caret) : NextChar(hwnd, w, caret));
            break;
        case VK_HOME:
            move(ctrl ? 0 : s->lines[static_cast<std::size_t>(line)].start);
            break;
        case VK_END:
            move(ctrl ? t.size() : s->lines[static_cast<std::size_t>(line)].end);
            break;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT: {
            if (!Multi(w)) {
                if (vk == VK_UP) move(PrevChar(hwnd, w, caret));
                if (vk == VK_DOWN) move(NextChar(hwnd, w, caret));
                break;
            }
            int step = (vk == VK_UP || vk == VK_DOWN) ? 1 : VisibleLines(hwnd);
            int to = line + ((vk == VK_UP || vk == VK_PRIOR) ? -step : step);
            to = std::clamp(to, 0, static_cast<int>(s->lines.size()) - 1);
            if (to == line) {
                move((vk == VK_UP || vk == VK_PRIOR)
                         ? s->lines[static_cast<std::size_t>(line)].start
                         : s->lines[static_cast<std::size_t>(line)].end);
            } else {
                move(PosAtX(hwnd, w, s, to, XOf(hwnd, w, s, caret)));
            }
            break;
        }
        case VK_DELETE:
            if (shift) {
                Copy(hwnd, w, s);
                Replace(hwnd, "", true);
            } else {
                if (s->anchor == s->caret) s->caret = NextChar(hwnd, w, caret);
                Replace(hwnd, "", true);
            }
            break;
        case VK_INSERT:
            if (ctrl) Copy(hwnd, w, s);
            if (shift) Replace(hwnd, TakeClipboard(w), true);
            break;
        case 'A':
            if (ctrl) SetSelection(hwnd, w, s, 0, t.size());
            break;
        default:
            break;
    }
}

// c is a code page 1252 byte, or a code point for a UTF-8 control.
void Char(HWND hwnd, WindowObject* w, EditState* s, WPARAM c) {
    switch (c) {
        case 1:
            return;  // Ctrl+A selects on the key itself
        case 3:
            Copy(hwnd, w, s);
            return;
        case 24:
            if (!(w->style & ES_READONLY)) {
                Copy(hwnd, w, s);
                Replace(hwnd, "", true);
            }
            return;
        case 22:
            Replace(hwnd, TakeClipboard(w), true);
            return;
        case 26:
            SendMessage(hwnd, EM_UNDO, 0, 0);
            return;
        case 8:
            if (w->style & ES_READONLY) return;
            if (s->anchor == s->caret) s->anchor = PrevChar(hwnd, w, s->caret);
            Replace(hwnd, "", true);
            return;
        case '\r':
            if (Multi(w)) Replace(hwnd, "\r\n", true);
            return;
        default:
            break;
    }
    if (c < 32 || c == 127 || (!w->utf8 && c > 255)) return;
    if ((w->style & ES_NUMBER) && !(c >= '0' && c <= '9')) {
        MessageBeep(0);
        return;
    }
    std::string text;
    if (w->utf8) {
        AppendUtf8(text, static_cast<char32_t>(c));
    } else {
        text = std::string(1, static_cast<char>(c));
    }
    Replace(hwnd, text, true);
}

void Paint(HWND hwnd, HDC hdc, WindowObject* w, EditState* s) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    const bool enabled = IsWindowEnabled(hwnd);
    const bool readOnly = (w->style & ES_READONLY) != 0;
    HBRUSH bg =
        ControlColour(hwnd, hdc, (!enabled || readOnly) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    COLORREF fg = enabled ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
    FillRect(hdc, &rc, bg);
    HGDIOBJ old = SelectObject(hdc, FontOf(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    RECT fr = FormatRect(hwnd);
    HRGN clip = CreateRectRgn(fr.left - 1, 0, fr.right + 1, rc.bottom);
    SelectClipRgn(hdc, clip);
    DeleteObject(clip);
    const int lh = LineHeight(hwnd);
    const int top = TextTop(hwnd, w);
    const std::size_t a = SelStart(s), b = SelEnd(s);
    const bool showSel = a != b && (s->focus || (w->style & ES_NOHIDESEL));
    int first = Multi(w) ? s->firstLine : 0;
    int vis = Multi(w) ? VisibleLines(hwnd) + 1 : 1;
    // An input method's text being composed stands, underlined, at the caret; the rest of the
    // caret's line makes room for it.
    const int caretLine = LineOf(s, s->caret);
    const bool composing = s->focus && w->utf8 && !w->composition.empty();
    const int composedWidth = composing ? Width(hdc, w, w->composition) : 0;
    for (int i = first; i < static_cast<int>(s->lines.size()) && i < first + vis; ++i) {
        const Line& l = s->lines[static_cast<std::size_t>(i)];
        int y = top + (i - first) * lh;
        int x0 = XOf(hwnd, w, s, l.start);
        SetTextColor(hdc, fg);
        if (composing && i == caretLine) {
            const int xc = XOf(hwnd, w, s, s->caret);
            Draw(hdc, w, x0, y, Shown(w, l.start, s->caret));
            Draw(hdc, w, xc, y, w->composition);
            RECT line{xc, y + lh - 1, xc + composedWidth, y + lh};
            HBRUSH ub = CreateSolidBrush(fg);
            FillRect(hdc, &line, ub);
            DeleteObject(ub);
            Draw(hdc, w, xc + composedWidth, y, Shown(w, s->caret, l.end));
            continue;
        }
        Draw(hdc, w, x0, y, Shown(w, l.start, l.end));
        if (showSel && b > l.start && a <= l.end) {
            std::size_t sa = std::max(a, l.start), sb = std::min(b, l.end);
            int xa = XOf(hwnd, w, s, sa), xb = XOf(hwnd, w, s, sb);
            if (b > l.end && Multi(w)) xb += 4;  // the selected line break
            RECT sel{xa, y, xb, y + lh};
            FillRect(hdc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            std::string part = Shown(w, sa, sb);
            Draw(hdc, w, xa, y, part);
        }
    }
    if (s->focus && s->caretOn) {
        int line = LineOf(s, s->caret);
        if (!Multi(w) || (line >= first && line < first + vis)) {
            int x = XOf(hwnd, w, s, s->caret) + composedWidth;
            int y = top + (line - first) * lh;
            RECT caret{x, y, x + 1, y + lh};
            SetTextInputSpot(hwnd, caret);
            HBRUSH cb = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
            FillRect(hdc, &caret, cb);
            DeleteObject(cb);
        }
    }
    SelectClipRgn(hdc, nullptr);
    SelectObject(hdc, old);
}

void Scroll(HWND hwnd, WindowObject* w, EditState* s, int code, int pos) {
    int vis = VisibleLines(hwnd);
    int maxFirst = std::max(0, static_cast<int>(s->lines.size()) - vis);
    int f = s->firstLine;
    switch (code) {
        case SB_LINEUP:
            --f;
            break;
        case SB_LINEDOWN:
            ++f;
            break;
        case SB_PAGEUP:
            f -= vis;
            break;
        case SB_PAGEDOWN:
            f += vis;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            f = pos;
            break;
        case SB_TOP:
            f = 0;
            break;
        case SB_BOTTOM:
            f = maxFirst;
            break;
        default:
            return;
    }
    f = std::clamp(f, 0, maxFirst);
    if (f == s->firstLine) return;
    s->firstLine = f;
    UpdateScrollBar(hwnd, w, s);
    InvalidateRect(hwnd, nullptr, TRUE);
    NotifyParent(hwnd, EN_VSCROLL);
}

// The edit's context menu: the clipboard commands that apply now, and Select All.
void ContextMenu(HWND hwnd, WindowObject* w, EditState* s, LPARAM lp) {
    POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
    if (lp == -1) {
        LRESULT p = SendMessage(hwnd, EM_POSFROMCHAR, s->caret, 0);
        at = POINT{LOWORD(p), static_cast<LONG>(HIWORD(p)) + LineHeight(hwnd)};
        ClientToScreen(hwnd, &at);
    }
    if (GetFocus() != hwnd) SetFocus(hwnd);
    const bool readOnly = (w->style & ES_READONLY) != 0;
    const bool hasSel = s->anchor != s->caret && !(w->style & ES_PASSWORD);
    auto flags = [](bool on) {
        return static_cast<UINT>(MF_STRING | (on ? MF_ENABLED : MF_GRAYED));
    };
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, flags(s->canUndo && !readOnly), WM_UNDO, "&Undo");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, flags(hasSel && !readOnly), WM_CUT, "Cu&t");
    AppendMenu(menu, flags(hasSel), WM_COPY, "&Copy");
    AppendMenu(menu, flags(!readOnly && !TakeClipboard(w).empty()), WM_PASTE, "&Paste");
    AppendMenu(menu, flags(s->anchor != s->caret && !readOnly), WM_CLEAR, "&Delete");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, flags(!w->text.empty()), EM_SETSEL, "Select &All");
    UINT id = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                               at.x, at.y, 0, hwnd, nullptr));
    DestroyMenu(menu);
    if (!id || !IsWindow(hwnd)) return;
    if (id == EM_SETSEL) {
        SendMessage(hwnd, EM_SETSEL, 0, -1);
    } else {
        SendMessage(hwnd, id, 0, 0);
    }
}

// Each handler gets the message with the window and the control's state resolved.
struct EditMsg {
    HWND hwnd;
    WindowObject* w;
    EditState* s;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

POINT PointOf(LPARAM lp) {
    return POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

LRESULT OnNcCreate(const EditMsg& m) {
    LRESULT r = DefWindowProc(m.hwnd, m.msg, m.wp, m.lp);
    if (!Multi(m.w)) m.w->style &= ~(WS_VSCROLL | WS_HSCROLL);
    return r;
}

LRESULT OnSize(const EditMsg& m) {
    Layout(m.hwnd, m.w, m.s);
    ScrollToCaret(m.hwnd, m.w, m.s);
    UpdateScrollBar(m.hwnd, m.w, m.s);
    return 0;
}

LRESULT OnGetDlgCode(const EditMsg& m) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    auto* key = reinterpret_cast<MSG*>(m.lp);
    if (Multi(m.w) && key && key->message == WM_KEYDOWN) {
        bool want = !(key->wParam == VK_TAB || key->wParam == VK_ESCAPE ||
                      (key->wParam == VK_RETURN && !(m.w->style & ES_WANTRETURN)));
        if (want) code |= DLGC_WANTALLKEYS;
    }
    return code;
}

LRESULT OnPaint(const EditMsg& m) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m.hwnd, &ps);
    Paint(m.hwnd, hdc, m.w, m.s);
    EndPaint(m.hwnd, &ps);
    return 0;
}

// Focus, and the caret's blink while focused.
LRESULT OnFocus(const EditMsg& m) {
    EditState* s = m.s;
    switch (m.msg) {
        case WM_SETFOCUS:
            s->focus = true;
            Touch(m.hwnd, s);
            InvalidateRect(m.hwnd, nullptr, FALSE);
            NotifyParent(m.hwnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            s->focus = false;
            s->selecting = false;
            m.w->composition.clear();  // the input method composes for the window it moved to
            KillTimer(m.hwnd, kCaretTimer);
            InvalidateRect(m.hwnd, nullptr, FALSE);
            NotifyParent(m.hwnd, EN_KILLFOCUS);
            return 0;
        default:  // WM_TIMER
            if (m.wp == kCaretTimer) {
                s->caretOn = !s->caretOn;
                InvalidateRect(m.hwnd, nullptr, FALSE);
            }
            return 0;
    }
}

LRESULT OnButtonDown(const EditMsg& m) {
    if (GetFocus() != m.hwnd) SetFocus(m.hwnd);
    WindowObject* w = W(m.hwnd);
    if (!w) return 0;
    EditState* s = m.s;
    std::size_t p = PosAtPoint(m.hwnd, w, s, PointOf(m.lp));
    SetSelection(m.hwnd, w, s, (m.wp & MK_SHIFT) ? s->anchor : p, p);
    s->selecting = true;
    SetCapture(m.hwnd);
    return 0;
}

// A double click selects the word (or the run of non-word characters) under the pointer.
LRESULT OnDoubleClick(const EditMsg& m) {
    if (GetFocus() != m.hwnd) SetFocus(m.hwnd);
    std::size_t p = PosAtPoint(m.hwnd, m.w, m.s, PointOf(m.lp));
    const std::string& t = m.w->text;
    std::size_t a = p, b = p;
    bool word = (p < t.size() && IsWordChar(t[p])) || (p > 0 && IsWordChar(t[p - 1]));
    while (a > 0 && IsWordChar(t[a - 1]) == word && t[a - 1] != '\n') --a;
    while (b < t.size() && IsWordChar(t[b]) == word && t[b] != '\r' && t[b] != '\n') ++b;
    SetSelection(m.hwnd, m.w, m.s, a, b);
    return 0;
}

// Dragging a selection: moves with the pointer, ends at the button's release or a lost capture.
LRESULT OnDrag(const EditMsg& m) {
    EditState* s = m.s;
    switch (m.msg) {
        case WM_MOUSEMOVE:
            if (s->selecting && GetCapture() == m.hwnd) {
                std::size_t p = PosAtPoint(m.hwnd, m.w, s, PointOf(m.lp));
                if (p != s->caret) SetSelection(m.hwnd, m.w, s, s->anchor, p);
            }
            return 0;
        case WM_LBUTTONUP:
            if (s->selecting) {
                s->selecting = false;
                if (GetCapture() == m.hwnd) ReleaseCapture();
            }
            return 0;
        default:  // WM_CAPTURECHANGED
            s->selecting = false;
            return 0;
    }
}

LRESULT OnMouseWheel(const EditMsg& m) {
    if (!Multi(m.w)) return DefWindowProc(m.hwnd, m.msg, m.wp, m.lp);
    int d = GET_WHEEL_DELTA_WPARAM(m.wp);
    Scroll(m.hwnd, m.w, m.s, SB_THUMBPOSITION, m.s->firstLine - 3 * d / WHEEL_DELTA);
    return 0;
}

LRESULT OnSetText(const EditMsg& m) {
    EditState* s = m.s;
    const char* t = reinterpret_cast<const char*>(m.lp);
    s->anchor = 0;
    s->caret = m.w->text.size();
    // The limit binds the user, not the program.
    std::string text = t ? t : "";
    std::size_t limit = s->limit;
    s->limit = std::max(limit, text.size());
    bool ok = Replace(m.hwnd, text, false);
    if ((s = StateOf<EditState>(m.hwnd))) {
        s->limit = limit;
        s->anchor = s->caret = 0;
        s->xOffset = 0;
        s->firstLine = 0;
        s->canUndo = false;
        s->modified = false;
        Changed(m.hwnd, m.w, s);
    }
    return ok;
}

LRESULT OnLookChanged(const EditMsg& m) {
    if (m.msg == WM_SETFONT) m.w->font = reinterpret_cast<HFONT>(m.wp);
    Layout(m.hwnd, m.w, m.s);
    InvalidateRect(m.hwnd, nullptr, TRUE);
    return 0;
}

LRESULT OnClipboard(const EditMsg& m) {
    if (m.msg == WM_CUT || m.msg == WM_COPY) Copy(m.hwnd, m.w, m.s);
    if (m.msg == WM_PASTE) Replace(m.hwnd, TakeClipboard(m.w), true);
    if (m.msg == WM_CUT || m.msg == WM_CLEAR) Replace(m.hwnd, "", true);
    return 0;
}

// Undo swaps the text and selection with the ones saved before the last edit.
LRESULT OnUndo(const EditMsg& m) {
    EditState* s = m.s;
    WindowObject* w = m.w;
    if (!s->canUndo) return FALSE;
    std::string before = w->text;
    w->text = s->undoText;
    s->undoText = before;
    std::size_t caret = s->caret, anchor = s->anchor;
    s->anchor = std::min(s->undoAnchor, w->text.size());
    s->caret = std::min(s->undoCaret, w->text.size());
    s->undoCaret = caret;
    s->undoAnchor = anchor;
    Changed(m.hwnd, w, s);
    NotifyParent(m.hwnd, EN_CHANGE);
    return TRUE;
}

LRESULT OnGetSel(const EditMsg& m) {
    EditState* s = m.s;
    if (m.wp) *reinterpret_cast<DWORD*>(m.wp) = static_cast<DWORD>(SelStart(s));
    if (m.lp) *reinterpret_cast<DWORD*>(m.lp) = static_cast<DWORD>(SelEnd(s));
    return MAKELONG(std::min<std::size_t>(SelStart(s), 0xFFFF),
                    std::min<std::size_t>(SelEnd(s), 0xFFFF));
}

LRESULT OnSetSel(const EditMsg& m) {
    long long a = static_cast<long long>(static_cast<int>(m.wp)),
              b = static_cast<long long>(static_cast<int>(m.lp));
    std::size_t n = m.w->text.size();
    if (a < 0) {
        SetSelection(m.hwnd, m.w, m.s, m.s->caret, m.s->caret);  // -1 removes the selection
        return 0;
    }
    std::size_t sa = static_cast<std::size_t>(std::min<long long>(a, static_cast<long long>(n)));
    std::size_t sb =
        b < 0 ? n : static_cast<std::size_t>(std::min<long long>(b, static_cast<long long>(n)));
    SetSelection(m.hwnd, m.w, m.s, sa, sb);
    return 0;
}

LRESULT OnReplaceSel(const EditMsg& m) {
    const char* t = reinterpret_cast<const char*>(m.lp);
    Replace(m.hwnd, t ? t : "", false);
    return 0;
}

LRESULT OnGetRect(const EditMsg& m) {
    if (m.lp) *reinterpret_cast<RECT*>(m.lp) = FormatRect(m.hwnd);
    return 0;
}

// The control's settings: read-only, the limit, the modified flag, whether undo can run.
LRESULT OnSetting(const EditMsg& m) {
    EditState* s = m.s;
    switch (m.msg) {
        case EM_SETREADONLY:
            m.w->style = m.wp ? (m.w->style | ES_READONLY) : (m.w->style & ~ES_READONLY);
            InvalidateRect(m.hwnd, nullptr, TRUE);
            return TRUE;
        case EM_LIMITTEXT:
            s->limit = m.wp ? static_cast<std::size_t>(m.wp) : 0x7FFFFFFE;
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(s->limit);
        case EM_GETMODIFY:
            return s->modified;
        case EM_SETMODIFY:
            s->modified = m.wp != 0;
            return 0;
        default:  // EM_CANUNDO
            return s->canUndo;
    }
}

LRESULT OnGetLine(const EditMsg& m) {
    // The buffer's first word holds its size; the line is copied without a terminator.
    char* out = reinterpret_cast<char*>(m.lp);
    std::size_t line = static_cast<std::size_t>(m.wp);
    if (!out || line >= m.s->lines.size()) return 0;
    WORD room = 0;
    std::memcpy(&room, out, sizeof room);
    const Line& l = m.s->lines[line];
    std::size_t n = std::min<std::size_t>(room, l.end - l.start);
    std::memcpy(out, m.w->text.data() + l.start, n);
    return static_cast<LRESULT>(n);
}

// Questions about lines and positions: counts, starts, lengths, and the two-way mapping of
// characters and points.
LRESULT OnLineQuery(const EditMsg& m) {
    EditState* s = m.s;
    WindowObject* w = m.w;
    // A negative position means the caret's.
    std::size_t at =
        static_cast<int>(m.wp) < 0 ? s->caret : std::min<std::size_t>(m.wp, w->text.size());
    switch (m.msg) {
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(s->lines.size());
        case EM_GETFIRSTVISIBLELINE:
            return s->firstLine;
        case EM_LINEINDEX: {
            int line = static_cast<int>(m.wp) < 0 ? LineOf(s, s->caret) : static_cast<int>(m.wp);
            if (line >= static_cast<int>(s->lines.size())) return -1;
            return static_cast<LRESULT>(s->lines[static_cast<std::size_t>(line)].start);
        }
        case EM_LINELENGTH: {
            const Line& l = s->lines[static_cast<std::size_t>(LineOf(s, at))];
            return static_cast<LRESULT>(l.end - l.start);
        }
        case EM_LINEFROMCHAR:
            return LineOf(s, at);
        case EM_POSFROMCHAR: {
            std::size_t p = std::min<std::size_t>(m.wp, w->text.size());
            int line = LineOf(s, p);
            int y = TextTop(m.hwnd, w) + (line - s->firstLine) * LineHeight(m.hwnd);
            return MAKELONG(XOf(m.hwnd, w, s, p), y);
        }
        default: {  // EM_CHARFROMPOS
            std::size_t p = PosAtPoint(m.hwnd, w, s, PointOf(m.lp));
            return MAKELONG(std::min<std::size_t>(p, 0xFFFF), LineOf(s, p));
        }
    }
}

LRESULT OnScrollRequest(const EditMsg& m) {
    switch (m.msg) {
        case WM_VSCROLL:
            Scroll(m.hwnd, m.w, m.s, LOWORD(m.wp), HIWORD(m.wp));
            return 0;
        case EM_SCROLLCARET:
            ScrollToCaret(m.hwnd, m.w, m.s);
            InvalidateRect(m.hwnd, nullptr, FALSE);
            return TRUE;
        default:  // EM_LINESCROLL
            Scroll(m.hwnd, m.w, m.s, SB_THUMBPOSITION, m.s->firstLine + static_cast<int>(m.lp));
            return TRUE;
    }
}

}  // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    WindowObject* w = W(hwnd);
    if (!w) return 0;
    EditState* s = StateOf<EditState>(hwnd);
    const EditMsg m{hwnd, w, s, msg, wp, lp};
    switch (msg) {
        case WM_NCCREATE:
            return OnNcCreate(m);
        case WM_CREATE:
        case WM_SIZE:
            return OnSize(m);
        case WM_GETDLGCODE:
            return OnGetDlgCode(m);
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            return OnPaint(m);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_TIMER:
            return OnFocus(m);
        case WM_LBUTTONDOWN:
            return OnButtonDown(m);
        case WM_LBUTTONDBLCLK:
            return OnDoubleClick(m);
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            return OnDrag(m);
        case WM_CONTEXTMENU:
            ContextMenu(hwnd, w, s, lp);
            return 0;
        case WM_KEYDOWN:
            KeyDown(hwnd, w, s, static_cast<UINT>(wp));
            return 0;
        case WM_CHAR:
            Char(hwnd, w, s, wp);
            return 0;
        case WM_MOUSEWHEEL:
            return OnMouseWheel(m);
        case WM_VSCROLL:
        case EM_SCROLLCARET:
        case EM_LINESCROLL:
            return OnScrollRequest(m);
        case WM_SETTEXT:
            return OnSetText(m);
        case WM_ENABLE:
        case WM_SETFONT:
            return OnLookChanged(m);
        case WM_CUT:
        case WM_COPY:
        case WM_PASTE:
        case WM_CLEAR:
            return OnClipboard(m);
        case WM_UNDO:
        case EM_UNDO:
            return OnUndo(m);
        case EM_GETSEL:
            return OnGetSel(m);
        case EM_SETSEL:
            return OnSetSel(m);
        case EM_REPLACESEL:
            return OnReplaceSel(m);
        case EM_SETREADONLY:
        case EM_LIMITTEXT:
        case EM_GETLIMITTEXT:
        case EM_GETMODIFY:
        case EM_SETMODIFY:
        case EM_CANUNDO:
            return OnSetting(m);
        case EM_GETLINE:
            return OnGetLine(m);
        case EM_GETLINECOUNT:
        case EM_GETFIRSTVISIBLELINE:
        case EM_LINEINDEX:
        case EM_LINELENGTH:
        case EM_LINEFROMCHAR:
        case EM_POSFROMCHAR:
        case EM_CHARFROMPOS:
            return OnLineQuery(m);
        case EM_GETRECT:
            return OnGetRect(m);
        default:
            return DefWindowProc(hwnd, msg, wp, lp);
    }
}

}  // namespace ombrex::win
