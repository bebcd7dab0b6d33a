// SPDX-License-Identifier: MIT
// Images in the text flow: the "bmp", "icon" and "ilst" tags choose a source, size the image,
// place its box on the line like a large character, draw it with its look and shadow, record
// the frames of animated strips, and release what they loaded.
#include <algorithm>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/vocabulary.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace layout = ombrex::layout;

namespace {

enum class Source { None, Resource, File, Library, Handle };

// The first source the tag gives, in the order resource, file, library, handle.
Source ChooseSource(const ImageSpec& spec) {
    if (spec.nIdRes != 0) return Source::Resource;
    if (!spec.sFile.empty()) return Source::File;
    if (spec.nIdDll != 0) return Source::Library;
    if (spec.hImage != 0) return Source::Handle;
    return Source::None;
}

// A percentage of the image's own size, or the size itself; never below 0.
int DrawnSize(int nValue, int bPercent, int nNatural) {
    const int n = bPercent ? layout::MulDiv(nNatural, nValue, 100) : nValue;
    return std::max(0, n);
}

}  // namespace

int CMarkupRenderer::SetImageShadow(int nOffsetX, int nOffsetY, BYTE nDarkness, int bSoft,
                                    int nBlurX, int nBlurY) {
    nShadowOffsetX = layout::Clamp(nOffsetX);
    nShadowOffsetY = layout::Clamp(nOffsetY);
    nShadowDarkness = std::min<BYTE>(nDarkness, 100);
    bSoftShadow = bSoft;
    nShadowBlurX = nBlurX;
    nShadowBlurY = nBlurY;
    const int v = MulDiv(255, 100 - nShadowDarkness, 100);
    crShadow = RGB(v, v, v);
    return v;
}

HBITMAP CMarkupRenderer::LoadTagBitmap(const ImageSpec& spec) {
    // Loaded images belong to the pass: every tag naming the same source shares one.
    using ombrex::markup::PassImages;
    auto shared = [&](PassImages::From from, auto load) {
        const int nId = from == PassImages::From::Library ? spec.nIdDll : spec.nIdRes;
        const std::string& sPath = from == PassImages::From::Library ? spec.sSrcDll : spec.sFile;
        return static_cast<HBITMAP>(
            passImages.Get(passImages.Of(PassImages::Kind::Bitmap, from, nId, sPath),
                           [&]() -> HGDIOBJ { return load(); }));
    };
    switch (ChooseSource(spec)) {
        case Source::Resource:
            return shared(PassImages::From::Resource,
                          [&] { return LoadBitmapResource(spec.nIdRes); });
        case Source::File:
            return shared(PassImages::From::File, [&] { return LoadBitmapFile(spec.sFile); });
        case Source::Library:
            return shared(PassImages::From::Library,
                          [&] { return LoadBitmapFromLibrary(spec.nIdDll, spec.sSrcDll); });
        case Source::Handle: {
            // Markup may name any number: only a live bitmap is used, and never released.
            HBITMAP h = NumberToHandle<HBITMAP>(static_cast<std::uint32_t>(spec.hImage));
            return GetObjectType(h) == OBJ_BITMAP ? h : nullptr;
        }
        case Source::None:
            break;
    }
    return nullptr;
}

HICON CMarkupRenderer::LoadTagIcon(const ImageSpec& spec, int cx, int cy, bool* pbOwnSize) {
    using ombrex::markup::PassImages;
    *pbOwnSize = ChooseSource(spec) != Source::Handle;
    auto shared = [&](PassImages::From from, auto load) {
        const int nId = from == PassImages::From::Library ? spec.nIdDll : spec.nIdRes;
        const std::string& sPath = from == PassImages::From::Library ? spec.sSrcDll : spec.sFile;
        return static_cast<HICON>(
            passImages.Get(passImages.Of(PassImages::Kind::Icon, from, nId, sPath, cx, cy),
                           [&]() -> HGDIOBJ { return load(); }));
    };
    switch (ChooseSource(spec)) {
        case Source::Resource:
            return shared(PassImages::From::Resource,
                          [&] { return LoadIconResource(spec.nIdRes, cx, cy, true); });
        case Source::File:
            return shared(PassImages::From::File,
                          [&] { return LoadIconFile(spec.sFile, cx, cy, true); });
        case Source::Library:
            return shared(PassImages::From::Library, [&] {
                return LoadIconFromLibrary(spec.nIdDll, cx, cy, spec.sSrcDll, true);
            });
        case Source::Handle: {
            HICON h = NumberToHandle<HICON>(static_cast<std::uint32_t>(spec.hImage));
            SIZE sz{};
            pPainter->GetIconSize(h, &sz);
            return sz.cx > 0 && sz.cy > 0 ? h : nullptr;
        }
        case Source::None:
            break;
    }
    return nullptr;
}

