// SPDX-License-Identifier: MIT
// The --layout report: what the renderer recorded, as one JSON object, written as it goes.
// Each link target is listed once, with the pieces drawn for it (link number and area).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace markup_render {

// A JSON string literal of the bytes: bytes 0x80-0xFF are written as \u0080-\u00FF; with
// bUtf8 (a renderer in UTF-8 mode) the text is UTF-8 and written as such, ill-formed bytes as
// U+FFFD.
std::string JsonString(const std::string& sBytes, bool bUtf8 = false);

// hover, when given, is reported as "hover": the link under the pointer (-2: none).
void WriteLayoutJson(std::FILE* pOut, const CMarkupRenderer& renderer, SIZE size,
                     std::optional<int> hover = std::nullopt);
// The same report as a string.
std::string LayoutJson(const CMarkupRenderer& renderer, SIZE size,
                       std::optional<int> hover = std::nullopt);

}  // namespace markup_render
