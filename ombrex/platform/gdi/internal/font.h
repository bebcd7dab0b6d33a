// SPDX-License-Identifier: MIT
// Fonts behind HFONT. The text code (font*.cpp, text*.cpp) owns the realised faces; the rest of
// the layer sees only these entry points.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/handles.h>

namespace ombrex::gdi {

struct RealisedFont;

// The object behind HFONT: the LOGFONT as asked, and the realised face it maps to (shared with
// every other font object asking for the same thing; realised on first use).
struct FontObject : Object {
    static constexpr Kind kKind = Kind::Font;
    FontObject() : Object(kKind) {}
    LOGFONT logfont{};
    std::string faceUtf8;  // made from a LOGFONTW: the face name as fontconfig reads it
    int stockId = 0;       // the GetStockObject id of a stock font; its height follows the DPI
    int realisedDpi = 0;   // the resolution `realised` was made for
    std::shared_ptr<RealisedFont> realised;
};

// The stock font for DEFAULT_GUI_FONT, ANSI_VAR_FONT, SYSTEM_FONT and the other font ids of
// GetStockObject; nullptr for other ids.
HFONT StockFont(int which);
// Stock fonts are shared by every thread and change with the resolution (their height, their
// realised face): whatever reads or changes one holds this lock.
std::recursive_mutex& StockFontMutex();
// GetObject on a font: copies its LOGFONT; returns bytes written, or sizeof(LOGFONT) when out is
// null.
int FontGetObject(HFONT font, int cb, void* out);
// True when h is a live font handle.
bool IsFont(HGDIOBJ h);

}  // namespace ombrex::gdi