void CMarkupRenderer::RenderImageTag(int nId, const std::string& sProps, InlinePass& pass) {
    ImageSpec spec;
    ReadImageSpec(sProps, &spec);
    ImageBox box;
    box.bShadow = ((spec.nStyle | spec.nHotStyle) & kLookShadows) != 0;
    box.nStyle = spec.nStyle;
    box.nHotStyle = spec.nHotStyle;
    if (nId == kTagBitmap)
        RenderBitmapTag(spec, box, pass);
    else if (nId == kTagIcon)
        RenderIconTag(spec, box, pass);
    else if (ChooseSource(spec) == Source::None)
        RenderImageListIcon(spec, box, pass);
    else
        RenderStripFrame(spec, box, pass);
}

void CMarkupRenderer::RenderBitmapTag(const ImageSpec& spec, ImageBox& box, InlinePass& pass) {
    CEffectPainter& painter = *pPainter;
    const int dx = nShadowOffsetX, dy = nShadowOffsetY, bx = nShadowBlurX, by = nShadowBlurY;
    POINT pt{};
    UINT nStyle = 0;
    HBITMAP hBitmap = LoadTagBitmap(spec);
    if (!hBitmap) return;
    SIZE sz{};
    painter.GetBitmapSize(hBitmap, &sz);
    box.nWidth = DrawnSize(spec.nWidth, spec.bPercentWidth, sz.cx);
    box.nHeight = DrawnSize(spec.nHeight, spec.bPercentHeight, sz.cy);
    if (PlaceImage(box, FALSE, pass, &pt, &nStyle))
        painter.DrawBitmap(hDC, pt.x, pt.y, box.nWidth, box.nHeight, hBitmap, spec.bUseMask,
                           spec.crMask, nStyle, box.bShadow, dx, dy, bx, by, pass.crShadow);
}

void CMarkupRenderer::RenderIconTag(const ImageSpec& spec, ImageBox& box, InlinePass& pass) {
    CEffectPainter& painter = *pPainter;
    const int dx = nShadowOffsetX, dy = nShadowOffsetY, bx = nShadowBlurX, by = nShadowBlurY;
    POINT pt{};
    UINT nStyle = 0;
    // Loaded at the size asked for; drawn at the size obtained.
    const int cx = DrawnSize(spec.nWidth, spec.bPercentWidth, GetSystemMetrics(SM_CXICON));
    const int cy = DrawnSize(spec.nHeight, spec.bPercentHeight, GetSystemMetrics(SM_CYICON));
    // An icon asked for beyond the surface limits is loaded at its own size, only to know
    // that it exists: it takes the box asked for and is not drawn.
    const bool bTooLarge =
        ChooseSource(spec) != Source::Handle && !FitsImageSurface(std::max(cx, 1), std::max(cy, 1));
    bool bOwnSize = false;
    HICON hIcon = LoadTagIcon(spec, bTooLarge ? 0 : cx, bTooLarge ? 0 : cy, &bOwnSize);
    if (!hIcon) return;
    SIZE sz{};
    painter.GetIconSize(hIcon, &sz);
    // A loaded icon is drawn at the size asked (its image's own in a direction asked as 0).
    box.nWidth = (bTooLarge || bOwnSize) && cx > 0 ? cx : sz.cx;
    box.nHeight = (bTooLarge || bOwnSize) && cy > 0 ? cy : sz.cy;
    if (PlaceImage(box, FALSE, pass, &pt, &nStyle)) {
        if (bOwnSize)
            painter.DrawFittedIcon(hDC, pt.x, pt.y, box.nWidth, box.nHeight, hIcon, nStyle,
                                   box.bShadow, dx, dy, bx, by, pass.crShadow);
        else
            painter.DrawIconImage(hDC, pt.x, pt.y, box.nWidth, box.nHeight, hIcon, nStyle,
                                  box.bShadow, dx, dy, bx, by, pass.crShadow);
    }
}

// An icon of the default image list.
void CMarkupRenderer::RenderImageListIcon(const ImageSpec& spec, ImageBox& box, InlinePass& pass) {
    CEffectPainter& painter = *pPainter;
    const int dx = nShadowOffsetX, dy = nShadowOffsetY, bx = nShadowBlurX, by = nShadowBlurY;
    POINT pt{};
    UINT nStyle = 0;
    if (!hImageList) return;
    InitCommonControls();
    if (spec.nIndex < 0 || spec.nIndex >= ImageList_GetImageCount(hImageList)) return;
    HICON hIcon = ImageList_GetIcon(hImageList, spec.nIndex, ILD_NORMAL);
    if (!hIcon) return;
    box.nWidth = DrawnSize(spec.nWidth, spec.bPercentWidth, nImageListCx);
    box.nHeight = DrawnSize(spec.nHeight, spec.bPercentHeight, nImageListCy);
    if (PlaceImage(box, TRUE, pass, &pt, &nStyle))
        painter.DrawIconImage(hDC, pt.x, pt.y, box.nWidth, box.nHeight, hIcon, nStyle, box.bShadow,
                              dx, dy, bx, by, pass.crShadow);
    DestroyIcon(hIcon);
}

