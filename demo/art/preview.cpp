// SPDX-License-Identifier: MIT
#include "demo/art/preview.h"

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>

namespace art {

namespace {

// Loads written icon and bitmap files and draws them on a checkerboard for saving as PNG. Sheet
// owns the drawing context and its bitmap for the length of a call, so the early returns release
// them too. Its destructor puts the old object back before deleting the bitmap, which must not be
// selected at that point.
struct Sheet {
    Sheet(int w, int h) : w(w), h(h) {
        dc = CreateCompatibleDC(nullptr);
        bmp = CreateCompatibleBitmap(dc, w, h);
        old = SelectObject(dc, bmp);
        for (int y = 0; y < h; y += 8)
            for (int x = 0; x < w; x += 8) {
                RECT rc{x, y, x + 8, y + 8};
                HBRUSH b =
                    CreateSolidBrush((x / 8 + y / 8) % 2 ? RGB(216, 216, 216) : RGB(184, 184, 184));
                FillRect(dc, &rc, b);
                DeleteObject(b);
            }
    }
    ~Sheet() {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    int w, h;
    HDC dc;
    HBITMAP bmp;
    HGDIOBJ old;
};

}  // namespace

bool PreviewIcoFile(const std::string& ico, const std::string& png) {
    const int sizes[] = {16, 32, 48};
    const int zoom = 4;
    // Room for two passes at own size, one enlarged pass and the margins: 664 wide, with the last
    // icon ending at 648.
    Sheet s(8 + 2 * (16 + 32 + 48 + 24) + (16 + 32 + 48) * zoom + 32, 48 * zoom + 16);
    int x = 8;
    for (int face = 0; face < 2; ++face) {
        for (int size : sizes) {
            HICON icon = static_cast<HICON>(
                LoadImage(nullptr, ico.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
            if (!icon) return false;
            // The second pass puts a button-face panel behind each icon, 2 pixels larger on every
            // side.
            if (face) {
                RECT rc{x - 2, 6, x + size + 2, 10 + size};
                FillRect(s.dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
            }
            DrawIconEx(s.dc, x, 8, icon, size, size, 0, nullptr, DI_NORMAL);
            DestroyIcon(icon);
            x += size + 8;
        }
    }
    // Enlarged copies of the entries as drawn above (on the checkerboard).
    int src = 8;
    // src retraces the steps of the first pass, 8, 32 and 72, so the copies come from the
    // checkerboard row.
    for (int size : sizes) {
        StretchBlt(s.dc, x, 8, size * zoom, size * zoom, s.dc, src, 8, size, size, SRCCOPY);
        src += size + 8;
        x += size * zoom + 8;
    }
    return ombrex::WriteDcPng(s.dc, png);
}

bool PreviewBmpFile(const std::string& bmp, const std::string& png, int zoom) {
    HBITMAP b = static_cast<HBITMAP>(
        LoadImage(nullptr, bmp.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!b) return false;
    BITMAP info{};
    GetObject(b, sizeof info, &info);
    Sheet s(info.bmWidth * zoom + 16, info.bmHeight * zoom + 16);
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(src, b);
    StretchBlt(s.dc, 8, 8, info.bmWidth * zoom, info.bmHeight * zoom, src, 0, 0, info.bmWidth,
               info.bmHeight, SRCCOPY);
    // Deselects the bitmap before the context and the bitmap are deleted.
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(b);
    return ombrex::WriteDcPng(s.dc, png);
}

}  // namespace art
