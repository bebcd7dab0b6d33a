// SPDX-License-Identifier: MIT
// Resource bundles: one file of typed, numbered entries (see docs/resource-bundle.md), and the
// encodings of the entries that are not plain file bytes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/platform/resources/resources.h>

namespace ombrex {
OMBREX_VISIBLE_BEGIN

// A bundle larger than this, or with more entries, is refused.
constexpr std::size_t kMaxBundleBytes = (std::size_t{1} << 28) + (std::size_t{1} << 20);
constexpr std::uint32_t kMaxBundleEntries = 1u << 16;
// The entries of a bundle together hold at most this many times the bundle's own size (entries
// written by rescomp never share bytes, so their total is below the size).
constexpr std::uint64_t kMaxBundleSharing = 2;
// A dialog template holds at most this many controls.
constexpr std::uint32_t kMaxDialogItems = 4096;

struct BundleEntry {
    std::uint16_t type = 0;  // RT_* number
    std::uint16_t id = 0;
    std::vector<std::uint8_t> bytes;
};

class ResourceBundle {
public:
    // Checks the header, the table of contents and every entry's extent; nullopt when any is
    // wrong, or when overlapping entries add up to more than kMaxBundleSharing times the
    // size. The entries are copied out of data.
    static std::optional<ResourceBundle> Parse(const std::uint8_t* data, std::size_t size);
    // Entries in order of type, then id; two entries with the same type and id are refused.
    static std::optional<std::vector<std::uint8_t>> Write(std::vector<BundleEntry> entries);

    // The bytes of the entry of that type and id, owned by the bundle; nullptr when there is none.
    const std::vector<std::uint8_t>* Find(std::uint16_t type, std::uint16_t id) const;
    // Every entry, in order of type, then id.
    const std::vector<BundleEntry>& Entries() const { return entries_; }

private:
    std::vector<BundleEntry> entries_;
    std::map<std::uint32_t, std::size_t> index_;
};

// The magic bytes every bundle starts with.
inline constexpr char kBundleMagic[8] = {'O', 'M', 'B', 'X', 'R', 'E', 'S', 0};
inline constexpr std::uint16_t kBundleVersion = 1;

// Dialog templates as stored in RT_DIALOG entries.
std::vector<std::uint8_t> EncodeDialogTemplate(const DialogTemplate& dlg);
// The template stored in data; nullopt when the bytes are short, unknown or inconsistent.
std::optional<DialogTemplate> DecodeDialogTemplate(const std::uint8_t* data, std::size_t size);

// Icon groups as stored in RT_GROUP_ICON entries: each image is an RT_ICON entry.
struct IconGroupEntry {
    int width = 0;
    int height = 0;
    int bpp = 0;
    std::uint32_t bytes = 0;
    std::uint16_t iconId = 0;
};
// The bytes of an RT_GROUP_ICON entry for these images.
std::vector<std::uint8_t> EncodeIconGroup(const std::vector<IconGroupEntry>& entries);
// The images listed in an RT_GROUP_ICON entry; nullopt for a short or malformed one.
std::optional<std::vector<IconGroupEntry>> DecodeIconGroup(const std::uint8_t* data,
                                                           std::size_t size);

OMBREX_VISIBLE_END
}  // namespace ombrex
