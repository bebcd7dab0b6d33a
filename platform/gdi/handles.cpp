#include "platform/gdi/internal/handles.h"

#include <mutex>
#include <vector>

namespace ombrex::gdi {
namespace {

constexpr std::uint32_t kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;

struct Slot {
    std::unique_ptr<Object> obj;
    std::uint32_t generation = 1;
};

// One table for the process, shared by every thread: the mutex guards the slots, the free list
// and the count. Objects themselves belong to one thread at a time and are not guarded.
struct Table {
    std::mutex mutex;
    std::vector<Slot> slots{1};  // slot 0 is never used, so no handle is 0
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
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
        if (t.slots.size() > kIndexMask) return 0;
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.obj = std::move(obj);
    ++t.live;
    return (s.generation << kIndexBits) | index;
}

Object* Find(std::uint32_t handle) {
    Table& t = table();
    std::uint32_t index = handle & kIndexMask;
    std::uint32_t gen = handle >> kIndexBits;
    std::lock_guard lock(t.mutex);
    if (index == 0 || index >= t.slots.size()) return nullptr;
    Slot& s = t.slots[index];
    if (!s.obj || s.generation != gen) return nullptr;
    return s.obj.get();
}

bool Remove(std::uint32_t handle) {
    Table& t = table();
    std::uint32_t index = handle & kIndexMask;
    std::uint32_t gen = handle >> kIndexBits;
    std::unique_ptr<Object> dying;
    {
        std::lock_guard lock(t.mutex);
        if (index == 0 || index >= t.slots.size()) return false;
        Slot& s = t.slots[index];
        if (!s.obj || s.generation != gen) return false;
        // Retire the handle before destroying, so a destructor that looks itself up finds nothing.
        dying = std::move(s.obj);
        --t.live;
        // A slot whose generation would wrap is retired for good instead of going back to the
        // free list: a handle number, once freed, never names another object.
        if (s.generation < kGenerationMask) {
            ++s.generation;
            t.freeList.push_back(index);
        } else {
            s.generation = 0;  // no handle carries generation 0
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

}  // namespace ombrex::gdi
