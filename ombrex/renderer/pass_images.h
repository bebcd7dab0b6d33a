// SPDX-License-Identifier: MIT
// Images a pass pair has loaded, kept from the measuring pass through the drawing passes after
// it: image tags and backgrounds naming the same source at the same size share one decoded
// image, and a file is read once however many tags name it and however its path is spelt.
// Files are known by identity (device, inode, size, modification time), looked up once per
// spelling in the pair, so the drawing pass draws what the measuring pass measured even when
// the file changes in between.
#pragma once

#include <compare>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <ombrex/platform/gdi/gdi.h>

namespace ombrex::markup {

class PassImages {
public:
    enum class Kind { Bitmap, Icon };
    enum class From { Resource, File, Library };
    struct FileId {
        unsigned long long nDevice = 0, nInode = 0;
        long long nSize = 0;
        long long nStamp = 0;  // modification time in nanoseconds
        auto operator<=>(const FileId&) const = default;
    };
    struct Key {
        Kind kind = Kind::Bitmap;
        From from = From::Resource;
        int nId = 0;
        FileId file;        // of a file or a library
        std::string sPath;  // a file or library with no identity (it could not be looked at)
        int cx = 0, cy = 0;
        auto operator<=>(const Key&) const = default;
    };
    // The key of a source. A file's identity is looked up the first time the pair names it
    // by this spelling; later passes of the pair take that.
    Key Of(Kind kind, From from, int nId, const std::string& sPath, int cx = 0, int cy = 0);

    PassImages() = default;
    ~PassImages() { Clear(); }
    PassImages(const PassImages&) = delete;
    PassImages& operator=(const PassImages&) = delete;

    // The image for key, loaded by load() the first time the pass asks for it (a failed load
    // is remembered too). The handle stays owned here: callers never release it.
    HGDIOBJ Get(const Key& key, const std::function<HGDIOBJ()>& load);
    // Releases every image and forgets the files looked at; a measuring pass starts with this.
    void Clear();

private:
    struct Entry {
        HGDIOBJ h = nullptr;
        long long nBytes = 0;
    };
    void Release(const Key& key, const Entry& e);

    std::map<Key, Entry> mapImages;
    std::map<std::string, std::optional<FileId>> mapFiles;  // by spelling; none: not looked at
    std::deque<Key> arrOrder;                               // oldest first
    long long nBytes = 0;
};

}  // namespace ombrex::markup
