// SPDX-License-Identifier: MIT
// Line records kept compact read back exactly what was recorded, whatever the numbers.
#include <ombrex/renderer/line_records.h>
#include <ombrex/win32.h>

#include <gtest/gtest.h>

namespace {

LineInfo Line(int w, int h, int d, int pct, int align, int spaces, int justify) {
    LineInfo li;
    li.nWidth = w;
    li.nHeight = h;
    li.nDescent = d;
    li.nPercent = pct;
    li.nHorzAlign = align;
    li.nBreakChars = spaces;
    li.bJustify = justify;
    return li;
}

void ExpectSame(const LineInfo& a, const LineInfo& b, std::size_t i) {
    EXPECT_EQ(a.nWidth, b.nWidth) << i;
    EXPECT_EQ(a.nHeight, b.nHeight) << i;
    EXPECT_EQ(a.nDescent, b.nDescent) << i;
    EXPECT_EQ(a.nPercent, b.nPercent) << i;
    EXPECT_EQ(a.nHorzAlign, b.nHorzAlign) << i;
    EXPECT_EQ(a.nBreakChars, b.nBreakChars) << i;
    EXPECT_EQ(a.bJustify, b.bJustify) << i;
}

TEST(LineRecords, ReadBackWhatWasRecordedCompactOrWhole) {
    std::vector<LineInfo> lines = {
        Line(0, 0, 0, 0, 0, 0, 0),
        Line(65535, 16, 3, 0, 3, 32767, 1),
        Line(65536, 16, 3, 0, 0, 0, 0),             // too wide for the compact word
        Line(12, 16, 3, 0, 0, 32768, 0),            // too many spaces
        Line(-5, -16777215, 2, -40, 2, 0, 0),       // negative numbers stay as they are
        Line(7, 16777216, 16777216, 100, 1, 1, 0),  // large shapes are just shapes
    };
    // More distinct shapes than the compact index holds.
    for (int h = 0; h < 300; ++h) lines.push_back(Line(h, h, h % 7, 0, h % 4, h % 3, h % 2));
    CLineRecords r;
    for (const LineInfo& li : lines) r.push_back(li);
    ASSERT_EQ(r.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) ExpectSame(r[i], lines[i], i);
    std::size_t n = 0;
    for (const LineInfo& li : r) ExpectSame(li, lines[n], n), ++n;
    EXPECT_EQ(n, lines.size());

    // Replacing a line, from compact to whole and back.
    r.Set(1, lines[2]);
    ExpectSame(r[1], lines[2], 1);
    r.Set(2, lines[1]);
    ExpectSame(r[2], lines[1], 2);
    r.Set(1, lines[1]);
    ExpectSame(r[1], lines[1], 1);
    EXPECT_THROW(r.at(lines.size()), std::out_of_range);
    r.clear();
    EXPECT_TRUE(r.empty());
    r.push_back(lines[5]);
    ExpectSame(r.front(), lines[5], 0);
}

}  // namespace
