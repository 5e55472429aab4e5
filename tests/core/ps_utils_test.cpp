/*
 * Checks the text and number helpers against tables of known results. The parsing tests run each
 * text through the Try form, which reports success separately from the value; the integer and
 * float tests then check how the plain forms signal bad input. Values are compared only for
 * accepted texts, so the tables promise nothing about the output after a refusal.
 */
#include "core/exceptions.h"
#include "core/ps_utils.h"

#include <gtest/gtest.h>

// The hash is rotated left by 7 bits and the next byte is added. "AB" gives 65 * 128 + 66 = 8386.
// With "ABCDE" the last rotation brings a 4 back in at the bottom, and adding 69 to it gives the
// final 73 in the low bits.
TEST(ComputeNameHash, KnownValues) {
    struct Case { const char* name; uint32_t hash; };
    const Case cases[] = {
        {"", 0},
        {"A", 65},
        {"AB", 8386},
        {"ABC", 1073475},
        {"ABCD", 137404868},
    };
    for (const auto& c : cases) EXPECT_EQ(ComputeNameHash(c.name), c.hash) << c.name;
    // Five bytes rotate the first byte through bit 28 and wrap it around.
    EXPECT_EQ(ComputeNameHash("ABCDE"), 407953993u);
    EXPECT_NE(ComputeNameHash("ab"), ComputeNameHash("AB"));  // case-sensitive
    // Bytes count as unsigned: 0xff adds 255, where a signed char would add -1.
    EXPECT_EQ(ComputeNameHash(std::string_view("\xff\x01", 2)), (255u << 7) + 1u);
}

TEST(AsciiCase, OnlyAsciiLettersChange) {
    // The backquote and the brace are the neighbours of a and z, as @ and [ are of A and Z below,
    // so a range that is off by one shows up here.
    EXPECT_EQ(AsciiUpperCase("abz_AZ09{`"), "ABZ_AZ09{`");
    EXPECT_EQ(AsciiLowerCase("ABZ_az09@["), "abz_az09@[");
    const std::string high = "\xe4\xf6\xfc\xc4\xe9\xff";
    EXPECT_EQ(AsciiUpperCase(high), high);
    EXPECT_EQ(AsciiLowerCase(high), high);
}

TEST(Words, CutFirstAndLast) {
    std::string s = "abc def ghi";
    // The blank next to the cut word goes with it, so the rest neither starts nor ends with it.
    // Without a blank the whole text is the word and nothing remains.
    EXPECT_EQ(CutFirstWord(s), "abc");
    EXPECT_EQ(s, "def ghi");
    s = "abc def ghi";
    EXPECT_EQ(CutLastWord(s), "ghi");
    EXPECT_EQ(s, "abc def");
    s = "single";
    EXPECT_EQ(CutFirstWord(s), "single");
    EXPECT_EQ(s, "");
    s = "single";
    EXPECT_EQ(CutLastWord(s), "single");
    EXPECT_EQ(s, "");
}

TEST(Words, FirstWordIsTheTextBeforeTheFirstBlank) {
    struct Case { const char* text; const char* word; };
    const Case cases[] = {
        {"abc def ghi", "abc"}, {"single", "single"}, {"", ""}, {" lead", ""}, {"trail ", "trail"},
        {"tab\there x", "tab\there"},  // only character 32 is a blank
    };
    for (const Case& c : cases) EXPECT_EQ(FirstWord(c.text), c.word) << c.text;
}

TEST(TextToInteger, AcceptedAndRefusedForms) {
    struct Case { const char* text; bool ok; int32_t value; };
    // Leading blanks, a sign and $ for hexadecimal are accepted; anything after the digits is
    // refused, even a blank. Hexadecimal may fill all 32 bits, so $FFFFFFFF is -1, while decimal
    // 2147483648 is already too large.
    const Case cases[] = {
        {"0", true, 0},          {"123", true, 123},         {"-1", true, -1},
        {"+42", true, 42},       {"  7", true, 7},           {"$FF", true, 255},
        {"$ff", true, 255},      {"-$10", true, -16},        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0}, {"$100000000", false, 0},  {"12x", false, 0},
        {"", false, 0},          {"-", false, 0},            {"$", false, 0},
        {"1 ", false, 0},        {"1.0", false, 0},          {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(TryTextToInteger(c.text, v), c.ok) << c.text;
        if (c.ok) { EXPECT_EQ(v, c.value) << c.text; }
    }
    // Bad text gives -1, the same as a valid "-1" two lines on; callers who must tell them apart
    // need the Try form.
    EXPECT_EQ(TextToInteger("12x"), -1);
    EXPECT_EQ(TextToIntegerDef("12x", 7), 7);
    EXPECT_EQ(TextToInteger("-1"), -1);
    EXPECT_EQ(IntegerToText(-2147483647 - 1), "-2147483648");
}

TEST(TextToFloat, AcceptedAndRefusedForms) {
    struct Case { const char* text; bool ok; long double value; };
    const Case cases[] = {
        {"1.5", true, 1.5L}, {"-2", true, -2.0L}, {".5", true, 0.5L}, {"5.", true, 5.0L},
        {"1e3", true, 1000.0L}, {"1.5E-1", true, 0.15L}, {" 3", true, 3.0L},
        {"", false, 0}, {".", false, 0}, {"1e", false, 0}, {"1.5x", false, 0},
        {"inf", false, 0}, {"nan", false, 0}, {"1e99999", false, 0}, {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        long double v = 0;
        EXPECT_EQ(TryTextToFloat(c.text, v), c.ok) << c.text;
        // Compared as doubles because a decimal such as 0.15 has no exact binary form and may
        // differ in the last bits of a long double.
        if (c.ok) { EXPECT_DOUBLE_EQ(double(v), double(c.value)) << c.text; }
    }
    try {
        // Unlike the integer form, this one throws on bad text instead of returning a marker
        // value.
        TextToFloat("abc");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid float");
    }
}

TEST(RoundUpToMultiple, Values) {
    EXPECT_EQ(RoundUpToMultiple(0, 32), 0);
    EXPECT_EQ(RoundUpToMultiple(1, 32), 32);
    // An exact multiple, zero included, stays as it is.
    EXPECT_EQ(RoundUpToMultiple(32, 32), 32);
    EXPECT_EQ(RoundUpToMultiple(33, 32), 64);
    EXPECT_EQ(RoundUpToMultiple(1000, 32), 1024);
}

TEST(TextToInt64, AcceptedAndRefusedForms) {
    struct Case { const char* text; bool ok; int64_t value; };
    // The 32-bit rules hold at this width too: sixteen hexadecimal F digits give -1, a 65th bit is
    // refused, and the negative decimal range reaches one further than the positive.
    const Case cases[] = {
        {"9223372036854775807", true, INT64_MAX}, {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775808", false, 0},        {"$FFFFFFFFFFFFFFFF", true, -1},
        {"$10000000000000000", false, 0},         {" +12", true, 12},
        {"-$10", true, -16},                      {"12x", false, 0},
        {"", false, 0},                           {"$", false, 0},
    };
    for (const auto& c : cases) {
        int64_t v = 0;
        EXPECT_EQ(TryTextToInt64(c.text, v), c.ok) << c.text;
        if (c.ok) { EXPECT_EQ(v, c.value) << c.text; }
    }
}
