// SPDX-License-Identifier: MIT
// The examples of docs/embedding.md, compiled from the document itself (the build copies each
// block marked "example: NAME" to examples/NAME.inc), then run: what the guide shows builds
// against the headers as they are, and draws what the guide says it draws.
#include <gtest/gtest.h>
#include <ombrex/control/markup_static.h>
#include <ombrex/label.h>
#include <ombrex/platform/window/afx.h>
#include <ombrex/win32.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace guide {

// What the examples leave to the program around them.
int opened = 0;
void open(const std::string&) {
    ++opened;
}

struct Drawn {
    std::vector<std::uint32_t> pixels;
    int redraws = 0;
};

Drawn RunLabelExamples() {
    Drawn d;
    const int width = 320, height = 120, stride = width * 4, x = 0, y = 0;
    d.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    std::uint32_t* pixels = d.pixels.data();
    const int mx = 0, my = 0;
    auto redraw = [&] { ++d.redraws; };
    auto setCursor = [](int) {};
    const int hand = 1, arrow = 0;
#include "examples/label-draw.inc"
#include "examples/label-input.inc"
    (void)hand, (void)arrow;
    return d;
}

constexpr int IDD_LABEL_DIALOG = 100, IDC_LABEL = 1000;
#include "examples/dialog.inc"

}  // namespace guide

namespace {

TEST(EmbeddingGuide, TheLabelExampleDrawsATransparentLabelAndWritesItsPng) {
    char dir[] = "/tmp/ombrex-guide-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    ASSERT_EQ(chdir(dir), 0);  // the example writes label.png where it runs
    const guide::Drawn d = guide::RunLabelExamples();
    int covered = 0, clear = 0;
    for (std::uint32_t p : d.pixels) (p >> 24 ? covered : clear) += 1;
    // Without a background only the text has coverage.
    EXPECT_GT(covered, 100);
    EXPECT_GT(clear, covered);
    EXPECT_EQ(access("label.png", R_OK), 0);
    std::system((std::string("rm -rf ") + dir).c_str());
}

// "With a background colour every pixel is opaque."
TEST(EmbeddingGuide, ABackgroundMakesEveryPixelOpaque) {
    ombrex::Label label;
    ombrex::LabelStyle style;
    style.background = ombrex::Rgb{255, 255, 255};
    label.SetStyle(style);
    label.SetMarkup("<b>Hello</b>, world");
    label.Layout(200);
    std::vector<std::uint32_t> pixels(200 * 40, 0);
    label.Draw({pixels.data(), 200, 40, 200 * 4, ombrex::PixelFormat::Bgra8Premultiplied}, 0, 0);
    const int w = label.Width(), h = label.Height();
    ASSERT_GT(w, 0);
    for (int y = 0; y < std::min(h, 40); ++y)
        for (int x = 0; x < std::min(w, 200); ++x)
            ASSERT_EQ(pixels[y * 200 + x] >> 24, 0xFFu) << x << "," << y;
}

TEST(EmbeddingGuide, TheDialogExampleIsAControlDialog) {
    guide::CLabelDialog dialog;
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace
