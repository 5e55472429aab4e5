// Variant arithmetic and comparison; the rules are written down in
// variant.h.
#include "script/vm/variant_detail.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <compare>

using namespace variant_detail;

namespace {

bool isString(uint16_t t) { return t == varString || t == varOleStr; }
// Lets Empty pass as a text beside a string. Two Empties pass as well, so callers that need a real
// string among the operands test for that separately.
bool stringOrEmpty(uint16_t t) { return isString(t) || t == varEmpty; }

// Rank of the integer kinds: the result of an integer operation has the
// higher rank of its operands, at least varInteger.
int integerRank(uint16_t t) {
    // The numbers returned here index the kinds table in integerResultKind, so a change of order
    // must be made in both places.
    switch (t) {
        case varShortInt: return 0;
        case varByte: return 1;
        case varSmallInt: return 2;
        case varWord: return 3;
        case varInteger: return 4;
        case varLongWord: return 5;
        default: return 6;  // varInt64
    }
}

// Takes 128 bits so that a result beyond the 64-bit range can still be tested. integerResultKind
// gives no kind below varInteger, so the narrower kinds need no case here.
bool fitsKind(__int128 v, uint16_t kind) {
    switch (kind) {
        case varInteger: return v >= INT32_MIN && v <= INT32_MAX;
        case varLongWord: return v >= 0 && v <= UINT32_MAX;
        default: return v >= INT64_MIN && v <= INT64_MAX;
    }
}

// Keeps the low bits of v that the kind has room for and checks no range. exactInteger tests the
// range first; VariantNot relies on the cut, as in Byte 5, whose complement keeps only its low 8
// bits and gives 250.
Variant integerVariant(int64_t v, uint16_t kind) {
    switch (kind) {
        case varShortInt: return Variant::FromShortInt(static_cast<int8_t>(v));
        case varByte: return Variant::FromByte(static_cast<uint8_t>(v));
        case varSmallInt: return Variant::FromSmallInt(static_cast<int16_t>(v));
        case varWord: return Variant::FromWord(static_cast<uint16_t>(v));
        case varInteger: return Variant::FromInteger(static_cast<int32_t>(v));
        case varLongWord: return Variant::FromLongWord(static_cast<uint32_t>(v));
        default: return Variant::FromInt64(v);
    }
}

// An exact result in the kind wanted, widened to Int64 when it needs more.
Variant exactInteger(__int128 v, uint16_t kind) {
    // Integer 2147483647 + 1 leaves the 32-bit range and comes back as Int64 2147483648; LongWord
    // 3 - 5 gives Int64 -2. Only a value beyond Int64 raises.
    if (!fitsKind(v, kind)) {
        if (!fitsKind(v, varInt64)) throw EVariantOverflowError("Integer overflow");
        kind = varInt64;
    }
    return integerVariant(static_cast<int64_t>(v), kind);
}

uint16_t integerResultKind(uint16_t a, uint16_t b) {
    // With varInteger in the maximum, Byte and SmallInt (ranks 1 and 2) give varInteger, while
    // Integer and LongWord (4 and 5) give varLongWord.
    int rank = std::max({integerRank(a), integerRank(b), integerRank(varInteger)});
    static const uint16_t kinds[] = {varShortInt, varByte, varSmallInt, varWord, varInteger, varLongWord, varInt64};
    return kinds[rank];
}

// A float or Currency operand of an integer-only operator, as an integer.
Num asInteger(const Num& n) {
    if (n.kind == NumKind::Int) return n;
    // Rounding is half to even, so 2.5 becomes 2 and 3.5 becomes 4. The result is ranked as
    // Integer when it fits 32 bits, which also sets the width of a later shift or bit operation.
    int64_t i = NumToInt64(n, varInt64);
    bool fits32 = i >= INT32_MIN && i <= INT32_MAX;
    return {NumKind::Int, uint16_t(fits32 ? varInteger : varInt64), i, 0};
}

Variant integerOp(const Num& a, VarOp op, const Num& b) {
    uint16_t kind = integerResultKind(a.type, b.type);
    // In 128 bits no sum or product of two 64-bit values can overflow, and the lowest Int64
    // divided by -1 gives a proper value that exactInteger then refuses.
    __int128 x = a.i, y = b.i;
    switch (op) {
        case VarOp::Add: return exactInteger(x + y, kind);
        case VarOp::Sub: return exactInteger(x - y, kind);
        case VarOp::Mul: return exactInteger(x * y, kind);
        case VarOp::IntDiv:
            if (y == 0) throw EDivByZero("Division by zero");
            // The quotient is cut toward zero and the remainder takes the sign of the dividend: -7
            // div 2 is -3 and -7 mod 3 is -1.
            return exactInteger(x / y, kind);
        case VarOp::Mod:
            if (y == 0) throw EDivByZero("Division by zero");
            return exactInteger(x % y, kind);
        default: break;
    }
    // Bit operations on the patterns in the kind's width.
    const unsigned width = kind == varInt64 ? 64 : 32;
    const uint64_t mask = width == 64 ? ~uint64_t(0) : 0xFFFFFFFFull;
    // A negative operand keeps its two's complement pattern in the chosen width: -1 is 0xFFFFFFFF
    // at 32 bits and all ones at 64.
    uint64_t p = uint64_t(a.i) & mask, q = uint64_t(b.i) & mask, r = 0;
    // The count wraps at the width, so a 32-bit shift by 33 shifts by 1. This also keeps the C++
    // shift below the operand's width, where it is defined.
    unsigned count = unsigned(uint64_t(b.i) & (width - 1));
    switch (op) {
        case VarOp::Shl: r = (p << count) & mask; break;
        // Zeros come in from the left even for negative values: Integer -8 shr 1 is 0xFFFFFFF8
        // shifted to 0x7FFFFFFC, or 2147483644.
        case VarOp::Shr: r = p >> count; break;
        case VarOp::And: r = p & q; break;
        case VarOp::Or: r = p | q; break;
        case VarOp::Xor: r = p ^ q; break;
        default: ThrowInvalidOp();
    }
    // Going through uint32_t reads bit 31 as the sign again. Bit results are not range checked or
    // widened, unlike those of exactInteger.
    if (kind == varInteger) return Variant::FromInteger(static_cast<int32_t>(static_cast<uint32_t>(r)));
    if (kind == varLongWord) return Variant::FromLongWord(static_cast<uint32_t>(r));
    return Variant::FromInt64(static_cast<int64_t>(r));
}

// A float result checked and stored in its kind.
Variant floatResult(long double r, long double x, long double y, uint16_t kind) {
    // A NaN or infinity that came in with an operand passes through; one that the operation itself
    // produced raises. Infinity minus infinity is therefore an invalid operation, but NaN + 1 is
    // NaN.
    if (std::isnan(r) && !std::isnan(x) && !std::isnan(y)) ThrowFloatInvalid();
    if (std::isinf(r) && std::isfinite(x) && std::isfinite(y)) throw EVariantOverflowError("Floating point overflow");
    // The limit is tested before narrowing, since a long double can hold finite values that a
    // Single or Double can't. Two Singles of 3e38 add up to 6e38 and raise here instead of being
    // stored.
    long double max = kind == varSingle ? FLT_MAX : DBL_MAX;
    if (std::isfinite(r) && std::fabs(r) > max) throw EVariantOverflowError("Floating point overflow");
    if (kind == varSingle) return Variant::FromSingle(static_cast<float>(r));
    if (kind == varDate) return Variant::FromDate(static_cast<double>(r));
    return Variant::FromDouble(static_cast<double>(r));
}

long double divide(long double x, long double y) {
    // 0 / 0 is an invalid operation and any other number over 0 a division by zero. A NaN dividend
    // skips both tests and yields NaN.
    if (y == 0 && !std::isnan(x)) {
        if (x == 0) ThrowFloatInvalid();
        throw EZeroDivide("Floating point division by zero");
    }
    return x / y;
}

Variant floatOp(const Num& a, VarOp op, const Num& b) {
    long double x = NumToFloat(a), y = NumToFloat(b);
    bool aDate = a.kind == NumKind::Float && a.type == varDate;
    bool bDate = b.kind == NumKind::Float && b.type == varDate;
    // Double is the default; Single survives only when both operands are Single. A Date plus a
    // number, or minus a number, stays a Date, while Date - Date is a count of days and so a
    // Double.
    uint16_t kind = varDouble;
    if (a.type == varSingle && b.type == varSingle) kind = varSingle;
    if (op == VarOp::Add && (aDate || bDate)) kind = varDate;
    if (op == VarOp::Sub && aDate && !bDate) kind = varDate;
    if ((aDate || bDate) && op != VarOp::Add && op != VarOp::Sub) kind = varDouble;
    long double r = 0;
    switch (op) {
        case VarOp::Add: r = x + y; break;
        case VarOp::Sub: r = x - y; break;
        case VarOp::Mul: r = x * y; break;
        case VarOp::Divide: r = divide(x, y); break;
        default: ThrowInvalidOp();
    }
    return floatResult(r, x, y, kind);
}

// Currency with integer or Currency operands, exact in scaled integers.
Variant currencyOp(const Num& a, VarOp op, const Num& b) {
    // VariantBinaryOp comes here only when at least one side is Currency and neither is a float. A
    // plain integer is scaled by 10000 to match: Currency 1.5 + 2 is 15000 + 20000 = 35000, or
    // 3.5.
    const bool aCur = a.kind == NumKind::Currency, bCur = b.kind == NumKind::Currency;
    const __int128 A = aCur ? __int128(a.i) : __int128(a.i) * 10000;
    const __int128 B = bCur ? __int128(b.i) : __int128(b.i) * 10000;
    __int128 r = 0;
    switch (op) {
        case VarOp::Add: r = A + B; break;
        case VarOp::Sub: r = A - B; break;
        case VarOp::Mul:
            // The product of two scaled counts carries the scale twice, so one is divided out: 1.5
            // * 2.5 is 15000 * 25000 / 10000 = 37500, or 3.75. With a plain integer the unscaled
            // values multiply directly and the scale is already right.
            if (aCur && bCur) r = RoundDiv(A * B, 10000);
            else r = __int128(a.i) * b.i;  // one side is a plain integer
            break;
        case VarOp::Divide:
            if (B == 0) {
                if (A == 0) ThrowFloatInvalid();
                throw EZeroDivide("Floating point division by zero");
            }
            // The two scales cancel in the quotient, so the dividend is scaled once more first:
            // 1.5 / 2 is 15000 * 10000 / 20000 = 7500, or 0.75.
            r = RoundDiv(A * 10000, B);
            break;
        default: ThrowInvalidOp();
    }
    if (r < INT64_MIN || r > INT64_MAX) throw EVariantOverflowError("Currency overflow");
    return Variant::FromCurrency(static_cast<int64_t>(r));
}

Variant concatenate(const Variant& l, const Variant& r) {
    // One wide operand makes the result wide, so no character of the wide side has to be narrowed.
    if (l.VarType() == varOleStr || r.VarType() == varOleStr) {
        HWideString a = l.ToWideString(), b = r.ToWideString();
        return Variant::AdoptWideString(WStrConcat(a.handle(), b.handle()));
    }
    return Variant::AdoptString(StrConcat(l.StringHandle(), r.StringHandle()));
}

void checkOperand(const Variant& v) {
    // Callers run this before their Null test, so an array beside a Null raises instead of giving
    // a Null result.
    if (v.IsArray()) ThrowInvalidOp();
}

// Ordering of two non-Null variants (unordered when a NaN takes part).
std::partial_ordering order(const Variant& l, const Variant& r) {
    uint16_t lt = l.VarType(), rt = r.VarType();
    // Integers and Doubles, the kinds most compared, by their values as
    // below (a Double holds every Integer exactly).
    if (lt == varInteger && rt == varInteger)
        return VariantAccess::Payload<int32_t>(l) <=> VariantAccess::Payload<int32_t>(r);
    if ((lt == varInteger || lt == varDouble) && (rt == varInteger || rt == varDouble)) {
        const double a = lt == varInteger ? VariantAccess::Payload<int32_t>(l) : VariantAccess::Payload<double>(l);
        const double b = rt == varInteger ? VariantAccess::Payload<int32_t>(r) : VariantAccess::Payload<double>(r);
        return a <=> b;
    }
    // Must come before the text comparison, whose condition two Empties also meet.
    if (lt == varEmpty && rt == varEmpty) return std::partial_ordering::equivalent;
    // Two texts are compared as texts even when both read as numbers, so '10' comes before '9'. A
    // text beside a number goes on to ToNum below and is compared by value.
    if (stringOrEmpty(lt) && stringOrEmpty(rt)) {
        if (lt == varOleStr || rt == varOleStr) {
            HWideString a = l.ToWideString(), b = r.ToWideString();
            return a.view().compare(b.view()) <=> 0;
        }
        return StrView(l.StringHandle()).compare(StrView(r.StringHandle())) <=> 0;
    }
    // Here False is 0 and True is 1, so False comes first. A Boolean beside a number misses this
    // branch and goes through ToNum, where True is -1.
    if ((lt == varBoolean && (rt == varBoolean || stringOrEmpty(rt))) ||
        (rt == varBoolean && stringOrEmpty(lt))) {
        return int(l.ToBoolean()) <=> int(r.ToBoolean());
    }
    Num a = ToNum(l, varDouble), b = ToNum(r, varDouble);
    if (a.kind == NumKind::Float || b.kind == NumKind::Float) return NumToFloat(a) <=> NumToFloat(b);
    if (a.kind == NumKind::Int && b.kind == NumKind::Int) return a.i <=> b.i;
    // The integer side is scaled to the Currency count, so 2 against 1.99 compares 20000 with
    // 19900 exactly. 128 bits keep a large Int64 from overflowing when scaled.
    __int128 A = a.kind == NumKind::Currency ? __int128(a.i) : __int128(a.i) * 10000;
    __int128 B = b.kind == NumKind::Currency ? __int128(b.i) : __int128(b.i) * 10000;
    return A <=> B;
}

}  // namespace

