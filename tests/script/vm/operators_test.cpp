/*
 * Runs the calculation routines on values held in raw byte buffers and compares the result, the
 * recorded error code and, for many faults, the untouched destination. The fixture tests build
 * typed values, send two of them through one helper that resets the error state and calculates
 * into the first, then read the bytes back in the destination's type. Two further tests need no
 * engine: they hold division by a precomputed constant against the ordinary divide over many
 * dividends. Most expectations are tables of rows, each run on fresh values, because a calculation
 * overwrites its destination.
 */
#include "script/vm/operators.h"

#include "core/string_store.h"
#include "script/vm/arith_kernels.h"
#include "core/wide_string_store.h"
#include "script/vm/executer.h"
#include "script/vm/instruction_set.h"
#include "script/vm/script_variants.h"
#include "script/vm/variant.h"
#include "tests/script/vm/type_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// One value of a type in its own bytes, released when it goes.
struct Val {
    // The buffer's initializer zeroes all bytes, so a string or variant starts empty and can be
    // assigned to or released at once.
    explicit Val(TPSTypeRec* type) : t(type) {}
    // An integer value (its low bytes), or zero bytes for other kinds.
    Val(TPSTypeRec* type, int64_t bits) : t(type) {
        // Copies the low bytes first, which relies on a little-endian machine: 250 for a one-byte
        // type stores just FA. The limit of 8 keeps the copy inside b when the type is wider.
        uint64_t b = uint64_t(bits);
        std::memcpy(d, &b, std::min<size_t>(8, t->RealSize));
    }
    // Strings and variants own memory outside the buffer and are finalized here, whatever handle a
    // calculation has left in d by then.
    ~Val() {
        if (IsManagedType(t->BaseType)) FinalizeValue(d, t);
    }
    // A bytewise copy would hold the same handle and release it a second time. Int can still
    // return a Val by value, because C++17 builds the returned object directly in the caller's
    // variable.
    Val(const Val&) = delete;
    TPSTypeRec* t;
    // A type used with Val must fit in these 32 bytes, since neither constructor checks its size.
    // The alignment allows typed loads and stores at the start of the buffer.
    alignas(16) uint8_t d[32] = {};
    template <class T>
    T as() const { return LoadValue<T>(d); }
};

class OperatorsTest : public ::testing::Test {
protected:
    // Declared before exec and so destroyed after it; the Val objects are locals of the test
    // bodies and go before both.
    TypeBuilder types;
    TPSExec exec;  // no program: errors are recorded, the status stays
    TPSTypeRec* T(uint8_t base) { return types.Base(base); }

    Val Int(uint8_t base, int64_t v) { return Val(T(base), v); }
    // Calculates dest := dest op src in dest's own buffer. The error is reset first, so a code
    // read after the call belongs to this call and not to an earlier failure in the same test.
    bool Calc(Val& dest, const Val& src, uint8_t op) {
        exec.ReportRuntimeError(ErNoError, "", nullptr);  // a clean slate
        return CalcValues(exec, dest.d, src.d, dest.t, src.t, op);
    }
};

// Bits of the result read in the destination's width, sign-extended for
// the signed kinds.
int64_t Bits(const Val& v) {
    // The default also serves BaseTypeAChar: eight bytes are read, but the seven above the
    // character are still zero, so 'b' reads as 98. A write past the character's one byte would
    // show up as a wrong number.
    switch (v.t->BaseType) {
        case BaseTypeU8: return v.as<uint8_t>();
        case BaseTypeS8: return v.as<int8_t>();
        case BaseTypeU16: return v.as<uint16_t>();
        case BaseTypeS16: return v.as<int16_t>();
        case BaseTypeU32: return v.as<uint32_t>();
        case BaseTypeS32: return v.as<int32_t>();
        default: return v.as<int64_t>();
    }
}

// One calculation, dest op src. The value in expected is compared after a failure too, so a
// faulting row repeats its starting value there.
struct IntCase {
    uint8_t destBase;
    int64_t dest;
    uint8_t op;
    uint8_t srcBase;
    int64_t src;
    int64_t expected;
    TPSError error;  // ErNoError when the operation succeeds
};

