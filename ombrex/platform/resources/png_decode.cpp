// SPDX-License-Identifier: MIT
// PNG files and PNG-compressed icon images, through libpng's simplified reader.
#include <png.h>

#include <cstring>

#include <ombrex/platform/resources/internal/codecs.h>
#include <ombrex/win32.h>

namespace ombrex::res {

bool IsPng(Bytes data) {
    static const std::uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data.size >= 8 && std::memcmp(data.data, kSig, 8) == 0;
}

bool DecodePng(Bytes data, gdi::Surface& out) {
    if (!IsPng(data)) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data.data, data.size)) return false;
    // The dimensions are checked before anything is allocated for the pixels.
    if (img.width == 0 || img.height == 0 || img.width > kMaxSurfaceSide ||
        img.height > kMaxSurfaceSide ||
        static_cast<long long>(img.width) * img.height * 4 > kMaxSurfaceBytes) {
        png_image_free(&img);
        return false;
    }
    // Images without an alpha channel read as opaque bitmaps do (alpha 0), so that mask colours
    // and masked drawing work on them as on BMPs.
    const bool hasAlpha = img.format & PNG_FORMAT_FLAG_ALPHA;
    img.format = PNG_FORMAT_BGRA;  // bytes B, G, R, A: the layout of a 32-bit surface
    gdi::Surface s;
    if (!s.Allocate(static_cast<int>(img.width), static_cast<int>(img.height), 32, false)) {
        png_image_free(&img);
        return false;
    }
    if (!png_image_finish_read(&img, nullptr, s.bits, s.stride, nullptr)) {
        png_image_free(&img);
        return false;
    }
    png_image_free(&img);
    if (!hasAlpha)
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) s.Row(y)[4 * x + 3] = 0;
    out = std::move(s);
    return true;
}

}  // namespace ombrex::res
