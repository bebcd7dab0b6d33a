// SPDX-License-Identifier: MIT
// Scope guards for GDI objects, so that a caller never selects back, deletes or releases by
// hand: an object selected into a DC, a memory DC, an owned object, a 32-bit DIB section (and
// a bitmap or a new DIB section selected into a memory DC of its own).
// Declare the objects before the selections of them: a scope ends its selections first.
#pragma once

#include <cstdint>

#include <ombrex/export.h>
#include <ombrex/platform/gdi/gdi.h>

OMBREX_WIN32_BEGIN

// Selects a pen, brush, font or bitmap into a DC and selects the DC's previous one back at the
// end of the scope (or at Restore). Ok() is false when the selection failed; nothing is
// restored then. Not for regions: selecting one sets the clip and returns no object.
class ScopedSelect {
public:
    ScopedSelect(HDC hDC, HGDIOBJ hObject)
        : hDC(hDC), hOld(hDC && hObject ? SelectObject(hDC, hObject) : nullptr) {}
    ~ScopedSelect() { Restore(); }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

    bool Ok() const { return hOld != nullptr; }
    void Restore() {
        if (hOld) SelectObject(hDC, hOld);
        hOld = nullptr;
    }

private:
    HDC hDC;
    HGDIOBJ hOld;
};

// An object the scope owns and deletes (a pen, brush, font, bitmap or region). Release hands
// it to the caller; Reset deletes the one held and takes another.
template <class H>
class ScopedObject {
public:
    explicit ScopedObject(H h = nullptr) : h(h) {}
    ~ScopedObject() { Reset(); }
    ScopedObject(const ScopedObject&) = delete;
    ScopedObject& operator=(const ScopedObject&) = delete;

    H Get() const { return h; }
    explicit operator bool() const { return h != nullptr; }
    H Release() {
        H hOut = h;
        h = nullptr;
        return hOut;
    }
    void Reset(H hNew = nullptr) {
        if (h && h != hNew) DeleteObject(h);
        h = hNew;
    }

private:
    H h;
};

// A memory DC compatible with hReference (the screen when null), deleted at the end of the
// scope.
class ScopedMemoryDc {
public:
    explicit ScopedMemoryDc(HDC hReference = nullptr) : hDC(CreateCompatibleDC(hReference)) {}
    ~ScopedMemoryDc() {
        if (hDC) DeleteDC(hDC);
    }
    ScopedMemoryDc(const ScopedMemoryDc&) = delete;
    ScopedMemoryDc& operator=(const ScopedMemoryDc&) = delete;

    HDC Get() const { return hDC; }
    explicit operator bool() const { return hDC != nullptr; }

private:
    HDC hDC;
};

// A bitmap selected into a memory DC of its own for the scope; the bitmap stays the caller's.
// Ok() is false when the bitmap is not live or is selected into another DC.
class ScopedBitmapDc {
public:
    explicit ScopedBitmapDc(HBITMAP hBitmap, HDC hReference = nullptr)
        : dc(hReference), selected(dc.Get(), hBitmap) {}

    bool Ok() const { return selected.Ok(); }
    HDC Dc() const { return dc.Get(); }

private:
    ScopedMemoryDc dc;
    ScopedSelect selected;
};

// A 32-bit top-down DIB section: pixels 0xAARRGGBB (bytes B, G, R, A), row y at
// Bits() + y * width. Null (and *ppBits null) when the size is not positive or creation fails.
inline HBITMAP CreateDibSection32(HDC hDC, int nWidth, int nHeight, std::uint32_t** ppBits) {
    *ppBits = nullptr;
    if (nWidth <= 0 || nHeight <= 0) return nullptr;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = -nHeight;  // top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pv = nullptr;
    HBITMAP hBitmap = CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    if (hBitmap && !pv) {
        DeleteObject(hBitmap);
        return nullptr;
    }
    *ppBits = static_cast<std::uint32_t*>(pv);
    return hBitmap;
}

// A 32-bit top-down DIB section the scope owns (CreateDibSection32).
class ScopedDibSection {
public:
    ScopedDibSection(int nWidth, int nHeight, HDC hDC = nullptr)
        : bitmap(CreateDibSection32(hDC, nWidth, nHeight, &pBits)),
          nWidth(bitmap ? nWidth : 0),
          nHeight(bitmap ? nHeight : 0) {}

    bool Ok() const { return static_cast<bool>(bitmap); }
    HBITMAP Get() const { return bitmap.Get(); }
    std::uint32_t* Bits() const { return pBits; }
    std::uint32_t* Row(int y) const { return pBits + static_cast<std::size_t>(y) * nWidth; }
    int Width() const { return nWidth; }
    int Height() const { return nHeight; }
    // Hands the section to the caller, who deletes it; the pixels stay where they are.
    HBITMAP Release() { return bitmap.Release(); }

private:
    std::uint32_t* pBits = nullptr;
    ScopedObject<HBITMAP> bitmap;
    int nWidth;
    int nHeight;
};

// A 32-bit top-down DIB section selected into a memory DC of its own, all three undone at the
// end of the scope. Ok() is false when any step failed.
class ScopedDibDc {
public:
    ScopedDibDc(int nWidth, int nHeight, HDC hReference = nullptr)
        : dc(hReference), dib(nWidth, nHeight, dc.Get()), selected(dc.Get(), dib.Get()) {}

    bool Ok() const { return selected.Ok(); }
    HDC Dc() const { return dc.Get(); }
    HBITMAP Bitmap() const { return dib.Get(); }
    std::uint32_t* Bits() const { return dib.Bits(); }
    std::uint32_t* Row(int y) const { return dib.Row(y); }
    int Width() const { return dib.Width(); }
    int Height() const { return dib.Height(); }
    // Hands the section to the caller, deselected; the DC stays until the end of the scope.
    HBITMAP Release() {
        selected.Restore();
        return dib.Release();
    }

private:
    ScopedMemoryDc dc;
    ScopedDibSection dib;
    ScopedSelect selected;
};

OMBREX_WIN32_END
