// SPDX-License-Identifier: MIT
// The tab control: a row of tabs (or several rows with TCS_MULTILINE) over a framed display
// area; the selected row sits next to the display area.
#pragma once

#include <ombrex/export.h>
#include <ombrex/platform/window/user/window_types.h>

OMBREX_WIN32_BEGIN

inline constexpr auto TCS_MULTILINE = 0x0200;
inline constexpr auto TCS_FOCUSONBUTTONDOWN = 0x1000;

inline constexpr auto TCIF_TEXT = 0x0001;
inline constexpr auto TCIF_PARAM = 0x0008;

inline constexpr auto TCM_GETITEMCOUNT = 0x1304;
inline constexpr auto TCM_GETITEM = 0x1305;
inline constexpr auto TCM_SETITEM = 0x1306;
inline constexpr auto TCM_INSERTITEM = 0x1307;
inline constexpr auto TCM_DELETEITEM = 0x1308;
inline constexpr auto TCM_DELETEALLITEMS = 0x1309;
inline constexpr auto TCM_GETITEMRECT = 0x130A;
inline constexpr auto TCM_GETCURSEL = 0x130B;
inline constexpr auto TCM_SETCURSEL = 0x130C;
inline constexpr auto TCM_HITTEST = 0x130D;
inline constexpr auto TCM_ADJUSTRECT = 0x1328;
inline constexpr auto TCM_GETROWCOUNT = 0x132C;

inline constexpr auto TCN_FIRST = (0U - 550U);
inline constexpr auto TCN_SELCHANGE = (TCN_FIRST - 1);
inline constexpr auto TCN_SELCHANGING = (TCN_FIRST - 2);

struct TCITEM {
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

struct TCHITTESTINFO {
    POINT pt;
    UINT flags;
};

OMBREX_WIN32_END

namespace ombrex {
OMBREX_VISIBLE_BEGIN
// Registers the WC_TABCONTROL window class once; later calls do nothing.
void RegisterTabControlClass();
OMBREX_VISIBLE_END
}  // namespace ombrex
