// SPDX-License-Identifier: MIT
// markup-render: lays out and draws label markup on an in-memory surface, writes it as PNG and
// prints what the renderer recorded.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/renderer/markup_renderer.h>
#include "tools/common/tool_args.h"
#include <ombrex/renderer/pass_check.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>
#include "tools/markup-render/click_report.h"
#include "tools/markup-render/layout_json.h"
#include "tools/markup-render/options.h"

namespace {

int Fail(const std::string& sMessage) {
    std::fprintf(stderr, "markup-render: %s\n", sMessage.c_str());
    return 2;
}

bool ReadFile(const std::string& sPath, std::string* ps) {
    std::ifstream in(sPath, std::ios::binary);
    if (!in) return false;
    ps->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A colour the markup would accept, or nothing. Read apart from the renderer, whose names read
// as the disabled colour once it is disabled.
bool ReadColour(const std::string& s, COLORREF* pcr) {
    COLORREF cr = 0;
    if (!ReadColourText(s, &cr)) return false;
    *pcr = cr & 0xFFFFFF;
    return true;
}

// The surface never exceeds the drawing layer's limits, whatever the markup measured.
SIZE SurfaceSize(SIZE sz) {
    const long long cx = std::clamp<long long>(sz.cx, 1, kMaxSurfaceSide);
    const long long nMaxRows = std::max<long long>(1, kMaxSurfaceBytes / 4 / cx);
    const long long cy =
        std::clamp<long long>(sz.cy, 1, std::min<long long>(kMaxSurfaceSide, nMaxRows));
    return SIZE{static_cast<LONG>(cx), static_cast<LONG>(cy)};
}

constexpr const char* kProgram = "markup-render";

}  // namespace

int main(int argc, char** argv) {
    ombrex::tools::ToolArgs args(argc, argv);
    ombrex::tools::HandleHelpAndVersion(kProgram, args.argc(), args.argv(), markup_render::kUsage);
    const markup_render::ParseResult parsed = markup_render::ParseOptions(args.argc(), args.argv());
    if (!parsed.sError.empty()) return ombrex::tools::UsageError(kProgram, parsed.sError);
    const markup_render::Options& o = parsed.options;
    if (o.bHelp) {
        std::fputs(markup_render::kUsage, stdout);
        return 0;
    }
    if (!o.sOutput && !o.bLayout && !o.clickAt)
        return ombrex::tools::UsageError(kProgram, "nothing to do: give -o FILE.png or --layout");

    std::string sMarkup;
    if (o.sMarkup) {
        sMarkup = *o.sMarkup;
    } else if (o.sFile && *o.sFile != "-") {
        if (!ReadFile(*o.sFile, &sMarkup)) return Fail("cannot read " + *o.sFile);
    } else {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        if (std::cin.bad()) return Fail("cannot read standard input");
        sMarkup = ss.str();
    }
    // The renderer takes a zero-terminated text; a NUL ends the markup.
    sMarkup.resize(std::min(sMarkup.size(), sMarkup.find('\0')));

    std::string sSheet;
    if (o.sStyleSheetFile && !ReadFile(*o.sStyleSheetFile, &sSheet))
        return Fail("cannot read " + *o.sStyleSheetFile);

    if (o.nDpi) ombrex::SetScreenDpi(*o.nDpi);

    if (o.sResources && !ombrex::UseResourceBundleFile(*o.sResources))
        return Fail("cannot read the resource bundle " + *o.sResources);

    CMarkupRenderer r;
    if (o.bUtf8) r.SetTextEncoding(CP_UTF8);
    COLORREF crBackground = 0xFFFFFF;
    if (!ReadColour(o.sBackground, &crBackground)) return Fail("unknown colour " + o.sBackground);

    if (o.sStyleSheetFile) r.SetStyleSheet(sSheet.c_str());
    if (o.font) {
        char sz[512];
        std::snprintf(sz, sizeof sz, "font-size:%dpt; color:0x%06X; font-family:%s; font-weight:%d",
                      o.font->second, static_cast<unsigned>(GetSysColor(COLOR_WINDOWTEXT)),
                      o.font->first.c_str(), FW_NORMAL);
        r.SetStyle("body", sz);
    }
    for (const auto& [sSelector, sProps] : o.arrStyles)
        r.SetStyle(sSelector.c_str(), sProps.c_str());
    if (o.bDisabled) r.SetEnabled(FALSE);
    if (o.imageList) {
        COLORREF crMask = 0;
        if (!ReadColour(o.imageList->sMask, &crMask))
            return Fail("unknown colour " + o.imageList->sMask);
        r.SetImageList(static_cast<UINT>(o.imageList->nId), o.imageList->cx, o.imageList->cy,
                       o.imageList->nCount, crMask);
    }

    HDC hDC = CreateCompatibleDC(nullptr);
    if (!hDC) return Fail("cannot create a drawing surface");
    r.nMaxWidth = o.nWidth;
    SIZE size{};
    r.Measure(hDC, sMarkup.c_str(), &size);
    for (int i = 0; i < o.nTicks; ++i) r.StepAnimations();

    const SIZE wanted = o.size ? SIZE{o.size->first, o.size->second} : size;
    const SIZE surface = SurfaceSize(wanted);
    // A size asked for that the layer cannot give is an error; a measured one is cut, said.
    const bool bCut = surface.cx < wanted.cx || surface.cy < wanted.cy;
    if (bCut && o.size && o.sOutput) {
        return Fail("--size " + std::to_string(wanted.cx) + "x" + std::to_string(wanted.cy) +
                    " is past the largest surface, " + std::to_string(surface.cx) + "x" +
                    std::to_string(surface.cy) + " at that width");
    }
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, surface.cx, surface.cy);
    if (!hBitmap) {
        DeleteDC(hDC);
        return Fail("cannot create a drawing surface");
    }
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    const RECT rc{0, 0, surface.cx, surface.cy};
    HBRUSH hBrush = CreateSolidBrush(crBackground);
    FillRect(hDC, &rc, hBrush);
    DeleteObject(hBrush);
    if (o.nHover) r.SetHoverLink(*o.nHover);
    r.Draw(hDC, &rc);
    if (o.hoverAt) {
        // As a control does: the pointer's link is found in what was drawn, then drawn again.
        r.HoverAt(POINT{o.hoverAt->first, o.hoverAt->second});
        hBrush = CreateSolidBrush(crBackground);
        FillRect(hDC, &rc, hBrush);
        DeleteObject(hBrush);
        r.Draw(hDC, &rc);
    }
    if (o.clickAt) {
        const POINT pt{o.clickAt->first, o.clickAt->second};
        if (o.bDryRun)
            markup_render::DryRunClick(r, pt, o.bLayout ? stderr : stdout);
        else
            r.ClickAt(pt);
    }

