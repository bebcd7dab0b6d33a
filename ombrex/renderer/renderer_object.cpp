// SPDX-License-Identifier: MIT
// The renderer object: construction, the two entry points, the document pass that cuts the
// text into inline pieces and tables, and the setters.
#include <algorithm>

#include <ombrex/painter/effect_painter.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/renderer/layout_math.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/renderer/style_fonts.h>
#include <ombrex/win32.h>

namespace ombrex::win32 {

namespace layout = ombrex::layout;

CMarkupRenderer::CMarkupRenderer()
    : pStyleFonts(std::make_unique<CStyleFonts>()), pPainter(std::make_unique<CEffectPainter>()) {
    // The current record holds zeros and empty strings until a pass resets it.
    FillTagTable();
    FillEntityTable();
    FillColorTable();
    LoadLinkCursor();
    bConvertNewlines = 1;
    nMaxWidth = 0;
    nShadowOffsetX = 4;
    nShadowOffsetY = 4;
    nShadowDarkness = 50;
    bSoftShadow = 1;
    nShadowBlurX = 7;
    nShadowBlurY = 7;
    crShadow = 0x808080;
    nTabSize = 32;
    LoadDefaultStyleSheet();
    bEnabled = 1;
    crDisabled = GetSysColor(COLOR_BTNSHADOW);
}

CMarkupRenderer::~CMarkupRenderer() {
    ReleaseLinkCursor();
    if (hImageList) ImageList_Destroy(hImageList);
    if (hOwnResources) FreeLibrary(hOwnResources);
}

void CMarkupRenderer::SetEnabled(BOOL bEnable) {
    bEnabled = bEnable;
}

void CMarkupRenderer::SetDisabledColor(COLORREF cr) {
    crDisabled = cr;
}

void CMarkupRenderer::SetNotifyWindow(HWND hWnd, UINT nMsg, LPARAM lParam) {
    hNotifyWnd = hWnd;
    nNotifyMsg = hWnd ? nMsg : 0;
    lNotifyParam = hWnd ? lParam : 0;
}

void CMarkupRenderer::SetConvertNewlines(BOOL bConvert) {
    bConvertNewlines = bConvert;
}

BOOL CMarkupRenderer::SetTextEncoding(UINT nCodePage) {
    if (nCodePage != CP_ACP && nCodePage != CP_UTF8) return FALSE;
    nTextCodePage = nCodePage;
    return TRUE;
}

void CMarkupRenderer::SetImageList(UINT nIdBitmap, int cx, int cy, int nInitial, COLORREF crMask) {
    HBITMAP hBitmap = static_cast<HBITMAP>(
        LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(nIdBitmap), IMAGE_BITMAP, 0, 0, 0));
    if (hImageList) ImageList_Destroy(hImageList);
    hImageList = nullptr;
    nImageListCx = nImageListCy = 0;
    if (!hBitmap) return;
    InitCommonControls();
    hImageList = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, nInitial, 1);
    if (hImageList) {
        ImageList_AddMasked(hImageList, hBitmap, crMask);
        nImageListCx = cx;
        nImageListCy = cy;
    }
    DeleteObject(hBitmap);
}

void CMarkupRenderer::Measure(HDC hDCIn, const char* szText, SIZE* pSize) {
    SIZE szScratch{};
    if (!pSize) pSize = &szScratch;
    hDC = hDCIn;
    SetTextJustification(hDC, 0, 0);
    sText = szText ? szText : "";
    sText = PrepareText();
    *pSize = {0, 0};
    // Nothing of an earlier text stays to be hit or stepped, even when this one is empty.
    arrLinks.clear();
    arrAnimations.clear();
    // The images measured are the ones drawn, until the next measuring pass.
    passImages.Clear();
    if (sText.empty()) return;

    bMeasuring = 1;
    arrTables.clear();
    nWrapWidth = nMaxWidth;
    RenderDocument(pSize, RECT{0, 0, nMaxWidth, 0});
    report.nLinesMeasured = nLine;
    report.szMeasured = *pSize;
    if (pSize->cx == 0 && pSize->cy == 0) sText.clear();
    if (nMaxWidth != 0 && pSize->cx > nMaxWidth) pSize->cx = nMaxWidth;
    pSize->cx = layout::Add(pSize->cx, 1);
    pSize->cy = layout::Add(pSize->cy, 1);
}

