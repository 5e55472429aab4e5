// Name hash, ASCII case mapping and the small text and number conversions
// that the compiler, the virtual machine and the host share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum TPSCallingConvention : uint8_t { cdRegister = 0, cdPascal = 1, cdCdecl = 2, cdStdCall = 3, cdSafeCall = 4 };
enum TPSVariableType : uint8_t { ivtGlobal = 0, ivtParam = 1, ivtVariable = 2 };

// h := rotl(h, 7) + byte, over the bytes as given (callers upper-case
// names first). '' -> 0, 'A' -> 65, 'AB' -> 8386, 'ABC' -> 1073475.
uint32_t ComputeNameHash(std::string_view name);

// Only 'a'..'z' (resp. 'A'..'Z') change; bytes above 127 stay as they are.
std::string AsciiUpperCase(std::string_view s);
std::string AsciiLowerCase(std::string_view s);

// Returns the text before the first blank and removes it and the blank
// from s; without a blank returns all of s and empties it.
std::string CutFirstWord(std::string& s);
// Returns the text after the last blank and cuts s before that blank;
// without a blank returns all of s and empties it.
std::string CutLastWord(std::string& s);
// The text before the first blank; all of s without one.
std::string FirstWord(std::string_view s);

std::string IntegerToText(int32_t value);

// Integer text as the Pascal Val routine reads it, and nothing else:
//   optional leading blanks (spaces and tabs),
//   an optional sign '+' or '-',
//   then either decimal digits 0-9, or '$' followed by hexadecimal digits
//   (either case).
// The whole text must be used; an empty number, any other character or a
// value outside the signed 32-bit range is not accepted. Hexadecimal
// values cover the unsigned 32-bit range and are taken as their 32-bit
// pattern ('$FFFFFFFF' is -1).
bool TryTextToInteger(std::string_view text, int32_t& value);
// The value, or -1 when the text is not accepted (so '-1' and a bad text
// look alike, as callers of this routine expect).
int32_t TextToInteger(std::string_view text);
// The same forms for 64-bit integers: decimal values cover the signed
// 64-bit range, hexadecimal values the unsigned 64-bit range, taken as
// their bit pattern ('$FFFFFFFFFFFFFFFF' is -1).
bool TryTextToInt64(std::string_view text, int64_t& value);
int32_t TextToIntegerDef(std::string_view text, int32_t def);

// Real text as the Pascal Val routine reads it: optional leading blanks,
// an optional sign, digits with at most one '.' (at least one digit in
// all), then optionally 'e' or 'E', an optional sign and one or more
// digits. Nothing may follow. Throws Exception("Invalid float") otherwise.
long double TextToFloat(std::string_view text);
bool TryTextToFloat(std::string_view text, long double& value);

// (a div b) * b when that is >= a, else (a div b + 1) * b.
int32_t RoundUpToMultiple(int32_t a, int32_t b);
