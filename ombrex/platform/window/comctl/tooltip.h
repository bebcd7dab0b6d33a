// SPDX-License-Identifier: MIT
// Tooltips: a control that shows a tool's text in a small popup near the pointer after the
// pointer rests on the tool, fed with the tool window's mouse messages (TTM_RELAYEVENT).
#pragma once

#include <ombrex/export.h>
#include <ombrex/platform/window/user/window_types.h>

OMBREX_WIN32_BEGIN

inline constexpr auto TTS_ALWAYSTIP = 0x01;
inline constexpr auto TTS_NOPREFIX = 0x02;

inline constexpr auto TTF_IDISHWND = 0x0001;
inline constexpr auto TTF_SUBCLASS = 0x0010;

inline constexpr auto TTDT_AUTOMATIC = 0;
inline constexpr auto TTDT_RESHOW = 1;
inline constexpr auto TTDT_AUTOPOP = 2;
inline constexpr auto TTDT_INITIAL = 3;

inline constexpr auto TTM_ACTIVATE = (WM_USER + 1);
inline constexpr auto TTM_SETDELAYTIME = (WM_USER + 3);
inline constexpr auto TTM_ADDTOOL = (WM_USER + 4);
inline constexpr auto TTM_DELTOOL = (WM_USER + 5);
inline constexpr auto TTM_NEWTOOLRECT = (WM_USER + 6);
inline constexpr auto TTM_RELAYEVENT = (WM_USER + 7);
inline constexpr auto TTM_UPDATETIPTEXT = (WM_USER + 12);
inline constexpr auto TTM_GETTOOLCOUNT = (WM_USER + 13);
inline constexpr auto TTM_GETDELAYTIME = (WM_USER + 21);
inline constexpr auto TTM_POP = (WM_USER + 28);

struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;     // the window the tool lies in
    UINT_PTR uId;  // the tool's id, or its window with TTF_IDISHWND
    RECT rect;     // in hwnd's client coordinates
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
};
using LPTOOLINFO = TOOLINFO*;

OMBREX_WIN32_END

namespace ombrex {
OMBREX_VISIBLE_BEGIN
// Registers the tooltip class (done by CToolTipCtrl::Create; callers of CreateWindowEx call it).
void RegisterTooltipClass();
OMBREX_VISIBLE_END
}  // namespace ombrex
