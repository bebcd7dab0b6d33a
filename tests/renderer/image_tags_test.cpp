// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include <ombrex/platform/base/handle_table.h>
#include <ombrex/win32.h>
#include "tests/renderer/image_fixture.h"

using namespace image_test;
using namespace image_ids;

namespace {

struct BoxCase {
    std::string sMarkup;
    int nWidth, nHeight;  // 0 x 0: nothing placed
};

}  // namespace

TEST_F(ImageTagTest, BoxesWithAndWithoutShadow) {
    const BoxCase cases[] = {
        {"<bmp idres=200>", 64, 32},
        {"<bmp idres=200 width=50% height=50%>", 32, 16},
        {"<bmp idres=200 width=50% height=50% style=s>", 36, 20},
        {"<bmp idres=200 width=50%>", 32, 32},
        {"<bmp idres=200 width=40 height=10>", 40, 10},
        {"<bmp idres=200 hotstyle=s>", 68, 36},  // either look's shadow grows the box
        // Icons are asked for at the system icon size (32) or a share of it.
        {"<icon idres=300>", 32, 32},
        {"<icon idres=300 width=50% height=50%>", 16, 16},
        {"<icon idres=300 width=24 height=24 style=s>", 28, 28},
        // A 64 x 16 strip has square 16 x 16 frames; 4 frames.
        {"<ilst idres=201>", 16, 16},
        {"<ilst idres=201 index=3>", 16, 16},
        {"<ilst idres=201 index=4>", 0, 0},
        {"<ilst idres=201 cx=8>", 8, 8},
        {"<ilst idres=201 cx=32>", 0, 0},  // 32 x 32 frames: no row fits in 16
        {"<ilst idres=201 cx=32 cy=16 width=50%>", 16, 16},
        {"<ilst idres=201 cx=65>", 0, 0},
        {"<ilst idres=201 style=s>", 20, 20},
        // A drawn size of 0 takes no hot area.
        {"<bmp idres=200 width=0>", 0, 0},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.sMarkup);
        const std::vector<RECT> boxes = Boxes(c.sMarkup);
        if (c.nWidth == 0) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].right - boxes[0].left, c.nWidth);
        EXPECT_EQ(boxes[0].bottom - boxes[0].top, c.nHeight);
    }
}

TEST_F(ImageTagTest, IconsAreLoadedAtTheSizeAskedFor) {
    // The 16 x 16 image of the icon is yellow, the 32 x 32 one green; both stand on the
    // baseline.
    MeasureDraw("<icon idres=300 width=50% height=50%><icon idres=300>");
    EXPECT_EQ(At(8, 24), kYellow);
    EXPECT_EQ(At(8, 8), kWhite);
    EXPECT_EQ(At(16 + 16, 16), kGreen);
    EXPECT_EQ(At(16 + 31, 31), kGreen);
    EXPECT_EQ(At(16 + 32, 16), kWhite);
}