// Kept as 64-bit values, so that they fit the table's fields without a narrowing conversion.
constexpr int64_t S32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t S64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t S64Max = std::numeric_limits<int64_t>::max();

// Results wrap to the destination's width: 250 + 10 = 260 gives 4 in a U8, and 100 + 100 = 200
// gives -56 in an S8. The source is first taken in the destination's type: for a U32 destination
// the divisor -1 counts as 4294967295, so 7 div it is 0, while for an S32 destination 4294967295
// counts as -1 and 8 div it is -8. Likewise -5 + 0x100000003 uses just the low 32 bits, 3, and
// gives -2.
const IntCase kIntCases[] = {
    {BaseTypeU8, 250, CalcAdd, BaseTypeU8, 10, 4, ErNoError},
    {BaseTypeS8, 100, CalcAdd, BaseTypeS8, 100, -56, ErNoError},
    {BaseTypeU16, 0, CalcSub, BaseTypeU8, 1, 65535, ErNoError},
    {BaseTypeAChar, 'a', CalcAdd, BaseTypeU8, 1, 'b', ErNoError},
    {BaseTypeU8, 7, CalcDiv, BaseTypeU8, 0, 7, ErDivideByZero},
    {BaseTypeU8, 7, CalcMod, BaseTypeU8, 0, 7, ErDivideByZero},
    {BaseTypeS32, -7, CalcDiv, BaseTypeS32, 2, -3, ErNoError},
    {BaseTypeS32, -7, CalcMod, BaseTypeS32, 2, -1, ErNoError},
    {BaseTypeU32, 7, CalcDiv, BaseTypeS8, -1, 0, ErNoError},
    {BaseTypeS32, 8, CalcDiv, BaseTypeU32, 4294967295, -8, ErNoError},
    {BaseTypeU32, 1, CalcShl, BaseTypeU8, 33, 2, ErNoError},
    {BaseTypeS8, -128, CalcShr, BaseTypeU8, 1, -64, ErNoError},
    {BaseTypeS64, 1, CalcShl, BaseTypeU8, 64, 0, ErNoError},
    {BaseTypeS64, -1, CalcShr, BaseTypeU8, 1, S64Max, ErNoError},
    {BaseTypeS64, S64Max, CalcAdd, BaseTypeS64, 1, S64Min, ErNoError},
    {BaseTypeS32, S32Min, CalcDiv, BaseTypeS32, -1, S32Min, ErMathError},
    {BaseTypeS32, S32Min, CalcMod, BaseTypeS32, -1, 0, ErNoError},
    {BaseTypeS64, S64Min, CalcDiv, BaseTypeS8, -1, S64Min, ErMathError},
    {BaseTypeS32, 2147483647, CalcAdd, BaseTypeS32, 1, S32Min, ErNoError},
    {BaseTypeS32, -5, CalcAdd, BaseTypeS64, 0x100000003, -2, ErNoError},
    {BaseTypeU32, 5, CalcSub, BaseTypeS64, 6, 4294967295, ErNoError},
    {BaseTypeU32, 0xF0, CalcAnd, BaseTypeU32, 0x3C, 0x30, ErNoError},
    {BaseTypeS16, -1, CalcXor, BaseTypeS16, 0x00FF, -256, ErNoError},
    {BaseTypeU8, 1, CalcAs, BaseTypeU8, 1, 1, ErTypeMismatch},
    {BaseTypeU8, 1, 11, BaseTypeU8, 1, 1, erInvalidOpcodeParameter},
};

// Shifts depend on the width. A 32-bit count is reduced modulo 32, so 1 shl 33 is 2, but a 64-bit
// shift by 64 gives 0. Shifting right keeps the sign of an S8 (-128 gives -64) and fills an S64
// with zeros (-1 gives the largest value). The lowest value div -1 is a math error, as its
// quotient does not fit, while its mod is plainly 0.
TEST_F(OperatorsTest, IntegerArithmeticWrapsAndFaultsAreRecorded) {
    for (const auto& c : kIntCases) {
        // The casts to int make the type and operation codes print as numbers; a uint8_t would be
        // streamed as a character.
        SCOPED_TRACE(::testing::Message() << int(c.destBase) << " " << c.dest << " op" << int(c.op) << " "
                                          << int(c.srcBase) << " " << c.src);
        Val dest = Int(c.destBase, c.dest);
        Val src = Int(c.srcBase, c.src);
        // The return value and the recorded code must agree: true exactly when the row expects
        // ErNoError.
        EXPECT_EQ(Calc(dest, src, c.op), c.error == ErNoError);
        EXPECT_EQ(exec.ExceptionCode(), c.error);
        EXPECT_EQ(Bits(dest), c.expected);  // unchanged on failure
    }
}

