// The arithmetic and comparison kernels that both tiers share: integer
// operations in a fixed width, float operations in extended precision,
// the range check of a float store and the relations of a comparison.
//
// A kernel never throws. It returns a status; the byte interpreter turns a
// failure into the engine error of its kind (operators.cpp), the fast tier
// gives the instruction back to the byte interpreter, which then reports
// it. Whatever a kernel computes on success is the one result both tiers
// store, so they cannot drift apart.
#pragma once

#include "script/vm/instruction_set.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

enum class ArithStatus : uint8_t {
    Ok,
    DivByZero,       // integer division or modulo by zero
    IntOverflow,     // the most negative value divided by -1
    FloatDivByZero,  // a finite non-zero float divided by zero
    InvalidFloat,    // 0/0, or a NaN from operands that were not NaN
    FloatOverflow,   // an infinity from finite operands, or a store beyond the destination's range
    BadOperator,     // an operator the kind does not have
};

// ---- integers -------------------------------------------------------------------------

// Unsigned 32-bit arithmetic, wrapping; shift counts taken modulo 32.
constexpr ArithStatus CalcU32(uint8_t op, uint32_t d, uint32_t s, uint32_t& r) {
    switch (op) {
        case CalcAdd: r = d + s; return ArithStatus::Ok;
        case CalcSub: r = d - s; return ArithStatus::Ok;
        case CalcMul: r = d * s; return ArithStatus::Ok;
        case CalcDiv:
            if (s == 0) return ArithStatus::DivByZero;
            r = d / s;
            return ArithStatus::Ok;
        case CalcMod:
            if (s == 0) return ArithStatus::DivByZero;
            r = d % s;
            return ArithStatus::Ok;
        case CalcShl: r = d << (s & 31); return ArithStatus::Ok;
        case CalcShr: r = d >> (s & 31); return ArithStatus::Ok;
        case CalcAnd: r = d & s; return ArithStatus::Ok;
        case CalcOr: r = d | s; return ArithStatus::Ok;
        case CalcXor: r = d ^ s; return ArithStatus::Ok;
        default: return ArithStatus::BadOperator;
    }
}

// Signed 32-bit arithmetic, wrapping; shifts on the 32-bit pattern (shr
// logical), the count taken modulo 32. x mod -1 is 0.
constexpr ArithStatus CalcS32(uint8_t op, int32_t d, int32_t s, uint32_t& r) {
    switch (op) {
        case CalcDiv:
            if (s == 0) return ArithStatus::DivByZero;
            if (d == std::numeric_limits<int32_t>::min() && s == -1) return ArithStatus::IntOverflow;
            r = uint32_t(d / s);
            return ArithStatus::Ok;
        case CalcMod:
            if (s == 0) return ArithStatus::DivByZero;
            r = s == -1 ? 0 : uint32_t(d % s);
            return ArithStatus::Ok;
        default: return CalcU32(op, uint32_t(d), uint32_t(s), r);
    }
}

// Signed 32-bit division and modulo by a constant of at least 2 in
// magnitude, as CalcS32 computes them, without a divide: the dividend's
// magnitude times the divisor's reciprocal in 64 bits, m = 2^64 / |d| + 1
// (ReciprocalOf), which is exact for every 32-bit dividend and divisor
// (the quotient is the high half of the product; the remainder the high
// half of the product's low half times |d|). Truncating division: the
// quotient's sign is the operands' signs combined, the remainder's the
// dividend's.
constexpr uint64_t ReciprocalOf(uint32_t magnitude) { return ~uint64_t(0) / magnitude + 1; }

constexpr uint32_t DivS32ByConstant(int32_t n, int32_t d, uint64_t m) {
    const uint32_t sn = uint32_t(n >> 31);
    const uint32_t un = (uint32_t(n) ^ sn) - sn;
    const uint32_t q = uint32_t((static_cast<unsigned __int128>(m) * un) >> 64);
    const uint32_t sq = sn ^ uint32_t(d >> 31);
    return (q ^ sq) - sq;
}

constexpr uint32_t ModS32ByConstant(int32_t n, uint32_t magnitude, uint64_t m) {
    const uint32_t sn = uint32_t(n >> 31);
    const uint32_t un = (uint32_t(n) ^ sn) - sn;
    const uint64_t fraction = m * un;
    const uint32_t r = uint32_t((static_cast<unsigned __int128>(fraction) * magnitude) >> 64);
    return (r ^ sn) - sn;
}

