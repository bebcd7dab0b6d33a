// SPDX-License-Identifier: MIT
// A CMarkupStatic attached to a static child of a parent window on a fresh headless screen,
// with its fields opened up, a log of what WM_SETCURSOR left behind, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <ombrex/control/markup_static.h>
#include <ombrex/platform/backend/headless.h>
#include <ombrex/platform/window/user.h>
#include <ombrex/win32.h>

namespace ctltest {

// The parent paints its client area in this colour.
constexpr COLORREF kParentColour = RGB(0, 128, 0);
// Message the parent receives for clicked "msg" links (the renderer's link-message target).
constexpr UINT kLinkMessage = WM_APP + 7;

class ProbeStatic : public CMarkupStatic {
public:
    using CMarkupStatic::bAutoFrameRgn;
    using CMarkupStatic::bEnabled;
    using CMarkupStatic::bImageMode;
    using CMarkupStatic::crBkEnd;
    using CMarkupStatic::crBkMid;
    using CMarkupStatic::crBkStart;
    using CMarkupStatic::crText;
    using CMarkupStatic::hBkBitmap;
    using CMarkupStatic::hFont;
    using CMarkupStatic::hFrameBrush;
    using CMarkupStatic::hFrameRgn;
    using CMarkupStatic::nAlign;
    using CMarkupStatic::nBkEffect;
    using CMarkupStatic::nBkMode;
    using CMarkupStatic::nFrameHeight;
    using CMarkupStatic::nFrameRate;
    using CMarkupStatic::nFrameWidth;
    using CMarkupStatic::nGranularity;
    using CMarkupStatic::nImageHeightPercent;
    using CMarkupStatic::nImageWidthPercent;
    using CMarkupStatic::nMarginX;
    using CMarkupStatic::nMarginY;
    using CMarkupStatic::nRoundHeight;
    using CMarkupStatic::nRoundWidth;
    using CMarkupStatic::nTimerId;
    using CMarkupStatic::rcContent;
    using CMarkupStatic::sImageTag;
    using CMarkupStatic::sMarkup;
    using CMarkupStatic::szContent;
    using CMarkupStatic::szImage;

    // What the window showed and returned at the moment each WM_SETCURSOR returned.
    struct CursorReply {
        LRESULT nResult;
        int nHoverPixels;  // pixels of the hover colour in the control
        int nHoverLink;
    };
    std::vector<CursorReply> arrCursorReplies;
    COLORREF crHoverProbe = 0;
    int nPaints = 0;

    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Pump() { ombrex::PumpMessagesUntilIdle(); }

    // Creates the static (visible, with the text) at (x, y) in the parent, lets `before` set
    // up the object before attachment, attaches it and pumps until idle.
    ProbeStatic& Attach(const char* szText, int x = 20, int y = 20, int cx = 200, int cy = 60,
                        DWORD dwStyle = SS_LEFT,
                        const std::function<void(ProbeStatic&)>& before = {});
    POINT ScreenOf(int x, int y) const;  // a client point of the control on the screen

    // Pixels of the control (client coordinates) matching a test.
    int CountPixels(const RECT& rc, const std::function<bool(COLORREF)>& test) const;
    int CountColour(const RECT& rc, COLORREF cr) const {
        return CountPixels(rc, [cr](COLORREF c) { return c == cr; });
    }
    COLORREF Pixel(int x, int y) const { return ombrex::GetWindowPixel(hCtrl, x, y); }
    RECT Client() const {
        RECT rc{};
        ::GetClientRect(hCtrl, &rc);
        return rc;
    }

    ombrex::headless::HeadlessBackend* hb = nullptr;
    HWND hParent = nullptr;
    HWND hCtrl = nullptr;
    std::unique_ptr<ProbeStatic> ctrl;
};

// Link messages the parent received, in order (one UI thread).
std::vector<std::string>& LinkMessages();

// Installs a program resource bundle with a 64 x 16 strip of four 16 x 16 frames (kStripId),
// frame i filled with kFrameColours[i].
constexpr int kStripId = 501;
extern const COLORREF kFrameColours[4];
void InstallTestResources();

}  // namespace ctltest
