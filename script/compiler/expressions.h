// The expression compiler: turns the tokens of an expression, or of the
// access path at the start of a statement, into a tree of TPSValue nodes
// (compile_values.h) with a type for every node, folding operations on
// constants as it goes. Nothing is emitted here; the statement compiler
// hands the trees to the code emitter. The entry points are the methods
// TPSPascalCompiler::ReadExpression, ReadAccessPath, ResultTypeOfBinaryOp
// and FoldConstants.
//
// Levels, loosest first, each left-associative:
//   relational      =  <>  >  >=  <  <=  in  is
//   additive        +  -  or  xor
//   multiplicative  *  /  div  mod  and  shl  shr  as
//   factor          ( expression ) | [ constructor ] | + term | - term |
//                   not factor | literal | @routine | nil | Chr(...) |
//                   Ord(...) | Succ/Pred/Assigned(...) | access path
// "/" and div are one operator: the operand types decide which division
// the virtual machine makes.
#pragma once

#include <cstdint>

// An expression may nest parentheses, unary operators, arguments and
// indexes at most this deep, and build at most this many nodes: both bound
// the recursion of reading, folding, emitting and freeing the tree, so no
// script can exhaust the stack with one.
constexpr uint32_t MaxExpressionNesting = 256;
constexpr uint32_t MaxExpressionNodes = 4096;
