// Helpers shared by the variant's conversions (variant.cpp), its
// operators (variant_ops.cpp) and its texts (variant_text.cpp). Not for
// use outside the variant.
#pragma once

#include "script/vm/variant.h"

#include <cstdint>
#include <string>
#include <string_view>

// Reads the payload of a variant as the type its code says it holds.
struct VariantAccess {
    template <class T> static T Payload(const Variant& v) { return v.payload<T>(); }
};

namespace variant_detail {

// A variant's value seen as a number: an exact integer (with the type code
// that ranks it), a float (with its code: Single, Double or Date) or a
// Currency count (the value times 10000).
enum class NumKind : uint8_t { Int, Float, Currency };
struct Num {
    NumKind kind;
    uint16_t type;
    int64_t i;      // Int: the value; Currency: the scaled count
    long double f;  // Float: the value
};

[[noreturn]] void ThrowCast(uint16_t from, uint16_t to);
[[noreturn]] void ThrowInvalidOp();
[[noreturn]] void ThrowFloatInvalid();
[[noreturn]] void ThrowOverflow(uint16_t from, uint16_t to);

// The value of v as a number (Empty 0, Boolean -1/0, strings read as
// numbers). Null, arrays and texts that are not numbers raise the cast
// error from v's type to `target`.
Num ToNum(const Variant& v, uint16_t target);
long double NumToFloat(const Num& n);
// Rounds half to even into lo..hi; NaN is EMathError, out of range
// EVariantOverflowError (from `from` to `to`).
int64_t RoundFloat(long double v, int64_t lo, int64_t hi, uint16_t from, uint16_t to);
// n / d rounded half to even (d != 0).
__int128 RoundDiv(__int128 n, __int128 d);
// The integer of a number: Int as it is, floats and Currency rounded half
// to even into the 64-bit range.
int64_t NumToInt64(const Num& n, uint16_t to);

// Texts.
std::string FloatToText(long double v, int significantDigits);
std::string CurrencyToText(int64_t scaled);
// False for a date outside the years 1..9999 or not finite.
bool TryDateToText(double days, std::string& text);
bool TryTextToDate(std::string_view text, double& days);
// The 8-bit text of a string variant (wide text narrowed as Latin-1).
std::string StringText(const Variant& v);

}  // namespace variant_detail
