// SPDX-License-Identifier: MIT
// The embedding facade: layout, drawing into caller buffers with alpha, links and text input.
#include <ombrex/label.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <tuple>
#include <vector>

#include "tests/label/buffer.h"

namespace {

using label_test::Buffer;

ombrex::Label Laid(const std::string& markup, int width = 0, ombrex::LabelStyle style = {}) {
    ombrex::Label l;
    l.SetStyle(style);
    l.SetMarkup(markup);
    // An ASSERT macro returns without a value and so cannot be used in a function that returns a
    // label; a failed layout is recorded here and the caller carries on.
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
            // The sums take in every pixel, also those with zero alpha. Channels are counted in
            // byte order, so index 1 is green in both BGRA and RGBA.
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
    // Text squeezed into a third of its width needs about three lines or more; asking for two,
    // less 2 pixels, leaves room for differences in line spacing.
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
    // Ten pixels of four bytes need a stride of at least 40, so 39 is one byte short.
    EXPECT_FALSE(l.Draw({b.bytes.data(), 10, 10, 39}));
    // The same label accepts a good target, which shows that the refusals above came from the
    // targets and not from the label.
    EXPECT_TRUE(l.Draw(b.Target()));
}

TEST(Label, LinksHitHoverAndClick) {
    ombrex::Label l;
    // Pure green on hover against pure blue at rest lets the green channel alone tell the two
    // looks apart further down.
    l.SetRule("a:hover", "color: #00ff00");
    l.SetRule("a:link", "color: #0000ff");
    l.SetMarkup("go <a href=\"https://example.org/\">there</a> or <a msg=\"ping\">here</a>");
    ASSERT_TRUE(l.Layout());
    Buffer before(l.Width(), l.Height());
    ASSERT_TRUE(l.Draw(before.Target()));  // hot areas come from drawing

    // Find the links by scanning the label.
    std::optional<ombrex::LinkInfo> first, second;
    int fx = -1, sx = -1;
    // The scan runs along the middle row only, which suits a label laid out without a width limit.
    const int y = l.Height() / 2;
    for (int x = 0; x < l.Width(); ++x) {
        auto link = l.LinkAt(x, y);
        // The check on first keeps the leftmost x of each link, and the comma sets the link and
        // its x together under one condition.
        if (link && link->index == 0 && !first) first = link, fx = x;
        if (link && link->index == 1 && !second) second = link, sx = x;
    }
    // Stops the test before the optionals are dereferenced or the -1 positions are used.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->target, "https://example.org/");
    EXPECT_FALSE(first->isMessage);
    EXPECT_EQ(second->target, "ping");
    EXPECT_TRUE(second->isMessage);
    EXPECT_FALSE(l.LinkAt(0, y));

    ombrex::HoverResult h = l.PointerMoved(fx + 1, y);
    EXPECT_TRUE(h.changed);
    EXPECT_TRUE(h.overLink);
    // Moving within one link reports no change, since changed tells of a different hover state and
    // not of pointer movement.
    EXPECT_FALSE(l.PointerMoved(fx + 2, y).changed);  // same link
    Buffer hovered(l.Width(), l.Height());
    ASSERT_TRUE(l.Draw(hovered.Target()));
    EXPECT_GT(InkOf(hovered).channel[1], InkOf(before).channel[1]);  // green hover look
    EXPECT_TRUE(l.PointerMoved(0, y).changed);                       // off the link again
    EXPECT_FALSE(l.PointerMoved(0, y).overLink);

    std::vector<std::string> clicked;
    // The handler holds clicked by reference, so the label must not be clicked once that vector is
    // out of scope.
    l.SetClickHandler([&](const ombrex::LinkInfo& link) {
        clicked.push_back(link.target);
        return true;  // handled: nothing is opened
    });
    EXPECT_TRUE(l.Click(fx + 1, y));
    EXPECT_TRUE(l.Click(sx + 1, y));
    // A click on plain text returns false and must not reach the handler, or the list compared
    // below would hold a third entry.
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

TEST(Label, DrawComposesOverTheTargetUnlessAskedToReplace) {
    ombrex::LabelStyle style;
    style.SetTextColour({255, 0, 0});
    ombrex::Label l = Laid("<b>Over</b> it", 0, style);
    // What the label alone is: premultiplied colour and coverage.
    Buffer alone(l.Width(), l.Height());
    ASSERT_TRUE(l.Draw(alone.Target(), 0, 0, ombrex::DrawMode::Replace));
    for (auto format :
         {ombrex::PixelFormat::Bgra8Premultiplied, ombrex::PixelFormat::Rgba8Premultiplied}) {
        const bool rgba = format == ombrex::PixelFormat::Rgba8Premultiplied;
        // An opaque target of one colour, (10, 120, 200) in the format's byte order.
        Buffer under(l.Width(), l.Height());
        for (int i = 0; i < under.width * under.height; ++i) {
            const std::uint8_t px[4] = {std::uint8_t(rgba ? 10 : 200), 120,
                                        std::uint8_t(rgba ? 200 : 10), 255};
            std::copy(px, px + 4, under.bytes.begin() + i * 4);
        }
        Buffer replaced = under;
        ASSERT_TRUE(l.Draw(under.Target(format)));  // Over is the default
        ASSERT_TRUE(l.Draw(replaced.Target(format), 0, 0, ombrex::DrawMode::Replace));
        int partial = 0;
        for (int y = 0; y < l.Height(); ++y)
            for (int x = 0; x < l.Width(); ++x) {
                const std::uint8_t* s = alone.At(x, y);  // BGRA
                const std::uint8_t src[4] = {rgba ? s[2] : s[0], s[1], rgba ? s[0] : s[2], s[3]};
                const int a = s[3];
                partial += a > 0 && a < 255;
                const std::uint8_t dst[4] = {std::uint8_t(rgba ? 10 : 200), 120,
                                             std::uint8_t(rgba ? 200 : 10), 255};
                for (int c = 0; c < 4; ++c) {
                    const int expected = src[c] + (dst[c] * (255 - a) + 127) / 255;
                    ASSERT_NEAR(under.At(x, y)[c], expected, 1) << x << "," << y << " c" << c;
                    ASSERT_EQ(replaced.At(x, y)[c], src[c]);
                }
            }
        EXPECT_GT(partial, 10);  // anti-aliased edges were composed, not just copied
    }
}

TEST(Label, LinksGiveEveryPieceWithItsAreaAndTarget) {
    ombrex::Label l;
    l.SetRule("a:link", "color: #0000ff");
    // The first link wraps: two pieces of one link.
    l.SetMarkup(
        "see <a href=\"https://example.org/a\">one two three four</a> and "
        "<a msg=\"note\">this</a>");
    ASSERT_TRUE(l.Layout(80));
    EXPECT_TRUE(l.Links().empty());  // areas come from drawing
    Buffer b(l.Width(), l.Height());
    ASSERT_TRUE(l.Draw(b.Target()));
    const std::vector<ombrex::LinkInfo> links = l.Links();
    ASSERT_GE(links.size(), 3u);
    std::vector<int> piecesOf(2, 0);
    for (const ombrex::LinkInfo& link : links) {
        ASSERT_TRUE(link.index == 0 || link.index == 1) << link.index;
        ++piecesOf[static_cast<std::size_t>(link.index)];
        EXPECT_EQ(link.target, link.index == 0 ? "https://example.org/a" : "note");
        EXPECT_EQ(link.isMessage, link.index == 1);
        const ombrex::Rect& r = link.area;
        EXPECT_GT(r.width, 0);
        EXPECT_GT(r.height, 0);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, l.Width());
        EXPECT_LE(r.y + r.height, l.Height());
        // The point in the middle of the area answers the same piece.
        const auto hit = l.LinkAt(r.x + r.width / 2, r.y + r.height / 2);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->index, link.index);
        EXPECT_EQ(hit->area.x, r.x);
        EXPECT_EQ(hit->area.y, r.y);
        // The link's blue ink lies in its pieces.
        int blue = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) blue += b.At(x, y)[0] > 100;
        EXPECT_GT(blue, 5);
    }
    EXPECT_GE(piecesOf[0], 2);  // wrapped
    EXPECT_EQ(piecesOf[1], 1);
    // Pieces of one link on different lines.
    EXPECT_NE(links[0].area.y, links[1].area.y);

    // Markup without links, even empty markup, leaves none behind.
    for (const char* markup : {"", "plain"}) {
        l.SetMarkup(markup);
        ASSERT_TRUE(l.Layout(90));
        Buffer after(4, 4);
        ASSERT_TRUE(l.Draw(after.Target()));
        EXPECT_TRUE(l.Links().empty()) << markup;
        EXPECT_FALSE(l.LinkAt(links[0].area.x + 1, links[0].area.y + 1)) << markup;
    }
}

