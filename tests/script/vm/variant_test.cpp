/*
 * Checks the Variant type by value tables: conversions, arithmetic, comparison, reference counts,
 * arrays and placement in raw memory. Short builder functions make the operands, Describe turns a
 * result into "Kind:text" so that one string comparison checks both type and value, and Raised
 * turns an exception into an Err code. The tests run on a fixture that counts live strings before
 * and after the test body, so a wrong release shows up even where the values are right. The case
 * tables are plain locals, which matters here: their strings are gone before the second count is
 * taken.
 */
#include "script/vm/variant.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// "Kind:text" of a variant, e.g. "Integer:5", "String:ab", "Null".
std::string Describe(const Variant& v) {
    // Null and arrays must be sorted out before the last line, because ToString raises a cast
    // error for both. Empty would convert to an empty text, so it gets a name of its own here.
    if (v.IsNull()) return "Null";
    if (v.IsEmpty()) return "Empty";
    if (v.IsArray()) return "Array of Variant";
    return VarTypeAsText(v.VarType()) + ":" + v.ToString().str();
}

// The view ends at the first zero character, so a text with an embedded zero cannot be built with
// this helper.
Variant S(const char* text) { return Variant::FromString(std::string_view(text)); }
Variant W(const char16_t* text) { return Variant::FromWideString(std::u16string_view(text)); }
Variant I(int32_t v) { return Variant::FromInteger(v); }
Variant D(double v) { return Variant::FromDouble(v); }
// Takes the value in ten-thousandths, the unit Currency is stored in: C(15000) is 1.5 and C(1) is
// 0.0001.
Variant C(int64_t scaled) { return Variant::FromCurrency(scaled); }
Variant B(bool v) { return Variant::FromBoolean(v); }
Variant Null() { return Variant::Null(); }

enum class Err { None, Cast, Overflow, DivByZero, ZeroDivide, MathError, Invalid };

// Gives the names that the tests compare and print, so a failed case shows an exception name
// instead of a number.
const char* ErrName(Err e) {
    switch (e) {
        case Err::None: return "none";
        case Err::Cast: return "EVariantTypeCastError";
        case Err::Overflow: return "EVariantOverflowError";
        case Err::DivByZero: return "EDivByZero";
        case Err::ZeroDivide: return "EZeroDivide";
        case Err::MathError: return "EMathError";
        case Err::Invalid: return "EVariantError";
    }
    return "?";
}

// Which of our exceptions a call raises (the most derived class that
// matters to the virtual machine's error mapping).
Err Raised(const std::function<void()>& f) {
    // Handlers are tried from top to bottom, so the general EMathError and EVariantError must stay
    // below the more specific classes or they could catch those first. An exception that matches
    // none of the handlers leaves this function and fails the calling test.
    try {
        f();
    } catch (const EVariantTypeCastError&) {
        return Err::Cast;
    } catch (const EVariantOverflowError&) {
        return Err::Overflow;
    } catch (const EDivByZero&) {
        return Err::DivByZero;
    } catch (const EZeroDivide&) {
        return Err::ZeroDivide;
    } catch (const EMathError&) {
        return Err::MathError;
    } catch (const EVariantError&) {
        return Err::Invalid;
    }
    return Err::None;
}

// Every test leaves both string pools as it found them.
class VariantTest : public ::testing::Test {
protected:
    void SetUp() override {
        strings_ = StrLiveCount();
        wides_ = WStrLiveCount();
    }
    // Runs after the test body has returned and its locals are destroyed, so a string still
    // counted here is held by something that outlived the test. A count below the starting one
    // means a reference was given back too often.
    void TearDown() override {
        EXPECT_EQ(StrLiveCount(), strings_) << "8-bit strings leaked or over-released";
        EXPECT_EQ(WStrLiveCount(), wides_) << "wide strings leaked or over-released";
    }

private:
    size_t strings_ = 0, wides_ = 0;
};

}  // namespace

