// SPDX-License-Identifier: MIT
// CNameTable: a table from names (tags, style selectors) to values, looked up by a view of the
// name. Every tag of both passes looks its name up, and every styled tag its selector, so a
// lookup is one FNV-1a hash over the name's bytes, a power-of-two mask and mostly one compare:
// no division, no copy of the name and no allocation. Inserting may move the values; pointers
// from Find stay valid until the next insertion or Clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/renderer/text_runs.h>

OMBREX_WIN32_BEGIN

template <class T>
class CNameTable {
public:
    T* Find(std::string_view sName) {
        return const_cast<T*>(static_cast<const CNameTable*>(this)->Find(sName));
    }
    const T* Find(std::string_view sName) const {
        if (arrSlots.empty()) return nullptr;
        const std::uint32_t nHash = Hash(sName);
        for (size_t i = nHash & nMask;; i = (i + 1) & nMask) {
            const Slot& slot = arrSlots[i];
            if (!slot.bUsed) return nullptr;
            if (slot.nHash == nHash && Same(slot.sName, sName)) return &slot.value;
        }
    }
    // The value of sName, made (default) when the table has none.
    T& operator[](std::string_view sName) {
        if (T* p = Find(sName)) return *p;
        if ((nUsed + 1) * 4 > arrSlots.size() * 3) Grow();
        Slot& slot = Place(Hash(sName));
        slot.bUsed = true;
        slot.sName.assign(sName);
        ++nUsed;
        return slot.value;
    }
    void Clear() {
        arrSlots.clear();
        nMask = 0;
        nUsed = 0;
    }
    size_t size() const { return nUsed; }
    // Calls f(name, value) for every entry, in no particular order.
    template <class F>
    void ForEach(F f) const {
        for (const Slot& slot : arrSlots) {
            if (slot.bUsed) f(slot.sName, slot.value);
        }
    }

private:
    struct Slot {
        bool bUsed = false;
        std::uint32_t nHash = 0;
        std::string sName;
        T value{};
    };

    static bool Same(const std::string& a, std::string_view b) {
        return a.size() == b.size() && ombrex::markup::HasAt(a, 0, b);
    }
    static std::uint32_t Hash(std::string_view s) {
        std::uint32_t h = 2166136261u;
        for (unsigned char c : s) h = (h ^ c) * 16777619u;
        return h;
    }
    // The free slot where a name of this hash goes (the table has room).
    Slot& Place(std::uint32_t nHash) {
        size_t i = nHash & nMask;
        while (arrSlots[i].bUsed) i = (i + 1) & nMask;
        arrSlots[i].nHash = nHash;
        return arrSlots[i];
    }
    void Grow() {
        std::vector<Slot> arrOld;
        arrOld.swap(arrSlots);
        arrSlots.resize(arrOld.empty() ? 16 : arrOld.size() * 2);
        nMask = arrSlots.size() - 1;
        for (Slot& old : arrOld) {
            if (!old.bUsed) continue;
            Slot& slot = Place(old.nHash);
            slot.bUsed = true;
            slot.sName = std::move(old.sName);
            slot.value = std::move(old.value);
        }
    }

    std::vector<Slot> arrSlots;
    size_t nMask = 0;
    size_t nUsed = 0;
};

OMBREX_WIN32_END