// Signed 64-bit division and modulo by a constant d of at least 2 in
// magnitude, as CalcS64 computes them, without a divide: the high half of
// the dividend times a magic number M, corrected by the dividend where M's
// sign is not d's, shifted right by Shift and rounded towards zero (the
// method of Granlund and Montgomery, with the magic number chosen as
// Warren's "Hacker's Delight" chooses it); exact for every 64-bit dividend.
struct SignedMagic64 {
    int64_t M;
    uint32_t Shift;
};

constexpr SignedMagic64 SignedMagicOf(int64_t d) {
    constexpr uint64_t two63 = uint64_t(1) << 63;
    const uint64_t ad = d < 0 ? 0 - uint64_t(d) : uint64_t(d);
    const uint64_t t = two63 + (uint64_t(d) >> 63);
    const uint64_t anc = t - 1 - t % ad;  // |d|'s largest multiple below 2^63, less one
    uint32_t p = 63;
    uint64_t q1 = two63 / anc, r1 = two63 - q1 * anc;
    uint64_t q2 = two63 / ad, r2 = two63 - q2 * ad;
    uint64_t delta = 0;
    do {
        ++p;
        q1 *= 2;
        r1 *= 2;
        if (r1 >= anc) {
            ++q1;
            r1 -= anc;
        }
        q2 *= 2;
        r2 *= 2;
        if (r2 >= ad) {
            ++q2;
            r2 -= ad;
        }
        delta = ad - r2;
    } while (q1 < delta || (q1 == delta && r1 == 0));
    const uint64_t m = q2 + 1;
    return {int64_t(d < 0 ? 0 - m : m), p - 64};
}

constexpr int64_t DivS64ByConstant(int64_t n, int64_t d, SignedMagic64 magic) {
    uint64_t q = uint64_t(int64_t((static_cast<__int128>(magic.M) * n) >> 64));
    if (d > 0 && magic.M < 0) q += uint64_t(n);
    if (d < 0 && magic.M > 0) q -= uint64_t(n);
    const int64_t shifted = int64_t(q) >> magic.Shift;
    return int64_t(uint64_t(shifted) + (uint64_t(shifted) >> 63));
}

constexpr int64_t ModS64ByConstant(int64_t n, int64_t d, SignedMagic64 magic) {
    return int64_t(uint64_t(n) - uint64_t(DivS64ByConstant(n, d, magic)) * uint64_t(d));
}

// Signed 64-bit arithmetic, wrapping. Shifts: the count is the low 32 bits
// of s as a signed number; counts outside 0..63 give 0; shr is logical.
constexpr ArithStatus CalcS64(uint8_t op, int64_t d, int64_t s, int64_t& r) {
    const uint64_t ud = uint64_t(d), us = uint64_t(s);
    switch (op) {
        case CalcAdd: r = int64_t(ud + us); return ArithStatus::Ok;
        case CalcSub: r = int64_t(ud - us); return ArithStatus::Ok;
        case CalcMul: r = int64_t(ud * us); return ArithStatus::Ok;
        case CalcDiv:
            if (s == 0) return ArithStatus::DivByZero;
            if (d == std::numeric_limits<int64_t>::min() && s == -1) return ArithStatus::IntOverflow;
            r = d / s;
            return ArithStatus::Ok;
        case CalcMod:
            if (s == 0) return ArithStatus::DivByZero;
            r = s == -1 ? 0 : d % s;
            return ArithStatus::Ok;
        case CalcShl:
        case CalcShr: {
            const int32_t count = int32_t(uint32_t(us));
            r = count < 0 || count >= 64 ? 0 : int64_t(op == CalcShl ? ud << count : ud >> count);
            return ArithStatus::Ok;
        }
        case CalcAnd: r = int64_t(ud & us); return ArithStatus::Ok;
        case CalcOr: r = int64_t(ud | us); return ArithStatus::Ok;
        case CalcXor: r = int64_t(ud ^ us); return ArithStatus::Ok;
        default: return ArithStatus::BadOperator;
    }
}

// An integral extended value within the range of 64 bits as that integer
// (exact): on x86 one store of the floating-point unit, which rounds as it
// is set to (to nearest), instead of a call of the library's rounding.
inline int64_t IntegralToInt64(long double integral) {
#if defined(__x86_64__) || defined(__i386__)
    int64_t r;
    asm("fistpll %0" : "=m"(r) : "t"(integral) : "st");
    return r;
#else
    return static_cast<int64_t>(integral);
#endif
}

// x (op) y for +, -, *, div or / and, of integers, mod: false for a
// division by zero and any other operator.
template <class T>
inline bool VariantOperation(T x, T y, uint8_t op, T& v) {
    switch (op) {
        case CalcAdd: v = x + y; return true;
        case CalcSub: v = x - y; return true;
        case CalcMul: v = x * y; return true;
        case CalcDiv:
            if (y == 0) return false;
            v = x / y;
            return true;
        case CalcMod:
            if constexpr (std::numeric_limits<T>::is_integer) {
                if (y == 0) return false;
                v = x % y;
                return true;
            }
            return false;
        default: return false;
    }
}

