// SPDX-License-Identifier: MIT
#pragma once

#include "demo/art/canvas.h"

namespace art {

// The bitmaps, finished: transparent pixels are the ones the writer makes magenta.
Image Smiles();   // 352 x 16: 22 frames of a face
Image Globe();    // 192 x 32: six frames of a turning globe
Image Dragon();   // 129 x 180
Image Pelmora();  // 48 x 64: a coast at sunset

}  // namespace art
