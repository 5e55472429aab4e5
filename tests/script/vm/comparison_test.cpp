/*
 * Exercises CompareValues, which compares two typed values and stores a truth value through a
 * third type. Most cases go through the fixture: operands are built as raw bytes beside their type
 * record, and a helper turns the call into 1, 0 or -1, leaving the recorded error in the shared
 * executer for the test to read. That error belongs to the latest comparison, so it must be
 * checked before the next one. The class test needs type numbers from a loaded program, so it
 * builds a small image and runs it instead.
 */
#include "script/vm/comparison.h"

#include "core/string_store.h"
#include "core/wide_string_store.h"
#include "script/vm/executer.h"
#include "script/vm/instruction_set.h"
#include "script/vm/variant.h"
#include "tests/script/vm/code_builder.h"
#include "tests/script/vm/image_builder.h"
#include "tests/script/vm/type_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// One value of a type in its own bytes, released when it goes.
struct Val {
    Val(TPSTypeRec* type, int64_t bits = 0) : t(type) {
        // Copies the low bytes of the number, as laid out on a little-endian host: -1 fills an S16
        // with FF FF. Any bytes beyond the copied ones stay 0. Strings, variants and reals are
        // stored into d afterwards.
        uint64_t b = uint64_t(bits);
        std::memcpy(d, &b, std::min<size_t>(8, t->RealSize));
    }
    // A string handle or variant stored into d belongs to this object and is released here.
    ~Val() {
        if (IsManagedType(t->BaseType)) FinalizeValue(d, t);
    }
    // A copy would hold the same handle and release it a second time.
    Val(const Val&) = delete;
    TPSTypeRec* t;
    alignas(16) uint8_t d[32] = {};
};

class ComparisonTest : public ::testing::Test {
protected:
    // A fixture member outlives the values in a test body, whose destructors still read their type
    // records.
    TypeBuilder types;
    TPSExec exec;
    TPSTypeRec* T(uint8_t base) { return types.Base(base); }
    // The comparison's outcome: 1 true, 0 false, -1 failed (error recorded).
    int Cmp(const Val& l, uint8_t comparison, const Val& r) {
        // Clears the error left by an earlier comparison, so that a code read afterwards comes
        // from this one.
        exec.ReportRuntimeError(ErNoError, "", nullptr);
        // 0xAA is neither 0 nor 1, so a result that was never written can be told from a stored
        // one.
        Val result(T(BaseTypeU8), 0xAA);
        if (!CompareValues(exec, l.d, r.d, result.d, l.t, r.t, result.t, comparison)) {
            EXPECT_EQ(result.d[0], 0xAA);  // nothing stored
            return -1;
        }
        return result.d[0];
    }
};

TEST_F(ComparisonTest, NumbersByTheLeftOperandsKind) {
    struct Case {
        uint8_t lBase;
        int64_t l;
        uint8_t cmp;
        uint8_t rBase;
        int64_t r;
        int expected;
    };
    // The numbers are cut to the width of their type: 4294967295 becomes FF FF FF FF in a U32,
    // which an S32 on the left reads as -1, so "less" gives 0 and "equal" gives 1. An expected -1
    // means the comparison fails; relation 8 is refused even for two equal bytes.
    const Case cases[] = {
        {BaseTypeU8, 65, CompareEqual, BaseTypeU32, 65, 1},
        {BaseTypeU32, 4294967295, CompareGreater, BaseTypeU32, 1, 1},
        {BaseTypeS32, -1, CompareLess, BaseTypeU32, 4294967295, 0},  // the right is taken as -1
        {BaseTypeS32, -1, CompareEqual, BaseTypeU32, 4294967295, 1},
        {BaseTypeS32, -1, CompareLess, BaseTypeS64, 0, 1},
        {BaseTypeS32, 200, CompareGreater, BaseTypeU8, 199, 1},
        {BaseTypeS8, -1, CompareLess, BaseTypeU8, 0, 1},
        {BaseTypeU16, 65535, CompareGreaterEqual, BaseTypeS16, -1, 0},  // -1 read unsigned
        {BaseTypeS64, -5, CompareLessEqual, BaseTypeS32, -5, 1},
        {BaseTypeCurrency, 15000, CompareNotEqual, BaseTypeCurrency, 15000, 0},
        {BaseTypeS32, 5, CompareEqual, BaseTypeAString, 0, -1},
        {BaseTypeRecord, 0, CompareEqual, BaseTypeU8, 0, -1},
        {BaseTypeU8, 1, 8, BaseTypeU8, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.lBase) << " " << c.l << " cmp" << int(c.cmp) << " "
                                          << int(c.rBase) << " " << c.r);
        // A record type is built from a field list, here a single U8.
        TPSTypeRec* lt = c.lBase == BaseTypeRecord ? types.Record({T(BaseTypeU8)}) : T(c.lBase);
        Val l(lt, c.l), r(T(c.rBase), c.r);
        EXPECT_EQ(Cmp(l, c.cmp, r), c.expected);
    }
    // The table only tells that a comparison failed; these check which error is recorded. A number
    // against a string gives an exception with a text, an unknown relation an invalid parameter.
    Val s32(T(BaseTypeS32), 5), str(T(BaseTypeAString));
    EXPECT_EQ(Cmp(s32, CompareEqual, str), -1);
    EXPECT_EQ(exec.ExceptionCode(), erException);
    EXPECT_EQ(exec.ExceptionString(), "Type Mismatch");
    Val cmp8(T(BaseTypeU8), 1);
    EXPECT_EQ(Cmp(cmp8, 8, cmp8), -1);
    EXPECT_EQ(exec.ExceptionCode(), erInvalidOpcodeParameter);
}

