// Constant folding and the constant forms of literals. Each operation
// works on values owned by the caller and reports a failure as one error
// message of the compile (at the main tokenizer's current token) and a
// false result.
#pragma once

#include "script/compiler/compile_model.h"
#include "script/compiler/const_values.h"

#include <string_view>

// Result setters: value becomes a Boolean of the standard Boolean type, or
// a string (wide string) of the anonymous string type.
void SetBooleanResult(TPSCompileModel& model, bool markUsed, TIfRVariant& value, bool b);
void SetStringResult(TPSCompileModel& model, bool markUsed, TIfRVariant& value, std::string_view s);
void SetWideStringResult(TPSCompileModel& model, bool markUsed, TIfRVariant& value, std::u16string_view w);
// Turns an integer value into the real type (Currency: the value times
// 10000); false when it does not fit.
bool ConvertToRealType(TPSCompileModel& model, bool markUsed, TIfRVariant& value, TPSType* realType);

// left := left op right. The operand types decide: integers follow the
// promotion rule of PromotedIntegerKind, an integer meeting a real becomes
// that real first, reals keep the left operand's precision, Currency is
// exact where the other operand is an integer or Currency and rounds
// halves to even. Strings and characters concatenate and compare; sets
// combine and compare only with the very same set type. What the
// expression rules do not accept is a type mismatch (so 'a' + 5 is one,
// while 'a' < 'b' folds); division by zero gives "Divide by Zero", other
// arithmetic failures "Math Error" with a description.
bool FoldBinaryOperation(TPSCompileModel& model, bool markUsed, TIfRVariant& left, const TIfRVariant& right,
                         TPSBinOperatorType op);
// value := op value for otNot and otMinus. Negating a Cardinal gives an
// Int64, so -2147483648 (a Cardinal literal negated) is that number.
bool FoldUnaryOperation(TPSCompileModel& model, bool markUsed, TIfRVariant& value, TPSUnOperatorType op);

// Literals. Damage is a syntax error, never a silent value: an integer
// beyond 64 bits, a malformed real, a character code above 65535.
// Integers: LongInt when the value fits, else Cardinal up to 4294967295,
// else Int64; "$" introduces hexadecimal (up to 16 digits, taken as the
// 64-bit pattern).
TIfRVariantPtr ReadIntegerLiteral(TPSCompileModel& model, std::string_view text);
TIfRVariantPtr ReadRealLiteral(TPSCompileModel& model, std::string_view text);
// The code of a "#" character token ("#65", "#$263A"); false above 65535.
bool CharCodeOf(std::string_view text, uint32_t& code);
