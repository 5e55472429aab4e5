// The statement compiler: the main block of a script, the body of every
// script routine and all nested statements, compiled straight into the
// routine's byte code through the code emitter. Loops, case, with, try and
// labels are resolved here, jump offsets included. The entry points are
// TPSPascalCompiler::ProcessBlock and FixupLabels.
//
// The run stack must look the same at a jump's target as the compiler
// expects there. So a break or continue drops the temporaries of the case
// and with statements it leaves (the case statement's two by turning the
// jump into OpPop2Goto, any others by OpPop instructions in front of it),
// a break or continue out of a try statement is refused, and no goto may
// enter or leave the body of a loop, case, with or try statement.
//
// Label entries of a routine (LabelList): 4 bytes code position
// (0xFFFFFFFF until the label is placed), 4 bytes name hash, the upper-case
// name. Goto entries (GotoList): 4 bytes position after the jump's offset,
// 4 bytes index of the label. All little-endian.
#pragma once

#include <cstdint>

// Statements may nest at most this deep: the bound keeps the recursive
// statement compiler off the end of the stack.
constexpr uint32_t MaxStatementNesting = 256;
// Values of one case arm: the arm's condition is a chain of comparisons.
constexpr uint32_t MaxCaseArmValues = 1024;
// A label entry's position before its label statement is met.
constexpr uint32_t UnplacedLabel = 0xFFFFFFFF;
