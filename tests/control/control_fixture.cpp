// SPDX-License-Identifier: MIT
#include "tests/control/control_fixture.h"

#include <cstdint>

#include <ombrex/platform/resources/bundle.h>
#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>

namespace ctltest {

// The four colours differ, so a single pixel is enough to tell which frame is on show.
const COLORREF kFrameColours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255),
                                   RGB(255, 255, 0)};

namespace {

const char* const kParentClass = "ControlTestParent";

LRESULT CALLBACK ParentProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    switch (m) {
        case WM_ERASEBKGND:
            // Reports the background as erased, since WM_PAINT fills the whole client area.
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            RECT rc;
            GetClientRect(h, &rc);
            HBRUSH br = CreateSolidBrush(kParentColour);
            FillRect(hdc, &rc, br);
            DeleteObject(br);
            EndPaint(h, &ps);
            return 0;
        }
        case kLinkMessage:
            // The string is copied into the log, so the entry outlives the sender's buffer.
            LinkMessages().emplace_back(reinterpret_cast<const char*>(w));
            return 0;
        default:
            return DefWindowProc(h, m, w, l);
    }
}

// Appends the low n bytes of v, lowest first: Put(b, 40, 4) adds 40, 0, 0, 0. n must not exceed 4,
// because shifting a 32-bit value by 32 is undefined.
void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<std::string>& LinkMessages() {
    static std::vector<std::string> v;
    return v;
}

void InstallTestResources() {
    // A 32-bit bottom-up packed DIB.
    const int w = 64, h = 16;
    std::vector<std::uint8_t> dib;
    Put(dib, 40, 4);
    Put(dib, w, 4);
    Put(dib, h, 4);
    Put(dib, 1, 2);
    Put(dib, 32, 2);
    // Six zero fields complete the header: 16 bytes so far + 24 = 40, the size written in its
    // first field.
    for (int i = 0; i < 6; ++i) Put(dib, 0, 4);
    // A positive height means the bottom row is stored first.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            // Sixteen columns per frame: x = 15 still gives 0, x = 16 gives 1 and x = 63 gives 3.
            const COLORREF cr = kFrameColours[x / 16];
            // COLORREF holds red in its low byte, while the DIB stores blue first, so red and blue
            // swap: RGB(255, 0, 0) becomes 0x00FF0000, written as 0, 0, 255, 0.
            Put(dib, (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr), 4);
        }
    }
    std::vector<ombrex::BundleEntry> v;
    v.push_back({2, kStripId, dib});
    const auto bytes = ombrex::ResourceBundle::Write(std::move(v));
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(ombrex::UseResourceBundleBytes(bytes->data(), bytes->size()));
}

LRESULT ProbeStatic::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    // The base class runs first, so the counts below show what its handler had already drawn by
    // the time it returned.
    const LRESULT r = CMarkupStatic::WindowProc(msg, wp, lp);
    if (msg == WM_PAINT) ++nPaints;
    if (msg == WM_SETCURSOR) {
        RECT rc{};
        ::GetClientRect(m_hWnd, &rc);
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += ombrex::GetWindowPixel(m_hWnd, x, y) == crHoverProbe;
        // The probe colour must be set before the mouse moves; until then it is 0 and black pixels
        // are counted.
        arrCursorReplies.push_back({r, n, GetRenderer().GetHoverLink()});
    }
    return r;
}

void ControlTest::SetUp() {
    ombrex::ResetWindowManager();
    hb = &ombrex::headless::InstallHeadless();
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kParentClass;
    RegisterClass(&wc);
    hParent = CreateWindowEx(0, kParentClass, "parent", WS_POPUP | WS_VISIBLE, 40, 40, 400, 300,
                             nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(hParent);
    // The log is a static shared by all tests, so each one starts by emptying it.
    LinkMessages().clear();
    Pump();
}

void ControlTest::TearDown() {
    // The window goes while its object still exists, as its last messages may still reach the
    // object's WindowProc. A test may have destroyed the window already, or never attached a
    // control.
    if (ctrl && ::IsWindow(ctrl->m_hWnd)) ctrl->DestroyWindow();
    ctrl.reset();
    ombrex::ResetWindowManager();
}

// A further call in the same test replaces the previous object, so the earlier window must be
// destroyed first. Checks here are EXPECT because ASSERT returns without a value, which a function
// returning a reference cannot do.
ProbeStatic& ControlTest::Attach(const char* szText, int x, int y, int cx, int cy, DWORD dwStyle,
                                 const std::function<void(ProbeStatic&)>& before) {
    // For a child window the menu argument carries the control's id, here 100.
    hCtrl = CreateWindowEx(0, "Static", szText, WS_CHILD | WS_VISIBLE | dwStyle, x, y, cx, cy,
                           hParent, reinterpret_cast<HMENU>(std::uintptr_t{100}), nullptr, nullptr);
    EXPECT_TRUE(hCtrl);
    ctrl = std::make_unique<ProbeStatic>();
    // Runs while the object has no window yet, so setup made here is in place when the control
    // attaches.
    if (before) before(*ctrl);
    EXPECT_TRUE(ctrl->SubclassWindow(hCtrl));
    Pump();
    return *ctrl;
}

POINT ControlTest::ScreenOf(int x, int y) const {
    POINT pt{x, y};
    ::ClientToScreen(hCtrl, &pt);
    return pt;
}

int ControlTest::CountPixels(const RECT& rc, const std::function<bool(COLORREF)>& test) const {
    int n = 0;
    // Right and bottom are exclusive, so an empty rectangle counts 0.
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) n += test(Pixel(x, y)) ? 1 : 0;
    return n;
}

}  // namespace ctltest
