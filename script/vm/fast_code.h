// The fast tier's form of a procedure: its body translated once into
// three-address ops with typed handlers, which the execution loop runs
// with direct-threaded dispatch (fast_loop.cpp). The byte interpreter
// stays the reference: an op whose guard fails gives its instruction back
// to the byte interpreter, which runs it from the state it would have had
// all along, so the fast tier has no behaviour of its own.
//
// Translation (translator.cpp) runs the body's stack code over a symbolic
// stack. Each run-stack item of the frame has a fixed offset from the
// frame pointer, proven by an abstract interpretation of the stack's
// shape. While the fast tier runs a frame, the frame's items are not on
// the run stack's item list (they are "virtual"): their values lie at
// their offsets, and pushing or popping one costs nothing. A push of a
// variable or a constant only notes where the value is (a copy made only
// when it is needed), a comparison only notes its operands, a pointer
// temporary only notes its target; an operation emits one op that reads
// its operands where they are and writes its destination. The items
// become real (on the item list, with their values in place) at a call,
// at an op the byte interpreter runs, and when an op gives its
// instruction back: its exit record says, for every item whose value is
// not in place, how to make it (ExitFix).
//
// Control flow: the body is cut into blocks at jump targets and after
// jumps, calls, returns and try statements. A block starts with every
// item's value in place; the ops of a block may keep values symbolic, and
// make them real before the block ends. A short block that only tests
// a Boolean temporary (the tails of `and`, `or`, `if` and `case` tests) is
// translated again for an edge on which that temporary is known, so a
// chain of conditions becomes a chain of compare-and-branch ops.
#pragma once

#include "core/handle_tables.h"
#include "core/string_store.h"
#include "core/wide_string_store.h"
#include "script/vm/executer.h"
#include "script/vm/type_records.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TranslatedProc;

// ---- Operands -------------------------------------------------------------------

// How an op reaches an operand's bytes (two bits per operand in FastOp::Modes).
enum FastMode : uint8_t {
    ModeFrame = 0,  // the frame pointer + the operand (parameters lie below it)
    ModeAbs = 1,    // the operand is the address (a global, a constant, bound host memory)
    ModeInd = 2,    // the native address in the frame word at the high half, + the low half
};

constexpr int64_t IndOperand(int32_t wordOffset, uint32_t add) {
    return int64_t(uint64_t(uint32_t(wordOffset)) << 32 | add);
}

// ---- Handlers -------------------------------------------------------------------

// Element access: an element's address (elem.s or elem.d) fused with the
// op after it when that op reads the element into a value (Load: its B is
// the element) or writes a value into it (Store: its A is the element).
// Y(X, name, next op's handler, its text, Load or Store, type read, type
// written) for each such op.
#define QM_ELEM_ACCESS(Y, X)                                        \
    Y(X, LdZx8, WidenU8, "zx8", Load, uint8_t, uint32_t)            \
    Y(X, LdSx8, WidenS8, "sx8", Load, int8_t, int32_t)              \
    Y(X, LdZx16, WidenU16, "zx16", Load, uint16_t, uint32_t)        \
    Y(X, LdSx16, WidenS16, "sx16", Load, int16_t, int32_t)          \
    Y(X, LdMov1, Move1, "mov1", Load, uint8_t, uint8_t)             \
    Y(X, LdMov2, Move2, "mov2", Load, uint16_t, uint16_t)           \
    Y(X, LdMov4, Move4, "mov4", Load, uint32_t, uint32_t)           \
    Y(X, LdMov8, Move8, "mov8", Load, uint64_t, uint64_t)           \
    Y(X, StNarrow8, Narrow8, "st8", Store, uint32_t, uint8_t)       \
    Y(X, StNarrow16, Narrow16, "st16", Store, uint32_t, uint16_t)   \
    Y(X, StMov1, Move1, "mov1", Store, uint8_t, uint8_t)            \
    Y(X, StMov2, Move2, "mov2", Store, uint16_t, uint16_t)          \
    Y(X, StMov4, Move4, "mov4", Store, uint32_t, uint32_t)          \
    Y(X, StMov8, Move8, "mov8", Store, uint64_t, uint64_t)
#define QM_ELEM_ACCESS_ROW(X, name, next, text, dir, T, U)                                                         \
    X(ElemS##name, "elem.s+" text, "A:word B C:i32",                                                                 \
      "fused: elem.s, then the next op (" text ") on the element at the address at hand; the next op is skipped") \
    X(ElemD##name, "elem.d+" text, "A:word B C:i32",                                                                 \
      "fused: elem.d, then the next op (" text ") on the element at the address at hand; the next op is skipped")
#define QM_ELEM_ACCESS_DIRECT(X, name, next, text, dir, T, U) X(ElemS##name) X(ElemD##name)

// Compare-and-branch ops of integers with the comparison in the handler
// (j.s32, j.u32 and j.i64 take it as an outcome mask): name, text,
// integer type, operator, the outcome mask it stands for (bit 0 greater,
// bit 1 equal, bit 2 less), the comparison family.
#define QM_JUMP_INT(Y, X)                             \
    Y(X, LtS32, "j.lt.s32", int32_t, <, 4, FamS32)    \
    Y(X, LeS32, "j.le.s32", int32_t, <=, 6, FamS32)   \
    Y(X, GtS32, "j.gt.s32", int32_t, >, 1, FamS32)    \
    Y(X, GeS32, "j.ge.s32", int32_t, >=, 3, FamS32)   \
    Y(X, EqS32, "j.eq.s32", int32_t, ==, 2, FamS32)   \
    Y(X, NeS32, "j.ne.s32", int32_t, !=, 5, FamS32)   \
    Y(X, LtU32, "j.lt.u32", uint32_t, <, 4, FamU32)   \
    Y(X, LeU32, "j.le.u32", uint32_t, <=, 6, FamU32)  \
    Y(X, GtU32, "j.gt.u32", uint32_t, >, 1, FamU32)   \
    Y(X, GeU32, "j.ge.u32", uint32_t, >=, 3, FamU32)  \
    Y(X, EqU32, "j.eq.u32", uint32_t, ==, 2, FamU32)  \
    Y(X, NeU32, "j.ne.u32", uint32_t, !=, 5, FamU32)  \
    Y(X, LtU8, "j.lt.u8", uint8_t, <, 4, FamU8)       \
    Y(X, LeU8, "j.le.u8", uint8_t, <=, 6, FamU8)      \
    Y(X, GtU8, "j.gt.u8", uint8_t, >, 1, FamU8)       \
    Y(X, GeU8, "j.ge.u8", uint8_t, >=, 3, FamU8)      \
    Y(X, EqU8, "j.eq.u8", uint8_t, ==, 2, FamU8)      \
    Y(X, NeU8, "j.ne.u8", uint8_t, !=, 5, FamU8)      \
    Y(X, LtI64, "j.lt.i64", int64_t, <, 4, FamI64)    \
    Y(X, LeI64, "j.le.i64", int64_t, <=, 6, FamI64)   \
    Y(X, GtI64, "j.gt.i64", int64_t, >, 1, FamI64)    \
    Y(X, GeI64, "j.ge.i64", int64_t, >=, 3, FamI64)   \
    Y(X, EqI64, "j.eq.i64", int64_t, ==, 2, FamI64)   \
    Y(X, NeI64, "j.ne.i64", int64_t, !=, 5, FamI64)
