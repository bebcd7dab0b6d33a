// Fonts behind HFONT. The text code (font*.cpp, text*.cpp) owns the realised faces; the rest of
// the layer sees only these entry points.
#pragma once

#include "platform/gdi/internal/handles.h"
#include "platform/gdi/gdi.h"

namespace ombrex::gdi {

// The stock font for DEFAULT_GUI_FONT, ANSI_VAR_FONT, SYSTEM_FONT and the other font ids of
// GetStockObject; nullptr for other ids.
HFONT StockFont(int which);
// GetObject on a font: copies its LOGFONT; returns bytes written, or sizeof(LOGFONT) when out is null.
int FontGetObject(HFONT font, int cb, void* out);
// True when h is a live font handle.
bool IsFont(HGDIOBJ h);

}  // namespace ombrex::gdi
