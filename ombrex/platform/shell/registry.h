// SPDX-License-Identifier: MIT
// A small registry of document handlers: an in-memory HKEY_CLASSES_ROOT with the calls that
// read it. Seeded from the environment at start-up: when BROWSER is set, ".htm" documents
// belong to "htmlfile", whose open command runs that browser.
#pragma once

#include <string>

#include <ombrex/export.h>
#include <ombrex/platform/base/win_types.h>

OMBREX_WIN32_BEGIN

inline constexpr auto KEY_QUERY_VALUE = 0x0001;
inline constexpr auto KEY_SET_VALUE = 0x0002;
inline constexpr auto KEY_READ = 0x20019;

using REGSAM = DWORD;
using PLONG = LONG*;

// Opens key\subKey of the in-memory table (options and access are not used);
// ERROR_SUCCESS and *result to close with RegCloseKey, else ERROR_FILE_NOT_FOUND or another code.
LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, HKEY* result);
// Reads the default value of key\subKey (subKey may be null or empty) into value; *size is
// the buffer size in, and the bytes needed (with the terminating zero) out.
LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, PLONG size);
// Closes a key from RegOpenKeyEx (HKEY_CLASSES_ROOT needs none); ERROR_INVALID_HANDLE for others.
LONG RegCloseKey(HKEY key);

OMBREX_WIN32_END

namespace ombrex {
OMBREX_VISIBLE_BEGIN

// Sets the default value of a key under HKEY_CLASSES_ROOT, creating it ("a\\b\\c" paths).
void SetClassesRootValue(const std::string& key, const std::string& value);
// Empties the registry, then seeds it from the environment as at start-up.
void ResetClassesRoot();

OMBREX_VISIBLE_END
}  // namespace ombrex
