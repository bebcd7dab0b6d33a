// SPDX-License-Identifier: MIT
// Resource bundles for the label tests, made in code: solid bitmaps under numbers, as bundle
// bytes or as a file that goes away with the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <ombrex/platform/resources/bundle.h>
#include <ombrex/win32.h>

namespace label_test {

// A w x h 32-bit packed DIB of one colour (0xRRGGBB).
inline std::vector<std::uint8_t> SolidDib(int w, int h, std::uint32_t rgb) {
    std::vector<std::uint8_t> b;
    auto put = [&b](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(40, 4);
    put(static_cast<std::uint32_t>(w), 4);
    put(static_cast<std::uint32_t>(h), 4);
    put(1, 2);
    put(32, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    for (int i = 0; i < w * h; ++i) put(rgb, 4);
    return b;
}

// Bundle bytes with one 8 x 8 bitmap per (number, colour).
inline std::vector<std::uint8_t> Bitmaps(const std::vector<std::pair<int, std::uint32_t>>& list) {
    std::vector<ombrex::BundleEntry> entries;
    for (const auto& [id, rgb] : list)
        entries.push_back({2, static_cast<std::uint16_t>(id), SolidDib(8, 8, rgb)});
    return *ombrex::ResourceBundle::Write(std::move(entries));
}

// A bundle file in the temporary folder (named for the process, as tests run side by side),
// removed when it goes.
class BundleFile {
public:
    BundleFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
        : path_(::testing::TempDir() + "ombrex_label_" + std::to_string(getpid()) + "_" + name +
                ".bundle") {
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    ~BundleFile() { std::remove(path_.c_str()); }
    BundleFile(const BundleFile&) = delete;
    BundleFile& operator=(const BundleFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace label_test
