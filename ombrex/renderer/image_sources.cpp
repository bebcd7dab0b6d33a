// SPDX-License-Identifier: MIT
// Image sources: the description an image tag carries, its look letters, the loaders of icons
// and bitmaps from the program, files and resource libraries, and the tiled background image
// of tables.
#include <ombrex/painter/effect_painter.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/platform/resources/bundle.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/number_text.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace {

// Resource numbers are 16 bits; 0 names nothing.
LPCSTR ResourceName(int nId) {
    return MAKEINTRESOURCE(static_cast<WORD>(nId & 0xFFFF));
}

bool IsResourceId(int nId) {
    return (nId & 0xFFFF) != 0;
}

// Tiles smaller than this on a side are first repeated into a block at least this large, so
// that a tiny background over a large table costs a few thousand blits, not millions.
constexpr int kMinBackgroundTile = 64;

}  // namespace

void CMarkupRenderer::TileBackground(HDC hDCTo, int x, int y, int cx, int cy, HDC hTile,
                                     SIZE szTile) {
    if (szTile.cx >= kMinBackgroundTile && szTile.cy >= kMinBackgroundTile) {
        pPainter->TileBitmap(hDCTo, x, y, cx, cy, hTile, 0, 0, szTile.cx, szTile.cy);
        return;
    }
    // The block holds whole tiles, so tiling with it lays exactly the same pixels.
    const int nBlockX = (kMinBackgroundTile + szTile.cx - 1) / szTile.cx * szTile.cx;
    const int nBlockY = (kMinBackgroundTile + szTile.cy - 1) / szTile.cy * szTile.cy;
    ScopedObject<HBITMAP> block(CreateCompatibleBitmap(hDCTo, nBlockX, nBlockY));
    ScopedBitmapDc blockDc(block.Get(), hDCTo);
    if (!blockDc.Ok()) return;
    pPainter->TileBitmap(blockDc.Dc(), 0, 0, nBlockX, nBlockY, hTile, 0, 0, szTile.cx, szTile.cy);
    pPainter->TileBitmap(hDCTo, x, y, cx, cy, blockDc.Dc(), 0, 0, nBlockX, nBlockY);
}

void CMarkupRenderer::ReadImageSpec(const std::string& sProps, ImageSpec* pSpec) {
    ImageSpec& s = *pSpec;
    std::string sName;
    for (int p = 0; p < static_cast<int>(sProps.size());) {
        const std::string sValue = GetNextProperty(sProps, &p, sName);
        if (sName == "index") {
            s.nIndex = GetSize(sValue, s.nIndex, FALSE);
        } else if (sName == "idres") {
            s.nIdRes = GetSize(sValue, s.nIdRes, FALSE);
        } else if (sName == "iddll") {
            s.nIdDll = GetSize(sValue, s.nIdDll, FALSE);
        } else if (sName == "handle") {
            // Handle numbers use all 32 bits, beyond the range sizes are clamped to; the bits
            // are kept as they are and checked by the handle table when used.
            if (!sValue.empty())
                s.hImage = static_cast<int>(ombrex::markup::ReadUnsigned32(sValue));
        } else if (sName == "file") {
            s.sFile = sValue;
        } else if (sName == "srcdll") {
            s.sSrcDll = sValue;
        } else if (sName == "mask") {
            s.crMask = StringToImageColor(sValue, s.crMask);
            s.bUseMask = 1;
        } else if (sName == "style") {
            s.nStyle = s.nHotStyle = GetImageStyle(sValue);
        } else if (sName == "hotstyle") {
            s.nHotStyle = GetImageStyle(sValue);
        } else if (sName == "cx") {
            s.nCx = GetSize(sValue, s.nCx, FALSE);
        } else if (sName == "cy") {
            s.nCy = GetSize(sValue, s.nCy, FALSE);
        } else if (sName == "width") {
            s.bPercentWidth = !sValue.empty() && sValue.back() == '%';
            s.nWidth = GetSize(sValue, s.nWidth, FALSE);
        } else if (sName == "height") {
            s.bPercentHeight = !sValue.empty() && sValue.back() == '%';
            s.nHeight = GetSize(sValue, s.nHeight, FALSE);
        } else if (sName == "speed") {
            s.nSpeed = GetSize(sValue, s.nSpeed, FALSE);
        }
    }
}

int CMarkupRenderer::GetImageStyle(const std::string& sText) const {
    int nStyle = 0;
    for (char c : sText) {
        if (c == 'g') {
            nStyle |= kLookGrey;
        } else if (c == 'd') {
            nStyle |= kLookDarker;
        } else if (c == 'l') {
            nStyle |= kLookLighter;
        } else if (c == 's' && (nShadowOffsetX != 0 || nShadowOffsetY != 0)) {
            nStyle |= bSoftShadow ? kLookSoftShadow : kLookHardShadow;
        }
    }
    return nStyle;
}

namespace {

HICON LoadIconImage(HINSTANCE hModule, LPCSTR pszName, int cx, int cy, UINT nFlags, bool bOwnSize) {
    if (bOwnSize) return ombrex::LoadIconEntry(hModule, pszName, cx, cy, nFlags);
    return static_cast<HICON>(LoadImage(hModule, pszName, IMAGE_ICON, cx, cy, nFlags));
}

}  // namespace

