// Font objects: CreateFont(Indirect), the stock fonts and GetObject on a font.
#include "platform/gdi/internal/font.h"

#include <algorithm>
#include <cstring>

namespace ombrex::gdi {
namespace {

LOGFONT MakeLogFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

HFONT MakeStock(const LOGFONT& lf) {
    auto obj = std::make_unique<FontObject>();
    obj->logfont = lf;
    obj->stock = true;
    return Make<HFONT>(std::move(obj));
}

}  // namespace

HFONT StockFont(int which) {
    // Created on first use and never deleted; DeleteObject leaves stock objects alone.
    switch (which) {
        case DEFAULT_GUI_FONT: {
            static HFONT f =
                MakeStock(MakeLogFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
            return f;
        }
        case ANSI_VAR_FONT: {
            static HFONT f =
                MakeStock(MakeLogFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
            return f;
        }
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT: {
            static HFONT f =
                MakeStock(MakeLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"));
            return f;
        }
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case SYSTEM_FIXED_FONT: {
            static HFONT f =
                MakeStock(MakeLogFont(-13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier"));
            return f;
        }
        default:
            return nullptr;
    }
}

bool IsFont(HGDIOBJ h) {
    return Lookup<FontObject>(HandleToNumber(h)) != nullptr;
}

int FontGetObject(HFONT font, int cb, void* out) {
    FontObject* f = Lookup<FontObject>(font);
    if (!f) return 0;
    if (!out) return static_cast<int>(sizeof(LOGFONT));
    if (cb <= 0) return 0;
    int n = std::min(cb, static_cast<int>(sizeof(LOGFONT)));
    std::memcpy(out, &f->logfont, static_cast<std::size_t>(n));
    return n;
}

}  // namespace ombrex::gdi

HFONT CreateFontIndirect(const LOGFONT* lf) {
    using namespace ombrex::gdi;
    if (!lf) return nullptr;
    auto obj = std::make_unique<FontObject>();
    obj->logfont = *lf;
    obj->logfont.lfFaceName[LF_FACESIZE - 1] = '\0';  // callers' names may be unterminated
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