TEST_F(ImageTagTest, SourceOrderAndFileKinds) {
    const std::string sBmp = WriteTemp("a.bmp", BmpFile(5, 7, Solid(5, 7, kGreen)));
    const std::string sIco = WriteTemp(
        "a.ico",
        IcoFile({{24, IconImage(24, 24, Solid(24, 24, kRed), [](int, int) { return true; })}}));
    // A PNG written by the drawing layer from a 6 x 4 surface.
    const std::string sPng = TempPath("a.png");
    {
        HDC hMem = CreateCompatibleDC(nullptr);
        HBITMAP hbm = CreateCompatibleBitmap(hMem, 6, 4);
        HGDIOBJ hPrev = SelectObject(hMem, hbm);
        ASSERT_TRUE(ombrex::WriteDcPng(hMem, sPng));
        SelectObject(hMem, hPrev);
        DeleteObject(hbm);
        DeleteDC(hMem);
    }
    const std::string sLib = WriteTemp("lib.bundle", ProgramBundle());
    const BoxCase cases[] = {
        {"<bmp idres=200 file=" + sBmp + ">", 64, 32},  // the resource comes first
        {"<bmp idres=0 file=" + sBmp + ">", 5, 7},
        {"<bmp file=" + sPng + ">", 6, 4},
        {"<bmp idres=999 file=" + sBmp + ">", 0, 0},  // a failed first source ends the tag
        {"<bmp file=" + sBmp + " iddll=200 srcdll=" + sLib + ">", 5, 7},
        {"<bmp iddll=200 srcdll=" + sLib + ">", 64, 32},
        {"<bmp iddll=5>", 0, 0},  // no library named
        {"<bmp iddll=200 srcdll=/bin/sh>", 0, 0},
        {"<icon file=" + sIco + " width=24 height=24>", 24, 24},
        {"<icon iddll=300 srcdll=" + sLib + " width=50% height=50%>", 16, 16},
        {"<ilst iddll=201 srcdll=" + sLib + ">", 16, 16},
        {"<bmp>", 0, 0},
        {"<icon>", 0, 0},
        {"<bmp file=" + TempPath("missing.bmp") + ">", 0, 0},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.sMarkup);
        const std::vector<RECT> boxes = Boxes(c.sMarkup);
        ASSERT_EQ(boxes.size(), c.nWidth ? 1u : 0u);
        if (c.nWidth) {
            EXPECT_EQ(boxes[0].right - boxes[0].left, c.nWidth);
            EXPECT_EQ(boxes[0].bottom - boxes[0].top, c.nHeight);
        }
    }
}

TEST_F(ImageTagTest, TheDrawingPassesDrawTheImagesMeasured) {
    // Whatever becomes of a file after the measuring pass, the drawing passes draw the image
    // it measured, inside the measured box.
    const std::string sPath = TempPath("changing.bmp");
    const std::string sMarkup = "x<bmp file=" + sPath + ">x";
    const struct {
        const char* szName;
        std::function<void()> change;
    } cases[] = {
        {"replaced by a larger image",
         [&] { WriteTemp("changing.bmp", BmpFile(40, 60, Solid(40, 60, kRed))); }},
        {"removed", [&] { std::remove(sPath.c_str()); }},
        {"replaced by a directory",
         [&] {
             std::remove(sPath.c_str());
             mkdir(sPath.c_str(), 0700);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szName);
        WriteTemp("changing.bmp", BmpFile(8, 8, Solid(8, 8, kGreen)));
        r.nMaxWidth = 0;
        SIZE sz{};
        r.Measure(hDC, sMarkup.c_str(), &sz);
        c.change();
        for (int nDraw = 0; nDraw < 2; ++nDraw) {
            Clear(kWhite);
            const RECT rc{0, 0, kSurface, kSurface};
            r.Draw(hDC, &rc);
            const PassReport& report = r.GetPassReport();
            EXPECT_EQ(report.nLineMismatches, 0);
            ASSERT_TRUE(report.bInk);
            EXPECT_GE(report.rcInk.top, 0);
            EXPECT_LE(report.rcInk.bottom, sz.cy);
            EXPECT_LE(report.rcInk.right, sz.cx);
            int nGreen = 0;
            for (int y = 0; y < sz.cy; ++y)
                for (int x = 0; x < sz.cx; ++x) nGreen += At(x, y) == kGreen;
            EXPECT_EQ(nGreen, 64);
        }
        rmdir(sPath.c_str());
        std::remove(sPath.c_str());
    }
}

TEST_F(ImageTagTest, HandlesMustBeLiveObjectsOfTheRightKind) {
    HBITMAP hbm = r.LoadBitmapResource(kBitmap64x32);
    HICON hIcon = r.LoadIconResource(kIcon, 16, 16);
    const auto n = [](auto h) { return std::to_string(HandleToNumber(h)); };
    EXPECT_EQ(Boxes("<bmp handle=" + n(hbm) + ">").size(), 1u);
    EXPECT_EQ(Boxes("<ilst handle=" + n(hbm) + " cx=32>").size(), 1u);
    EXPECT_EQ(Boxes("<icon handle=" + n(hIcon) + ">").size(), 1u);
    EXPECT_EQ(Boxes("<bmp handle=" + n(hIcon) + ">").size(), 0u);
    EXPECT_EQ(Boxes("<icon handle=" + n(hbm) + ">").size(), 0u);
    EXPECT_EQ(Boxes("<bmp handle=" + n(hDC) + ">").size(), 0u);
    EXPECT_EQ(Boxes("<bmp handle=12345><icon handle=0xFFFFFFFF>").size(), 0u);
    // A handle from the markup is the caller's: still live after both passes.
    SIZE sz{};
    r.GetEffectPainter().GetBitmapSize(hbm, &sz);
    EXPECT_EQ(sz.cx, 64);
    EXPECT_TRUE(DestroyIcon(hIcon));
    EXPECT_TRUE(DeleteObject(hbm));
    // A stale handle number places nothing.
    EXPECT_EQ(Boxes("<bmp handle=" + n(hbm) + ">").size(), 0u);
}

TEST_F(ImageTagTest, DefaultImageList) {
    EXPECT_TRUE(Boxes("<ilst index=2>").empty());  // no list yet
    r.SetImageList(kStrip, 16, 16, 4, RGB(255, 0, 255));
    ASSERT_NE(r.hImageList, nullptr);
    const std::vector<RECT> boxes = Boxes("<ilst index=2><ilst index=4><ilst index=0 width=8>");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].right - boxes[0].left, 16);
    EXPECT_EQ(boxes[1].left, 16);
    EXPECT_EQ(boxes[1].right - boxes[1].left, 8);
    EXPECT_EQ(At(8, 8), kBlue);  // icon 2 of the list
    r.SetImageList(999, 16, 16, 4, 0);
    EXPECT_EQ(r.hImageList, nullptr);
}

