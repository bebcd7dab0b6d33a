// SPDX-License-Identifier: MIT
// The scope guards: what each one undoes at the end of its scope, and in which order.
#include <gtest/gtest.h>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/win32.h>

namespace {

TEST(Scoped, SelectionsAreUndoneBeforeTheirObjectsAreDeleted) {
    ScopedDibDc surface(4, 2);
    ASSERT_TRUE(surface.Ok());
    HDC hDC = surface.Dc();
    HGDIOBJ hPenBefore = GetCurrentObject(hDC, OBJ_PEN);
    HPEN hPen = nullptr;
    {
        ScopedObject<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
        hPen = pen.Get();
        ScopedSelect selected(hDC, pen.Get());
        EXPECT_TRUE(selected.Ok());
        EXPECT_EQ(GetCurrentObject(hDC, OBJ_PEN), hPen);
    }
    EXPECT_EQ(GetCurrentObject(hDC, OBJ_PEN), hPenBefore);
    EXPECT_EQ(GetObjectType(hPen), 0u);  // deleted, not left selected and alive
}

TEST(Scoped, FailedSelectionRestoresNothing) {
    ScopedMemoryDc dc;
    ASSERT_TRUE(dc);
    ScopedSelect none(dc.Get(), nullptr);
    EXPECT_FALSE(none.Ok());
    ScopedDibDc other(2, 2);
    ASSERT_TRUE(other.Ok());
    // A bitmap lives in one DC at a time.
    ScopedBitmapDc second(other.Bitmap());
    EXPECT_FALSE(second.Ok());
    EXPECT_NE(second.Dc(), nullptr);
}

TEST(Scoped, DibSectionIsTopDownAndCanBeHandedOut) {
    ScopedDibDc surface(3, 2);
    ASSERT_TRUE(surface.Ok());
    EXPECT_EQ(surface.Width(), 3);
    EXPECT_EQ(surface.Height(), 2);
    SetPixel(surface.Dc(), 2, 1, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(surface.Row(1)[2] & 0xFFFFFF, 0x102030u);  // 0xRRGGBB, bottom row second
    EXPECT_EQ(surface.Bits() + 5, &surface.Row(1)[2]);

    HBITMAP hBitmap = surface.Release();
    ASSERT_NE(hBitmap, nullptr);
    // Deselected: it can go into another DC, and outlives the guard.
    ScopedObject<HBITMAP> owned(hBitmap);
    ScopedBitmapDc again(owned.Get());
    EXPECT_TRUE(again.Ok());
    EXPECT_EQ(GetPixel(again.Dc(), 2, 1), RGB(0x10, 0x20, 0x30));
}

TEST(Scoped, NoDibSectionOfNoSize) {
    for (const SIZE sz : {SIZE{0, 4}, SIZE{4, 0}, SIZE{-1, 4}}) {
        std::uint32_t* pBits = reinterpret_cast<std::uint32_t*>(1);
        EXPECT_EQ(CreateDibSection32(nullptr, sz.cx, sz.cy, &pBits), nullptr);
        EXPECT_EQ(pBits, nullptr);
        EXPECT_FALSE(ScopedDibDc(sz.cx, sz.cy).Ok());
    }
}

TEST(Scoped, ResetDeletesTheObjectHeld) {
    ScopedObject<HBRUSH> brush(CreateSolidBrush(RGB(1, 2, 3)));
    HBRUSH hFirst = brush.Get();
    brush.Reset(CreateSolidBrush(RGB(4, 5, 6)));
    EXPECT_EQ(GetObjectType(hFirst), 0u);
    EXPECT_NE(GetObjectType(brush.Get()), 0u);
    HBRUSH hKept = brush.Release();
    EXPECT_FALSE(brush);
    EXPECT_NE(GetObjectType(hKept), 0u);
    DeleteObject(hKept);
}

}  // namespace
