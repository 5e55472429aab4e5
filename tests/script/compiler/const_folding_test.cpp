/*
 * Exercises the folding of constants directly on values, without source text. A test builds
 * operands through the fixture and calls FoldBinaryOperation or FoldUnaryOperation, which put the
 * result, including its type, into the left or sole operand and leave the right one unchanged.
 * Operands are therefore built afresh for each table row. On refusal the call returns false and
 * adds one message to the fixture's list. Literal reading, character codes and rounding, which
 * supply or support such values, are checked at the end.
 */
#include "script/compiler/const_folding.h"

#include "model_fixture.h"

#include <cmath>
#include <functional>

namespace {

// Each test gets a new model and message list, so a count of zero messages covers just that test.
class ConstFolding : public ::testing::Test, public ModelFixture {};

// An integer operand: type, value.
struct IntOperand { TPSType* ModelFixture::*type; int64_t value; };
// Types are given as pointers to fixture members, because the type objects exist only in a running
// test while the table is built beforehand. They are resolved with this->* inside the loop.
struct IntCase {
    IntOperand left;
    TPSBinOperatorType op;
    IntOperand right;
    BaseTypeCode kind;  // of the result
    int64_t expected;
};

using F = ModelFixture;
// Shifts show the width of the operation. LongInt 1 shl 33 gives 2, the same as a shift by 1,
// while Int64 1 shl 64 gives 0. Right shifts fill with zeros even for negative numbers: -8 is
// $FFFFFFF8 in 32 bits, and shifting by one gives $7FFFFFFC, which is 2147483644. Addition past
// the range wraps without a message.
const IntCase kIntCases[] = {
    // Promotion: operands narrower than 32 bits are computed as LongInt.
    {{&F::Byte, 200}, otAdd, {&F::Byte, 100}, BaseTypeS32, 300},
    {{&F::Byte, 128}, otMul, {&F::Byte, 128}, BaseTypeS32, 16384},
    {{&F::Byte, 3}, otSub, {&F::Byte, 5}, BaseTypeS32, -2},
    {{&F::ShortInt, -7}, otDiv, {&F::ShortInt, 2}, BaseTypeS32, -3},
    {{&F::ShortInt, -7}, otMod, {&F::ShortInt, 2}, BaseTypeS32, -1},
    {{&F::Word, 65535}, otAdd, {&F::SmallInt, 1}, BaseTypeS32, 65536},
    {{&F::Byte, 1}, otShl, {&F::LongInt, 8}, BaseTypeS32, 256},
    {{&F::ShortInt, -8}, otShr, {&F::LongInt, 1}, BaseTypeS32, 2147483644},
    // 32 bits wrap at 32 bits.
    {{&F::LongInt, 2147483647}, otAdd, {&F::LongInt, 1}, BaseTypeS32, -2147483648LL},
    {{&F::LongInt, 7}, otDiv, {&F::LongInt, 2}, BaseTypeS32, 3},
    {{&F::LongInt, -8}, otShr, {&F::LongInt, 1}, BaseTypeS32, 2147483644},
    {{&F::LongInt, 1}, otShl, {&F::LongInt, 33}, BaseTypeS32, 2},
    {{&F::LongInt, 12}, otAnd, {&F::LongInt, 10}, BaseTypeS32, 8},
    {{&F::LongInt, 12}, otXor, {&F::LongInt, 10}, BaseTypeS32, 6},
    // Cardinal stays Cardinal with unsigned operands, widens with signed ones.
    {{&F::Cardinal, 4294967295LL}, otAdd, {&F::Cardinal, 1}, BaseTypeU32, 0},
    {{&F::Cardinal, 4000000000LL}, otDiv, {&F::Byte, 2}, BaseTypeU32, 2000000000},
    {{&F::Cardinal, 4294967295LL}, otAdd, {&F::LongInt, 1}, BaseTypeS64, 4294967296LL},
    {{&F::Cardinal, 0}, otSub, {&F::LongInt, 1}, BaseTypeS64, -1},
    // Int64 makes the operation 64-bit.
    {{&F::LongInt, 2147483647}, otAdd, {&F::Int64, 1}, BaseTypeS64, 2147483648LL},
    {{&F::Int64, 1}, otShl, {&F::LongInt, 63}, BaseTypeS64, INT64_MIN},
    {{&F::Int64, 1}, otShl, {&F::LongInt, 64}, BaseTypeS64, 0},
    {{&F::Int64, -8}, otShr, {&F::LongInt, 60}, BaseTypeS64, 15},
    {{&F::Int64, INT64_MAX}, otAdd, {&F::Int64, 1}, BaseTypeS64, INT64_MIN},
};

TEST_F(ConstFolding, IntegerOperationsFollowThePromotionRule) {
    for (const auto& c : kIntCases) {
        auto left = Int(this->*c.left.type, c.left.value);
        auto right = Int(this->*c.right.type, c.right.value);
        SCOPED_TRACE(::testing::Message() << c.left.value << " op" << int(c.op) << " " << c.right.value);
        // Stops at the first refused row, since the value checks below would otherwise look at an
        // operand that holds no result.
        ASSERT_TRUE(FoldBinaryOperation(model, true, *left, *right, c.op)) << lastError();
        ASSERT_EQ(left->ValueType->BaseKind, c.kind);
        bool ok = true;
        EXPECT_EQ(ConstValueAsInt64(*left, ok), c.expected);
        // Folding must also mark the result's type as used, even when no operand had that type, as
        // with two Bytes giving a LongInt.
        EXPECT_TRUE(left->ValueType->IsUsed);
    }
    // Checked once after the loop, so wrapping results anywhere in the table must have stayed
    // silent.
    EXPECT_EQ(messages.GetMessageCount(), 0u);
}

TEST_F(ConstFolding, AResultOfTheLeftKindKeepsItsNamedType) {
    auto left = Int(LongInt, 2);
    auto right = Int(LongInt, 3);
    ASSERT_TRUE(FoldBinaryOperation(model, true, *left, *right, otMul));
    EXPECT_EQ(left->ValueType, LongInt);
    // A promoted Byte result gets the first plain LongInt type.
    auto b = Int(Byte, 2);
    // The right operand still holds 3 from the first multiplication and can be used again.
    ASSERT_TRUE(FoldBinaryOperation(model, true, *b, *right, otMul));
    EXPECT_EQ(b->ValueType, LongInt);
}

struct CompareCase { TPSType* ModelFixture::*lt; int64_t l; TPSBinOperatorType op; TPSType* ModelFixture::*rt; int64_t r; bool expected; };
// In the first row, -1 as a 32-bit pattern equals 4294967295, so comparing bits would find the two
// equal. Comparing them as numbers makes the Cardinal greater.
const CompareCase kCompareCases[] = {
    {&F::Cardinal, 4294967295LL, otGreater, &F::LongInt, -1, true},  // true values, not bit patterns
    {&F::ShortInt, -1, otLess, &F::Byte, 255, true},
    {&F::Int64, 5, otEqual, &F::Byte, 5, true},
    {&F::LongInt, 5, otNotEqual, &F::LongInt, 5, false},
    {&F::Word, 7, otLessEqual, &F::Word, 7, true},
    {&F::Word, 7, otGreaterEqual, &F::Word, 8, false},
};

TEST_F(ConstFolding, IntegerComparisonsGiveBooleans) {
    for (const auto& c : kCompareCases) {
        auto left = Int(this->*c.lt, c.l);
        auto right = Int(this->*c.rt, c.r);
        ASSERT_TRUE(FoldBinaryOperation(model, true, *left, *right, c.op)) << lastError();
        // The left operand changes from an integer type to Boolean, and its answer is then read
        // from U32 as 0 or 1.
        EXPECT_EQ(left->ValueType, Boolean);
        EXPECT_EQ(left->U32, c.expected ? 1u : 0u) << c.l << " op" << int(c.op) << " " << c.r;
    }
}

TEST_F(ConstFolding, RealsKeepTheLeftPrecisionAndIntegersBecomeReal) {
    // The integer is on the left here, so its type has to change to Extended before dividing.
    // Integer division would give 3.
    auto seven = Int(LongInt, 7);
    auto two = Real(Extended, 2.0L);
    ASSERT_TRUE(FoldBinaryOperation(model, true, *seven, *two, otDiv));
    EXPECT_EQ(seven->ValueType, Extended);
    EXPECT_EQ(seven->Extended, 3.5L);

    // Extended keeps all 64 mantissa bits: 1 + 2^-63 differs from 1.
    auto one = Real(Extended, 1.0L);
    // Adding 2^-63 to 1 needs a mantissa of 64 bits. If the sum passed through a Double, with its
    // 53 bits, the small part would vanish.
    auto tiny = Real(Extended, std::ldexp(1.0L, -63));
    ASSERT_TRUE(FoldBinaryOperation(model, true, *one, *tiny, otAdd));
    EXPECT_NE(one->Extended, 1.0L);
    EXPECT_EQ(one->Extended - 1.0L, std::ldexp(1.0L, -63));

    // Single rounds to its own precision.
    auto s = Real(Single, 1.0L);
    auto third = Real(Extended, 1.0L / 3);
    ASSERT_TRUE(FoldBinaryOperation(model, true, *s, *third, otMul));
    EXPECT_EQ(s->ValueType, Single);
    EXPECT_EQ(s->Single, float(1.0L / 3));

    // An Int64 turned real keeps all its bits.
    auto big = Int(Int64, (1LL << 40) + 1);
    auto half = Real(Extended, 0.5L);
    ASSERT_TRUE(FoldBinaryOperation(model, true, *big, *half, otAdd));
    EXPECT_EQ(big->Extended, (long double)((1LL << 40) + 1) + 0.5L);
}

// Amounts and results are in ten-thousandths. The right operand is a function because it can only
// be built from a live fixture, and its type varies from row to row.
struct CurrencyCase { int64_t amount; TPSBinOperatorType op; std::function<TIfRVariantPtr(ModelFixture&)> right; int64_t expected; };

TEST_F(ConstFolding, CurrencyIsExactAndRoundsHalvesToEven) {
    // Products and quotients have to be rescaled. For 0.0005 * 0.5 the raw product is 5 * 5000 =
    // 25000, and dividing by 10000 gives 2.5, a tie that goes to the even 2. With 7 it is 3.5,
    // which goes to 4. For division, 9 / 3 is 90000 * 10000 / 30000 = 30000. A real operand is
    // subject to the same rounding: 0.00015 is 1.5 units and adds 2.
    const CurrencyCase cases[] = {
        {15000, otMul, [](ModelFixture& f) { return f.Int(f.LongInt, 2); }, 30000},       // 1.5 * 2 = 3
        {15000, otAdd, [](ModelFixture& f) { return f.Int(f.LongInt, 1); }, 25000},       // 1.5 + 1
        {10000, otDiv, [](ModelFixture& f) { return f.Int(f.LongInt, 3); }, 3333},        // 1 / 3
        {20000, otDiv, [](ModelFixture& f) { return f.Int(f.LongInt, 3); }, 6667},        // 2 / 3
        {1, otDiv, [](ModelFixture& f) { return f.Int(f.LongInt, 2); }, 0},               // 0.00005 -> even 0
        {3, otDiv, [](ModelFixture& f) { return f.Int(f.LongInt, 2); }, 2},               // 0.00015 -> even 0.0002
        {5, otMul, [](ModelFixture& f) { return f.Curr(5000); }, 2},                      // 0.0005 * 0.5 = 0.00025 -> 0.0002
        {7, otMul, [](ModelFixture& f) { return f.Curr(5000); }, 4},                      // 0.00035 -> 0.0004
        {10000, otAdd, [](ModelFixture& f) { return f.Real(f.Extended, 0.00005L); }, 10000},  // half to even: 0
        {10000, otAdd, [](ModelFixture& f) { return f.Real(f.Extended, 0.00015L); }, 10002},
        {10000, otSub, [](ModelFixture& f) { return f.Curr(2500); }, 7500},
        {90000, otDiv, [](ModelFixture& f) { return f.Curr(30000); }, 30000},             // 9 / 3
    };
    for (const auto& c : cases) {
        auto left = Curr(c.amount);
        auto right = c.right(*this);
        ASSERT_TRUE(FoldBinaryOperation(model, true, *left, *right, c.op)) << lastError();
        EXPECT_EQ(left->ValueType, Currency);
        EXPECT_EQ(left->S64, c.expected) << c.amount << " op" << int(c.op);
    }
    // An integer meeting a Currency becomes one: 2 * 1.5 = 3.
    auto two = Int(LongInt, 2);
    auto cur = Curr(15000);
    ASSERT_TRUE(FoldBinaryOperation(model, true, *two, *cur, otMul));
    EXPECT_EQ(two->ValueType, Currency);
    EXPECT_EQ(two->S64, 30000);
}

TEST_F(ConstFolding, TextConcatenatesAndCompares) {
    auto a = Ch('a');
    auto b = Ch('b');
    // A Char cannot hold two characters, so the result of adding two of them becomes a string.
    ASSERT_TRUE(FoldBinaryOperation(model, true, *a, *b, otAdd));
    EXPECT_EQ(a->ValueType->BaseKind, BaseTypeAString);
    EXPECT_EQ(a->ValueType, String);  // the first plain string type
    EXPECT_EQ(a->Text.str(), "ab");

    auto s = Str("x");
    auto t = Str("yz");
    ASSERT_TRUE(FoldBinaryOperation(model, true, *s, *t, otAdd));
    EXPECT_EQ(s->Text.str(), "xyz");

    struct Cmp { const char* l; TPSBinOperatorType op; const char* r; bool expected; };
    // The first differing byte decides before length does, so "b" is greater than "ab". The byte
    // $E9 counts as 233, above the 122 of 'z'; read as a signed char it would be negative and sort
    // below.
    const Cmp cmps[] = {{"a", otLess, "b", true},   {"abc", otLess, "abd", true}, {"b", otGreaterEqual, "ab", true},
                        {"a", otEqual, "a", true},  {"\xE9", otGreater, "z", true},  // byte order, unsigned
                        {"ab", otNotEqual, "ab", false}};
    for (const auto& c : cmps) {
        // One-character text on the left becomes a Char while the right side stays a string, so
        // mixed pairs are compared too.
        auto l = strlen(c.l) == 1 ? Ch(c.l[0]) : Str(c.l);
        auto r = Str(c.r);
        ASSERT_TRUE(FoldBinaryOperation(model, true, *l, *r, c.op)) << lastError();
        EXPECT_EQ(l->ValueType, Boolean);
        EXPECT_EQ(l->U32, c.expected ? 1u : 0u) << c.l << " op" << int(c.op) << " " << c.r;
    }

    // One wide operand makes the whole result wide, since the code $263A does not fit into a byte
    // character.
    auto w = NewConstValue(WideChar);
    w->U16 = 0x263A;
    auto x = Ch('x');
    ASSERT_TRUE(FoldBinaryOperation(model, true, *w, *x, otAdd));
    EXPECT_EQ(w->ValueType->BaseKind, BaseTypeWString);
    EXPECT_EQ(w->WideText, (std::u16string{0x263A, u'x'}));
}

// Operands are built by functions so that each row gets new values from the running fixture. The
// name identifies the row when a check fails.
struct ErrorCase {
    const char* name;
    std::function<TIfRVariantPtr(ModelFixture&)> left, right;
    TPSBinOperatorType op;
    const char* message;
};

TEST_F(ConstFolding, RefusesWhatTheRulesRefuse) {
    // Each call declares a new set type of the same element type.
    auto set1 = [](ModelFixture& f) {
        // Because AddType runs on each call, the two operands in the last row have different type
        // objects. Equal element types are not enough to combine sets; they must share one set
        // type.
        auto* st = f.model.AddType(std::make_unique<TPSSetType>());
        st->BaseKind = BaseTypeSet;
        st->ElementType = f.Byte;
        return NewConstValue(st);
    };
    // Some results are refused rather than wrapped. Dividing -2147483648 by -1 would give
    // 2147483648, one more than a LongInt holds, and 3e38 * 10 exceeds the Single maximum of about
    // 3.4e38. Booleans accept neither an ordering comparison nor an integer partner.
    const ErrorCase cases[] = {
        {"char plus integer", [](F& f) { return f.Ch('a'); }, [](F& f) { return f.Int(f.LongInt, 5); }, otAdd, "Type mismatch"},
        {"string plus integer", [](F& f) { return f.Str("a"); }, [](F& f) { return f.Int(f.LongInt, 5); }, otAdd, "Type mismatch"},
        {"integer plus char", [](F& f) { return f.Int(f.LongInt, 5); }, [](F& f) { return f.Ch('a'); }, otAdd, "Type mismatch"},
        {"integer div zero", [](F& f) { return f.Int(f.LongInt, 5); }, [](F& f) { return f.Int(f.LongInt, 0); }, otDiv, "Divide by Zero"},
        {"integer mod zero", [](F& f) { return f.Int(f.Byte, 5); }, [](F& f) { return f.Int(f.Byte, 0); }, otMod, "Divide by Zero"},
        {"int64 div zero", [](F& f) { return f.Int(f.Int64, 5); }, [](F& f) { return f.Int(f.Int64, 0); }, otDiv, "Divide by Zero"},
        {"real div zero", [](F& f) { return f.Real(f.Extended, 1); }, [](F& f) { return f.Real(f.Extended, 0); }, otDiv, "Divide by Zero"},
        {"currency div zero", [](F& f) { return f.Curr(10000); }, [](F& f) { return f.Int(f.LongInt, 0); }, otDiv, "Divide by Zero"},
        {"most negative div -1", [](F& f) { return f.Int(f.LongInt, INT32_MIN); }, [](F& f) { return f.Int(f.LongInt, -1); }, otDiv, "Math Error"},
        {"single overflow", [](F& f) { return f.Real(f.Single, 3e38L); }, [](F& f) { return f.Real(f.Extended, 10); }, otMul, "Math Error"},
        {"currency overflow", [](F& f) { return f.Curr(INT64_MAX); }, [](F& f) { return f.Int(f.LongInt, 2); }, otMul, "Math Error"},
        {"real mod", [](F& f) { return f.Real(f.Extended, 5); }, [](F& f) { return f.Real(f.Extended, 2); }, otMod, "Type mismatch"},
        {"string minus", [](F& f) { return f.Str("a"); }, [](F& f) { return f.Str("b"); }, otSub, "Type mismatch"},
        {"as", [](F& f) { return f.Int(f.LongInt, 1); }, [](F& f) { return f.Int(f.LongInt, 1); }, otAs, "Type mismatch"},
        {"is", [](F& f) { return f.Int(f.LongInt, 1); }, [](F& f) { return f.Int(f.LongInt, 1); }, otIs, "Type mismatch"},
        {"boolean less", [](F& f) { return f.Int(f.Boolean, 0); }, [](F& f) { return f.Int(f.Boolean, 1); }, otLess, "Type mismatch"},
        {"boolean and integer", [](F& f) { return f.Int(f.Boolean, 1); }, [](F& f) { return f.Int(f.LongInt, 1); }, otAnd, "Type mismatch"},
        {"sets of two set types", set1, set1, otAdd, "Type mismatch"},
    };
    for (const auto& c : cases) {
        const uint32_t before = messages.GetMessageCount();
        auto left = c.left(*this);
        auto right = c.right(*this);
        EXPECT_FALSE(FoldBinaryOperation(model, true, *left, *right, c.op)) << c.name;
        // The count also catches a refusal that is silent, which would leave the user without a
        // reason.
        EXPECT_EQ(messages.GetMessageCount(), before + 1) << c.name;  // exactly one message
        EXPECT_EQ(lastError(), c.message) << c.name;
    }
}

TEST_F(ConstFolding, SetsCombineWithTheSameSetType) {
    auto* colors = static_cast<TPSEnumType*>(model.DeclareBaseType(BaseTypeEnum, "TColor"));
    // A highest value of 2 means three elements, 0 to 2, which fit in one byte of set bits.
    colors->HighestValue = 2;
    auto* setType = model.AddType(std::make_unique<TPSSetType>());
    setType->BaseKind = BaseTypeSet;
    // The element type has to be in place before the size is asked for or values are created,
    // because the number of bytes follows from it.
    setType->ElementType = colors;
    ASSERT_EQ(SetByteSize(setType), 1u);

    auto a = NewConstValue(setType);
    auto b = NewConstValue(setType);
    // Bits are set straight in the value's bytes: bit 0 gives 0b001 for the first set, bit 2 gives
    // 0b100 for the second.
    ConstIncludeSetBit(0, reinterpret_cast<uint8_t*>(a->Text.MutableData()));
    ConstIncludeSetBit(2, reinterpret_cast<uint8_t*>(b->Text.MutableData()));
    auto shared = DuplicateConstValue(*b);  // shares b's bytes
    // Adding sets is a union: 0b001 combined with 0b100 is 0b101.
    ASSERT_TRUE(FoldBinaryOperation(model, true, *a, *b, otAdd));
    EXPECT_EQ(uint8_t(a->Text.view()[0]), 0b101);
    EXPECT_EQ(uint8_t(b->Text.view()[0]), 0b100);  // right is unchanged
    // For sets, less-or-equal asks whether the left is a subset of the right. The copy becomes a
    // Boolean here, so it can no longer serve as a set afterwards.
    ASSERT_TRUE(FoldBinaryOperation(model, true, *shared, *a, otLessEqual));
    EXPECT_EQ(shared->U32, 1u);  // [2] <= [0, 2]

    auto green = Int(colors, 2);
    auto red = Int(colors, 1);
    // The element is the left operand and receives the answer, leaving the set usable for the next
    // test. Bit 2 is set in 0b101, bit 1 is not.
    ASSERT_TRUE(FoldBinaryOperation(model, true, *green, *a, otIn));
    EXPECT_EQ(green->U32, 1u);
    ASSERT_TRUE(FoldBinaryOperation(model, true, *red, *a, otIn));
    EXPECT_EQ(red->U32, 0u);
    // The number 2 is in the set, but a LongInt is not the set's element type, so the test is
    // refused instead of answering true.
    auto wrongElement = Int(LongInt, 2);
    EXPECT_FALSE(FoldBinaryOperation(model, true, *wrongElement, *a, otIn));
    EXPECT_EQ(lastError(), "Type mismatch");
}

TEST_F(ConstFolding, UnaryMinusAndNot) {
    bool ok = true;
    // A Cardinal literal negated is an Int64: -2147483648 is that number.
    auto v = ReadIntegerLiteral(model, "2147483648");
    ASSERT_EQ(v->ValueType->BaseKind, BaseTypeU32);
    ASSERT_TRUE(FoldUnaryOperation(model, true, *v, otMinus));
    EXPECT_EQ(v->ValueType->BaseKind, BaseTypeS64);
    EXPECT_EQ(ConstValueAsInt64(*v, ok), -2147483648LL);

    // Here the wider type is essential: -3000000000 lies below the LongInt minimum of -2147483648.
    auto w = ReadIntegerLiteral(model, "3000000000");
    ASSERT_TRUE(FoldUnaryOperation(model, true, *w, otMinus));
    EXPECT_EQ(ConstValueAsInt64(*w, ok), -3000000000LL);

    // A Byte cannot hold -5, so minus promotes it to LongInt first.
    auto b = Int(Byte, 5);
    ASSERT_TRUE(FoldUnaryOperation(model, true, *b, otMinus));
    EXPECT_EQ(b->ValueType->BaseKind, BaseTypeS32);
    EXPECT_EQ(b->S32, -5);

    auto n = Int(LongInt, 0xFF);
    // On integers, not flips the bits: $000000FF becomes $FFFFFF00, which is -256 as a LongInt.
    ASSERT_TRUE(FoldUnaryOperation(model, true, *n, otNot));
    EXPECT_EQ(n->S32, -256);

    auto t = Int(Boolean, 1);
    // On a Boolean, not is logical. Flipping the bits of 1 would leave a nonzero number that still
    // counts as true.
    ASSERT_TRUE(FoldUnaryOperation(model, true, *t, otNot));
    EXPECT_EQ(t->U32, 0u);

    auto s = Str("x");
    EXPECT_FALSE(FoldUnaryOperation(model, true, *s, otMinus));
    EXPECT_EQ(lastError(), "Type mismatch");
}

TEST_F(ConstFolding, LiteralsAreTypedAndDamageIsASyntaxError) {
    struct Lit { const char* text; BaseTypeCode kind; int64_t value; };
    // The first type that fits is chosen in the order LongInt, Cardinal, Int64, so the rows sit on
    // both sides of each border. Hexadecimal text may fill all 64 bits, and a set top bit then
    // makes the Int64 negative.
    const Lit lits[] = {{"2147483647", BaseTypeS32, 2147483647},   {"2147483648", BaseTypeU32, 2147483648LL},
                        {"4294967295", BaseTypeU32, 4294967295LL}, {"4294967296", BaseTypeS64, 4294967296LL},
                        {"$FFFFFFFF", BaseTypeU32, 4294967295LL},  {"9223372036854775807", BaseTypeS64, INT64_MAX},
                        {"$FFFFFFFF00000000", BaseTypeS64, int64_t(0xFFFFFFFF00000000ull)}};
    bool ok = true;
    for (const auto& l : lits) {
        auto v = ReadIntegerLiteral(model, l.text);
        ASSERT_TRUE(v) << l.text;
        EXPECT_EQ(v->ValueType->BaseKind, l.kind) << l.text;
        // Int64 values are compared whole; for the 32-bit kinds the mask keeps the low 32 bits.
        EXPECT_EQ(ConstValueAsInt64(*v, ok) & (l.kind == BaseTypeS64 ? -1LL : 0xFFFFFFFFLL), l.value) << l.text;
    }
    EXPECT_EQ(messages.GetMessageCount(), 0u);
    // Decimal text stops at the Int64 maximum, so 9223372036854775808 is one too many. The
    // hexadecimal row has 17 digits and needs a 65th bit.
    for (const char* bad : {"99999999999999999999", "9223372036854775808", "$10000000000000000"}) {
        EXPECT_EQ(ReadIntegerLiteral(model, bad), nullptr) << bad;
        EXPECT_EQ(lastError(), "Syntax error");
    }
    auto r = ReadRealLiteral(model, "1.5e3");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Extended, 1500.0L);
    // An exponent sign without digits is damaged text, while 1e99999 is well formed but beyond the
    // range of a long double. Both give no value.
    EXPECT_EQ(ReadRealLiteral(model, "1.5e"), nullptr);
    EXPECT_EQ(ReadRealLiteral(model, "1e99999"), nullptr);
    EXPECT_EQ(lastError(), "Syntax error");

