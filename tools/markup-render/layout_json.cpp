// SPDX-License-Identifier: MIT
#include "tools/markup-render/layout_json.h"

#include <cstdio>

#include <ombrex/renderer/table_json.h>
#include <ombrex/win32.h>

namespace markup_render {

std::string JsonString(const std::string& sBytes, bool bUtf8) {
    std::string s = "\"";
    for (unsigned char c : bUtf8 ? ombrex::SanitiseUtf8(sBytes) : sBytes) {
        if (c == '"') {
            s += "\\\"";
        } else if (c == '\\') {
            s += "\\\\";
        } else if (c < 0x20 || (c >= 0x80 && !bUtf8)) {
            char sz[8];
            std::snprintf(sz, sizeof sz, "\\u%04X", c);
            s += sz;
        } else {
            s += static_cast<char>(c);
        }
    }
    return s + "\"";
}

std::string LayoutJson(const CMarkupRenderer& renderer, SIZE size, std::optional<int> hover) {
    const bool bUtf8 = renderer.GetTextEncoding() == CP_UTF8;
    std::string s =
        "{\"size\":[" + std::to_string(size.cx) + "," + std::to_string(size.cy) + "],\n";
    s += " \"lines\":[";
    bool bFirst = true;
    for (const LineInfo& li : renderer.GetLines()) {
        s += bFirst ? "" : ",";
        s += "\n  {\"width\":" + std::to_string(li.nWidth) +
             ",\"height\":" + std::to_string(li.nHeight) +
             ",\"descent\":" + std::to_string(li.nDescent) +
             ",\"percent\":" + std::to_string(li.nPercent) +
             ",\"align\":" + std::to_string(li.nHorzAlign) +
             ",\"breakChars\":" + std::to_string(li.nBreakChars) +
             ",\"justify\":" + std::to_string(li.bJustify) + "}";
        bFirst = false;
    }
    s += "],\n \"links\":[";
    bFirst = true;
    for (const LinkArea& a : renderer.GetLinkAreas()) {
        s += bFirst ? "" : ",";
        s += "\n  {\"rect\":[" + std::to_string(a.rcArea.left) + "," +
             std::to_string(a.rcArea.top) + "," + std::to_string(a.rcArea.right) + "," +
             std::to_string(a.rcArea.bottom) + "],\"type\":" + std::to_string(a.nLinkType) +
             ",\"index\":" + std::to_string(a.nLinkIndex) +
             ",\"target\":" + JsonString(a.sLinkTarget, bUtf8) + "}";
        bFirst = false;
    }
    s += "],\n \"tables\":" + ombrex::tables::TablesJson(renderer.GetTables());
    s += ", \"animations\":[";
    bFirst = true;
    for (const AnimationInfo& a : renderer.GetAnimations()) {
        s += bFirst ? "" : ",";
        s += "\n  {\"frame\":" + std::to_string(a.nFrame) +
             ",\"frames\":" + std::to_string(a.nFrames) + ",\"tick\":" + std::to_string(a.nTick) +
             ",\"speed\":" + std::to_string(a.nSpeed) + "}";
        bFirst = false;
    }
    s += "]";
    if (hover) s += ",\n \"hover\":" + std::to_string(*hover);
    s += "}\n";
    return s;
}

}  // namespace markup_render
