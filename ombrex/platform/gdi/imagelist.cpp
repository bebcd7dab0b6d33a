// SPDX-License-Identifier: MIT
// Image lists: strips cut into equal images, each with a mask, handed out as icons or drawn.
#include <memory>

#include <ombrex/platform/gdi/icon.h>
#include <ombrex/platform/gdi/objects.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {
namespace {

// Cuts a bitmap into images of the list's size, left to right; the mask comes from maskSrc
// (a bitmap of the same layout) or from the colour key. Returns the index of the first image.
int AddImages(ImageListObject& list, const Surface& src, const Surface* maskSrc, bool useKey,
              COLORREF key) {
    if (!src.Valid() || src.width < list.cx) return -1;
    Surface argb;
    if (!ToArgb32(src, argb)) return -1;
    Surface maskAll;
    if (maskSrc && !ToMask(*maskSrc, maskAll)) maskSrc = nullptr;
    const bool keepAlpha = (list.flags & 0xFE) == ILC_COLOR32;
    const bool masked = list.flags & ILC_MASK;
    if (useKey && key == CLR_DEFAULT) key = ArgbToColor(argb.GetRaw(0, 0) & 0xFFFFFF);
    int count = argb.width / list.cx;
    if (static_cast<long long>(list.images.size()) + count > kMaxImageListImages) return -1;
    int first = static_cast<int>(list.images.size());
    for (int i = 0; i < count; ++i) {
        ImageListObject::Image img;
        if (!img.colour.Allocate(list.cx, list.cy, 32, false) ||
            !AllocateMask(img.mask, list.cx, list.cy))
            return -1;
        int ox = i * list.cx;
        for (int y = 0; y < list.cy && y < argb.height; ++y) {
            for (int x = 0; x < list.cx; ++x) {
                std::uint32_t v = argb.GetRaw(ox + x, y);
                if (!keepAlpha) v &= 0x00FFFFFF;
                bool transparent = false;
                if (masked && maskSrc)
                    transparent = maskAll.Contains(ox + x, y) && maskAll.GetRaw(ox + x, y);
                else if (masked && useKey && key != CLR_NONE)
                    transparent = (v & 0x00FFFFFF) == ColorToArgb(key & 0xFFFFFF);
                if (transparent) {
                    // The masked pixels are blackened so that AND-then-XOR drawing leaves the
                    // background untouched.
                    img.mask.SetRaw(x, y, 1);
                    v = 0;
                }
                img.colour.SetRaw(x, y, v);
            }
        }
        list.images.push_back(std::move(img));
    }
    return count > 0 ? first : -1;
}

}  // namespace
}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

void InitCommonControls() {}

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int /*grow*/) {
    if (cx <= 0 || cy <= 0 || cx > kMaxSurfaceSide || cy > kMaxSurfaceSide) return nullptr;
    if (static_cast<long long>(cx) * cy * 4 > kMaxSurfaceBytes) return nullptr;
    auto obj = std::make_unique<ImageListObject>();
    obj->cx = cx;
    obj->cy = cy;
    obj->flags = flags;
    if (initial > 0) obj->images.reserve(static_cast<std::size_t>(std::min(initial, 256)));
    return Make<HIMAGELIST>(std::move(obj));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    if (!Lookup<ImageListObject>(list)) return FALSE;
    return Remove(HandleToNumber(list)) ? TRUE : FALSE;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP bmp, COLORREF mask) {
    ImageListObject* il = Lookup<ImageListObject>(list);
    BitmapObject* b = Lookup<BitmapObject>(bmp);
    if (!il || !b) return -1;
    return AddImages(*il, b->surface, nullptr, true, mask);
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    ImageListObject* il = Lookup<ImageListObject>(list);
    BitmapObject* b = Lookup<BitmapObject>(image);
    if (!il || !b) return -1;
    BitmapObject* m = mask ? Lookup<BitmapObject>(mask) : nullptr;
    if (mask && !m) return -1;
    return AddImages(*il, b->surface, m ? &m->surface : nullptr, false, CLR_NONE);
}

int ImageList_GetImageCount(HIMAGELIST list) {
    ImageListObject* il = Lookup<ImageListObject>(list);
    return il ? static_cast<int>(il->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    ImageListObject* il = Lookup<ImageListObject>(list);
    if (!il || !cx || !cy) return FALSE;
    *cx = il->cx;
    *cy = il->cy;
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT /*flags*/) {
    ImageListObject* il = Lookup<ImageListObject>(list);
    if (!il || index < 0 || index >= static_cast<int>(il->images.size())) return nullptr;
    const auto& img = il->images[static_cast<std::size_t>(index)];
    return CreateIconFromSurfaces(img.colour, img.mask, true, POINT{0, 0});
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
    ImageListObject* il = Lookup<ImageListObject>(list);
    if (!il || index < 0 || index >= static_cast<int>(il->images.size())) return FALSE;
    const auto& img = il->images[static_cast<std::size_t>(index)];
    UINT flags = (style & ILD_MASK) ? DI_MASK : DI_NORMAL;
    bool blend = (flags & DI_IMAGE) && HasAlpha(img.colour);
    return DrawIconSurfaces(hdc, x, y, il->cx, il->cy, img.colour, img.mask, blend, flags) ? TRUE
                                                                                           : FALSE;
}

}  // namespace ombrex::win32
