// SPDX-License-Identifier: MIT
// The Win32-style API under its own names. The platform layer declares everything in namespace
// ombrex::win32 and defines no macro of the API's; a program written against that API (and
// Ombrex's own code) includes this header once, after the Ombrex headers it uses or before
// them, and then writes BOOL, RECT, TextOut, CWnd, RGB(), TRUE, MAKEINTRESOURCE, IDC_ARROW,
// RT_ICON, DECLARE_MESSAGE_MAP() and the ON_ entries as the API spells them. Programs that only
// embed a label (<ombrex/label.h>) never include it, so none of these names reach them.
#pragma once

#include <ombrex/platform/base/win_types.h>
#include <ombrex/platform/window/afx/message_map_macros.h>

using namespace ::ombrex::win32;

// Integers, colours, words and resource numbers.
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef CALLBACK
#define CALLBACK
#endif
#ifndef WINAPI
#define WINAPI
#endif
#define RGB(r, g, b) \
    ((::ombrex::win32::COLORREF)(((::ombrex::win32::BYTE)(r)) | ((::ombrex::win32::WORD)((::ombrex::win32::BYTE)(g)) << 8) | (((::ombrex::win32::DWORD)(::ombrex::win32::BYTE)(b)) << 16)))
#define GetRValue(rgb) ((::ombrex::win32::BYTE)((rgb)&0xFF))
#define GetGValue(rgb) ((::ombrex::win32::BYTE)(((rgb) >> 8) & 0xFF))
#define GetBValue(rgb) ((::ombrex::win32::BYTE)(((rgb) >> 16) & 0xFF))
#define MAKEWORD(a, b) ((::ombrex::win32::WORD)(((::ombrex::win32::BYTE)((a)&0xff)) | ((::ombrex::win32::WORD)((::ombrex::win32::BYTE)((b)&0xff))) << 8))
#define MAKELONG(a, b) ((::ombrex::win32::LONG)(((::ombrex::win32::WORD)((a)&0xffff)) | ((::ombrex::win32::DWORD)((::ombrex::win32::WORD)((b)&0xffff))) << 16))
#define LOWORD(l) ((::ombrex::win32::WORD)((l)&0xffff))
#define HIWORD(l) ((::ombrex::win32::WORD)(((l) >> 16) & 0xffff))
#define LOBYTE(w) ((::ombrex::win32::BYTE)((w)&0xff))
#define HIBYTE(w) ((::ombrex::win32::BYTE)(((w) >> 8) & 0xff))
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define MAKELPARAM(l, h) ((::ombrex::win32::LPARAM)(::ombrex::win32::DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((::ombrex::win32::WPARAM)(::ombrex::win32::DWORD)MAKELONG(l, h))
#define MAKEINTRESOURCE(i) ((::ombrex::win32::LPCSTR)((::ombrex::win32::ULONG_PTR)((::ombrex::win32::WORD)(i))))
#define IS_INTRESOURCE(p) ((((::ombrex::win32::ULONG_PTR)(p)) >> 16) == 0)

// Resource types.
// Resource types.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// Window styles, positions, wheel deltas and stock cursors.
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define CW_USEDEFAULT ((int)0x80000000)
#define HWND_TOP ((::ombrex::win32::HWND)0)
#define HWND_BOTTOM ((::ombrex::win32::HWND)1)
#define HWND_TOPMOST ((::ombrex::win32::HWND)-1)
#define HWND_NOTOPMOST ((::ombrex::win32::HWND)-2)
#define GET_WHEEL_DELTA_WPARAM(w) ((short)HIWORD(w))
// ---- Cursors
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)

// Common control classes.
#define TOOLTIPS_CLASS "tooltips_class32"
#define WC_TABCONTROL "SysTabControl32"

// The registry.
#define HKEY_CLASSES_ROOT ((::ombrex::win32::HKEY)(::ombrex::win32::ULONG_PTR)0x80000000u)
