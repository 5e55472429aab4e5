// Our own 16-byte variant: the value of a script's Variant variables, of
// the variant arithmetic and comparison of the virtual machine, and of the
// host's calls with variant arguments.
//
// Layout (16 bytes, byte-aligned so that a variant can sit at any offset
// of a packed script record): bytes 0-1 the type code (VarTypeCode), bytes
// 2-7 unused (zero), bytes 8-15 the payload, read and written with memcpy:
//   varSmallInt int16, varInteger int32, varSingle float, varDouble and
//   varDate double (days since 1899-12-30, the fraction is the time of
//   day), varCurrency int64 holding the value times 10000, varBoolean
//   uint16 (0xFFFF true, 0 false), varShortInt int8, varByte uint8,
//   varWord uint16, varLongWord uint32, varInt64 int64,
//   varString a StrHandle (core/string_store.h),
//   varOleStr a WStrHandle (core/wide_string_store.h),
//   varDispatch an IntfHandle (core/handle_tables.h),
//   varArray | varVariant a pointer to the array block (native 64-bit
//   pointer: the payload is 8 bytes, so the variant keeps its 16 bytes).
// All-zero bytes are the Empty variant, so zero-filled memory holds valid
// Empty variants. Strings and dispatch interfaces hold one counted
// reference each, so the pools' reference counts stay exact; a variant array is owned by its variant and
// copied with it (copying a variant copies the array's elements).
//
// Kinds used by the rules below:
//   integer  varShortInt, varByte, varSmallInt, varWord, varInteger,
//            varLongWord, varInt64 (ranked in this order, lowest first)
//   float    varSingle, varDouble, varDate
//   currency varCurrency
//   string   varString (8-bit), varOleStr (wide)
//   Boolean  varBoolean; in arithmetic and against numbers it is the
//            integer -1 (True) or 0 (False), ranked as varSmallInt
//   Empty    the integer 0 in arithmetic and against numbers, the empty
//            string against strings, False against Booleans
//   Null     the unknown value
//
// CONVERSIONS (Variant::To..., every kind of value to every plain type)
//  - Null converts to nothing: EVariantTypeCastError. Callers that want
//    Null to read as an empty text test IsNull() first.
//  - An array or a dispatch interface converts to nothing:
//    EVariantTypeCastError. In arithmetic and comparisons a dispatch
//    interface is a value that does not read as a number (the same error).
//  - Integer kinds convert to any integer type by keeping the low bits of
//    the two's-complement value (as the engine's own integer copies do):
//    Integer -1 read as LongWord is 4294967295.
//  - Floats and Currency convert to integer types by rounding half to even
//    (2.5 -> 2, 3.5 -> 4); the rounded value must lie in the target type's
//    range, else EVariantOverflowError; NaN gives EMathError.
//  - Strings that read as numbers convert: an integer text (optional
//    leading blanks, an optional sign, decimal digits or '$' and hex digits,
//    within 64 bits) as an integer, a real text ('.' as decimal point,
//    optional exponent) as a float; any other text gives
//    EVariantTypeCastError. To Boolean a string may also be "True" or
//    "False" (any case).
//  - To Single, Double and Currency the value must fit: a finite value
//    beyond the target's range is EVariantOverflowError. To Currency the
//    value times 10000 is rounded half to even.
//  - To Boolean: zero is False, every other number True.
//  - To text: integers in decimal; Double with up to 15 significant
//    digits and Single with up to 7, in fixed notation for decimal
//    exponents from -5 to 14, else as d.dddE[-]x ("1.5", "1E20",
//    "1.5E-7"), "NAN", "INF", "-INF"; Currency with up to four decimals
//    ("1.5", "-0.0001");
//    Boolean "True"/"False"; Date "yyyy-mm-dd", followed by " hh:nn:ss"
//    when it has a time of day. Wide strings become 8-bit text as Latin-1,
//    characters above 255 as '?'; 8-bit text widens as Latin-1.
//  - A string converts to a Date when it is a number of days or
//    "yyyy-mm-dd" optionally followed by " hh:nn" or " hh:nn:ss".
//
// ARITHMETIC (VariantBinaryOp, VariantNegate, VariantNot)
//  1. An array operand: EVariantError ("Invalid variant operation").
//  2. Null on either side makes the result Null.
//  3. Add with two strings (or a string and Empty) concatenates; the result
//     is wide when either side is wide, else 8-bit.
//  4. And, Or, Xor of two Booleans give a Boolean (logical operation).
//  5. Otherwise both sides become numbers (conversion rules above; a string
//     that does not read as a number raises EVariantTypeCastError), and:
//     - Div, Mod, Shl, Shr, And, Or, Xor work on integers: float and
//       Currency operands are first rounded half to even to 64 bits.
//     - Integer with integer (Add, Sub, Mul, Div, Mod): computed exactly;
//       the result has the higher rank of the two operands, at least
//       varInteger, and widens to varInt64 when the exact value does not fit
//       that kind (Integer 2147483647 + 1 is Int64 2147483648; LongWord 0
//       - 1 is Int64 -1); a value beyond 64 bits is EVariantOverflowError
//       (also Int64 -9223372036854775808 div -1). Div truncates toward
//       zero, Mod takes the sign of the dividend; a zero divisor is
//       EDivByZero.
//     - Shl, Shr, And, Or, Xor work on the bit patterns in the result kind's
//       width (32 bits up to varLongWord, else 64); shift counts are taken
//       modulo that width and Shr is logical.
//     - Divide (/) is real division and never gives an integer.
//     - A float operand makes the result float, computed in extended
//       precision: varSingle when both are Single; Add with a Date on
//       either side, and Date - (anything but a Date), give varDate;
//       everything else (Date - Date among them) varDouble. Division of a non-zero number by zero is EZeroDivide;
//       0/0, and a NaN coming out of operands that are not NaN, are
//       EMathError; an infinite result from finite operands (or one beyond
//       the result kind's range) is EVariantOverflowError.
//     - Currency with integer or Currency operands gives Currency, exact
//       in scaled integers and rounded half to even (Currency 1 / 3 is
//       0.3333); with a float operand the result is varDouble. Division by
//       zero is EZeroDivide (0/0 EMathError); out of range is
//       EVariantOverflowError.
//  6. Negate: Null stays Null; integers become at least varInteger (and
//     varInt64 when the negated value needs it); floats and Currency change
//     sign and keep their kind; strings are read as numbers first.
//  7. Not: Null stays Null; a Boolean is negated logically; an integer is
//     complemented in its own kind's width; other values are converted to
//     an integer first (Empty -> Integer -1).
//
// COMPARISON (VariantCompare; NotEqual is always "not Equal")
//  1. An array operand: EVariantError.
//  2. Null: Null equals Null and nothing else; every ordering comparison
//     (<, <=, >, >=) with a Null on either side is false.
//  3. Two strings (or a string and Empty) compare by character codes, a
//     proper prefix being less, case-sensitively; as wide text when either
//     is wide.
//  4. Two Booleans: False < True. A Boolean and a string or Empty: the
//     other side is converted to Boolean first.
//  5. Otherwise both sides are numbers (a string that does not read as a
//     number raises EVariantTypeCastError) compared by value: integers and
//     Currency exactly, anything with a float in extended precision. A NaN
//     is unordered: every comparison but NotEqual is false.
#pragma once

