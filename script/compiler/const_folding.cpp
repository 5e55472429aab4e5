/*
 * Computes the result of one operator, or the value of one literal, while a script is compiled. A
 * fold overwrites its left operand with the result; FoldBinaryOperation picks the helper by left's
 * kind, after turning an integer left that meets a real into that real. The helpers read both
 * operands before they store a result of a new type, because InitConstValue wipes what the value
 * held. A failure leaves through fail with one message and false, and left may already have been
 * converted by then, so callers cannot count on its old value.
 */
#include "script/compiler/const_folding.h"

#include "core/ps_utils.h"

#include <cfloat>
#include <cmath>

namespace {

using int128 = __int128;

// A value without a type gives 0xFF, so the kind can be switched on without testing the pointer
// first.
uint8_t kindOf(const TIfRVariant& v) { return v.ValueType ? v.ValueType->BaseKind : 0xFF; }

// The constant false lets a caller report and leave in one statement, which keeps it to one
// message for each failure.
bool fail(TPSCompileModel& model, TPSPascalCompilerErrorType kind, std::string_view text = {}) {
    model.AddErrorMessage(kind, text);
    return false;
}
bool mismatch(TPSCompileModel& model) { return fail(model, ecTypeMismatch); }
bool divByZero(TPSCompileModel& model) { return fail(model, ecDivideByZero); }
bool mathError(TPSCompileModel& model, std::string_view text) { return fail(model, ecMathError, text); }

bool isComparison(TPSBinOperatorType op) {
    return op == otGreaterEqual || op == otLessEqual || op == otGreater || op == otLess || op == otEqual ||
           op == otNotEqual;
}

template <class T>
bool compare(TPSBinOperatorType op, const T& a, const T& b) {
    // All six operators are built from < and ==, so T needs no others. Strings, 128-bit amounts
    // and long doubles share this one definition.
    switch (op) {
    case otGreaterEqual: return !(a < b);
    case otLessEqual: return !(b < a);
    case otGreater: return b < a;
    case otLess: return a < b;
    case otEqual: return a == b;
    default: return !(a == b);  // otNotEqual
    }
}

// The type a result of that kind gets: the left operand's own type when
// the kind did not change, else the anonymous type of the kind.
TPSType* resultType(TPSCompileModel& model, bool markUsed, const TIfRVariant& left, BaseTypeCode kind) {
    // Byte + Byte promotes to S32, so the result drops left's type for the anonymous S32 type. S32
    // + S32 keeps left's type, even where that is a named one.
    if (kindOf(left) == kind) return markUsed ? model.MarkTypeUsed(left.ValueType) : left.ValueType;
    return model.FindBaseType(kind, markUsed);
}

// Stores an integer at the width of kind (S32, U32 or S64, or the left
// operand's own narrow kind for results that keep it).
void storeInteger(TIfRVariant& v, TPSType* type, uint64_t bits) {
    // The bits arrive by value, so they may come from v itself although this call clears it. The
    // type must not be null, since its kind is read next.
    InitConstValue(v, type);
    // The casts keep the low bits, which are right for signed kinds too: -1 arrives as 64 one bits
    // and is stored in an S32 as $FFFFFFFF. The signed and unsigned members of one width share
    // their storage.
    switch (type->BaseKind) {
    case BaseTypeU8:
    case BaseTypeS8: v.U8 = uint8_t(bits); break;
    case BaseTypeU16:
    case BaseTypeS16: v.U16 = uint16_t(bits); break;
    case BaseTypeU32:
    case BaseTypeS32: v.U32 = uint32_t(bits); break;
    default: v.S64 = int64_t(bits); break;
    }
}

// Integer operations under the promotion rule (PromotedIntegerKind).
bool foldInteger(TPSCompileModel& model, bool markUsed, TIfRVariant& left, const TIfRVariant& right,
                 TPSBinOperatorType op) {
    const uint8_t lk = kindOf(left), rk = kindOf(right);
    if (!IsIntegerKind(rk)) return mismatch(model);
    bool ok = true;
    // Signed kinds are sign-extended and unsigned ones zero-extended, so both operands hold their
    // true values whatever their widths.
    const int64_t a = ConstValueAsInt64(left, ok), b = ConstValueAsInt64(right, ok);
    if (isComparison(op)) {
        // Every integer kind fits Int64, so this compares the true values.
        SetBooleanResult(model, markUsed, left, compare(op, a, b));
        return true;
    }
    const bool shift = op == otShl || op == otShr;
    // A shift takes its kind from left alone, because the count says nothing about the width of
    // the result. An Int64 count does not widen an S32 left operand.
    const BaseTypeCode kind = shift ? PromotedIntegerKind(lk) : PromotedIntegerKind(lk, rk);
    // Sums and products are computed unsigned, where wrapping is defined, and storeInteger then
    // cuts them to the result's width. In S32, 2147483647 + 1 is stored as $80000000, which reads
    // as -2147483648.
    const uint64_t ua = uint64_t(a), ub = uint64_t(b);
    uint64_t r = 0;
    switch (op) {
    case otAdd: r = ua + ub; break;
    case otSub: r = ua - ub; break;
    case otMul: r = ua * ub; break;
    case otAnd: r = ua & ub; break;
    case otOr: r = ua | ub; break;
    case otXor: r = ua ^ ub; break;
    case otDiv:
    case otMod:
        // Testing the 64-bit value is enough for the narrower branches: kind is U32 or S32 only
        // when both operands fit it, so a divisor that is not zero here stays so after the cast.
        if (b == 0) return divByZero(model);
        // Unlike sums, quotients depend on the high bits and the sign, so the operands are first
        // brought to the width and signedness of the result.
        if (kind == BaseTypeU32) {
            const uint32_t x = uint32_t(ua), y = uint32_t(ub);
            r = op == otDiv ? x / y : x % y;
        } else if (kind == BaseTypeS32) {
            const int32_t x = int32_t(uint32_t(ua)), y = int32_t(uint32_t(ub));
            // The quotient 2147483648 does not fit S32. C++ leaves the remainder of this pair
            // undefined as well, so mod is refused together with div.
            if (x == INT32_MIN && y == -1) return mathError(model, "Integer overflow");
            r = uint64_t(int64_t(op == otDiv ? x / y : x % y));
        } else {
            if (a == INT64_MIN && b == -1) return mathError(model, "Integer overflow");
            r = uint64_t(op == otDiv ? a / b : a % b);
        }
        break;
    case otShl:
    case otShr:
        if (kind == BaseTypeS64) {
            // C++ does not define a shift by 64 or more, so such counts give 0 here. A negative
            // count is a huge unsigned number and gives 0 too. Shifting ua rather than a makes shr
            // fill with zeros: an Int64 -1 shr 60 is 15.
            if (ub >= 64) r = 0;
            else r = op == otShl ? ua << ub : ua >> ub;
        } else {
            // 32-bit shifts take the count modulo 32 and are logical.
            const uint32_t x = uint32_t(ua), count = uint32_t(ub) & 31;
            // A count of 40 acts as 8, so 1 shl 40 gives 256. (-8) shr 1 shifts $FFFFFFF8 to
            // $7FFFFFFC, which is 2147483644.
            r = op == otShl ? uint32_t(x << count) : x >> count;
        }
        break;
    default: return mismatch(model);
    }
    storeInteger(left, resultType(model, markUsed, left, kind), r);
    return true;
}

// Single, Double and Extended, kept in the left operand's precision.
bool foldReal(TPSCompileModel& model, bool markUsed, TIfRVariant& left, const TIfRVariant& right,
              TPSBinOperatorType op) {
    // Right may be an integer, a Currency or another real. Only left's kind shapes the result, so
    // a Single plus a Double is computed in long double and stored as a Single.
    if (!IsNumericKind(kindOf(right))) return mismatch(model);
    bool ok = true;
    const long double a = ConstValueAsExtended(left, ok), b = ConstValueAsExtended(right, ok);
    if (isComparison(op)) {
        SetBooleanResult(model, markUsed, left, compare(op, a, b));
        return true;
    }
    long double r = 0;
    switch (op) {
    case otAdd: r = a + b; break;
    case otSub: r = a - b; break;
    case otMul: r = a * b; break;
    case otDiv:
        if (b == 0) return divByZero(model);
        r = a / b;
        break;
    default: return mismatch(model);
    }
    // NaN has to be tested before the overflow check, because it is not finite either and would be
    // reported as an overflow.
    if (std::isnan(r)) return mathError(model, "Invalid floating point operation");
    const uint8_t lk = kindOf(left);
    // The limit belongs to the kind that will store the result. A Single 1e38 times 10 is finite
    // in long double but above FLT_MAX, so it is an error instead of an infinity after the cast.
    const long double limit = lk == BaseTypeSingle ? FLT_MAX : lk == BaseTypeDouble ? DBL_MAX : LDBL_MAX;
    if (!std::isfinite(r) || std::fabs(r) > limit) return mathError(model, "Floating point overflow");
    // The type does not change, so the new number goes straight into its member without
    // InitConstValue.
    switch (lk) {
    case BaseTypeSingle: left.Single = float(r); break;
    case BaseTypeDouble: left.Double = double(r); break;
    default: left.Extended = r; break;
    }
    if (markUsed) model.MarkTypeUsed(left.ValueType);
    return true;
}

// a / d rounded to the nearest integer, halves to even.
int128 divRoundHalfEven(int128 n, int128 d) {
    // C++ division cuts toward zero, so q is either right or one step too close to zero. The
    // divisor must not be zero; foldCurrency tests for that before it divides by an operand.
    int128 q = n / d;
    const int128 r = n % d;
    const int128 twice = (r < 0 ? -r : r) * 2, ad = d < 0 ? -d : d;
    // 5 / 2 is a tie with an even q and stays 2, while 7 / 2 is a tie with an odd q and becomes 4.
    // The direction comes from the operands' signs because q may be 0: -3 / 4 has q = 0 and must
    // become -1.
    if (twice > ad || (twice == ad && (q & 1) != 0)) q += ((n < 0) != (d < 0)) ? -1 : 1;
    return q;
}

bool fitsInt64(int128 v) { return v >= INT64_MIN && v <= INT64_MAX; }

// Currency: the stored amount is the value times 10000. An integer or
// Currency right operand is taken exactly; a real one through Extended,
// rounding halves to even.
bool foldCurrency(TPSCompileModel& model, bool markUsed, TIfRVariant& left, const TIfRVariant& right,
                  TPSBinOperatorType op) {
    const uint8_t rk = kindOf(right);
    if (!IsNumericKind(rk)) return mismatch(model);
    bool ok = true;
    // 128 bits hold the product of two 64-bit amounts, so the exact paths cannot overflow on the
    // way and need just the range check at the end.
    const int128 a = left.S64;
    const bool exact = IsIntegerKind(rk) || rk == BaseTypeCurrency;
    // An integer is brought to Currency's scale, so 2 becomes 20000 and can be added to 1.5,
    // stored as 15000. For a real operand this stays 0 and bReal is used instead.
    const int128 bScaled = rk == BaseTypeCurrency ? int128(right.S64)
                           : exact                ? int128(ConstValueAsInt64(right, ok)) * CurrencyScale
                                                  : 0;
    const long double bReal = ConstValueAsExtended(right, ok);
    if (isComparison(op)) {
        // A real is scaled but not rounded for a comparison, so Currency 1 = 1.00001 is False:
        // 10000 is compared with about 10000.1.
        const bool b = exact ? compare(op, a, bScaled) : compare(op, (long double)left.S64, bReal * CurrencyScale);
        SetBooleanResult(model, markUsed, left, b);
        return true;
    }
    int128 r = 0;
    int64_t rounded = 0;
    switch (op) {
    case otAdd:
    case otSub: {
        int128 b = bScaled;
        if (!exact) {
            // A real addend is rounded to four decimals before the sum: 1 + 0.00012 adds 1 to
            // 10000 and gives 1.0001.
            if (!RoundHalfEven(bReal * CurrencyScale, rounded)) return mathError(model, "Currency overflow");
            b = rounded;
        }
        r = op == otAdd ? a + b : a - b;
        break;
    }
    case otMul:
        // An integer factor applies to the stored amount directly: 1.5 * 3 is 15000 * 3 = 45000,
        // or 4.5. A Currency factor brings the scale in twice, so one scale is divided out: 15000
        // * 25000 / 10000 = 37500, or 3.75.
        if (IsIntegerKind(rk)) r = a * int128(ConstValueAsInt64(right, ok));
        else if (rk == BaseTypeCurrency) r = divRoundHalfEven(a * bScaled, CurrencyScale);
        else {
            if (!RoundHalfEven((long double)left.S64 * bReal, rounded)) return mathError(model, "Currency overflow");
            r = rounded;
        }
        break;
    case otDiv:
        if (exact ? bScaled == 0 : bReal == 0) return divByZero(model);
        // Both amounts carry the scale and it would cancel out, so left is scaled once more first.
        // 1 / 3 becomes 100000000 / 30000, rounded to 3333, which is 0.3333.
        if (exact) r = divRoundHalfEven(a * CurrencyScale, bScaled);
        else {
            if (!RoundHalfEven((long double)left.S64 / bReal, rounded)) return mathError(model, "Currency overflow");
            r = rounded;
        }
        break;
    default: return mismatch(model);
    }
    // The range is tested before the cast, so an overflowing amount is reported and left keeps its
    // old one.
    if (!fitsInt64(r)) return mathError(model, "Currency overflow");
    left.S64 = int64_t(r);
    if (markUsed) model.MarkTypeUsed(left.ValueType);
    return true;
}

bool isWideKind(uint8_t k) { return k == BaseTypeWString || k == BaseTypeWChar; }
bool isTextKind(uint8_t k) {
    return k == BaseTypeAString || k == BaseTypeAChar || k == BaseTypeWString || k == BaseTypeWChar;
}

// Strings and characters: concatenation and the six comparisons. Both
// operands must be text: a character plus a number is a type mismatch.
bool foldText(TPSCompileModel& model, bool markUsed, TIfRVariant& left, const TIfRVariant& right,
              TPSBinOperatorType op) {
    const uint8_t lk = kindOf(left), rk = kindOf(right);
    if (!isTextKind(rk)) return mismatch(model);
    bool ok = true;
    if (isComparison(op)) {
        bool b;
        // One wide operand makes the comparison wide. Narrowing instead would turn different codes
        // above 255 into the same '?' and make unequal texts equal. A character takes part as a
        // string of length one.
        if (isWideKind(lk) || isWideKind(rk))
            b = compare(op, ConstValueAsWideString(left, ok), ConstValueAsWideString(right, ok));
        else
            b = compare(op, ConstValueAsString(left, ok), ConstValueAsString(right, ok));  // byte order
        SetBooleanResult(model, markUsed, left, b);
        return true;
    }
    if (op != otAdd) return mismatch(model);
    // Left's width decides the result's: an 8-bit left operand takes a wide right one in its 8-bit
    // form, and a wide left operand widens the right one.
    switch (lk) {
    case BaseTypeAString:
        left.Text = left.Text + HString(ConstValueAsString(right, ok));
        if (markUsed) model.MarkTypeUsed(left.ValueType);
        return true;
    case BaseTypeAChar: {
        // Two characters no longer fit a Char, so the result becomes a string. It is joined in a
        // local first because SetStringResult clears left before it copies the text.
        const std::string text = ConstValueAsString(left, ok) + ConstValueAsString(right, ok);
        SetStringResult(model, markUsed, left, text);
        return true;
    }
    case BaseTypeWString:
        left.WideText += ConstValueAsWideString(right, ok);
        if (markUsed) model.MarkTypeUsed(left.ValueType);
        return true;
    default: {  // wide char
        const std::u16string text = ConstValueAsWideString(left, ok) + ConstValueAsWideString(right, ok);
        SetWideStringResult(model, markUsed, left, text);
        return true;
    }
    }
}

// Sets combine and compare only with the very same set type.
bool foldSet(TPSCompileModel& model, bool markUsed, TIfRVariant& left, const TIfRVariant& right,
             TPSBinOperatorType op) {
    // Type links are resolved on both sides, so two names that lead to one set type match, while
    // two separate set types with the same elements do not.
    if (kindOf(right) != BaseTypeSet || ResolveTypeLink(left.ValueType) != ResolveTypeLink(right.ValueType))
        return mismatch(model);
    const uint32_t n = SetByteSize(left.ValueType);
    // The byte loops below run over n bytes without looking at the buffers' lengths, so a shorter
    // buffer has to stop here.
    if (left.Text.size() < n || right.Text.size() < n) return fail(model, ecInternalError, "set size");
    const auto* b = reinterpret_cast<const uint8_t*>(right.Text.c_str());
    switch (op) {
    case otAdd:
    case otSub:
    case otMul: {
        if (n == 0) return true;
        // Keep the right operand's bytes alive while left becomes unique.
        const HString keep = right.Text;
        // A constant made by DuplicateConstValue shares its Text with the source. The change must
        // go through MutableData, or the source constant would change along with left.
        auto* a = reinterpret_cast<uint8_t*>(left.Text.MutableData());
        const auto* src = reinterpret_cast<const uint8_t*>(keep.c_str());
        if (op == otAdd) ConstSetUnion(a, src, n);
        else if (op == otSub) ConstSetDifference(a, src, n);
        else ConstSetIntersection(a, src, n);
        if (markUsed) model.MarkTypeUsed(left.ValueType);
        return true;
    }
    case otGreaterEqual:
    case otLessEqual:
    case otEqual:
    case otNotEqual: {
        const auto* a = reinterpret_cast<const uint8_t*>(left.Text.c_str());
        bool result;
        // left >= right asks whether right is contained in left, hence the swapped arguments: [1,
        // 3] >= [3] is True. The strict > and < are not defined for sets and end as a mismatch.
        if (op == otGreaterEqual) result = ConstSetIsSubset(b, a, n);
        else if (op == otLessEqual) result = ConstSetIsSubset(a, b, n);
        else result = ConstSetEquals(a, b, n) == (op == otEqual);
        SetBooleanResult(model, markUsed, left, result);
        return true;
    }
    default: return mismatch(model);
    }
}

// Enumerations, Boolean among them: equality, and the bitwise operators on
// the ordinal, both only with the same enumeration type.
bool foldEnum(TPSCompileModel& model, bool markUsed, TIfRVariant& left, const TIfRVariant& right,
              TPSBinOperatorType op) {
    if (kindOf(right) != BaseTypeEnum || ResolveTypeLink(left.ValueType) != ResolveTypeLink(right.ValueType))
        return mismatch(model);
    switch (op) {
    case otEqual:
    // The inner comparison gives equality and the outer one flips it for <>: ordinals 2 and 3 give
    // False, and False == False is True for otNotEqual.
    case otNotEqual: SetBooleanResult(model, markUsed, left, (left.U32 == right.U32) == (op == otEqual)); return true;
    // For Boolean the ordinals are 0 and 1, so these bit operations act as the logical ones: True
    // xor True is 1 xor 1 = 0.
    case otAnd: left.U32 &= right.U32; break;
    case otOr: left.U32 |= right.U32; break;
    case otXor: left.U32 ^= right.U32; break;
    default: return mismatch(model);
    }
    if (markUsed) model.MarkTypeUsed(left.ValueType);
    return true;
}

// Here the operands differ in kind: left is the element and right the set, whose element type must
// be left's own type once links are resolved.
bool foldIn(TPSCompileModel& model, bool markUsed, TIfRVariant& left, const TIfRVariant& right) {
    const auto* setType = TypeAs<TPSSetType>(ResolveTypeLink(right.ValueType));
    if (kindOf(right) != BaseTypeSet || !setType ||
        ResolveTypeLink(setType->ElementType) != ResolveTypeLink(left.ValueType))
        return mismatch(model);
    bool ok = true;
    const uint32_t bit = ConstValueAsUInt32(left, ok);
    if (!ok) return mismatch(model);
    const uint32_t n = SetByteSize(right.ValueType);
    // The range tests must come before the bit is read, since ConstSetBitIsSet does not check its
    // index. Ordinal 9 lies in byte 1, so in a set of one byte the answer is False and not an
    // error.
    const bool isSet = bit / 8 < n && bit / 8 < right.Text.size() &&
                       ConstSetBitIsSet(bit, reinterpret_cast<const uint8_t*>(right.Text.c_str()));
    SetBooleanResult(model, markUsed, left, isSet);
    return true;
}

}  // namespace