// The dividends with those next to a few multiples of divisor d (q |d| - 1,
// q |d|, q |d| + 1 and their negations, where T holds them).
template <class T>
std::vector<T> WithMultiplesOf(std::vector<T> dividends, T d) {
    // Worked out in 128 bits because the magnitude of T's lowest value does not fit in T: for a
    // 32-bit d of -2147483648 it is 2147483648.
    const __int128 magnitude = d < 0 ? -static_cast<__int128>(d) : static_cast<__int128>(d);
    for (int q : {1, 2, 3, 1000})
        for (int delta : {-1, 0, 1}) {
            // For d = 7 and q = 2 this gives 13, 14 and 15, the places where a quotient that is
            // off by one would show.
            const __int128 v = q * magnitude + delta;
            // With a divisor of magnitude 2 or more v is positive, so v needs only the upper bound
            // and -v only the lower. For the lowest d and q = 1, v itself is dropped but -v is
            // kept.
            if (v <= std::numeric_limits<T>::max()) dividends.push_back(T(v));
            if (-v >= std::numeric_limits<T>::min()) dividends.push_back(T(-v));
        }
    // The list was taken by value, so the caller's dividends do not grow from one divisor to the
    // next.
    return dividends;
}

// Division by a constant through its reciprocal gives the divide's
// quotient and remainder for every sign, the extremes and the values
// around multiples of the divisor.
TEST(ArithKernels, DivisionByAConstantsReciprocalMatchesTheDivide) {
    // The 32-bit divisors have magnitudes from 2 up, with powers of two and both ends of the range
    // among them. Leaving out 0, 1 and -1 also leaves out the pairs for which the plain divide
    // reports a fault.
    constexpr int32_t Min = std::numeric_limits<int32_t>::min(), Max = std::numeric_limits<int32_t>::max();
    const int32_t divisors[] = {2, 3, 5, 7, 10, 641, 65521, 65536, 1000003, 1 << 30, Max, -2, -3, -7, -1000, -65536,
                                -(1 << 30), Max - 1, Min + 1, Min};
    std::vector<int32_t> dividends = {0, 1, -1, 2, -2, Min, Min + 1, Max, Max - 1};
    // A fixed seed gives the same dividends on every run, so a failing pair can be reproduced. The
    // unsigned arithmetic wraps without undefined behaviour.
    uint32_t seed = 12345;
    for (int k = 0; k < 3000; ++k) {
        seed = seed * 1103515245u + 12345u;
        // Mixes higher bits into the low ones, which vary least in a generator of this kind.
        dividends.push_back(int32_t(seed ^ (seed >> 7)));
    }
    for (int32_t d : divisors) {
        // Negates in unsigned arithmetic, so that the lowest divisor gives 2147483648; -d would
        // overflow there.
        const uint32_t magnitude = d < 0 ? 0u - uint32_t(d) : uint32_t(d);
        const uint64_t m = ReciprocalOf(magnitude);
        for (int32_t n : WithMultiplesOf(dividends, d)) {
            SCOPED_TRACE(::testing::Message() << n << " by " << d);
            uint32_t q = 0, r = 0;
            // The ordinary divide is the reference. An assertion is used because q and r mean
            // nothing unless the status is Ok.
            ASSERT_EQ(CalcS32(CalcDiv, n, d, q), ArithStatus::Ok);
            ASSERT_EQ(CalcS32(CalcMod, n, d, r), ArithStatus::Ok);
            EXPECT_EQ(DivS32ByConstant(n, d, m), q);
            // The remainder needs only the divisor's magnitude, since it takes its sign from the
            // dividend: -7 mod 2 and -7 mod -2 are both -1. The quotient above needs the signed
            // divisor.
            EXPECT_EQ(ModS32ByConstant(n, magnitude, m), r);
        }
    }
}

