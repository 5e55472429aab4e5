// The compiler's constant values (TIfRVariant): literals, named constants,
// enumeration values and the results of constant folding, each a typed
// value record owned by whoever holds the pointer (a TPSConstant, a value
// node, a constant-expression node or an attribute).
#pragma once

#include "core/string_store.h"
#include "script/compiler/compile_types.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

// Extended is the x86-64 80-bit float: 64 mantissa digits.
static_assert(std::numeric_limits<long double>::digits == 64, "Extended must be the 80-bit x87 format");

// The compiler's operators. Ordinals 0 (otAdd) to 10 (otAs) are the
// operator bytes of the calculate instruction.
enum TPSBinOperatorType : uint8_t {
    otAdd = 0, otSub, otMul, otDiv, otMod, otShl, otShr, otAnd, otOr, otXor, otAs,
    otGreaterEqual, otLessEqual, otGreater, otLess, otEqual, otNotEqual, otIs, otIn,
};
enum TPSUnOperatorType : uint8_t { otNot = 0, otMinus, otCast };

// Currency is a signed 64-bit count of ten-thousandths.
constexpr int64_t CurrencyScale = 10000;

// One constant value. ValueType's BaseKind says which member holds the
// value: the union for ordinals, floats, Int64, Currency (the amount times
// 10000) and type values; Text for a string (kind 10) and for the bytes of
// a set (kind 23: bit n is bit n mod 8 of byte n div 8); WideText for a
// wide string (kind 19). Characters live in U8 (Char) and U16 (WideChar),
// enumeration ordinals and procedure numbers in U32.
struct TIfRVariant {
    TPSType* ValueType = nullptr;
    union {
        uint8_t U8;
        int8_t S8;
        uint16_t U16;
        int16_t S16;
        uint32_t U32;
        int32_t S32;
        float Single;
        double Double;
        long double Extended;
        int64_t S64;  // Int64, and the Currency amount
        TPSType* TypeValue;
        uint8_t Raw[16];
    };
    HString Text;
    std::u16string WideText;

    TIfRVariant() { std::memset(Raw, 0, sizeof Raw); }
};
using PIfRVariant = TIfRVariant*;
using TIfRVariantPtr = std::unique_ptr<TIfRVariant>;

// A new value of the type, cleared; a set holds SetByteSize zero bytes.
TIfRVariantPtr NewConstValue(TPSType* valueType);
void InitConstValue(TIfRVariant& value, TPSType* valueType);
// Releases the strings of a string, set or wide string value.
void FinalizeConstValue(TIfRVariant& value);
inline void DisposeConstValue(TIfRVariantPtr& value) { value.reset(); }
// Copies the member of the source's kind; the destination keeps its type.
void CopyConstValueData(const TIfRVariant& source, TIfRVariant& dest);
TIfRVariantPtr DuplicateConstValue(const TIfRVariant& source);

// Readers: the value seen as the asked form. A kind that cannot be read so
// gives 0 (or empty) and clears ok; ok is never set to true.
uint32_t ConstValueAsUInt32(const TIfRVariant& value, bool& ok);
int32_t ConstValueAsInt32(const TIfRVariant& value, bool& ok);
int64_t ConstValueAsInt64(const TIfRVariant& value, bool& ok);
long double ConstValueAsExtended(const TIfRVariant& value, bool& ok);
std::string ConstValueAsString(const TIfRVariant& value, bool& ok);
std::u16string ConstValueAsWideString(const TIfRVariant& value, bool& ok);

// Set bytes, n bytes each (the set's byte size).
void ConstSetUnion(uint8_t* dest, const uint8_t* source, uint32_t n);
void ConstSetDifference(uint8_t* dest, const uint8_t* source, uint32_t n);
void ConstSetIntersection(uint8_t* dest, const uint8_t* source, uint32_t n);
bool ConstSetIsSubset(const uint8_t* a, const uint8_t* b, uint32_t n);
bool ConstSetEquals(const uint8_t* a, const uint8_t* b, uint32_t n);
bool ConstSetBitIsSet(uint32_t bit, const uint8_t* data);
void ConstIncludeSetBit(uint32_t bit, uint8_t* data);

// Round to the nearest integer, halves to even (Pascal's Round); false when
// the result does not fit a signed 64-bit integer or x is not finite.
bool RoundHalfEven(long double x, int64_t& result);

// Pascal's integer promotion, the one rule for both the folding below and
// the types the expression compiler gives integer operations:
//   - an Int64 operand makes the operation 64-bit signed (S64);
//   - two Cardinal (U32) operands, or a Cardinal with a Byte or Word, stay
//     Cardinal (unsigned 32-bit, wrapping);
//   - a Cardinal with a signed operand (ShortInt, SmallInt, LongInt) is
//     widened to Int64, so that no value of either operand is lost;
//   - every other mix, also of two operands narrower than 32 bits, is
//     computed as LongInt (signed 32-bit).
// So Byte 200 + Byte 100 is the LongInt 300, and two Byte constants
// multiplied (128 * 128) give 16384, not the 0 of an 8-bit wrap. Results
// wrap at the promoted width without an overflow check. Shifts take the
// promoted type of their left operand alone.
BaseTypeCode PromotedIntegerKind(uint8_t leftKind, uint8_t rightKind);
BaseTypeCode PromotedIntegerKind(uint8_t kind);