void SetBooleanResult(TPSCompileModel& model, bool markUsed, TIfRVariant& value, bool b) {
    TPSType* type = model.BooleanType;
    if (markUsed) type = model.MarkTypeUsed(type);
    InitConstValue(value, type);
    // An enumeration's ordinal is read from U32, so a Boolean is written there as exactly 0 or 1.
    // The equality and bitwise folds rely on that.
    value.U32 = b ? 1 : 0;
}

// The view must not point into value's own Text, which is cleared before the characters are
// copied.
void SetStringResult(TPSCompileModel& model, bool markUsed, TIfRVariant& value, std::string_view s) {
    InitConstValue(value, model.FindBaseType(BaseTypeAString, markUsed));
    value.Text = HString(s);
}

void SetWideStringResult(TPSCompileModel& model, bool markUsed, TIfRVariant& value, std::u16string_view w) {
    InitConstValue(value, model.FindBaseType(BaseTypeWString, markUsed));
    value.WideText = std::u16string(w);
}

bool ConvertToRealType(TPSCompileModel& model, bool markUsed, TIfRVariant& value, TPSType* realType) {
    bool ok = true;
    // Every integer kind is read at its full width: an Int64 keeps all its
    // bits (reading only the low 32 would change the value).
    const int64_t n = ConstValueAsInt64(value, ok);
    if (markUsed) realType = model.MarkTypeUsed(realType);
    InitConstValue(value, realType);
    // The value has already been retyped and zeroed here, so after a false result its former
    // integer is gone.
    if (!ok || !realType) return false;
    switch (realType->BaseKind) {
    case BaseTypeSingle: value.Single = float(n); return true;
    case BaseTypeDouble: value.Double = double(n); return true;
    case BaseTypeExtended: value.Extended = (long double)n; return true;
    // The largest integer that fits is 922337203685477; one more, times 10000, passes the Int64
    // range and gives false.
    case BaseTypeCurrency: return !__builtin_mul_overflow(n, CurrencyScale, &value.S64);
    default: return false;
    }
}