// The 64-bit counterpart derives its constants from the signed divisor, so quotient and remainder
// both take d together with magic.
TEST(ArithKernels, Int64DivisionByAConstantsMagicNumberMatchesTheDivide) {
    constexpr int64_t Min = std::numeric_limits<int64_t>::min(), Max = std::numeric_limits<int64_t>::max();
    std::vector<int64_t> divisors = {3, 5, 7, 10, 641, 1000003, 6700417, (int64_t(1) << 32) + 1, Max, Max - 1,
                                     -3, -7, -10, -1000003, -(int64_t(1) << 32) - 1, Min + 1, Min};
    // Adds 2^k and its two neighbours for k up to 62, with their negations; 2^63 would not fit.
    // The test d > 1 drops 2^1 - 1 = 1 and with it -1, by which the lowest dividend cannot be
    // divided.
    for (int k = 1; k < 63; ++k)
        for (int64_t d : {int64_t(1) << k, (int64_t(1) << k) + 1, (int64_t(1) << k) - 1})
            if (d > 1) {
                divisors.push_back(d);
                divisors.push_back(-d);
            }
    std::vector<int64_t> dividends = {0, 1, -1, 2, -2, Min, Min + 1, Max, Max - 1};
    uint64_t seed = 12345;
    for (int k = 0; k < 600; ++k) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The signed shift by 0 to 63 bits spreads the dividends over all magnitudes, from full
        // width down to 0 or -1. Without it nearly all of them would be huge.
        dividends.push_back(int64_t(seed ^ (seed >> 29)) >> (k % 64));
    }
    for (int64_t d : divisors) {
        const SignedMagic64 magic = SignedMagicOf(d);
        for (int64_t n : WithMultiplesOf(dividends, d)) {
            SCOPED_TRACE(::testing::Message() << n << " by " << d);
            int64_t q = 0, r = 0;
            ASSERT_EQ(CalcS64(CalcDiv, n, d, q), ArithStatus::Ok);
            ASSERT_EQ(CalcS64(CalcMod, n, d, r), ArithStatus::Ok);
            EXPECT_EQ(DivS64ByConstant(n, d, magic), q);
            EXPECT_EQ(ModS64ByConstant(n, d, magic), r);
        }
    }
}