    // The code comes back through the second argument, and the return value says whether the text
    // was valid. Codes must fit in 16 bits: 65535 passes, while 65536 and its hexadecimal form
    // $10000 fail, as does a bare number sign.
    uint32_t code = 0;
    EXPECT_TRUE(CharCodeOf("#65", code));
    EXPECT_EQ(code, 65u);
    EXPECT_TRUE(CharCodeOf("#$263A", code));
    EXPECT_EQ(code, 0x263Au);
    EXPECT_TRUE(CharCodeOf("#65535", code));
    EXPECT_FALSE(CharCodeOf("#65536", code));
    EXPECT_FALSE(CharCodeOf("#$10000", code));
    EXPECT_FALSE(CharCodeOf("#", code));
}

TEST(RoundHalfEvenTest, RoundsHalvesToEvenAndChecksRange) {
    int64_t r = 0;
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2, and the rule is the same for
    // negative numbers. The last row is just below a tie and rounds down in the ordinary way.
    const std::pair<long double, int64_t> cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {2.4999L, 2}};
    for (auto [x, expected] : cases) {
        ASSERT_TRUE(RoundHalfEven(x, r));
        EXPECT_EQ(r, expected) << double(x);
    }
    // An Int64 ends near 9.22e18, so this value is out of range. NaN has no integer at all and is
    // refused too.
    EXPECT_FALSE(RoundHalfEven(9.3e18L, r));
    EXPECT_FALSE(RoundHalfEven(NAN, r));
}

}  // namespace
