// SPDX-License-Identifier: MIT
// What the SDL backend does on an X desktop that SDL itself does not offer: the desktop's
// font resolution, stacking popups with their owners, and icons of several sizes. Each call
// does nothing on any other kind of desktop.
#pragma once

#include <vector>

#include <ombrex/platform/gdi/surface.h>

struct SDL_Window;

namespace ombrex::sdl::x11 {

// Xft.dpi from the resource database of the display named by DISPLAY; 0 when it is unset.
int XftDpi();

// Puts each popup directly above its owner's frame, in order: an owner comes before what it
// owns, and among windows of one owner the first stays lowest.
struct Stacking {
    SDL_Window* popup;
    SDL_Window* owner;
};
void StackAboveOwners(const std::vector<Stacking>& popups);

// Raises a window without giving it the keyboard (menus and lists).
void RaiseWithoutFocus(SDL_Window* window);

// Sets _NET_WM_ICON to every given icon, so the desktop picks the size it shows.
void SetIcons(SDL_Window* window, const std::vector<const gdi::Surface*>& icons);

}  // namespace ombrex::sdl::x11
