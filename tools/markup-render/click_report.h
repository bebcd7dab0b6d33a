// SPDX-License-Identifier: MIT
// --click-at with --dry-run: what a click would open or send, printed instead of done.
#pragma once

#include <cstdio>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace markup_render {

// Clicks at pt with launches and link messages intercepted; prints one line per action:
// open: ["program","argument",...] for the program that would start, or send: "target" for
// the text a message link would send; none when the click would do nothing.
void DryRunClick(CMarkupRenderer& renderer, POINT pt, std::FILE* out);

}  // namespace markup_render
