// SPDX-License-Identifier: MIT
#include <ombrex/platform/base/handle_table.h>
#include <ombrex/win32.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace ombrex::base {

namespace slots {
constinit std::atomic<Slot*> chunks[kChunks] = {};  // each kept for the process once made
}  // namespace slots

namespace {

using slots::kChunkBits;
using slots::kChunkSlots;
using slots::kIndexBits;
using slots::kIndexMask;
using slots::Slot;
constexpr std::uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;

// One table for the process, shared by every thread. Register and Remove change it under the
// mutex (slots, free list, count); Find reads a slot's object and generation without a lock,
// so looking up a DC, a bitmap or a font never waits for another thread. An object belongs to
// one thread at a time (stock objects are never deleted), so no lookup races its removal.
struct Table {
    std::mutex mutex;
    std::uint32_t size = 1;  // slot 0 is never used, so no handle is 0
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

Slot* SlotAt(std::uint32_t index) {
    Slot* chunk = slots::chunks[index >> kChunkBits].load(std::memory_order_acquire);
    return chunk ? &chunk[index & (kChunkSlots - 1)] : nullptr;
}

}  // namespace

std::uint32_t Register(std::unique_ptr<Object> obj) {
    if (!obj) return 0;
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        if (t.size > kIndexMask) return 0;
        index = t.size;
        std::atomic<Slot*>& chunk = slots::chunks[index >> kChunkBits];
        if (!chunk.load(std::memory_order_relaxed))
            chunk.store(new Slot[kChunkSlots], std::memory_order_release);  // kept for the process
        ++t.size;
    }
    Slot* s = SlotAt(index);
    const std::uint32_t generation = s->generation.load(std::memory_order_relaxed);
    s->obj.store(obj.release(), std::memory_order_release);
    ++t.live;
    return (generation << kIndexBits) | index;
}

bool Remove(std::uint32_t handle) {
    Table& t = table();
    const std::uint32_t index = handle & kIndexMask;
    std::unique_ptr<Object> dying;
    {
        std::lock_guard lock(t.mutex);
        Slot* s = index ? SlotAt(index) : nullptr;
        if (!s) return false;
        const std::uint32_t generation = s->generation.load(std::memory_order_relaxed);
        Object* o = s->obj.load(std::memory_order_relaxed);
        if (!o || generation != handle >> kIndexBits) return false;
        // Retire the handle before destroying, so a destructor that looks itself up finds
        // nothing. A slot whose generation would wrap is retired for good instead of going
        // back to the free list: a handle number, once freed, never names another object.
        s->obj.store(nullptr, std::memory_order_release);
        dying.reset(o);
        --t.live;
        if (generation < kGenerationMask) {
            s->generation.store(generation + 1, std::memory_order_release);
            t.freeList.push_back(index);
        } else {
            s->generation.store(0, std::memory_order_release);  // no handle carries 0
        }
    }
    dying.reset();  // outside the lock: destructors release handles of their own
    return true;
}

std::size_t LiveCount() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    return t.live;
}

}  // namespace ombrex::base
