// The compare instruction: result := left (comparison) right, where the
// comparison byte is 0 >=, 1 <=, 2 >, 3 <, 4 <>, 5 =, 6 in, 7 is, and the
// result variable (U8, S8, U16, S16, U32 or S32) receives 1 or 0 in its own
// width.
//
// The left operand's base type decides how the right one is read:
//   U8            against a string right: as a one-character string;
//                 else both unsigned 32-bit
//   U16 U32       unsigned 32-bit        S8 S16   signed 32-bit
//   S32           the right by its own kind: narrow integers and
//                 characters widened, U32 taken as signed, S64 in 64
//                 bits, Single and Double as floats, a variant by variant
//                 comparison, a procedural value (= and <> only) by its
//                 procedure number; Extended, strings and the rest raise
//                 the mismatch exception
//   S64           signed 64-bit          floats   as extended values
//   Currency      the scaled counts
//   strings, characters   as 8-bit or wide texts, by character code, a
//                 proper prefix being less
//   Variant       variant comparison with the right as a variant
//   Set           the same set type only: >= (contains), <= (is
//                 contained in), =, <>
//   ProcPtr       = and <> only: equal procedure numbers that are not 0,
//                 or both 0 and the same method object and code
//   Class, Interface   = and <> only, against the same kind: the handles
// Failures are recorded on the executer (nothing is stored) and give false.
#pragma once

#include "script/vm/arith_kernels.h"
#include "script/vm/instruction_set.h"
#include "script/vm/type_records.h"

#include <cstdint>

class TPSExec;

bool CompareValues(TPSExec& exec, const uint8_t* left, const uint8_t* right, uint8_t* result,
                   const TPSTypeRec* leftType, const TPSTypeRec* rightType, const TPSTypeRec* resultType,
                   uint8_t comparison);
// The same, recording nothing: false says only that it failed (nothing is
// stored).
bool CompareValuesQuietly(TPSExec& exec, const uint8_t* left, const uint8_t* right, uint8_t* result,
                          const TPSTypeRec* leftType, const TPSTypeRec* rightType, const TPSTypeRec* resultType,
                          uint8_t comparison);

namespace comparison_detail {

// a (comparison 0..5) b for any ordered kind (the kernel both tiers share).
template <class T>
inline bool relation(const T& a, const T& b, uint8_t comparison) {
    return Relation(a, b, comparison);
}

}  // namespace comparison_detail
