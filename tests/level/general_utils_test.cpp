/*
 * Exercises the general utility functions with tables of inputs and expected results, most of them
 * at the edges: empty input, INT32_MIN, zero divisors, wrap-around at 256 and embedded zero bytes.
 * Tests whose utilities talk to the platform first create a FakePlatform, which puts itself in
 * place of the installed services, records or answers their calls, and puts the former services
 * back when it goes out of scope. Many tables pass each row's input to EXPECT as a message, so a
 * failure inside a loop names its row. Several utilities change their arguments or store something
 * as they answer, so the order of calls within those tests is part of what is checked.
 */
#include "level/general_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/exceptions.h"

namespace {

// Platform services that record what the utilities asked of them; installed
// for as long as they live.
class FakePlatform : public PlatformServices {
public:
    // InstallPlatformServices hands back the services it replaces, and the destructor reinstalls
    // them. Fakes must therefore end in the reverse order of their creation, as scoped locals do;
    // otherwise a pointer to a destroyed fake would be installed again.
    FakePlatform() : previous_(InstallPlatformServices(this)) {}
    ~FakePlatform() override { InstallPlatformServices(previous_); }

    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    // With no answer set this acts like a cancelled dialog: it returns false and leaves directory
    // untouched.
    bool SelectDirectory(std::string& directory) override {
        if (!directoryAnswer) return false;
        directory = *directoryAnswer;
        return true;
    }
    // Half the point size, so that the result depends on the font passed in: 20 points give 10.
    int32_t AverageCharWidth(const FontSpec& font) override { return font.pointSize / 2; }
    Point MousePosition() override { return mouse; }
    void ProcessMessages() override { ++pumps; }
    // A setting that was never written reads as an empty text, which callers cannot tell from one
    // stored empty.
    std::string ReadSetting(const std::string& section, const std::string& key) override {
        auto it = settings.find(section + "/" + key);
        return it == settings.end() ? "" : it->second;
    }
    bool WriteSetting(const std::string& section, const std::string& key, const std::string& value) override {
        settings[section + "/" + key] = value;
        return true;
    }
    std::string ExecutablePath() override { return executable; }
    std::vector<std::string> CommandLineParameters() override { return params; }