#include "core/exceptions.h"
#include "core/handle_tables.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

// Variant type codes as scripts see them through VarType (the TVarType
// constants the compiler declares).
enum VarTypeCode : uint16_t {
    varEmpty = 0,
    varNull = 1,
    varSmallInt = 2,
    varInteger = 3,
    varSingle = 4,
    varDouble = 5,
    varCurrency = 6,
    varDate = 7,
    varOleStr = 8,
    varDispatch = 9,  // only from an interface type the host exports as IDISPATCH
    varError = 10,    // declared for scripts; no variant of ours holds one
    varBoolean = 11,
    varVariant = 12,
    varUnknown = 13,  // declared for scripts; no variant of ours holds one
    varShortInt = 16,
    varByte = 17,
    varWord = 18,
    varLongWord = 19,
    varInt64 = 20,
    varString = 256,
    varTypeMask = 0x0FFF,
    varArray = 0x2000,
    varByRef = 0x4000,  // declared for scripts; no variant of ours holds one
};

// Failures of variant operations. Arithmetic faults use the common math
// classes (EDivByZero, EZeroDivide, EMathError), which the virtual machine
// records as its divide-by-zero and math errors.
class EVariantError : public Exception { using Exception::Exception; };
// A value that cannot be converted to the requested kind.
class EVariantTypeCastError : public EConvertError { using EConvertError::EConvertError; };
// A result or a conversion beyond the range of its kind.
class EVariantOverflowError : public EMathError { using EMathError::EMathError; };

