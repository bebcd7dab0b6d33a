// SPDX-License-Identifier: MIT
// Keyboard of the SDL backend: keycodes to virtual keys.
#include <SDL.h>

#include <ombrex/platform/backend/sdl_backend.h>
#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/win32.h>

namespace ombrex::sdl {
namespace {

struct KeyPair {
    SDL_Keycode sdl;
    unsigned vk;
};
constexpr KeyPair kKeys[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
};

// Keypad keys without Num Lock are the navigation keys printed on them.
constexpr KeyPair kKeypadNav[] = {
    {SDLK_KP_0, VK_INSERT}, {SDLK_KP_1, VK_END},         {SDLK_KP_2, VK_DOWN},
    {SDLK_KP_3, VK_NEXT},   {SDLK_KP_4, VK_LEFT},        {SDLK_KP_5, VK_CLEAR},
    {SDLK_KP_6, VK_RIGHT},  {SDLK_KP_7, VK_HOME},        {SDLK_KP_8, VK_UP},
    {SDLK_KP_9, VK_PRIOR},  {SDLK_KP_PERIOD, VK_DELETE},
};

}  // namespace

unsigned VirtualKeyOfKeycode(std::int32_t keycode, bool numLock) {
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<unsigned>('A' + keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<unsigned>('0' + keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) {
        return static_cast<unsigned>(VK_F1 + keycode - SDLK_F1);
    }
    if (numLock) {
        if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) {
            return static_cast<unsigned>(VK_NUMPAD0 + 1 + keycode - SDLK_KP_1);
        }
        if (keycode == SDLK_KP_0) return VK_NUMPAD0;
        if (keycode == SDLK_KP_PERIOD) return VK_DECIMAL;
    } else {
        for (const KeyPair& k : kKeypadNav) {
            if (k.sdl == keycode) return k.vk;
        }
    }
    for (const KeyPair& k : kKeys) {
        if (k.sdl == keycode) return k.vk;
    }
    return 0;
}

}  // namespace ombrex::sdl
