// SPDX-License-Identifier: MIT
// Input injection into the headless screen's queue.
#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/backend/vkeys.h>
#include <ombrex/win32.h>

namespace ombrex::headless {

using backend::Event;
using backend::EventType;

void HeadlessBackend::MoveMouse(POINT pt) {
    Event e;
    e.type = EventType::MouseMove;
    e.pt = pt;
    pointer_ = pt;
    Push(e);
}

void HeadlessBackend::MouseDown(POINT pt, backend::MouseButton b, int clicks) {
    if (pt.x != pointer_.x || pt.y != pointer_.y) MoveMouse(pt);
    Event e;
    e.type = EventType::ButtonDown;
    e.pt = pt;
    e.button = b;
    e.clicks = clicks;
    Push(e);
}

void HeadlessBackend::MouseUp(POINT pt, backend::MouseButton b) {
    if (pt.x != pointer_.x || pt.y != pointer_.y) MoveMouse(pt);
    Event e;
    e.type = EventType::ButtonUp;
    e.pt = pt;
    e.button = b;
    Push(e);
}

void HeadlessBackend::Click(POINT pt, backend::MouseButton b) {
    MouseDown(pt, b, 1);
    MouseUp(pt, b);
}

void HeadlessBackend::DoubleClick(POINT pt) {
    MouseDown(pt, backend::MouseButton::Left, 1);
    MouseUp(pt);
    MouseDown(pt, backend::MouseButton::Left, 2);
    MouseUp(pt);
}

void HeadlessBackend::Wheel(POINT pt, int delta) {
    if (pt.x != pointer_.x || pt.y != pointer_.y) MoveMouse(pt);
    Event e;
    e.type = EventType::Wheel;
    e.pt = pt;
    e.wheelDelta = delta;
    Push(e);
}

void HeadlessBackend::KeyDown(unsigned vk) {
    Event e;
    e.type = EventType::KeyDown;
    e.vkey = vk;
    Push(e);
}

void HeadlessBackend::KeyUp(unsigned vk) {
    Event e;
    e.type = EventType::KeyUp;
    e.vkey = vk;
    Push(e);
}

void HeadlessBackend::PressKey(unsigned vk, unsigned mods) {
    if (mods & kCtrl) KeyDown(VK_CONTROL);
    if (mods & kAlt) KeyDown(VK_MENU);
    if (mods & kShift) KeyDown(VK_SHIFT);
    KeyDown(vk);
    KeyUp(vk);
    if (mods & kShift) KeyUp(VK_SHIFT);
    if (mods & kAlt) KeyUp(VK_MENU);
    if (mods & kCtrl) KeyUp(VK_CONTROL);
}

void HeadlessBackend::TypeText(const std::string& text) {
    for (char c : text) {
        unsigned vk = 0;
        bool shift = false;
        if (c == '\n') {
            PressKey(VK_RETURN);
        } else if (c == '\t') {
            PressKey(VK_TAB);
        } else if (backend::CharToKey(c, &vk, &shift)) {
            PressKey(vk, shift ? kShift : kNone);
        } else {
            Event e;
            e.type = EventType::Char;
            e.ch = Cp1252ToUnicode(static_cast<unsigned char>(c));
            Push(e);
        }
    }
}

void HeadlessBackend::Compose(const std::string& utf8) {
    Event e;
    e.type = EventType::Composition;
    e.text = utf8;
    Push(e);
}

void HeadlessBackend::InputText(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t used = 1;
        Event e;
        e.type = EventType::Char;
        e.ch = DecodeUtf8(utf8.data() + i, utf8.size() - i, &used);
        Push(e);
        i += used;
    }
}

void HeadlessBackend::LeavePointer() {
    Event e;
    e.type = EventType::PointerLeft;
    Push(e);
}

void HeadlessBackend::RequestClose(backend::NativeId id) {
    Event e;
    e.type = EventType::CloseRequest;
    e.target = id;
    Push(e);
}

void HeadlessBackend::FocusElsewhere() {
    Event e;
    e.type = EventType::Deactivated;
    Push(e);
}

void HeadlessBackend::FocusBack(backend::NativeId id) {
    Event e;
    e.type = EventType::Activated;
    e.target = id;
    Push(e);
}

}  // namespace ombrex::headless