// Binary operators. Divide is real division (/); IntDiv is div.
enum class VarOp : uint8_t { Add, Sub, Mul, Divide, IntDiv, Mod, Shl, Shr, And, Or, Xor };
// Comparisons, numbered as the comparison byte of the compare instruction.
enum class VarCmp : uint8_t { GreaterEqual = 0, LessEqual = 1, Greater = 2, Less = 3, NotEqual = 4, Equal = 5 };

// Largest number of elements of a variant array (16 bytes each: 1 GiB).
constexpr int64_t MaxVariantArrayLength = int64_t(1) << 26;

class Variant {
public:
    Variant() noexcept { std::memset(raw_, 0, sizeof raw_); }
    Variant(const Variant& o);
    Variant(Variant&& o) noexcept;
    Variant& operator=(const Variant& o);
    Variant& operator=(Variant&& o) noexcept;
    ~Variant() { Clear(); }

    // Constructors by kind. Strings given by handle gain a reference; the
    // Adopt forms take over a reference the caller owns.
    static Variant Null();
    static Variant FromBoolean(bool v);
    static Variant FromShortInt(int8_t v);
    static Variant FromByte(uint8_t v);
    static Variant FromSmallInt(int16_t v);
    static Variant FromWord(uint16_t v);
    static Variant FromInteger(int32_t v);
    static Variant FromLongWord(uint32_t v);
    static Variant FromInt64(int64_t v);
    static Variant FromSingle(float v);
    static Variant FromDouble(double v);
    // Extended values are held as Double; a finite value beyond the Double
    // range raises EVariantOverflowError.
    static Variant FromExtended(long double v);
    static Variant FromDate(double days);
    static Variant FromCurrency(int64_t scaled);  // the value times 10000
    static Variant FromString(StrHandle h);
    static Variant FromString(std::string_view text);
    static Variant FromString(const HString& s) { return FromString(s.handle()); }
    static Variant AdoptString(StrHandle h);
    static Variant FromAChar(char c);  // one-character 8-bit string
    static Variant FromWideString(WStrHandle h);
    static Variant FromWideString(std::u16string_view text);
    static Variant FromWideString(const HWideString& s) { return FromWideString(s.handle()); }
    static Variant AdoptWideString(WStrHandle h);
    static Variant FromWChar(char16_t c);  // one-character wide string
    // A dispatch interface; the handle gains a reference (nil stays nil).
    static Variant FromDispatch(IntfHandle h);
    // A one-dimensional array of variants with bounds low..high, every
    // element Empty; high = low - 1 gives an empty array. Bounds that give
    // a negative count raise EVariantError; more than
    // MaxVariantArrayLength elements raise EOutOfMemory.
    static Variant CreateArray(int32_t low, int32_t high);

    // The type code, as VarType reports it (varArray | varVariant for an
    // array).
    uint16_t VarType() const { uint16_t t; std::memcpy(&t, raw_, 2); return t; }
    bool IsEmpty() const { return VarType() == varEmpty; }
    bool IsNull() const { return VarType() == varNull; }
    bool IsArray() const { return (VarType() & varArray) != 0; }
    // Single, Double or Currency (the low 8 bits of the code are 4, 5 or 6):
    // the kinds whose div is real division in the virtual machine.
    bool IsFloatKind() const { uint8_t k = uint8_t(VarType() & 0xFF); return k >= varSingle && k <= varCurrency; }
    bool IsString() const { return VarType() == varString || VarType() == varOleStr; }

