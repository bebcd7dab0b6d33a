// SPDX-License-Identifier: MIT
// What the SDL backend does on an X desktop that SDL itself does not offer: the desktop's
// font resolution, stacking popups with their owners, and icons of several sizes. Each call
// does nothing on any other kind of desktop.
#pragma once

#include <string>
#include <vector>

#include <ombrex/platform/gdi/surface.h>

struct SDL_Window;

namespace ombrex::sdl::x11 {

// The exit status of a program whose display went away.
inline constexpr int kDisplayLostStatus = 4;

// Installs the program's handlers on the X connection SDL opened: a connection that breaks
// ends the process at once with one line on stderr and kDisplayLostStatus (exit() would run
// destructors that wait on the dead connection forever), and a request about a window the
// server has already destroyed (a race with the desktop) is dropped instead of ending it.
// Xlib's handlers are process-wide, so this covers every connection of the process.
void GuardConnection();

// Xft.dpi from the resource database of the display named by DISPLAY; 0 when it is unset.
int XftDpi();
// That resource database as its text (empty when there is none).
std::string ResourceDatabase();

// Puts each popup directly above its owner's frame, in order: an owner comes before what it
// owns, and among windows of one owner the first stays lowest.
struct Stacking {
    SDL_Window* popup;
    SDL_Window* owner;
};
void StackAboveOwners(const std::vector<Stacking>& popups);

// Maps a window and waits, at most timeoutMs, until the window manager has mapped it. False
// when it has not by then: showing it through SDL would wait for that without end (a window
// manager can lose the request while it starts). The window then appears whenever the manager
// maps it. True on any other kind of desktop.
bool MapWithin(SDL_Window* window, int timeoutMs);

// Raises a window without giving it the keyboard (menus and lists).
void RaiseWithoutFocus(SDL_Window* window);

// Makes a captioned window a dialog of `owner` to the window manager (WM_TRANSIENT_FOR and the
// dialog window type, set before the window is first mapped), and marks it modal or not
// (_NET_WM_STATE_MODAL, through the manager once the window is mapped).
void MarkDialog(SDL_Window* window, SDL_Window* owner, bool modal);

// Asks the window manager to record the window as maximised both ways, or no longer
// (_NET_WM_STATE_MAXIMIZED_VERT and _HORZ).
void SetMaximizedState(SDL_Window* window, bool maximized);

// Sets _NET_WM_ICON to every given icon, so the desktop picks the size it shows.
void SetIcons(SDL_Window* window, const std::vector<const gdi::Surface*>& icons);

}  // namespace ombrex::sdl::x11
