// Type declarations: ReadType, the one type parser of the compiler (type
// sections, variable, parameter, field and element types, and the host's
// declaration texts), ProcessTypeSection and the duplicate-name check are
// methods of TPSPascalCompiler (compiler.h), defined in
// type_declarations.cpp. This header holds what goes with them.
//
// Type forms, chosen by the first token:
//   procedure ... | function ...    procedural type
//   set of T                        T an enumeration of at most 256 values, Char or Byte
//   ( A, B, C )                     enumeration; each value becomes a constant
//   array of T                      dynamic array
//   array [L .. H] of T             static array; L and H integer constants
//   record a, b: T; c: U; end       record, fields in declaration order
//   Name                            the named type (a new alias when the
//                                   declaration gives a name)
#pragma once

#include "script/compiler/compile_types.h"

#include <cstdint>

// Type expressions (a record in an array in a record ...) nest at most this
// deep in one declaration: the parser is recursive, and the virtual
// machine refuses deeper types anyway.
constexpr uint32_t MaxTypeDeclarationNesting = 64;

// The bytes a value of the type occupies in the virtual machine, in 64
// bits so that no static array or record can overflow it: links resolved,
// an enumeration by its value width, a record the sum of its fields (they
// are packed), a static array element size times count.
uint64_t TypeDataSize(const TPSType* type);