// An integer of any width against any real type, in either order and with
// every relation, compares the two values.
TEST_F(ComparisonTest, IntegersAndRealsCompareByValueInEitherOrder) {
    const uint8_t integers[] = {BaseTypeU8, BaseTypeS8, BaseTypeU16, BaseTypeS16, BaseTypeU32, BaseTypeS32, BaseTypeS64};
    const uint8_t reals[] = {BaseTypeSingle, BaseTypeDouble, BaseTypeExtended, BaseTypeCurrency};
    const uint8_t relations[] = {CompareGreaterEqual, CompareLessEqual, CompareGreater, CompareLess, CompareNotEqual, CompareEqual};
    // The expected answer, worked out in long double, which holds the small values below exactly.
    const auto holds = [](long double a, uint8_t cmp, long double b) {
        switch (cmp) {
            case CompareGreaterEqual: return a >= b;
            case CompareLessEqual: return a <= b;
            case CompareGreater: return a > b;
            case CompareLess: return a < b;
            case CompareNotEqual: return a != b;
            default: return a == b;
        }
    };
    struct Pair { int64_t integer; long double real; };
    // The integer lies below, above and level with the real, on both sides of zero. Truncating 3.5
    // would make it equal to 3, rounding it up would make it equal to 4; either would fail a row.
    const Pair pairs[] = {{3, 3.5L}, {4, 3.5L}, {3, 3.0L}, {0, -1.5L}, {-2, -1.5L}, {-1, -1.0L}};
    const auto isSigned = [](uint8_t b) { return b == BaseTypeS8 || b == BaseTypeS16 || b == BaseTypeS32 || b == BaseTypeS64; };
    for (uint8_t ib : integers) {
        for (uint8_t rb : reals) {
            for (const Pair& p : pairs) {
                // An unsigned type cannot hold these: -2 in a U8 would be 254, not the value the
                // expectation uses.
                if (p.integer < 0 && !isSigned(ib)) continue;
                Val i(T(ib), p.integer), r(T(rb));
                switch (rb) {
                    case BaseTypeSingle: StoreValue<float>(r.d, float(p.real)); break;
                    case BaseTypeDouble: StoreValue<double>(r.d, double(p.real)); break;
                    case BaseTypeExtended: StoreExtended(r.d, p.real); break;
                    // Currency is an integer count of ten-thousandths: 3.5 is stored as 35000,
                    // -1.5 as -15000.
                    default: StoreValue<int64_t>(r.d, int64_t(p.real * 10000)); break;
                }
                for (uint8_t cmp : relations) {
                    SCOPED_TRACE(::testing::Message() << "integer base " << int(ib) << " " << p.integer << ", real base "
                                                      << int(rb) << " " << double(p.real) << ", cmp" << int(cmp));
                    EXPECT_EQ(Cmp(i, cmp, r), holds(p.integer, cmp, p.real) ? 1 : 0);
                    EXPECT_EQ(Cmp(r, cmp, i), holds(p.real, cmp, p.integer) ? 1 : 0);
                }
            }
        }
    }
    // At the ends of the ranges: exact, nothing wraps.
    Val big(T(BaseTypeS64), INT64_MAX), twoTo63(T(BaseTypeDouble)), maxCurrency(T(BaseTypeCurrency), INT64_MAX);
    // 2^63 is one more than INT64_MAX. Converting the integer to double would round it up to this
    // very value and lose the difference.
    StoreValue<double>(twoTo63.d, 9223372036854775808.0);
    EXPECT_EQ(Cmp(big, CompareLess, twoTo63), 1);
    // The largest currency is about 922337203685477.58, far below INT64_MAX. Scaling the integer
    // by 10000 to match would overflow 64 bits.
    EXPECT_EQ(Cmp(big, CompareGreater, maxCurrency), 1);
    EXPECT_EQ(Cmp(maxCurrency, CompareLess, big), 1);
    // 42949672950001 stands for 4294967295.0001, the smallest step above the U32 maximum; dropping
    // the fraction would make them equal.
    Val cardinal(T(BaseTypeU32), 4294967295), justAbove(T(BaseTypeCurrency), 42949672950001);
    EXPECT_EQ(Cmp(cardinal, CompareLess, justAbove), 1);
    EXPECT_EQ(Cmp(justAbove, CompareGreater, cardinal), 1);
}

