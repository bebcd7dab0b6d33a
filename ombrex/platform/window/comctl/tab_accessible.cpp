// SPDX-License-Identifier: MIT
// The tab control's description for assistive technology, through the control's own messages.
#include <ombrex/platform/window/comctl/tab_accessible.h>

#include <ombrex/platform/window/comctl/tab_control.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

bool EnabledChain(HWND h) {
    for (; h; h = GetParent(h))
        if (!IsWindowEnabled(h)) return false;
    return true;
}

}  // namespace

void TabAccessible::Describe(AccInfo& info) {
    info.role = AccRole::PageTabList;
    if (info.states & kAccEnabled) info.states |= kAccFocusable;
}

int TabAccessible::PartCount() {
    return static_cast<int>(SendMessage(hwnd_, TCM_GETITEMCOUNT, 0, 0));
}

AccInfo TabAccessible::DescribePart(int part) {
    AccInfo info;
    const int i = part - 1;
    char text[256] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(hwnd_, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    info.role = AccRole::PageTab;
    info.name = SpokenCaption(text);
    RECT r{};
    SendMessage(hwnd_, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ClientToScreen(hwnd_, &a);
    ClientToScreen(hwnd_, &b);
    info.screen = RECT{a.x, a.y, b.x, b.y};
    info.actions = {"activate"};
    info.states = kAccSelectable | (EnabledChain(hwnd_) ? kAccEnabled : 0);
    if (IsWindowVisible(hwnd_)) info.states |= kAccVisible | kAccShowing;
    if (SendMessage(hwnd_, TCM_GETCURSEL, 0, 0) == i) info.states |= kAccSelected;
    return info;
}

bool TabAccessible::DoAction(int part, int action) {
    // What a click on the tab does (posted: the caller is the bus, and a page may open a
    // modal dialog).
    RECT r{};
    if (action != 0 || part < 1 || !EnabledChain(hwnd_) ||
        !SendMessage(hwnd_, TCM_GETITEMRECT, static_cast<WPARAM>(part - 1),
                     reinterpret_cast<LPARAM>(&r)))
        return false;
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    PostMessage(hwnd_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessage(hwnd_, WM_LBUTTONUP, 0, at);
    return true;
}

}  // namespace ombrex::win32