// Int stores integer bits, so it can make a floating value only for zero, whose bytes are all
// zero. Other floating values are written with StoreValue afterwards.
TEST_F(OperatorsTest, FloatsAndCurrency) {
    Val d = Int(BaseTypeDouble, 0);
    Val z = Int(BaseTypeDouble, 0);
    StoreValue<double>(d.d, 1.0);
    EXPECT_FALSE(Calc(d, z, CalcDiv));
    EXPECT_EQ(exec.ExceptionCode(), ErDivideByZero);
    EXPECT_EQ(d.as<double>(), 1.0);
    StoreValue<double>(d.d, 0.0);
    EXPECT_FALSE(Calc(d, z, CalcDiv));  // 0/0 is an invalid operation
    EXPECT_EQ(exec.ExceptionCode(), ErMathError);

    // Doubling the largest double overflows. This is reported as a math error and the destination
    // keeps its value instead of becoming infinite.
    StoreValue<double>(d.d, std::numeric_limits<double>::max());
    Val two = Int(BaseTypeU8, 2);
    EXPECT_FALSE(Calc(d, two, CalcMul));
    EXPECT_EQ(exec.ExceptionCode(), ErMathError);
    EXPECT_EQ(d.as<double>(), std::numeric_limits<double>::max());

    Val s = Int(BaseTypeSingle, 0);
    StoreValue<float>(s.d, 1.5f);
    // A currency value is a count of ten-thousandths, so 12500 is 1.25 and the sum is 2.75. Both
    // results here are exact in a float, which allows comparing for equality.
    Val cur = Int(BaseTypeCurrency, 12500);
    EXPECT_TRUE(Calc(s, cur, CalcAdd));
    EXPECT_EQ(s.as<float>(), 2.75f);
    EXPECT_TRUE(Calc(s, two, CalcDiv));  // real division
    EXPECT_EQ(s.as<float>(), 1.375f);
    Val str = Int(BaseTypeAString, 0);
    // This mismatch is recorded as erException with a text, not as ErTypeMismatch, so code and
    // text are checked separately.
    EXPECT_FALSE(Calc(s, str, CalcAdd));
    EXPECT_EQ(exec.ExceptionCode(), erException);
    EXPECT_EQ(exec.ExceptionString(), "Type Mismatch");

    // count and expected are raw ten-thousandths; src is raw only when its type is currency,
    // otherwise it is a whole number.
    struct CurCase { int64_t count; uint8_t op; uint8_t srcBase; int64_t src; int64_t expected; };
    // Adding the integer 2 to 1.5 gives 15000 + 20000 = 35000. A currency product is scaled back
    // once: 15000 * 20000 / 10000 = 30000, and 5 * 5000 / 10000 = 2.5 becomes 2.
    const CurCase curCases[] = {
        {15000, CalcAdd, BaseTypeU32, 2, 35000},
        {15000, CalcMul, BaseTypeCurrency, 20000, 30000},
        {10000, CalcDiv, BaseTypeU8, 3, 3333},
        {10000, CalcDiv, BaseTypeCurrency, 30000, 3333},
        {5, CalcMul, BaseTypeCurrency, 5000, 2},  // 2.5 rounds to even
        {15, CalcMul, BaseTypeCurrency, 5000, 8},  // 7.5 rounds to even
    };
    for (const auto& c : curCases) {
        Val dest = Int(BaseTypeCurrency, c.count);
        Val src = Int(c.srcBase, c.src);
        EXPECT_TRUE(Calc(dest, src, c.op));
        EXPECT_EQ(dest.as<int64_t>(), c.expected) << c.count << " op" << int(c.op) << " " << c.src;
    }
    Val big = Int(BaseTypeCurrency, S64Max);
    Val ten = Int(BaseTypeU8, 10);
    EXPECT_FALSE(Calc(big, ten, CalcMul));
    EXPECT_EQ(exec.ExceptionCode(), ErMathError);
    Val zero = Int(BaseTypeU8, 0);
    EXPECT_FALSE(Calc(big, zero, CalcDiv));
    EXPECT_EQ(exec.ExceptionCode(), ErDivideByZero);
}

TEST_F(OperatorsTest, StringsCharactersAndRefusedDestinations) {
    Val s(T(BaseTypeAString));
    StoreValue<StrHandle>(s.d, StrCreate("ab"));
    // A one-byte integer is appended as the character with that code, 65 being 'A'. The S32 with
    // the same value is refused below, so the source's type decides and not its value.
    Val a = Int(BaseTypeU8, 65);
    EXPECT_TRUE(Calc(s, a, CalcAdd));
    EXPECT_EQ(StrView(s.as<StrHandle>()), "abA");
    Val n = Int(BaseTypeS32, 65);
    EXPECT_FALSE(Calc(s, n, CalcAdd));
    EXPECT_EQ(exec.ExceptionCode(), erException);
    EXPECT_EQ(exec.LastError().Text(), "Exception: Type Mismatch");
    EXPECT_EQ(StrView(s.as<StrHandle>()), "abA");
    // An operation that strings lack gives ErTypeMismatch, whereas adding an unsuitable source
    // gave erException with a text.
    EXPECT_FALSE(Calc(s, a, CalcSub));
    EXPECT_EQ(exec.ExceptionCode(), ErTypeMismatch);

    Val w(T(BaseTypeWString));
    // The second character does not fit in one byte, so it would be lost if the addition went
    // through narrow strings.
    StoreValue<WStrHandle>(w.d, WStrCreate(u"x\u0101"));
    Val w2(T(BaseTypeWString));
    StoreValue<WStrHandle>(w2.d, WStrCreate(u"yz"));
    EXPECT_TRUE(Calc(w, w2, CalcAdd));
    EXPECT_EQ(WStrView(w.as<WStrHandle>()), u"x\u0101yz");

    Val ch = Int(BaseTypeAChar, 'c');
    // Characters accept some arithmetic, as the 'a' + 1 row of the integer table shows, but not
    // multiplication.
    EXPECT_FALSE(Calc(ch, a, CalcMul));
    EXPECT_EQ(exec.ExceptionCode(), ErTypeMismatch);
    EXPECT_EQ(exec.LastError().Text(), "Type Mismatch");
}

