// SPDX-License-Identifier: MIT
// Virtual key codes: the keyboard's vocabulary shared by backends and the window layer.
#pragma once

#include <ombrex/export.h>

OMBREX_WIN32_BEGIN

inline constexpr auto VK_LBUTTON = 0x01;
inline constexpr auto VK_RBUTTON = 0x02;
inline constexpr auto VK_CANCEL = 0x03;
inline constexpr auto VK_MBUTTON = 0x04;
inline constexpr auto VK_BACK = 0x08;
inline constexpr auto VK_TAB = 0x09;
inline constexpr auto VK_CLEAR = 0x0C;
inline constexpr auto VK_RETURN = 0x0D;
inline constexpr auto VK_SHIFT = 0x10;
inline constexpr auto VK_CONTROL = 0x11;
inline constexpr auto VK_MENU = 0x12;
inline constexpr auto VK_PAUSE = 0x13;
inline constexpr auto VK_CAPITAL = 0x14;
inline constexpr auto VK_ESCAPE = 0x1B;
inline constexpr auto VK_SPACE = 0x20;
inline constexpr auto VK_PRIOR = 0x21;
inline constexpr auto VK_NEXT = 0x22;
inline constexpr auto VK_END = 0x23;
inline constexpr auto VK_HOME = 0x24;
inline constexpr auto VK_LEFT = 0x25;
inline constexpr auto VK_UP = 0x26;
inline constexpr auto VK_RIGHT = 0x27;
inline constexpr auto VK_DOWN = 0x28;
inline constexpr auto VK_SNAPSHOT = 0x2C;
inline constexpr auto VK_INSERT = 0x2D;
inline constexpr auto VK_DELETE = 0x2E;
inline constexpr auto VK_LWIN = 0x5B;
inline constexpr auto VK_APPS = 0x5D;
inline constexpr auto VK_NUMPAD0 = 0x60;
inline constexpr auto VK_MULTIPLY = 0x6A;
inline constexpr auto VK_ADD = 0x6B;
inline constexpr auto VK_SUBTRACT = 0x6D;
inline constexpr auto VK_DECIMAL = 0x6E;
inline constexpr auto VK_DIVIDE = 0x6F;
inline constexpr auto VK_F1 = 0x70;
inline constexpr auto VK_F2 = 0x71;
inline constexpr auto VK_F3 = 0x72;
inline constexpr auto VK_F4 = 0x73;
inline constexpr auto VK_F5 = 0x74;
inline constexpr auto VK_F10 = 0x79;
inline constexpr auto VK_F12 = 0x7B;
inline constexpr auto VK_LSHIFT = 0xA0;
inline constexpr auto VK_RSHIFT = 0xA1;
inline constexpr auto VK_LCONTROL = 0xA2;
inline constexpr auto VK_RCONTROL = 0xA3;
inline constexpr auto VK_LMENU = 0xA4;
inline constexpr auto VK_RMENU = 0xA5;
inline constexpr auto VK_OEM_1 = 0xBA;       // ;:
inline constexpr auto VK_OEM_PLUS = 0xBB;    // =+
inline constexpr auto VK_OEM_COMMA = 0xBC;   // ,<
inline constexpr auto VK_OEM_MINUS = 0xBD;   // -_
inline constexpr auto VK_OEM_PERIOD = 0xBE;  // .>
inline constexpr auto VK_OEM_2 = 0xBF;       // /?
inline constexpr auto VK_OEM_3 = 0xC0;       // `~
inline constexpr auto VK_OEM_4 = 0xDB;       // [{
inline constexpr auto VK_OEM_5 = 0xDC;       // \|
inline constexpr auto VK_OEM_6 = 0xDD;       // ]}
inline constexpr auto VK_OEM_7 = 0xDE;       // '"

OMBREX_WIN32_END

// Exported with the rest of the backend interface (backend.h).
namespace ombrex::backend {
// The character a key gives on a US layout, or 0; shift selects the shifted character.
OMBREX_API char KeyToChar(unsigned vk, bool shift);
// The key (and whether Shift is needed) that types c on a US layout; false when none does.
OMBREX_API bool CharToKey(char c, unsigned* vk, bool* shift);
}  // namespace ombrex::backend
