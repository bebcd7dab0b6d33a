// SPDX-License-Identifier: MIT
// A program whose resources the build embedded (data/embed.rc): they are there before main.
#include <gtest/gtest.h>

#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>
#include "tests/resources/data/ids.h"

namespace {

// Reads a string, an icon, a bitmap and a dialog through the ordinary loading calls without
// installing a bundle first, so it passes only if the embedded data registered itself before the
// test ran. The expected sizes and texts must match the embedded resource script.
TEST(EmbeddedResources, ServeTheProgramFromTheStart) {
    char buf[64];
    EXPECT_EQ(LoadString(nullptr, IDS_HELLO, buf, sizeof buf), 30);
    EXPECT_STREQ(buf, "Hello from the embedded bundle");

    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(IDI_APP), RT_GROUP_ICON);
    HICON icon = static_cast<HICON>(
        LoadImage(module, MAKEINTRESOURCE(IDI_APP), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr);
    DestroyIcon(icon);

    // LR_CREATEDIBSECTION keeps the stored depth, which is why 8 bits per pixel can be checked
    // below.
    HBITMAP strip = static_cast<HBITMAP>(LoadImage(
        AfxFindResourceHandle(MAKEINTRESOURCE(IDB_STRIP), RT_BITMAP), MAKEINTRESOURCE(IDB_STRIP),
        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    ASSERT_NE(strip, nullptr);
    BITMAP bm{};
    GetObject(strip, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 64);
    EXPECT_EQ(bm.bmHeight, 16);
    EXPECT_EQ(bm.bmBitsPixel, 8);
    DeleteObject(strip);

    auto dlg = ombrex::LoadDialogTemplate(module, IDD_ABOUT);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->caption, "About");
    ASSERT_EQ(dlg->items.size(), 3u);
    // The text stays as written; "#128" is the number of IDI_APP.
    EXPECT_EQ(dlg->items[0].text, "#128");

    // A program with embedded resources keeps them.
    EXPECT_FALSE(ombrex::UseResourceBundleFile("/dev/null"));
}

}  // namespace
