// SPDX-License-Identifier: MIT
// Font objects: CreateFont(Indirect), the stock fonts and GetObject on a font.
#include <ombrex/platform/gdi/internal/font.h>
#include <ombrex/win32.h>

#include <algorithm>
#include <cstring>

namespace ombrex::gdi {
namespace {

struct StockSpec {
    int points;  // em height in points, or 0 for a cell height in pixels at 96 dpi
    int cell96;
    LONG weight;
    BYTE pitchAndFamily;
    const char* face;
};

// The dialog fonts are 8-point (lfHeight -11 at 96 dpi); the system font is a bold sans with
// a 16-pixel cell; the fixed fonts are Courier.
bool SpecFor(int which, StockSpec* out) {
    switch (which) {
        case DEFAULT_GUI_FONT:
        case ANSI_VAR_FONT:
            *out = {8, 0, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"};
            return true;
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
            *out = {0, 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"};
            return true;
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case SYSTEM_FIXED_FONT:
            *out = {10, 0, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier"};
            return true;
        default:
            return false;
    }
}

LONG StockHeight(const StockSpec& spec) {
    int dpi = ombrex::GetScreenDpi();
    if (spec.points) return -MulDiv(spec.points, dpi, 72);
    return MulDiv(spec.cell96, dpi, 96);
}

// One object per id family, so DEFAULT_GUI_FONT and ANSI_VAR_FONT share theirs.
int CanonicalId(int which) {
    switch (which) {
        case ANSI_VAR_FONT:
            return DEFAULT_GUI_FONT;
        case DEVICE_DEFAULT_FONT:
            return SYSTEM_FONT;
        case OEM_FIXED_FONT:
        case SYSTEM_FIXED_FONT:
            return ANSI_FIXED_FONT;
        default:
            return which;
    }
}

}  // namespace

std::recursive_mutex& StockFontMutex() {
    static std::recursive_mutex m;
    return m;
}

HFONT StockFont(int which) {
    StockSpec spec;
    if (!SpecFor(which, &spec)) return nullptr;
    int id = CanonicalId(which);
    std::lock_guard lock(StockFontMutex());
    static HFONT handles[DEFAULT_GUI_FONT + 1] = {};
    HFONT& h = handles[id];
    FontObject* f = Lookup<FontObject>(h);
    if (!f) {
        // Created on first use and never deleted; DeleteObject leaves stock objects alone.
        auto obj = std::make_unique<FontObject>();
        obj->stock = true;
        obj->stockId = id;
        LOGFONT& lf = obj->logfont;
        lf.lfWeight = spec.weight;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfPitchAndFamily = spec.pitchAndFamily;
        std::strncpy(lf.lfFaceName, spec.face, LF_FACESIZE - 1);
        f = obj.get();
        h = Make<HFONT>(std::move(obj));
        if (!h) return nullptr;
    }
    // The height follows the screen resolution, which tests and HiDPI setups change.
    LONG height = StockHeight(spec);
    if (f->logfont.lfHeight != height) {
        f->logfont.lfHeight = height;
        f->realised.reset();
    }
    return h;
}

bool IsFont(HGDIOBJ h) {
    return Lookup<FontObject>(HandleToNumber(h)) != nullptr;
}

int FontGetObject(HFONT font, int cb, void* out) {
    FontObject* f = Lookup<FontObject>(font);
    if (!f) return 0;
    std::unique_lock<std::recursive_mutex> lock;
    if (f->stockId) {
        lock = std::unique_lock(StockFontMutex());
        StockFont(f->stockId);
    }
    if (!out) return static_cast<int>(sizeof(LOGFONT));
    if (cb <= 0) return 0;
    int n = std::min(cb, static_cast<int>(sizeof(LOGFONT)));
    std::memcpy(out, &f->logfont, static_cast<std::size_t>(n));
    return n;
}

}  // namespace ombrex::gdi

namespace ombrex::win32 {

HFONT CreateFontIndirect(const LOGFONT* lf) {
    using namespace ombrex::gdi;
    if (!lf) return nullptr;
    auto obj = std::make_unique<FontObject>();
    obj->logfont = *lf;
    obj->logfont.lfFaceName[LF_FACESIZE - 1] = '\0';  // callers' names may be unterminated
    return Make<HFONT>(std::move(obj));
}

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
    using namespace ombrex::gdi;
    if (!lf) return nullptr;
    auto obj = std::make_unique<FontObject>();
    LOGFONT& a = obj->logfont;
    a.lfHeight = lf->lfHeight;
    a.lfWidth = lf->lfWidth;
    a.lfEscapement = lf->lfEscapement;
    a.lfOrientation = lf->lfOrientation;
    a.lfWeight = lf->lfWeight;
    a.lfItalic = lf->lfItalic;
    a.lfUnderline = lf->lfUnderline;
    a.lfStrikeOut = lf->lfStrikeOut;
    a.lfCharSet = lf->lfCharSet;
    a.lfOutPrecision = lf->lfOutPrecision;
    a.lfClipPrecision = lf->lfClipPrecision;
    a.lfQuality = lf->lfQuality;
    a.lfPitchAndFamily = lf->lfPitchAndFamily;
    // Matching reads the name as UTF-8; GetObject gives it in the code page ('?' for what the
    // code page lacks).
    for (int i = 0; i < LF_FACESIZE - 1 && lf->lfFaceName[i] != 0; ++i)
        ombrex::AppendUtf8(obj->faceUtf8, static_cast<char32_t>(lf->lfFaceName[i]));
    const std::string sCodePage = ombrex::Cp1252FromUtf8(obj->faceUtf8);
    sCodePage.copy(a.lfFaceName, LF_FACESIZE - 1);
    return Make<HFONT>(std::move(obj));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strikeOut ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

}  // namespace ombrex::win32