#define QM_JUMP_INT_ROW(X, name, text, T, op, mask, fam) \
    X(Jump##name, text, "B C", "jump to Target when B " #op " C (" #T ") (A: the jump in bytes from the op)")
// A compare-and-branch op's entry in the list of direct handlers (the
// integer and the Double rows).
#define QM_JUMP_DIRECT(X, name, text, T, op, mask, ...) X(Jump##name)
// The same for Doubles, jumping when the comparison holds (Sub 0) or
// when it does not (Sub 1: also when either side is NaN); the mask is the
// one for Sub 0 (bit 3 unordered).
#define QM_JUMP_F64(Y, X)                                      \
    Y(X, LtF64, "j.lt.f64", double, <, 4)                     \
    Y(X, LeF64, "j.le.f64", double, <=, 6)                    \
    Y(X, GtF64, "j.gt.f64", double, >, 1)                     \
    Y(X, GeF64, "j.ge.f64", double, >=, 3)                    \
    Y(X, EqF64, "j.eq.f64", double, ==, 2)                    \
    Y(X, NeF64, "j.ne.f64", double, !=, 13)
#define QM_JUMP_F64_ROW(X, name, text, T, op, mask) \
    X(Jump##name, text, "B C", "jump to Target when B " #op " C holds (Sub 0) or does not (Sub 1), Doubles (A: the jump in bytes from the op)")

// The float arithmetic ops' families (their Add, Sub, Mul and Div ops):
// suffix, the result's width, B's and C's. Those with an Extended operand
// can take an Extended result in a float chain.
#define QM_EXTENDED_FLOAT_FAMILIES(X) \
    X(F80, 10, 10, 10) X(F32X, 4, 4, 10) X(F64X, 8, 8, 10) X(F80D, 10, 10, 8) X(F80N, 8, 10, 10) X(F80DN, 8, 10, 8)
#define QM_FLOAT_FAMILIES(X) X(F32, 4, 4, 4) X(F64, 8, 8, 8) QM_EXTENDED_FLOAT_FAMILIES(X)

// The for-step op with the comparison in the handler (forstep.s32 takes it
// as an outcome mask): name, text, operator, mask.
#define QM_FOR_STEP(Y, X)                             \
    Y(X, Lt, "forstep.lt.s32", <, 4)                 \
    Y(X, Le, "forstep.le.s32", <=, 6)                \
    Y(X, Gt, "forstep.gt.s32", >, 1)                 \
    Y(X, Ge, "forstep.ge.s32", >=, 3)
#define QM_FOR_STEP_ROW(X, name, text, op, mask) \
    X(ForStep##name, text, "A:b B C", "forstep.s32 whose comparison is B " #op " C, A a one-byte Boolean of the frame, the jump when it holds; the step in Sub (signed), the jump in bytes from the op in Aux")
#define QM_FOR_STEP_DIRECT(X, name, text, op, mask) X(ForStep##name)

// name, text for listings, operands, meaning. A is the destination unless
// the meaning says otherwise; i32 operands are 4-byte integers, b an
// 8/16/32-bit truth value of width Sub; Sub holds a comparison or a width.
// Every handler that can fail names its exit record in FastOp::Exit.
#define QM_FAST_HANDLERS(X)                                                                                    \
    X(Step, "step", "", "the byte interpreter runs the instruction at the exit's position, the frame made real") \
    X(Exit, "exit", "", "the frame made real, the byte interpreter goes on at the exit's position")             \
    X(Goto, "goto", "", "jump to Target (A: the jump in bytes from the op)")                                   \
    X(JumpTrue, "jt", "A:b", "jump to Target when A is not 0 (B: the jump in bytes from the op)")              \
    X(JumpFalse, "jf", "A:b", "jump to Target when A is 0 (B: the jump in bytes from the op)")                 \
    X(SetFlag, "setflag", "A:b", "jump flag := (A is not 0) xor Aux")                                          \
    X(FlagGoto, "flaggoto", "", "jump to Target when the jump flag is set (A: the jump in bytes from the op)") \
    X(JumpTable, "jtab", "A:i32", "jump to the op JumpTables[Aux] gives for A, else to Target")                  \
    X(JumpTableBack, "jtab.back", "A:i32", "jtab whose table jumps back too: there a stop or a pump is looked at") \
    X(JumpIn, "j.in", "B:u8 C:set", "jump to Target when whether B is in the 256-element set C is Sub (A: the jump in bytes from the op)") \
    X(BelowU8, "below.u8", "B:u8", "exit unless B is below Aux")                                              \
    X(SetIn8, "in8", "A B:u8 C:set", "A (Sub bytes) := B in the 256-element set C, inverted by Aux")              \
    X(FlagConst, "flag.k", "", "jump flag := Aux")                                                            \
    X(Move1, "mov1", "A B", "A := B, 1 byte")                                                                  \
    X(Move2, "mov2", "A B", "A := B, 2 bytes")                                                                 \
    X(Move4, "mov4", "A B", "A := B, 4 bytes")                                                                 \
    X(Move8, "mov8", "A B", "A := B, 8 bytes")                                                                 \
    X(Move10, "mov10", "A B", "A := B, 10 bytes")                                                              \
    X(MoveN, "movn", "A B", "A := B, Aux bytes (no managed parts)")                                            \
    X(Zero, "zero", "A", "A := Aux zero bytes")                                                                \
    X(MoveStr, "mov.str", "A:str B:str", "A := B, counted (Sub 1: A held nothing)")                            \
    X(Assign, "assign", "A B", "A := B converted, as the assign instruction (type pair Aux); may fail")        \
    X(Finalize, "final", "A", "release what A of type Aux holds")                                             \
    X(MoveVar, "mov.var", "A:var B:var", "A := B, two Variants (as assign, type pair Aux, for any other kind than a number, empty, null or a string)") \
    X(FinalizeVar, "final.var", "A:var", "release what Variant A holds (as final, type Aux, for any other kind than a number, empty, null or a string)") \
    X(MoveArr, "mov.arr", "A B", "A := B, dynamic arrays of one type (as assign, type pair Aux, where releasing A's array would free it)") \
    X(FinalizeArr, "final.arr", "A", "release dynamic array A (as final, type Aux, where that would free it)") \
    X(MoveRecStr, "mov.recstr", "A B", "A := B, records of type Aux whose only fields that own something are strings") \
    X(FinalizeRecStr, "final.recstr", "A", "release the strings of record A of type Aux (the only fields that own something)") \
    X(FinalizePtr, "final.ptr", "A:ptr", "release what pointer item A holds: its own target (of type Types[Aux]), or its hold on an array (Target: a return may skip this and the Target - 1 after it when none holds anything)") \
    X(PtrSet, "ptr.set", "A:ptr B", "pointer item A := reference to B (of type Types[Target], token Aux; anchored as Sub says at frame word C)") \
    X(PtrPlain, "ptr.plain", "A:ptr", "exit unless the pointer item A owns nothing and holds no array")       \
    X(PtrCheck, "ptr.check", "A:ptr", "the pointer item A refers to a target of type token Aux; else exit")   \
    X(WidenU8, "zx8", "A:i32 B:u8", "A := B zero-extended")                                                   \
    X(WidenS8, "sx8", "A:i32 B:s8", "A := B sign-extended")                                                   \
    X(WidenU16, "zx16", "A:i32 B:u16", "A := B zero-extended")                                                \
    X(WidenS16, "sx16", "A:i32 B:s16", "A := B sign-extended")                                                \
    X(Narrow8, "st8", "A:u8 B:i32", "A := the low byte of B")                                                  \
    X(Narrow16, "st16", "A:u16 B:i32", "A := the low 2 bytes of B")                                            \
    X(WidenI64, "sx64", "A:i64 B:i32", "A := B sign-extended")                                                \
    X(WidenU64, "zx64", "A:i64 B:i32", "A := B zero-extended")                                                \
    X(AddI32, "add.i32", "A B C", "A := B + C, wrapping")                                                      \
    X(SubI32, "sub.i32", "A B C", "A := B - C, wrapping")                                                      \
    X(MulI32, "mul.i32", "A B C", "A := B * C, wrapping")                                                      \
    X(AndI32, "and.i32", "A B C", "A := B and C")                                                              \
    X(OrI32, "or.i32", "A B C", "A := B or C")                                                                 \
    X(XorI32, "xor.i32", "A B C", "A := B xor C")                                                              \
    X(ShlI32, "shl.i32", "A B C", "A := B shl (C mod 32)")                                                     \
    X(ShrI32, "shr.i32", "A B C", "A := B shr (C mod 32), logical")                                            \
    X(DivS32, "div.s32", "A B C", "A := B div C, signed; exit on 0 or MIN div -1")                             \
    X(ModS32, "mod.s32", "A B C", "A := B mod C, signed; exit on 0")                                           \
    X(DivU32, "div.u32", "A B C", "A := B div C, unsigned; exit on 0")                                         \
    X(ModU32, "mod.u32", "A B C", "A := B mod C, unsigned; exit on 0")                                         \
    X(DivK32, "divk.s32", "A B", "A := B div Aux, signed, by a constant Aux of at least 2 in magnitude (C: ReciprocalOf(|Aux|))") \
    X(ModK32, "modk.s32", "A B", "A := B mod Aux, signed, by a constant Aux of at least 2 (C: ReciprocalOf(Aux))") \
    X(AddK32, "addk.i32", "A B", "A := B + Aux, wrapping")                                                     \
    X(AndU8, "and.u8", "A B C", "A := B and C, bytes")                                                         \
    X(OrU8, "or.u8", "A B C", "A := B or C, bytes")                                                            \
    X(XorU8, "xor.u8", "A B C", "A := B xor C, bytes")                                                         \
    X(AddU8, "add.u8", "A B C", "A := B + C, bytes (C's low byte), wrapping")                                  \
    X(SubU8, "sub.u8", "A B C", "A := B - C, bytes (C's low byte), wrapping")                                  \
    X(MulU8, "mul.u8", "A B C", "A := B * C, bytes (C's low byte), wrapping")                                  \
    X(AddU16, "add.u16", "A B C", "A := B + C, 2 bytes (C's low ones), wrapping")                              \
    X(SubU16, "sub.u16", "A B C", "A := B - C, 2 bytes (C's low ones), wrapping")                              \
    X(MulU16, "mul.u16", "A B C", "A := B * C, 2 bytes (C's low ones), wrapping")                              \
    X(AndU16, "and.u16", "A B C", "A := B and C, 2 bytes (C's low ones)")                                      \
    X(OrU16, "or.u16", "A B C", "A := B or C, 2 bytes (C's low ones)")                                         \
    X(XorU16, "xor.u16", "A B C", "A := B xor C, 2 bytes (C's low ones)")                                      \
    X(NegI32, "neg.i32", "A B", "A := -B, wrapping")                                                           \
    X(NotI32, "inot.i32", "A B", "A := not B")                                                                 \
    X(BoolNot, "not", "A:b B:b", "A := 1 when B is 0, else 0")                                                 \
    X(AddI64, "add.i64", "A B C", "A := B + C, wrapping")                                                      \
    X(SubI64, "sub.i64", "A B C", "A := B - C, wrapping")                                                      \
    X(MulI64, "mul.i64", "A B C", "A := B * C, wrapping")                                                      \
    X(AndI64, "and.i64", "A B C", "A := B and C")                                                              \
    X(OrI64, "or.i64", "A B C", "A := B or C")                                                                 \
    X(XorI64, "xor.i64", "A B C", "A := B xor C")                                                              \
    X(DivS64, "div.s64", "A B C", "A := B div C, signed; exit on 0 and on the one quotient out of range")         \
    X(ModS64, "mod.s64", "A B C", "A := B mod C, signed; exit on 0")                                           \
    X(ShlI64, "shl.i64", "A B C", "A := B shl C, C's low 32 bits a signed count (0 outside 0..63)")             \
    X(ShrI64, "shr.i64", "A B C", "A := B shr C, logical, C's low 32 bits a signed count (0 outside 0..63)")    \
    X(DivK64, "divk.s64", "A B C", "A := B div C, signed, by a constant C of at least 2 in magnitude (C + 8: its SignedMagicOf M; Sub: Shift)") \
    X(ModK64, "modk.s64", "A B C", "A := B mod C, signed, by a constant C of at least 2 in magnitude (C + 8: its SignedMagicOf M; Sub: Shift)") \
    X(AddF32, "add.f32", "A B C", "A := B + C for Singles, in extended precision; exit on a fault")                \
    X(SubF32, "sub.f32", "A B C", "A := B - C for Singles, in extended precision; exit on a fault")                \
    X(MulF32, "mul.f32", "A B C", "A := B * C for Singles, in extended precision; exit on a fault")                \
    X(DivF32, "div.f32", "A B C", "A := B / C for Singles, in extended precision; exit on a fault")                \
    X(AddF64, "add.f64", "A B C", "A := B + C for Doubles, in extended precision; exit on a fault")                \
    X(SubF64, "sub.f64", "A B C", "A := B - C for Doubles, in extended precision; exit on a fault")                \
    X(MulF64, "mul.f64", "A B C", "A := B * C for Doubles, in extended precision; exit on a fault")                \
    X(DivF64, "div.f64", "A B C", "A := B / C for Doubles, in extended precision; exit on a fault")                \
    X(AddF80, "add.f80", "A B C", "A := B + C for Extendeds; exit on a fault")                                     \
    X(SubF80, "sub.f80", "A B C", "A := B - C for Extendeds; exit on a fault")                                     \
    X(MulF80, "mul.f80", "A B C", "A := B * C for Extendeds; exit on a fault")                                     \
    X(DivF80, "div.f80", "A B C", "A := B / C for Extendeds; exit on a fault")                                     \
    X(AddF32X, "add.f32x", "A B C:f80", "A := B + C for a Single B and an Extended C, in extended precision; exit on a fault") \
    X(SubF32X, "sub.f32x", "A B C:f80", "A := B - C for a Single B and an Extended C, in extended precision; exit on a fault") \
    X(MulF32X, "mul.f32x", "A B C:f80", "A := B * C for a Single B and an Extended C, in extended precision; exit on a fault") \
    X(DivF32X, "div.f32x", "A B C:f80", "A := B / C for a Single B and an Extended C, in extended precision; exit on a fault") \
    X(AddF64X, "add.f64x", "A B C:f80", "A := B + C for a Double B and an Extended C, in extended precision; exit on a fault") \
    X(SubF64X, "sub.f64x", "A B C:f80", "A := B - C for a Double B and an Extended C, in extended precision; exit on a fault") \
    X(MulF64X, "mul.f64x", "A B C:f80", "A := B * C for a Double B and an Extended C, in extended precision; exit on a fault") \
    X(DivF64X, "div.f64x", "A B C:f80", "A := B / C for a Double B and an Extended C, in extended precision; exit on a fault") \
    X(AddF80D, "add.f80d", "A B C:f64", "A := B + C for an Extended B and a Double C; exit on a fault")       \
    X(SubF80D, "sub.f80d", "A B C:f64", "A := B - C for an Extended B and a Double C; exit on a fault")       \
    X(MulF80D, "mul.f80d", "A B C:f64", "A := B * C for an Extended B and a Double C; exit on a fault")       \
    X(DivF80D, "div.f80d", "A B C:f64", "A := B / C for an Extended B and a Double C; exit on a fault")       \
    X(AddF80N, "add.f80n", "A:f64 B:f80 C:f80", "A := B + C for Extendeds, rounded to a Double; exit on a fault")          \
    X(SubF80N, "sub.f80n", "A:f64 B:f80 C:f80", "A := B - C for Extendeds, rounded to a Double; exit on a fault")          \
    X(MulF80N, "mul.f80n", "A:f64 B:f80 C:f80", "A := B * C for Extendeds, rounded to a Double; exit on a fault")          \
    X(DivF80N, "div.f80n", "A:f64 B:f80 C:f80", "A := B / C for Extendeds, rounded to a Double; exit on a fault")          \
    X(AddF80DN, "add.f80dn", "A:f64 B:f80 C:f64", "A := B + C for an Extended B and a Double C, rounded to a Double; exit on a fault") \
    X(SubF80DN, "sub.f80dn", "A:f64 B:f80 C:f64", "A := B - C for an Extended B and a Double C, rounded to a Double; exit on a fault") \
    X(MulF80DN, "mul.f80dn", "A:f64 B:f80 C:f64", "A := B * C for an Extended B and a Double C, rounded to a Double; exit on a fault") \
    X(DivF80DN, "div.f80dn", "A:f64 B:f80 C:f64", "A := B / C for an Extended B and a Double C, rounded to a Double; exit on a fault") \
    X(CalcCur, "calc.cur", "A B C", "A := B (operator Sub) C for a Currency B and a C of kind Aux; exit on a fault")\
    X(ToFloat, "cvt.float", "A B", "A (float width Aux & 15) := B (integer or float kind Aux >> 8); exit on overflow") \
    X(ExtendedToDouble, "cvt.f80.f64", "A:f64 B:f80", "A := B rounded to a Double; exit on overflow")          \
    X(CvtS32F64, "cvt.s32.f64", "A:f64 B:i32", "A := B, a signed 32-bit integer as a Double (exact)")          \
    X(CvtS32F80, "cvt.s32.f80", "A:f80 B:i32", "A := B, a signed 32-bit integer as an Extended (exact)")       \
    X(CvtF64F80, "cvt.f64.f80", "A:f80 B:f64", "A := B, a Double as an Extended (exact)")                      \
    X(NegF, "neg.float", "A B", "A := -B, float width Aux")                                                    \
    X(SqrtF80, "sqrt.f80", "A:f80 B:f80", "A := the square root of B (the built-in Sqrt); exit when B is below 0")  \
    X(CmpS32, "cmp.s32", "A:b B C", "A := B (comparison Sub) C, signed 32 bits")                               \
    X(CmpU32, "cmp.u32", "A:b B C", "A := B (comparison Sub) C, unsigned 32 bits")                             \
    X(CmpU8, "cmp.u8", "A:b B:u8 C:u8", "A := B (comparison Sub) C, bytes (characters)")                       \
    X(CmpI64, "cmp.i64", "A:b B C", "A := B (comparison Sub) C, signed 64 bits")                               \
    X(CmpF, "cmp.float", "A:b B C", "A := B (comparison Sub) C, floats of kinds Aux")                          \
    X(CmpStr, "cmp.str", "A:b B:str C:str", "A := B (comparison Sub) C, 8-bit strings")                        \
    X(JumpS32, "j.s32", "B C", "jump to Target when B (comparison Sub) C, signed 32 bits (A: the jump in bytes from the op)") \
    X(JumpU32, "j.u32", "B C", "jump to Target when B (comparison Sub) C, unsigned 32 bits (A: the jump in bytes from the op)") \
    X(JumpU8, "j.u8", "B:u8 C:u8", "jump to Target when B (comparison Sub) C, bytes (characters) (A: the jump in bytes from the op)") \
    X(JumpI64, "j.i64", "B C", "jump to Target when B (comparison Sub) C, signed 64 bits (A: the jump in bytes from the op)") \
    X(JumpF, "j.float", "B C", "jump to Target when B (comparison Sub) C, floats of kinds Aux (A: the jump in bytes from the op)") \
    X(JumpStr, "j.str", "B:str C:str", "jump to Target when B (comparison Sub) C, 8-bit strings (A: the jump in bytes from the op)") \
    X(Compare, "compare", "A B C", "A := B (comparison Sub) C, as the compare instruction (types Aux); may fail") \
    X(Calc, "calc", "A B", "A := A (operator Sub) B, as the calculate instruction (types Aux); may fail")     \
    X(CalcVar, "calc.var", "A:var B", "calc of a Variant A: in place while it holds an Integer or a Double and the result stays one") \
    X(Unary, "unary", "A", "the in-place instruction Sub (not, neg, inot, inc, dec) on A of type Aux; may fail") \
    X(ConcatStr, "cat.str", "A:str B:str C:str", "A := B + C, 8-bit strings (in place when A is B, unshared)") \
    X(ConcatChr, "cat.chr", "A:str B:str C:u8", "A := B + the character C, 8-bit strings (in place when A is B, unshared)") \
    X(StrLength, "str.len", "A:i32 B:str", "A := the length of B, an 8-bit string (the built-in Length)")      \
    X(ArrLength, "arr.len", "A:i32 B:dynarr", "A := the length of the dynamic array B (the built-in GetArrayLength)") \
    X(ArrSetLength, "arr.setlen", "B:dynarr C:i32", "resize the dynamic array B (of type Aux) to C elements (SetArrayLength); exit on a failure") \
    X(VarType, "var.type", "A:u16 B:var", "A := the type word of the Variant B (the built-in VarType)")         \
    X(StrGet, "str.get", "A:u8 B:str C:i32", "A := character C + IndexAdd of B, an 8-bit string (s[i]); exit when it is outside B") \
    X(StrSet, "str.set", "A:str B:u8 C:i32", "character C + IndexAdd of A, an 8-bit string made its own, := B (s[i] := c); exit when it is outside A") \
    X(ElemStatic, "elem.s", "A:word B C:i32", "A := address of element C of the static array at B (Target elements of Aux bytes); exit when out of range") \
    X(ElemDyn, "elem.d", "A:word B C:i32", "A := address of element C of the dynamic array at B, the array in A+8; exit when out of range") \
    X(ElemStaticAdd, "elem.s.add", "A:word B C:i32", "elem.s of element C + IndexAdd") \
    X(ElemDynAdd, "elem.d.add", "A:word B C:i32", "elem.d of element C + IndexAdd") \
    X(SetIn, "in", "A:b B:i32 C:set", "A := B is in the set C of Aux bits; exit when B is not below Aux")       \
    X(SetOp, "set.op", "A B C", "A := B (union, difference, intersection: Sub) C, sets of Aux bytes")         \
    X(SetCmp, "set.cmp", "A:b B C", "A := B (comparison Sub: >=, <=, <>, =) C, sets of Aux bytes")            \
    X(Builtin, "builtin", "", "the built-in routine Sub on the operands Args[Aux]; exit on a failure")   \
    X(Builtin2, "builtin2", "A B C", "the built-in routine Sub with its result A and its parameters B and C (two at most); exit on a failure") \
    X(CallPure, "call.pure", "A B C", "A := the host's routine PureInts[Aux] of B and C (it only computes its result; Sub: PureBoolean bits of A, B, C)") \
    X(CallReader, "call.reader", "A B C", "A := the property read Readers[Aux] of the object B at the index C (0 when it takes none); exit when it cannot") \
    X(CallPure3, "call.pure3", "", "the host's routine PureInts[Target] of three parameters on the operands Args[Aux] (result first; Sub: PureBoolean bits of the four)") \
    X(Call, "call", "", "call script procedure: call site Aux")                                               \
    X(CallNative, "call.native", "", "call native procedure: call site Aux")                                 \
    X(CallVar, "call.var", "A", "call the script procedure procedural value A holds: call site Aux")               \
    X(Return, "ret", "", "leave the procedure, finalising the Target values from Finals[Aux]")                           \
    X(Try, "try", "", "start a try statement (its handler positions in the call site Aux)")                  \
    X(EndTry, "endtry", "", "end a section of a try statement (kind Sub)")                                   \
    X(ForStep, "forstep.s32", "A:b B C", "fused: A (Width) := B (outcomes Sub) C, signed 32 bits; B += Aux; jump to Target when A (not A: OpJumpWhenFalse)") \
    X(ForLenArr, "forlen.arr", "A:b B C:dynarr", "fused: A (one byte of the frame) := B < the length of the dynamic array C + Sub (signed byte); B += Width (signed); jump to Target when A (Aux: the jump in bytes from the op)") \
    X(ForLenStr, "forlen.str", "A:b B C:str", "fused: A (one byte of the frame) := B < the length of the 8-bit string C + Sub (signed byte); B += Width (signed); jump to Target when A (Aux: the jump in bytes from the op)") \
    X(FloatChain, "chain.f80", "A B C", "fused: the float op Target, then the Aux - 1 float ops after it, each reading the Extended result before it where its Sub says (ChainB, ChainC) from the floating-point unit") \
    QM_ELEM_ACCESS(QM_ELEM_ACCESS_ROW, X)                                                                   \
    QM_JUMP_INT(QM_JUMP_INT_ROW, X)                                                                         \
    QM_JUMP_F64(QM_JUMP_F64_ROW, X)                                                                         \
    QM_FOR_STEP(QM_FOR_STEP_ROW, X)

enum FastHandler : uint16_t {
#define QM_FAST_HANDLER_ENUM(name, text, operands, meaning) Fh##name,
    QM_FAST_HANDLERS(QM_FAST_HANDLER_ENUM)
#undef QM_FAST_HANDLER_ENUM
    FastHandlerCount
};

const char* FastHandlerName(uint16_t handler);

// The handlers with a direct twin, which an op runs (marked OpDirect) when
// none of its operands is reached through a pointer: their code reads the
// operands only as A, B and C (fast_handlers.inc).
#define QM_FAST_DIRECT_HANDLERS(X)                                                                    \
    X(JumpTrue) X(JumpFalse) X(SetFlag) X(Move1) X(Move2) X(Move4) X(Move8) X(Move10) X(MoveN) X(Zero)   \
    X(MoveStr) X(JumpTable) X(JumpTableBack) X(WidenU8) X(WidenS8) X(WidenU16) X(WidenS16) X(Narrow8) X(Narrow16)          \
    X(WidenI64) X(WidenU64) X(AddI32) X(SubI32) X(MulI32) X(AndI32) X(OrI32) X(XorI32) X(ShlI32)          \
    X(ShrI32) X(DivS32) X(ModS32) X(DivU32) X(ModU32) X(DivK32) X(ModK32) X(AndU8) X(OrU8) X(XorU8) X(AddU8) X(SubU8)         \
    X(MulU8) X(AddU16) X(SubU16) X(MulU16) X(AndU16) X(OrU16) X(XorU16) X(AddK32) X(NegI32) X(NotI32)     \
    X(BoolNot) X(AddI64) X(SubI64) X(MulI64) X(AndI64) X(OrI64) X(XorI64) X(DivS64) X(ModS64) X(ShlI64) X(ShrI64) X(DivK64) X(ModK64) X(AddF32) X(SubF32)  \
    X(MulF32) X(DivF32) X(AddF64) X(SubF64) X(MulF64) X(DivF64) X(AddF80) X(SubF80) X(MulF80) X(DivF80)   \
    X(AddF32X) X(SubF32X) X(MulF32X) X(DivF32X) X(AddF64X) X(SubF64X) X(MulF64X) X(DivF64X) X(AddF80D) X(SubF80D) X(MulF80D) X(DivF80D) \
    X(AddF80N) X(SubF80N) X(MulF80N) X(DivF80N) X(AddF80DN) X(SubF80DN) X(MulF80DN) X(DivF80DN) \
    X(CalcCur) X(ToFloat) X(ExtendedToDouble) X(CvtS32F64) X(CvtS32F80) X(CvtF64F80) X(NegF) X(SqrtF80) X(CmpS32) X(CmpU32) X(CmpU8) X(CmpI64) X(CmpF) X(CmpStr) X(JumpS32) X(JumpU32)   \
    X(JumpU8) X(JumpI64) X(JumpF) X(JumpStr) X(ConcatStr) X(ConcatChr) X(StrLength) X(ArrLength) X(ArrSetLength) X(StrGet) X(StrSet) X(VarType) X(ElemStatic) X(ElemDyn) X(ElemStaticAdd) X(ElemDynAdd) X(JumpIn) X(BelowU8) X(SetIn8) X(SetIn)     \
    X(SetOp) X(SetCmp) X(ForStep) X(ForLenArr) X(ForLenStr) X(Builtin2) X(CallPure) X(CallReader) QM_ELEM_ACCESS(QM_ELEM_ACCESS_DIRECT, X) QM_JUMP_INT(QM_JUMP_DIRECT, X) QM_JUMP_F64(QM_JUMP_DIRECT, X) QM_FOR_STEP(QM_FOR_STEP_DIRECT, X)

// A handler's place in QM_FAST_DIRECT_HANDLERS, or -1 when it has no twin.
int FastDirectIndex(uint16_t handler);

// The direct handlers with a frame twin too, which an op runs (marked
// OpFrame) when all its operands lie in the frame: the ops of
// expressions, loops and element reads over locals and parameters.
#define QM_FAST_FRAME_HANDLERS(X)                                                                       \
    X(JumpTrue) X(JumpFalse) X(Move1) X(Move4) X(Move8) X(Zero) X(WidenU8) X(Narrow8) X(AddI32) X(SubI32) \
    X(MulI32) X(AndI32) X(DivK32) X(ModK32) X(AddK32) X(AddF64) X(SubF64) X(MulF64) X(DivF64) X(CvtS32F64) \
    X(ElemStatic) X(ElemDyn) X(ElemStaticAdd) X(ElemDynAdd) X(StrGet) QM_JUMP_INT(QM_JUMP_DIRECT, X)        \
    QM_JUMP_F64(QM_JUMP_DIRECT, X) QM_FOR_STEP(QM_FOR_STEP_DIRECT, X)

// A handler's place in QM_FAST_FRAME_HANDLERS, or -1 when it has no twin.
int FastFrameIndex(uint16_t handler);

// ---- Ops ------------------------------------------------------------------------------

// call.pure and call.pure3: which of the result and parameters are
// Booleans (a byte, 0 or 1), the others Integers. Bit k for place k: the
// result's, then the parameters' in order.
constexpr uint8_t PureBoolean(uint32_t place) { return uint8_t(1u << place); }

constexpr uint32_t NoExit = 0xFFFFFFFFu;
// FastOp::Flags: the op may run native code (an interface's release, a
// variant's), so the frames are made real around it (its exit record
// gives the frame's shape).
constexpr uint8_t OpCallsOut = 1;
// ForStep: jump when the comparison does not hold.
constexpr uint8_t OpJumpWhenFalse = 2;
// The op runs its handler's direct twin: X[k] is -1 for an operand of the
// frame and 0 for an absolute one, no frame word's offset.
constexpr uint8_t OpDirect = 4;
// An OpDirect op whose operands all lie in the frame: it runs its handler's
// frame twin, which finds each operand as the frame pointer plus its value.
constexpr uint8_t OpFrame = 64;
// An op of a float chain after its first: the chain's op reads its
// operands, through the frame words (it has no direct twin).
constexpr uint8_t OpChained = 8;
// The op is the last to read the value its operand B (C) names: a
// compiler's temporary that the pops right after the op's instruction
// take off the stack, and that nothing else reads.
constexpr uint8_t OpLastReadB = 16, OpLastReadC = 32;
// A chained op's Sub: which of its operands is the result of the op before
// it (an Extended the chain keeps in the floating-point unit), and whether
// its own result need not be stored because the op after it overwrites it
// or is the last to read it.
constexpr uint8_t ChainB = 1, ChainC = 2, ChainKeep = 4;
// The chain's last op (which stores its result as its own handler does).
constexpr uint8_t ChainLast = 8;
constexpr uint32_t NoOp = 0xFFFFFFFFu;
// The releases of pointer items after a call that its return may skip:
// at least Min (fewer run on their own as quickly as the look at them), at
// most Max.
constexpr uint32_t MinReleasesSkipped = 3, MaxReleasesSkipped = 4;
constexpr uint32_t NoShape = 0xFFFFFFFFu;
constexpr uint32_t NoInline = 0xFFFFFFFFu;

// An op's operands A, B, C: each is the native address held in the frame
// word at X (from the frame pointer) plus the operand's value. Every frame
// has a word holding the frame pointer itself (an operand of the frame:
// ModeFrame) and one holding 0 (an absolute address: ModeAbs); a pointer's
// target is read through the word that holds it (ModeInd). So an op finds
// every operand the same way, without looking at its mode. An op with no
// operand of ModeInd runs without the frame words where its handler has a
// direct twin (OpDirect).
struct FastOp {
    // The handler's code for threaded dispatch, set when the loop first
    // runs the translation.
    const void* Label = nullptr;
    int64_t A = 0, B = 0, C = 0;
    int32_t X[3] = {};
    uint32_t Exit = NoExit;
    uint32_t Target = 0;  // op index of a jump's target
    uint32_t Aux = 0;
    uint16_t H = FhStep;
    uint8_t Modes = 0;  // FastMode of A (bits 0-1), B (2-3), C (4-5), for listings
    uint8_t Sub = 0;
    uint8_t Width = 0;  // of a truth value the op writes or tests
    uint8_t Flags = 0;
    // elem.s.add, elem.d.add, str.get and str.set: a constant added to the
    // index C (a[i + 1] reads i where it lies), in 32 bits as the language
    // adds Integers.
    int16_t IndexAdd = 0;
    uint8_t Mode(int which) const { return uint8_t((Modes >> (2 * which)) & 3); }
};
static_assert(sizeof(FastOp) == 64);

// ---- Exits ------------------------------------------------------------------------------

// How one item's value is made real where it is not in place: a location
// is an operand (mode and value) of the frame the exit is taken in.
enum ExitFixKind : uint8_t {
    FixZero,     // the item's empty value
    FixCopy,     // a copy of the value at A (the item's own type; counted for managed kinds)
    FixCompare,  // 1 or 0 in the item's width: A (comparison Cmp) B, compared as Family
    FixPointer,  // a reference to the value at A of type Type; anchored as AnchorMode says
    FixFlag,     // (not an item) the jump flag := the item-less comparison or truth test below
    FixSum,      // the 32-bit integer at A + B, wrapping
};

// Comparison families of typed compares.
// FamSetIn: whether a byte A is an element of a set B (of 256 elements, or
// a smaller one whose range was checked before the test).
// FamU8: bytes and characters, compared as they are stored.
enum CompareFamily : uint8_t { FamS32, FamU32, FamI64, FamFloat, FamStr, FamTruth, FamSetIn, FamU8 };

// Where a pointer's target lies in a dynamic array (array_references.h).
enum AnchorMode : uint8_t {
    AnchorNone,
    AnchorArray,    // in the array whose handle is the frame word at AnchorAt, elements of type AnchorType
    AnchorPointer,  // wherever the pointer item at AnchorAt refers (its own anchor)
};

struct ExitFix {
    uint8_t Kind = FixZero;
    uint8_t ModeA = ModeFrame, ModeB = ModeFrame;
    uint8_t Cmp = 0;
    uint8_t Family = FamS32;
    uint8_t KindA = 0, KindB = 0;  // FixCompare of floats: the base types; FixFlag truth: the width
    uint8_t Anchor = AnchorNone;
    uint32_t Item = 0;  // index of the item in the exit's shape
    int64_t A = 0, B = 0;
    int64_t AnchorAt = 0;
    TPSTypeRec* Type = nullptr;        // FixCopy: the item's type; FixPointer: the target's
    const TPSTypeRec* AnchorType = nullptr;
    bool Invert = false;  // FixFlag: the test's sense inverted
};

// Where the byte interpreter goes on when an op gives its instruction
// back: the instruction's position, the frame's items there (a shape) and
// how to make real the values not in place. The exit of an op of an
// inlined callee names the call instead (Inline: TranslatedProc::Inlines)
// and the callee's own exit record (its position for listings): the
// caller's frame is made real as for a call in progress, then the callee's
// at that record.
struct ExitRecord {
    uint32_t Pos = 0;
    uint32_t Shape = NoShape;
    uint32_t FirstFix = 0;
    uint32_t FixCount = 0;
    uint32_t Inline = NoInline;
    uint32_t CalleeExit = NoExit;
};

// ---- Frames -----------------------------------------------------------------------------

// An item of a proven frame shape: its type, the offset of its head from
// the frame pointer and, for a pointer item whose target type is proven,
// the token its value must carry (with the owner bit clear).
struct FrameItem {
    TPSTypeRec* Type = nullptr;
    uint32_t Offset = 0;
    uint32_t TargetToken = 0;
    bool NonOwner = false;  // a pointer item whose owner flag is clear
    bool Managed = false;   // popping it releases something
};

struct FrameShape {
    std::vector<FrameItem> Items;
    uint32_t End = 0;  // offset just past the last item
};

// A parameter slot as the procedure was first entered: checked on every
// entry of the fast tier, so the offsets hold.
struct ParamSlot {
    uint32_t Number = 0;  // slot 0 right below the return address
    TPSTypeRec* Type = nullptr;
    int32_t Offset = 0;        // of the item's head, from the frame pointer (negative)
    uint32_t TargetToken = 0;  // pointer slots whose target type the ops rely on; 0: none
};

// A global pointer whose target the ops read through a frame word: the
// pointer's bytes, the token its target type must have, the word's frame
// offset. The word is filled whenever the fast tier enters a frame and
// after every call the frame makes.
struct PinSlot {
    const uint8_t* Pointer = nullptr;
    uint32_t Token = 0;
    uint32_t Offset = 0;
};

// A value a return op finalises: its data's frame offset and its type.
struct FinalItem {
    uint32_t Offset = 0;
    const TPSTypeRec* Type = nullptr;
};

// The operands of a built-in routine's op: the result's place (0) and
// the parameters' (1 ..), each a mode and a value as an op operand.
constexpr uint32_t MaxBuiltinParams = 3;
struct OpArgs {
    uint8_t Mode[MaxBuiltinParams + 1] = {};
    int64_t V[MaxBuiltinParams + 1] = {};
};

// What a call, a try or a return op needs beyond its operands.
struct CallSite {
    // Call: the procedure, the return address it pushes (the caller's
    // number and the byte position after the call), the op the caller
    // goes on at, the frame's shape at the call (made real first).
    TPSProcRec* Callee = nullptr;  // a call through a value: the last one called
    uint32_t CalleeNo = 0;         // and its number (0: none yet)
    uint32_t CallerNo = 0;
    uint32_t ReturnPos = 0;
    uint32_t Resume = NoOp;
    uint32_t Shape = NoShape;
    // The callee translation whose parameter slots were found as it needs
    // them at this site once (then every time: the shape is the same), with
    // what a call needs of it at hand: its first op, the room its frame
    // needs above the callee's frame pointer.
    TranslatedProc* Proven = nullptr;
    const FastOp* Entry = nullptr;
    uint32_t FrameBytes = 0;
    // A call through a value: the callees it called before the last one,
    // each with the translation proven for it (a table of routines called
    // in turn proves each once).
    struct Earlier {
        TPSProcRec* Callee = nullptr;
        TranslatedProc* Proven = nullptr;
    };
    static constexpr uint32_t EarlierCount = 4;
    Earlier Earliers[EarlierCount];
    uint32_t NextEarlier = 0;
    // The callee's frame pointer from the caller's (the shape's end and a
    // return address), and its stack base from the caller's (the items of
    // the shape and the return address).
    uint32_t FrameOffset = 0;
    uint32_t BaseOffset = 0;
    // Whether a pointer parameter may be one the call did not make just
    // now (then its target is looked at on every call).
    bool CheckPointers = false;
    // Try: the handler positions (absolute, or NoHandlerPosition) and the
    // run stack's count the handler restores, less the stack base + 1.
    uint32_t Handlers[4] = {};
    uint32_t Items = 0;
};

// Fusions: general shapes of ops made into fewer (a loop's back edge into
// one op, a small procedure's call into its ops), each with a name and an
// off switch. QM_NO_FUSIONS=1 switches them all off, QM_NO_FUSION=a,b the
// named ones (read when the first procedure is translated).
#define QM_FUSIONS(X)                                                                                  \
    X(ForStep, "for-step", "a for loop's back edge: compare with the limit, step, jump")                \
    X(ForLength, "for-length", "a for-step whose limit is an array's or a string's length plus a small constant, made just before it: the length read by the for-step") \
    X(Inline, "inline", "a call of a small procedure that calls nothing: the callee's ops among the caller's") \
    X(ElemAccess, "elem-access", "an element's address and the op after it that reads or writes the element through it") \
    X(FloatChain, "float-chain", "float ops each reading the Extended result of the one before it: the results stay in the floating-point unit") \
    X(Hoist, "hoist", "an array's element address that no op of its loop changes (the array's, the index's, the word's): taken once before the loop")

enum FusionKind : uint8_t {
#define QM_FUSION_ENUM(name, text, meaning) Fuse##name,
    QM_FUSIONS(QM_FUSION_ENUM)
#undef QM_FUSION_ENUM
    FusionCount
};
bool FusionEnabled(FusionKind kind);
const char* FusionName(FusionKind kind);
// Tests: switch a fusion on or off (overrides the environment).
void SetFusionEnabled(FusionKind kind, bool on);

class TranslatedProc {
public:
    TranslatedProc() = default;
    ~TranslatedProc();
    TranslatedProc(const TranslatedProc&) = delete;
    TranslatedProc& operator=(const TranslatedProc&) = delete;

    TPSInternalProcRec* Proc = nullptr;
    std::vector<FastOp> Ops;
    std::vector<ExitRecord> Exits;
    std::vector<ExitFix> Fixes;
    std::vector<FrameShape> Shapes;
    std::vector<CallSite> Calls;
    // Where the fast tier can start: the op of each byte position that
    // begins a block (NoOp elsewhere), with the shape the frame has there.
    std::vector<uint32_t> EntryOp;
    std::vector<uint32_t> EntryShape;
    // The parameter slots the ops use; the frame needs ParamSpan items
    // below its return address.
    std::vector<ParamSlot> Params;
    uint32_t ParamSpan = 0;
    // Bytes above the frame pointer the ops use at most: the items and the
    // words the ops keep addresses in. A frame runs only with this much
    // room on the run stack.
    uint32_t FrameBytes = 0;
    // The frame words through which the ops reach their operands: one
    // holding the frame pointer, the next holding 0 (filled whenever the
    // fast tier enters a frame and after every call, with the pins).
    uint32_t SelfWord = 0;
    // Constants the ops point to, and the strings they own.
    std::vector<std::unique_ptr<uint8_t[]>> Constants;
    std::vector<StrHandle> Strings;
    std::vector<WStrHandle> WideStrings;
    // Type records of the ops that need them (Assign, Calc, Compare, ...).
    std::vector<const TPSTypeRec*> Types;
    std::vector<FinalItem> Finals;
    std::vector<PinSlot> Pins;
    std::vector<OpArgs> Args;
    // The host's routines that call.pure ops call.
    std::vector<TPSPureIntFunction> PureInts;
    // The host classes' property reads that call.reader ops call.
    std::vector<TPSMemberReader> Readers;
    // A case statement's dispatch: the op for each selector value from Min
    // on (NoOp: the op after the table's own).
    struct JumpTable {
        int32_t Min = 0;
        std::vector<uint32_t> Ops;
    };
    std::vector<JumpTable> JumpTables;
    // The calls whose callee's ops run among this translation's: the call
    // site (its frame offsets, shape and return position) and the callee's
    // translation, whose exit records the inlined ops' exits go on with;
    // the caller's items left pending while the callee's ops run (arguments
    // read where the caller holds them, pointers not made): Fixes[FirstFix
    // ..] make them when an exit makes the caller's frame real.
    struct InlinedCall {
        uint32_t Site = 0;
        const TranslatedProc* Callee = nullptr;
        uint32_t FirstFix = 0;
        uint32_t FixCount = 0;
    };
    std::vector<InlinedCall> Inlines;
    // The callees' translations made for them.
    std::vector<std::unique_ptr<TranslatedProc>> InlinedCallees;

    // How often the fast tier entered a frame of this translation (for
    // tests: a procedure that never enters runs on the byte interpreter).
    uint64_t Entries = 0;
    // Whether the ops' Labels are set.
    bool Linked = false;

    uint32_t EntryAt(uint32_t position) const { return position < EntryOp.size() ? EntryOp[position] : NoOp; }
};

// Translates a procedure of the loaded program, reading the types of the
// frame at stack base `stackBase` (the procedure's current frame) for its
// parameters. nullptr when the body cannot be translated at all.
std::unique_ptr<TranslatedProc> TranslateProc(TPSExec& exec, TPSInternalProcRec& proc, uint32_t stackBase);

// A listing of the translation, one op a line: index, the byte position
// of its exit (or of the block it starts), handler and operands.
std::string DisassembleTranslation(const TranslatedProc& t);
