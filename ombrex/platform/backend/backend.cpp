// SPDX-License-Identifier: MIT
// The current backend and the keyboard layout shared by every backend.
#include <ombrex/platform/backend/backend.h>

#include <cstring>

#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/win32.h>

namespace ombrex::backend {
namespace {

std::unique_ptr<Backend>& Slot() {
    static std::unique_ptr<Backend> current;
    return current;
}

struct OemKey {
    unsigned vk;
    char plain, shifted;
};
constexpr OemKey kOem[] = {
    {VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
    {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},     {VK_SPACE, ' ', ' '},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

Backend& Current() {
    auto& slot = Slot();
    if (!slot) slot = CreateDefaultBackend();
    return *slot;
}

void Install(std::unique_ptr<Backend> backend) {
    Slot() = std::move(backend);
}

char KeyToChar(unsigned vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<char>(shift ? vk : vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return shift ? kShiftedDigits[vk - '0'] : static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<char>('0' + vk - VK_NUMPAD0);
    for (const OemKey& k : kOem) {
        if (k.vk == vk) return shift ? k.shifted : k.plain;
    }
    return 0;
}

bool CharToKey(char c, unsigned* vk, bool* shift) {
    if (c >= 'a' && c <= 'z') {
        *vk = static_cast<unsigned>(c - 'a' + 'A');
        *shift = false;
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        *vk = static_cast<unsigned>(c);
        *shift = true;
        return true;
    }
    if (c >= '0' && c <= '9') {
        *vk = static_cast<unsigned>(c);
        *shift = false;
        return true;
    }
    if (const char* p = std::strchr(kShiftedDigits, c); p && c) {
        *vk = static_cast<unsigned>('0' + (p - kShiftedDigits));
        *shift = true;
        return true;
    }
    for (const OemKey& k : kOem) {
        if (k.plain == c || k.shifted == c) {
            *vk = k.vk;
            *shift = k.plain != c;
            return true;
        }
    }
    return false;
}

}  // namespace ombrex::backend
