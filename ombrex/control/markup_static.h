// SPDX-License-Identifier: MIT
// CMarkupStatic: a static control that shows markup through its own CMarkupRenderer, painted
// double-buffered over a background snapshot, inside an optional frame shape, with link hover,
// clicks, links by keyboard (opt-in) and image-list animation by timer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <ombrex/export.h>
#include <ombrex/platform/window/accessible.h>
#include <ombrex/platform/window/afx.h>
#include <ombrex/renderer/markup_renderer.h>

OMBREX_WIN32_BEGIN

// Sent by the renderer to its control whenever the hovered link changes.
constexpr UINT WM_MARKUP_HOVER = WM_APP + 0x64;
// The one animation timer of a control.
constexpr UINT_PTR kAnimationTimerId = 260;

class CMarkupStatic : public CStatic {
public:
    CMarkupStatic();
    ~CMarkupStatic() override;
    CMarkupStatic(const CMarkupStatic&) = delete;
    CMarkupStatic& operator=(const CMarkupStatic&) = delete;

    // Stops the animation timer and destroys the window; the object can be attached again.
    BOOL DestroyWindow() override;

    // ---- Look setters: each stores its values and repaints (nothing before a window exists).
    // Space in pixels between the client edge and the content, left/right and top/bottom.
    void SetMargins(int cx, int cy);
    // Bits 0-1 horizontal (0 from the style, 1 left, 2 right, 3 centre), bits 2-3 vertical
    // (0 from the style, 4 top, 8 bottom, 0xC middle).
    void SetAlignment(int nNewAlign);
    // FALSE: lines break only where the markup breaks them (SS_LEFTNOWORDWRAP).
    void SetWordWrap(BOOL bWrap);
    // 0xFFFFFFFF: the markup is not wrapped in a text colour.
    void SetTextColor(COLORREF cr);
    // A solid background of one colour (the effect becomes solid).
    void SetBkColor(COLORREF cr);
    // The start, middle and end colours of the background effect.
    void SetBkColors(COLORREF crStart, COLORREF crMid, COLORREF crEnd);
    // 1: the background is a copy of what lies under the control; else the painter fills it.
    void SetBkMode(int nMode);
    // Background effect -1 (transparent) to 15 (metal), as the markup's bgeffect names them;
    // nNewGranularity is the grain of the pattern effects.
    void SetBkEffect(int nEffect, BYTE nNewGranularity);
    // Takes ownership of hRgn (none removes the shape); a resize drops a shape given here.
    void SetFrameRgn(HRGN hRgn);
    // Shapes remade from the client rectangle at every resize.
    void SetRectFrame();
    // A rounded rectangle with corner ellipses nWidth x nHeight pixels.
    void SetRoundRectFrame(int nWidth, int nHeight);
    // Takes ownership of hBrush when hBrush, nWidth and nHeight are all non-zero.
    void SetFrameBrush(HBRUSH hBrush, int nWidth, int nHeight);
    // A frame along the shape in colour cr, strokes nWidth wide and nHeight high (pixels).
    void SetFrameColor(COLORREF cr, int nWidth, int nHeight);
    // A new region over the client rectangle, rounded by nRoundWidth x nRoundHeight; the
    // caller owns it.
    HRGN CreateFrameRgn() const;

    // ---- Content setters: each composes markup and shows it. SetWindowText (WM_SETTEXT)
    // takes its text as markup and switches to text mode; the window's own text stays.
    // Icon resource nID, at *szSize (pixels) or the system's icon size.
    void SetIcon(int nID, const SIZE* szSize = nullptr);
    // Bitmap resource nID, pixels of crMaskColor transparent (0xFFFFFFFF: no mask).
    void SetBitmap(int nID, COLORREF crMaskColor = 0xFF00FF);
    // Frame nIndex of the image strip in bitmap resource nID, frames *szSize or square.
    void SetImageList(int nID, int nIndex, const SIZE* szSize = nullptr,
                      COLORREF crMaskColor = 0xFF00FF);
    // The strip of bitmap resource nID played frame by frame at the frame rate.
    void SetAnimation(int nID, const SIZE* szSize = nullptr, COLORREF crMaskColor = 0xFF00FF);
    // Period of the animation timer in milliseconds; 0 stops it.
    void SetFrameRate(UINT nNewFrameRate);
    void KillAnimationTimer();
    // A link showing sCaption to sURL; bMsg makes it a msg link sent to the parent.
    void SetHyperlink(const std::string& sCaption, const std::string& sURL, BOOL bMsg = 0);
    // Percent of the natural size; 0 fits that dimension to the control.
    void SetImageSize(int nWidthPercent, int nHeightPercent);
    // The "a:link" and "a:hover" rules: colour and underline of links, normal and hovered.
    void SetLinkColors(COLORREF crLink, BOOL bLinkUnderline, COLORREF crHover,
                       BOOL bHoverUnderline);
    // The font becomes the "body" style; null only forgets the font.
    void ApplyFont(HFONT hNewFont);

