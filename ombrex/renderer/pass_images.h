// SPDX-License-Identifier: MIT
// Images a pass has loaded, kept until the pass ends: image tags and backgrounds naming the
// same source at the same size share one decoded image, and a file is read once however many
// tags name it. Files are known by path, modification time and size, so a file replaced
// between passes is read again.
#pragma once

#include <compare>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include <ombrex/platform/gdi/gdi.h>

namespace ombrex::markup {

class PassImages {
public:
    enum class Kind { Bitmap, Icon };
    enum class From { Resource, File, Library };
    struct Key {
        Kind kind = Kind::Bitmap;
        From from = From::Resource;
        int nId = 0;
        std::string sPath;     // the file or the library
        long long nStamp = 0;  // a file's modification time, in nanoseconds (-1: unknown)
        long long nSize = 0;   // a file's size in bytes
        int cx = 0, cy = 0;
        auto operator<=>(const Key&) const = default;
    };
    // The key of a source; for a file, its modification time and size are read now.
    static Key Of(Kind kind, From from, int nId, const std::string& sPath, int cx = 0, int cy = 0);

    PassImages() = default;
    ~PassImages() { Clear(); }
    PassImages(const PassImages&) = delete;
    PassImages& operator=(const PassImages&) = delete;

    // The image for key, loaded by load() the first time the pass asks for it (a failed load
    // is remembered too). The handle stays owned here: callers never release it.
    HGDIOBJ Get(const Key& key, const std::function<HGDIOBJ()>& load);
    // Releases every image; each pass ends with this.
    void Clear();

private:
    struct Entry {
        HGDIOBJ h = nullptr;
        long long nBytes = 0;
    };
    void Release(const Key& key, const Entry& e);

    std::map<Key, Entry> mapImages;
    std::deque<Key> arrOrder;  // oldest first
    long long nBytes = 0;
};

}  // namespace ombrex::markup
