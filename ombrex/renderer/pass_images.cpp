// SPDX-License-Identifier: MIT
#include <ombrex/renderer/pass_images.h>
#include <ombrex/win32.h>

#include <sys/stat.h>

namespace ombrex::markup {
namespace {

// Images kept by a pass hold at most this many bytes besides the latest one; past it the
// oldest go first, so many distinct large images never pile up.
constexpr long long kMaxPassImageBytes = kMaxSurfaceBytes;

long long BytesOf(PassImages::Kind kind, HGDIOBJ h) {
    if (kind == PassImages::Kind::Bitmap) {
        BITMAP bm{};
        if (GetObject(h, sizeof bm, &bm))
            return static_cast<long long>(bm.bmWidthBytes) * bm.bmHeight;
        return 0;
    }
    // An icon holds a 32-bit colour image and a mask at its image's own size.
    SIZE sz{};
    if (!ombrex::GetIconExtent(static_cast<HICON>(h), &sz)) return 0;
    return static_cast<long long>(sz.cx) * sz.cy * 5;
}

}  // namespace

PassImages::Key PassImages::Of(Kind kind, From from, int nId, const std::string& sPath, int cx,
                               int cy) {
    Key k;
    k.kind = kind;
    k.from = from;
    k.nId = from == From::File ? 0 : nId;
    k.cx = cx;
    k.cy = cy;
    if (from == From::Resource) return k;
    auto it = mapFiles.find(sPath);
    if (it == mapFiles.end()) {
        struct stat st {};
        std::optional<FileId> id;
        if (!sPath.empty() && ::stat(sPath.c_str(), &st) == 0)
            id = FileId{
                static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
        it = mapFiles.emplace(sPath, id).first;
    }
    if (it->second)
        k.file = *it->second;
    else
        k.sPath = sPath;
    return k;
}

HGDIOBJ PassImages::Get(const Key& key, const std::function<HGDIOBJ()>& load) {
    if (auto it = mapImages.find(key); it != mapImages.end()) return it->second.h;
    Entry e;
    e.h = load();
    e.nBytes = e.h ? BytesOf(key.kind, e.h) : 0;
    while (!arrOrder.empty() && nBytes + e.nBytes > kMaxPassImageBytes) {
        auto old = mapImages.find(arrOrder.front());
        arrOrder.pop_front();
        if (old == mapImages.end()) continue;
        Release(old->first, old->second);
        mapImages.erase(old);
    }
    mapImages.emplace(key, e);
    arrOrder.push_back(key);
    nBytes += e.nBytes;
    return e.h;
}

void PassImages::Release(const Key& key, const Entry& e) {
    nBytes -= e.nBytes;
    if (!e.h) return;
    if (key.kind == Kind::Icon)
        DestroyIcon(static_cast<HICON>(e.h));
    else
        DeleteObject(e.h);
}

void PassImages::Clear() {
    for (const auto& [key, e] : mapImages) Release(key, e);
    mapImages.clear();
    mapFiles.clear();
    arrOrder.clear();
    nBytes = 0;
}

}  // namespace ombrex::markup
