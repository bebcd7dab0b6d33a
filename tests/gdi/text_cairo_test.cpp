// SPDX-License-Identifier: MIT
// Shaped text against Cairo's FreeType backend with the same font file, size and settings: the
// pictures must agree pixel for pixel within a small error and carry the same ink.
#include <gtest/gtest.h>
#include <ombrex/platform/gdi/internal/font_face.h>
#include <ombrex/platform/gdi/internal/font_ft.h>
#include <ombrex/win32.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cairo_reference.h"
#include "text_fixture.h"

namespace {

using ombrex::test::CairoText;
using ombrex::test::Canvas;
using ombrex::test::Picture;

struct Sample {
    const char* name;
    const char* face;
    int weight;
    bool italic;
    const char* utf8;
    bool rtl;
};

const Sample kSamples[] = {
    {"latin", "DejaVu Sans", FW_NORMAL, false, "The quick brown fox jumps over 0123", false},
    {"latin bold", "DejaVu Sans", FW_BOLD, false, "The quick brown fox jumps over 0123", false},
    {"serif", "Liberation Serif", FW_NORMAL, false, "Sphinx of black quartz, judge my vow", false},
    {"serif italic", "Liberation Serif", FW_NORMAL, true, "Sphinx of black quartz, judge", false},
    {"cyrillic", "DejaVu Sans", FW_NORMAL, false,
     "\xd0\xa1\xd1\x8a\xd0\xb5\xd1\x88\xd1\x8c \xd0\xb6\xd0\xb5 \xd0\xb5\xd1\x89\xd1\x91 "
     "\xd1\x8d\xd1\x82\xd0\xb8\xd1\x85 \xd0\xb1\xd1\x83\xd0\xbb\xd0\xbe\xd0\xba",
     false},
    {"greek", "DejaVu Sans", FW_NORMAL, false,
     "\xce\x9e\xce\xb5\xcf\x83\xce\xba\xce\xb5\xcf\x80\xce\xac\xce\xb6\xcf\x89 \xcf\x84\xce\xb7"
     "\xce\xbd \xcf\x88\xcf\x85\xcf\x87\xce\xae",
     false},
    {"arabic", "Noto Naskh Arabic", FW_NORMAL, false,
     "\xd9\x86\xd8\xb5 \xd8\xad\xd9\x83\xd9\x8a\xd9\x85 \xd9\x84\xd9\x87 \xd8\xb3\xd8\xb1 "
     "\xd9\x82\xd8\xa7\xd8\xb7\xd8\xb9",
     true},
    {"cjk", "Noto Sans CJK SC", FW_NORMAL, false,
     "\xe6\x88\x91\xe8\x83\xbd\xe5\x90\x9e\xe4\xb8\x8b\xe7\x8e\xbb\xe7\x92\x83\xe8\x80\x8c\xe4"
     "\xb8\x8d\xe4\xbc\xa4\xe8\xba\xab\xe4\xbd\x93",
     false},
};

const int kPoints[] = {8, 9, 10, 12, 16, 24};

struct Result {
    ombrex::test::Comparison c;
    bool found = false;
};

Result Measure(const Sample& s, int pt) {
    const int px = (pt * 96 + 36) / 72;
    LOGFONT lf{};
    lf.lfHeight = -px;
    lf.lfWeight = s.weight;
    lf.lfItalic = s.italic;
    std::strcpy(lf.lfFaceName, s.face);
    const auto font = ombrex::gdi::RealiseFont(lf, 96);
    Result r;
    r.found = font->family == s.face && !font->file.empty();
    if (!r.found) return r;

    HFONT hf = CreateFontIndirect(&lf);
    const int width = px * 40, height = px * 3, x = px, y = px * 2;
    Canvas canvas(width, height);
    HGDIOBJ old = SelectObject(canvas.dc, hf);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(0, 0, 0));
    SetTextAlign(canvas.dc, TA_BASELINE);
    TextOutUtf8(canvas.dc, x, y, s.utf8, static_cast<int>(std::strlen(s.utf8)));
    SelectObject(canvas.dc, old);
    DeleteObject(hf);
    Picture ours{width, height, {}};
    for (int i = 0; i < width * height; ++i) ours.pixels.push_back(canvas.bits[i] & 0xFFFFFF);

    // Cairo gets the settings the font was realised with.
    const ombrex::gdi::TextSettings& set = font->ft->settings;
    CairoText t;
    t.file = font->file;
    t.index = font->faceIndex;
    t.pixels = px;
    t.utf8 = s.utf8;
    t.rtl = s.rtl;
    t.hintStyle = set.hinting ? static_cast<int>(set.hintStyle) : 0;
    t.antialias = set.antialias;
    t.rgba = static_cast<int>(set.rgba);
    const Picture ref = ombrex::test::DrawWithCairo(t, width, height, x, y);
    r.c = ombrex::test::Compare(ours, ref);
    return r;
}

// Tight enough that a coverage gamma, a hinting mode other than Cairo's or a swapped subpixel
// order shows: each moves the mean by more than 8 levels or the ink by more than 3%.
constexpr double kMaxMeanDifference = 8.0;
constexpr double kMinInkRatio = 0.97, kMaxInkRatio = 1.03;

class TextAgainstCairo : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { setenv("OMBREX_TEXT", GetParam(), 1); }
    void TearDown() override { unsetenv("OMBREX_TEXT"); }
};