// Every call of a moved-from Label answers as a new Label's, and it can be used again.
TEST(Label, MovedFromLabelIsEmptyAndValid) {
    ombrex::LabelStyle style;
    style.SetFontSizePt(20).SetBackground(ombrex::Rgb{1, 2, 3});
    ombrex::Label from;
    from.SetStyle(style);
    from.SetRule("a:hover", "color: red");
    from.SetMarkup("<a href='x'>link</a> <ilst idres=1 speed=1>");
    ASSERT_TRUE(from.Layout());
    Buffer drawn(from.Width(), from.Height());
    ASSERT_TRUE(from.Draw(drawn.Target()));
    ombrex::Label to(std::move(from));
    EXPECT_EQ(to.Width(), Laid("<a href='x'>link</a> <ilst idres=1 speed=1>", 0, style).Width());
    EXPECT_EQ(to.Links().size(), 1u);

    ombrex::Label fresh;
    auto answers = [](ombrex::Label& l) {
        Buffer b(4, 4);
        std::ostringstream o;
        o << l.Markup() << '|' << l.Width() << 'x' << l.Height() << '|' << l.Warnings() << '|'
          << l.Style().FontSizePt() << l.Style().Background().has_value() << '|' << l.Links().size()
          << l.LinkAt(1, 1).has_value() << l.HasAnimations() << l.StepAnimations() << l.Click(1, 1)
          << l.PointerMoved(1, 1).changed << l.PointerMoved(1, 1).overLink << l.Draw(b.Target());
        l.PointerLeft();
        o << '|' << l.Layout(100) << l.Width() << 'x' << l.Height() << l.Draw(b.Target());
        return o.str();
    };
    const std::string expected = answers(fresh);
    EXPECT_EQ(answers(from), expected);
    ombrex::Label assigned;
    assigned = std::move(to);
    EXPECT_EQ(answers(to), expected);
    // Usable again.
    from.SetMarkup("again");
    ASSERT_TRUE(from.Layout());
    EXPECT_EQ(from.Width(), Laid("again").Width());
    // A moved-from style has the defaults.
    ombrex::LabelStyle taken(std::move(style));
    EXPECT_EQ(taken.FontSizePt(), 20);
    EXPECT_EQ(style.FontSizePt(), ombrex::LabelStyle().FontSizePt());
    EXPECT_FALSE(style.Background());
}

