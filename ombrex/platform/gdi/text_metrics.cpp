// SPDX-License-Identifier: MIT
// Measuring text: metrics, face name, extents, character widths and justification.
#include <algorithm>
#include <cstring>

#include <ombrex/platform/gdi/internal/text_run.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

DcObject* TextDc(HDC hdc) {
    return Lookup<DcObject>(hdc);
}

bool ValidRun(LPCSTR text, int count) {
    return count >= 0 && count <= kMaxTextBytes && (count == 0 || text);
}

}  // namespace
}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    DcObject* dc = TextDc(hdc);
    if (!dc || !tm) return FALSE;
    *tm = DcFont(*dc).tm;
    const LOGFONT& lf = DcLogFont(*dc);
    tm->tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    return TRUE;
}

int GetTextFace(HDC hdc, int count, LPSTR face) {
    DcObject* dc = TextDc(hdc);
    if (!dc) return 0;
    const std::string& name = DcFont(*dc).family;
    int len = static_cast<int>(std::min<std::size_t>(name.size(), LF_FACESIZE - 1));
    if (!face) return len + 1;
    if (count <= 0) return 0;
    int n = std::min(len, count - 1);
    std::memcpy(face, name.data(), static_cast<std::size_t>(n));
    face[n] = '\0';
    return n + 1;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size) {
    DcObject* dc = TextDc(hdc);
    if (!dc || !size || !ValidRun(text, count)) return FALSE;
    RealisedFont& f = DcFont(*dc);
    Justifier j(dc->state);
    long long w = RunWidth(f, reinterpret_cast<const unsigned char*>(text), count, &j);
    size->cx = ClampCoord(w);
    size->cy = f.tm.tmHeight;
    return TRUE;
}

BOOL GetTextExtentExPoint(HDC hdc, LPCSTR text, int count, int maxExtent, int* fit, int* dx,
                          SIZE* size) {
    DcObject* dc = TextDc(hdc);
    if (!dc || !ValidRun(text, count)) return FALSE;
    RealisedFont& f = DcFont(*dc);
    Justifier j(dc->state);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    long long w = 0;
    int fitting = 0;
    bool fits = true;
    for (int i = 0; i < count; ++i) {
        w += f.advance[s[i]] + j.Next(s[i]);
        if (fits && w <= maxExtent)
            fitting = i + 1;
        else
            fits = false;
        if (dx) dx[i] = ClampCoord(w);
    }
    if (fit) *fit = fitting;
    if (size) {
        size->cx = ClampCoord(w);
        size->cy = f.tm.tmHeight;
    }
    return TRUE;
}

BOOL GetCharWidth32(HDC hdc, UINT first, UINT last, int* widths) {
    DcObject* dc = TextDc(hdc);
    if (!dc || !widths || first > last || last > 0xFF) return FALSE;
    RealisedFont& f = DcFont(*dc);
    for (UINT c = first; c <= last; ++c) widths[c - first] = f.advance[c];
    return TRUE;
}

// See Justifier in internal/text_run.h for the distribution rule.
BOOL SetTextJustification(HDC hdc, int extra, int count) {
    DcObject* dc = TextDc(hdc);
    if (!dc || count < 0) return FALSE;
    DcState& s = dc->state;
    if (count == 0) {  // nothing to spread over: (0, 0) and (n, 0) both reset
        s.justifyExtra = s.justifyCount = s.justifyError = 0;
        return TRUE;
    }
    extra = ClampCoord(extra);
    count = std::min(count, kMaxCoordinate);
    long long owed = static_cast<long long>(s.justifyError) + extra % count;
    s.justifyExtra = extra;
    s.justifyCount = count;
    s.justifyError = ClampCoord(owed);
    return TRUE;
}

}  // namespace ombrex::win32
