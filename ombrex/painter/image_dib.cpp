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

ArgbImage::ArgbImage(int nWidthIn, int nHeightIn) {
    if (!FitsImageSurface(nWidthIn, nHeightIn)) return;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidthIn;
    bmi.bmiHeader.biHeight = -nHeightIn;  // top-down: row y is at y * width
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    hDC = CreateCompatibleDC(nullptr);
    if (!hDC) return;
    void* pv = nullptr;
    hBitmap = CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    if (!hBitmap || !pv) return;
    hOld = SelectObject(hDC, hBitmap);
    if (!hOld) return;
    nWidth = nWidthIn;
    nHeight = nHeightIn;
    pBits = static_cast<std::uint32_t*>(pv);
}

ArgbImage::~ArgbImage() {
    if (hOld) SelectObject(hDC, hOld);
    if (hBitmap) DeleteObject(hBitmap);
    if (hDC) DeleteDC(hDC);
}

HBITMAP ArgbImage::Detach() {
    if (!Ok()) return nullptr;
    SelectObject(hDC, hOld);
    hOld = nullptr;
    pBits = nullptr;
    HBITMAP h = hBitmap;
    hBitmap = nullptr;
    return h;
}

SelectedBitmap::SelectedBitmap(HBITMAP hBitmap) {
    if (!hBitmap) return;
    hDC = CreateCompatibleDC(nullptr);
    if (hDC) hOld = SelectObject(hDC, hBitmap);
}

SelectedBitmap::~SelectedBitmap() {
    if (hOld) SelectObject(hDC, hOld);
    if (hDC) DeleteDC(hDC);
}

}  // namespace ombrex::painter
