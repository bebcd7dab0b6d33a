// SPDX-License-Identifier: MIT
// Previews of the written files, read back through the resource loaders, so what is looked at
// is what the demo will load.
#pragma once

#include <string>

namespace art {

// The icon file's 16, 32 and 48 entries at their own size and enlarged, on a checkerboard
// and on the button face.
bool PreviewIcoFile(const std::string& ico, const std::string& png);
// The bitmap enlarged with StretchBlt.
bool PreviewBmpFile(const std::string& bmp, const std::string& png, int zoom);

}  // namespace art
