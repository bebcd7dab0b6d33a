// SPDX-License-Identifier: MIT
// The embedding facade: layout, drawing into caller buffers with alpha, links and text input.
#include <ombrex/label.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace {

struct Buffer {
    int width, height, stride;
    std::vector<std::uint8_t> bytes;
    Buffer(int w, int h, int padding = 0, std::uint8_t fill = 0)
        : width(w),
          height(h),
          stride(w * 4 + padding),
          bytes(static_cast<std::size_t>(stride) * h, fill) {}
    ombrex::PixelTarget Target(ombrex::PixelFormat f = ombrex::PixelFormat::Bgra8Premultiplied) {
        return {bytes.data(), width, height, stride, f};
    }
    const std::uint8_t* At(int x, int y) const {
        return bytes.data() + static_cast<std::size_t>(y) * stride +
               static_cast<std::size_t>(x) * 4;
    }
};

ombrex::Label Laid(const std::string& markup, int width = 0, ombrex::LabelStyle style = {}) {
    ombrex::Label l;
    l.SetStyle(style);
    l.SetMarkup(markup);
    EXPECT_TRUE(l.Layout(width));
    return l;
}

// Pixels with any alpha, and the sum of a channel over them.
struct Ink {
    int pixels = 0;
    long long channel[4] = {0, 0, 0, 0};
};
Ink InkOf(const Buffer& b) {
    Ink ink;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const std::uint8_t* p = b.At(x, y);
            if (p[3]) ++ink.pixels;
            for (int c = 0; c < 4; ++c) ink.channel[c] += p[c];
        }
    return ink;
}

TEST(Label, LayoutGivesTheMeasuredSizeAndWraps) {
    const std::string text = "one two three four five six seven eight nine ten";
    ombrex::Label wide = Laid(text);
    ASSERT_GT(wide.Width(), 1);
    ASSERT_GT(wide.Height(), 1);
    ombrex::Label narrow = Laid(text, wide.Width() / 3);
    EXPECT_LE(narrow.Width(), wide.Width() / 3 + 1);
    EXPECT_GE(narrow.Height(), 2 * wide.Height() - 2);
}

TEST(Label, TransparentDrawingCarriesCoverageInAlpha) {
    ombrex::LabelStyle style;
    style.SetTextColour({255, 0, 0});
    ombrex::Label l = Laid("<b>Red text</b>", 0, style);
    for (auto format :
         {ombrex::PixelFormat::Bgra8Premultiplied, ombrex::PixelFormat::Rgba8Premultiplied}) {
        Buffer b(l.Width(), l.Height(), 0, 0x55);
        ASSERT_TRUE(l.Draw(b.Target(format), 0, 0, ombrex::DrawMode::Replace));
        const int red = format == ombrex::PixelFormat::Rgba8Premultiplied ? 0 : 2;
        const int blue = 2 - red;
        int opaque = 0, clear = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                const std::uint8_t* p = b.At(x, y);
                // Premultiplied: no channel above alpha; red text has no green or blue.
                EXPECT_LE(p[red], p[3]);
                EXPECT_EQ(p[1], 0);
                EXPECT_EQ(p[blue], 0);
                if (p[3] == 255) {
                    ++opaque;
                    EXPECT_EQ(p[red], 255);
                }
                if (p[3] == 0) ++clear;
            }
        EXPECT_GT(opaque, 10);                     // glyph stems
        EXPECT_GT(clear, b.width * b.height / 2);  // and the space around them is see-through
    }
}

TEST(Label, BackgroundColourMakesEveryPixelOpaque) {
    ombrex::LabelStyle style;
    style.SetBackground(ombrex::Rgb{0, 0, 255});
    ombrex::Label l = Laid("Text", 0, style);
    Buffer b(l.Width(), l.Height());
    ASSERT_TRUE(l.Draw(b.Target()));
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) ASSERT_EQ(b.At(x, y)[3], 255);
    EXPECT_EQ(b.At(0, 0)[0], 255);  // blue in BGRA
    EXPECT_EQ(b.At(0, 0)[2], 0);
}

TEST(Label, DrawHonoursOffsetStrideAndClipping) {
    ombrex::LabelStyle style;
    style.SetBackground(ombrex::Rgb{255, 255, 255});
    ombrex::Label l = Laid("Offset", 0, style);
    const int pad = 12;
    Buffer b(l.Width() + 10, l.Height() + 5, pad, 0x77);
    ASSERT_TRUE(l.Draw(b.Target(), 7, 3));
    EXPECT_EQ(b.At(6, 3)[3], 0x77);  // left of the label: untouched
    EXPECT_EQ(b.At(7, 2)[3], 0x77);  // above it
    EXPECT_EQ(b.At(7, 3)[3], 255);
    for (int y = 0; y < b.height; ++y)  // the padding after each row is never written
        for (int i = 0; i < pad; ++i)
            ASSERT_EQ(b.bytes[static_cast<std::size_t>(y) * b.stride + b.width * 4 + i], 0x77);
    // Partly outside: clipped, not refused.
    EXPECT_TRUE(l.Draw(b.Target(), -5, b.height - 2));
    EXPECT_TRUE(l.Draw(b.Target(), b.width + 100, 0));
}