    int nStatus = 0;
    const std::string sPngPath =
        o.sOutput && *o.sOutput == "-" ? "/dev/stdout" : o.sOutput.value_or("");
    if (o.sOutput && !ombrex::WriteDcPng(hDC, sPngPath))
        nStatus = Fail("cannot write " + *o.sOutput);
    if (nStatus == 0 && bCut && o.sOutput) {
        ombrex::tools::Warn(kProgram, "the drawing measured " + std::to_string(wanted.cx) + "x" +
                                          std::to_string(wanted.cy) + " px and was cut to " +
                                          std::to_string(surface.cx) + "x" +
                                          std::to_string(surface.cy));
        nStatus = 1;
    }
    if (o.bLayout && nStatus == 0)
        std::fputs(markup_render::LayoutJson(
                       r, size, o.hoverAt ? std::optional<int>(r.GetHoverLink()) : std::nullopt)
                       .c_str(),
                   stdout);

    if (o.bCheck && nStatus == 0) {
        const std::string sWhy = ombrex::PassDisagreement(r.GetPassReport());
        if (!sWhy.empty()) {
            std::fprintf(stderr, "markup-render: the passes disagree: %s\n", sWhy.c_str());
            nStatus = 1;
        }
    }

    SelectObject(hDC, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
    return nStatus;
}
