// SPDX-License-Identifier: MIT
// Resource bundles: round trips, damaged bundles, library modules and the program's resources.
#include <ombrex/platform/resources/bundle.h>
#include <ombrex/win32.h>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "tests/resources/test_images.h"

namespace ombrex::test {
namespace {

// Builds a small sample bundle in memory and checks the resource code at three levels: the bundle
// and dialog encodings alone, a bundle file opened as a library module, and the same bytes
// installed as the program's own resources. SampleEntries feeds SampleBundle, and its ids and
// sizes are the figures the later checks expect, so a change there means changing them too. The
// damage tests patch bytes at fixed places in the encoded form: a 16-byte header followed by 12
// bytes per entry. Program resources are state shared by the whole process, so the fixture resets
// them after each of its tests.
constexpr std::uint16_t kIcon = 3, kBitmap = 2, kString = 6, kDialog = 5, kGroupIcon = 14;

// A bundle with icon group 128 (16 and 32 pixel images), bitmap 134 (2 x 1, 24-bit), strings 101
// and 102, a dialog 102 and raw data 300.
std::vector<BundleEntry> SampleEntries() {
    std::vector<BundleEntry> e;
    Bytes small = IconImage32(16, 16, std::vector<std::uint32_t>(256, 0xFFFF0000), {});
    Bytes large = IconImage32(32, 32, std::vector<std::uint32_t>(1024, 0xFF0000FF), {});
    // Ids 1 and 2 are what the group below refers to. The group names its images by id and records
    // their byte sizes, so these three entries must stay in step.
    e.push_back({kIcon, 1, small});
    e.push_back({kIcon, 2, large});
    e.push_back({kGroupIcon, 128,
                 EncodeIconGroup({{16, 16, 32, static_cast<std::uint32_t>(small.size()), 1},
                                  {32, 32, 32, static_cast<std::uint32_t>(large.size()), 2}})});
    // A bitmap resource is an info header followed directly by its pixels, without the file header
    // that a .bmp file starts with.
    Bytes dib = InfoHeader(40, 2, 1, 24, BI_RGB);
    Bytes bits = PackRows({{0x102030, 0x405060}}, 24, false);
    dib.insert(dib.end(), bits.begin(), bits.end());
    e.push_back({kBitmap, 134, dib});
    // Stored as its 21 characters with no terminating zero; the LoadString checks below count on
    // that length.
    std::string about = "&About Ombrex_demo...";
    e.push_back({kString, 101, Bytes(about.begin(), about.end())});
    e.push_back({kString, 102, Bytes{'<', 'b', '>'}});
    DialogTemplate d;
    d.caption = "Demo";
    d.cx = 200;
    d.cy = 100;
    // The order is class, text, id, style, extended style, then position and size, ending with the
    // height.
    d.items.push_back({"BUTTON", "OK", 1, 0x50010001, 0, 10, 20, 50, 14});
    e.push_back({kDialog, 102, EncodeDialogTemplate(d)});
    // The first number is the type and the second the id, so this is type 300, id 1.
    e.push_back({300, 1, Bytes{1, 2, 3}});
    return e;
}

Bytes SampleBundle() {
    // The result is dereferenced without a check. That holds as long as no two sample entries
    // share a type and id, because Write then gives no value.
    return *ResourceBundle::Write(SampleEntries());
}

TEST(Bundle, RoundTripKeepsEveryEntry) {
    Bytes bytes = SampleBundle();
    auto b = ResourceBundle::Parse(bytes.data(), bytes.size());
    ASSERT_TRUE(b);
    auto entries = SampleEntries();
    EXPECT_EQ(b->Entries().size(), entries.size());
    for (const BundleEntry& e : entries) {
        // Find returns a pointer that is null when the pair of type and id is absent, so it must
        // be checked before the bytes are compared.
        const auto* got = b->Find(e.type, e.id);
        ASSERT_NE(got, nullptr) << e.type << "/" << e.id;
        EXPECT_EQ(*got, e.bytes);
    }
    EXPECT_EQ(b->Find(kString, 999), nullptr);
    EXPECT_EQ(b->Find(kBitmap, 101), nullptr);  // same id, other type
    // Two entries of one type and id cannot be written.
    entries.push_back({kString, 101, {}});
    EXPECT_FALSE(ResourceBundle::Write(entries));
}

TEST(Bundle, DamagedBundlesAreRefused) {
    const Bytes good = SampleBundle();
    // Works on a fresh copy, so each case has one kind of damage. The entry count sits at byte 12,
    // and entry 0 at byte 16 with its type, its id, its offset at +4 and its size at +8.
    auto patch32 = [&](std::size_t at, std::uint32_t v) {
        Bytes b = good;
        std::memcpy(&b[at], &v, 4);
        return b;
    };
    // The eight sample entries end the table at 16 + 12 * 8 = 112, so an offset of 20 falls inside
    // it. The values near 2^32 catch sums done in 32 bits: offset 112 plus size 0xFFFFFFF0 would
    // wrap to 96 and look in range. A count of 100000 would need 1200016 bytes for header and
    // table alone.
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"wrong magic",
         [&] {
             Bytes b = good;
             b[0] = 'X';
             return b;
         }()},
        {"other version",
         [&] {
             Bytes b = good;
             b[8] = 9;
             return b;
         }()},
        {"more entries than the limit", patch32(12, kMaxBundleEntries + 1)},
        {"table of contents past the end", patch32(12, 100000)},
        {"entry inside the table of contents", patch32(16 + 4, 20)},
        {"entry past the end", patch32(16 + 8, 0xFFFFFFF0)},
        {"entry offset past the end", patch32(16 + 4, 0xFFFFFFF0)},
        {"two entries with one type and id",
         [&] {
             Bytes b = good;
             // Type and id take two bytes each, so four bytes copy the whole key. Entry 1 keeps
             // its own valid offset and size, which leaves the repeated key as the only damage.
             std::memcpy(&b[16 + 12], &b[16], 4);  // entry 1 takes entry 0's type and id
             return b;
         }()},
    };
    // The empty case passes size 0 with a pointer that may be null, so Parse has to look at the
    // size before it reads anything.
    for (const Case& c : cases)
        EXPECT_FALSE(ResourceBundle::Parse(c.bytes.data(), c.bytes.size())) << c.name;
    // No prefix of a bundle is a bundle: the last entry always reaches the end.
    for (std::size_t n = 0; n < good.size(); ++n)
        ASSERT_FALSE(ResourceBundle::Parse(good.data(), n)) << n;
}

