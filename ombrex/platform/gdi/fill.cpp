// SPDX-License-Identifier: MIT
// Rectangle fills with brushes: FillRect, FrameRect, InvertRect.
#include <ombrex/platform/gdi/dc.h>
#include <ombrex/platform/gdi/objects.h>
#include <ombrex/platform/gdi/internal/raster.h>
#include <ombrex/win32.h>

namespace ombrex::gdi {

// A brush argument: a brush handle, or a system colour index + 1 as the platform allows.
HBRUSH BrushArg(HBRUSH br) {
    std::uint32_t n = HandleToNumber(br);
    if (n >= 1 && n <= COLOR_MENUBAR + 1) return GetSysColorBrush(static_cast<int>(n - 1));
    return br;
}

}  // namespace ombrex::gdi

namespace ombrex::win32 {

using namespace ombrex::gdi;

int FillRect(HDC hdc, const RECT* rc, HBRUSH br) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !rc) return 0;
    BrushFill f = ResolveBrush(*dc, BrushArg(br));
    if (!f.valid) return Lookup<BrushObject>(BrushArg(br)) ? 1 : 0;
    if (rc->right <= rc->left || rc->bottom <= rc->top) return 1;
    PatRect(*dc, LogicalToSurface(*dc, *rc), f, PATCOPY);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rc, HBRUSH br) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !rc) return 0;
    BrushFill f = ResolveBrush(*dc, BrushArg(br));
    if (!f.valid) return Lookup<BrushObject>(BrushArg(br)) ? 1 : 0;
    if (rc->right <= rc->left || rc->bottom <= rc->top) return 1;
    RECT s = LogicalToSurface(*dc, *rc);
    // Four sides, one pixel wide, without painting a corner twice (it matters for XOR brushes).
    PatRect(*dc, RECT{s.left, s.top, s.right, s.top + 1}, f, PATCOPY);
    if (s.bottom - s.top > 1)
        PatRect(*dc, RECT{s.left, s.bottom - 1, s.right, s.bottom}, f, PATCOPY);
    if (s.bottom - s.top > 2) {
        PatRect(*dc, RECT{s.left, s.top + 1, s.left + 1, s.bottom - 1}, f, PATCOPY);
        if (s.right - s.left > 1)
            PatRect(*dc, RECT{s.right - 1, s.top + 1, s.right, s.bottom - 1}, f, PATCOPY);
    }
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rc) {
    DcObject* dc = Lookup<DcObject>(hdc);
    if (!dc || !rc) return FALSE;
    BrushFill none;
    PatRect(*dc, LogicalToSurface(*dc, *rc), none, DSTINVERT);
    return TRUE;
}

}  // namespace ombrex::win32