    // ---- Links by keyboard. With WS_TABSTOP (which SetLinkKeyboard sets and clears) the control
    // takes the focus from the dialog manager; Tab, Shift+Tab and the arrows move between its
    // links in document order, Enter and Space open the focused one as a click does, and the
    // focused link is framed by a focus rectangle and hovered while the mouse hovers no other.
    // Without it the control never takes the focus.
    void SetLinkKeyboard(BOOL bKeyboard);
    BOOL GetLinkKeyboard() const;
    // The focused link's number (nLinkIndex of its areas), -1 for none.
    int GetFocusLink() const { return nFocusLink; }

    // ---- Paint
    // Draws the markup of the last measuring pass from the snapshot; null takes the
    // window's own device context.
    void DrawContent(HDC hdc);
    // Invalidates the control and paints it at once (and the parent's corners of a shape).
    void Redraw();

    // Read access for owners and tools.
    const std::string& GetMarkup() const { return sMarkup; }
    const RECT& GetContentRect() const { return rcContent; }
    CMarkupRenderer& GetRenderer() { return renderer; }
    // The encoding of the markup the control shows and of its window text: CP_ACP (code page
    // 1252, the default) or CP_UTF8; other values are refused (FALSE). Repaints.
    BOOL SetTextEncoding(UINT nCodePage);
    UINT GetTextEncoding() const { return renderer.GetTextEncoding(); }

protected:
    void PreSubclassWindow() override;

    // Message handlers.
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnMouseLeave();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnEnable(BOOL bEnable);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    LRESULT OnMarkupHover(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    LRESULT OnUpdateUIState(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);  // markup_static_accessible.cpp

    // Private steps.
    void SetMarkup(const std::string& sText);
    void DeleteBkBitmap();
    // Replaces the shape without repainting (SetFrameRgn repaints).
    void ReplaceFrameRgn(HRGN hRgn);
    void MakeBkBitmap(HDC hdcPaint, const RECT& rc);
    void GrowBkBitmap(HDC hdcPaint, const RECT& rc);
    // Where the measured block goes in rc (placement rules of the paint).
    static RECT PlaceContent(const RECT& rc, DWORD dwStyle, int nAlign, int nMarginX, int nMarginY,
                             SIZE szBlock);
    POINT CursorInClient() const;

    // Keyboard links: the links that take the focus (those with a target), in document order,
    // from the areas of the last drawing pass.
    std::vector<int> LinkStops() const;
    bool HasFocusedLink() const;  // keyboard on, the focus here, and a link focused
    void FocusLink(int nLink);    // focuses, hovers and repaints
    // The stop before (nStep -1) or after (+1) the focused one, or -1 at that end.
    int NextLinkStop(int nStep) const;
    // The mouse's hover, or the focused link's where the mouse is on no link.
    BOOL HoverLinkAt(POINT pt);
    void ShowHover(int nLink);
    // After new markup: the focused link stays unless the links became fewer.
    void KeepFocusLink(size_t nStopsBefore);
    void DrawFocusRing(HDC hdc) const;
    // The focused link gave up the hover (the focus left, or the keyboard was switched off).
    void ReturnHoverToMouse();
    // Tells assistive technology that the focused link changed (markup_static_accessible.cpp).
    void NotifyLinkFocus();

    // The renderer comes first so that it is built before and destroyed after the rest.
    CMarkupRenderer renderer;

    HBITMAP hBkBitmap = nullptr;  // owned
    HRGN hFrameRgn = nullptr;     // owned
    BOOL bAutoFrameRgn = 0;
    int nRoundWidth = 0;
    int nRoundHeight = 0;
    HBRUSH hFrameBrush = nullptr;  // owned
    int nFrameWidth = 0;
    int nFrameHeight = 0;
    int nMarginX = 0;
    int nMarginY = 0;
    RECT rcContent{};
    SIZE szContent{};
    SIZE szImage{-1, -1};
    int nAlign = 0;
    std::string sMarkup;
    int nImageWidthPercent = 100;
    int nImageHeightPercent = 100;
    BOOL bEnabled = 1;
    UINT_PTR nTimerId = 0;
    UINT nFrameRate = 0;
    BOOL bImageMode = 0;
    std::string sImageTag;
    HFONT hFont = nullptr;  // not owned
    COLORREF crText = 0;
    COLORREF crBkStart = 0;
    COLORREF crBkMid = 0;
    COLORREF crBkEnd = 0;
    int nBkMode = 2;
    int nBkEffect = 0;
    BYTE nGranularity = 5;
    int nFocusLink = -1;
    bool bHasFocus = false;
    // What assistive technology reads: made at its first question.
    class CAccessibleLabel;
    std::unique_ptr<CAccessibleLabel> pAccessible;
    int nKeyboardRequest = -1;  // SetLinkKeyboard before attachment: 0 or 1, applied then

    // Set while PreSubclassWindow runs: the window still has the static's own procedure, so
    // repaints wait until the control's procedure is in place.
    bool bAttaching = false;

    OMBREX_DECLARE_MESSAGE_MAP()
};

OMBREX_WIN32_END
