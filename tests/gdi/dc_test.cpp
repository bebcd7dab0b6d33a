// SPDX-License-Identifier: MIT
// Memory DCs, object selection, save/restore, device caps and handle checks.
#include <ombrex/platform/gdi/dc.h>

#include <gtest/gtest.h>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/base/handle_table.h>
#include <ombrex/win32.h>
#include "tests/gdi/raster_fixture.h"

using ombrex::test::MemDc;

// Checks the GDI device context layer through its public calls, with some steps into the internals
// for live handle counts and for DCs that draw on a supplied surface. The tests create objects,
// select them, draw or change state, then read back return values, attributes and pixels. Objects
// must leave a DC before they can be deleted, so the steps of a test depend on their order. Screen
// resolution and size are settings outside a DC, and the test that changes them sets them again
// before it ends.
TEST(MemoryDc, StartsWithOnePixelMonochromeBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    BITMAP bm{};
    HGDIOBJ bmp = GetCurrentObject(dc, OBJ_BITMAP);
    ASSERT_EQ(GetObject(bmp, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

TEST(MemoryDc, SelectObjectReturnsPreviousAndDeleteWaitsForDeselection) {
    DeleteDC(CreateCompatibleDC(nullptr));  // stock objects are made on first use
    size_t live = ombrex::base::LiveCount();
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bmp = CreateCompatibleBitmap(dc, 4, 4);
        HGDIOBJ oldBmp = SelectObject(dc, bmp);
        EXPECT_EQ(GetObjectType(oldBmp), static_cast<DWORD>(OBJ_BITMAP));
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
        // Selected objects are refused, as the platform refuses them.
        EXPECT_FALSE(DeleteObject(pen));
        EXPECT_FALSE(DeleteObject(bmp));
        // A bitmap lives in one DC at a time.
        HDC other = CreateCompatibleDC(nullptr);
        EXPECT_EQ(SelectObject(other, bmp), nullptr);
        DeleteDC(other);
        EXPECT_EQ(SelectObject(dc, oldPen), pen);
        EXPECT_EQ(SelectObject(dc, oldBmp), bmp);
        EXPECT_TRUE(DeleteObject(pen));
        EXPECT_TRUE(DeleteObject(bmp));
        DeleteDC(dc);
    }
    EXPECT_EQ(ombrex::base::LiveCount(), live);
}

TEST(MemoryDc, StockObjectsSurviveDeleteObject) {
    for (int id : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                   WHITE_PEN, BLACK_PEN, NULL_PEN}) {
        HGDIOBJ h = GetStockObject(id);
        ASSERT_NE(h, nullptr) << id;
        // Deleting a stock object reports success yet changes nothing: the same handle comes back
        // and still has a type.
        EXPECT_TRUE(DeleteObject(h));
        EXPECT_EQ(GetStockObject(id), h);
        EXPECT_NE(GetObjectType(h), 0u) << id;
    }
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(GetObjectType(GetStockObject(NULL_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), static_cast<DWORD>(OBJ_FONT));
    HBRUSH sys = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_TRUE(DeleteObject(sys));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), sys);
}

TEST(MemoryDc, SaveAndRestoreState) {
    MemDc m(8, 8);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    SetTextColor(m.dc(), RGB(10, 20, 30));
    int level = SaveDC(m.dc());
    EXPECT_EQ(level, 1);
    HGDIOBJ old = SelectObject(m.dc(), pen);
    SetTextColor(m.dc(), RGB(40, 50, 60));
    SetBkMode(m.dc(), TRANSPARENT);
    SetViewportOrgEx(m.dc(), 3, 4, nullptr);
    IntersectClipRect(m.dc(), 0, 0, 2, 2);
    EXPECT_EQ(SaveDC(m.dc()), 2);
    SetTextColor(m.dc(), RGB(70, 80, 90));
    // -1 means the most recent save, level 2, which was taken after the colour became (40, 50,
    // 60). Level 1 stays on the stack.
    EXPECT_TRUE(RestoreDC(m.dc(), -1));
    EXPECT_EQ(GetTextColor(m.dc()), RGB(40, 50, 60));
    // A positive number names a level. Going back to level 1 undoes the pen, text colour,
    // background mode, origin and clip together, since they all changed after that save.
    EXPECT_TRUE(RestoreDC(m.dc(), level));
    EXPECT_EQ(GetTextColor(m.dc()), RGB(10, 20, 30));
    EXPECT_EQ(GetBkMode(m.dc()), OPAQUE);
    POINT org;
    GetViewportOrgEx(m.dc(), &org);
    EXPECT_EQ(org.x, 0);
    // GetClipRgn fills an existing region, so one must be created first. A result of 0 means the
    // DC has no clip region, as before IntersectClipRect.
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(m.dc(), probe), 0);
    DeleteObject(probe);
    EXPECT_EQ(GetCurrentObject(m.dc(), OBJ_PEN), old);
    EXPECT_FALSE(RestoreDC(m.dc(), 1));  // nothing saved any more
    EXPECT_TRUE(DeleteObject(pen));      // restoring released the pen
}