TEST_P(TextAgainstCairo, SameInkAndPixelsAsCairo) {
    std::printf("%s\n%-14s %3s %7s %6s\n", GetParam(), "case", "pt", "diff", "ink");
    for (const Sample& s : kSamples) {
        for (int pt : kPoints) {
            const Result r = Measure(s, pt);
            if (!r.found) {
                ADD_FAILURE() << s.face << " is not installed";
                break;
            }
            // The worst channel of each case.
            double diff = 0, ink = 1;
            for (int ch = 0; ch < 3; ++ch) {
                diff = std::max(diff, r.c.meanDifference[ch]);
                if (std::abs(r.c.inkRatio[ch] - 1) > std::abs(ink - 1)) ink = r.c.inkRatio[ch];
            }
            std::printf("%-14s %3d %7.2f %6.3f\n", s.name, pt, diff, ink);
            EXPECT_GT(r.c.inked, 0) << s.name << " " << pt;
            for (int ch = 0; ch < 3; ++ch) {
                EXPECT_LE(r.c.meanDifference[ch], kMaxMeanDifference)
                    << s.name << " " << pt << " pt, channel " << ch;
                EXPECT_GE(r.c.inkRatio[ch], kMinInkRatio) << s.name << " " << pt << " pt";
                EXPECT_LE(r.c.inkRatio[ch], kMaxInkRatio) << s.name << " " << pt << " pt";
            }
        }
    }
}

// The test configuration's settings (slight hinting, grayscale) and the other hint styles.
// Subpixel rendering is checked on its own below: this Cairo filters and places subpixel
// glyphs its own way, unlike FreeType's LCD rendering.
INSTANTIATE_TEST_SUITE_P(Settings, TextAgainstCairo,
                         testing::Values("", "hintstyle=full", "hintstyle=none",
                                         "hintstyle=medium"));

// Text drawn with OMBREX_TEXT in effect, as a picture.
Picture Draw(const char* settings, bool grayscaleDc, const RECT* clip = nullptr) {
    setenv("OMBREX_TEXT", settings, 1);
    LOGFONT lf{};
    lf.lfHeight = -13;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    HFONT hf = CreateFontIndirect(&lf);
    Canvas canvas(200, 24);
    HGDIOBJ old = SelectObject(canvas.dc, hf);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextGrayscale(canvas.dc, grayscaleDc);
    if (clip) IntersectClipRect(canvas.dc, clip->left, clip->top, clip->right, clip->bottom);
    const char* text = "Illumination 1234";
    TextOutUtf8(canvas.dc, 4, 4, text, static_cast<int>(std::strlen(text)));
    TextOut(canvas.dc, 120, 4, "Hill", 4);
    SelectObject(canvas.dc, old);
    DeleteObject(hf);
    unsetenv("OMBREX_TEXT");
    Picture p{canvas.w, canvas.h, {}};
    for (int i = 0; i < canvas.w * canvas.h; ++i) p.pixels.push_back(canvas.bits[i] & 0xFFFFFF);
    return p;
}

// Subpixel text colours each channel by its own coverage, red on the side the order says; a
// DC asked for grayscale (a surface whose alpha is recovered afterwards) stays gray.
TEST(SubpixelText, ChannelsFollowTheSubpixelOrder) {
    const Picture gray = Draw("rgba=none", false);
    const Picture rgb = Draw("rgba=rgb", false);
    const Picture bgr = Draw("rgba=bgr", false);
    EXPECT_EQ(Draw("rgba=rgb", true).pixels, gray.pixels);
    int tinted = 0;
    for (std::size_t i = 0; i < rgb.pixels.size(); ++i) {
        const std::uint32_t a = rgb.pixels[i], b = bgr.pixels[i];
        // The orders mirror each other: red of one is blue of the other.
        EXPECT_EQ(a >> 16, b & 0xFF) << i;
        EXPECT_EQ(a & 0xFF, b >> 16) << i;
        EXPECT_EQ((a >> 8) & 0xFF, (b >> 8) & 0xFF) << i;
        tinted += (a >> 16) != (a & 0xFF);
    }
    EXPECT_GT(tinted, 20);
    // Glyphs the clip cuts blend as those inside it do.
    const RECT cut{0, 9, 57, 24};
    const Picture clipped = Draw("rgba=rgb", false, &cut);
    for (int y = cut.top; y < cut.bottom; ++y)
        for (int x = cut.left; x < cut.right; ++x)
            EXPECT_EQ(clipped.pixels[y * rgb.width + x], rgb.pixels[y * rgb.width + x])
                << x << "," << y;
    // A stem's left edge covers the right of its first pixel: with red on the left of each
    // pixel, blue is inked more there than red.
    long blueOverRed = 0;
    for (int y = 0; y < rgb.height; ++y)
        for (int x = 1; x < rgb.width; ++x) {
            const std::uint32_t p = rgb.pixels[y * rgb.width + x];
            if (rgb.pixels[y * rgb.width + x - 1] != 0xFFFFFF) continue;
            blueOverRed += static_cast<long>(p >> 16) - static_cast<long>(p & 0xFF);
        }
    EXPECT_GT(blueOverRed, 0);
    ombrex::test::Comparison c = ombrex::test::Compare(rgb, gray);
    for (double ink : c.inkRatio) EXPECT_NEAR(ink, 1.0, 0.15);
}

}  // namespace