bool FoldBinaryOperation(TPSCompileModel& model, bool markUsed, TIfRVariant& left, const TIfRVariant& right,
                         TPSBinOperatorType op) {
    if (!left.ValueType || !right.ValueType) return mismatch(model);
    if (op == otAs || op == otIs) return mismatch(model);
    // This has to come before the choice by left's kind, because the left operand of in is an
    // element and would otherwise reach the integer or enumeration helper.
    if (op == otIn) return foldIn(model, markUsed, left, right);
    uint8_t lk = kindOf(left);
    const uint8_t rk = kindOf(right);
    // Just an integer on the left needs this step, as the real helpers read an integer on the
    // right themselves. 1 + 2.5 turns left into an Extended 1 and gives 3.5, while 7 / 2 has no
    // real operand and stays an integer division giving 3.
    if (IsIntegerKind(lk) && IsRealKind(rk)) {
        if (!ConvertToRealType(model, markUsed, left, right.ValueType)) return mathError(model, "Currency overflow");
        lk = rk;
    }
    if (IsIntegerKind(lk)) return foldInteger(model, markUsed, left, right, op);
    // Currency must be picked out before the general real test, because foldReal has no case for
    // it and would store its result as an Extended.
    if (lk == BaseTypeCurrency) return foldCurrency(model, markUsed, left, right, op);
    if (IsRealKind(lk)) return foldReal(model, markUsed, left, right, op);
    if (isTextKind(lk)) return foldText(model, markUsed, left, right, op);
    if (lk == BaseTypeSet) return foldSet(model, markUsed, left, right, op);
    if (lk == BaseTypeEnum) return foldEnum(model, markUsed, left, right, op);
    return mismatch(model);
}

