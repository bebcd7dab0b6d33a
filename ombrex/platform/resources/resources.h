// SPDX-License-Identifier: MIT
// The resource store: the program's own resources (a bundle embedded in the executable, or a
// bundle file named at start-up), resource library files opened as data, image loading and
// string tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/platform/gdi/gdi.h>

OMBREX_WIN32_BEGIN

inline constexpr auto IMAGE_BITMAP = 0;
inline constexpr auto IMAGE_ICON = 1;
inline constexpr auto IMAGE_CURSOR = 2;

inline constexpr auto LR_DEFAULTCOLOR = 0x00000000;
inline constexpr auto LR_MONOCHROME = 0x00000001;
inline constexpr auto LR_LOADFROMFILE = 0x00000010;
inline constexpr auto LR_LOADTRANSPARENT = 0x00000020;
inline constexpr auto LR_DEFAULTSIZE = 0x00000040;
inline constexpr auto LR_CREATEDIBSECTION = 0x00002000;
inline constexpr auto LR_SHARED = 0x00008000;

inline constexpr auto LOAD_LIBRARY_AS_DATAFILE = 0x00000002;

// The program's own module: what AfxFindResourceHandle answers for the program's resources.
HINSTANCE AfxGetResourceHandle();
// The program's instance handle (the same module).
HINSTANCE AfxGetInstanceHandle();
// The module that holds resource id of type, or the program module when none does.
HINSTANCE AfxFindResourceHandle(LPCSTR id, LPCSTR type);

// Opens a resource bundle file as a module of data; a file that is not a bundle (a shared
// object, say) fails with NULL. Nothing in a module is ever executed.
HMODULE LoadLibraryEx(LPCSTR path, HANDLE file, DWORD flags);
// LoadLibraryEx with no flags.
HMODULE LoadLibrary(LPCSTR path);
// Closes a module opened by LoadLibrary(Ex); resources loaded from it stay valid. FALSE for a
// handle that is not an open module.
BOOL FreeLibrary(HMODULE module);

// Loads an icon or bitmap by id from a module (NULL: the program), or from a file path with
// LR_LOADFROMFILE. BMP, ICO and PNG files are understood. NULL on any failure.
HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags);
// The icon at the system's icon size: one icon shared by every call for the resource.
HICON LoadIcon(HINSTANCE module, LPCSTR name);
// The bitmap resource as a new bitmap the caller deletes; NULL when there is none.
HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);

// A string of the program's string table; 0 and an empty buffer when there is none.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);

OMBREX_WIN32_END

namespace ombrex {
OMBREX_VISIBLE_BEGIN

// The icon image that LoadImage (IMAGE_ICON, same arguments) would choose for cx x cy, at
// its own size instead of scaled; FitIconPart then gives any part of the scaled icon.
HICON LoadIconEntry(HINSTANCE module, LPCSTR name, int cx, int cy, UINT flags);

// The program's string, or nullopt.
std::optional<std::string> LoadResourceString(HINSTANCE module, UINT id);

// Raw bytes of a resource, or nullptr. The bytes live as long as the module.
const std::vector<std::uint8_t>* FindResourceBytes(HINSTANCE module, LPCSTR type, UINT id);

// Makes the bundle file the program's resources when the program has none embedded.
bool UseResourceBundleFile(const std::string& path);
// Makes the bundle bytes the program's resources (the build's embedding calls this).
bool UseResourceBundleBytes(const std::uint8_t* data, std::size_t size);
// Leaves the program with no resources, embedded or not (for tests and tools).
void ResetProgramResources();

// A dialog template, as the resource script gives it; coordinates in dialog units.
struct DialogItemTemplate {
    std::string
        className;     // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "SCROLLBAR", or a registered class
    std::string text;  // the text; for ICON statics, "#<id>" names an icon resource
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};
struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    std::string fontFace;  // empty: the system font
    int pointSize = 8;
    std::vector<DialogItemTemplate> items;
};
// The dialog template of resource id in module's resources (positions and sizes in dialog units,
// text code page 1252); nullopt when there is none or it cannot be read.
std::optional<DialogTemplate> LoadDialogTemplate(HINSTANCE module, UINT id);

OMBREX_VISIBLE_END
}  // namespace ombrex