// A prefix sorts before the longer text. Codes count as unsigned: \xE9 is 233 and follows z at
// 122, where a signed char would put it first.
TEST_F(ComparisonTest, TextsByCharacterCode) {
    struct Case { const char* l; uint8_t cmp; const char* r; int expected; };
    const Case cases[] = {
        {"abc", CompareLess, "abd", 1},  {"abc", CompareLess, "abcd", 1}, {"", CompareLess, "a", 1},
        {"abc", CompareEqual, "abc", 1}, {"b", CompareGreater, "abc", 1}, {"\xE9", CompareGreater, "z", 1},
    };
    for (const auto& c : cases) {
        Val l(T(BaseTypeAString)), r(T(BaseTypeAString));
        StoreValue<StrHandle>(l.d, StrCreate(c.l));
        StoreValue<StrHandle>(r.d, StrCreate(c.r));
        EXPECT_EQ(Cmp(l, c.cmp, r), c.expected) << c.l << " " << int(c.cmp) << " " << c.r;
    }
    Val u8(T(BaseTypeU8), 65), a(T(BaseTypeAString)), ch(T(BaseTypeAChar), 'A');
    StoreValue<StrHandle>(a.d, StrCreate("A"));
    EXPECT_EQ(Cmp(u8, CompareEqual, a), 1);  // the byte as the character A
    EXPECT_EQ(Cmp(ch, CompareEqual, a), 1);

    // The wide character 0x101 acts as a text of one character, equal to w2 and a prefix of w. Cut
    // to a byte it would be 1 and match neither.
    Val w(T(BaseTypeWString)), w2(T(BaseTypeWString)), wc(T(BaseTypeWChar), 0x101);
    StoreValue<WStrHandle>(w.d, WStrCreate(u"\u0101b"));
    StoreValue<WStrHandle>(w2.d, WStrCreate(u"\u0101"));
    EXPECT_EQ(Cmp(w, CompareGreater, w2), 1);
    EXPECT_EQ(Cmp(wc, CompareEqual, w2), 1);
    EXPECT_EQ(Cmp(wc, CompareLess, w), 1);
}

