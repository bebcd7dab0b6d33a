// SPDX-License-Identifier: MIT
// Labels with resource bundles on separate threads, while another thread replaces the
// program's resources: each label draws exactly what it draws alone. The ThreadSanitizer
// build (make test-tsan) runs this test to find unguarded state.
#include <ombrex/label.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <ombrex/platform/resources/resources.h>
#include <ombrex/win32.h>

#include "tests/label/buffer.h"
#include "tests/label/bundle_files.h"

namespace {

// The label's own bitmap 1, the program's bitmap 2, and text.
const char kMarkup[] = "<bmp idres=1> and <b>text</b> <bmp idres=2>";

std::vector<std::uint8_t> Draw(const ombrex::LabelStyle& style) {
    ombrex::Label l;
    l.SetStyle(style);
    l.SetMarkup(kMarkup);
    if (!l.Layout()) return {};
    label_test::Buffer b(l.Width(), l.Height());
    if (!l.Draw(b.Target())) return {};
    return b.bytes;
}

TEST(Threads, LabelsWithBundlesDrawTheirOwnWhileTheProgramsResourcesChange) {
    const auto program = label_test::Bitmaps({{2, 0x00FF00}});
    ASSERT_TRUE(ombrex::UseResourceBundleBytes(program.data(), program.size()));
    const label_test::BundleFile files[] = {{"t_red", label_test::Bitmaps({{1, 0xFF0000}})},
                                            {"t_blue", label_test::Bitmaps({{1, 0x0000FF}})}};
    ombrex::LabelStyle shared[2];
    std::vector<std::uint8_t> expected[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(shared[i].SetResourceBundleFile(files[i].Path()));
        expected[i] = Draw(shared[i]);
        ASSERT_FALSE(expected[i].empty());
    }
    ASSERT_NE(expected[0], expected[1]);

    // Half the threads share a style loaded here, half load the same files themselves.
    constexpr int kThreads = 8;
    constexpr int kRounds = 4;
    std::atomic<int> running{kThreads};
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const int colour = t % 2;
            ombrex::LabelStyle style = shared[colour];
            if (t % 4 >= 2 && !style.SetResourceBundleFile(files[colour].Path()))
                ++mismatches[static_cast<std::size_t>(t)];
            for (int i = 0; i < kRounds; ++i)
                if (Draw(style) != expected[colour]) ++mismatches[static_cast<std::size_t>(t)];
            --running;
        });
    // The program's resources are replaced (by the same images) as long as the labels draw.
    std::thread replacer([&] {
        while (running > 0) ombrex::UseResourceBundleBytes(program.data(), program.size());
    });
    for (std::thread& th : threads) th.join();
    replacer.join();
    ombrex::ResetProgramResources();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(mismatches[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

}  // namespace
