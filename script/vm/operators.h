// Arithmetic and logic on script values in place: the binary operators of
// the calculate instruction (dest := dest (operator) source) and the
// one-operand instructions (negate, logical not, bitwise not, increment,
// decrement).
//
// The result always has the destination's type. Integer arithmetic wraps
// in the destination's width and is done in unsigned types; the faults a
// CPU would trap on are found before they happen: integer division by
// zero (ErDivideByZero), the most negative value divided by -1
// (ErMathError), float division by zero (ErDivideByZero; 0/0 is an invalid
// operation), invalid float operations and results beyond the
// destination's range (ErMathError).
//
// Every routine records its failure on the executer and returns false,
// leaving the destination unchanged; none lets an exception out. A source
// that the destination cannot take raises the value routines' "Type
// Mismatch" exception, which is recorded as erException with that text.
#pragma once

#include "script/vm/run_errors.h"
#include "script/vm/type_records.h"

#include <cstdint>
#include <exception>
#include <string>

class TPSExec;

// Whether the calculate instruction accepts a destination of this base
// type with this operator byte (0 add .. 10 as).
bool CalcAcceptsDestination(uint8_t baseType, uint8_t op);

// dest := dest (op) source; see the header comment. An operator byte above
// 10 records erInvalidOpcodeParameter, a refused destination ErTypeMismatch.
bool CalcValues(TPSExec& exec, uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType,
                const TPSTypeRec* srcType, uint8_t op);

// The same, recording nothing: false says only that it failed, with the
// destination unchanged (the fast tier then has the byte interpreter run
// the instruction, which reports the failure).
bool CalcValuesQuietly(TPSExec& exec, uint8_t* dest, const uint8_t* src, const TPSTypeRec* destType,
                       const TPSTypeRec* srcType, uint8_t op);

// A Variant holding an Integer or a Double by a number (+, -, *, div, mod
// and /), computed in place where the general rules give a number of the
// same kind that the Variant holds in place: true when done (then exactly
// as CalcValues would have done it), false for the general way.
bool CalcNumberVariantInPlace(uint8_t* dest, const uint8_t* src, const TPSTypeRec* srcType, uint8_t op);

// In place, in the value's own width. A base type the operation does not
// take records ErTypeMismatch; so does a variant operation that fails.
bool NegateValue(TPSExec& exec, uint8_t* data, const TPSTypeRec* type);
bool BooleanNotValue(TPSExec& exec, uint8_t* data, const TPSTypeRec* type);
bool IntegerNotValue(TPSExec& exec, uint8_t* data, const TPSTypeRec* type);
// Adds delta (+1 or -1) to an integer value, wrapping without error.
bool IncDecValue(TPSExec& exec, uint8_t* data, const TPSTypeRec* type, int delta);
// The in-place instruction `opcode` (OpNegate, OpBooleanNot, OpIntegerNot,
// OpInc, OpDec) recording nothing; false when it fails.
bool UnaryValueQuietly(TPSExec& exec, uint8_t opcode, uint8_t* data, const TPSTypeRec* type);

// ---- shared with the comparisons --------------------------------------------------
namespace operator_detail {

// A failure recorded as its own code (not through an exception's class).
struct OpFault {
    explicit OpFault(TPSError c) : code(c) {}
    TPSError code;
};

// Runs f; an OpFault is recorded as its code, any exception as the engine
// error of its class (erCustomError at the exception's own place for the
// engine's exception, ErDivideByZero, ErMathError, erException with the
// message). True when f returned normally.
template <class F>
bool GuardedOperation(TPSExec& exec, F&& f);

// A source value taken by its own base type: a pointer item stands for its
// target; a nil target or target type raises the mismatch exception.
struct SourceRef {
    const uint8_t* Data;
    const TPSTypeRec* Type;
};
SourceRef FollowSource(const uint8_t* data, const TPSTypeRec* type);
// The 32-bit pattern of an integer or character source of at most 32 bits
// (unsigned kinds and characters zero-extended, S8 and S16 sign-extended);
// false for other kinds.
bool SourceAsPattern32(const SourceRef& s, uint32_t& out);
// The value of any integer source up to 64 bits (U32 as unsigned); false
// for other kinds.
bool SourceAsInt64(const SourceRef& s, int64_t& out);

void RecordCaughtException(TPSExec& exec, std::exception_ptr ex);
void RecordFault(TPSExec& exec, TPSError code);

template <class F>
bool GuardedOperation(TPSExec& exec, F&& f) {
    try {
        f();
        return true;
    } catch (const OpFault& fault) {
        RecordFault(exec, fault.code);
    } catch (...) {
        RecordCaughtException(exec, std::current_exception());
    }
    return false;
}

}  // namespace operator_detail