TEST_F(VariantTest, ConstructorsGiveTypeCodesAndTexts) {
    struct Case { Variant v; uint16_t code; const char* text; };
    // Extended has no code of its own and is stored as Double, and single characters become
    // strings. The lowest Integer is written as -2147483647 - 1 because 2147483648 does not fit an
    // int before the minus is applied. U+0141 has no 8-bit code here and reads as "?", while
    // U+00E9 becomes the byte E9. In the date 45000.5 the half day is 12:00.
    const Case cases[] = {
        {Variant(), varEmpty, ""},
        {Null(), varNull, ""},
        {B(true), varBoolean, "True"},
        {B(false), varBoolean, "False"},
        {Variant::FromShortInt(-5), varShortInt, "-5"},
        {Variant::FromByte(200), varByte, "200"},
        {Variant::FromSmallInt(-300), varSmallInt, "-300"},
        {Variant::FromWord(65535), varWord, "65535"},
        {I(-2147483647 - 1), varInteger, "-2147483648"},
        {Variant::FromLongWord(4294967295u), varLongWord, "4294967295"},
        {Variant::FromInt64(INT64_MIN), varInt64, "-9223372036854775808"},
        {Variant::FromSingle(0.1f), varSingle, "0.1"},
        {D(1.5), varDouble, "1.5"},
        {Variant::FromExtended(2.25L), varDouble, "2.25"},
        {Variant::FromDate(45000.5), varDate, "2023-03-15 12:00:00"},
        {C(15000), varCurrency, "1.5"},
        {S("abc"), varString, "abc"},
        {Variant::FromAChar('x'), varString, "x"},
        {W(u"w\u00E9"), varOleStr, "w\xE9"},
        {Variant::FromWChar(u'\u0141'), varOleStr, "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.VarType(), c.code) << c.text;
        // Null has no text, and asking for one raises an error, so the empty text in its table row
        // is not used.
        if (!c.v.IsNull()) {
            EXPECT_EQ(c.v.ToString().str(), c.text) << VarTypeAsText(c.code);
        }
    }
    // An array's code is the array flag combined with the element type, so it equals neither
    // constant alone.
    EXPECT_EQ(Variant::CreateArray(0, 2).VarType(), varArray | varVariant);
    // The limit is that of Double, the type that FromExtended stores. The case relies on a long
    // double with a wider range than double.
    EXPECT_EQ(Raised([] { Variant::FromExtended(LDBL_MAX); }), Err::Overflow);
}

TEST_F(VariantTest, IntegerConversions) {
    // Integer values (also Booleans, Empty and integer texts) keep the low
    // bits of their two's-complement value in narrower types.
    struct WrapCase { Variant v; int64_t i64; int32_t i32; uint32_t u32; uint8_t u8; int16_t s16; };
    // Traced for 0x123456789: 32 bits keep 0x23456789, 16 bits keep 0x6789 and 8 bits keep 0x89.
    // For -7 the unsigned results are 2^32 - 7 = 4294967289 and 256 - 7 = 249. INT64_MIN has only
    // its top bit set, so each narrower type gets 0.
    const WrapCase wraps[] = {
        {I(-1), -1, -1, 4294967295u, 255, -1},
        {Variant::FromLongWord(4294967295u), 4294967295, -1, 4294967295u, 255, -1},
        {Variant::FromInt64(0x123456789), 0x123456789, 0x23456789, 0x23456789, 0x89, 0x6789},
        {B(true), -1, -1, 4294967295u, 255, -1},
        {Variant(), 0, 0, 0, 0, 0},
        {S(" 42"), 42, 42, 42, 42, 42},
        {S("$FF"), 255, 255, 255, 255, 255},
        {S("-7"), -7, -7, 4294967289u, 249, -7},
        {S("9223372036854775807"), INT64_MAX, -1, 4294967295u, 255, -1},
        {W(u"-9223372036854775808"), INT64_MIN, 0, 0, 0, 0},
    };
    for (const WrapCase& c : wraps) {
        SCOPED_TRACE(Describe(c.v));
        EXPECT_EQ(c.v.ToInt64(), c.i64);
        EXPECT_EQ(c.v.ToInt32(), c.i32);
        EXPECT_EQ(c.v.ToUInt32(), c.u32);
        EXPECT_EQ(c.v.ToByte(), c.u8);
        EXPECT_EQ(c.v.ToSmallInt(), c.s16);
    }
    // Floats, Currency and real texts round half to even.
    struct RoundCase { Variant v; int64_t rounded; };
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. C(-25001) is -2.5001, just past
    // the tie, so it gives -3. The text "1e2" shows that a whole number in exponent form is
    // accepted too. The results all fit a ShortInt, so the signed conversions below can share one
    // expected value.
    const RoundCase rounds[] = {
        {D(2.5), 2}, {D(3.5), 4}, {D(-2.5), -2}, {D(-2.6), -3}, {Variant::FromSingle(0.5f), 0},
        {C(25000), 2}, {C(35000), 4}, {C(-25001), -3}, {S("2.5"), 2}, {W(u"1e2"), 100},
    };
    for (const RoundCase& c : rounds) {
        SCOPED_TRACE(Describe(c.v));
        EXPECT_EQ(c.v.ToInt64(), c.rounded);
        EXPECT_EQ(c.v.ToInt32(), c.rounded);
        EXPECT_EQ(c.v.ToSmallInt(), c.rounded);
        EXPECT_EQ(c.v.ToShortInt(), c.rounded);
        // Negative results are left out because a rounded float does not wrap as an integer does:
        // converting it to an unsigned type raises an overflow error.
        if (c.rounded >= 0) {
            EXPECT_EQ(c.v.ToUInt32(), uint32_t(c.rounded));
            EXPECT_EQ(c.v.ToWord(), uint16_t(c.rounded));
            EXPECT_EQ(c.v.ToByte(), uint8_t(c.rounded));
        }
    }
}

TEST_F(VariantTest, ConversionErrors) {
    struct Case { Variant v; std::function<void(const Variant&)> convert; Err err; const char* what; };
    // The rows separate three failures: a value with no meaning in the target type is a cast
    // error, a number out of range is an overflow, and NaN is a math error. Range is checked after
    // rounding: -0.5000001 rounds to -1, which LongWord cannot hold, whereas an exact -0.5 would
    // round to 0. INT64_MAX does not fit Currency because it would have to be multiplied by 10000.
    const Case cases[] = {
        {Null(), [](const Variant& v) { v.ToInt32(); }, Err::Cast, "Null to Integer"},
        {Null(), [](const Variant& v) { v.ToDouble(); }, Err::Cast, "Null to Double"},
        {Null(), [](const Variant& v) { v.ToString(); }, Err::Cast, "Null to String"},
        {Null(), [](const Variant& v) { v.ToBoolean(); }, Err::Cast, "Null to Boolean"},
        {S("12abc"), [](const Variant& v) { v.ToInt64(); }, Err::Cast, "text to Int64"},
        {S(""), [](const Variant& v) { v.ToDouble(); }, Err::Cast, "empty text to Double"},
        {S("maybe"), [](const Variant& v) { v.ToBoolean(); }, Err::Cast, "text to Boolean"},
        {Variant::CreateArray(0, 1), [](const Variant& v) { v.ToInt32(); }, Err::Cast, "array to Integer"},
        {Variant::CreateArray(0, 1), [](const Variant& v) { v.ToString(); }, Err::Cast, "array to String"},
        {D(2147483648.0), [](const Variant& v) { v.ToInt32(); }, Err::Overflow, "2^31 to Integer"},
        {D(-0.5000001), [](const Variant& v) { v.ToUInt32(); }, Err::Overflow, "negative to LongWord"},
        {D(300.0), [](const Variant& v) { v.ToByte(); }, Err::Overflow, "300.0 to Byte"},
        {D(9.3e18), [](const Variant& v) { v.ToInt64(); }, Err::Overflow, "9.3e18 to Int64"},
        {D(1e300), [](const Variant& v) { v.ToCurrency(); }, Err::Overflow, "1e300 to Currency"},
        {D(1e300), [](const Variant& v) { v.ToSingle(); }, Err::Overflow, "1e300 to Single"},
        {S("1e400"), [](const Variant& v) { v.ToDouble(); }, Err::Overflow, "1e400 to Double"},
        {Variant::FromInt64(INT64_MAX), [](const Variant& v) { v.ToCurrency(); }, Err::Overflow, "Int64 to Currency"},
        {D(std::nan("")), [](const Variant& v) { v.ToInt32(); }, Err::MathError, "NaN to Integer"},
        {D(INFINITY), [](const Variant& v) { v.ToInt64(); }, Err::Overflow, "INF to Int64"},
        {Variant::FromDate(1e9), [](const Variant& v) { v.ToString(); }, Err::Cast, "date beyond year 9999"},
    };
    for (const Case& c : cases) {
        // One side is a std::string so that the names are compared as text; two char pointers
        // would be compared by address.
        EXPECT_EQ(ErrName(Raised([&] { c.convert(c.v); })), std::string(ErrName(c.err))) << c.what;
    }
    // Stays empty if nothing is thrown, so a missing exception fails the comparison below as well
    // as a wrong message does.
    std::string message;
    try {
        S("x").ToDouble();
    } catch (const EVariantTypeCastError& e) {
        message = e.what();
    }
    EXPECT_EQ(message, "Could not convert variant of type (String) into type (Double)");
}

TEST_F(VariantTest, FloatCurrencyBooleanAndTextConversions) {
    EXPECT_EQ(I(7).ToDouble(), 7.0);
    EXPECT_EQ(C(15000).ToDouble(), 1.5);
    // True counts as -1, all bits set, in numeric conversions, not as 1.
    EXPECT_EQ(B(true).ToDouble(), -1.0);
    EXPECT_EQ(S(" 2.5e1").ToDouble(), 25.0);
    EXPECT_EQ(W(u"-0.5").ToSingle(), -0.5f);
    EXPECT_EQ(D(1.23456).ToCurrency(), 12346);  // rounded to the nearest
    EXPECT_EQ(D(-1.23456).ToCurrency(), -12346);
    // 0.00004 is 0.4 of the smallest Currency step, so it rounds to 0 without an error.
    EXPECT_EQ(D(0.00004).ToCurrency(), 0);
    EXPECT_EQ(I(3).ToCurrency(), 30000);
    EXPECT_EQ(S("1.25").ToCurrency(), 12500);
    EXPECT_EQ(Variant::FromSingle(FLT_MAX).ToSingle(), FLT_MAX);
    EXPECT_TRUE(std::isinf(D(INFINITY).ToSingle()));  // infinities are not overflow
    // A double has 53 significant bits and would turn INT64_MAX into 2^63; a wider long double
    // keeps it exact.
    EXPECT_EQ(Variant::FromInt64(INT64_MAX).ToExtended(), static_cast<long double>(INT64_MAX));
    // The float pair of the general utilities.
    EXPECT_EQ(FloatToVariant(1.5L).VarType(), varDouble);
    // -0.25 has an exact binary form, so the way through Double and back may be compared with
    // strict equality.
    EXPECT_EQ(VariantToFloat(FloatToVariant(-0.25L)), -0.25L);
    EXPECT_EQ(VariantToFloat(S("2.5")), 2.5L);
    EXPECT_EQ(Raised([] { FloatToVariant(LDBL_MAX); }), Err::Overflow);
    EXPECT_EQ(Raised([] { VariantToFloat(Variant::Null()); }), Err::Cast);

    struct BoolCase { Variant v; bool expected; };
    // Numbers are true when they are not zero, even 0.1, which would round to 0 as an integer.
    // Texts may be words in either case, with blanks around them, or numbers.
    const BoolCase bools[] = {{Variant(), false}, {I(0), false}, {I(2), true}, {D(0.0), false}, {D(0.1), true},
                              {C(0), false}, {S("TRUE"), true}, {S(" false "), false}, {S("1"), true},
                              {S("0"), false}, {W(u"True"), true}};
    for (const BoolCase& c : bools) EXPECT_EQ(c.v.ToBoolean(), c.expected) << Describe(c.v);

    struct TextCase { Variant v; const char* text; };
    // Double shows 15 significant digits and Single 7, so 1234567890123456, with 16 digits, turns
    // to exponent form and loses its last digit to rounding. Currency is printed from its integer
    // and keeps all 19 digits of its lowest value. In a negative date the fraction still counts
    // forward in the day: -1.25 is day -1, 1899-12-29, plus a quarter day, 06:00.
    const TextCase texts[] = {
        {D(0.1), "0.1"},
        {D(-1.0 / 3), "-0.333333333333333"},
        {D(123456789012345.0), "123456789012345"},
        {D(1234567890123456.0), "1.23456789012346E15"},
        {D(1e20), "1E20"},
        {D(0.00001), "0.00001"},
        {D(1.5e-7), "1.5E-7"},
        {D(100.0), "100"},
        {D(std::nan("")), "NAN"},
        {D(-INFINITY), "-INF"},
        {Variant::FromSingle(1.0f / 3), "0.3333333"},
        {C(-1), "-0.0001"},
        {C(INT64_MIN), "-922337203685477.5808"},
        {C(30000), "3"},
        {Variant::FromDate(0), "1899-12-30"},
        {Variant::FromDate(-1.25), "1899-12-29 06:00:00"},
        {Variant::FromDate(36526.75), "2000-01-01 18:00:00"},
    };
    for (const TextCase& c : texts) EXPECT_EQ(c.v.ToString().str(), c.text);

    struct DateCase { const char* text; double days; };
    // Days count from 1899-12-30, so earlier dates are negative. A plain number in a text, such as
    // "45000.5", is taken as the day count itself.
    const DateCase dates[] = {{"1899-12-30", 0},           {"2000-01-01 18:00", 36526.75},
                              {"1899-12-29 06:00:00", -1.25}, {" 2024-02-29 ", 45351},
                              {"45000.5", 45000.5},          {"0001-01-01", -693593}};
    for (const DateCase& c : dates) EXPECT_EQ(S(c.text).ToDate(), c.days) << c.text;
    // 2023 is not a leap year; the day is refused rather than carried over to March 1.
    EXPECT_EQ(Raised([] { S("2023-02-29").ToDate(); }), Err::Cast);
    EXPECT_EQ(Raised([] { S("2023-13-01").ToDate(); }), Err::Cast);

    // The 8-bit code E4 becomes the wide character with the same code. The result is kept in a
    // variable so that the view taken from it stays valid on the next line.
    HWideString w = S("\xE4").ToWideString();
    EXPECT_EQ(w.view(), std::u16string_view(u"\u00E4"));
    EXPECT_EQ(I(12).ToWideString().view(), u"12");
}

TEST_F(VariantTest, ArithmeticTable) {
    struct Case { Variant l; VarOp op; Variant r; const char* result; };
    // Byte 250 + 10 is worked out as Integer, so it gives 260 and does not wrap. IntDiv cuts
    // toward zero and Mod follows the left operand's sign: -7 gives -3 and -1. Shl by 33 shifts by
    // 33 mod 32 = 1. Shr fills with zeros, so -1 shifted by 28 leaves 15. INT64_MIN % -1 is
    // undefined in C++, yet Mod has to answer 0. True is -1 beside a number: And with 6 gives 6,
    // plus 1 gives 0.
    const Case cases[] = {
        // Integers stay integers, widening only when the value needs it.
        {I(2), VarOp::Add, I(3), "Integer:5"},
        {Variant::FromByte(250), VarOp::Add, Variant::FromByte(10), "Integer:260"},
        {I(2147483647), VarOp::Add, I(1), "Int64:2147483648"},
        {Variant::FromLongWord(4000000000u), VarOp::Add, I(1), "LongWord:4000000001"},
        {Variant::FromLongWord(0), VarOp::Sub, I(1), "Int64:-1"},
        {Variant::FromInt64(5), VarOp::Mul, I(3), "Int64:15"},
        {I(-7), VarOp::IntDiv, I(2), "Integer:-3"},
        {I(-7), VarOp::Mod, I(2), "Integer:-1"},
        {I(7), VarOp::Divide, I(2), "Double:3.5"},
        {I(-2147483647 - 1), VarOp::IntDiv, I(-1), "Int64:2147483648"},
        {Variant::FromInt64(INT64_MIN), VarOp::Mod, I(-1), "Int64:0"},
        // Bit operations and shifts, counts modulo the width.
        {I(1), VarOp::Shl, I(33), "Integer:2"},
        {I(-1), VarOp::Shr, I(28), "Integer:15"},
        {Variant::FromInt64(1), VarOp::Shl, I(63), "Int64:-9223372036854775808"},
        {I(12), VarOp::And, I(10), "Integer:8"},
        {I(12), VarOp::Or, I(3), "Integer:15"},
        {I(12), VarOp::Xor, I(10), "Integer:6"},
        {Variant::FromLongWord(0x80000000u), VarOp::Or, I(1), "LongWord:2147483649"},
        {B(true), VarOp::And, B(false), "Boolean:False"},
        {B(true), VarOp::Or, B(false), "Boolean:True"},
        {B(true), VarOp::Xor, B(true), "Boolean:False"},
        {B(true), VarOp::And, I(6), "Integer:6"},
        {B(true), VarOp::Add, I(1), "Integer:0"},
        // A float makes the result float.
        {I(1), VarOp::Add, D(0.5), "Double:1.5"},
        {D(7.0), VarOp::Divide, I(2), "Double:3.5"},
        {Variant::FromSingle(1.5f), VarOp::Add, Variant::FromSingle(1.25f), "Single:2.75"},
        {Variant::FromSingle(1.5f), VarOp::Add, D(1.25), "Double:2.75"},
        {D(7.5), VarOp::IntDiv, I(2), "Integer:4"},  // 7.5 rounds to 8
        {D(2.5), VarOp::Mod, I(2), "Integer:0"},     // 2.5 rounds to 2
        {Variant::FromDate(36526), VarOp::Add, I(1), "Date:2000-01-02"},
        {Variant::FromDate(36526), VarOp::Sub, Variant::FromDate(36520), "Double:6"},
        // Currency stays exact.
        {C(15000), VarOp::Add, Variant::FromLongWord(2), "Currency:3.5"},
        {C(15000), VarOp::Mul, C(20000), "Currency:3"},
        {C(10000), VarOp::Divide, Variant::FromByte(3), "Currency:0.3333"},
        {C(20000), VarOp::Divide, C(30000), "Currency:0.6667"},
        {I(1), VarOp::Divide, C(30000), "Currency:0.3333"},
        {C(15000), VarOp::Add, D(1.25), "Double:2.75"},
        // Strings: concatenation, or numbers when the other side is one.
        {S("ab"), VarOp::Add, S("cd"), "String:abcd"},
        {S("ab"), VarOp::Add, Variant(), "String:ab"},
        {S("ab"), VarOp::Add, W(u"\u00E9"), "OleStr:ab\xE9"},
        {S("2"), VarOp::Add, I(3), "Integer:5"},
        {S("2.5"), VarOp::Mul, I(2), "Double:5"},
        {I(10), VarOp::Sub, W(u" 4"), "Integer:6"},
        {S("6"), VarOp::IntDiv, S("4"), "Integer:1"},
        {S("9999999999"), VarOp::Add, I(1), "Int64:10000000000"},
        // Empty is 0; Null propagates.
        {Variant(), VarOp::Add, I(4), "Integer:4"},
        {Variant(), VarOp::Mul, D(2.5), "Double:0"},
        {Null(), VarOp::Add, I(1), "Null"},
        {I(1), VarOp::IntDiv, Null(), "Null"},
        {S("x"), VarOp::Add, Null(), "Null"},
        {Null(), VarOp::And, B(true), "Null"},
    };
    for (const Case& c : cases) {
        // Comparing the described form also checks the result type, so an Int64 5 fails where an
        // Integer 5 is expected.
        EXPECT_EQ(Describe(VariantBinaryOp(c.l, c.op, c.r)), c.result)
            << Describe(c.l) << " op " << int(c.op) << " " << Describe(c.r);
    }
}

TEST_F(VariantTest, ArithmeticErrors) {
    struct Case { Variant l; VarOp op; Variant r; Err err; };
    // IntDiv and Mod by zero raise EDivByZero, while Divide raises EZeroDivide even for two
    // integers, and 0 / 0 is a math error. Two Singles stay Single: 3e38 + 3e38 overflows although
    // a Double could hold 6e38. Int64 has no wider type to grow into, so INT64_MIN divided by -1
    // fails where the lowest Integer merely widens. Only Add joins texts; "a" - "b" needs numbers
    // and raises a cast error.
    const Case cases[] = {
        {I(1), VarOp::IntDiv, I(0), Err::DivByZero},
        {I(1), VarOp::Mod, Variant(), Err::DivByZero},
        {Variant::FromByte(7), VarOp::IntDiv, D(0.4), Err::DivByZero},  // 0.4 rounds to 0
        {D(1.0), VarOp::Divide, D(0.0), Err::ZeroDivide},
        {I(1), VarOp::Divide, I(0), Err::ZeroDivide},
        {C(10000), VarOp::Divide, I(0), Err::ZeroDivide},
        {D(0.0), VarOp::Divide, D(0.0), Err::MathError},
        {C(0), VarOp::Divide, C(0), Err::MathError},
        {D(INFINITY), VarOp::Sub, D(INFINITY), Err::MathError},
        {D(1e308), VarOp::Mul, D(10.0), Err::Overflow},
        {Variant::FromSingle(3e38f), VarOp::Add, Variant::FromSingle(3e38f), Err::Overflow},
        {Variant::FromInt64(INT64_MIN), VarOp::IntDiv, I(-1), Err::Overflow},
        {Variant::FromInt64(INT64_MAX), VarOp::Add, I(1), Err::Overflow},
        {Variant::FromInt64(INT64_MIN), VarOp::Mul, Variant::FromInt64(-1), Err::Overflow},
        {C(INT64_MAX), VarOp::Add, C(1), Err::Overflow},
        {C(INT64_MAX), VarOp::Mul, I(2), Err::Overflow},
        {D(1e30), VarOp::IntDiv, I(1), Err::Overflow},
        {S("abc"), VarOp::Add, I(1), Err::Cast},
        {I(1), VarOp::Sub, S("1x"), Err::Cast},
        {S("a"), VarOp::Sub, S("b"), Err::Cast},
        {Variant::CreateArray(0, 0), VarOp::Add, I(1), Err::Invalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrName(Raised([&] { VariantBinaryOp(c.l, c.op, c.r); })), std::string(ErrName(c.err)))
            << Describe(c.l) << " op " << int(c.op) << " " << (c.r.IsArray() ? "array" : Describe(c.r));
    }
}

TEST_F(VariantTest, NegateAndNot) {
    struct Case { Variant v; const char* negated; const char* notted; };
    // Negating an unsigned value moves to a signed type that can hold the result: Byte to Integer,
    // LongWord to Int64. Not keeps an integer operand's type and flips its bits, so Byte 5 becomes
    // 250. Floats and Currency are first rounded to an integer: 2.5 gives 2, and Not 2 is -3; 1.5
    // gives 2 as well.
    const Case cases[] = {
        {I(5), "Integer:-5", "Integer:-6"},
        {Variant::FromByte(5), "Integer:-5", "Byte:250"},
        {Variant::FromShortInt(5), "Integer:-5", "ShortInt:-6"},
        {I(-2147483647 - 1), "Int64:2147483648", "Integer:2147483647"},
        {Variant::FromLongWord(1), "Int64:-1", "LongWord:4294967294"},
        {D(2.5), "Double:-2.5", "Integer:-3"},
        {Variant::FromSingle(1.5f), "Single:-1.5", "Integer:-3"},
        {C(15000), "Currency:-1.5", "Integer:-3"},
        {S("7"), "Integer:-7", "Integer:-8"},
        {B(true), "Integer:1", "Boolean:False"},
        {Variant(), "Integer:0", "Integer:-1"},
        {Null(), "Null", "Null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Describe(VariantNegate(c.v)), c.negated) << Describe(c.v);
        EXPECT_EQ(Describe(VariantNot(c.v)), c.notted) << Describe(c.v);
    }
    // 2^63 is one above the largest Int64, so there is no result to return. Currency meets the
    // same limit in the next line because it is a scaled 64-bit integer.
    EXPECT_EQ(Raised([] { VariantNegate(Variant::FromInt64(INT64_MIN)); }), Err::Overflow);
    EXPECT_EQ(Raised([] { VariantNegate(C(INT64_MIN)); }), Err::Overflow);
    EXPECT_EQ(Raised([] { VariantNegate(S("x")); }), Err::Cast);
    EXPECT_EQ(Raised([] { VariantNot(Variant::CreateArray(1, 1)); }), Err::Invalid);
}

TEST_F(VariantTest, ComparisonTable) {
    // Expected results in comparison-byte order: >=, <=, >, <, <>, =.
    struct Case { Variant l; Variant r; const char* results; };
    // The patterns read as follows: TTFFFT is equal, FTFTTF is less, TFTFTF is greater, FFFFTF is
    // unordered, and FFFFFT occurs for Null against Null. Numbers compare by value, not by bits:
    // LongWord 4294967295 is greater than -1 although both have the same 32 bits. 2147483647.5 is
    // greater than INT32_MAX, so the Double must not be rounded to an Integer first. As texts,
    // "10" is less than "9" because "1" comes before "9".
    const Case cases[] = {
        {I(3), Variant::FromByte(3), "TTFFFT"},
        {I(3), I(4), "FTFTTF"},
        {Variant::FromLongWord(4294967295u), I(-1), "TFTFTF"},
        {Variant::FromInt64(INT64_MAX), D(9.3e18), "FTFTTF"},
        {D(0.5), I(1), "FTFTTF"},
        {C(15000), D(1.5), "TTFFFT"},
        {C(10000), I(1), "TTFFFT"},
        {C(10001), I(1), "TFTFTF"},
        {S("abc"), S("abd"), "FTFTTF"},
        {S("abc"), S("abcd"), "FTFTTF"},
        {S(""), S("a"), "FTFTTF"},
        {S("b"), S("B"), "TFTFTF"},
        {S("\xE9"), S("z"), "TFTFTF"},  // codes compare unsigned
        {S("ab"), W(u"ab"), "TTFFFT"},
        {W(u"\u0141"), S("\xFF"), "TFTFTF"},
        {S("10"), I(9), "TFTFTF"},  // a numeric text against a number is a number
        {S("10"), S("9"), "FTFTTF"},  // two texts compare as texts
        {S(" 2.50"), D(2.5), "TTFFFT"},
        {B(false), B(true), "FTFTTF"},
        {B(true), I(-1), "TTFFFT"},
        {B(true), S("true"), "TTFFFT"},
        {Variant(), I(0), "TTFFFT"},
        {Variant(), S(""), "TTFFFT"},
        {Variant(), B(false), "TTFFFT"},
        {Variant(), Variant(), "TTFFFT"},
        {D(std::nan("")), D(1.0), "FFFFTF"},
        // Integers and Doubles, in every pairing.
        {I(-5), I(-5), "TTFFFT"},
        {I(INT32_MIN), I(INT32_MAX), "FTFTTF"},
        {D(2147483647.5), I(INT32_MAX), "TFTFTF"},
        {I(2), D(2.0), "TTFFFT"},
        {I(-1), D(-0.75), "FTFTTF"},
        {D(-0.0), D(0.0), "TTFFFT"},
        {D(1e300), D(-1e300), "TFTFTF"},
        {I(1), D(std::nan("")), "FFFFTF"},
        // Null: equal only to Null, no ordering at all.
        {Null(), Null(), "FFFFFT"},
        {Null(), I(0), "FFFFTF"},
        {S(""), Null(), "FFFFTF"},
        {Null(), Variant(), "FFFFTF"},
    };
    // Must keep the same order as the letters in the table; a change to one needs the same change
    // to the other.
    const VarCmp order[] = {VarCmp::GreaterEqual, VarCmp::LessEqual, VarCmp::Greater,
                            VarCmp::Less,         VarCmp::NotEqual,  VarCmp::Equal};
    for (const Case& c : cases) {
        std::string got;
        // Collects the six answers in one string, so a failure shows the whole pattern and not
        // just the first wrong operator.
        for (VarCmp cmp : order) got += VariantCompare(c.l, cmp, c.r) ? 'T' : 'F';
        EXPECT_EQ(got, c.results) << Describe(c.l) << " vs " << Describe(c.r);
    }
    // A text that is no number raises an error against a number even for Equal; it does not simply
    // count as different.
    EXPECT_EQ(Raised([] { VariantCompare(S("abc"), VarCmp::Equal, I(1)); }), Err::Cast);
    EXPECT_EQ(Raised([] { VariantCompare(S("x"), VarCmp::Less, B(true)); }), Err::Cast);
    EXPECT_EQ(Raised([] { VariantCompare(Variant::CreateArray(0, 0), VarCmp::Equal, I(1)); }), Err::Invalid);
}

TEST_F(VariantTest, StringReferenceCountsStayExact) {
    HString text("shared text");
    HWideString wide(u"wide text");
    // These raw handles add no reference of their own: with text and a alive, the count below is
    // 2, not 3.
    StrHandle h = text.handle();
    WStrHandle wh = wide.handle();
    {
        Variant a = Variant::FromString(text);
        EXPECT_EQ(StrRefCount(h), 2u);
        Variant b = a;  // copy shares the string
        EXPECT_EQ(b.StringHandle(), h);
        EXPECT_EQ(StrRefCount(h), 3u);
        Variant c = std::move(b);  // a move takes the reference over
        EXPECT_TRUE(b.IsEmpty());
        EXPECT_EQ(StrRefCount(h), 3u);
        a = a;  // self-assignment
        EXPECT_EQ(StrRefCount(h), 3u);
        a = Variant::FromWideString(wide);  // the old string is released
        // The two left are text and c, which took over the reference of b.
        EXPECT_EQ(StrRefCount(h), 2u);
        EXPECT_EQ(WStrRefCount(wh), 2u);
        c.Clear();
        EXPECT_EQ(StrRefCount(h), 1u);
        c.Clear();  // clearing twice is harmless
        // The joined text is a new string, so t adds nothing to the count of wide, which stays at
        // 2 for wide and a.
        Variant t = VariantBinaryOp(a, VarOp::Add, S("!"));
        EXPECT_EQ(t.ToString().str(), "wide text!");
        EXPECT_EQ(WStrRefCount(wh), 2u);
        // The temporary string lives until the end of the whole expression, so its view is still
        // valid during the comparison.
        EXPECT_EQ(S("x").ToString().view(), "x");
        // The variant and the text read from it both hold the string.
        EXPECT_EQ(StrRefCount(Variant::FromString(text).ToString().handle()), 3u);
    }
    // The end of the block destroyed a and t, so only the two holders declared at the top are
    // left.
    EXPECT_EQ(StrRefCount(h), 1u);
    EXPECT_EQ(WStrRefCount(wh), 1u);
    // Adopting takes a reference the caller owns.
    StrHandle own = StrCreate("owned");
    { Variant v = Variant::AdoptString(own); EXPECT_EQ(StrRefCount(own), 1u); }
}

TEST_F(VariantTest, ArraysHoldVariantsAndCopyDeeply) {
    HString text("element");
    // Both bounds are inclusive and may be negative: -1 to 1 gives 1 - (-1) + 1 = 3 elements,
    // which start out Empty.
    Variant a = Variant::CreateArray(-1, 1);
    EXPECT_EQ(a.ArrayLowBound(), -1);
    EXPECT_EQ(a.ArrayHighBound(), 1);
    EXPECT_EQ(a.ArrayLength(), 3u);
    EXPECT_TRUE(a.ArrayItem(0).IsEmpty());
    // ArrayItem gives access to the element itself, so assigning to it changes the array.
    a.ArrayItem(-1) = I(7);
    a.ArrayItem(0) = Variant::FromString(text);
    a.ArrayItem(1) = Variant::CreateArray(0, 0);  // arrays nest
    a.ArrayItem(1).ArrayItem(0) = Variant::FromString(text);
    // The three holders are text, element 0 and the element of the nested array.
    EXPECT_EQ(StrRefCount(text.handle()), 3u);

    Variant b = a;  // a deep copy: its own elements, shared strings
    // The copy adds two holders, its own element 0 and its own nested element, which shows that
    // nested arrays are copied too.
    EXPECT_EQ(StrRefCount(text.handle()), 5u);
    b.ArrayItem(-1) = I(8);
    EXPECT_EQ(a.ArrayItem(-1).ToInt32(), 7);
    EXPECT_EQ(b.ArrayItem(0).StringHandle(), text.handle());

    // Assigning an element of the array to the array itself.
    b = b.ArrayItem(1);
    // The source was part of the array being replaced, so the assignment must secure the new value
    // before it releases the old array. Of the five references, the one in b's old element 0 is
    // gone.
    EXPECT_EQ(b.ArrayLength(), 1u);
    EXPECT_EQ(StrRefCount(text.handle()), 4u);
    // The same overlap with a move: the element's reference passes to b before the one-element
    // array goes away, so the count stays at 4.
    b = std::move(b.ArrayItem(0));
    EXPECT_EQ(b.StringHandle(), text.handle());
    EXPECT_EQ(StrRefCount(text.handle()), 4u);

    EXPECT_EQ(Raised([&] { a.ArrayItem(2); }), Err::Invalid);
    EXPECT_EQ(Raised([&] { a.ArrayItem(-2); }), Err::Invalid);
    EXPECT_EQ(Raised([] { I(1).ArrayLength(); }), Err::Invalid);

    // A high bound one below the low bound is the valid way to ask for no elements; one step
    // further down is an error.
    Variant empty = Variant::CreateArray(0, -1);
    EXPECT_EQ(empty.ArrayLength(), 0u);
    EXPECT_EQ(empty.ArrayHighBound(), -1);
    EXPECT_EQ(Raised([] { Variant::CreateArray(0, -2); }), Err::Invalid);
    // These bounds span 2^32 elements, a length that 32-bit arithmetic would turn into 0. Raised
    // has no code for EOutOfMemory, so the check uses EXPECT_THROW.
    EXPECT_THROW(Variant::CreateArray(INT32_MIN, INT32_MAX), EOutOfMemory);
    // The arrays outlive the final check, so they are cleared first: a gives back two references
    // and b one, which leaves only text.
    a.Clear();
    b.Clear();
    EXPECT_EQ(StrRefCount(text.handle()), 1u);
}

TEST_F(VariantTest, LivesInPackedScriptMemory) {
    // A variant field may sit at any offset of a packed record; zero bytes
    // are an Empty variant.
    alignas(8) unsigned char record[1 + 16 + 16] = {};
    // Offset 1 puts the field at an odd address on purpose, and the second one follows 16 bytes
    // later at 17, so neither has its natural alignment.
    void* field = record + 1;
    EXPECT_TRUE(VariantAt(field).IsEmpty());
    VariantInitAt(field);
    VariantAt(field) = S("in place");
    void* second = record + 17;
    VariantInitAt(second);
    VariantAt(second) = VariantAt(field);
    EXPECT_EQ(StrRefCount(VariantAt(field).StringHandle()), 2u);
    // Assigning over the string must release it first-hand in place, since the record is plain
    // bytes and no destructor will do it later.
    VariantAt(second) = Variant::CreateArray(0, 1);
    VariantAt(second).ArrayItem(1) = VariantAt(field);
    EXPECT_EQ(VariantAt(second).ArrayItem(1).ToString().view(), "in place");
    // The record is a byte array, so nothing finalizes its variants when it goes out of scope.
    // Without these two calls the strings would still be counted in TearDown.
    VariantFinalizeAt(field);
    VariantFinalizeAt(second);
    uint16_t code;
    // The type code lies in the first two bytes of a variant. It is copied out because reading a
    // uint16_t directly at an odd address is not allowed in C++.
    std::memcpy(&code, record + 1, 2);
    EXPECT_EQ(code, varEmpty);
    EXPECT_TRUE(VariantAt(second).IsEmpty());
}

TEST_F(VariantTest, FloatKindsForDivision) {
    // Only the kind decides, not the value: Currency counts as a float kind, while a Date does not
    // although it can carry a fraction, nor does a text that holds a real number.
    EXPECT_TRUE(Variant::FromSingle(1).IsFloatKind());
    EXPECT_TRUE(D(1).IsFloatKind());
    EXPECT_TRUE(C(1).IsFloatKind());
    EXPECT_FALSE(Variant::FromDate(1).IsFloatKind());
    EXPECT_FALSE(I(1).IsFloatKind());
    EXPECT_FALSE(S("1.5").IsFloatKind());
}
