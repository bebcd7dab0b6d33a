// SPDX-License-Identifier: MIT
// The part of an image box that can change pixels under a DC's clip, and the pieces of image
// drawing that work on such a part alone: a scaled image is computed only where it is seen, with
// exactly the pixels the whole scaled image has there.
#pragma once

#include <algorithm>

#include <ombrex/painter/image_dib.h>

namespace ombrex::painter {

// A rectangle in the image's own coordinates (0, 0 at the box's top left).
struct ImagePart {
    int left = 0, top = 0, right = 0, bottom = 0;
    // The whole nWidth x nHeight image; Empty, Width, Height and IsWhole measure a part in pixels.
    static ImagePart Whole(int nWidth, int nHeight) { return {0, 0, nWidth, nHeight}; }
    bool Empty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsWhole(int nWidth, int nHeight) const {
        return left == 0 && top == 0 && right == nWidth && bottom == nHeight;
    }
    // The smallest part holding both.
    ImagePart Union(const ImagePart& o) const {
        if (Empty()) return o;
        if (o.Empty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
};

// The part of the box (x, y, nWidth, nHeight) inside hDC's clip box; the whole box when the
// clip cannot be read.
ImagePart VisiblePart(HDC hDC, int x, int y, int nWidth, int nHeight);

// part of hSource (of natural size sz) scaled to nWidth x nHeight, into out (part-sized), by
// the same blit as the whole: a copy at the natural size, a stretch otherwise.
bool ScalePart(HBITMAP hSource, SIZE sz, int nWidth, int nHeight, const ImagePart& part,
               const ArgbImage& out);

// The odd window a soft shadow blurs over when nBlur is asked (odd windows have a centre pixel).
int ShadowWindow(int nBlur);

// A soft shadow's pixels over seen, in its nWidth x nHeight box, are window means of its
// coverage over seen grown by half the windows, within the box (beyond the box the coverage
// counts as white): that part of the box.
ImagePart ShadowReach(const ImagePart& seen, int nWidth, int nHeight, int nWindowX, int nWindowY);

// The coverage of a soft shadow is its silhouette (the box's size) shrunk into the box less
// half a window on each side, white around it: the part of the silhouette its pixels over
// reach are sampled from; empty when the box is no larger than the window.
ImagePart ShadowSilhouettePart(const ImagePart& reach, int nWidth, int nHeight, int nWindowX,
                               int nWindowY);

// Whether hSource scaled to nWidth x nHeight has a pixel with alpha anywhere (as ApplyLook
// would find over the whole scaled image). Only 32-bit bitmaps carry alpha; for those, each
// distinct source row the scale reads is scaled once into a one-row strip.
bool ScaledHasAlpha(HBITMAP hSource, SIZE sz, int nWidth, int nHeight);

}  // namespace ombrex::painter