bool FoldUnaryOperation(TPSCompileModel& model, bool markUsed, TIfRVariant& value, TPSUnOperatorType op) {
    const uint8_t k = kindOf(value);
    bool ok = true;
    if (op == otNot) {
        if (IsIntegerKind(k)) {
            // The complement keeps the operand's own width and type, without promotion: not 5 is
            // 250 for a Byte and -6 for a LongInt.
            storeInteger(value, value.ValueType, ~uint64_t(ConstValueAsInt64(value, ok)));
            if (markUsed) model.MarkTypeUsed(value.ValueType);
            return true;
        }
        if (k == BaseTypeEnum && value.ValueType == model.BooleanType) {
            // The mask keeps a Boolean at 0 or 1; the plain complement of 1 would be $FFFFFFFE.
            value.U32 = (~value.U32) & 1;
            return true;
        }
        return mismatch(model);
    }
    if (op != otMinus) return mismatch(model);
    if (IsIntegerKind(k)) {
        // Negation promotes like the binary operators: narrow kinds become
        // LongInt and a Cardinal becomes Int64, so no value is lost.
        const BaseTypeCode kind = k == BaseTypeU32 ? BaseTypeS64 : PromotedIntegerKind(k);
        const uint64_t r = 0 - uint64_t(ConstValueAsInt64(value, ok));
        storeInteger(value, resultType(model, markUsed, value, kind), r);
        return true;
    }
    switch (k) {
    case BaseTypeSingle: value.Single = -value.Single; break;
    case BaseTypeDouble: value.Double = -value.Double; break;
    case BaseTypeExtended: value.Extended = -value.Extended; break;
    case BaseTypeCurrency:
        // The lowest amount has no positive counterpart in 64 bits, and negating it would be
        // undefined in C++.
        if (value.S64 == INT64_MIN) return mathError(model, "Currency overflow");
        value.S64 = -value.S64;
        break;
    default: return mismatch(model);
    }
    if (markUsed) model.MarkTypeUsed(value.ValueType);
    return true;
}