TEST_F(ImageTagTest, ImagesWrapWholeAndOverflowAlone) {
    // Two 64-wide images in 100: the second starts a new line below the first.
    std::vector<RECT> boxes = Boxes("<bmp idres=200><bmp idres=200>", 100);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].left, 0);
    EXPECT_EQ(boxes[1].top, 32);
    ASSERT_GE(r.GetLines().size(), 2u);
    EXPECT_EQ(r.GetLines()[0].bJustify, 1);
    // Wider than the rectangle: alone on its first line, overflowing.
    boxes = Boxes("<bmp idres=200>", 40);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].left, 0);
    EXPECT_EQ(boxes[0].top, 0);
    EXPECT_EQ(r.GetLines()[0].nWidth, 64);
    // After text it moves to the next line.
    boxes = Boxes("x<bmp idres=200>", 40);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].left, 0);
    EXPECT_GT(boxes[1].top, 0);
}

TEST_F(ImageTagTest, VerticalAlignmentInTheLine) {
    // Bottom alignment puts a 10-high image at the bottom of a line made 32 high by another.
    r.SetStyle("a:link", "vertical-align:bottom");
    std::vector<RECT> boxes = Boxes("<bmp idres=200><bmp idres=200 width=10 height=10>");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].top, 22);
    r.SetStyle("a:link", "vertical-align:middle");
    boxes = Boxes("<bmp idres=200><bmp idres=200 width=10 height=10>");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].top, 11);
    // A strip aligns by its box (with the shadow), a bitmap by its drawn height.
    r.SetStyle("a:link", "vertical-align:bottom");
    boxes =
        Boxes("<bmp idres=200><ilst idres=201 style=s><bmp idres=200 width=16 height=16 style=s>");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].top, 32 - 20);
    EXPECT_EQ(boxes[2].top, 32 - 16);
}