Variant VariantBinaryOp(const Variant& l, VarOp op, const Variant& r) {
    checkOperand(l);
    checkOperand(r);
    if (l.IsNull() || r.IsNull()) return Variant::Null();
    const uint16_t lt = l.VarType(), rt = r.VarType();
    // '2' + '3' joins to '23', but '2' + 3 is a numeric sum. Empty + Empty is left to the numeric
    // path, where each counts as 0.
    if (op == VarOp::Add && stringOrEmpty(lt) && stringOrEmpty(rt) && (isString(lt) || isString(rt)))
        return concatenate(l, r);
    const bool logical = op == VarOp::And || op == VarOp::Or || op == VarOp::Xor;
    // Only two Booleans give a Boolean. A Boolean beside a number works on bits, with True as -1:
    // True and 6 is 6.
    if (logical && lt == varBoolean && rt == varBoolean) {
        bool a = l.ToBoolean(), b = r.ToBoolean();
        return Variant::FromBoolean(op == VarOp::And ? (a && b) : op == VarOp::Or ? (a || b) : (a != b));
    }
    Num a = ToNum(l, varDouble), b = ToNum(r, varDouble);
    switch (op) {
        case VarOp::Add:
        case VarOp::Sub:
        case VarOp::Mul:
            // A float on either side outranks Currency, so currencyOp, which has no case for
            // floats, never receives one.
            if (a.kind == NumKind::Int && b.kind == NumKind::Int) return integerOp(a, op, b);
            if (a.kind == NumKind::Float || b.kind == NumKind::Float) return floatOp(a, op, b);
            return currencyOp(a, op, b);
        case VarOp::Divide:
            // Two integers divide as floats, so 7 / 2 is 3.5; IntDiv is the operator with an
            // integer quotient.
            if (a.kind == NumKind::Float || b.kind == NumKind::Float ||
                (a.kind == NumKind::Int && b.kind == NumKind::Int))
                return floatOp(a, op, b);
            return currencyOp(a, op, b);
        // IntDiv, Mod, the shifts and the bit operations round their operands before they work:
        // 7.5 div 2 becomes 8 div 2 = 4.
        default: return integerOp(asInteger(a), op, asInteger(b));
    }
}