TIfRVariantPtr ReadIntegerLiteral(TPSCompileModel& model, std::string_view text) {
    uint64_t v = 0;
    bool good = !text.empty();
    if (good && text[0] == '$') {
        // Hexadecimal: up to 16 digits, the 64-bit pattern.
        good = text.size() > 1 && text.size() <= 17;
        // The length limit of 17 counts the "$" and leaves 16 digits of 4 bits, so the shift
        // cannot push out a digit already read.
        for (size_t i = 1; good && i < text.size(); ++i) {
            const char c = text[i];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) good = false;
            else v = (v << 4) | uint64_t(d);
        }
    } else {
        for (size_t i = 0; good && i < text.size(); ++i) {
            const char c = text[i];
            // The test comes before the multiplication so that v cannot wrap. With v =
            // 922337203685477580 a final digit 7 passes and gives 9223372036854775807, while an 8
            // is refused.
            if (c < '0' || c > '9' || v > (uint64_t(INT64_MAX) - uint64_t(c - '0')) / 10) good = false;
            else v = v * 10 + uint64_t(c - '0');
        }
    }
    if (!good) {
        model.AddErrorMessage(ecSyntaxError, "");
        return nullptr;
    }
    // The kind is chosen from the signed value, so the hexadecimal pattern of 64 one bits is -1
    // and becomes a LongInt, while $FFFFFFFF is 4294967295 and becomes a Cardinal.
    const int64_t s = int64_t(v);
    BaseTypeCode kind = BaseTypeS64;
    if (s >= INT32_MIN && s <= INT32_MAX) kind = BaseTypeS32;
    else if (s >= 0 && s <= int64_t(UINT32_MAX)) kind = BaseTypeU32;
    auto value = NewConstValue(model.FindBaseType(kind));
    if (kind == BaseTypeS64) value->S64 = s;
    else value->U32 = uint32_t(v);
    return value;
}

