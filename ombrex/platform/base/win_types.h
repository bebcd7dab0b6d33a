// SPDX-License-Identifier: MIT
// Basic types of the platform layer: integers, handles, geometry and colours, under the names
// the rest of the program uses for them.
#pragma once

#include <cstddef>
#include <cstdint>

#include <ombrex/export.h>

OMBREX_WIN32_BEGIN

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = int;
using CHAR = char;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;
using LPCTSTR = const char*;
using LPTSTR = char*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPINT = int*;
using ATOM = WORD;

// Handles are opaque numbers: the low 20 bits index the layer's object table, the bits above
// hold a generation count. Each kind has its own pointer-shaped type so that overloads and
// conversions behave as callers expect; the pointer is never dereferenced.
#define OMBREX_DECLARE_HANDLE(name) \
    struct name##__ {               \
        int unused;                 \
    };                              \
    typedef struct name##__* name

using HANDLE = void*;
using HGDIOBJ = void*;
OMBREX_DECLARE_HANDLE(HDC);
OMBREX_DECLARE_HANDLE(HBITMAP);
OMBREX_DECLARE_HANDLE(HFONT);
OMBREX_DECLARE_HANDLE(HPEN);
OMBREX_DECLARE_HANDLE(HBRUSH);
OMBREX_DECLARE_HANDLE(HRGN);
OMBREX_DECLARE_HANDLE(HPALETTE);
OMBREX_DECLARE_HANDLE(HICON);
OMBREX_DECLARE_HANDLE(HWND);
OMBREX_DECLARE_HANDLE(HMENU);
OMBREX_DECLARE_HANDLE(HINSTANCE);
OMBREX_DECLARE_HANDLE(HKEY);
OMBREX_DECLARE_HANDLE(HRSRC);
OMBREX_DECLARE_HANDLE(HGLOBAL_);
struct _IMAGELIST;
typedef struct _IMAGELIST* HIMAGELIST;
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HGLOBAL = void*;

// Converts a handle to and from the number it is (markup and messages carry handles as numbers).
template <class H>
inline std::uint32_t HandleToNumber(H h) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(h));
}
template <class H>
inline H NumberToHandle(std::uint32_t n) {
    return reinterpret_cast<H>(static_cast<std::uintptr_t>(n));
}

struct POINT {
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct SIZE {
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct POINTS {
    SHORT x;
    SHORT y;
};

inline constexpr auto CLR_INVALID = 0xFFFFFFFF;
inline constexpr auto CLR_NONE = 0xFFFFFFFFL;
inline constexpr auto CLR_DEFAULT = 0xFF000000L;

// Rectangle and point helpers (USER's, but every layer uses them).
BOOL SetRect(RECT* rc, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rc);
BOOL CopyRect(RECT* dst, const RECT* src);
BOOL IsRectEmpty(const RECT* rc);
BOOL PtInRect(const RECT* rc, POINT pt);
BOOL OffsetRect(RECT* rc, int dx, int dy);
BOOL InflateRect(RECT* rc, int dx, int dy);
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b);
BOOL EqualRect(const RECT* a, const RECT* b);

// a * b / c with 64-bit intermediate, rounded half away from zero; -1 when c is 0 or the
// result does not fit.
int MulDiv(int a, int b, int c);

// Error codes of the layer's calls.
// ShowWindow and ShellExecute show commands.
inline constexpr auto SW_HIDE = 0;
inline constexpr auto SW_SHOWNORMAL = 1;
inline constexpr auto SW_NORMAL = 1;
inline constexpr auto SW_SHOWMINIMIZED = 2;
inline constexpr auto SW_SHOWMAXIMIZED = 3;
inline constexpr auto SW_SHOWNOACTIVATE = 4;
inline constexpr auto SW_MAXIMIZE = 3;
inline constexpr auto SW_SHOW = 5;
inline constexpr auto SW_MINIMIZE = 6;
inline constexpr auto SW_SHOWMINNOACTIVE = 7;
inline constexpr auto SW_SHOWNA = 8;
inline constexpr auto SW_RESTORE = 9;
inline constexpr auto SW_SHOWDEFAULT = 10;

inline constexpr auto ERROR_SUCCESS = 0L;
inline constexpr auto ERROR_FILE_NOT_FOUND = 2L;
inline constexpr auto ERROR_PATH_NOT_FOUND = 3L;
inline constexpr auto ERROR_ACCESS_DENIED = 5L;
inline constexpr auto ERROR_INVALID_HANDLE = 6L;
inline constexpr auto ERROR_BAD_FORMAT = 11L;
inline constexpr auto ERROR_INVALID_PARAMETER = 87L;
inline constexpr auto ERROR_MORE_DATA = 234L;
inline constexpr auto MAX_PATH = 260;

OMBREX_WIN32_END

// The library's own code, in namespaces below ombrex, sees these names as its own.
namespace ombrex {
OMBREX_VISIBLE_BEGIN
using namespace win32;
OMBREX_VISIBLE_END
}  // namespace ombrex