    // Releases what the variant holds; it becomes Empty.
    void Clear() noexcept;

    // The string handles held (not counted again): 0 unless the variant
    // holds an 8-bit (resp. wide) string.
    StrHandle StringHandle() const { return VarType() == varString ? payload<StrHandle>() : 0; }
    WStrHandle WideStringHandle() const { return VarType() == varOleStr ? payload<WStrHandle>() : 0; }
    IntfHandle DispatchHandle() const { return VarType() == varDispatch ? payload<IntfHandle>() : 0; }

    // Conversions (rules above). Narrow integer types keep the low bits of
    // integers; floats must fit the type they are converted to.
    bool ToBoolean() const;
    int8_t ToShortInt() const;
    uint8_t ToByte() const;
    int16_t ToSmallInt() const;
    uint16_t ToWord() const;
    int32_t ToInt32() const;
    uint32_t ToUInt32() const;
    int64_t ToInt64() const;
    float ToSingle() const;
    double ToDouble() const;
    long double ToExtended() const;
    int64_t ToCurrency() const;  // the value times 10000
    double ToDate() const;
    HString ToString() const;
    HWideString ToWideString() const;

    // Array access; a variant that is not an array raises EVariantError,
    // an index outside the bounds EVariantError ("Variant array index out
    // of bounds").
    int32_t ArrayLowBound() const;
    int32_t ArrayHighBound() const;
    uint32_t ArrayLength() const;
    const Variant& ArrayItem(int32_t index) const;
    Variant& ArrayItem(int32_t index);

private:
    friend struct VariantAccess;
    struct ArrayBlock;

    // Whether the value refers to nothing it must release (a number, a
    // Boolean, a date, empty or null): its 16 bytes are the whole value.
    bool holdsNothing() const {
        const uint16_t t = VarType();
        return t != varString && t != varOleStr && t != varDispatch && !(t & varArray);
    }
    template <class T> T payload() const { T v; std::memcpy(&v, raw_ + 8, sizeof v); return v; }
    template <class T> void set(uint16_t type, T v) {
        std::memset(raw_, 0, sizeof raw_);
        std::memcpy(raw_, &type, 2);
        std::memcpy(raw_ + 8, &v, sizeof v);
    }
    ArrayBlock* block() const { return payload<ArrayBlock*>(); }
    const ArrayBlock& arrayBlock() const;

    unsigned char raw_[16];
};

static_assert(sizeof(Variant) == 16, "script data of a Variant is 16 bytes");
// Where a variant's bytes hold its value (after the 2-byte type code and
// 6 bytes of padding): a number of 4 bytes or less at its start.
constexpr size_t VariantPayloadOffset = 8;
static_assert(alignof(Variant) == 1, "a Variant may sit at any offset of a packed record");

// Script data of BaseTypeVariant is a Variant in place. Zero-filled data
// already holds an Empty variant; VariantInitAt makes that explicit.
inline Variant* VariantInitAt(void* data) { return new (data) Variant(); }
inline Variant& VariantAt(void* data) { return *std::launder(static_cast<Variant*>(data)); }
inline const Variant& VariantAt(const void* data) { return *std::launder(static_cast<const Variant*>(data)); }
// Releases what the variant at data holds and leaves it Empty.
inline void VariantFinalizeAt(void* data) { VariantAt(data).Clear(); }

// l (op) r by the arithmetic rules above.
Variant VariantBinaryOp(const Variant& l, VarOp op, const Variant& r);
Variant VariantNegate(const Variant& v);
Variant VariantNot(const Variant& v);
// l (cmp) r by the comparison rules above.
bool VariantCompare(const Variant& l, VarCmp cmp, const Variant& r);

// A floating-point value as a variant (Double; a finite value beyond the
// Double range raises EVariantOverflowError), and a variant's value as a
// floating-point number by the conversion rules above.
inline Variant FloatToVariant(long double v) { return Variant::FromExtended(v); }
inline long double VariantToFloat(const Variant& v) { return v.ToExtended(); }

// The name of a type code as conversion errors show it ("Integer",
// "String", "Array of Variant" ...).
std::string VarTypeAsText(uint16_t code);