TIfRVariantPtr ReadRealLiteral(TPSCompileModel& model, std::string_view text) {
    long double x = 0;
    if (!TryTextToFloat(text, x) || !std::isfinite(x)) {
        model.AddErrorMessage(ecSyntaxError, "");
        return nullptr;
    }
    // A real literal is an Extended, and reals keep left's precision: 0.5 plus a Single gives an
    // Extended, but the Single plus 0.5 gives a Single.
    auto value = NewConstValue(model.FindBaseType(BaseTypeExtended));
    value->Extended = x;
    return value;
}

bool CharCodeOf(std::string_view text, uint32_t& code) {
    if (text.empty() || text[0] != '#') return false;
    text.remove_prefix(1);
    const bool hex = !text.empty() && text[0] == '$';
    if (hex) text.remove_prefix(1);
    if (text.empty()) return false;
    uint32_t v = 0;
    for (char c : text) {
        int d = c >= '0' && c <= '9' ? c - '0' : -1;
        // Letters count as digits only after "$"; in a decimal code d stays -1 and the token is
        // refused.
        if (hex && d < 0) d = c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * (hex ? 16 : 10) + uint32_t(d);
        // Testing after each digit also keeps v from wrapping, however long the token is, since v
        // is at most 65535 before the next step. The caller's code is written only on success.
        if (v > 0xFFFF) return false;  // character codes are 16-bit
    }
    code = v;
    return true;
}
