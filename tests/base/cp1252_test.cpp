// SPDX-License-Identifier: MIT
// Code page 1252: the byte table both ways and the case rules of its letters.
#include <gtest/gtest.h>

#include <string>

#include <ombrex/platform/base/text_codecs.h>
#include <ombrex/win32.h>

namespace {

TEST(Cp1252, EveryByteRoundTripsAndTheHighBlockIsTheCodePages) {
    for (int c = 0; c < 256; ++c) {
        char32_t u = ombrex::Cp1252ToUnicode(static_cast<unsigned char>(c));
        if (c < 0x80 || c >= 0xA0) {
            EXPECT_EQ(u, static_cast<char32_t>(c));
        }
        if (c != 0) {
            EXPECT_EQ(ombrex::UnicodeToCp1252(u), c) << c;
        }
    }
    struct Pair {
        unsigned char byte;
        char32_t code;
    };
    const Pair pairs[] = {{0x80, 0x20AC}, {0x82, 0x201A}, {0x83, 0x0192}, {0x85, 0x2026},
                          {0x8A, 0x0160}, {0x8C, 0x0152}, {0x8E, 0x017D}, {0x91, 0x2018},
                          {0x93, 0x201C}, {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122},
                          {0x9A, 0x0161}, {0x9C, 0x0153}, {0x9E, 0x017E}, {0x9F, 0x0178}};
    for (const Pair& p : pairs) {
        EXPECT_EQ(ombrex::Cp1252ToUnicode(p.byte), p.code) << int(p.byte);
        EXPECT_EQ(ombrex::UnicodeToCp1252(p.code), p.byte);
    }
    for (char32_t none :
         {char32_t{0x0100}, char32_t{0x20AD}, char32_t{0x1F600}, char32_t{0x110000}})
        EXPECT_EQ(ombrex::UnicodeToCp1252(none), 0);
}

TEST(Cp1252, CaseConversionCoversEveryLetter) {
    struct Pair {
        unsigned char upper, lower;
    };
    const Pair pairs[] = {{'A', 'a'},   {'Z', 'z'},   {0x8A, 0x9A}, {0x8C, 0x9C},
                          {0x8E, 0x9E}, {0x9F, 0xFF}, {0xC0, 0xE0}, {0xC9, 0xE9},
                          {0xD6, 0xF6}, {0xD8, 0xF8}, {0xDE, 0xFE}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(int(p.upper));
        char up[] = {static_cast<char>(p.upper), 0}, low[] = {static_cast<char>(p.lower), 0};
        CharLower(up);
        CharUpper(low);
        EXPECT_EQ(static_cast<unsigned char>(up[0]), p.lower);
        EXPECT_EQ(static_cast<unsigned char>(low[0]), p.upper);
        EXPECT_TRUE(IsCharUpper(static_cast<char>(p.upper)));
        EXPECT_TRUE(IsCharLower(static_cast<char>(p.lower)));
        EXPECT_TRUE(IsCharAlpha(static_cast<char>(p.upper)));
        EXPECT_TRUE(IsCharAlpha(static_cast<char>(p.lower)));
    }
    // Letters without a single-byte capital stay as they are.
    for (int c : {0xDF, 0xB5, 0x83}) {
        char s[] = {static_cast<char>(c), 0};
        CharUpper(s);
        EXPECT_EQ(static_cast<unsigned char>(s[0]), c);
        EXPECT_TRUE(IsCharLower(static_cast<char>(c)));
    }
    // Signs are neither letters nor cased.
    for (int c : {int{'0'}, int{' '}, int{'@'}, 0xD7, 0xF7, 0x80, 0xA9}) {
        EXPECT_FALSE(IsCharAlpha(static_cast<char>(c))) << int(c);
        EXPECT_FALSE(IsCharUpper(static_cast<char>(c)));
        EXPECT_FALSE(IsCharLower(static_cast<char>(c)));
        char s[] = {static_cast<char>(c), 0};
        CharUpper(s);
        CharLower(s);
        EXPECT_EQ(static_cast<unsigned char>(s[0]), c);
    }
}

TEST(Cp1252, BufferStringAndSingleCharacterForms) {
    std::string s =
        "Stra\xdf"
        "e \x9a\x9c\xff \xe9t\xe9 123";
    EXPECT_EQ(CharUpperBuff(s.data(), static_cast<DWORD>(s.size())), s.size());
    EXPECT_EQ(s,
              "STRA\xdf"
              "E \x8a\x8c\x9f \xc9T\xc9 123");
    EXPECT_EQ(CharLowerBuff(s.data(), 4), 4u);  // only the first four bytes
    EXPECT_EQ(s.substr(0, 6),
              "stra\xdf"
              "E");
    EXPECT_EQ(CharUpperBuff(nullptr, 5), 0u);
    char z[] = "Mixed \xc0";
    EXPECT_EQ(CharLower(z), z);
    EXPECT_STREQ(z, "mixed \xe0");
    // A pointer value below 0x10000 carries one character.
    auto one = [](LPSTR (*f)(LPSTR), unsigned char c) {
        return static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(
            f(reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(c)))));
    };
    EXPECT_EQ(one(CharUpper, 0x9A), 0x8A);
    EXPECT_EQ(one(CharLower, 'Q'), 'q');
}

}  // namespace
