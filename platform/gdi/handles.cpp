#include "platform/gdi/internal/handles.h"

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

struct Table {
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
    if (index == 0 || index >= t.slots.size()) return nullptr;
    Slot& s = t.slots[index];
    if (!s.obj || s.generation != gen) return nullptr;
    return s.obj.get();
}

bool Remove(std::uint32_t handle) {
    if (!Find(handle)) return false;
    Table& t = table();
    std::uint32_t index = handle & kIndexMask;
    Slot& s = t.slots[index];
    // Retire the handle before destroying, so a destructor that looks itself up finds nothing.
    std::unique_ptr<Object> dying = std::move(s.obj);
    s.generation = (s.generation % kGenerationMask) + 1;
    t.freeList.push_back(index);
    --t.live;
    dying.reset();
    return true;
}

std::size_t LiveCount() { return table().live; }

}  // namespace ombrex::gdi