TEST_F(OperatorsTest, SetsNeedTheSameSetType) {
    // Two types of equal size made separately: the operands must share the type record itself, not
    // just its layout.
    TPSTypeRec_Set* set8 = types.Set(8);
    TPSTypeRec_Set* other8 = types.Set(8);
    Val a(set8), b(set8), c(other8);
    a.d[0] = 0b0011;
    b.d[0] = 0b0110;
    c.d[0] = 0b0110;
    // Addition is union (0011 with 0110 gives 0111), subtraction then removes b's bits and leaves
    // 0001, and multiplication is intersection. a is set again before the last, which would
    // otherwise start from 0001.
    EXPECT_TRUE(Calc(a, b, CalcAdd));
    EXPECT_EQ(a.d[0], 0b0111);
    EXPECT_TRUE(Calc(a, b, CalcSub));
    EXPECT_EQ(a.d[0], 0b0001);
    a.d[0] = 0b0011;
    EXPECT_TRUE(Calc(a, b, CalcMul));
    EXPECT_EQ(a.d[0], 0b0010);
    // c holds the same bits as b, so only its type can be the cause of the refusal.
    EXPECT_FALSE(Calc(a, c, CalcAdd));
    EXPECT_EQ(exec.ExceptionCode(), ErTypeMismatch);
    EXPECT_FALSE(Calc(a, b, CalcDiv));
    EXPECT_EQ(exec.ExceptionCode(), ErTypeMismatch);
}

TEST_F(OperatorsTest, VariantsUseVariantArithmetic) {
    Val v(T(BaseTypeVariant));
    // CalcDiv follows the kind held in the variant: the integer 7 gives 3, while the double 7.0
    // below gives 3.5 with the same divisor.
    VariantAt(v.d) = Variant::FromInteger(7);
    Val two = Int(BaseTypeU8, 2);
    EXPECT_TRUE(Calc(v, two, CalcDiv));
    EXPECT_EQ(VariantAt(v.d).ToInt32(), 3);
    VariantAt(v.d) = Variant::FromDouble(7.0);
    EXPECT_TRUE(Calc(v, two, CalcDiv));
    EXPECT_EQ(VariantAt(v.d).ToDouble(), 3.5);

    // An integer destination with a variant source.
    Val u = Int(BaseTypeU32, 10);
    Val vs(T(BaseTypeVariant));
    VariantAt(vs.d) = Variant::FromInteger(4);
    EXPECT_TRUE(Calc(u, vs, CalcSub));
    EXPECT_EQ(u.as<uint32_t>(), 6u);
    // Text that is not a number fails in the conversion to the destination's type, before anything
    // is written, so u keeps 6.
    VariantAt(vs.d) = Variant::FromString("not a number");
    EXPECT_FALSE(Calc(u, vs, CalcAdd));
    EXPECT_EQ(exec.ExceptionCode(), erException);
    EXPECT_EQ(u.as<uint32_t>(), 6u);

    Val rec(types.Record({T(BaseTypeU8)}));
    EXPECT_FALSE(Calc(v, rec, CalcAdd));  // a record does not convert to a variant
    EXPECT_EQ(exec.ExceptionCode(), ErTypeMismatch);
}

