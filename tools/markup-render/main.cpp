// SPDX-License-Identifier: MIT
// markup-render: lays out and draws label markup on an in-memory surface, writes it as PNG and
// prints what the renderer recorded.
#include <algorithm>
#include <cerrno>
#include <cstdio>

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

using ombrex::tools::Failure;
using ombrex::tools::SystemReason;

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
    // The width is fixed first, at least 1 so that it can divide, and the rows then share the byte
    // limit at 4 bytes a pixel. With a limit of 4000 bytes, for example, a width of 100 would
    // leave 4000 / 4 / 100 = 10 rows. An empty drawing becomes 1x1.
    const long long cx = std::clamp<long long>(sz.cx, 1, kMaxSurfaceSide);
    const long long nMaxRows = std::max<long long>(1, kMaxSurfaceBytes / 4 / cx);
    const long long cy =
        std::clamp<long long>(sz.cy, 1, std::min<long long>(kMaxSurfaceSide, nMaxRows));
    return SIZE{static_cast<LONG>(cx), static_cast<LONG>(cy)};
}

}  // namespace

int main(int argc, char** argv) {
    ombrex::tools::ToolArgs args(argc, argv);
    ombrex::tools::HandleHelpAndVersion(args.argc(), args.argv());
    const markup_render::ParseResult parsed = markup_render::ParseOptions(args.argc(), args.argv());
    if (!parsed.sError.empty()) return ombrex::tools::UsageError(parsed.sError);
    const markup_render::Options& o = parsed.options;
    if (!o.sOutput && !o.bLayout && !o.clickAt)
        return ombrex::tools::UsageError("nothing to do: give -o FILE.png, --layout or --click-at");

    std::string sMarkup, sWhy;
    if (o.sMarkup) {
        sMarkup = *o.sMarkup;
    } else if (!ombrex::tools::ReadFile(o.sFile.value_or("-"), &sMarkup, &sWhy)) {
        return Failure(o.sFile.value_or("-") == "-" ? "standard input" : *o.sFile, sWhy);
    }
    // The renderer takes a zero-terminated text; a NUL ends the markup.
    sMarkup.resize(std::min(sMarkup.size(), sMarkup.find('\0')));

    std::string sSheet;
    if (o.sStyleSheetFile && !ombrex::tools::ReadFile(*o.sStyleSheetFile, &sSheet, &sWhy))
        return Failure(*o.sStyleSheetFile, sWhy);

    if (o.nDpi) ombrex::SetScreenDpi(*o.nDpi);

    if (o.sResources) {
        std::string sBundle;
        if (!ombrex::tools::ReadFile(*o.sResources, &sBundle, &sWhy))
            return Failure(*o.sResources, sWhy);
        if (!ombrex::UseResourceBundleFile(*o.sResources))
            return Failure(*o.sResources, "not a resource bundle");
    }

    CMarkupRenderer r;
    if (o.bUtf8) r.SetTextEncoding(CP_UTF8);
    COLORREF crBackground = 0xFFFFFF;
    if (!ReadColour(o.sBackground, &crBackground))
        return ombrex::tools::UsageError("--bg: unknown colour " + o.sBackground);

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
            return ombrex::tools::UsageError("--image-list: unknown colour " + o.imageList->sMask);
        r.SetImageList(static_cast<UINT>(o.imageList->nId), o.imageList->cx, o.imageList->cy,
                       o.imageList->nCount, crMask);
    }

    HDC hDC = CreateCompatibleDC(nullptr);
    if (!hDC) return Failure("the drawing surface", "the drawing layer gives none");
    r.nMaxWidth = o.nWidth;
    SIZE size{};
    r.Measure(hDC, sMarkup.c_str(), &size);
    for (int i = 0; i < o.nTicks; ++i) r.StepAnimations();

    const SIZE wanted = o.size ? SIZE{o.size->first, o.size->second} : size;
    const SIZE surface = SurfaceSize(wanted);
    // A size asked for that the layer cannot give is an error; a measured one is cut, said.
    const bool bCut = surface.cx < wanted.cx || surface.cy < wanted.cy;
    if (bCut && o.size && o.sOutput) {
        return ombrex::tools::UsageError(
            "--size " + std::to_string(wanted.cx) + "x" + std::to_string(wanted.cy) +
            ": past the largest surface, " + std::to_string(surface.cx) + "x" +
            std::to_string(surface.cy) + " at that width");
    }
    HBITMAP hBitmap = CreateCompatibleBitmap(hDC, surface.cx, surface.cy);
    if (!hBitmap) {
        DeleteDC(hDC);
        return Failure("the drawing surface", "the drawing layer gives none that large");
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
    errno = 0;
    if (o.sOutput && !ombrex::WriteDcPng(hDC, sPngPath)) {
        const int nError = errno;
        nStatus =
            Failure(*o.sOutput, nError ? SystemReason(nError) : "the PNG could not be written");
    }
    if (nStatus == 0 && bCut && o.sOutput) {
        ombrex::tools::Warn("the drawing measured " + std::to_string(wanted.cx) + "x" +
                            std::to_string(wanted.cy) + " px and was cut to " +
                            std::to_string(surface.cx) + "x" + std::to_string(surface.cy));
        nStatus = 1;
    }
    if (o.bLayout && nStatus == 0)
        markup_render::WriteLayoutJson(
            stdout, r, size, o.hoverAt ? std::optional<int>(r.GetHoverLink()) : std::nullopt);

    if (o.bCheck && nStatus == 0) {
        const std::string sDiffers = ombrex::PassDisagreement(r.GetPassReport());
        if (!sDiffers.empty()) {
            nStatus = Failure("the passes disagree", sDiffers);
        }
    }

    SelectObject(hDC, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hDC);
    return nStatus;
}
