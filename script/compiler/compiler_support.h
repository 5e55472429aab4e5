// Small operations every stage of the compiler shares: appending bytes,
// numbers and constants to the byte code of the routine being compiled,
// comparing variable accesses, and the pieces of string literals. The
// support operations that need the compile's declarations (procedure
// lookup, value types, call argument checks, literal readers) are methods
// of TPSPascalCompiler, defined in compiler_support.cpp.
#pragma once

#include "script/compiler/compile_procs.h"
#include "script/compiler/compile_types.h"
#include "script/compiler/compile_values.h"
#include "script/compiler/const_values.h"

#include <cstdint>
#include <string>
#include <string_view>

// ------------------------------------------------------------- code buffer
// Appends to the Code of the routine that block compiles; numbers are
// little-endian.
void EmitByte(TPSBlockInfo& block, uint8_t value);
void EmitBytes(TPSBlockInfo& block, const void* data, uint32_t count);
void EmitInt32(TPSBlockInfo& block, uint32_t value);
// An inline constant: the value type's 32-bit image number, then its data:
//   U8, S8, Char            1 byte
//   U16, S16, WideChar      2 bytes
//   U32, S32, Single, procedure number   4 bytes
//   Double, Int64, Currency 8 bytes (Currency: the amount times 10000)
//   Extended                10 bytes (x87 extended precision)
//   string                  32-bit byte count, then the bytes
//   WideString              32-bit character count, then 2 bytes each
//   set                     its SetByteSize bytes, no count
//   enumeration             the ordinal in EnumValueByteSize bytes
//   type value              the 32-bit image number of the type it names
// Any other kind writes the type number alone.
void EmitConstant(TPSBlockInfo& block, const TIfRVariant& value);
// Exactly the four bytes of value.
std::string Int32Bytes(uint32_t value);

// An enumeration value takes 1 byte when every ordinal fits one (highest
// value up to 255), else 2 bytes up to 65535, else 4. The image writer
// gives an enumeration type the matching unsigned type (EnumImageBaseType);
// the two must agree, or the virtual machine reads constants at the wrong
// width.
uint32_t EnumValueByteSize(uint32_t highestValue);
BaseTypeCode EnumImageBaseType(uint32_t highestValue);

// ---------------------------------------------------------------- variables
// True when both denote the same variable through the same chain of steps:
// same class (one of the variable kinds), same variable number, and
// pairwise equal sub-items.
bool SameVariable(const TPSValue* a, const TPSValue* b);
// True when two steps differ: different classes, different constant
// indexes, or two computed indexes other than one variable read twice (two
// other index expressions that read alike still differ).
bool SubItemsDiffer(const TPSSubItem* a, const TPSSubItem* b);

// ------------------------------------------------------------ string literals
// The text of a string token without its enclosing quotes, every doubled
// quote made one.
std::string UnquoteStringToken(std::string_view text);
// UTF-8 bytes as UTF-16 characters. A byte that starts no valid sequence
// stands for the character of its own code, so no text is refused or lost.
std::u16string DecodeUtf8Literal(std::string_view bytes);