TEST_F(ComparisonTest, VariantsSetsProceduresAndClasses) {
    Val v(T(BaseTypeVariant)), three(T(BaseTypeU8), 3);
    VariantAt(v.d) = Variant::FromInteger(3);
    EXPECT_EQ(Cmp(v, CompareLessEqual, three), 1);
    EXPECT_EQ(Cmp(v, CompareLess, three), 0);
    Val rec(types.Record({T(BaseTypeU8)}));
    EXPECT_EQ(Cmp(v, CompareEqual, rec), -1);
    EXPECT_EQ(exec.ExceptionCode(), ErTypeMismatch);

    // Bit n stands for element n, so 0b110 holds 1 and 2. "Greater or equal" means contains, and
    // the strict relation is refused. The last set has the same size and bits but its own type
    // record, which is enough for a mismatch.
    TPSTypeRec_Set* set8 = types.Set(8);
    Val s12(set8, 0b110), s1(set8, 0b010), other(types.Set(8), 0b110);
    EXPECT_EQ(Cmp(s12, CompareGreaterEqual, s1), 1);
    EXPECT_EQ(Cmp(s12, CompareLessEqual, s1), 0);
    EXPECT_EQ(Cmp(s12, CompareNotEqual, s1), 1);
    EXPECT_EQ(Cmp(s12, CompareGreater, s1), -1);
    EXPECT_EQ(Cmp(s12, CompareEqual, other), -1);
    EXPECT_EQ(exec.ExceptionCode(), ErTypeMismatch);
    Val seven(T(BaseTypeU8), 7), eight(T(BaseTypeU8), 8);
    // Bit 7 is the last element of a set of eight; 8 is an error, not simply absent.
    Val top(set8, 0x80);
    EXPECT_EQ(Cmp(seven, CompareIn, top), 1);
    EXPECT_EQ(Cmp(eight, CompareIn, top), -1);
    EXPECT_EQ(exec.ExceptionCode(), erOutofRecordRange);
    EXPECT_EQ(Cmp(seven, CompareIn, seven), -1);

    TPSTypeRec* proc = T(BaseTypeProcPtr);
    Val p1(proc), p2(proc);
    // With 0 as the first field, the other two must both match.
    StoreValue(p1.d, ProcPtrValue{0, 9, 1});
    StoreValue(p2.d, ProcPtrValue{0, 9, 2});
    EXPECT_EQ(Cmp(p1, CompareEqual, p2), 0);  // same object, different code
    StoreValue(p2.d, ProcPtrValue{0, 9, 1});
    EXPECT_EQ(Cmp(p1, CompareEqual, p2), 1);
    StoreValue(p1.d, ProcPtrValue{4, 1, 0});
    StoreValue(p2.d, ProcPtrValue{4, 2, 0});
    EXPECT_EQ(Cmp(p1, CompareEqual, p2), 1);  // a procedure number decides alone
    Val nil32(T(BaseTypeU32), 0);
    EXPECT_EQ(Cmp(p1, CompareNotEqual, nil32), 1);  // a short right value reads as nil beyond its end
    EXPECT_EQ(Cmp(p1, CompareLess, p2), -1);

    // Equal bits are not enough when a class meets an interface, and references have no order.
    Val c1(T(BaseTypeClass), 5), c2(T(BaseTypeClass), 5), i1(T(BaseTypeInterface), 5);
    EXPECT_EQ(Cmp(c1, CompareEqual, c2), 1);
    EXPECT_EQ(Cmp(c1, CompareEqual, i1), -1);
    EXPECT_EQ(Cmp(c1, CompareLess, c2), -1);
}

TEST_F(ComparisonTest, ResultVariableMustBeAnIntegerOfAtMost32Bits) {
    Val l(T(BaseTypeU8), 1), r(T(BaseTypeU8), 1);
    // All four bytes must be written: storing only the low one would leave 0x12345601.
    Val wide(T(BaseTypeU32), 0x12345678);
    EXPECT_TRUE(CompareValues(exec, l.d, r.d, wide.d, l.t, r.t, wide.t, CompareEqual));
    EXPECT_EQ(LoadValue<uint32_t>(wide.d), 1u);
    Val bad(T(BaseTypeS64), 7);
    EXPECT_FALSE(CompareValues(exec, l.d, r.d, bad.d, l.t, r.t, bad.t, CompareEqual));
    EXPECT_EQ(exec.ExceptionCode(), ErTypeMismatch);
    EXPECT_EQ(LoadValue<int64_t>(bad.d), 7);
}

TEST(ComparisonIs, ClassTestNeedsALoadedClassType) {
    ImageBuilder b;
    uint32_t tU32 = b.AddType(BaseTypeU32);
    uint32_t tCls = b.AddClass("TTHING", "TTHING");
    uint32_t tU8 = b.AddType(BaseTypeU8);
    b.AddVar(tCls);  // G0, nil
    b.AddVar(tU8);   // G1
    CodeBuilder c;
    // Starts G1 at 9, so that the 0 checked below must come from the first class test. The second
    // one names U8 as its class, fails and ends the run with G1 unchanged.
    c.Emit(OpAssign, {}, {VarOperand(1), ConstOperand(tU8, ConstDataFixed(9, 1))});
    c.Emit(OpCompare, {CompareIs}, {VarOperand(1), VarOperand(0), ConstOperand(tU32, ConstDataU32(tCls))});
    c.Emit(OpCompare, {CompareIs}, {VarOperand(1), VarOperand(0), ConstOperand(tU32, ConstDataU32(tU8))});
    c.Emit(OpReturn);
    b.SetMainProc(b.AddScriptProc("!MAIN", "-1", c.Code()));
    TPSExec exec;
    ASSERT_TRUE(exec.LoadByteCode(b.Build()));
    EXPECT_FALSE(exec.RunScript());
    EXPECT_EQ(LoadValue<uint8_t>(ItemData(exec.GetGlobalVarItem(1))), 0);  // a nil object is no instance
    EXPECT_EQ(exec.ExceptionCode(), ErTypeMismatch);  // type number of a non-class
    EXPECT_TRUE(exec.TempStack().Count() == 0);
}

}  // namespace
