// The tab control: a row of tabs (or several rows with TCS_MULTILINE) over a framed display
// area; the selected row sits next to the display area.
#pragma once

#include "platform/window/user/window_types.h"

#define WC_TABCONTROL "SysTabControl32"

#define TCS_MULTILINE 0x0200
#define TCS_FOCUSONBUTTONDOWN 0x1000

#define TCIF_TEXT 0x0001
#define TCIF_PARAM 0x0008

#define TCM_GETITEMCOUNT 0x1304
#define TCM_GETITEM 0x1305
#define TCM_SETITEM 0x1306
#define TCM_INSERTITEM 0x1307
#define TCM_DELETEITEM 0x1308
#define TCM_DELETEALLITEMS 0x1309
#define TCM_GETITEMRECT 0x130A
#define TCM_GETCURSEL 0x130B
#define TCM_SETCURSEL 0x130C
#define TCM_HITTEST 0x130D
#define TCM_ADJUSTRECT 0x1328
#define TCM_GETROWCOUNT 0x132C

#define TCN_FIRST (0U - 550U)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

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

namespace ombrex {
void RegisterTabControlClass();
}  // namespace ombrex
