// SPDX-License-Identifier: MIT
#include <ombrex/painter/grain.h>
#include <ombrex/win32.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the arithmetic behind grain: CGrainScale, which turns a value from 0 to 32767 into a
// grain by multiply and shift, against plain division for each input, and CGrainGenerator for its
// range, spread and repeatability. Bulk generation and skipping are held to the sequence that
// single calls of Next() give, so the ways of advancing can be mixed freely.
TEST(GrainScale, MultiplyShiftEqualsIntegerDivisionForEveryGranularity) {
    for (int g = 0; g <= 255; ++g) {
        const CGrainScale scale(g);
        // Granularity 20 gives 32767 / 40 = 819, and 32767 / 819 = 40. Granularity 0 would divide
        // by zero, so it uses 1, and only the value 32767 then yields a grain of 1.
        const int nDivisor = 32767 / (g ? 2 * g : 1);
        ASSERT_EQ(scale.Divisor(), nDivisor);
        std::vector<std::uint16_t> arrAll(32768);
        std::vector<std::uint8_t> arrBytes(32768);
        for (unsigned v = 0; v <= 32767; ++v) arrAll[v] = static_cast<std::uint16_t>(v);
        scale.ApplyToBytes(arrAll.data(), arrBytes.data(), arrAll.size());
        for (unsigned v = 0; v <= 32767; ++v) {
            ASSERT_EQ(scale(v), static_cast<int>(v / nDivisor)) << g << " " << v;
            // Large granularities exceed a byte: at 255 the divisor is 64 and the top grain 511,
            // stored as 255.
            ASSERT_EQ(arrBytes[v], (v / nDivisor) & 0xFF) << g << " " << v;  // the grain's low byte
        }
    }
    EXPECT_EQ(CGrainScale(20)(32767), 40);  // the widest grain of granularity 20
    EXPECT_EQ(CGrainScale(0)(32766), 0);
    EXPECT_EQ(CGrainScale(0)(32767), 1);
}

TEST(GrainGenerator, StaysInRangeCoversItAndRepeatsForASeed) {
    CGrainGenerator gen(42);
    std::vector<int> arrBuckets(16);
    // The sum comes to about 2^18 * 2^14 = 2^32, too much for 32 bits.
    long long nSum = 0;
    const int nCount = 1 << 18;
    for (int i = 0; i < nCount; ++i) {
        const int v = gen.Next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, CGrainGenerator::kMaxValue);
        // Shifting by 11 sorts the values into 16 buckets of 2048 each. About 16384 draws should
        // land in each, give or take 10 percent.
        ++arrBuckets[v >> 11];
        nSum += v;
    }
    for (int n : arrBuckets) EXPECT_NEAR(n, nCount / 16, nCount / 160);
    EXPECT_NEAR(static_cast<double>(nSum) / nCount, 16383.5, 100.0);

    CGrainGenerator a(7), b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
}

TEST(GrainGenerator, BulkGenerationContinuesTheSameStream) {
    CGrainGenerator one(99), bulk(99);
    std::vector<int> arrExpected;
    for (int i = 0; i < 50; ++i) arrExpected.push_back(one.Next());
    std::vector<std::uint16_t> arrGot(50);
    bulk.Next();  // leaves a partly used word behind
    arrGot[0] = static_cast<std::uint16_t>(arrExpected[0]);
    // One value, then 6, then 43 make up the 50, so the second bulk call also starts partway
    // through the stream.
    bulk.Generate(arrGot.data() + 1, 6);
    bulk.Generate(arrGot.data() + 7, 43);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(arrGot[i], arrExpected[i]) << i;
}

}  // namespace

// Skipping n values leaves the generator where n calls of Next() would, from any position
// within a block and across many blocks.
TEST(GrainGenerator, SkipLandsWhereDrawingWouldHave) {
    for (std::uint64_t nFirst : {0u, 1u, 5u, 15u, 16u, 17u}) {
        for (std::uint64_t nSkip : {0ull, 1ull, 7ull, 16ull, 31ull, 1000ull, 123457ull}) {
            CGrainGenerator drawn(7), skipped(7);
            for (std::uint64_t i = 0; i < nFirst; ++i) {
                drawn.Next();
                skipped.Next();
            }
            for (std::uint64_t i = 0; i < nSkip; ++i) drawn.Next();
            skipped.Skip(nSkip);
            // Comparing 40 further values, not just one, also catches a wrong position that would
            // show only later.
            for (int i = 0; i < 40; ++i)
                ASSERT_EQ(skipped.Next(), drawn.Next()) << nFirst << " " << nSkip << " " << i;
        }
    }
}