    std::vector<std::string> shown;
    // Not owned: the string pointed to must outlive the calls that read it. Null stands for a
    // cancelled choice.
    const std::string* directoryAnswer = nullptr;
    Point mouse;
    int pumps = 0;
    std::map<std::string, std::string> settings;
    std::string executable;
    std::vector<std::string> params;

private:
    PlatformServices* previous_;
};

// The first character becomes index 0; any character other than '1' counts as false.
std::vector<bool> Bits(const std::string& digits) {
    std::vector<bool> bits;
    for (char c : digits) bits.push_back(c == '1');
    return bits;
}

// Catches Exception and the types derived from it; anything else escapes and fails the test. The
// fallback text makes a missing exception show up as a mismatch with the expected message.
template <class F>
std::string RaisedText(F f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

}  // namespace

// The default, -9, can never be an index, so "not found" stays distinct from a hit at 0. For
// shared bits, 1 is first found in -3 (binary ...11111101) at index 3, since 6, 0 and 4 have bit 0
// clear; INT32_MIN also finds -3, by the sign bit.
TEST(GeneralUtils, ArraySearchFindsTheFirstQualifyingIndexOrTheDefault) {
    const std::vector<int32_t> a = {6, 0, 4, -3, 4, INT32_MIN};
    struct Case { int32_t (*find)(std::span<const int32_t>, int32_t, int32_t); int32_t v; int32_t expected; };
    const Case cases[] = {
        {IndexOfValue, 4, 2},           {IndexOfValue, 7, -9},        {IndexOfValue, INT32_MIN, 5},
        {IndexOfDivisor, 12, 0},        {IndexOfDivisor, 8, 2},       {IndexOfDivisor, 9, 3},
        {IndexOfDivisor, 7, -9},        // the zero element divides nothing
        {IndexOfDivisor, 0, 0},         {IndexOfSharedBits, 1, 3},    {IndexOfSharedBits, 2, 0},
        {IndexOfSharedBits, 0, -9},     {IndexOfSharedBits, INT32_MIN, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(c.find(a, c.v, -9), c.expected) << c.v;
    // An empty array gives the default even for the value 0.
    EXPECT_EQ(IndexOfValue({}, 0, 7), 7);
    // INT32_MIN mod -1 is 0 without trapping.
    const std::vector<int32_t> minusOne = {-1};
    EXPECT_EQ(IndexOfDivisor(minusOne, INT32_MIN, -9), 0);
}

TEST(GeneralUtils, NumberTextHexDirectionsFlagsAndBytes) {
    struct PadCase { int64_t n; int32_t width; const char* text; };
    // The sign takes up one place of the width, so -7 in width 3 is "-07". Longer numbers are not
    // cut, and a width of zero or less adds nothing. INT64_MIN is included because its magnitude
    // does not fit in an int64_t.
    const PadCase pads[] = {{7, 3, "007"}, {1234, 3, "1234"}, {-7, 3, "-07"}, {0, 0, "0"}, {5, -2, "5"},
                            {INT64_MIN, 1, "-9223372036854775808"}};
    for (const PadCase& c : pads) EXPECT_EQ(ZeroPaddedText(c.n, c.width), c.text) << c.n << " " << c.width;

    // The explicit length of 4 keeps the zero byte in the text; built from the literal alone, the
    // string would end before it.
    EXPECT_EQ(TextToHex(std::string("A\n\0\xff", 4)), "410A00FF");
    EXPECT_EQ(TextToHex(""), "");

    // 1 pairs with 2 and 3 with 4; any other number tried here has no opposite and gives 0.
    const int32_t opposite[][2] = {{1, 2}, {2, 1}, {3, 4}, {4, 3}, {0, 0}, {5, 0}, {-1, 0}};
    for (const auto& c : opposite) EXPECT_EQ(OppositeDirection(c[0]), c[1]) << c[0];
    struct DirCase { int32_t a, b; bool expected; };
    // 5 equals itself although it has no opposite, but 0 does not match even 0. A plain
    // comparison, or one with OppositeDirection alone, would get one of these rows wrong.
    const DirCase dirs[] = {{1, 1, true}, {1, 2, true}, {3, 4, true}, {1, 3, false},
                            {0, 0, false}, {0, 1, false}, {5, 5, true}, {5, 6, false}};
    for (const DirCase& c : dirs) EXPECT_EQ(DirectionsEqualOrOpposite(c.a, c.b), c.expected) << c.a << "," << c.b;

    EXPECT_EQ(BoolToFlag(true), '1');
    EXPECT_EQ(BoolToFlag(false), '0');
    EXPECT_TRUE(FlagToBool('1'));
    EXPECT_FALSE(FlagToBool('0'));
    EXPECT_FALSE(FlagToBool('T'));

    // The high byte comes first, whatever the byte order of the machine, and BytesToWord takes the
    // bytes in that same order.
    EXPECT_EQ(WordToBytes(0x1234), (std::array<uint8_t, 2>{0x12, 0x34}));
    EXPECT_EQ(BytesToWord(WordToBytes(0xBEEF)[0], WordToBytes(0xBEEF)[1]), 0xBEEF);
    EXPECT_EQ(TextByteSum(""), 0);
    EXPECT_EQ(TextByteSum("\xff\x02"), 1);  // 257 mod 256
}

// Cells count from 1: pixel (15, 31) with size 16 gives 15 / 16 + 1 = 1 and 31 / 16 + 1 = 2. The
// result is held in bytes, so x = 510 with size 2 gives 255 + 1 = 256, which wraps to 0.
TEST(GeneralUtils, BytePointsCellsAndRectangles) {
    struct CellCase { Point pixel; int32_t size; BytePoint cell; };
    const CellCase cells[] = {
        {{0, 0}, 16, {1, 1}},   {{15, 31}, 16, {1, 2}},  {{16, 32}, 16, {2, 3}},
        {{-5, 5}, 16, {1, 1}},  // division truncates towards zero
        {{10, 10}, 0, {0, 0}},  {{10, 10}, -4, {0, 0}},  // no grid: no cell
        {{255 * 2, 0}, 2, {0, 1}},  // cell 256 in a byte is 0
    };
    for (const CellCase& c : cells)
        EXPECT_EQ(CellAtPixel(c.pixel, c.size), c.cell) << c.pixel.x << "," << c.pixel.y << " / " << c.size;

    // The origin is (cell - 1) * size, so cell 3 starts at 32, and cell 0 lies one whole cell
    // before the grid at -16.
    EXPECT_EQ(CellOrigin({1, 1}, 16), (Point{0, 0}));
    EXPECT_EQ(CellOrigin({3, 2}, 16), (Point{32, 16}));
    EXPECT_EQ(CellOrigin({0, 0}, 16), (Point{-16, -16}));
    // The right and bottom edges are one past the last pixel: 32 + 16 = 48, which is also where
    // the next cell starts.
    EXPECT_EQ(CellSquare({3, 2}, 16), (Rect{32, 16, 48, 32}));
    EXPECT_EQ(CellAtPixel(CellOrigin({200, 17}, 24), 24), (BytePoint{200, 17}));

    EXPECT_EQ(NormalizedRect({10, 2}, {3, 8}), (Rect{3, 2, 10, 8}));
    EXPECT_EQ(NormalizedRect({3, 8}, {10, 2}), (Rect{3, 2, 10, 8}));
    BytePoint a{9, 1}, b{2, 7};
    // Each coordinate is ordered by itself, in place. Here only the x values change sides, so
    // neither result is one of the points passed in.
    OrderBytePoints(a, b);
    EXPECT_EQ(a, (BytePoint{2, 1}));
    EXPECT_EQ(b, (BytePoint{9, 7}));
    // The coordinates are bytes but must come out as decimal numbers, not as characters.
    EXPECT_EQ(BytePointText({3, 255}, ", "), "3, 255");
    EXPECT_EQ(BytePointText({0, 7}, ""), "07");
}

TEST(GeneralUtils, PowersDifferencesIndexesAndDivision) {
    struct PowCase { long double x; int32_t n; long double expected; };
    // Any base to the power 0 is 1, 0 included. The exponent INT32_MIN cannot be negated in 32
    // bits, so a negative exponent needs care before it is turned into a reciprocal; being even,
    // it gives 1 for the base -1.
    const PowCase pows[] = {{2, 10, 1024}, {2, -2, 0.25L}, {-3, 3, -27}, {5, 0, 1}, {0, 0, 1},
                            {10, -1, 0.1L}, {1, INT32_MIN, 1}, {-1, INT32_MIN, 1}, {2, 62, 4611686018427387904.0L}};
    for (const PowCase& c : pows) EXPECT_EQ(IntPower(c.x, c.n), c.expected) << c.x << "^" << c.n;
    EXPECT_TRUE(std::isinf(IntPower(0, -1)));
    EXPECT_NEAR(static_cast<double>(IntPower(1.5L, 7)), std::pow(1.5, 7), 1e-12);

    EXPECT_EQ(AbsDifference(3, 10), 7);
    EXPECT_EQ(AbsDifference(10, 3), 7);
    // The distance is 2^32 - 1, so the subtraction must be done in 64 bits.
    EXPECT_EQ(AbsDifference(INT32_MIN, INT32_MAX), 4294967295LL);

    // The index is y * width + x, here 3 * 10 + 2 = 32. An x equal to the width gives -1 instead
    // of running on into the next row. No height is passed, so y has no upper bound to be checked
    // against, and the largest products need the 64-bit result.
    EXPECT_EQ(Index2D(2, 3, 10), 32);
    EXPECT_EQ(Index2D(9, 0, 10), 9);
    EXPECT_EQ(Index2D(10, 0, 10), -1);
    EXPECT_EQ(Index2D(5, 5, 5), -1);
    EXPECT_EQ(Index2D(0, INT32_MAX, INT32_MAX), int64_t{INT32_MAX} * INT32_MAX);

    struct DivCase { int32_t a, b; int64_t remainder, quotient; };
    // The quotient truncates towards zero and the remainder takes the sign of the dividend: -17 =
    // -3 * 5 - 2, while 17 = -3 * -5 + 2. INT32_MIN / -1 is 2^31, one more than an int32_t holds,
    // hence the wider results.
    const DivCase divs[] = {{17, 5, 2, 3}, {-17, 5, -2, -3}, {17, -5, 2, -3}, {0, 3, 0, 0},
                            {INT32_MIN, -1, 0, 2147483648LL}};
    for (const DivCase& c : divs) {
        RemainderQuotient r = DivideWithRemainder(c.a, c.b);
        EXPECT_EQ(r.remainder, c.remainder) << c.a << " / " << c.b;
        EXPECT_EQ(r.quotient, c.quotient) << c.a << " / " << c.b;
    }
    EXPECT_THROW(DivideWithRemainder(1, 0), EDivByZero);

    const std::vector<std::pair<int32_t, int32_t>> divisible = {{12, 4}, {0, 7}, {INT32_MIN, -1}, {-9, 3}};
    for (auto [a, b] : divisible) EXPECT_TRUE(IsDivisible(a, b)) << a << " " << b;
    EXPECT_FALSE(IsDivisible(13, 4));
    // Unlike DivideWithRemainder, a divisor of zero raises nothing here; the answer is false.
    EXPECT_FALSE(IsDivisible(0, 0));
}

TEST(GeneralUtils, RoundingToAMultiple) {
    struct Case { int32_t a, b; int64_t expected; };
    // Negative numbers round by magnitude, so -13 goes to -15 as 13 goes to 15, and the sign of
    // the multiple makes no difference. INT32_MAX has remainder 7 to 10 and rounds up to
    // 2147483650, past the 32-bit range.
    const Case cases[] = {
        {12, 5, 10}, {13, 5, 15},  // remainder 2 is less than half of 5, 3 is not
        {7, 4, 8},   {6, 4, 8},    {5, 4, 4},  // half of 4 rounds up
        {10, 5, 10}, {0, 5, 0},    {-12, 5, -10}, {-13, 5, -15}, {12, -5, 10},
        {9, 0, 9},  // no multiple of 0 but 0: a stays
        {INT32_MAX, 10, 2147483650LL},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundToMultiple(c.a, c.b), c.expected) << c.a << " to " << c.b;
}

TEST(GeneralUtils, ElementsAveragesFractionsAndDivisors) {
    const std::vector<int32_t> a = {3, -8, 12, 0};
    EXPECT_EQ(MaxElement(a), 12);
    EXPECT_EQ(MinElement(a), -8);
    EXPECT_DOUBLE_EQ(Average(a), 1.75);
    const std::vector<int32_t> big = {INT32_MAX, INT32_MAX};
    EXPECT_DOUBLE_EQ(Average(big), INT32_MAX);  // no overflow in the sum
    // An empty array has no sensible result, so these raise, and the message names the function
    // that was called.
    EXPECT_EQ(RaisedText([] { MaxElement({}); }), "MaxElement: the array is empty");
    EXPECT_EQ(RaisedText([] { MinElement({}); }), "MinElement: the array is empty");
    EXPECT_EQ(RaisedText([] { Average({}); }), "Average: the array is empty");

    struct GcdCase { int32_t a, b; uint32_t gcd; };
    // The result is unsigned because the divisor of INT32_MIN and 0 is 2^31, which an int32_t
    // cannot hold. Only 0 with 0 gives 0.
    const GcdCase gcds[] = {{12, 18, 6}, {-12, 18, 6}, {7, 0, 7}, {0, 0, 0}, {17, 5, 1},
                            {INT32_MIN, 0, 2147483648u}, {INT32_MIN, INT32_MIN, 2147483648u}};
    for (const GcdCase& c : gcds) EXPECT_EQ(GreatestCommonDivisor(c.a, c.b), c.gcd) << c.a << " " << c.b;

    struct FracCase { int32_t n, d, rn, rd; };
    // Signs stay where they were: 6/-8 becomes 3/-4, not -3/4. 0/0 has the common divisor 0 and
    // must be left alone rather than divided by it, while 4/0 is divided by 4 and gives 1/0.
    const FracCase fracs[] = {{6, 8, 3, 4}, {-6, 8, -3, 4}, {6, -8, 3, -4}, {5, 7, 5, 7},
                              {0, 5, 0, 1}, {0, 0, 0, 0},   {INT32_MIN, INT32_MIN, -1, -1}, {4, 0, 1, 0}};
    for (const FracCase& c : fracs) {
        int32_t n = c.n, d = c.d;
        ReduceFraction(n, d);
        EXPECT_EQ(n, c.rn) << c.n << "/" << c.d;
        EXPECT_EQ(d, c.rd) << c.n << "/" << c.d;
    }
}

TEST(GeneralUtils, RunningAveragesFoldInOneValueAtATime) {
    double average = 0;
    int32_t count = 0;
    // Both average and count are updated in place, so the caller must keep the pair together: 4,
    // then 6, then (6 * 2 + 3) / 3 = 5.
    for (double v : {4.0, 8.0, 3.0}) RunningAverage(average, count, v);
    EXPECT_DOUBLE_EQ(average, 5.0);
    EXPECT_EQ(count, 3);

    // Whole numbers: the average is kept rounded after every value.
    struct Step { int32_t value, average; };
    // Each step starts from the rounded average: after 1, the value 2 gives 1.5, kept as 2; the
    // third value gives (2 * 2 + 2) / 3 = 2; then -10 gives (2 * 3 - 10) / 4 = -1. The last gives
    // -5 / 6, rounded to -1.
    const Step steps[] = {{1, 1}, {2, 2}, {2, 2}, {-10, -1}, {-1, -1}, {0, -1}};
    int32_t iaverage = 0, icount = -5;  // a count below 1 starts afresh
    std::vector<int32_t> seen;
    for (const Step& s : steps) {
        RunningAverage(iaverage, icount, s.value);
        seen.push_back(s.value);
        EXPECT_EQ(iaverage, s.average) << "after " << seen.size() << " values";
        EXPECT_EQ(icount, static_cast<int32_t>(seen.size()));
    }
}

TEST(GeneralUtils, RandomValuesStayInTheirRanges) {
    // A fixed seed makes the draws the same on every run, so the check that all seven values
    // appear cannot fail now and then.
    RandomSeed(42);
    std::set<int32_t> drawn;
    for (int i = 0; i < 2000; ++i) {
        int32_t r = RandomInteger(-3, 3);
        ASSERT_GE(r, -3);
        ASSERT_LE(r, 3);
        drawn.insert(r);
    }
    EXPECT_EQ(drawn.size(), 7u) << "every value of the range comes up";
    EXPECT_EQ(RandomInteger(5, 5), 5);
    // An empty range gives 0, although 0 does not lie between the bounds.
    EXPECT_EQ(RandomInteger(6, 5), 0);
    // The full range holds 2^32 values, a count that no longer fits in 32 bits.
    const int32_t wide = RandomInteger(INT32_MIN, INT32_MAX, true);
    EXPECT_GE(wide, INT32_MIN);

    RandomSeed(7);
    const int32_t first = RandomInteger(0, 1000000);
    RandomSeed(7);
    EXPECT_EQ(RandomInteger(0, 1000000), first) << "a seed repeats its sequence";

    uint32_t colours = 0;
    // The top byte must stay clear in every colour. Or-ing the draws together gathers each bit
    // that was ever set, so a byte or bit that stays 0 would show in the final mask.
    for (int i = 0; i < 200; ++i) {
        uint32_t c = RandomColor();
        ASSERT_EQ(c >> 24, 0u);
        colours |= c;
    }
    EXPECT_EQ(colours, 0xFFFFFFu) << "all three bytes are random";

    std::set<int64_t> rounded;
    // A fraction goes to either neighbour by chance, so both must turn up: 2 and 3 here, and -1
    // and 0 for -0.25, where the lower neighbour is the one further from zero. A whole number has
    // no choice to make and stays.
    for (int i = 0; i < 200; ++i) rounded.insert(RandomRound(2.5));
    EXPECT_EQ(rounded, (std::set<int64_t>{2, 3}));
    rounded.clear();
    for (int i = 0; i < 100; ++i) rounded.insert(RandomRound(-0.25));
    EXPECT_EQ(rounded, (std::set<int64_t>{-1, 0}));
    EXPECT_EQ(RandomRound(-7.0), -7);
    EXPECT_THROW(RandomRound(NAN), EMathError);
    // 1e19 lies beyond the int64_t range, which ends near 9.22e18, so it raises instead of being
    // converted.
    EXPECT_THROW(RandomRound(1e19), EMathError);
    EXPECT_THROW(RandomRound(-1e19), EMathError);
}

TEST(GeneralUtils, BitTexts) {
    // Catches the message BoolsToString shows for a zero byte; the rows of the table must not
    // cause one.
    FakePlatform platform;
    struct Case { const char* bools; std::string packed; const char* bitText; };
    // The first flag is the lowest bit of its byte: "01000000" packs to 2, and the remaining "11"
    // to 3. Packing loses the number of flags, so unpacking gives whole bytes and ten flags come
    // back as sixteen digits, filled up with zeros.
    const Case cases[] = {
        {"", "", ""},
        {"1", "\x01", "10000000"},
        {"10000001", "\x81", "10000001"},
        {"0100000011", std::string("\x02\x03", 2), "0100000011000000"},
    };
    for (const Case& c : cases) {
        const std::vector<bool> bools = Bits(c.bools);
        EXPECT_EQ(BoolsToString(bools), c.packed) << c.bools;
        EXPECT_EQ(BoolsToBitText(bools), c.bools);
        EXPECT_EQ(StringToBitText(c.packed), c.bitText) << c.bools;
    }
    EXPECT_TRUE(platform.shown.empty());

    // Zero groups are kept, and reported once.
    const std::vector<bool> zeros = Bits("00000000" "1" "0000000" "00000000");
    EXPECT_EQ(BoolsToString(zeros), std::string("\0\x01\0", 3));
    EXPECT_EQ(platform.shown, (std::vector<std::string>{"BOOLS TO STRING ERROR: NULL TERMINATOR!"}));
    // The 24 flags fill three whole bytes, so here nothing is added on the way back. This packs
    // the zeros again and may report again, so the check of the messages has to come before it.
    EXPECT_EQ(StringToBitText(BoolsToString(zeros)), BoolsToBitText(zeros));
}

TEST(GeneralUtils, Base255Numbers) {
    struct Case { uint64_t n; std::string text; };
    // Each base-255 digit is stored plus one, the highest first, so that no zero byte occurs: 255
    // is the digits 1 and 0, stored as 2 and 1, and 255 * 255 + 3 is 1, 0, 3, stored as 2, 1, 4.
    const Case cases[] = {{0, "\x01"},  {1, "\x02"}, {254, "\xff"}, {255, "\x02\x01"},
                          {255 * 255 + 3, "\x02\x01\x04"}};
    for (const Case& c : cases) {
        EXPECT_EQ(NumberToBase255(c.n), c.text) << c.n;
        EXPECT_EQ(Base255ToNumber(c.text), c.n) << c.n;
    }
    EXPECT_EQ(Base255ToNumber(""), 0u);
    EXPECT_EQ(Base255ToNumber("\x01\x01\x02"), 1u);  // leading zero digits
    for (uint64_t n : {uint64_t{1} << 40, UINT64_MAX, UINT64_MAX - 1})
        EXPECT_EQ(Base255ToNumber(NumberToBase255(n)), n) << n;
    EXPECT_EQ(NumberToBase255(UINT64_MAX).find('\0'), std::string::npos);
    // A zero byte stands for no digit, so it raises instead of being read as -1.
    EXPECT_THROW(Base255ToNumber(std::string("\x02\0", 2)), EConvertError);
    // One more digit multiplies the largest 64-bit number by 255; the overflow must raise rather
    // than wrap.
    EXPECT_THROW(Base255ToNumber(NumberToBase255(UINT64_MAX) + "\x01"), EConvertError);
}

TEST(GeneralUtils, OccurrencesAndFields) {
    struct CountCase { const char* s; const char* part; int32_t count; };
    // Occurrences do not overlap, so "aaaa" holds "aa" twice and not three times. An empty part
    // counts as absent, and case matters.
    const CountCase counts[] = {{"aaaa", "aa", 2}, {"abcabc", "bc", 2}, {"abc", "", 0}, {"", "a", 0}, {"aXa", "x", 0}};
    for (const CountCase& c : counts) EXPECT_EQ(CountOccurrences(c.s, c.part), c.count) << c.s << " " << c.part;

    struct FieldCase { const char* s; const char* delimiter; int32_t count; std::vector<std::string> fields; };
    // A delimiter at the end opens one more, empty field, yet an empty text has no fields at all.
    // An empty delimiter never splits, so the whole text is one field.
    const FieldCase fields[] = {
        {"a,,b", ",", 3, {"a", "", "b"}},
        {"one::two", "::", 2, {"one", "two"}},
        {"a,", ",", 2, {"a", ""}},
        {"", ",", 0, {}},
        {"a,b", "", 1, {"a,b"}},
    };
    for (const FieldCase& c : fields) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(FieldCount(c.s, c.delimiter), c.count);
        for (size_t i = 0; i < c.fields.size(); ++i) {
            // Fields count from 1, which leaves 0 free for FieldIndex to mean "not found".
            // Positions outside the fields give an empty text, the same as an empty field; only
            // FieldCount tells them apart.
            EXPECT_EQ(FieldAt(c.s, c.delimiter, static_cast<int32_t>(i + 1)), c.fields[i]);
            EXPECT_EQ(FieldIndex(c.s, c.delimiter, c.fields[i]),
                      static_cast<int32_t>(std::find(c.fields.begin(), c.fields.end(), c.fields[i]) - c.fields.begin()) + 1);
        }
        EXPECT_EQ(FieldAt(c.s, c.delimiter, 0), "");
        EXPECT_EQ(FieldAt(c.s, c.delimiter, c.count + 1), "");
    }
    EXPECT_EQ(FieldIndex("x;y;z", ";", "w"), 0);
    // Of equal fields the first is reported.
    EXPECT_EQ(FieldIndex("x;y;y", ";", "y"), 2);

    EXPECT_EQ(CountParamsEqual({"-run", "a", "-run", "-RUN"}, "-run"), 2);
    EXPECT_EQ(CountParamsEqual({}, "x"), 0);
    FakePlatform platform;
    // Without a list, the parameters come from the installed platform services.
    platform.params = {"x", "y", "x"};
    EXPECT_EQ(CountParamsEqual("x"), 2);
}

TEST(GeneralUtils, TextBeforeAfterAndBetweenMarkers) {
    struct PartCase { const char* s; const char* sub; bool keep; const char* after; const char* before; };
    // Both functions split at the first occurrence, and the flag keeps the marker in the result. A
    // missing or empty marker gives an empty text on both sides, unlike RemoveBefore and
    // RemoveAfter below, which then return the whole text.
    const PartCase parts[] = {
        {"abc_FILE_VERSION_1.2", "_FILE_VERSION_", false, "1.2", "abc"},
        {"abc_FILE_VERSION_1.2", "_FILE_VERSION_", true, "_FILE_VERSION_1.2", "abc_FILE_VERSION_"},
        {"abab", "b", false, "ab", "a"},
        {"=x", "=", false, "x", ""},
        {"abc", "x", true, "", ""},
        {"abc", "", true, "", ""},
    };
    for (const PartCase& c : parts) {
        EXPECT_EQ(TextAfter(c.s, c.sub, c.keep), c.after) << c.s << " " << c.sub;
        EXPECT_EQ(TextBefore(c.s, c.sub, c.keep), c.before) << c.s << " " << c.sub;
    }

    const std::string s = "head<b>bold</b>tail<b>2</b>";
    struct Case { const char* what; std::string result; std::string expected; };
    // These work on the first section only, so the second <b> pair stays. CutSection and
    // ReplaceSection take the markers away with the section, while RemoveBetween, RemoveBefore and
    // RemoveAfter leave them in. With the same marker at both ends, the search for the end has to
    // start behind the first one: "a|b|c" loses "|b|".
    const Case cases[] = {
        {"between", TextBetween(s, "<b>", "</b>"), "bold"},
        {"cut", CutSection(s, "<b>", "</b>"), "headtail<b>2</b>"},
        {"replace", ReplaceSection(s, "<b>", "</b>", "[B]"), "head[B]tail<b>2</b>"},
        {"remove between", RemoveBetween(s, "<b>", "</b>"), "head<b></b>tail<b>2</b>"},
        {"remove before", RemoveBefore(s, "tail"), "tail<b>2</b>"},
        {"remove after", RemoveAfter(s, "</b>"), "head<b>bold</b>"},
        // The end marker counts only after the start marker.
        {"end before start", TextBetween("]x[y]", "[", "]"), "y"},
        {"adjacent markers", TextBetween("a[]b", "[", "]"), ""},
        {"same marker twice", CutSection("a|b|c", "|", "|"), "ac"},
        // Without a section, the text stays (TextBetween gives '').
        {"no end", TextBetween("a[b", "[", "]"), ""},
        {"no end: cut", CutSection("a[b", "[", "]"), "a[b"},
        {"no start: replace", ReplaceSection("ab]", "[", "]", "x"), "ab]"},
        {"empty marker", RemoveBetween("a[b]", "", "]"), "a[b]"},
        {"missing marker: before", RemoveBefore("abc", "x"), "abc"},
        {"missing marker: after", RemoveAfter("abc", "x"), "abc"},
        {"empty marker: after", RemoveAfter("abc", ""), "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(GeneralUtils, ShiftedTextsAndLines) {
    EXPECT_EQ(ShiftText("abc", 1), "bcd");
    EXPECT_EQ(ShiftText("bcd", -1), "abc");
    EXPECT_EQ(ShiftText("\xff\x01", 2), std::string("\x01\x03", 2));  // wraps modulo 256
    EXPECT_EQ(ShiftText("A", 256 + 1), "B");
    EXPECT_EQ(ShiftText("B", INT32_MIN + 1), "C");  // INT32_MIN is 0 modulo 256

    const std::vector<std::string> lines = {"ab", "", "z"};
    std::vector<std::string> to = {"old"};
    // The Copy functions replace what the target held, so "old" is gone, while the Add functions
    // append. Empty lines are kept, so line numbers still match.
    CopyLinesRaised(lines, to, 1);
    EXPECT_EQ(to, (std::vector<std::string>{"bc", "", "{"}));
    // Only the three lines present at the start may be read; a loop that ran to the growing end of
    // the list would never finish.
    AddLinesLowered(to, to, 1);  // the same list on both sides
    EXPECT_EQ(to, (std::vector<std::string>{"bc", "", "{", "ab", "", "z"}));
    // Source and target are one list here too, so it must not be cleared before its lines are
    // read. 257 counts as 1, and "a" lowered by 1 is a backquote.
    CopyLinesLowered(to, to, 256 + 1);  // 16-bit amounts count modulo 256
    EXPECT_EQ(to, (std::vector<std::string>{"ab", "", "z", "`a", "", "y"}));
    AddLinesRaised({"x"}, to, 2);
    EXPECT_EQ(to.back(), "z");
    EXPECT_EQ(to.size(), 7u);
}

TEST(GeneralUtils, Conversions) {
    // A null pointer gives an empty text, and otherwise the text ends at the first zero byte.
    EXPECT_EQ(PCharToString(nullptr), "");
    EXPECT_EQ(PCharToString("abc\0def"), "abc");

    EXPECT_EQ(UpperCaseLatin1("az AZ 09"), "AZ AZ 09");
    EXPECT_EQ(UpperCaseLatin1("\xe4\xe5\xf6"), "\xc4\xc5\xd6");  // a, a ring, o
    EXPECT_EQ(UpperCaseLatin1("\xfc\xe9\xc4\xff"), "\xfc\xe9\xc4\xff");  // nothing else changes

    struct FloatCase { long double x; const char* text; };
    // At most 15 significant digits are written, which hides the binary error of 0.1. Plain
    // notation reaches up to 1e14 and down to 0.00001; 1e15 and 0.000001 already take an exponent,
    // written without a plus sign or leading zeros.
    const FloatCase floats[] = {
        {1.5L, "1.5"}, {-2, "-2"}, {0, "0"}, {0.1L, "0.1"}, {1e14L, "100000000000000"}, {1e15L, "1E15"},
        {1e20L, "1E20"}, {1.5e-7L, "1.5E-7"}, {0.00001L, "0.00001"}, {0.000001L, "1E-6"},
        {123.456L, "123.456"}, {1.0L / 3, "0.333333333333333"}, {-1234567.125L, "-1234567.125"},
        {NAN, "NAN"}, {INFINITY, "INF"}, {-INFINITY, "-INF"},
    };
    for (const FloatCase& c : floats) EXPECT_EQ(FloatText(c.x), c.text) << c.text;
}

TEST(GeneralUtils, KeyedTextPair) {
    // Worked by hand: sums 65 + 66 = 131; the one character is 65 + 66 +
    // 131 + 0 + 0 + 1 + 1 = 264, less 255 is 9; the last holds 131.
    EXPECT_EQ(EncodeKeyedText("A", "B"), "\x09\x83");
    // Decoding undoes the sum worked out above: 9 - (66 + 131 + 0 + 0 + 1 + 1) = -190, and adding
    // 255 gives 65, the letter A.
    EXPECT_EQ(DecodeKeyedText("\x09\x83", "B"), "A");
    EXPECT_EQ(EncodeKeyedText("", ""), "\xff");  // a sum of 0 is brought to 255
    EXPECT_EQ(DecodeKeyedText("", "k"), "");
    // The last character holds the sum, so a code of one character has no text in front of it.
    EXPECT_EQ(DecodeKeyedText("\x05", "k"), "");
    // Modulo 255 a zero byte and 255 are the same, so a zero in the plain text could not be
    // restored and is refused.
    EXPECT_THROW(EncodeKeyedText(std::string("a\0b", 3), "k"), EConvertError);

    std::mt19937 random(2024);
    // Draws as int, because the standard distribution does not allow char types, and converts
    // afterwards. Plain texts start from 1, as a zero byte would raise; keys may hold zeros.
    auto text = [&](size_t maxLength, int lowest) {
        std::string s(std::uniform_int_distribution<size_t>(0, maxLength)(random), '\0');
        for (char& c : s) c = static_cast<char>(std::uniform_int_distribution<int>(lowest, 255)(random));
        return s;
    };
    int differentUnderAnotherKey = 0;
    for (int i = 0; i < 500; ++i) {
        const std::string plain = text(60, 1), key = text(12, 0);
        const std::string code = EncodeKeyedText(plain, key);
        ASSERT_EQ(code.size(), plain.size() + 1);
        ASSERT_EQ(code.find('\0'), std::string::npos);
        ASSERT_EQ(DecodeKeyedText(code, key), plain) << "round " << i;
        // An empty text is left out because its code decodes to an empty text under any key.
        // Lengths run from 0 to 60, so about 8 of the 500 rounds are empty, and the limit of 400
        // leaves room for them and for chance matches.
        if (!plain.empty() && DecodeKeyedText(code, key + "x") != plain) ++differentUnderAnotherKey;
    }
    EXPECT_GT(differentUnderAnotherKey, 400);
}

TEST(GeneralUtils, PlatformRoutinesGoThroughTheInstalledServices) {
    {
        // Lives in its own block so that the former services are back before the checks below it.
        FakePlatform platform;
        EXPECT_EQ(ChooseDirectory(), "");
        const std::string answer = "/levels/set";
        platform.directoryAnswer = &answer;
        EXPECT_EQ(ChooseDirectory(), answer);

        FontSpec font;
        font.pointSize = 20;
        EXPECT_EQ(AverageCharWidth(font), 10);
        platform.mouse = {31, -4};
        EXPECT_EQ(MouseX(), 31);
        EXPECT_EQ(MouseY(), -4);

        platform.executable = "/opt/quill/bin/quillmark";
        // The directory keeps its closing separator, so a file name can be appended directly.
        EXPECT_EQ(ProgramDirectory(), "/opt/quill/bin/");
        platform.executable = "";
        EXPECT_EQ(ProgramDirectory(), "");

        const auto start = std::chrono::steady_clock::now();
        // The second argument counts milliseconds. The steady clock is used so that a change of
        // the system time cannot upset the comparison.
        DelayProcessingMessages(0, 30);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
        EXPECT_GE(platform.pumps, 2) << "the events are handled all the while";
        // Delay waits without handling events, so the count must not move.
        const int pumps = platform.pumps;
        Delay(0, 1);
        EXPECT_EQ(platform.pumps, pumps);
    }
    // Without installed services: harmless answers.
    EXPECT_EQ(ChooseDirectory(), "");
    EXPECT_EQ(AverageCharWidth(FontSpec{}), DefaultCharWidth);
    EXPECT_EQ(MouseX(), 0);
    // The write reports failure, and the read after it shows that nothing was kept.
    EXPECT_FALSE(Platform().WriteSetting(FileAgesSection, "k", "1"));
    EXPECT_EQ(Platform().ReadSetting(FileAgesSection, "k"), "");
    // The running test program's own directory.
    EXPECT_TRUE(std::filesystem::is_directory(ProgramDirectory())) << ProgramDirectory();
}

TEST(GeneralUtils, ListSelection) {
    struct FakeList : ListControl {
        std::vector<std::string> lines;
        int32_t index = -1;
        int32_t ItemCount() const override { return static_cast<int32_t>(lines.size()); }
        // at() throws for a bad index, so the row with index 2 passes only if ListSelectedText
        // checks the index against the count before asking for the text.
        std::string ItemText(int32_t i) const override { return lines.at(static_cast<size_t>(i)); }
        int32_t ItemIndex() const override { return index; }
    };
    FakeList list;
    list.lines = {"first", "second"};
    struct Case { int32_t index; const char* text; int32_t selected; };
    // ListSelectedIndex gives 0 both for no selection and for the first line; the text tells the
    // two apart only when the first line is not empty.
    const Case cases[] = {{-1, "", 0}, {0, "first", 0}, {1, "second", 1}, {2, "", 0}};
    for (const Case& c : cases) {
        list.index = c.index;
        EXPECT_EQ(ListSelectedText(list), c.text) << c.index;
        EXPECT_EQ(ListSelectedIndex(list), c.selected) << c.index;
    }
}

TEST(GeneralUtils, FileAgesAreKeptPerFile) {
    FakePlatform platform;
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "general_utils_ages";
    std::filesystem::create_directories(dir);
    const std::string a = (dir / "A.level").string(), b = (dir / "a.level").string();
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // age is read.
    std::ofstream(a) << "1";
    std::ofstream(b) << "2";

    // FileIsNewer stores the age it finds, so asking changes the next answer: the first call is
    // true and the second false. These checks cannot be reordered or repeated freely.
    EXPECT_TRUE(FileIsNewer(a)) << "no age stored yet";
    EXPECT_FALSE(FileIsNewer(a)) << "the age was stored";
    EXPECT_TRUE(FileIsNewer(b)) << "another file, though the names differ only in case";
    EXPECT_EQ(platform.settings.size(), 2u);
    EXPECT_EQ(platform.settings.count(std::string(FileAgesSection) + "/" + FileAgeKey(a)), 1u);

    // Moves the time stamp forward instead of waiting; five seconds also show on file systems with
    // coarse time stamps.
    std::filesystem::last_write_time(a, std::filesystem::last_write_time(a) + std::chrono::seconds(5));
    EXPECT_TRUE(FileIsNewer(a));
    EXPECT_FALSE(FileIsNewer(a));
    // A stored value that is no number counts as none.
    platform.settings[std::string(FileAgesSection) + "/" + FileAgeKey(b)] = "junk";
    EXPECT_TRUE(FileIsNewer(b));

    EXPECT_TRUE(platform.shown.empty());
    const std::string missing = (dir / "missing.level").string();
    // A missing file is reported to the user and is not newer, whereas an existing file without a
    // stored age is.
    EXPECT_FALSE(FileIsNewer(missing));
    EXPECT_EQ(platform.shown, (std::vector<std::string>{"File not found: " + missing}));
    std::filesystem::remove_all(dir);
}

TEST(GeneralUtils, FileAgeKeysAreOneLineAndTellFilesApart) {
    struct Case { const char* name; const char* key; };
    // Capitals are written as codes, 'A' as %41, so names that differ only in case keep different
    // keys even where keys are compared without case. The characters =, [, ] and the line break
    // would upset a settings file of key=value lines. The parts "." and "sub/.." are resolved
    // first, so one file has one key.
    const Case cases[] = {
        {"/lv/001.level", "/lv/001.level"},
        {"/lv/A b.level", "/lv/%41%20b.level"},
        {"/lv/x=y\n[z]", "/lv/x%3Dy%0A%5Bz%5D"},
        {"/lv/./sub/../f", "/lv/f"},
    };
    for (const Case& c : cases) EXPECT_EQ(FileAgeKey(c.name), c.key) << c.name;
    // A relative name is completed with the current directory, so its key depends on where the
    // program runs.
    EXPECT_EQ(FileAgeKey("rel.level"), FileAgeKey((std::filesystem::current_path() / "rel.level").string()));
}