Variant VariantNegate(const Variant& v) {
    checkOperand(v);
    if (v.IsNull()) return Variant::Null();
    Num n = ToNum(v, varDouble);
    switch (n.kind) {
        // Negating in 128 bits is defined even for the lowest Int64, which then raises as an
        // overflow. Byte 5 gives Integer -5, and LongWord 3 gives Int64 -3 because -3 doesn't fit
        // a LongWord.
        case NumKind::Int: return exactInteger(-__int128(n.i), integerResultKind(n.type, varInteger));
        // Passing n.f as an operand lets floatResult tell an incoming NaN or infinity from a new
        // one, and n.type keeps Single and Date as they are.
        case NumKind::Float: return floatResult(-n.f, n.f, 0, n.type);
        case NumKind::Currency:
            // The lowest count has no positive counterpart in 64 bits, and negating it would be
            // undefined.
            if (n.i == INT64_MIN) throw EVariantOverflowError("Currency overflow");
            return Variant::FromCurrency(-n.i);
    }
    return Variant();
}

Variant VariantNot(const Variant& v) {
    checkOperand(v);
    switch (v.VarType()) {
        case varNull: return Variant::Null();
        case varBoolean: return Variant::FromBoolean(!v.ToBoolean());
        case varShortInt:
        case varByte:
        case varSmallInt:
        case varWord:
        case varInteger:
        case varLongWord:
        case varInt64: {
            // The complement in the value's own width and kind.
            Num n = ToNum(v, v.VarType());
            return integerVariant(static_cast<int64_t>(~uint64_t(n.i)), n.type);
        }
        default: {
            // Other values are rounded to an Integer or Int64 first: Double 2.5 becomes 2, whose
            // complement is -3.
            Num n = asInteger(ToNum(v, varInteger));
            return integerVariant(static_cast<int64_t>(~uint64_t(n.i)), n.type);
        }
    }
}

bool VariantCompare(const Variant& l, VarCmp cmp, const Variant& r) {
    checkOperand(l);
    checkOperand(r);
    // Two Nulls are equal to each other and Null differs from everything else. The four ordering
    // tests are false whenever a Null takes part, even GreaterEqual on two Nulls.
    if (l.IsNull() || r.IsNull()) {
        bool bothNull = l.IsNull() && r.IsNull();
        if (cmp == VarCmp::Equal) return bothNull;
        if (cmp == VarCmp::NotEqual) return !bothNull;
        return false;
    }
    std::partial_ordering o = order(l, r);
    // With a NaN the order is unordered: NotEqual is then true and the five other tests are false.
    switch (cmp) {
        case VarCmp::GreaterEqual: return o >= 0;
        case VarCmp::LessEqual: return o <= 0;
        case VarCmp::Greater: return o > 0;
        case VarCmp::Less: return o < 0;
        case VarCmp::NotEqual: return o != 0;
        case VarCmp::Equal: return o == 0;
    }
    return false;
}