// Entries may overlap, but a few bytes listed many times would make every opener copy out far
// more than the file: such bundles are refused, while a little sharing still loads.
TEST(Bundle, EntriesOverlappingFarBeyondTheFileAreRefused) {
    // Lays out a bundle by hand in which each entry points at the same nBlob bytes. The ids run
    // from 1 upwards, so no key repeats and sharing is the only unusual thing about it.
    auto overlapping = [](std::uint32_t nEntries, std::uint32_t nBlob) {
        Bytes b(kBundleMagic, kBundleMagic + sizeof kBundleMagic);
        b.resize(16 + 12 * nEntries);
        b[8] = kBundleVersion;
        std::memcpy(&b[12], &nEntries, 4);
        // Taken before the shared bytes are appended, so it is the end of the table: 16 + 12 * 2 =
        // 40 for two entries.
        const std::uint32_t offset = static_cast<std::uint32_t>(b.size());
        for (std::uint32_t i = 0; i < nEntries; ++i) {
            const std::uint16_t type = kString, id = static_cast<std::uint16_t>(i + 1);
            std::memcpy(&b[16 + 12 * i], &type, 2);
            std::memcpy(&b[16 + 12 * i + 2], &id, 2);
            std::memcpy(&b[16 + 12 * i + 4], &offset, 4);
            std::memcpy(&b[16 + 12 * i + 8], &nBlob, 4);
        }
        b.resize(b.size() + nBlob, 'x');
        return b;
    };
    // A file of 40 + 4096 = 4136 bytes lists 8192 bytes of content, which is still accepted.
    const Bytes shared = overlapping(2, 4096);
    auto b = ResourceBundle::Parse(shared.data(), shared.size());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Find(kString, 2)->size(), 4096u);
    // The file has 16 + 49152 + 65536 = 114704 bytes, but its entries add up to 4096 * 65536 =
    // 268435456 bytes.
    const Bytes many = overlapping(4096, 1 << 16);
    EXPECT_FALSE(ResourceBundle::Parse(many.data(), many.size()));
}