// An Integer variant with a small integer: the result stays an Integer
// while it fits, becomes an Int64 when it does not, and a zero divisor,
// a Boolean or another kind of number take the general rules.
TEST_F(OperatorsTest, IntegerVariantsWithSmallIntegers) {
    // 65536 * 65535 = 4294901760 is beyond 32 bits and so becomes an Int64. The lowest integer div
    // -1 also widens, to 2147483648, where a plain S32 destination reports a math error.
    struct Case {
        int32_t start;
        uint8_t srcBase;
        int64_t src;
        uint8_t op;
        uint16_t kind;  // the result's kind
        int64_t result;
    } cases[] = {
        {7, BaseTypeS32, -9, CalcAdd, varInteger, -2},
        {2147483647, BaseTypeS32, 1, CalcAdd, varInt64, 2147483648LL},
        {-2147483647 - 1, BaseTypeS8, 1, CalcSub, varInt64, -2147483649LL},
        {65536, BaseTypeU16, 65535, CalcMul, varInt64, 65536LL * 65535},
        {-7, BaseTypeS16, 2, CalcDiv, varInteger, -3},
        {-7, BaseTypeU8, 3, CalcMod, varInteger, -1},
        {-2147483647 - 1, BaseTypeS32, -1, CalcDiv, varInt64, 2147483648LL},
        {12, BaseTypeS32, 3, CalcShl, varInteger, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        Val v(T(BaseTypeVariant));
        VariantAt(v.d) = Variant::FromInteger(c.start);
        Val src = Int(c.srcBase, c.src);
        EXPECT_TRUE(Calc(v, src, c.op));
        // The kind is checked apart from the value, because ToInt64 would return the same number
        // for either kind.
        EXPECT_EQ(VariantAt(v.d).VarType(), c.kind);
        EXPECT_EQ(VariantAt(v.d).ToInt64(), c.result);
    }

    Val v(T(BaseTypeVariant));
    VariantAt(v.d) = Variant::FromInteger(5);
    Val zero = Int(BaseTypeS32, 0);
    EXPECT_FALSE(Calc(v, zero, CalcMod));
    EXPECT_EQ(VariantAt(v.d).ToInt32(), 5);
    // Another Integer variant as the source, then an Int64 one.
    Val w(T(BaseTypeVariant));
    // Continues from the 5 that the failed mod left: 5 * -8 = -40. Adding the Int64 3 then gives
    // -37 as an Int64, although it would fit an Integer, because the source's kind widens the
    // result.
    VariantAt(w.d) = Variant::FromInteger(-8);
    EXPECT_TRUE(Calc(v, w, CalcMul));
    EXPECT_EQ(VariantAt(v.d).VarType(), varInteger);
    EXPECT_EQ(VariantAt(v.d).ToInt32(), -40);
    VariantAt(w.d) = Variant::FromInt64(3);
    EXPECT_TRUE(Calc(v, w, CalcAdd));
    EXPECT_EQ(VariantAt(v.d).VarType(), varInt64);
    EXPECT_EQ(VariantAt(v.d).ToInt64(), -37);
}

// A Double variant with an integer or a Double: the result's bits and kind
// are those of the general variant rules (extended precision, rounded to
// a Double); a fault or a result out of range is theirs to report.
TEST_F(OperatorsTest, DoubleVariantsWithNumbers) {
    struct Case {
        double start;
        // srcVariant counts only when this is BaseTypeVariant; the other rows leave it 0.
        uint8_t srcBase;  // BaseTypeVariant: a variant holding srcVariant
        double src;
        uint16_t srcVariant;
        uint8_t op;
    } cases[] = {
        {0.1, BaseTypeS32, 3, 0, CalcAdd},
        {0.3, BaseTypeDouble, 0.1, 0, CalcSub},
        {1.0 / 3, BaseTypeDouble, 3.0 / 7, 0, CalcMul},
        {1.0, BaseTypeS16, -3, 0, CalcDiv},
        {1e300, BaseTypeU8, 100, 0, CalcMul},
        {2.5, BaseTypeVariant, -4, varInteger, CalcMul},
        {7.1, BaseTypeVariant, 0.7, varDouble, CalcDiv},
        {-0.0, BaseTypeS32, 0, 0, CalcAdd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Val src(T(c.srcBase));
        switch (c.srcBase) {
            case BaseTypeDouble: StoreValue<double>(src.d, c.src); break;
            case BaseTypeVariant:
                VariantAt(src.d) =
                    c.srcVariant == varInteger ? Variant::FromInteger(int32_t(c.src)) : Variant::FromDouble(c.src);
                break;
            // Writes eight bytes whatever the integer type; the narrower types read just their low
            // bytes, so -3 still reads as -3 in an S16.
            default: StoreValue<int64_t>(src.d, int64_t(c.src)); break;
        }
        Variant s;
        ASSERT_TRUE(ValueToVariant(src.d, src.t, s));
        // VarOp::Add is the fallback, so a row with an operation other than these four needs its
        // own branch here.
        const VarOp op = c.op == CalcDiv   ? VarOp::Divide
                         : c.op == CalcMul ? VarOp::Mul
                         : c.op == CalcSub ? VarOp::Sub
                                           : VarOp::Add;
        const Variant expected = VariantBinaryOp(Variant::FromDouble(c.start), op, s);
        Val v(T(BaseTypeVariant));
        VariantAt(v.d) = Variant::FromDouble(c.start);
        EXPECT_TRUE(Calc(v, src, c.op));
        EXPECT_EQ(VariantAt(v.d).VarType(), expected.VarType());
        const double got = VariantAt(v.d).ToDouble(), want = expected.ToDouble();
        // Compares the bytes because == takes -0.0 and 0.0 as equal, and the row that adds 0 to
        // -0.0 is about that very sign.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << got << " " << want;
    }
    // Out of range and division by zero: reported, the variant as it was.
    const struct {
        double start;
        int64_t src;
        uint8_t op;
    } faults[] = {{std::numeric_limits<double>::max(), 2, CalcMul}, {1.0, 0, CalcDiv}};
    for (const auto& f : faults) {
        Val v(T(BaseTypeVariant));
        VariantAt(v.d) = Variant::FromDouble(f.start);
        Val src = Int(BaseTypeS32, f.src);
        EXPECT_FALSE(Calc(v, src, f.op));
        EXPECT_EQ(VariantAt(v.d).ToDouble(), f.start);
    }
}

// Wrapping is no fault here: negating the U8 value 1 gives 255, negating the lowest S32 gives
// itself, and incrementing the U8 value 255 gives 0. Boolean not yields 0 or 1 (7 becomes 0),
// while integer not flips every bit of the width.
TEST_F(OperatorsTest, InPlaceOperationsKeepTheWidth) {
    struct Case {
        uint8_t base;
        int64_t value;
        int which;  // 0 negate, 1 boolean not, 2 integer not, 3 inc, 4 dec
        int64_t expected;
    };
    const Case cases[] = {
        {BaseTypeU8, 1, 0, 255},       {BaseTypeS32, S32Min, 0, S32Min}, {BaseTypeU32, 7, 1, 0},
        {BaseTypeU32, 0, 1, 1},        {BaseTypeU32, 0, 2, 4294967295},  {BaseTypeS16, 0, 2, -1},
        {BaseTypeU8, 255, 3, 0},       {BaseTypeS64, 0, 4, -1},          {BaseTypeS64, S64Max, 3, S64Min},
    };
    for (const auto& c : cases) {
        Val v = Int(c.base, c.value);
        // Both 3 and 4 reach IncDecValue, which takes the step as +1 or -1.
        bool ok = c.which == 0   ? NegateValue(exec, v.d, v.t)
                  : c.which == 1 ? BooleanNotValue(exec, v.d, v.t)
                  : c.which == 2 ? IntegerNotValue(exec, v.d, v.t)
                                 : IncDecValue(exec, v.d, v.t, c.which == 3 ? 1 : -1);
        EXPECT_TRUE(ok);
        EXPECT_EQ(Bits(v), c.expected) << int(c.base) << " " << c.value << " #" << c.which;
    }
    Val d = Int(BaseTypeDouble, 0);
    StoreValue<double>(d.d, 2.5);
    EXPECT_TRUE(NegateValue(exec, d.d, d.t));
    EXPECT_EQ(d.as<double>(), -2.5);
    EXPECT_FALSE(BooleanNotValue(exec, d.d, d.t));
    EXPECT_EQ(exec.ExceptionCode(), ErTypeMismatch);
    EXPECT_FALSE(IncDecValue(exec, d.d, d.t, 1));

    // The variant is judged by its content: the integer 0 becomes true under boolean not, while
    // the text "x" cannot be negated.
    Val v(T(BaseTypeVariant));
    VariantAt(v.d) = Variant::FromInteger(0);
    EXPECT_TRUE(BooleanNotValue(exec, v.d, v.t));
    EXPECT_TRUE(VariantAt(v.d).ToBoolean());
    VariantAt(v.d) = Variant::FromString("x");
    EXPECT_FALSE(NegateValue(exec, v.d, v.t));
    EXPECT_EQ(exec.ExceptionCode(), ErTypeMismatch);
}

}  // namespace
