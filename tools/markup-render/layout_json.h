// The --layout report: what the renderer recorded, as one JSON object.
#pragma once

#include <string>

#include "renderer/markup_renderer.h"

namespace markup_render {

// A JSON string literal of the bytes: bytes 0x80-0xFF are written as \u0080-\u00FF.
std::string JsonString(const std::string& sBytes);

std::string LayoutJson(const CMarkupRenderer& renderer, SIZE size);

}  // namespace markup_render
