// SPDX-License-Identifier: MIT
// Renderers on separate threads: each thread owns its renderer, memory DC and bitmap, and the
// process-wide state under them (handle table, realised fonts and glyphs, stock objects, the
// resource store) is shared. Every thread must draw exactly what one thread alone draws.
// The ThreadSanitizer build (make test-tsan) runs this test to find unguarded state.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <ombrex/platform/gdi/gdi.h>
#include <ombrex/platform/gdi/scoped.h>
#include <ombrex/renderer/markup_renderer.h>
#include <ombrex/win32.h>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;

// Documents that reach different parts of the drawing layer: fonts of several faces, weights
// and sizes (shared realised faces and glyph caches), links, tables with borders and
// gradient and pattern backgrounds, rules and entities.
const char* const kDocuments[] = {
    "<font face=Verdana size=4>Hello <b>bold</b> <i>italic</i></font><br>"
    "<a href='x'>a link</a> and &copy; &amp; text",
    "<table border=1 cellspacing=2><tr><td bgcolor=red bgeffect=metal>metal</td>"
    "<td bgcolor=blue bgendcolor=green bgeffect=hgradient>grad</td></tr>"
    "<tr><td colspan=2 bgcolor=yellow bgeffect=noise>noise</td></tr></table>",
    "<font face='Courier New' size=2>mono 0123456789</font><hr>"
    "<font face=Arial size=5><u>under</u> <s>strike</s></font>",
    "<p align=center><font size=6 color=navy>Centred</font></p>"
    "<table><tr><td bgcolor=silver bgeffect=softbump>bump</td><td>plain</td></tr></table>",
    "<font face=Georgia>Serif text wraps across a narrow width, line after line, "
    "with <b><i>bold italic</i></b> words.</font>",
    "<font face=Verdana size=1>tiny</font> <font face=Verdana size=7>huge</font><br>"
    "<table border=3 bgcolor=white bgeffect=vshade bgendcolor=black><tr><td>v</td></tr></table>",
    // UTF-8 text goes through the shaper and its fallback faces.
    "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xAC \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 "
    "<b>caf\xC3\xA9</b> \xE4\xBD\xA0\xE5\xA5\xBD",
};
// Documents from this index on are UTF-8.
constexpr int kFirstUtf8 = 6;
constexpr int kDocumentCount = static_cast<int>(std::size(kDocuments));

// Measures and draws one document into a fresh surface of its own; the pixels, row by row.
std::vector<std::uint32_t> Render(const char* szMarkup, bool bUtf8) {
    std::vector<std::uint32_t> pixels;
    ScopedDibDc surface(kWidth, kHeight);
    if (!surface.Ok()) return pixels;
    HDC hDC = surface.Dc();
    RECT rc{0, 0, kWidth, kHeight};
    {
        ScopedObject<HBRUSH> white(CreateSolidBrush(0xFFFFFF));
        FillRect(hDC, &rc, white.Get());
    }
    {
        CMarkupRenderer r;
        if (bUtf8) r.SetTextEncoding(CP_UTF8);
        r.nMaxWidth = kWidth;
        SIZE sz{};
        r.Measure(hDC, szMarkup, &sz);
        r.Draw(hDC, &rc);
    }
    pixels.assign(surface.Bits(), surface.Bits() + kWidth * kHeight);
    return pixels;
}

TEST(Threads, SeparateRenderersOnSeparateThreadsDrawWhatOneThreadDraws) {
    std::vector<std::vector<std::uint32_t>> expected;
    for (int i = 0; i < kDocumentCount; ++i) {
        expected.push_back(Render(kDocuments[i], i >= kFirstUtf8));
        ASSERT_EQ(expected.back().size(), std::size_t{kWidth} * kHeight);
    }

    // Two threads per document (fourteen in all), each drawing it several times, all at once.
    constexpr int kThreads = 2 * kDocumentCount;
    constexpr int kRounds = 3;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &expected, &mismatches] {
            const int nDoc = t % kDocumentCount;
            for (int i = 0; i < kRounds; ++i)
                if (Render(kDocuments[nDoc], nDoc >= kFirstUtf8) !=
                    expected[static_cast<std::size_t>(nDoc)])
                    ++mismatches[static_cast<std::size_t>(t)];
        });
    }
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(mismatches[static_cast<std::size_t>(t)], 0)
            << "thread " << t << " drawing document " << t % kDocumentCount;
}

}  // namespace
