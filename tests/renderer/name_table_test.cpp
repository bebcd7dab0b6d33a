// SPDX-License-Identifier: MIT
// The name table finds every name it was given by any view of the same bytes, through its growth
// and its collisions, and nothing else.
#include <ombrex/renderer/name_table.h>
#include <ombrex/win32.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

TEST(NameTable, FindsEveryNameThroughGrowthAndNothingElse) {
    CNameTable<int> table;
    EXPECT_EQ(table.Find("a"), nullptr);  // empty: no slots yet
    constexpr int kNames = 1000;          // many growths; collisions at every size
    for (int i = 0; i < kNames; ++i) table["n" + std::to_string(i)] = i;
    ASSERT_EQ(table.size(), static_cast<size_t>(kNames));
    for (int i = 0; i < kNames; ++i) {
        // A view into a longer buffer: the name is its bytes, not a terminated string.
        const std::string sBuffer = "<n" + std::to_string(i) + ">";
        const int* p = table.Find(std::string_view(sBuffer).substr(1, sBuffer.size() - 2));
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(*p, i);
    }
    for (const char* szAbsent : {"", "n", "n1000", "n01", "N1", "n1 "})
        EXPECT_EQ(table.Find(szAbsent), nullptr) << '"' << szAbsent << '"';

    // The empty name and names with zero bytes are names like any other.
    table[""] = -1;
    table[std::string_view("a\0b", 3)] = -2;
    EXPECT_EQ(*table.Find(""), -1);
    EXPECT_EQ(*table.Find(std::string_view("a\0b", 3)), -2);
    EXPECT_EQ(table.Find("a"), nullptr);

    // operator[] of a known name gives its value, without a new entry.
    table["n7"] += 100;
    EXPECT_EQ(*table.Find("n7"), 107);
    EXPECT_EQ(table.size(), static_cast<size_t>(kNames + 2));

    int nSeen = 0;
    long long nSum = 0;
    table.ForEach([&](const std::string&, int v) {
        ++nSeen;
        nSum += v;
    });
    EXPECT_EQ(nSeen, kNames + 2);
    EXPECT_EQ(nSum, static_cast<long long>(kNames) * (kNames - 1) / 2 + 100 - 3);

    table.Clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.Find("n7"), nullptr);
    table["n7"] = 1;  // usable again after Clear
    EXPECT_EQ(*table.Find("n7"), 1);
}