TEST_F(ImageTagTest, HotStyleWhileHoveredAndSinking) {
    // Normal look: colours and a soft shadow; hovered: grey and no shadow, moved by (4, 4).
    const std::string s = "<a href=x><bmp idres=200 style=s hotstyle=g></a>";
    MeasureDraw(s);
    EXPECT_EQ(At(2, 2), kRed);
    EXPECT_NE(At(66, 30), kWhite);  // the shadow right of the image
    ASSERT_EQ(r.GetLinkAreas().size(), 1u);
    EXPECT_EQ(r.GetLinkAreas()[0].rcArea.right, 68);

    Clear(0xFFFFFF);
    r.SetHoverLink(0);
    DrawAgain();
    const std::uint32_t nGreyRed = 0x4C4C4C;  // trunc(0.299 x 255) = 76
    EXPECT_EQ(At(2, 2), kWhite);
    EXPECT_EQ(At(6, 6), nGreyRed);
    EXPECT_EQ(At(67, 35), 0x1D1D1Du);  // blue: trunc(0.114 x 255) = 29
    // Another link hovered leaves the image in its normal look.
    Clear(0xFFFFFF);
    r.SetHoverLink(1);
    DrawAgain();
    EXPECT_EQ(At(2, 2), kRed);
}

TEST_F(ImageTagTest, DisabledLookKeepsShadows) {
    r.SetEnabled(FALSE);
    r.SetDisabledColor(RGB(0x40, 0x60, 0x80));
    MeasureDraw("<bmp idres=200 style=s><icon idres=300 style=g>");
    EXPECT_EQ(At(10, 10), 0x406080u);
    EXPECT_EQ(At(50, 20), 0x406080u);
    // The shadow is drawn in the disabled colour's darkness, below and right of the image.
    EXPECT_NE(At(66, 34), kWhite);
    EXPECT_NE(At(66, 34), 0x406080u);
    EXPECT_EQ(At(80, 10), 0x406080u);  // the icon: its shape filled
}

// A mask colour is an image colour: while disabled a named one keeps its value (it used to
// become the disabled colour and fill the whole box), as a number does.
TEST_F(ImageTagTest, DisabledMaskByNameOrNumberLeavesTheMaskedPartClear) {
    r.SetEnabled(FALSE);
    r.SetDisabledColor(RGB(0x40, 0x60, 0x80));
    for (const char* sz : {"<bmp idres=200 mask=blue>", "<bmp idres=200 mask=0xFF0000>"}) {
        Clear(0xFFFFFF);
        MeasureDraw(sz);
        EXPECT_EQ(At(10, 10), 0x406080u) << sz;  // the red half, in the disabled look
        EXPECT_EQ(At(50, 10), kWhite) << sz;     // the blue half is the mask
    }
}

TEST_F(ImageTagTest, AnimationRecordsTicksAndWrap) {
    MeasureDraw("<ilst idres=201 cx=16 speed=2>");
    ASSERT_EQ(r.arrAnimations.size(), 1u);
    const AnimationInfo& a = r.arrAnimations[0];
    EXPECT_EQ(a.nFrame, 0);
    EXPECT_EQ(a.nFrames, 4);
    EXPECT_EQ(a.nTick, 0);
    EXPECT_EQ(a.nSpeed, 2);
    EXPECT_EQ(At(8, 8), kRed);

    // The next frame every second tick, back to 0 after the last.
    const int expected[] = {0, 1, 1, 2, 2, 3, 3, 0, 0, 1};
    for (int i = 0; i < 10; ++i) {
        const BOOL bChanged = r.StepAnimations();
        EXPECT_EQ(bChanged, i % 2 == 1) << i;
        EXPECT_EQ(r.arrAnimations[0].nFrame, expected[i]) << i;
        DrawAgain();
        EXPECT_EQ(At(8, 8), kFrameColours[expected[i]]) << i;
    }

    // A strip that places nothing records nothing, so the records still pair up.
    MeasureDraw(
        "<ilst idres=201 index=9 speed=1><ilst idres=201 index=2 speed=1><ilst idres=201 "
        "speed=0>");
    ASSERT_EQ(r.arrAnimations.size(), 1u);
    EXPECT_EQ(r.arrAnimations[0].nFrame, 2);
    r.StepAnimations();
    DrawAgain();
    EXPECT_EQ(At(8, 8), kFrameColours[3]);
}

