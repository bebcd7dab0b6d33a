// SPDX-License-Identifier: MIT
// One line of UTF-8 text in a rectangle, for captions and controls of UTF-8 windows (DrawText
// itself reads code page 1252).
#include <string>
#include <vector>

#include <ombrex/platform/window/internal/window_manager.h>
#include <ombrex/win32.h>

namespace ombrex::win {

void DrawLineUtf8(HDC hdc, const std::string& text, const RECT& rc, UINT format) {
    const int n = static_cast<int>(text.size());
    const int width = rc.right - rc.left;
    SIZE sz{0, 0};
    GetTextExtentPointUtf8(hdc, text.c_str(), n, &sz);
    std::string shown = text;
    if ((format & DT_END_ELLIPSIS) && sz.cx > width) {
        // Whole clusters give way to the ellipsis.
        static const std::string kEllipsis = "\xE2\x80\xA6";
        SIZE dots{0, 0};
        GetTextExtentPointUtf8(hdc, kEllipsis.c_str(), static_cast<int>(kEllipsis.size()), &dots);
        std::vector<int> ends(static_cast<std::size_t>(n)), xs(static_cast<std::size_t>(n));
        const int count = GetTextClustersUtf8(hdc, text.c_str(), n, ends.data(), xs.data(), n);
        int keep = 0;
        for (int i = 0; i < count && xs[static_cast<std::size_t>(i)] + dots.cx <= width; ++i)
            keep = ends[static_cast<std::size_t>(i)];
        shown = text.substr(0, static_cast<std::size_t>(keep)) + kEllipsis;
        GetTextExtentPointUtf8(hdc, shown.c_str(), static_cast<int>(shown.size()), &sz);
    }
    int x = rc.left, y = rc.top;
    if (format & DT_CENTER) x = rc.left + (width - sz.cx) / 2;
    if (format & DT_RIGHT) x = rc.right - sz.cx;
    if (format & DT_VCENTER) y = rc.top + (rc.bottom - rc.top - sz.cy) / 2;
    if (format & DT_BOTTOM) y = rc.bottom - sz.cy;
    const int saved = SaveDC(hdc);
    if (!(format & DT_NOCLIP)) {
        HRGN clip = CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
        ExtSelectClipRgn(hdc, clip, RGN_AND);
        DeleteObject(clip);
    }
    TextOutUtf8(hdc, x, y, shown.c_str(), static_cast<int>(shown.size()));
    RestoreDC(hdc, saved);
}

}  // namespace ombrex::win
