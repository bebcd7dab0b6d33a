// SPDX-License-Identifier: MIT
#include <ombrex/painter/pixel_buffer.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/win32.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace ombrex::win32 {

namespace {

WORD PaletteEntriesFor(WORD nBitsPerPixel) {
    switch (nBitsPerPixel) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        default:
            return 0;
    }
}

}  // namespace

CPixelBuffer::~CPixelBuffer() {
    FreeBuffer();
}

BYTE* CPixelBuffer::CreateBuffer(UINT nWidth, UINT nHeight, UINT nBitsPerPixel) {
    FreeBuffer();
    const WORD nBits = static_cast<WORD>(nBitsPerPixel & 0xFFFF);
    if (nWidth > static_cast<UINT>(kMaxSurfaceSide) || nHeight > static_cast<UINT>(kMaxSurfaceSide))
        return nullptr;
    // 64-bit throughout: a 16-bit depth times the widest side would overflow 32 bits.
    const std::int64_t nStride64 = ((std::int64_t{nWidth} * nBits + 31) / 32) * 4;
    const std::int64_t nImage64 = nStride64 * nHeight;
    if (nImage64 > kMaxSurfaceBytes) return nullptr;

    const WORD nEntries = PaletteEntriesFor(nBits);
    const std::size_t nTotal =
        sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * nEntries + static_cast<std::size_t>(nImage64);
    // Zeroed so that a buffer blitted before it is filled shows black, not old heap contents.
    std::unique_ptr<BYTE[]> pNew;
    try {
        pNew = std::make_unique<BYTE[]>(nTotal);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }

    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = static_cast<LONG>(nWidth);
    h.biHeight = static_cast<LONG>(nHeight);
    h.biPlanes = 1;
    h.biBitCount = nBits;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(nImage64);
    std::memcpy(pNew.get(), &h, sizeof h);

    pBlock = std::move(pNew);
    bmih = h;
    nStride = static_cast<int>(nStride64);
    nPaletteEntries = nEntries;
    return pBlock.get();
}

void CPixelBuffer::FreeBuffer() {
    if (hMemDC) DeleteDC(hMemDC);
    if (hDibSection) DeleteObject(hDibSection);
    hMemDC = nullptr;
    hDibSection = nullptr;
    pDibBits = nullptr;
    pBlock.reset();
    bmih = BITMAPINFOHEADER{};
    nStride = 0;
    nPaletteEntries = 0;
}

RGBQUAD* CPixelBuffer::Palette() const {
    if (!pBlock) return nullptr;
    return reinterpret_cast<RGBQUAD*>(pBlock.get() + bmih.biSize);
}

const RGBQUAD* CPixelBuffer::GetPalette() const {
    return nPaletteEntries ? Palette() : nullptr;
}

BYTE* CPixelBuffer::GetBits() const {
    if (!pBlock) return nullptr;
    DWORD nHeaderSize;
    std::memcpy(&nHeaderSize, pBlock.get(), sizeof nHeaderSize);
    return pBlock.get() + nHeaderSize + sizeof(RGBQUAD) * nPaletteEntries;
}

std::size_t CPixelBuffer::GetImageSize() const {
    if (!pBlock) return 0;
    return bmih.biSize + sizeof(RGBQUAD) * nPaletteEntries + bmih.biSizeImage;
}

void CPixelBuffer::SetPaletteEntry(BYTE nIndex, BYTE nRed, BYTE nGreen, BYTE nBlue) {
    if (!pBlock || nIndex >= nPaletteEntries) return;
    Palette()[nIndex] = RGBQUAD{nBlue, nGreen, nRed, 0};
}

void CPixelBuffer::BlendPalette(COLORREF cr, UINT nPercent) {
    if (!pBlock || nPaletteEntries == 0) return;
    if (nPercent > 100) nPercent = 100;
    const UINT nKeep = 100 - nPercent;
    const UINT nRed = GetRValue(cr), nGreen = GetGValue(cr), nBlue = GetBValue(cr);
    RGBQUAD* pPal = Palette();
    for (WORD i = 0; i < nPaletteEntries; ++i) {
        RGBQUAD& q = pPal[i];
        q.rgbBlue = static_cast<BYTE>((q.rgbBlue * nKeep + nBlue * nPercent) / 100);
        q.rgbGreen = static_cast<BYTE>((q.rgbGreen * nKeep + nGreen * nPercent) / 100);
        q.rgbRed = static_cast<BYTE>((q.rgbRed * nKeep + nRed * nPercent) / 100);
    }
}

void CPixelBuffer::FillIndex(BYTE nValue) {
    if (!pBlock) return;
    std::memset(GetBits(), nValue, bmih.biSizeImage);
}

bool CPixelBuffer::Locate(int x, int y, std::size_t* pOffset, int* pShift) const {
    if (!pBlock || nPaletteEntries == 0) return false;
    if (x < 0 || y < 0 || x >= bmih.biWidth || y >= bmih.biHeight) return false;
    const std::size_t nRow = static_cast<std::size_t>(bmih.biHeight - 1 - y) * nStride;
    const int nBits = bmih.biBitCount;
    // Sub-byte depths pack their pixels from the high bits down, as DIBs do.
    const std::size_t nBitPos = static_cast<std::size_t>(x) * nBits;
    *pOffset = nRow + nBitPos / 8;
    *pShift = 8 - nBits - static_cast<int>(nBitPos % 8);
    return true;
}

void CPixelBuffer::SetPixelIndex(int x, int y, BYTE nValue) {
    std::size_t nOffset;
    int nShift;
    if (!Locate(x, y, &nOffset, &nShift)) return;
    BYTE* p = GetBits() + nOffset;
    if (bmih.biBitCount == 8) {
        *p = nValue;
        return;
    }
    const BYTE nMask = static_cast<BYTE>(((1u << bmih.biBitCount) - 1) << nShift);
    *p = static_cast<BYTE>((*p & ~nMask) | ((nValue << nShift) & nMask));
}

BYTE CPixelBuffer::GetPixelIndex(int x, int y) const {
    std::size_t nOffset;
    int nShift;
    if (!Locate(x, y, &nOffset, &nShift)) return 0;
    const BYTE b = GetBits()[nOffset];
    if (bmih.biBitCount == 8) return b;
    return static_cast<BYTE>((b >> nShift) & ((1u << bmih.biBitCount) - 1));
}

void CPixelBuffer::BlitTo(HDC hDC, int x, int y) {
    if (!pBlock) return;
    if (!hDibSection) {
        void* pBits = nullptr;
        HBITMAP h = CreateDIBSection(hDC, reinterpret_cast<const BITMAPINFO*>(pBlock.get()),
                                     DIB_RGB_COLORS, &pBits, nullptr, 0);
        if (!h || !pBits) {
            if (h) DeleteObject(h);
            return;
        }
        hDibSection = h;
        pDibBits = pBits;
    }
    std::memcpy(pDibBits, GetBits(), bmih.biSizeImage);
    if (!hMemDC) {
        hMemDC = CreateCompatibleDC(hDC);
        if (!hMemDC) return;
    }
    ScopedSelect selected(hMemDC, hDibSection);
    if (!selected.Ok()) return;
    // The section took the palette it was made with; palette changes since then must show too.
    if (nPaletteEntries) SetDIBColorTable(hMemDC, 0, nPaletteEntries, Palette());
    BitBlt(hDC, x, y, bmih.biWidth, bmih.biHeight, hMemDC, 0, 0, SRCCOPY);
}

}  // namespace ombrex::win32
