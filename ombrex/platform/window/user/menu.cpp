// SPDX-License-Identifier: MIT
// Menu objects: items with ids, texts, separators and states.
#include <cstring>
#include <memory>

#include <ombrex/platform/window/internal/menu_state.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

using namespace ombrex;
using namespace ombrex::win;

namespace {

// The index of an item by command id or by position, or -1.
int IndexOf(const MenuObject* m, UINT item, UINT flags) {
    if (flags & MF_BYPOSITION) return item < m->items.size() ? static_cast<int>(item) : -1;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        if (!(m->items[i].flags & MF_SEPARATOR) && m->items[i].id == item)
            return static_cast<int>(i);
    }
    return -1;
}

MenuItem MakeItem(UINT flags, UINT_PTR id, LPCSTR text) {
    MenuItem it;
    it.flags = flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (!(flags & MF_SEPARATOR)) {
        it.id = id;
        it.text = text ? text : "";
    }
    return it;
}

// Submenus, bitmaps and owner-drawn items are not offered: such requests fail.
constexpr UINT kUnsupported =
    0x0010 /* MF_POPUP */ | 0x0004 /* MF_BITMAP */ | 0x0100 /* MF_OWNERDRAW */;

}  // namespace

HMENU CreatePopupMenu() {
    return base::Make<HMENU>(std::make_unique<MenuObject>());
}
HMENU CreateMenu() {
    return CreatePopupMenu();
}

BOOL DestroyMenu(HMENU menu) {
    if (!M(menu)) return FALSE;
    return base::Remove(HandleToNumber(menu)) ? TRUE : FALSE;
}

BOOL IsMenu(HMENU menu) {
    return M(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
    MenuObject* m = M(menu);
    if (!m || (flags & kUnsupported)) return FALSE;
    m->items.push_back(MakeItem(flags, id, text));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text) {
    MenuObject* m = M(menu);
    if (!m || (flags & kUnsupported)) return FALSE;
    int at = IndexOf(m, position, flags & MF_BYPOSITION);
    if (at < 0) at = static_cast<int>(m->items.size());  // past the end appends, as documented
    m->items.insert(m->items.begin() + at, MakeItem(flags, id, text));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
    MenuObject* m = M(menu);
    if (!m) return FALSE;
    int at = IndexOf(m, item, flags);
    if (at < 0) return FALSE;
    m->items.erase(m->items.begin() + at);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
    return DeleteMenu(menu, item, flags);
}

int GetMenuItemCount(HMENU menu) {
    MenuObject* m = M(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuObject* m = M(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
        return static_cast<UINT>(-1);
    const MenuItem& it = m->items[position];
    return it.flags & MF_SEPARATOR ? 0 : static_cast<UINT>(it.id);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuObject* m = M(menu);
    int at = m ? IndexOf(m, item, flags) : -1;
    return at < 0 ? static_cast<UINT>(-1) : m->items[at].flags;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    MenuObject* m = M(menu);
    int at = m ? IndexOf(m, item, flags) : -1;
    if (at < 0) return 0;
    const std::string& t = m->items[at].text;
    if (!buffer || size <= 0) return static_cast<int>(t.size());
    const std::size_t n = std::min<std::size_t>(t.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, t.data(), n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR id, LPCSTR text) {
    MenuObject* m = M(menu);
    int at = m ? IndexOf(m, item, flags) : -1;
    if (at < 0 || (flags & kUnsupported)) return FALSE;
    m->items[at] = MakeItem(flags, id, text);
    return TRUE;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT enable) {
    MenuObject* m = M(menu);
    int at = m ? IndexOf(m, item, enable) : -1;
    if (at < 0) return static_cast<UINT>(-1);
    UINT old = m->items[at].flags & (MF_GRAYED | MF_DISABLED);
    m->items[at].flags =
        (m->items[at].flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
    MenuObject* m = M(menu);
    int at = m ? IndexOf(m, item, check) : -1;
    if (at < 0) return static_cast<DWORD>(-1);
    DWORD old = m->items[at].flags & MF_CHECKED;
    m->items[at].flags = (m->items[at].flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    MenuObject* m = M(menu);
    if (!m || !IsWindow(owner) || m->items.empty()) return FALSE;
    UINT_PTR id = RunMenu(m, menu, flags, POINT{x, y}, owner);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
    if (id && !(flags & TPM_NONOTIFY)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return id ? TRUE : FALSE;
}

}  // namespace ombrex::win32