TEST(MemoryDc, DeviceCapsFollowSettings) {
    MemDc m(2, 2);
    EXPECT_EQ(GetDeviceCaps(m.dc(), LOGPIXELSY), 96);
    // The same DC answers with the new value, so the resolution is looked up at the time of the
    // call and not fixed at creation.
    ombrex::SetScreenDpi(144);
    EXPECT_EQ(GetDeviceCaps(m.dc(), LOGPIXELSX), 144);
    EXPECT_EQ(GetDeviceCaps(m.dc(), LOGPIXELSY), 144);
    ombrex::SetScreenDpi(96);
    EXPECT_EQ(GetDeviceCaps(m.dc(), BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(m.dc(), RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_NE(GetDeviceCaps(m.dc(), RASTERCAPS) & RC_STRETCHBLT, 0);
    ombrex::SetScreenSize(800, 600);
    EXPECT_EQ(GetDeviceCaps(m.dc(), HORZRES), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    ombrex::SetScreenSize(1280, 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
}

TEST(Handles, StaleAndWrongKindHandlesFailWithoutEffect) {
    MemDc m(4, 4);
    m.Fill(RGB(0, 0, 255));
    HBRUSH br = CreateSolidBrush(RGB(255, 0, 0));
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HRGN rgn = CreateRectRgn(0, 0, 2, 2);
    EXPECT_TRUE(DeleteObject(br));
    RECT rc{0, 0, 4, 4};
    EXPECT_EQ(FillRect(m.dc(), &rc, br), 0);                             // stale
    EXPECT_EQ(FillRect(m.dc(), &rc, reinterpret_cast<HBRUSH>(pen)), 0);  // a pen is no brush
    EXPECT_EQ(SelectObject(m.dc(), br), nullptr);
    EXPECT_FALSE(FillRgn(m.dc(), reinterpret_cast<HRGN>(pen),
                         static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_FALSE(BitBlt(reinterpret_cast<HDC>(rgn), 0, 0, 1, 1, m.dc(), 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(m.dc(), 0, 0, 1, 1, reinterpret_cast<HDC>(rgn), 0, 0, SRCCOPY));
    EXPECT_EQ(GetObjectType(br), 0u);
    EXPECT_EQ(GetObject(br, 0, nullptr), 0);
    // Made-up numbers never resolve.
    for (std::uint32_t n : {0u, 1u, 0xFFFFFu, 0xFFFFFFFFu, 0x12345678u}) {
        EXPECT_FALSE(DeleteObject(NumberToHandle<HGDIOBJ>(n))) << n;
        EXPECT_EQ(SetTextColor(NumberToHandle<HDC>(n), 0), CLR_INVALID);
    }
    // The 4 x 4 bitmap began all blue, so 16 blue pixels prove that none of the refused calls drew
    // anything.
    EXPECT_EQ(m.Count(RGB(0, 0, 255)), 16);
    DeleteObject(pen);
    DeleteObject(rgn);
}

TEST(WindowDc, DrawsThroughItsOriginAndBaseClip) {
    // A window's backing store with a child window at (10, 5), 20 x 10, half hidden.
    ombrex::gdi::Surface store;
    ASSERT_TRUE(store.Allocate(40, 30, 32, false));
    ombrex::gdi::ExternalSurface ext;
    ext.surface = &store;
    ext.deviceOrigin = POINT{10, 5};
    // The clip is relative to the device origin: 0..12 by 0..10 at (10, 5) becomes x 10..22 and y
    // 5..15 on the store.
    ext.baseClip = ombrex::gdi::Region(RECT{0, 0, 12, 10});
    HDC dc = ombrex::gdi::CreateDcForSurface(ext);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 12);
    HBRUSH ink = CreateSolidBrush(RGB(255, 0, 0));
    // Larger than the visible part on each side, so only the base clip can limit the fill. The 12
    // x 10 area gives the 120 pixels counted below.
    RECT all{-100, -100, 100, 100};
    FillRect(dc, &all, ink);
    int painted = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 10 && x < 22 && y >= 5 && y < 15;
            bool red = store.GetPixel(x, y) == RGB(255, 0, 0);
            ASSERT_EQ(red, inside) << x << "," << y;
            painted += red;
        }
    EXPECT_EQ(painted, 120);
    // DC point (0, 0) is store pixel (10, 5), the first one painted.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 15, 0), CLR_INVALID);  // outside the visible part
    // A bitmap cannot be selected into a window DC.
    HBITMAP bmp = CreateCompatibleBitmap(dc, 2, 2);
    EXPECT_EQ(SelectObject(dc, bmp), nullptr);
    // The window layer moves the window: drawing follows.
    ext.deviceOrigin = POINT{0, 0};
    ext.baseClip = ombrex::gdi::Region(RECT{0, 0, 2, 2});
    ombrex::gdi::SetDcExternal(dc, ext);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &all, blue);
    EXPECT_EQ(store.GetPixel(1, 1), RGB(0, 0, 255));
    // Pixel (2, 2) lies just past the new clip, and the first fill began at (10, 5), so it still
    // holds its initial zero.
    EXPECT_EQ(store.GetPixel(2, 2), 0u);
    DeleteObject(blue);
    DeleteObject(ink);
    DeleteObject(bmp);
    DeleteDC(dc);
}
