// SPDX-License-Identifier: MIT
// Popup menus and the system menu of top-level windows.
#pragma once

#include <ombrex/export.h>
#include <ombrex/platform/window/user/window_types.h>

OMBREX_WIN32_BEGIN

inline constexpr auto MF_STRING = 0x0000;
inline constexpr auto MF_ENABLED = 0x0000;
inline constexpr auto MF_GRAYED = 0x0001;
inline constexpr auto MF_DISABLED = 0x0002;
inline constexpr auto MF_UNCHECKED = 0x0000;
inline constexpr auto MF_CHECKED = 0x0008;
inline constexpr auto MF_SEPARATOR = 0x0800;
inline constexpr auto MF_BYCOMMAND = 0x0000;
inline constexpr auto MF_BYPOSITION = 0x0400;

inline constexpr auto TPM_LEFTBUTTON = 0x0000;
inline constexpr auto TPM_RIGHTBUTTON = 0x0002;
inline constexpr auto TPM_LEFTALIGN = 0x0000;
inline constexpr auto TPM_CENTERALIGN = 0x0004;
inline constexpr auto TPM_RIGHTALIGN = 0x0008;
inline constexpr auto TPM_TOPALIGN = 0x0000;
inline constexpr auto TPM_VCENTERALIGN = 0x0010;
inline constexpr auto TPM_BOTTOMALIGN = 0x0020;
inline constexpr auto TPM_NONOTIFY = 0x0080;
inline constexpr auto TPM_RETURNCMD = 0x0100;

inline constexpr auto WM_CONTEXTMENU = 0x007B;
inline constexpr auto WM_INITMENU = 0x0116;
inline constexpr auto WM_INITMENUPOPUP = 0x0117;
inline constexpr auto WM_ENTERMENULOOP = 0x0211;
inline constexpr auto WM_EXITMENULOOP = 0x0212;
inline constexpr auto SC_KEYMENU = 0xF100;

// An empty menu, the caller's to destroy with DestroyMenu (or to hand to TrackPopupMenu); NULL
// when the handle table is full.
HMENU CreatePopupMenu();
// CreatePopupMenu: there are no menu bars, only popup menus.
HMENU CreateMenu();
// Frees a menu; FALSE for a handle that is no menu.
BOOL DestroyMenu(HMENU menu);
// Whether the handle names a menu that exists.
BOOL IsMenu(HMENU menu);
// Adds an item at the end: text (code page 1252, & marks the mnemonic) with id, or MF_SEPARATOR,
// MF_GRAYED, MF_CHECKED. FALSE for no menu or an MF_POPUP, MF_BITMAP or MF_OWNERDRAW item.
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
// AppendMenu before the item position (an id, or an index with MF_BYPOSITION; past the end
// appends); FALSE as AppendMenu.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text);
// Removes the item (an id, or an index with MF_BYPOSITION); FALSE for no menu or no such item.
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags);
// DeleteMenu (items hold no submenus to keep).
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);
// The number of items; -1 for no menu.
int GetMenuItemCount(HMENU menu);
// The id of the item at index position, 0 for a separator; -1 for no menu or a bad index.
UINT GetMenuItemID(HMENU menu, int position);
// The MF_* flags of an item (by id, or index with MF_BYPOSITION); -1 for no menu or no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Copies an item's text (at most size - 1 bytes and a NUL) and returns the bytes copied; with
// no buffer, the text's length. 0 for no menu or no such item.
int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
// Replaces an item (by id, or index with MF_BYPOSITION) as AppendMenu would make it; FALSE for
// no menu, no such item or an unsupported kind.
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, LPCSTR text);
// Sets an item's MF_GRAYED/MF_DISABLED bits from enable and returns the ones before; -1 for no
// menu or no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
// Sets or clears an item's check mark (MF_CHECKED in check) and returns the state before; -1 for
// no menu or no such item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// Shows the menu at a screen point and runs it modally with the mouse and the keyboard. With
// TPM_RETURNCMD returns the chosen id (0 when none); otherwise posts WM_COMMAND with it to
// the owner and returns whether an item was chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                    const RECT* ignored);
// The window's system menu (Move, Close, and what the program appended); revert drops the
// program's additions.
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
// The screen rectangle of an item of the menu being shown; FALSE when it is not shown.
BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* rc);

OMBREX_WIN32_END

namespace ombrex {
OMBREX_VISIBLE_BEGIN
// The popup window of the menu being tracked, or nullptr (tests find it to click on it).
HWND GetTrackedMenuWindow();
OMBREX_VISIBLE_END
}  // namespace ombrex
