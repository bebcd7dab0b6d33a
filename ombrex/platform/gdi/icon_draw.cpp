// SPDX-License-Identifier: MIT
// Drawing an icon's mask and colour images into a device context.
#include <algorithm>

#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/icon.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {

bool DrawIconSurfaces(HDC hdc, int x, int y, int cx, int cy, const Surface& colour,
                      const Surface& mask, bool blend, UINT flags) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !colour.Valid() || !mask.Valid() || cx <= 0 || cy <= 0) return false;
    if (colour.bpp != 32 || mask.bpp != 1) return false;
    Surface* target = dc->Target();
    if (!target || !target->Valid()) return false;
    cx = std::min(cx, kMaxSurfaceSide);
    cy = std::min(cy, kMaxSurfaceSide);
    POINT origin = dc->ToSurface(x, y);
    const long long left = origin.x, top = origin.y;
    const bool useMask = (flags & DI_MASK) && !blend;
    const bool useImage = flags & DI_IMAGE;
    for (const RECT& c : dc->ClipRects()) {
        long long x0 = std::max<long long>(c.left, left);
        long long x1 = std::min<long long>(c.right, left + cx);
        long long y0 = std::max<long long>(c.top, top);
        long long y1 = std::min<long long>(c.bottom, top + cy);
        for (long long py = y0; py < y1; ++py) {
            int sy = static_cast<int>((py - top) * colour.height / cy);
            const std::uint8_t* crow = colour.Row(sy);
            for (long long px = x0; px < x1; ++px) {
                int sx = static_cast<int>((px - left) * colour.width / cx);
                int tx = static_cast<int>(px), ty = static_cast<int>(py);
                std::uint32_t src = static_cast<std::uint32_t>(crow[4 * sx]) |
                                    (crow[4 * sx + 1] << 8) | (crow[4 * sx + 2] << 16);
                std::uint32_t dst = ColorToArgb(target->GetPixel(tx, ty));
                std::uint32_t out;
                if (blend) {
                    unsigned a = crow[4 * sx + 3];
                    out = 0;
                    for (int sh = 0; sh <= 16; sh += 8) {
                        unsigned s = (src >> sh) & 0xFF, d = (dst >> sh) & 0xFF;
                        unsigned v = (s * a + d * (255 - a) + 127) / 255;
                        out |= v << sh;
                    }
                } else {
                    out = dst;
                    if (useMask && !mask.GetRaw(sx, sy)) out = 0;
                    if (useImage) out = useMask ? (out ^ src) : src;
                }
                if (out == dst && target->bpp != 32) continue;
                if (target->bpp == 32)
                    target->SetRaw(tx, ty, out & 0x00FFFFFF);
                else
                    target->SetPixel(tx, ty, ArgbToColor(out));
            }
        }
    }
    return true;
}

}  // namespace ombrex::gdi
