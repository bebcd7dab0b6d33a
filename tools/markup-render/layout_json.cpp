// SPDX-License-Identifier: MIT
#include "tools/markup-render/layout_json.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include <ombrex/renderer/table_json.h>
#include <ombrex/win32.h>

namespace markup_render {
namespace {

void Put(std::FILE* pOut, const std::string& s) {
    std::fwrite(s.data(), 1, s.size(), pOut);
}

std::string Rect(const RECT& rc) {
    return "[" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
           std::to_string(rc.right) + "," + std::to_string(rc.bottom) + "]";
}

// The pieces drawn for one target under one entry, in the order targets are first drawn: a
// target is written once however many pieces and link numbers it spans (the text after a
// nested link is the outer link's under a new number).
struct TargetGroup {
    const LinkArea* pFirst = nullptr;
    std::vector<const LinkArea*> arrPieces;
};

std::vector<TargetGroup> GroupByTarget(const std::vector<LinkArea>& arrAreas) {
    std::vector<TargetGroup> groups;
    // A link's pieces share its target's text, so the text's address names the target; equal
    // texts of links written apart in the markup stay apart, at no more than the markup's cost.
    std::map<std::pair<int, const char*>, size_t> mapGroups;
    for (const LinkArea& a : arrAreas) {
        auto [it, bNew] = mapGroups.emplace(std::make_pair(a.nLinkType, a.sLinkTarget.str().data()),
                                            groups.size());
        if (bNew) groups.push_back(TargetGroup{&a, {}});
        groups[it->second].arrPieces.push_back(&a);
    }
    return groups;
}

}  // namespace

// Builds JSON by appending text, with no JSON library. LayoutJson walks the renderer's recorded
// lines, links, tables and animations in turn and passes link targets through JsonString, which
// quotes and escapes them. Both must use the renderer's encoding, since it decides whether high
// bytes are escaped or copied.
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

void WriteLayoutJson(std::FILE* pOut, const CMarkupRenderer& renderer, SIZE size,
                     std::optional<int> hover) {
    const bool bUtf8 = renderer.GetTextEncoding() == CP_UTF8;
    Put(pOut, "{\"size\":[" + std::to_string(size.cx) + "," + std::to_string(size.cy) + "],\n");
    Put(pOut, " \"lines\":[");
    bool bFirst = true;
    for (const LineInfo& li : renderer.GetLines()) {
        Put(pOut, std::string(bFirst ? "" : ",") + "\n  {\"width\":" + std::to_string(li.nWidth) +
                      ",\"height\":" + std::to_string(li.nHeight) + ",\"descent\":" +
                      std::to_string(li.nDescent) + ",\"percent\":" + std::to_string(li.nPercent) +
                      ",\"align\":" + std::to_string(li.nHorzAlign) +
                      ",\"breakChars\":" + std::to_string(li.nBreakChars) +
                      ",\"justify\":" + std::to_string(li.bJustify) + "}");
        bFirst = false;
    }
    Put(pOut, "],\n \"links\":[");
    bFirst = true;
    for (const TargetGroup& g : GroupByTarget(renderer.GetLinkAreas())) {
        Put(pOut, std::string(bFirst ? "" : ",") + "\n  {\"target\":");
        Put(pOut, JsonString(g.pFirst->sLinkTarget, bUtf8));
        Put(pOut, ",\"type\":" + std::to_string(g.pFirst->nLinkType) + ",\"pieces\":[");
        for (size_t i = 0; i < g.arrPieces.size(); ++i)
            Put(pOut, std::string(i ? "," : "") +
                          "{\"index\":" + std::to_string(g.arrPieces[i]->nLinkIndex) +
                          ",\"rect\":" + Rect(g.arrPieces[i]->rcArea) + "}");
        Put(pOut, "]}");
        bFirst = false;
    }
    Put(pOut, "],\n \"tables\":" + ombrex::tables::TablesJson(renderer.GetTables()));
    Put(pOut, ", \"animations\":[");
    bFirst = true;
    for (const AnimationInfo& a : renderer.GetAnimations()) {
        Put(pOut, std::string(bFirst ? "" : ",") + "\n  {\"frame\":" + std::to_string(a.nFrame) +
                      ",\"frames\":" + std::to_string(a.nFrames) + ",\"tick\":" +
                      std::to_string(a.nTick) + ",\"speed\":" + std::to_string(a.nSpeed) + "}");
        bFirst = false;
    }
    Put(pOut, "]");
    if (hover) Put(pOut, ",\n \"hover\":" + std::to_string(*hover));
    Put(pOut, "}\n");
}

std::string LayoutJson(const CMarkupRenderer& renderer, SIZE size, std::optional<int> hover) {
    char* pBuffer = nullptr;
    size_t nSize = 0;
    std::FILE* pOut = open_memstream(&pBuffer, &nSize);
    if (!pOut) return {};
    WriteLayoutJson(pOut, renderer, size, hover);
    std::fclose(pOut);
    std::string s(pBuffer, nSize);
    std::free(pBuffer);
    return s;
}

}  // namespace markup_render
