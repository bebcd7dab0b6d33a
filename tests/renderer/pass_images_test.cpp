// SPDX-License-Identifier: MIT
// Images shared within a pass pair: one load per source and size, failures remembered, files
// known by their identity, everything released when the next pair starts.
#include <ombrex/renderer/pass_images.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <ombrex/platform/base/handle_table.h>
#include <ombrex/win32.h>

namespace {

using ombrex::markup::PassImages;

HGDIOBJ NewBitmap() {
    HDC hDC = CreateCompatibleDC(nullptr);
    HBITMAP h = CreateCompatibleBitmap(hDC, 4, 4);
    DeleteDC(hDC);
    return h;
}

TEST(PassImages, EachSourceAndSizeLoadsOncePerPass) {
    DeleteObject(NewBitmap());  // the stock objects a memory DC makes on first use
    const std::size_t nLive = ombrex::base::LiveCount();
    PassImages images;
    int nLoads = 0;
    auto load = [&]() -> HGDIOBJ {
        ++nLoads;
        return NewBitmap();
    };
    using K = PassImages::Kind;
    using F = PassImages::From;
    HGDIOBJ a = images.Get(images.Of(K::Bitmap, F::Resource, 7, ""), load);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(images.Get(images.Of(K::Bitmap, F::Resource, 7, ""), load), a);
    EXPECT_EQ(nLoads, 1);
    // Another size or source is another image.
    images.Get(images.Of(K::Bitmap, F::Resource, 7, "", 32, 32), load);
    images.Get(images.Of(K::Bitmap, F::Resource, 7, "", 48, 48), load);
    images.Get(images.Of(K::Bitmap, F::Library, 7, "lib.bundle"), load);
    EXPECT_EQ(nLoads, 4);
    // A failed load is not retried within the pass.
    int nFailed = 0;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(images.Get(images.Of(K::Bitmap, F::Resource, 9, ""),
                             [&]() -> HGDIOBJ {
                                 ++nFailed;
                                 return nullptr;
                             }),
                  nullptr);
    EXPECT_EQ(nFailed, 1);
    images.Clear();
    EXPECT_EQ(ombrex::base::LiveCount(), nLive);
    images.Get(images.Of(K::Bitmap, F::Resource, 7, ""), load);
    EXPECT_EQ(nLoads, 5);  // a new pass loads again
}

TEST(PassImages, AFileIsKnownByItsIdentityOncePerPair) {
    char szPath[] = "/tmp/ombrex-pass-images-XXXXXX";
    const int fd = mkstemp(szPath);
    ASSERT_GE(fd, 0);
    close(fd);
    auto write = [&](const char* sz) {
        FILE* f = std::fopen(szPath, "wb");
        std::fputs(sz, f);
        std::fclose(f);
    };
    write("one");
    const std::string sPath = szPath;
    const std::string sName = sPath.substr(sPath.rfind('/') + 1);
    using K = PassImages::Kind;
    using F = PassImages::From;
    PassImages images;
    int nLoads = 0;
    auto load = [&]() -> HGDIOBJ {
        ++nLoads;
        return NewBitmap();
    };
    // Every spelling of the path is the one file, read once.
    for (const std::string& s : {sPath, "/tmp//" + sName, "/tmp/./" + sName, "/tmp/../tmp/" + sName})
        images.Get(images.Of(K::Bitmap, F::File, 0, s), load);
    EXPECT_EQ(nLoads, 1);
    // Within the pair a spelling keeps the identity it was first found with, whatever
    // happens to the file; the next pair looks again.
    const auto key = images.Of(K::Bitmap, F::File, 0, sPath);
    write("longer");
    EXPECT_EQ(images.Of(K::Bitmap, F::File, 0, sPath), key);
    images.Clear();
    EXPECT_NE(images.Of(K::Bitmap, F::File, 0, sPath), key);
    std::remove(szPath);
    images.Clear();
    EXPECT_EQ(images.Of(K::Bitmap, F::File, 0, sPath).sPath, sPath);  // none: known by name
    images.Clear();
}

}  // namespace
