// Small routines shared by the operators, the comparisons, the built-in
// routines, the error texts and the native-call layer: byte-wise set
// operations, text helpers, the check of a native status result, the test
// of a native object against a script class, storing a comparison result
// and a test on variants.
#pragma once

#include "core/handle_tables.h"
#include "script/vm/type_records.h"
#include "script/vm/value_storage.h"

#include <cstdint>
#include <string>
#include <string_view>

// ---- sets ----------------------------------------------------------------------------
// A set value is its type's byte count of bits, bit i in byte i div 8.

void SetUnionBytes(uint8_t* dest, const uint8_t* src, uint32_t byteCount);
void SetDifferenceBytes(uint8_t* dest, const uint8_t* src, uint32_t byteCount);
void SetIntersectionBytes(uint8_t* dest, const uint8_t* src, uint32_t byteCount);
// Every bit set in a is set in b.
bool SetIsSubset(const uint8_t* a, const uint8_t* b, uint32_t byteCount);
bool SetEquals(const uint8_t* a, const uint8_t* b, uint32_t byteCount);
// The caller checks that the bit lies inside the set.
inline bool SetHasBit(uint32_t bit, const uint8_t* set) { return (set[bit / 8] >> (bit % 8)) & 1; }

// ---- texts ---------------------------------------------------------------------------

// Removes leading and trailing blanks (character 32 only; tabs stay).
std::string TrimBlanks(std::string_view text);
// General float format with up to 15 significant digits and no trailing
// zeros: fixed notation for decimal exponents -4 .. 14 (0.0001 to
// 999999999999999), else mantissa, "E", an optional "-" and the exponent
// ("1E15", "1.5E-5"); "NAN", "INF", "-INF" for the special values.
std::string FloatToGeneralText(long double value);
std::string PadLeftBlanks(std::string_view text, uint32_t width);
std::string PadLeftZeros(std::string_view text, uint32_t width);
std::string PadRightBlanks(std::string_view text, uint32_t width);
// The text up to, not including, its first character below 32.
std::string FirstLineOf(std::string_view text);
// The text as a Pascal literal: printable runs in single quotes (a quote
// doubled), characters below 32 as "#" and their decimal code, the empty
// text as "''".
std::string QuoteAnsiLiteral(std::string_view text);
// The same for a wide text (characters from 32 up stay as they are).
std::u16string QuoteWideLiteral(std::u16string_view text);

// ---- native status results -------------------------------------------------------------

// A negative status code raises the error of OleErrorText; others pass.
void CheckOleResult(int32_t code);
[[noreturn]] void RaiseOleError(int32_t code);
// This platform has no system texts for these codes, so the text is always
// "OLE error " and the code as eight upper-case hexadecimal digits.
std::string OleErrorText(int32_t code);

// ---- other checks ----------------------------------------------------------------------

// Whether the native object is an instance of the native class registered
// for the script class type (by its export name), or of a descendant.
// False for a nil object, a nil host or type, an unknown class and when
// the test raises.
bool ObjectIsClassType(TPSValueHost* host, ObjHandle object, const TPSTypeRec* classType);

// Stores 1 or 0 in a U8, S8, U16, S16, U32 or S32 variable; any other type
// records ErTypeMismatch on the host and clears ok.
void StoreBooleanResult(TPSValueHost* host, uint8_t* data, const TPSTypeRec* type, bool value, bool& ok);

// Whether the variant type code is single, double or currency (low 8 bits
// 4, 5 or 6): the arithmetic then works in floats.
constexpr bool VariantTypeIsFloat(uint16_t variantType) {
    uint8_t low = static_cast<uint8_t>(variantType);
    return low == 4 || low == 5 || low == 6;
}
// The same for a variant value.
bool VariantIsFloat(const uint8_t* variant);
