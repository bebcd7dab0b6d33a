// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include <ombrex/platform/base/handle_table.h>
#include <ombrex/platform/base/win_types.h>
#include <ombrex/win32.h>

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesZeroDivisor) {
    struct Case {
        int a, b, c, want;
    } cases[] = {
        {10, 1, 4, 3},          {-10, 1, 4, -3}, {10, -1, 4, -3},
        {10, 1, -4, -3},        {9, 1, 4, 2},    {7, 96, 72, 9},
        {5, 3, 0, -1},          {0, 5, 7, 0},    {0x7FFFFFFF, 2, 2, 0x7FFFFFFF},
        {0x7FFFFFFF, 4, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Rect, IntersectUnionAndPointTests) {
    RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, r;
    EXPECT_TRUE(IntersectRect(&r, &a, &b));
    EXPECT_TRUE(EqualRect(&r, &(const RECT&)RECT{5, 5, 10, 10}));
    RECT c{10, 0, 20, 10};
    EXPECT_FALSE(IntersectRect(&r, &a, &c));
    EXPECT_TRUE(IsRectEmpty(&r));
    EXPECT_TRUE(UnionRect(&r, &a, &b));
    EXPECT_EQ(r.right, 20);
    EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
    EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));
}

namespace {
struct Dummy : ombrex::base::Object {
    static constexpr ombrex::base::Kind kKind = ombrex::base::Kind::Pen;
    Dummy() : Object(kKind) {}
};
}  // namespace

TEST(Handles, StaleAndWrongKindHandlesFindNothing) {
    using namespace ombrex::base;
    std::uint32_t h = Register(std::make_unique<Dummy>());
    ASSERT_NE(h, 0u);
    EXPECT_NE(Lookup<Dummy>(h), nullptr);
    EXPECT_TRUE(Remove(h));
    EXPECT_EQ(Lookup<Dummy>(h), nullptr);
    EXPECT_FALSE(Remove(h));
    std::uint32_t h2 = Register(std::make_unique<Dummy>());
    EXPECT_NE(h2, h);  // same slot, new generation
    EXPECT_EQ(Find(h), nullptr);
    EXPECT_EQ(Find(0), nullptr);
    EXPECT_EQ(Find(0xFFFFFFFF), nullptr);
    Remove(h2);
}

// A slot used over and over runs out of generations: it is retired instead of wrapping, so an
// old handle number never comes back naming a new object.
TEST(Handles, HandleNumbersAreNotReusedWhenAGenerationWouldWrap) {
    using namespace ombrex::base;
    std::uint32_t first = Register(std::make_unique<Dummy>());
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(Remove(first));
    std::set<std::uint32_t> seen{first};
    for (int i = 0; i < 10000; ++i) {
        std::uint32_t h = Register(std::make_unique<Dummy>());
        ASSERT_NE(h, 0u);
        ASSERT_TRUE(seen.insert(h).second) << "handle " << h << " came back after " << i;
        ASSERT_TRUE(Remove(h));
    }
    EXPECT_EQ(Find(first), nullptr);
}
