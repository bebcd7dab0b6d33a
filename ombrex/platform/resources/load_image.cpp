// SPDX-License-Identifier: MIT
// LoadImage and its short forms: bitmaps and icons from the program, libraries and files.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <ombrex/platform/gdi/icon.h>
#include <ombrex/platform/gdi/objects.h>
#include <ombrex/platform/resources/internal/codecs.h>
#include <ombrex/platform/resources/internal/store.h>
#include <ombrex/win32.h>

namespace ombrex::res {
namespace {

constexpr std::uint16_t kRtBitmap = 2, kRtIcon = 3, kRtGroupIcon = 14, kRtCursor = 1,
                        kRtGroupCursor = 12;

HBITMAP MakeBitmap(gdi::Surface s, bool dib) {
    auto obj = std::make_unique<gdi::BitmapObject>();
    obj->surface = std::move(s);
    obj->isDib = dib;
    return base::Make<HBITMAP>(std::move(obj));
}

// A bitmap from BMP file bytes, packed DIB bytes (resources) or PNG bytes.
HBITMAP BitmapFromBytes(Bytes data, bool isFile, int cx, int cy, UINT flags) {
    gdi::Surface s;
    bool ok = IsPng(data) ? DecodePng(data, s)
              : isFile    ? DecodeBmpFile(data, s)
                          : DecodeDib(data, -1, s);
    if (!ok) return nullptr;
    if (cx > 0 || cy > 0) {
        gdi::Surface scaled;
        if (!gdi::ScaleNearest(s, cx > 0 ? cx : s.width, cy > 0 ? cy : s.height, scaled))
            return nullptr;
        scaled.bottomUp = false;
        s = std::move(scaled);
    }
    if (flags & LR_MONOCHROME) {
        gdi::Surface mono;
        if (!gdi::ToMask(s, mono)) return nullptr;
        return MakeBitmap(std::move(mono), (flags & LR_CREATEDIBSECTION) != 0);
    }
    if (flags & LR_CREATEDIBSECTION) return MakeBitmap(std::move(s), true);
    // Compatible bitmaps are 32-bit.
    gdi::Surface argb;
    if (!gdi::ToArgb32(s, argb)) return nullptr;
    return MakeBitmap(std::move(argb), false);
}

HICON IconFromCandidates(const std::vector<IconCandidate>& entries,
                         const std::vector<POINT>& hotspots, bool cursor, int cx, int cy,
                         UINT flags, bool fit) {
    if (cx == 0 && (flags & LR_DEFAULTSIZE))
        cx = GetSystemMetrics(cursor ? SM_CXCURSOR : SM_CXICON);
    if (cy == 0 && (flags & LR_DEFAULTSIZE))
        cy = GetSystemMetrics(cursor ? SM_CYCURSOR : SM_CYICON);
    if (cx < 0 || cy < 0) return nullptr;
    auto pick = ChooseIconEntry(entries, cx, cy);
    if (!pick) return nullptr;
    const IconCandidate& c = entries[*pick];
    gdi::Surface colour, mask;
    if (!DecodeIconImage(c.image, colour, mask)) return nullptr;
    // With no size asked for, the chosen image keeps its own size.
    int w = cx > 0 ? cx : colour.width, h = cy > 0 ? cy : colour.height;
    int natW = colour.width, natH = colour.height;
    if (!fit) {
        w = natW;
        h = natH;
    } else if (!gdi::FitIcon(colour, mask, w, h)) {
        return nullptr;
    }
    POINT hot{0, 0};
    if (cursor && *pick < hotspots.size()) {
        hot.x = static_cast<LONG>(static_cast<long long>(hotspots[*pick].x) * w / natW);
        hot.y = static_cast<LONG>(static_cast<long long>(hotspots[*pick].y) * h / natH);
    }
    return gdi::CreateIconFromSurfaces(std::move(colour), std::move(mask), !cursor, hot);
}

HICON IconFromFile(Bytes data, bool cursor, int cx, int cy, UINT flags, bool fit) {
    std::vector<IconCandidate> entries;
    std::vector<POINT> hotspots;
    if (IsPng(data)) {
        IconCandidate c;
        c.image = data;
        if (!ProbeIconImage(data, c)) return nullptr;
        entries.push_back(c);
    } else if (!ParseIcoFile(data, entries, &hotspots)) {
        return nullptr;
    }
    return IconFromCandidates(entries, hotspots, cursor, cx, cy, flags, fit);
}

HICON IconFromModule(HINSTANCE module, std::uint16_t id, bool cursor, int cx, int cy, UINT flags,
                     bool fit) {
    // One bundle for the group and its images, held while they are read: the candidates are
    // views into its bytes.
    const std::shared_ptr<const ResourceBundle> bundle = BundleOf(module);
    const auto* group = bundle ? bundle->Find(cursor ? kRtGroupCursor : kRtGroupIcon, id) : nullptr;
    if (!group) return nullptr;
    auto dir = DecodeIconGroup(group->data(), group->size());
    if (!dir) return nullptr;
    std::vector<IconCandidate> entries;
    for (const IconGroupEntry& e : *dir) {
        const auto* image = bundle->Find(cursor ? kRtCursor : kRtIcon, e.iconId);
        if (!image) continue;
        IconCandidate c;
        c.image = View(*image);
        if (ProbeIconImage(c.image, c)) entries.push_back(c);
    }
    return IconFromCandidates(entries, {}, cursor, cx, cy, flags, fit);
}

}  // namespace
}  // namespace ombrex::res