// An Integer a Variant holds (x) by an integer (y) with +, -, *, div or
// mod, as the rules for Variants compute it: an Integer when the exact
// result fits one (into r); false for the general way (which may fail).
inline bool IntegerVariantResult(int64_t x, int64_t y, uint8_t op, int32_t& r) {
    int64_t v;
    if (!VariantOperation(x, y, op, v)) return false;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    r = int32_t(v);
    return true;
}

// A Double a Variant holds (x) by a number (y) with +, -, * or /, as the
// rules for Variants compute it: in extended precision, a Double when the
// result is a finite one (into r); false for the general way.
inline bool DoubleVariantResult(long double x, long double y, uint8_t op, double& r) {
    long double v;
    if (!VariantOperation(x, y, op, v) || !(std::fabs(v) <= DBL_MAX)) return false;
    r = static_cast<double>(v);
    return true;
}

// ---- floats ---------------------------------------------------------------------------

// d (op) s for add, sub, mul and real division in extended precision, with
// the faults an FPU would signal found first.
inline ArithStatus CalcFloat(uint8_t op, long double d, long double s, long double& r) {
    switch (op) {
        case CalcAdd: r = d + s; break;
        case CalcSub: r = d - s; break;
        case CalcMul: r = d * s; break;
        case CalcDiv:
            if (s == 0 && !std::isnan(d)) return d == 0 ? ArithStatus::InvalidFloat : ArithStatus::FloatDivByZero;
            r = d / s;
            break;
        default: return ArithStatus::BadOperator;
    }
    if (std::isnan(r) && !std::isnan(d) && !std::isnan(s)) return ArithStatus::InvalidFloat;
    if (std::isinf(r) && std::isfinite(d) && std::isfinite(s)) return ArithStatus::FloatOverflow;
    return ArithStatus::Ok;
}

// Whether an extended value can be stored in a Single (4 bytes) or Double
// (8): a finite value beyond the largest finite one of the destination is
// an overflow (and converting it would be undefined in C++). Infinities
// and NaN are stored as they are; Extended takes everything.
inline ArithStatus FitFloat(uint32_t width, long double v) {
    if (width == 4 && std::isfinite(v) && std::fabs(v) > FLT_MAX) return ArithStatus::FloatOverflow;
    if (width == 8 && std::isfinite(v) && std::fabs(v) > DBL_MAX) return ArithStatus::FloatOverflow;
    return ArithStatus::Ok;
}

// ---- comparisons ------------------------------------------------------------------------

// Whether `a (comparison) b` holds, for comparisons 0 to 5 (>=, <=, >, <,
// <>, =); anything comparable with < and ==. NaN compares unordered: only
// <> holds.
template <class T>
constexpr bool Relation(const T& a, const T& b, uint8_t comparison) {
    switch (comparison) {
        case CompareGreaterEqual: return a >= b;
        case CompareLessEqual: return a <= b;
        case CompareGreater: return a > b;
        case CompareLess: return a < b;
        case CompareNotEqual: return !(a == b);
        default: return a == b;
    }
}

// A comparison as a mask of the outcomes for which it holds: bit 0 greater,
// bit 1 equal, bit 2 less, bit 3 unordered (a NaN). Inverted, the mask of
// the outcomes for which it does not hold.
constexpr uint8_t OutcomeMask(uint8_t comparison, bool inverted = false) {
    uint8_t m;
    switch (comparison) {
        case CompareGreaterEqual: m = 0b0011; break;
        case CompareLessEqual: m = 0b0110; break;
        case CompareGreater: m = 0b0001; break;
        case CompareLess: m = 0b0100; break;
        case CompareNotEqual: m = 0b1101; break;
        default: m = 0b0010; break;
    }
    return inverted ? uint8_t(~m & 0xF) : m;
}

// The outcome of comparing a with b, as a bit index of OutcomeMask.
template <class T>
constexpr unsigned Outcome(const T& a, const T& b) {
    if constexpr (std::numeric_limits<T>::is_integer) {
        return unsigned(a == b) | unsigned(a < b) << 1;
    } else {
        return a > b ? 0 : a == b ? 1 : a < b ? 2 : 3;
    }
}

// Whether a comparison given as an outcome mask holds for a and b.
template <class T>
constexpr bool HoldsMask(uint8_t mask, const T& a, const T& b) {
    return (mask >> Outcome(a, b)) & 1;
}
