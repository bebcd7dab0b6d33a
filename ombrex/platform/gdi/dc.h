// SPDX-License-Identifier: MIT
// Device contexts. A DC draws into a surface: the bitmap selected into a memory DC, or a surface
// lent by the window layer (a window's backing store) with an origin and a base clip.
#pragma once

#include <optional>
#include <vector>

#include <ombrex/platform/gdi/handles.h>
#include <ombrex/platform/gdi/region.h>
#include <ombrex/platform/gdi/surface.h>

namespace ombrex::gdi {

struct DcState {
    HBITMAP bitmap = nullptr;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    COLORREF textColour = 0x000000;
    COLORREF bkColour = 0xFFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    UINT textAlign = TA_LEFT | TA_TOP;
    int stretchMode = BLACKONWHITE;
    POINT position{0, 0};
    int penStyleStep = 0;        // where a styled pen's dash pattern is, continued by LineTo
    POINT viewportOrigin{0, 0};  // logical (0,0) lands here in device coordinates
    POINT brushOrigin{0, 0};
    std::optional<Region> clip;  // the selected clip, device coordinates
    // Text justification: extra pixels over break characters, and the error carried between
    // calls as the platform carries it.
    int justifyExtra = 0;
    int justifyCount = 0;
    int justifyError = 0;
    // Text in grayscale whatever the desktop's subpixel order: for surfaces whose alpha is
    // worked out from the pixels afterwards, which per-channel coverage would tint.
    bool grayscaleText = false;
};

// Supplied by the window layer for window DCs: where the window's pixels live.
struct ExternalSurface {
    Surface* surface = nullptr;  // the top-level window's backing store
    POINT deviceOrigin{0, 0};    // device (0,0) (the window's client origin) in surface pixels
    Region baseClip;             // in device coordinates: the window's visible area and, while
                                 // painting, its update region
};

struct DcObject : Object {
    static constexpr Kind kKind = Kind::Dc;
    DcObject() : Object(kKind) {}
    ~DcObject() override;

    DcState state;
    std::vector<DcState> saved;
    std::optional<ExternalSurface> external;
    HBITMAP defaultBitmap = nullptr;  // the 1x1 monochrome bitmap a memory DC starts with
    std::uint32_t handle = 0;         // this DC's own handle number
    int dpi = 0;                      // pixels per inch of its own, 0 for the screen's

    int Dpi() const { return dpi > 0 ? dpi : ombrex::GetScreenDpi(); }

    // The surface drawing goes to, or nullptr.
    Surface* Target();
    // Where device (0,0) lies on the target surface.
    POINT DeviceOrigin() const { return external ? external->deviceOrigin : POINT{0, 0}; }
    // The rectangles drawing may touch, in surface pixels: the surface bounds, the base clip
    // of a window DC and the selected clip, intersected. Never outside the surface.
    const std::vector<RECT>& ClipRects();
    // Call after anything that changes the clip, the surface or the origin.
    void InvalidateClip() { clipValid_ = false; }
    // Logical point to surface pixel, saturating.
    POINT ToSurface(int x, int y) const;

private:
    std::vector<RECT> clipRects_;
    bool clipValid_ = false;
};

// Creates a DC over a window surface (used by the window layer's GetDC and BeginPaint).
HDC CreateDcForSurface(const ExternalSurface& ext);
// Replaces the base clip or origin of a window DC.
void SetDcExternal(HDC hdc, const ExternalSurface& ext);

// Saturating helpers for coordinates from callers.
inline int ClampCoord(long long v) {
    if (v > kMaxCoordinate) return kMaxCoordinate;
    if (v < -kMaxCoordinate) return -kMaxCoordinate;
    return static_cast<int>(v);
}

}  // namespace ombrex::gdi
