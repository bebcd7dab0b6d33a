// SPDX-License-Identifier: MIT
// Reading and writing resource bundles.
#include <ombrex/platform/resources/bundle.h>

#include <algorithm>
#include <cstring>

#include <ombrex/platform/resources/internal/bytes.h>
#include <ombrex/win32.h>

namespace ombrex {
namespace {

constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kTocEntryBytes = 12;

std::uint32_t Key(std::uint16_t type, std::uint16_t id) {
    return (static_cast<std::uint32_t>(type) << 16) | id;
}

}  // namespace

std::optional<ResourceBundle> ResourceBundle::Parse(const std::uint8_t* data, std::size_t size) {
    res::Bytes b{data, size};
    if (!data || size < kHeaderBytes || size > kMaxBundleBytes) return std::nullopt;
    if (std::memcmp(data, kBundleMagic, sizeof kBundleMagic) != 0) return std::nullopt;
    std::uint16_t version = 0;
    std::uint32_t count = 0;
    if (!b.U16(8, version) || !b.U32(12, count)) return std::nullopt;
    if (version != kBundleVersion || count > kMaxBundleEntries) return std::nullopt;
    const std::uint64_t tocEnd = kHeaderBytes + static_cast<std::uint64_t>(count) * kTocEntryBytes;
    if (!b.Has(0, tocEnd)) return std::nullopt;
    // Entries may overlap, but every entry is copied out: their total is held to a small
    // multiple of the file, or a small file could ask for gigabytes.
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t length = 0;
        if (!b.U32(kHeaderBytes + static_cast<std::uint64_t>(i) * kTocEntryBytes + 8, length))
            return std::nullopt;
        total += length;
    }
    if (total > kMaxBundleSharing * static_cast<std::uint64_t>(size)) return std::nullopt;
    ResourceBundle bundle;
    bundle.entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t at = kHeaderBytes + static_cast<std::uint64_t>(i) * kTocEntryBytes;
        BundleEntry e;
        std::uint32_t offset = 0, length = 0;
        if (!b.U16(at, e.type) || !b.U16(at + 2, e.id) || !b.U32(at + 4, offset) ||
            !b.U32(at + 8, length))
            return std::nullopt;
        // Entries lie after the table of contents and inside the file.
        if (offset < tocEnd || !b.Has(offset, length)) return std::nullopt;
        if (!bundle.index_.emplace(Key(e.type, e.id), bundle.entries_.size()).second)
            return std::nullopt;
        e.bytes.assign(data + offset, data + offset + length);
        bundle.entries_.push_back(std::move(e));
    }
    return bundle;
}

std::optional<std::vector<std::uint8_t>> ResourceBundle::Write(std::vector<BundleEntry> entries) {
    if (entries.size() > kMaxBundleEntries) return std::nullopt;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const BundleEntry& a, const BundleEntry& c) {
                         return Key(a.type, a.id) < Key(c.type, c.id);
                     });
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (Key(entries[i].type, entries[i].id) == Key(entries[i - 1].type, entries[i - 1].id))
            return std::nullopt;
    std::vector<std::uint8_t> out(kBundleMagic, kBundleMagic + sizeof kBundleMagic);
    res::Put16(out, kBundleVersion);
    res::Put16(out, 0);
    res::Put32(out, static_cast<std::uint32_t>(entries.size()));
    const std::size_t toc = out.size();
    out.resize(toc + entries.size() * kTocEntryBytes);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        while (out.size() % 4) out.push_back(0);
        std::size_t offset = out.size();
        if (offset + entries[i].bytes.size() > kMaxBundleBytes) return std::nullopt;
        out.insert(out.end(), entries[i].bytes.begin(), entries[i].bytes.end());
        std::size_t at = toc + i * kTocEntryBytes;
        out[at] = static_cast<std::uint8_t>(entries[i].type);
        out[at + 1] = static_cast<std::uint8_t>(entries[i].type >> 8);
        out[at + 2] = static_cast<std::uint8_t>(entries[i].id);
        out[at + 3] = static_cast<std::uint8_t>(entries[i].id >> 8);
        res::Set32(out, at + 4, static_cast<std::uint32_t>(offset));
        res::Set32(out, at + 8, static_cast<std::uint32_t>(entries[i].bytes.size()));
    }
    return out;
}

const std::vector<std::uint8_t>* ResourceBundle::Find(std::uint16_t type, std::uint16_t id) const {
    auto it = index_.find(Key(type, id));
    return it == index_.end() ? nullptr : &entries_[it->second].bytes;
}

std::vector<std::uint8_t> EncodeIconGroup(const std::vector<IconGroupEntry>& entries) {
    std::vector<std::uint8_t> out;
    res::Put16(out, 0);
    res::Put16(out, 1);
    res::Put16(out, static_cast<std::uint32_t>(entries.size()));
    for (const IconGroupEntry& e : entries) {
        out.push_back(static_cast<std::uint8_t>(e.width >= 256 ? 0 : e.width));
        out.push_back(static_cast<std::uint8_t>(e.height >= 256 ? 0 : e.height));
        out.push_back(static_cast<std::uint8_t>(e.bpp < 8 ? (1 << e.bpp) : 0));
        out.push_back(0);
        res::Put16(out, 1);
        res::Put16(out, static_cast<std::uint32_t>(e.bpp));
        res::Put32(out, e.bytes);
        res::Put16(out, e.iconId);
    }
    return out;
}

std::optional<std::vector<IconGroupEntry>> DecodeIconGroup(const std::uint8_t* data,
                                                           std::size_t size) {
    res::Bytes b{data, size};
    std::uint16_t reserved, type, count;
    if (!b.U16(0, reserved) || !b.U16(2, type) || !b.U16(4, count)) return std::nullopt;
    if (reserved != 0 || type != 1 || !b.Has(6, static_cast<std::uint64_t>(count) * 14))
        return std::nullopt;
    std::vector<IconGroupEntry> out;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t at = 6 + 14ull * i;
        IconGroupEntry e;
        std::uint16_t bpp, id;
        std::uint32_t bytes;
        if (!b.U16(at + 6, bpp) || !b.U32(at + 8, bytes) || !b.U16(at + 12, id))
            return std::nullopt;
        e.width = data[at] ? data[at] : 256;
        e.height = data[at + 1] ? data[at + 1] : 256;
        e.bpp = bpp;
        e.bytes = bytes;
        e.iconId = id;
        out.push_back(e);
    }
    return out;
}

}  // namespace ombrex