TEST(Label, RefusesBadTargetsAndDrawingBeforeLayout) {
    ombrex::Label fresh;
    fresh.SetMarkup("x");
    Buffer b(10, 10);
    EXPECT_FALSE(fresh.Draw(b.Target()));
    ombrex::Label l = Laid("x");
    EXPECT_FALSE(l.Draw({nullptr, 10, 10, 40}));
    EXPECT_FALSE(l.Draw({b.bytes.data(), 0, 10, 40}));
    EXPECT_FALSE(l.Draw({b.bytes.data(), 10, 10, 39}));
    EXPECT_TRUE(l.Draw(b.Target()));
}

TEST(Label, LinksHitHoverAndClick) {
    ombrex::Label l;
    l.SetRule("a:hover", "color: #00ff00");
    l.SetRule("a:link", "color: #0000ff");
    l.SetMarkup("go <a href=\"https://example.org/\">there</a> or <a msg=\"ping\">here</a>");
    ASSERT_TRUE(l.Layout());
    Buffer before(l.Width(), l.Height());
    ASSERT_TRUE(l.Draw(before.Target()));  // hot areas come from drawing

    // Find the links by scanning the label.
    std::optional<ombrex::LinkInfo> first, second;
    int fx = -1, sx = -1;
    const int y = l.Height() / 2;
    for (int x = 0; x < l.Width(); ++x) {
        auto link = l.LinkAt(x, y);
        if (link && link->index == 0 && !first) first = link, fx = x;
        if (link && link->index == 1 && !second) second = link, sx = x;
    }
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->target, "https://example.org/");
    EXPECT_FALSE(first->isMessage);
    EXPECT_EQ(second->target, "ping");
    EXPECT_TRUE(second->isMessage);
    EXPECT_FALSE(l.LinkAt(0, y));

    ombrex::HoverResult h = l.PointerMoved(fx + 1, y);
    EXPECT_TRUE(h.changed);
    EXPECT_TRUE(h.overLink);
    EXPECT_FALSE(l.PointerMoved(fx + 2, y).changed);  // same link
    Buffer hovered(l.Width(), l.Height());
    ASSERT_TRUE(l.Draw(hovered.Target()));
    EXPECT_GT(InkOf(hovered).channel[1], InkOf(before).channel[1]);  // green hover look
    EXPECT_TRUE(l.PointerMoved(0, y).changed);                       // off the link again
    EXPECT_FALSE(l.PointerMoved(0, y).overLink);

    std::vector<std::string> clicked;
    l.SetClickHandler([&](const ombrex::LinkInfo& link) {
        clicked.push_back(link.target);
        return true;  // handled: nothing is opened
    });
    EXPECT_TRUE(l.Click(fx + 1, y));
    EXPECT_TRUE(l.Click(sx + 1, y));
    EXPECT_FALSE(l.Click(0, y));
    EXPECT_EQ(clicked, (std::vector<std::string>{"https://example.org/", "ping"}));
}

TEST(Label, EncodingDecidesHowBytesRead) {
    ombrex::LabelStyle latin;
    latin.SetEncoding(ombrex::TextEncoding::Windows1252);
    // "\xC3\xA9" is one character in UTF-8 and two in code page 1252.
    EXPECT_LT(Laid("\xC3\xA9").Width(), Laid("\xC3\xA9", 0, latin).Width());
    // Link targets come back in the label's encoding.
    for (const auto& [encoding, markup, target] :
         {std::tuple{ombrex::TextEncoding::Utf8, "<a href=\"caf\xC3\xA9\">caf\xC3\xA9</a>",
                     "caf\xC3\xA9"},
          std::tuple{ombrex::TextEncoding::Windows1252, "<a href=\"caf\xE9\">caf\xE9</a>",
                     "caf\xE9"}}) {
        ombrex::LabelStyle style;
        style.SetEncoding(encoding);
        ombrex::Label l = Laid(markup, 0, style);
        Buffer b(l.Width(), l.Height());
        ASSERT_TRUE(l.Draw(b.Target()));
        auto link = l.LinkAt(l.Width() / 2, l.Height() / 2);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->target, target);
    }
}

TEST(Label, DpiScalesPointSizes) {
    ombrex::LabelStyle style;
    style.SetFontSizePt(12);
    const int at96 = Laid("Tall", 0, style).Height();
    style.SetDpi(192);
    const int at192 = Laid("Tall", 0, style).Height();
    EXPECT_NEAR(at192, 2 * at96, 3);
}

TEST(Label, PlainTextHasNoAnimations) {
    ombrex::Label l = Laid("still");
    EXPECT_FALSE(l.HasAnimations());
    EXPECT_FALSE(l.StepAnimations());
    EXPECT_STREQ(ombrex::Version(), "1.0.0");
    EXPECT_STREQ(ombrex::Version(), OMBREX_VERSION_STRING);
    static_assert(OMBREX_VERSION_MAJOR == 1 && OMBREX_VERSION_MINOR == 0 &&
                  OMBREX_VERSION_PATCH == 0);
}

}  // namespace