// Gives fields distinct values, so that two swapped in the encoding would show, and includes a
// negative position, a negative id and an empty text.
TEST(Bundle, DialogTemplatesRoundTripAndRefuseDamage) {
    DialogTemplate d;
    d.style = 0x80C80880;
    d.exStyle = 0x100;
    d.x = -5;
    d.y = 7;
    d.cx = 300;
    d.cy = 200;
    d.caption = "Caption";
    d.fontFace = "MS Sans Serif";
    d.pointSize = 8;
    d.items.push_back({"STATIC", "#128", -1, 0x50000003, 0, 1, 2, 3, 4});
    d.items.push_back({"Custom", "", 1001, 0x50010000, 0x200, 5, 6, 7, 8});
    Bytes bytes = EncodeDialogTemplate(d);
    auto got = DecodeDialogTemplate(bytes.data(), bytes.size());
    ASSERT_TRUE(got);
    EXPECT_EQ(got->style, d.style);
    EXPECT_EQ(got->exStyle, d.exStyle);
    EXPECT_EQ(got->x, -5);
    EXPECT_EQ(got->caption, "Caption");
    EXPECT_EQ(got->fontFace, "MS Sans Serif");
    ASSERT_EQ(got->items.size(), 2u);
    EXPECT_EQ(got->items[0].text, "#128");
    EXPECT_EQ(got->items[0].id, -1);
    EXPECT_EQ(got->items[1].className, "Custom");
    EXPECT_EQ(got->items[1].exStyle, 0x200u);
    EXPECT_EQ(got->items[1].cy, 8);
    // The encoding has one exact length: any shorter prefix fails here, and one extra byte fails
    // below.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        ASSERT_FALSE(DecodeDialogTemplate(bytes.data(), n)) << n;
    Bytes longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(DecodeDialogTemplate(longer.data(), longer.size()));
}

// Writes the sample bundle to a file before each test and clears the program's resources
// afterwards. GoogleTest runs TearDown even when an ASSERT leaves the test early, so a failing
// test does not pass its bundle on to the next.
class ResourceModules : public ::testing::Test {
protected:
    void SetUp() override {
        path = TempPath("sample.bundle");
        WriteFile(path, SampleBundle());
    }
    void TearDown() override { ResetProgramResources(); }
    std::string path;
};