TEST(Label, StyleIsAValueWithTheDocumentedDefaults) {
    const ombrex::LabelStyle d;
    EXPECT_EQ(d.Encoding(), ombrex::TextEncoding::Utf8);
    EXPECT_EQ(d.Dpi(), 96);
    EXPECT_EQ(d.FontFamily(), "sans-serif");
    EXPECT_EQ(d.FontSizePt(), 9);
    EXPECT_FALSE(d.Background());
    EXPECT_TRUE(d.Enabled());
    EXPECT_TRUE(d.StyleSheet().empty());
    EXPECT_FALSE(d.HasResourceBundle());
    ombrex::LabelStyle a;
    a.SetFontFamily("serif").SetFontSizePt(14);
    ombrex::LabelStyle b = a;
    b.SetFontFamily("monospace");
    EXPECT_EQ(a.FontFamily(), "serif");  // copies are independent
    EXPECT_EQ(b.FontSizePt(), 14);
    a = b;
    EXPECT_EQ(a.FontFamily(), "monospace");
}

TEST(Label, EmptyFontFamilyKeepsTheSize) {
    ombrex::LabelStyle style;
    style.SetFontFamily("");
    style.SetFontSizePt(8);
    const ombrex::Label small = Laid("Mg", 0, style);
    style.SetFontSizePt(32);
    const ombrex::Label large = Laid("Mg", 0, style);
    EXPECT_GT(large.Height(), 3 * small.Height());
    EXPECT_TRUE(large.Warnings().empty());
}

// Values Layout cannot honour are used clamped, and said so.
TEST(Label, LayoutWarnsOfWhatItClamps) {
    struct Case {
        int dpi, pt;
        const char* warning;  // a part of the warning, or null for none
        int sameHeightAsDpi, sameHeightAsPt;
    };
    for (const Case& c : {
             Case{96, 9, nullptr, 96, 9},
             Case{5000, 9, "dpi 5000 is outside 24 to 2400: 2400 is used", 2400, 9},
             Case{10, 40, "dpi 10 is outside 24 to 2400: 24 is used", 24, 40},
             Case{96, 1000, "font size 1000 pt is 1333 px at 96 dpi, outside 1 to 512 px: 512", 96,
                  384},
             Case{96, 0, "font size 0 pt is 0 px at 96 dpi, outside 1 to 512 px: 1 px", 96, 1},
         }) {
        ombrex::LabelStyle style;
        style.SetDpi(c.dpi).SetFontSizePt(c.pt);
        const ombrex::Label l = Laid("Mg", 0, style);
        if (c.warning)
            EXPECT_NE(l.Warnings().find(c.warning), std::string::npos) << l.Warnings();
        else
            EXPECT_EQ(l.Warnings(), "");
        ombrex::LabelStyle same;
        same.SetDpi(c.sameHeightAsDpi).SetFontSizePt(c.sameHeightAsPt);
        EXPECT_EQ(l.Height(), Laid("Mg", 0, same).Height()) << c.dpi << " dpi " << c.pt << " pt";
    }
}

}  // namespace
