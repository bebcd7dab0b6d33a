// SPDX-License-Identifier: MIT
// Working bitmaps of the image effects.
#include <ombrex/painter/image_dib.h>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

bool FitsImageSurface(long long nWidth, long long nHeight) {
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxSurfaceSide || nHeight > kMaxSurfaceSide)
        return false;
    return nWidth * nHeight * 4 <= kMaxSurfaceBytes;
}

}  // namespace ombrex::win32

namespace ombrex::painter {

ArgbImage::ArgbImage(int nWidthIn, int nHeightIn)
    : image(FitsImageSurface(nWidthIn, nHeightIn) ? nWidthIn : 0,
            FitsImageSurface(nWidthIn, nHeightIn) ? nHeightIn : 0) {
    if (!image.Ok()) return;
    nWidth = nWidthIn;
    nHeight = nHeightIn;
    pBits = image.Bits();
}

HBITMAP ArgbImage::Detach() {
    if (!Ok()) return nullptr;
    pBits = nullptr;
    return image.Release();
}

}  // namespace ombrex::painter
