// SPDX-License-Identifier: MIT
// What the library exports. It is built with hidden symbols: only declarations marked here are
// part of its interface, so a host program's own names (a MulDiv, a RECT helper) never meet ours.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define OMBREX_API __attribute__((visibility("default")))
#define OMBREX_VISIBLE_BEGIN _Pragma("GCC visibility push(default)")
#define OMBREX_VISIBLE_END _Pragma("GCC visibility pop")
#else
#define OMBREX_API
#define OMBREX_VISIBLE_BEGIN
#define OMBREX_VISIBLE_END
#endif

// The Win32-style API: its declarations live in namespace ombrex::win32 (which <ombrex/win32.h>
// brings into a program's scope) and are exported.
#define OMBREX_WIN32_BEGIN \
    namespace ombrex::win32 { \
    OMBREX_VISIBLE_BEGIN
#define OMBREX_WIN32_END \
    OMBREX_VISIBLE_END   \
    }