TEST_F(ImageTagTest, StepAnimationsRecords) {
    struct Case {
        AnimationInfo before, after;
        BOOL bChanged;
    } cases[] = {
        {{3, 4, 1, 2}, {0, 4, 0, 2}, TRUE},
        {{1, 4, 0, 3}, {1, 4, 1, 3}, FALSE},
        {{1, 4, 0, 1}, {2, 4, 0, 1}, TRUE},
        {{1, 4, 0, 0}, {2, 4, 0, 0}, TRUE},  // speed 1 or less: every step
        {{1, 4, 0, -5}, {2, 4, 0, -5}, TRUE},
        {{3, 0, 1, 2}, {3, 0, 1, 2}, FALSE},  // no frames: left alone
    };
    for (const Case& c : cases) {
        r.arrAnimations = {c.before};
        EXPECT_EQ(r.StepAnimations(), c.bChanged);
        const AnimationInfo& a = r.arrAnimations[0];
        EXPECT_EQ(a.nFrame, c.after.nFrame);
        EXPECT_EQ(a.nFrames, c.after.nFrames);
        EXPECT_EQ(a.nTick, c.after.nTick);
        EXPECT_EQ(a.nSpeed, c.after.nSpeed);
    }
    r.arrAnimations.clear();
    EXPECT_FALSE(r.StepAnimations());
}

TEST_F(ImageTagTest, EverythingLoadedIsReleased) {
    r.SetImageList(kStrip, 16, 16, 4, RGB(255, 0, 255));
    const std::string sLib = WriteTemp("lib.bundle", ProgramBundle());
    const std::string s =
        "<a href=x><bmp idres=200 style=s><icon idres=300 style=gs>"
        "<ilst idres=201 index=1 speed=3 style=s><ilst index=3>"
        "<ilst idres=201 index=7><bmp iddll=200 srcdll=" +
        sLib + "><icon idres=301 style=s></a>";
    // The first passes may create caches (the renderer keeps the fonts it made, hovered
    // ones included).
    MeasureDraw(s);
    r.SetHoverLink(0);
    DrawAgain();
    const std::size_t nLive = ombrex::base::LiveCount();
    for (int i = 0; i < 3; ++i) {
        MeasureDraw(s);
        r.SetHoverLink(0);
        DrawAgain();
    }
    EXPECT_EQ(ombrex::base::LiveCount(), nLive);
}

TEST_F(ImageTagTest, OversizedImagesTakeTheirBoxButDrawNothing) {
    MeasureDraw("x");  // the renderer's body font, which it keeps
    Clear(kWhite);
    const std::size_t nLive = ombrex::base::LiveCount();
    std::vector<RECT> boxes = Boxes(
        "<bmp idres=200 width=20000 height=20000>"
        "<icon idres=300 width=100000 height=50000>"
        "<ilst idres=201 width=9999999999 height=16>");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].right - boxes[0].left, 20000);
    EXPECT_EQ(boxes[1].left, 20000);
    EXPECT_EQ(boxes[1].bottom - boxes[1].top, 50000);
    EXPECT_EQ(boxes[2].right - boxes[2].left, kMaxMarkupNumber - 120000);  // clamped pen
    EXPECT_EQ(At(5, 5), kWhite);
    MeasureDraw("x");  // the images are held until the next measuring pass
    EXPECT_EQ(ombrex::base::LiveCount(), nLive);

    // At the side limit an image is drawn; its shadow offsets push the box past it.
    MeasureDraw("<bmp idres=200 width=16384 height=2>");
    EXPECT_EQ(At(5, 0), kRed);
    Clear(0xFFFFFF);
    MeasureDraw("<bmp idres=200 width=16384 height=2 style=s>");
    EXPECT_EQ(At(5, 0), kWhite);
}
