// SPDX-License-Identifier: MIT
#pragma once

#include "demo/art/canvas.h"

namespace art {

// Each draws the icon at size x size pixels (16, 32 or 48), simplifying detail when small.
Image AppIcon(int size);
Image MailIcon(int size);
Image HelpIcon(int size);
Image FrogIcon(int size);
Image StopIcon(int size);

}  // namespace art
