// Constant expressions: the values a script needs while it is compiled (a
// const declaration, the bounds of a static array, an attribute's
// arguments). The reader parses literals, named constants, parentheses and
// the operators below into a tree of TConstOperation nodes, then evaluates
// the tree bottom-up with the model's constant folding, so constant values
// follow the same promotion rule as the expressions compiled to byte code.
//
// Levels, loosest first, each left-associative:
//   comparison  =  <>  >  >=  <  <=
//   sum         +  -  or  xor
//   term        *  /  div  mod  and  shl  shr     ("/" and div are one operator:
//                                                   the left operand's kind decides)
//   factor      literal | constant name | ( expression ) | - term | not factor
// So -2 * 3 reads as -(2 * 3). There are no variables, calls, casts, set
// constructors, in/is/as or unary plus.
//
// The entry points are TPSPascalCompiler::ReadConstExpression and
// TPSPascalCompiler::ReadAttributeList; the two steps below are exposed for
// callers and tests that want the tree.
#pragma once

#include "script/compiler/compile_values.h"
#include "script/compiler/const_values.h"

#include <cstdint>
#include <memory>

class TPSCompileModel;
class TPSPascalCompiler;
class TPSPascalParser;

// A constant expression may nest parentheses and unary operators at most
// this deep, and build at most this many nodes: both bound the recursion of
// parsing, evaluating and freeing the tree, so no script can exhaust the
// stack with one.
constexpr uint32_t MaxConstExpressionNesting = 256;
constexpr uint32_t MaxConstExpressionNodes = 4096;

// The tree of the expression at the parser's current token, stopping before
// the first token that cannot continue it; nil after one error message.
std::unique_ptr<TConstOperation> ParseConstExpression(TPSPascalCompiler& compiler, TPSPascalParser& parser);
// A new value for the tree (which is not changed); nil after one error
// message. A one-character string leaf enters as a Char.
TIfRVariantPtr EvaluateConstTree(TPSCompileModel& model, const TConstOperation& node);