// A frame of a strip bitmap.
void CMarkupRenderer::RenderStripFrame(const ImageSpec& spec, ImageBox& box, InlinePass& pass) {
    CEffectPainter& painter = *pPainter;
    const int dx = nShadowOffsetX, dy = nShadowOffsetY, bx = nShadowBlurX, by = nShadowBlurY;
    POINT pt{};
    UINT nStyle = 0;
    HBITMAP hStrip = LoadTagBitmap(spec);
    if (!hStrip) return;
    SIZE sz{};
    painter.GetBitmapSize(hStrip, &sz);
    int fw = std::max(0, spec.nCx), fh = std::max(0, spec.nCy);
    if (fw == 0 && fh == 0) fw = fh = std::min(sz.cx, sz.cy);  // square frames
    if (fw == 0) fw = fh;
    if (fh == 0) fh = fw;
    const long long nColumns = fw > 0 ? sz.cx / fw : 0, nRows = fh > 0 ? sz.cy / fh : 0;
    const long long nFrames = nColumns * nRows;  // at most the strip's pixel count
    int nIndex = spec.nIndex;
    if (nFrames > 0 && nIndex >= 0 && nIndex < nFrames) {
        if (spec.nSpeed != 0) {
            // The measuring pass records the strip; drawing passes show the frame the
            // animation step has reached since. Both skip the same strips, so they pair up.
            if (bMeasuring) {
                arrAnimations.push_back(
                    AnimationInfo{nIndex, static_cast<int>(nFrames), 0, spec.nSpeed});
            } else {
                nAnimation = layout::Add(nAnimation, 1);
                if (nAnimation >= 0 && nAnimation < static_cast<int>(arrAnimations.size())) {
                    const int nFrame = arrAnimations[static_cast<size_t>(nAnimation)].nFrame;
                    if (nFrame >= 0 && nFrame < nFrames) nIndex = nFrame;
                }
            }
        }
        box.nWidth = DrawnSize(spec.nWidth, spec.bPercentWidth, fw);
        box.nHeight = DrawnSize(spec.nHeight, spec.bPercentHeight, fh);
        if (PlaceImage(box, TRUE, pass, &pt, &nStyle))
            painter.DrawBitmapFrame(hDC, pt.x, pt.y, box.nWidth, box.nHeight, hStrip, nIndex, fw,
                                    fh, spec.bUseMask, spec.crMask, nStyle, box.bShadow, dx, dy, bx,
                                    by, pass.crShadow);
    }
}

BOOL CMarkupRenderer::PlaceImage(const ImageBox& box, BOOL bAlignBox, InlinePass& pass,
                                 POINT* pptDraw, UINT* pnStyle) {
    int nBoxWidth = box.nWidth, nBoxHeight = box.nHeight;
    if (box.nWidth != 0 && box.nHeight != 0 && box.bShadow) {
        // A shadow up or left of the picture does not make the box smaller than the picture.
        nBoxWidth = layout::Add(box.nWidth, std::max(0, nShadowOffsetX));
        nBoxHeight = layout::Add(box.nHeight, std::max(0, nShadowOffsetY));
    }

    // Wrap before an image that does not fit; one wider than an empty line stays on it.
    const long long nSpace = static_cast<long long>(pass.nWrapWidth) - pass.nLineX;
    if (pass.nWrapWidth != 0 && pass.nLineX != 0 && nBoxWidth > nSpace) EndLine(pass, 1, TRUE);
    if (bMeasuring) infoLine.nHorzAlign = styleCurrent.nHorzAlign;
    const int y = AlignObjectY(pass.pt.y, bAlignBox ? nBoxHeight : box.nHeight);
    const int x = DrawX(pass, nBoxWidth);
    *pptDraw = POINT{x, y};

    BOOL bDraw = FALSE;
    if (!bMeasuring && box.nWidth != 0 && box.nHeight != 0) {
        AddLinkArea(x, y, layout::Add(x, nBoxWidth), layout::Add(y, nBoxHeight));
        const bool bHot = styleCurrent.nLinkType != kLinkNone && nLinkCounter == nHoverLink;
        UINT nStyle = static_cast<UINT>(bHot ? box.nHotStyle : box.nStyle);
        // Disabled: the shadow bits stay, the look becomes the fill of the disabled colour.
        if (!bEnabled) nStyle = (nStyle & 0xFF00u) | kLookFilled;
        *pnStyle = nStyle;
        // Beyond the surface limits an image keeps its box but is not drawn.
        bDraw = FitsImageSurface(box.nWidth, box.nHeight) && FitsImageSurface(nBoxWidth, nBoxHeight)
                    ? TRUE
                    : FALSE;
        // The picture; its shadow is decoration that may hang out of the line, as a bitmap
        // or icon is aligned by its own height.
        if (bDraw) AddInk(x, y, layout::Add(x, box.nWidth), layout::Add(y, box.nHeight));
    }
    Advance(pass, nBoxWidth, nBoxWidth);
    return bDraw;
}

}  // namespace ombrex::win32