void CMarkupRenderer::SetResourceBundle(std::shared_ptr<const ombrex::ResourceBundle> bundle) {
    if (bundle == pOwnResources) return;
    if (hOwnResources) FreeLibrary(hOwnResources);
    hOwnResources = bundle ? ombrex::OpenBundleModule(bundle) : nullptr;
    pOwnResources = std::move(bundle);
}

HINSTANCE CMarkupRenderer::ResourceModule(int nId, LPCSTR szType) const {
    if (hOwnResources && ombrex::FindResourceBytes(hOwnResources, szType, nId & 0xFFFF))
        return hOwnResources;
    return AfxFindResourceHandle(ResourceName(nId), szType);
}

HICON CMarkupRenderer::LoadIconResource(int nId, int cx, int cy, bool bOwnSize) {
    if (!IsResourceId(nId)) return nullptr;
    HINSTANCE hModule = ResourceModule(nId, RT_GROUP_ICON);
    return LoadIconImage(hModule, ResourceName(nId), cx, cy, LR_DEFAULTCOLOR, bOwnSize);
}

HICON CMarkupRenderer::LoadIconFile(const std::string& sPath, int cx, int cy, bool bOwnSize) {
    if (sPath.empty()) return nullptr;
    return LoadIconImage(nullptr, sPath.c_str(), cx, cy, LR_LOADFROMFILE, bOwnSize);
}

HICON CMarkupRenderer::LoadIconFromLibrary(int nId, int cx, int cy, const std::string& sLibrary,
                                           bool bOwnSize) {
    if (!IsResourceId(nId) || sLibrary.empty()) return nullptr;
    // A library is a resource bundle opened as data, for this one image.
    HMODULE hModule = LoadLibraryEx(sLibrary.c_str(), nullptr, 0);
    if (!hModule) return nullptr;
    HICON hIcon = LoadIconImage(hModule, ResourceName(nId), cx, cy, LR_DEFAULTCOLOR, bOwnSize);
    FreeLibrary(hModule);
    return hIcon;
}

HBITMAP CMarkupRenderer::LoadBitmapResource(int nId) {
    if (!IsResourceId(nId)) return nullptr;
    HINSTANCE hModule = ResourceModule(nId, RT_BITMAP);
    return static_cast<HBITMAP>(
        LoadImage(hModule, ResourceName(nId), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
}

HBITMAP CMarkupRenderer::LoadBitmapFile(const std::string& sPath) {
    if (sPath.empty()) return nullptr;
    return static_cast<HBITMAP>(LoadImage(nullptr, sPath.c_str(), IMAGE_BITMAP, 0, 0,
                                          LR_CREATEDIBSECTION | LR_DEFAULTSIZE | LR_LOADFROMFILE));
}

HBITMAP CMarkupRenderer::LoadBitmapFromLibrary(int nId, const std::string& sLibrary) {
    if (!IsResourceId(nId) || sLibrary.empty()) return nullptr;
    HMODULE hModule = LoadLibraryEx(sLibrary.c_str(), nullptr, 0);
    if (!hModule) return nullptr;
    HBITMAP hBitmap = static_cast<HBITMAP>(LoadImage(hModule, ResourceName(nId), IMAGE_BITMAP, 0, 0,
                                                     LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    FreeLibrary(hModule);
    return hBitmap;
}

void CMarkupRenderer::DrawBackgroundImage(HDC hDCTo, int x, int y, int cx, int cy,
                                          const std::string& sSource) {
    if (!bEnabled || sSource.size() <= 5) return;
    // One declaration, "name:value"; only the first counts.
    int p = 0;
    std::string sName, sValue;
    if (!GetNextDeclaration(sSource, &p, sName, sValue)) return;

    // The bitmap belongs to the pass: every cell with the same background shares one.
    using ombrex::markup::PassImages;
    HBITMAP hBitmap = nullptr;
    if (sName == "idres") {
        const int nId = GetSize(sValue, 0, FALSE);
        hBitmap = static_cast<HBITMAP>(passImages.Get(
            passImages.Of(PassImages::Kind::Bitmap, PassImages::From::Resource, nId & 0xFFFF, ""),
            [&]() -> HGDIOBJ { return LoadBitmapResource(nId); }));
    } else if (sName == "file") {
        hBitmap = static_cast<HBITMAP>(passImages.Get(
            passImages.Of(PassImages::Kind::Bitmap, PassImages::From::File, 0, sValue),
            [&]() -> HGDIOBJ { return LoadBitmapFile(sValue); }));
    }
    // "iddll" names the renderer's resource module, which nothing sets: nothing is drawn.
    if (!hBitmap) return;

    SIZE sz{};
    pPainter->GetBitmapSize(hBitmap, &sz);
    ScopedBitmapDc mem(hBitmap, hDCTo);
    if (mem.Ok() && sz.cx > 0 && sz.cy > 0) TileBackground(hDCTo, x, y, cx, cy, mem.Dc(), sz);
}

}  // namespace ombrex::win32