void CMarkupRenderer::Draw(HDC hDCIn, const RECT* prc) {
    report.bDrawn = false;
    if (sText.empty() || !prc) return;
    bMeasuring = 0;
    hDC = hDCIn;
    report.bDrawn = true;
    report.rcDrawn = *prc;
    report.bInk = false;
    report.rcInk = RECT{};
    report.nLineMismatches = 0;
    SIZE szScratch{};
    RenderDocument(&szScratch, *prc);
    report.nLinesDrawn = nLine;
}

void CMarkupRenderer::RenderDocument(SIZE* pSize, RECT rc) {
    RECT R = rc;
    arrLinks.clear();
    nLinkAreaBytes = 0;
    if (!bMeasuring) arrDrawnText.clear();
    if (bMeasuring) {
        arrLines.clear();
        mapLineOrder.clear();
        nOrderedSegments = 0;
        arrAnimations.clear();
        arrLinkTargets.clear();
    }
    nLine = 0;
    nTable = -1;
    nLinkCounter = -1;
    nAnimation = -1;
    arrStyleStack.clear();
    arrStyleStackBytes.clear();

    // The body rule is resolved against the reset style's font, which is selected first, so
    // that its relative sizes never read the metrics a previous pass left behind.
    ResetStyle();
    const StyleState& s = styleCurrent;
    lfCurrent = LOGFONT{};
    SetFontNumbers(s, &lfCurrent);
    lfCurrent.lfCharSet = DEFAULT_CHARSET;
    s.sFaceFont.copy(lfCurrent.lfFaceName, LF_FACESIZE - 1);
    hSavedFont = GetCurrentObject(hDC, OBJ_FONT);
    pStyleFonts->BeginPass(hDC);
    if (!pStyleFonts->Select(hDC, lfCurrent, &tmCurrent)) GetTextMetrics(hDC, &tmCurrent);
    nSavedBkMode = SetBkMode(hDC, s.nBkMode);
    crSavedText = SetTextColor(hDC, s.crText);
    crSavedBkgnd = SetBkColor(hDC, s.crBkgnd);
    nRootFontSize = s.nSizeFont;
    nRootEm = tmCurrent.tmHeight;
    nRootEx = TextExtent("x").cy;
    ApplyBodyStyle(&styleCurrent);
    SelectStyleFont();

    auto accumulate = [&](SIZE sz) {
        pSize->cx = std::max(pSize->cx, sz.cx);
        pSize->cy = layout::Add(pSize->cy, sz.cy);
        if (!bMeasuring) R.top = layout::Add(R.top, sz.cy);
    };

    const int n = static_cast<int>(sText.size());
    for (int p = 0; p < n;) {
        int nStart = p;
        const BOOL bTable = FindTagStart(sText, &p, "table");
        if (p > nStart) accumulate(RenderText(sText.substr(nStart, p - nStart), R, nWrapWidth));
        if (bTable) {
            // The closing "</table>" begins the next inline piece, which ignores it.
            nStart = p;
            FindTableEnd(sText, &p);  // from the "<" of "<table" to that of its "</table"

            // A table of no rows measures -1 high; it takes no room from what is above it.
            SIZE sz = RenderTable(sText.substr(nStart, p - nStart), R);
            sz.cy = std::max<LONG>(sz.cy, 0);
            accumulate(sz);
        }
    }

    SetBkMode(hDC, nSavedBkMode);
    SetBkColor(hDC, crSavedBkgnd);
    SetTextColor(hDC, crSavedText);
    SelectObject(hDC, hSavedFont);
    arrStyleStack.clear();
    hSavedFont = nullptr;
}

}  // namespace ombrex::win32
