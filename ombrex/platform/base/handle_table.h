// SPDX-License-Identifier: MIT
// The table of live objects behind every handle. A handle is a number: index in the low 20
// bits, generation above. Looking up a stale, foreign or wrong-kind handle yields nullptr.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <ombrex/platform/base/win_types.h>

namespace ombrex::base {

enum class Kind : std::uint8_t {
    Dc = 1,
    Bitmap,
    Font,
    Pen,
    Brush,
    Region,
    Palette,
    Icon,
    ImageList,
    // Kinds owned by layers above the drawing layer share the same table.
    Window,
    Menu,
    Module,
    Key,
};

// Every object in the table derives from this.
struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    const Kind kind;
    bool stock = false;  // stock objects are never deleted
    // DC states this object is selected into (see RetainSelection); atomic, since an object
    // handed from one thread to another may still be released on the first.
    std::atomic<int> selections{0};
};

// The slots of the table (handle_table.cpp changes them). Slots live in chunks that never move and
// are never freed, so a lookup reads them without taking the table's lock; it is inline, since
// every drawing call looks its DC and objects up.
namespace slots {
constexpr std::uint32_t kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t kChunkBits = 12;
constexpr std::uint32_t kChunkSlots = 1u << kChunkBits;
constexpr std::uint32_t kChunks = (kIndexMask + 1) / kChunkSlots;

struct Slot {
    std::atomic<Object*> obj{nullptr};
    std::atomic<std::uint32_t> generation{1};
};

extern std::atomic<Slot*> chunks[kChunks];
}  // namespace slots

// Stores obj and returns its handle number (0 when the table is full).
std::uint32_t Register(std::unique_ptr<Object> obj);
// The live object for a handle number, or nullptr. Slot 0 is never used, so no handle is 0.
inline Object* Find(std::uint32_t handle) {
    const std::uint32_t index = handle & slots::kIndexMask;
    slots::Slot* chunk = slots::chunks[index >> slots::kChunkBits].load(std::memory_order_acquire);
    if (!chunk || index == 0) return nullptr;
    slots::Slot& s = chunk[index & (slots::kChunkSlots - 1)];
    Object* o = s.obj.load(std::memory_order_acquire);
    if (!o || s.generation.load(std::memory_order_acquire) != handle >> slots::kIndexBits)
        return nullptr;
    return o;
}
// Destroys the object and retires the handle; false if the handle was not live.
bool Remove(std::uint32_t handle);
// Number of live objects (for leak checks in tests).
std::size_t LiveCount();

template <class T>
T* Lookup(std::uint32_t handle) {
    Object* o = Find(handle);
    if (!o || o->kind != T::kKind) return nullptr;
    return static_cast<T*>(o);
}
template <class T, class H>
T* Lookup(H h) {
    return Lookup<T>(HandleToNumber(h));
}
template <class H, class T>
H Make(std::unique_ptr<T> obj) {
    return NumberToHandle<H>(Register(std::move(obj)));
}

}  // namespace ombrex::base