TEST_F(ResourceModules, LibraryFilesServeTheirResourcesUntilFreed) {
    HMODULE lib = LoadLibraryEx(path.c_str(), nullptr, 0);
    ASSERT_NE(lib, nullptr);
    HICON icon = static_cast<HICON>(
        LoadImage(lib, MAKEINTRESOURCE(128), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr);
    // "#134" is the text form of a numeric id and finds the same entry as MAKEINTRESOURCE(134).
    // LR_CREATEDIBSECTION keeps the stored 24 bits per pixel instead of converting to the screen's
    // format.
    HBITMAP bmp = static_cast<HBITMAP>(
        LoadImage(lib, "#134", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE));
    ASSERT_NE(bmp, nullptr);
    BITMAP bm{};
    GetObject(bmp, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmBitsPixel, 24);
    // The type comes first and the id second, matching how the entry was stored.
    const auto* raw = FindResourceBytes(lib, MAKEINTRESOURCE(300), 1);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(*raw, (Bytes{1, 2, 3}));
    // Three ways to miss: an id that is absent, an id that exists only under another type, and a
    // name that is not a number.
    EXPECT_EQ(LoadImage(lib, MAKEINTRESOURCE(129), IMAGE_ICON, 32, 32, 0), nullptr);
    EXPECT_EQ(LoadImage(lib, MAKEINTRESOURCE(128), IMAGE_BITMAP, 0, 0, 0), nullptr);
    EXPECT_EQ(LoadImage(lib, "Named", IMAGE_ICON, 32, 32, 0), nullptr);
    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_FALSE(FreeLibrary(lib));
    // A freed module is not the program: it serves nothing.
    EXPECT_EQ(LoadImage(lib, MAKEINTRESOURCE(128), IMAGE_ICON, 32, 32, 0), nullptr);
    // What was loaded outlives the module.
    ICONINFO ii{};
    // GetIconInfo hands out new bitmaps that the caller owns, so both are deleted separately from
    // the icon.
    EXPECT_TRUE(GetIconInfo(icon, &ii));
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
    DestroyIcon(icon);
    DeleteObject(bmp);
}

TEST_F(ResourceModules, SharedObjectsAndOtherFilesDoNotLoad) {
    Dl_info info{};
    // Asks the loader which file holds memcmp, which gives a real shared object without a fixed
    // path. dladdr returns 0 on failure.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::memcmp), &info), 0);
    ASSERT_NE(info.dli_fname, nullptr);
    SCOPED_TRACE(info.dli_fname);
    EXPECT_EQ(LoadLibraryEx(info.dli_fname, nullptr, 0), nullptr);
    // Asking for the file as data only makes no difference: a shared object is still refused.
    EXPECT_EQ(LoadLibraryEx(info.dli_fname, nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
    EXPECT_EQ(LoadLibrary("/proc/self/exe"), nullptr);
    EXPECT_EQ(LoadLibraryEx("/nonexistent.bundle", nullptr, 0), nullptr);
    // A directory exists but is no bundle, so existence alone must not be enough.
    EXPECT_EQ(LoadLibraryEx("/tmp", nullptr, 0), nullptr);
    EXPECT_EQ(LoadLibraryEx(nullptr, nullptr, 0), nullptr);
    std::string png = TempPath("x.png");
    WriteFile(png, Png(1, 1, {0xFF000000}));
    EXPECT_EQ(LoadLibraryEx(png.c_str(), nullptr, 0), nullptr);
}

TEST_F(ResourceModules, ProgramResourcesServeStringsImagesAndDialogs) {
    Bytes bundle = SampleBundle();
    ASSERT_TRUE(UseResourceBundleBytes(bundle.data(), bundle.size()));
    HINSTANCE program = AfxGetResourceHandle();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(128), RT_GROUP_ICON), program);
    EXPECT_EQ(AfxGetInstanceHandle(), program);
    // The program's handle is not a loaded library, so FreeLibrary refuses it.
    EXPECT_FALSE(FreeLibrary(program));

    char buf[64];
    // A null instance stands for the program. The result counts characters without the terminator.
    EXPECT_EQ(LoadString(nullptr, 101, buf, sizeof buf), 21);
    EXPECT_STREQ(buf, "&About Ombrex_demo...");
    EXPECT_EQ(LoadString(program, 101, buf, 7), 6);  // cut to fit, terminated
    EXPECT_STREQ(buf, "&About");
    // A missing string gives 0 and also empties the buffer, which still held "&About" from the
    // call before.
    EXPECT_EQ(LoadString(program, 555, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    // The "-" would show up if the string were missing, so the check tells an absent string from a
    // stored one.
    EXPECT_EQ(LoadResourceString(nullptr, 102).value_or("-"), "<b>");
    EXPECT_FALSE(LoadResourceString(nullptr, 7));

    HICON icon = static_cast<HICON>(
        LoadImage(program, MAKEINTRESOURCE(128), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    EXPECT_NE(icon, nullptr);
    DestroyIcon(icon);
    HICON big = LoadIcon(program, MAKEINTRESOURCE(128));
    ASSERT_NE(big, nullptr);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(big, &ii));
    // An icon's hotspot is its centre, so twice its x is the width: 16 for a 32 pixel icon. This
    // shows that LoadIcon used the system size.
    EXPECT_EQ(2 * ii.xHotspot, static_cast<DWORD>(GetSystemMetrics(SM_CXICON)));
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
    // LoadIcon's icons are shared: the same handle each time, and DestroyIcon leaves it.
    EXPECT_EQ(LoadIcon(program, MAKEINTRESOURCE(128)), big);
    EXPECT_FALSE(DestroyIcon(big));
    // The icon must still be usable after the refused DestroyIcon. This call fills ii with new
    // bitmaps, which need deleting again.
    EXPECT_TRUE(GetIconInfo(big, &ii));
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
    EXPECT_EQ(LoadIcon(program, MAKEINTRESOURCE(999)), nullptr);
    HBITMAP bmp = LoadBitmap(nullptr, MAKEINTRESOURCE(134));
    EXPECT_NE(bmp, nullptr);
    DeleteObject(bmp);

    auto dlg = LoadDialogTemplate(program, 102);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(dlg->caption, "Demo");
    ASSERT_EQ(dlg->items.size(), 1u);
    EXPECT_EQ(dlg->items[0].text, "OK");
    EXPECT_FALSE(LoadDialogTemplate(program, 103));

    // An embedded bundle is not replaced by a file; without one, a file serves.
    EXPECT_FALSE(UseResourceBundleFile(path));
    ResetProgramResources();
    // Finding nothing proves that the reset dropped the embedded bundle, so the next success can
    // only come from the file.
    EXPECT_EQ(LoadString(nullptr, 101, buf, sizeof buf), 0);
    EXPECT_TRUE(UseResourceBundleFile(path));
    EXPECT_EQ(LoadString(nullptr, 101, buf, sizeof buf), 21);
    EXPECT_FALSE(UseResourceBundleFile("/nonexistent.bundle"));
    // Damaged bytes leave the program's resources as they were.
    EXPECT_FALSE(UseResourceBundleBytes(bundle.data(), 10));
    // Ten bytes cannot even hold the 16-byte header. The string still comes from the file set
    // earlier, so neither failed call disturbed it.
    EXPECT_EQ(LoadString(nullptr, 101, buf, sizeof buf), 21);
}

}  // namespace
}  // namespace ombrex::test