namespace ombrex::win32 {

using namespace ombrex::res;

namespace {

// LoadImage; with fit false an icon or cursor keeps the chosen image's own size.
HANDLE LoadImageFitted(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags,
                       bool fit) {
    if (!name || cx < 0 || cy < 0 || cx > kMaxSurfaceSide || cy > kMaxSurfaceSide) return nullptr;
    if (type != IMAGE_BITMAP && type != IMAGE_ICON && type != IMAGE_CURSOR) return nullptr;
    const bool cursor = type == IMAGE_CURSOR;
    if (flags & LR_LOADFROMFILE) {
        if (IS_INTRESOURCE(name)) return nullptr;
        std::vector<std::uint8_t> bytes;
        if (!ReadFileBytes(name, kMaxInputFileBytes, bytes)) return nullptr;
        if (type == IMAGE_BITMAP) return BitmapFromBytes(View(bytes), true, cx, cy, flags);
        return IconFromFile(View(bytes), cursor, cx, cy, flags, fit);
    }
    std::uint16_t id = ResourceNumber(name);
    if (id == 0) return nullptr;
    if (module && !ombrex::base::Lookup<ModuleObject>(module)) return nullptr;
    if (type == IMAGE_BITMAP) {
        std::shared_ptr<const ombrex::ResourceBundle> keep;
        const auto* bytes = FindEntry(module, kRtBitmap, id, &keep);
        return bytes ? BitmapFromBytes(View(*bytes), false, cx, cy, flags) : nullptr;
    }
    return IconFromModule(module, id, cursor, cx, cy, flags, fit);
}

}  // namespace

HANDLE LoadImage(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    return LoadImageFitted(module, name, type, cx, cy, flags, true);
}

}  // namespace ombrex::win32

HICON ombrex::LoadIconEntry(HINSTANCE module, LPCSTR name, int cx, int cy, UINT flags) {
    return static_cast<HICON>(LoadImageFitted(module, name, IMAGE_ICON, cx, cy, flags, false));
}

namespace ombrex::win32 {

// Icons from LoadIcon are shared, as callers expect: the same icon for the same resource,
// made once and never destroyed by DestroyIcon. The key holds the resource's bytes, so a
// replaced bundle gives a fresh icon.
HICON LoadIcon(HINSTANCE module, LPCSTR name) {
    if (!name) return nullptr;
    if (!IS_INTRESOURCE(name))
        return static_cast<HICON>(LoadImage(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    const void* bytes = ombrex::FindResourceBytes(module, RT_GROUP_ICON, id);
    if (!bytes) return nullptr;
    static std::map<std::pair<std::uint32_t, const void*>, HICON> shared;
    static std::mutex mutex;  // the shared icons serve every thread
    std::lock_guard lock(mutex);
    HICON& slot = shared[{HandleToNumber(module), bytes}];
    if (slot && ombrex::base::Lookup<ombrex::gdi::IconObject>(slot)) return slot;
    slot = static_cast<HICON>(LoadImage(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    if (auto* o = ombrex::base::Lookup<ombrex::gdi::IconObject>(slot)) o->stock = true;
    return slot;
}

HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name) {
    return static_cast<HBITMAP>(LoadImage(module, name, IMAGE_BITMAP, 0, 0, 0));
}

}  // namespace ombrex::win32
